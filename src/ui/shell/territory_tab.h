// 勢力: the map frame with the territory map and the sub-tabs 大名, 軍団, 城, 国 and 外交 with their
// name lists lstName(0..5) and panels.
#pragma once

#include <array>

#include "panels/panel.h"

class QFrame;
class QTabWidget;

namespace orvel::ui {

class DaimyouPanel;
class GaikouPanel;
class GundanPanel;
class KuniPanel;
class NameLists;
class ShiroPanel;
class TerritoryMap;

class TerritoryTab {
public:
    TerritoryTab(PanelContext& context, NameLists& lists, QWidget* page);

    TerritoryMap* map;
    std::array<QFrame*, 5> fraDetail{};  // fraDetail(1..5) at 0..4
    DaimyouPanel* daimyou;
    GundanPanel* gundan;
    ShiroPanel* shiro;
    KuniPanel* kuni;
    GaikouPanel* gaikou;
};

}  // namespace orvel::ui
