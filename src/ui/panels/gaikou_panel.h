// 外交情報: the relation of the daimyo focused in lstName(4) and the one
// focused in lstName(5). Its cells hold pairs, not records, so it has its own
// handlers instead of a table; edits go to every pair of a daimyo selected
// in one list and a different one selected in the other.
#pragma once

#include <array>
#include <optional>

#include <QString>

#include "panels/panel.h"

class QCheckBox;
class QGroupBox;

namespace orvel::ui {

class NumericBox;
class SpinButton;

class GaikouPanel : public Panel {
    Q_OBJECT
public:
    GaikouPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataGaikou(int d4, int d5);

private:
    void txtDataGaikou_Change();
    void updDataGaikou_Click(bool up);
    void chkDataGaikou_Click(int index, bool checked);
    void ShowFocusedPair();
    QString TypedText() const;

    QGroupBox* fraDataGaikou_;
    NumericBox* txtDataGaikou_;
    SpinButton* updDataGaikou_;
    std::array<QCheckBox*, 2> chkDataGaikou_{};  // 婚姻, 同盟
    // After a typed percentage the box shows the level's percentage instead;
    // keys typed right after continue what was typed.
    struct Rewrite {
        QString shown;
        QString typed;
    };
    std::optional<Rewrite> rewrite_;
};

}  // namespace orvel::ui
