// The plan of one scenario: which houses are daimyo, which castles each of
// their corps holds, and where every general of the tables is in that year.
// The record builders turn it into the scenario's records.
#pragma once

#include <string>
#include <vector>

#include "sample/sample_catalog.h"

namespace orvel::sample {

enum class Presence {
    kAbsent,     // dead, or a princess of a house that holds no land
    kAppearing,  // comes of age after the start: an appearance entry
    kServing,
    kRetired,
    kPrincess,
    kRonin,
};

enum class Role { kMember, kDaimyou, kCorpsLeader };

struct GeneralPlan {
    Presence presence = Presence::kAbsent;
    Role role = Role::kMember;
    int slot = 0;     // general record number while in the scenario
    int clan = -1;    // index into ScenarioPlan::clans while serving it
    int castle = 0;   // castle number
    int corps = 0;    // corps record number, 0 for none
};

struct CorpsPlan {
    int leader = -1;           // BushouRows() index
    std::vector<int> castles;  // castle numbers; the first is the corps' seat
    int record = 0;            // corps record number
    int number = 0;            // 1..8 within the daimyo
};

struct ClanPlan {
    const ClanRow* row = nullptr;
    int head = -1;               // BushouRows() index of the daimyo general
    int daimyou = 0;             // daimyo record number; 0 when it holds no land
    std::vector<CorpsPlan> corps;
    std::vector<int> retainers;  // serving generals other than the head, in table order
    int retired = -1;            // first retired general, -1 for none
    int HomeCastle() const { return corps.front().castles.front(); }
};

struct ScenarioPlan {
    int scenario = 0;
    const ScenarioRow* row = nullptr;
    std::vector<ClanPlan> clans;
    std::vector<GeneralPlan> generals;  // one per BushouRows() row
    std::vector<int> castleCorps;       // [castle - 1] → corps record number, 0 for none
    std::vector<int> castleLord;        // [castle - 1] → BushouRows() index, -1 for none
    std::vector<int> slotToRow;         // [slot - 1] → BushouRows() index

    int Year() const { return row->year; }
    // The daimyo record of a house key, 0 when it is not a daimyo this year.
    int DaimyouOf(const std::string& key) const;
    const ClanPlan* ClanOfDaimyou(int daimyou) const;
};

ScenarioPlan MakeScenarioPlan(const Catalog& catalog, int scenario);

}  // namespace orvel::sample
