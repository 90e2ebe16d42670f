// The territory map inside fraMap: the background imgMap, the 214 castle
// markers picShiro(1..214), the hidden flag boxes picGundan(1..8) and the
// map's own controls "再表示", "全", "大名" / "軍団". What a marker shows,
// which markers a selection shows and what a marker click selects are the
// core's (image/territory_map.h); this binds them to the widgets and lists.
// The map redraws only on request: an edit leaves it as it was drawn.
#pragma once

#include <array>

#include "image/gundan_flags.h"
#include "image/territory_map.h"
#include "panels/panel.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvel::ui {

class MarkerBox;

class TerritoryMap : public Panel {
    Q_OBJECT
public:
    TerritoryMap(PanelContext& context, QFrame* fraMap);

    // Every marker drawn anew for the view mode, then the visibility of "全"
    // or of the current sub-tab's selection; the map shows no half-drawn state.
    void GSub_OutImageMap();
    void Sub_SetPicShiroToolTipText();

    // The marker visibility of sub-tabs 1..5; nothing while "全" is checked.
    void GSub_SelectDaimyou() { SelectOf(kTabDaimyou); }
    void GSub_SelectGundan() { SelectOf(kTabGundan); }
    void GSub_SelectShiro() { SelectOf(kTabShiro); }
    void GSub_SelectKuni() { SelectOf(kTabKuni); }
    void GSub_SelectGaikou() { SelectOf(kTabGaikou); }
    void SelectOf(DetailTab tab);

    void btnMapRefresh_Click();
    void chkViewAll_Click();
    void optViewMode_Click();
    void picShiro_Click(int castle, Qt::KeyboardModifiers modifiers);
    void picShiro_DblClick(int castle);

    // A renamed castle's marker takes the new name as its tool tip.
    void OnDocumentChanged(const DocumentChange& change) override;

    MarkerBox* picShiro(int castle) const { return picShiro_[static_cast<std::size_t>(castle - 1)]; }

private:
    void BuildControls(QFrame* fraMap);
    void ConnectHandlers();
    void Sub_OutImageMap_DMO();
    void Sub_OutImageMap_GND();
    void DrawMarkers(const MarkerPictures& pictures, const clsN6IMG& images);
    void ShowMarkers(const MarkerSet& shown);
    void ApplyClick(const MapClick& click);
    MapSelection Selection() const;
    DetailTab CurrentTab() const;
    bool ViewAll() const;

    QFrame* fraMap_;
    std::array<MarkerBox*, kShiroCount> picShiro_{};
    std::array<QLabel*, kGundanFlagCount> picGundan_{};
    QPushButton* btnMapRefresh_ = nullptr;
    QCheckBox* chkViewAll_ = nullptr;
    std::array<QRadioButton*, 2> optViewMode_{};  // 0 "大名", 1 "軍団"
};

}  // namespace orvel::ui
