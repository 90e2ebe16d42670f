// frmORVEL_MOVE, the transfer dialog of the castle sub-tab. In move mode
// ("移動") it lists the other castles, and "決定" stations the generals
// selected in the castle's own list in the chosen castle; in call mode
// ("呼寄") it lists the generals stationed elsewhere, and "決定" stations
// the selected ones in the castle. Only the generals' castle changes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QDialog>

#include "panels/panel.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvel::ui {

class MoveDialog : public QDialog {
    Q_OBJECT
public:
    // `shiro` is c0, the castle focused in the main window; `movingGenerals`
    // gives the generals selected in its list when "決定" is pressed.
    MoveDialog(Document& document, MoveMode mode, int shiro, std::function<std::vector<int>()> movingGenerals,
               QWidget* parent);

private:
    void Form_Load();
    void lstName_Click();
    void btnSearch_Click();
    void btnOK_Click();
    QListWidget* ShownList() const;
    void FillList(QListWidget* list, const std::vector<std::string>& lines);

    Document& document_;
    MoveMode mode_;
    int shiro_;
    std::function<std::vector<int>()> movingGenerals_;
    QLineEdit* txtSearch_;
    QPushButton* btnSearch_;
    std::array<QListWidget*, 2> lstName_{};  // 0 castles, 1 generals
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
};

// PanelContext::runMoveDialog: the dialog over `parent`, run by the platform.
void RunMoveDialog(PanelContext& context, MoveMode mode, int shiro, std::function<std::vector<int>()> movingGenerals,
                   QWidget* parent);

}  // namespace orvel::ui
