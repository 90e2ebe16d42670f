/*
 * Turns one scenario row of the tables into a plan of houses, corps, castles and generals, held in
 * a single ScenarioPlan that the steps fill in turn. Houses are listed and generals sorted by age
 * and allegiance, then the lands text is parsed into castle claims, and each house forms its corps
 * from what it won. Houses left without a castle are disbanded before records are numbered, since
 * people are placed by corps record and general slots are given out last. A house is known
 * throughout by its index in plan.clans, so that list must not be reordered once it is built. Data
 * that contradicts itself throws through Fail.
 */
#include "sample/sample_plan.h"

#include <algorithm>
#include <sstream>

#include "archive/error.h"

namespace orvel::sample {

namespace {

constexpr char kProcedure[] = "BuildSampleGame";
constexpr int kMaxCorpsPerDaimyou = 8;
constexpr char kCorpsSeparator[] = "/";
constexpr char kLeaderMark = '@';
// Spreads the castles of ronin without a house over the map.
constexpr int kRoninSpread = 37;

[[noreturn]] void Fail(const std::string& what) { throw OrvelError("サンプルのデータが不正です: " + what, kProcedure); }

// One place named in a house's lands.
struct LandToken {
    // Index of the slash-separated part of the lands text, starting at 0; it becomes the corps
    // group.
    int group;
    int position;  // order within the lands, which orders the castles
    int castle;    // a castle, or 0 when a province is named
    int kuni;
};

struct ClanLands {
    std::vector<std::string> leaders;  // per corps group, "" when none is named
    std::vector<LandToken> tokens;
};

// The winning claim on one castle; clan stays -1 while no house has named it.
struct Claim {
    int clan = -1;
    int group = 0;
    int position = 0;
};

// Splits the lands text at white space. Two castles, a slash and a province give tokens with group
// and position (0, 0), (0, 1) and (1, 2): positions run on across groups, and neither slashes nor
// leader marks use one up. There is always at least one group, even for an empty text.
ClanLands ParseLands(const Catalog& catalog, const std::string& lands) {
    ClanLands parsed;
    parsed.leaders.emplace_back();
    std::istringstream words(lands);
    std::string word;
    int position = 0;
    while (words >> word) {
        const int group = static_cast<int>(parsed.leaders.size()) - 1;
        if (word == kCorpsSeparator) {
            parsed.leaders.emplace_back();
        } else if (word.front() == kLeaderMark) {
            // A second mark in the same group replaces the first.
            parsed.leaders.back() = word.substr(1);
        } else if (const auto castle = catalog.castleByName.find(word); castle != catalog.castleByName.end()) {
            parsed.tokens.push_back({group, position++, castle->second, 0});
        } else if (const auto kuni = catalog.kuniByName.find(word); kuni != catalog.kuniByName.end()) {
            parsed.tokens.push_back({group, position++, 0, kuni->second});
        } else {
            Fail("領地 " + word);
        }
    }
    return parsed;
}

void AddClans(const Catalog& catalog, ScenarioPlan& plan) {
    const auto rows = BushouRows();
    for (const ClanRow& row : plan.row->clans) {
        ClanPlan clan;
        clan.row = &row;
        clan.head = catalog.BushouIndex(row.head);
        const BushouRow& head = rows[clan.head];
        // Both the birth and the death year count as alive. Coming of age and retirement are not
        // tested for a head.
        if (plan.Year() < head.born || plan.Year() > head.died) Fail(std::string("在世していない当主 ") + row.head);
        for (const ClanPlan& other : plan.clans) {
            // Keys are compared as text, not as pointers. A general may head only one house,
            // because his GeneralPlan has room for a single clan.
            if (std::string(other.row->key) == row.key || other.head == clan.head) Fail(std::string("大名家の重複 ") + row.key);
        }
        plan.clans.push_back(std::move(clan));
    }
}

int ClanIndex(const ScenarioPlan& plan, const std::string& key) {
    for (std::size_t c = 0; c < plan.clans.size(); ++c) {
        if (plan.clans[c].row->key == key) return static_cast<int>(c);
    }
    return -1;
}

// Who is in the scenario, and with which house, before land decides which
// houses really are daimyo.
void SortGenerals(const Catalog& catalog, ScenarioPlan& plan) {
    const auto rows = BushouRows();
    const int year = plan.Year();
    plan.generals.assign(rows.size(), GeneralPlan{});
    // Heads are entered first and skipped below, so a daimyo serves his own house even when he is
    // past the retirement age or the tables place him elsewhere that year.
    for (std::size_t c = 0; c < plan.clans.size(); ++c) {
        GeneralPlan& head = plan.generals[plan.clans[c].head];
        head = {Presence::kServing, Role::kDaimyou, 0, static_cast<int>(c)};
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GeneralPlan& general = plan.generals[i];
        if (general.role == Role::kDaimyou) continue;
        const BushouRow& row = rows[i];
        const int comesOfAge = row.born + kComingOfAge;
        if (year < comesOfAge || year > row.died) {
            // A general who is too young appears later only if he lives to come of age; one who
            // dies before that, or is already dead, is absent.
            general.presence = year < comesOfAge && comesOfAge <= row.died ? Presence::kAppearing : Presence::kAbsent;
            continue;
        }
        const int clan = ClanIndex(plan, ServedHouse(catalog, static_cast<int>(i), year));
        if (clan < 0) {
            general.presence = row.female ? Presence::kAbsent : Presence::kRonin;
        } else if (row.female) {
            general = {Presence::kPrincess, Role::kMember, 0, clan};
        } else if (year - row.born >= kRetirementAge) {
            general = {Presence::kRetired, Role::kMember, 0, clan};
        } else {
            general = {Presence::kServing, Role::kMember, 0, clan};
            // Only these men can lead a corps or hold a castle. Retired generals and princesses
            // are not listed, so they do not raise the number of castles the house may keep.
            plan.clans[clan].retainers.push_back(static_cast<int>(i));
        }
    }
}

// Castles named outright are taken first, whole provinces after, each by the
// first house that names it. Result: per house, per corps group, castles in
// the order of the lands text.
std::vector<std::vector<std::vector<int>>> ClaimCastles(const Catalog& catalog, const ScenarioPlan& plan,
                                                        std::vector<ClanLands>& lands) {
    std::vector<Claim> claims(kShiroCount);
    // The first claim stands, so the order in which the passes call this decides who gets a
    // castle.
    auto claim = [&](int castle, int clan, const LandToken& token) {
        Claim& slot = claims[castle - 1];
        if (slot.clan < 0) slot = {clan, token.group, token.position};
    };
    // All outright names are claimed before the first province. If house 0 names a province and
    // house 1 a castle inside it, house 1 gets that castle and house 0 the remainder. This pass
    // also fills lands, which must come in empty so that its indices match plan.clans.
    for (std::size_t c = 0; c < plan.clans.size(); ++c) {
        lands.push_back(ParseLands(catalog, plan.clans[c].row->lands));
        for (const LandToken& token : lands.back().tokens) {
            if (token.castle) claim(token.castle, static_cast<int>(c), token);
        }
    }
    for (std::size_t c = 0; c < plan.clans.size(); ++c) {
        for (const LandToken& token : lands[c].tokens) {
            if (token.castle) continue;
            for (int castle : catalog.kuniCastles[token.kuni - 1]) claim(castle, static_cast<int>(c), token);
        }
    }
    std::vector<std::vector<std::vector<int>>> held(plan.clans.size());
    for (std::size_t c = 0; c < plan.clans.size(); ++c) held[c].resize(lands[c].leaders.size());
    std::vector<int> order(kShiroCount);
    for (int castle = 1; castle <= kShiroCount; ++castle) order[castle - 1] = castle;
    // Castles claimed through one province share its position, and the stable sort leaves them in
    // ascending castle number. Unclaimed castles sort at position 0 but are skipped below.
    // Positions of different houses mix without harm, since each house collects only its own.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return claims[a - 1].position < claims[b - 1].position;
    });
    for (int castle : order) {
        const Claim& owner = claims[castle - 1];
        if (owner.clan >= 0) held[owner.clan][owner.group].push_back(castle);
    }
    return held;
}

