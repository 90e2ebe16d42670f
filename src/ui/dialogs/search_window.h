// frmORVEL_SEARCH, the general search: a modeless window beside the main
// window that finds the generals (mode 1) or the appearance entries (mode 2)
// meeting its conditions and selects them in the main window's list, so one
// edit there applies to all of them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

#include "operations/search.h"
#include "panels/panel.h"
#include "widgets/check_group.h"

class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace orvel::ui {

class NumericBox;
class SpinButton;

inline constexpr int kSearchBushouMode = 1;
inline constexpr int kSearchTBushouMode = 2;
inline constexpr int kSearchNumberBoxes = kSearchBirthYear + 1;  // txtSData(0..8)

class SearchWindow : public QWidget {
    Q_OBJECT
public:
    SearchWindow(PanelContext& context, QWidget* mainWindow);
    ~SearchWindow() override;

    // Caption and the 登場年 controls for `mode`, the lists filled, everything reset.
    void Form_Load(int mode);

    void btnSearch_Click();
    void btnClear_Click();
    void btnSelectAll_Click();
    void btnSelectPart_Click();
    void lstName_Click();

    // The record numbers of the last search, ascending.
    const std::vector<int>& results() const { return results_; }

protected:
    // Form_Unload: the mode goes back to 0 and the result is forgotten.
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    QGroupBox* BuildConditions();
    void ConnectHandlers();
    void AddNumberBox(QGridLayout* grid, int k, const char* caption, Range range, int line, int column);
    void AddCompared(QGridLayout* grid, int k, const char* caption, Range range, int line, int column);
    QComboBox* AddList(QGridLayout* grid, const char* name, int index, const char* caption, int line, int column);
    CheckGroup* AddGroup(QGridLayout* grid, const char* name, const char* caption, int boxes, int line, int column);
    void txtSData_Change(int k);

    void GSub_AddCmbSearchInit();
    void GSub_AddLstNameSearch();
    // The conditions of the controls; none when a number box holds a text
    // that is no number, which ends the search with no result.
    std::optional<SearchConditions> Conditions() const;
    // lstName(6) in mode 1, lstName(7) in mode 2.
    NameList MainListName() const;
    QListWidget* MainList() const;
    // Selects the given records alone in the main list without showing any.
    void SelectInMainList(const std::vector<int>& records);

    PanelContext& ctx;
    QWidget* mainWindow_;
    int mode_ = 0;
    std::vector<int> results_;

    QListWidget* lstName_ = nullptr;
    QLineEdit* txtSName_ = nullptr;
    std::array<NumericBox*, kSearchNumberBoxes> txtSData_{};
    std::array<SpinButton*, kSearchNumberBoxes> updSData_{};
    std::array<QComboBox*, kSearchNumberBoxes> cmbCompare_{};
    QComboBox* cmbDaimyou_ = nullptr;
    QComboBox* cmbGundan_ = nullptr;
    QComboBox* cmbShiro_ = nullptr;
    std::array<QComboBox*, 2> cmbSData_{};
    QLabel* lblAppearanceYear_ = nullptr;  // lblSBushou(16)
    std::unique_ptr<CheckGroup> chkSeiteki_, chkSenteki_, chkChiteki_;
    std::unique_ptr<CheckGroup> chkAshigaru_, chkKiba_, chkTeppou_, chkSuigun_;
    std::unique_ptr<CheckGroup> chkGinou_;
};

// btnBSearch_Click(index): closes the search window when it is open,
// otherwise opens it in mode index + 1, placed beside `mainWindow`.
void btnBSearch_Click(PanelContext& context, int index, QWidget* mainWindow);

}  // namespace orvel::ui
