// The facts the sample game is made from: provinces and castles, generals of
// the period with their years and the houses they served, treasures, court
// ranks, and for each scenario the daimyo houses with their lands.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace orvel::sample {

// Castle traits, one letter each in CastleRow::traits.
inline constexpr char kTraitPort = 'P';           // 港
inline constexpr char kTraitInternational = 'I';  // 国際
inline constexpr char kTraitIkkou = 'K';          // 一向
inline constexpr char kTraitHorses = 'H';         // 馬産
inline constexpr char kTraitSmithy = 'S';         // 鍛冶
inline constexpr char kTraitGold = 'G';           // 金山
inline constexpr char kTraitSilver = 'V';         // 銀山
inline constexpr char kTraitBig = 'B';            // 巨城

struct CastleRow {
    const char* kuni;    // province name, as in KuniNames()
    const char* name;
    const char* traits;
};

// The 74 provinces in record order.
std::span<const char* const> KuniNames();
// The 214 castles in record order, grouped by province.
std::span<const CastleRow> CastleRows();

enum Occupation : int { kNoOccupation = 0, kNinja = 1, kTeaMaster = 2, kSwordsman = 3, kMonk = 4 };

// One general. `service` is the house served over the years: "house",
// followed by "year:house" changes; "-" is no house (a ronin); nullptr means
// the house of the general's own family name all along.
struct BushouRow {
    const char* family;
    const char* given;
    int born;
    int died;
    const char* service = nullptr;
    int tier = 0;  // 0 ordinary, 1 notable, 2 great: raises the talents
    bool female = false;
    int occupation = kNoOccupation;

    constexpr BushouRow Serves(const char* history) const {
        BushouRow row = *this;
        row.service = history;
        return row;
    }
    constexpr BushouRow Tier(int value) const {
        BushouRow row = *this;
        row.tier = value;
        return row;
    }
    constexpr BushouRow Job(int value) const {
        BushouRow row = *this;
        row.occupation = value;
        return row;
    }
};

std::span<const BushouRow> BushouRows();

// One treasure. `holders` is who holds it over the years, in the form of
// BushouRow::service with full general names; "-" nobody, "!" lost.
struct KahouRow {
    const char* name;
    int category;  // 0..23
    int increase;  // 1..10
    const char* holders;
};

std::span<const KahouRow> KahouRows();  // 120

struct KanniRow {
    std::string name;
    int grade;  // 0..22, 0 = 正一位
};

std::vector<KanniRow> KanniRows();  // 250

// One daimyo house of a scenario. `lands` lists castles and provinces
// separated by spaces, corps by " / "; "@name" in a corps names its leader.
// The first corps is the daimyo's own.
struct ClanRow {
    const char* key;   // the house, as in BushouRow::service
    const char* head;  // full name of the daimyo general
    const char* lands;
    const char* office = nullptr;  // court rank held by the daimyo
    int post = 0;                  // daimyo post code
};

// Diplomacy between two houses of a scenario.
struct RelationRow {
    const char* a;
    const char* b;
    int friendship;  // 0..15
    int bits;        // 1 alliance, 2 marriage
    bool hostile;
};

struct ScenarioRow {
    int year;
    int season;
    std::span<const ClanRow> clans;
    std::span<const RelationRow> relations;
};

std::span<const ScenarioRow> ScenarioRows();  // 6, in scenario order

}  // namespace orvel::sample