// Every castle needs a general of its house, so a house keeps at most as many
// castles as it has serving generals, taken in turn from each corps so that
// every corps keeps its first castles.
void KeepCastlesFor(std::vector<std::vector<int>>& groups, std::size_t generals) {
    std::vector<std::vector<int>> kept(groups.size());
    std::size_t total = 0;
    for (std::size_t round = 0; total < generals; ++round) {
        bool any = false;
        for (std::size_t g = 0; g < groups.size() && total < generals; ++g) {
            if (round >= groups[g].size()) continue;
            kept[g].push_back(groups[g][round]);
            ++total;
            any = true;
        }
        // Every group is used up before the generals are, so another round would add nothing.
        if (!any) break;
    }
    groups = std::move(kept);
}

// The role test keeps a man from leading twice, because FormCorps changes his role as soon as he
// is chosen.
bool IsFreeRetainer(const ScenarioPlan& plan, int clan, int bushou) {
    const GeneralPlan& general = plan.generals[bushou];
    return general.presence == Presence::kServing && general.clan == clan && general.role == Role::kMember;
}

// The named leader when he serves the house and leads nothing yet, else the
// first free retainer; -1 when there is none.
int ChooseLeader(const Catalog& catalog, const ScenarioPlan& plan, int clan, const std::string& named) {
    if (!named.empty()) {
        const int bushou = catalog.BushouIndex(named);
        if (IsFreeRetainer(plan, clan, bushou)) return bushou;
    }
    for (int bushou : plan.clans[clan].retainers) {
        if (IsFreeRetainer(plan, clan, bushou)) return bushou;
    }
    return -1;
}

// Builds the corps of one house from its castle groups. The first group belongs to the daimyo
// himself and each later group that still has castles gets a leader. If nothing is left, corps
// stays empty, which is the caller's sign to disband the house.
void FormCorps(const Catalog& catalog, ScenarioPlan& plan, int clan, const ClanLands& lands,
               std::vector<std::vector<int>> groups) {
    ClanPlan& house = plan.clans[clan];
    // The added 1 counts the head, who is not among the retainers but holds a castle too.
    KeepCastlesFor(groups, house.retainers.size() + 1);
    if (groups.empty() || groups.front().empty()) {
        // A house without its own seat gives all it holds to its first corps.
        for (std::size_t g = 1; g < groups.size(); ++g) groups.front().insert(groups.front().end(), groups[g].begin(), groups[g].end());
        groups.resize(1);
        if (groups.front().empty()) return;
    }
    house.corps.push_back({house.head, groups.front()});
    for (std::size_t g = 1; g < groups.size(); ++g) {
        // KeepCastlesFor can empty a later group when there are fewer generals than groups; no
        // corps is made for it.
        if (groups[g].empty()) continue;
        const int leader = ChooseLeader(catalog, plan, clan, lands.leaders[g]);
        if (leader < 0) {
            auto& own = house.corps.front().castles;
            own.insert(own.end(), groups[g].begin(), groups[g].end());
            continue;
        }
        // Must be set before the next group is handled, or ChooseLeader could return the same man
        // again.
        plan.generals[leader].role = Role::kCorpsLeader;
        house.corps.push_back({leader, groups[g]});
    }
    if (house.corps.size() > static_cast<std::size_t>(kMaxCorpsPerDaimyou)) Fail(std::string("軍団が多すぎます ") + house.row->key);
}

// A house that ended up with no castle is no daimyo this year: its men are
// ronin and its princesses stay out of the scenario.
void DisbandClan(ScenarioPlan& plan, int clan) {
    const auto rows = BushouRows();
    for (std::size_t i = 0; i < plan.generals.size(); ++i) {
        GeneralPlan& general = plan.generals[i];
        if (general.clan != clan) continue;
        general = GeneralPlan{rows[i].female ? Presence::kAbsent : Presence::kRonin};
    }
    plan.clans[clan].retainers.clear();
}

// Numbers houses and corps in table order without gaps. Two houses with 2 and 3 corps get records
// 1, 2 and 3, 4, 5, while the number within the house restarts at 1. Disbanded houses keep daimyou
// 0 and use up no record.
void NumberRecords(ScenarioPlan& plan) {
    int daimyou = 0;
    int corps = 0;
    for (ClanPlan& clan : plan.clans) {
        if (clan.corps.empty()) continue;
        clan.daimyou = ++daimyou;
        int number = 0;
        for (CorpsPlan& unit : clan.corps) {
            unit.record = ++corps;
            unit.number = ++number;
        }
    }
    if (daimyou > kDaimyouCount) Fail("大名が多すぎます");
}

// The corps is read from castleCorps, so that entry must be filled before anyone is placed. The
// first serving general to arrive becomes lord and later ones do not displace him; retired men and
// princesses never do.
void Place(ScenarioPlan& plan, int bushou, int castle) {
    GeneralPlan& general = plan.generals[bushou];
    general.castle = castle;
    general.corps = plan.castleCorps[castle - 1];
    int& lord = plan.castleLord[castle - 1];
    if (lord < 0 && general.presence == Presence::kServing) lord = bushou;
}

// Seats first (the daimyo and each corps leader), then one retainer for every
// castle still without a lord, then the rest in turn over the house's castles.
void PlaceClan(ScenarioPlan& plan, int clan) {
    ClanPlan& house = plan.clans[clan];
    std::vector<int> castles;
    for (const CorpsPlan& unit : house.corps) {
        for (int castle : unit.castles) {
            plan.castleCorps[castle - 1] = unit.record;
            castles.push_back(castle);
        }
    }
    for (const CorpsPlan& unit : house.corps) Place(plan, unit.leader, unit.castles.front());
    // Both loops below share this position through unplaced, so no retainer is handed out twice.
    // Corps leaders are passed over because they already sit at their seats.
    std::size_t next = 0;
    auto unplaced = [&]() -> int {
        while (next < house.retainers.size()) {
            const int bushou = house.retainers[next++];
            if (plan.generals[bushou].role == Role::kMember) return bushou;
        }
        return -1;
    };
    for (int castle : castles) {
        if (plan.castleLord[castle - 1] >= 0) continue;
        const int bushou = unplaced();
        if (bushou < 0) Fail(std::string("城主が足りません ") + house.row->key);
        Place(plan, bushou, castle);
    }
    for (std::size_t turn = 0;; ++turn) {
        const int bushou = unplaced();
        if (bushou < 0) break;
        // With 3 castles and 5 men left, they go to castles 0, 1, 2, 0 and 1 of the list.
        Place(plan, bushou, castles[turn % castles.size()]);
    }
}

void PlaceHouseholds(const Catalog& catalog, ScenarioPlan& plan) {
    for (std::size_t i = 0; i < plan.generals.size(); ++i) {
        GeneralPlan& general = plan.generals[i];
        if (general.presence == Presence::kRetired || general.presence == Presence::kPrincess) {
            ClanPlan& house = plan.clans[general.clan];
            // HomeCastle needs a first corps with a castle. That holds here, since members of
            // landless houses were reset by DisbandClan.
            Place(plan, static_cast<int>(i), house.HomeCastle());
            if (general.presence == Presence::kRetired && house.retired < 0) house.retired = static_cast<int>(i);
        } else if (general.presence == Presence::kRonin) {
            // A ronin whose house has a home castle in the catalog stays there; others are spread
            // by their row number, with the 1 + keeping the result within 1..kShiroCount. His
            // corps stays 0, and he never becomes lord.
            const auto home = catalog.houseHomeCastle.find(ServedHouse(catalog, static_cast<int>(i), plan.Year()));
            const int castle = home != catalog.houseHomeCastle.end()
                                   ? home->second
                                   : 1 + static_cast<int>(i * kRoninSpread % kShiroCount);
            general.castle = castle;
        }
    }
}

// Slots count from 1 in table order, so slot 0 means that a general has no record. This runs last
// because disbanding still changes who is present.
void AssignSlots(ScenarioPlan& plan) {
    for (std::size_t i = 0; i < plan.generals.size(); ++i) {
        GeneralPlan& general = plan.generals[i];
        if (general.presence == Presence::kAbsent || general.presence == Presence::kAppearing) continue;
        plan.slotToRow.push_back(static_cast<int>(i));
        general.slot = static_cast<int>(plan.slotToRow.size());
    }
    if (plan.slotToRow.size() > static_cast<std::size_t>(kBushouCount)) Fail("武将が多すぎます");
}

}  // namespace

int ScenarioPlan::DaimyouOf(const std::string& key) const {
    for (const ClanPlan& clan : clans) {
        if (clan.row->key == key) return clan.daimyou;
    }
    return 0;
}

const ClanPlan* ScenarioPlan::ClanOfDaimyou(int daimyou) const {
    for (const ClanPlan& clan : clans) {
        // Landless houses all carry daimyou 0, so asking for 0 must find nothing rather than the
        // first of them.
        if (clan.daimyou == daimyou && daimyou > 0) return &clan;
    }
    return nullptr;
}

// The scenario index counts from 0 and is not checked here. The order of the steps below is fixed:
// each reads what the one before it has settled.
ScenarioPlan MakeScenarioPlan(const Catalog& catalog, int scenario) {
    ScenarioPlan plan;
    plan.scenario = scenario;
    plan.row = &ScenarioRows()[scenario];
    plan.castleCorps.assign(kShiroCount, 0);
    plan.castleLord.assign(kShiroCount, -1);
    AddClans(catalog, plan);
    SortGenerals(catalog, plan);
    std::vector<ClanLands> lands;
    auto held = ClaimCastles(catalog, plan, lands);
    for (std::size_t c = 0; c < plan.clans.size(); ++c) {
        FormCorps(catalog, plan, static_cast<int>(c), lands[c], std::move(held[c]));
        // The disbanded house keeps its place in plan.clans, so the indices stored in generals and
        // lands stay valid.
        if (plan.clans[c].corps.empty()) DisbandClan(plan, static_cast<int>(c));
    }
    NumberRecords(plan);
    for (std::size_t c = 0; c < plan.clans.size(); ++c) {
        if (plan.clans[c].daimyou) PlaceClan(plan, static_cast<int>(c));
    }
    PlaceHouseholds(catalog, plan);
    AssignSlots(plan);
    return plan;
}

}  // namespace orvel::sample
