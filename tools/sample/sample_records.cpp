// Castles, provinces, daimyo, corps, diplomacy, treasures, court ranks and the
// header of one sample scenario.
#include <algorithm>
#include <cstring>

#include "archive/error.h"
#include "operations/clearing.h"
#include "sample/sample_random.h"
#include "sample/sample_records.h"
#include "scenario/bit_fields.h"

namespace orvel::sample {

namespace {

constexpr char kProcedure[] = "BuildSampleGame";
constexpr int kFirstScenarioYear = 1534;
constexpr int kGunArrivalYear = 1543;
constexpr std::uint64_t kPairSpread = 100;
constexpr std::uint64_t kScenarioSpread = 10000;

bool HasTrait(const CastleRow& row, char trait) { return std::strchr(row.traits, trait) != nullptr; }

// Turns a table row into a record number; -1, meaning nobody, becomes kNone16. It needs a finished
// plan, since slots are given out in its last step.
int SlotOf(const ScenarioPlan& plan, int bushou) {
    return bushou < 0 ? kNone16 : plan.generals[bushou].slot;
}

// A castle's values grow a little from one scenario to the next.
void SetCastleValues(const CastleRow& row, int castle, int year, typSRO& s) {
    SampleRandom random(kStreamCastle, static_cast<std::uint64_t>(castle));
    const bool big = HasTrait(row, kTraitBig);
    const int growth = year - kFirstScenarioYear;
    // At most 120 + 100 = 220, which fits the byte without a limit.
    s.defense = static_cast<std::uint8_t>(random.Range(30, 120) + (big ? 100 : 0));
    // In 1560 growth is 26, so a castle that drew a yearly rate of 2 gains 52. The first scenario
    // year adds nothing.
    s.kokudaka = std::min(2000, random.Range(80, 600) + (big ? 300 : 0) + growth * random.Range(0, 3));
    // A kokudaka of 600 with a draw of 15 gives 90. At 2000 with 20 the result would be 400, so it
    // is cut to 255 to fit the byte.
    s.maxKokudaka = static_cast<std::uint8_t>(std::min(255, s.kokudaka * random.Range(13, 20) / 100));
    s.commerce = static_cast<std::uint8_t>(std::min(160, random.Range(10, 90) + (HasTrait(row, kTraitPort) ? 30 : 0) +
                                                            (HasTrait(row, kTraitInternational) ? 40 : 0) + growth / 2));
    // Commerce ends at 160 and the draw is at least 20, so this maximum is always above the
    // current value, even when cut to 200.
    s.maxCommerce = static_cast<std::uint8_t>(std::min(200, s.commerce + random.Range(20, 80)));
    s.population = std::min(9999, random.Range(1500, 6000) + (big ? 3000 : 0) + growth * 20);
    s.peopleLoyalty = static_cast<std::uint8_t>(random.Range(40, 90));
    s.conscription = std::min(9999, s.population / 3 + random.Range(0, 500));
    s.troopQuality = static_cast<std::uint8_t>(random.Range(0, 2));
    // A big castle skips this draw. That shifts no other value because it is the last one.
    s.title = static_cast<std::uint8_t>(big ? 3 : random.Range(0, 2));
}

// Bits are only set here, never cleared, so the castle must have been reset first, as FillLands
// does.
void SetCastleTraits(const CastleRow& row, typSRO& s) {
    using namespace sro_bits;
    const std::pair<char, BitRange> traits[] = {
        {kTraitIkkou, kIkkou}, {kTraitInternational, kKokusai}, {kTraitPort, kPort},
        {kTraitHorses, kHorseBreeding}, {kTraitSmithy, kSmithy},
    };
    for (const auto& [trait, bit] : traits) {
        if (HasTrait(row, trait)) SetBits(s.attributes, bit, 1);
    }
    if (HasTrait(row, kTraitIkkou)) SetBits(s.attributes2, kUprising, 1);
    if (HasTrait(row, kTraitGold)) SetBits(s.attributes2, kGoldMine, 1);
    if (HasTrait(row, kTraitSilver)) SetBits(s.attributes2, kSilverMine, 1);
    if (HasTrait(row, kTraitBig)) SetBits(s.flags, kBigCastle, 1);
}

// Walks the slots in ascending order, so the ronin with the lowest record number at the castle is
// returned.
int FirstRoninAt(const ScenarioPlan& plan, int castle) {
    for (int bushou : plan.slotToRow) {
        const GeneralPlan& general = plan.generals[bushou];
        if (general.presence == Presence::kRonin && general.castle == castle) return general.slot;
    }
    return kNone16;
}

// The daimyo post codes 1, 2, 4, 8, 10, 20, 40 are posts 1..7 of a corps.
unsigned CorpsPost(int daimyouPost) {
    constexpr int kPostCodes[] = {0, 1, 2, 4, 8, 10, 20, 40};
    const auto found = std::find(std::begin(kPostCodes), std::end(kPostCodes), daimyouPost);
    return found == std::end(kPostCodes) ? 0u : static_cast<unsigned>(found - std::begin(kPostCodes));
}

void FillCorps(const ScenarioPlan& plan, const ClanPlan& clan, const CorpsPlan& unit, typGND& g) {
    // Scenario 2 with corps record 7 seeds the stream with 20007, so a corps gets other values in
    // each scenario.
    SampleRandom random(kStreamClan, static_cast<std::uint64_t>(plan.scenario) * kScenarioSpread + static_cast<std::uint64_t>(unit.record));
    const int castles = static_cast<int>(unit.castles.size());
    const int gunYears = std::max(0, plan.Year() - kGunArrivalYear);
    g.shiro = unit.castles.front();
    g.leader = SlotOf(plan, unit.leader);
    g.daimyou = clan.daimyou;
    g.actionPoints = static_cast<std::uint8_t>(random.Range(60, 200));
    g.gold = 500 + castles * 300 + random.Range(0, 500);
    g.rice = 1000 + castles * 600 + random.Range(0, 1000);
    g.horses = castles * 50 + random.Range(0, 200);
    // Three castles in 1560 give 3 × 17 × 2 = 102 guns plus up to 100. Up to and including 1543
    // gunYears is 0 and there are none at all.
    g.guns = gunYears ? castles * gunYears * 2 + random.Range(0, 100) : 0;
    g.postNumber = 0;
    // Post and number share one field, which is why it is zeroed first. Only corps 1, led by the
    // daimyo, carries the post.
    SetBits(g.postNumber, gnd_bits::kPost, unit.number == 1 ? CorpsPost(clan.row->post) : 0u);
    SetBits(g.postNumber, gnd_bits::kNumber, static_cast<unsigned>(unit.number));
}

void FillDaimyou(const Catalog& catalog, const ScenarioPlan& plan, const ClanPlan& clan, typDMO& d) {
    // FillCorps uses the same stream kind. Adding kShiroCount keeps the seeds apart: every corps
    // holds at least one castle of its own, so no corps record exceeds kShiroCount.
    SampleRandom random(kStreamClan, static_cast<std::uint64_t>(plan.scenario) * kScenarioSpread + kShiroCount +
                                         static_cast<std::uint64_t>(clan.daimyou));
    d.daimyouBushou = SlotOf(plan, clan.head);
    d.gundan = clan.corps.front().record;
    d.shiro = clan.HomeCastle();
    // A house without a retired general has -1 here, which SlotOf stores as kNone16.
    d.retiredBushou = SlotOf(plan, clan.retired);
    d.kamon = static_cast<std::uint8_t>(catalog.houseCrest.at(clan.row->key));
    d.court = static_cast<std::uint8_t>(random.Range(10, 80));
    d.merchant2 = static_cast<std::uint8_t>(random.Range(0, 9));
    d.merchant = static_cast<std::uint8_t>(random.Range(20, 80));
    d.post = static_cast<std::uint8_t>(clan.row->post);
}

// Friendship by chance between two daimyo; rows and columns of empty daimyo
// slots keep the cleared values (level 5, no ties).
void FillDiplomacyDefaults(const ScenarioPlan& plan, typSCN& scn) {
    for (int row = 1; row <= kGaikouRows; ++row) GSub_ClearGaikou(scn, row);
    for (int row = 1; row <= kDaimyouCount; ++row) {
        if (!plan.ClanOfDaimyou(row)) continue;
        // Only cells with row below column are drawn, one for each pair. The mirrored cell is left
        // for the relation bits that ApplyRelations writes.
        for (int column = row + 1; column <= kDaimyouCount; ++column) {
            if (!plan.ClanOfDaimyou(column)) continue;
            // Each pair has its own stream: scenario 1, row 3 and column 7 give 10307. The value
            // for a pair therefore does not depend on which other houses hold land.
            SampleRandom random(kStreamScenario, static_cast<std::uint64_t>(plan.scenario) * kScenarioSpread +
                                                     static_cast<std::uint64_t>(row) * kPairSpread + static_cast<std::uint64_t>(column));
            scn.gko(row).cells(column) = static_cast<std::uint8_t>(random.Range(3, 8));
        }
    }
}

bool NamesHouse(const ScenarioPlan& plan, const char* key) {
    return std::any_of(plan.clans.begin(), plan.clans.end(), [&](const ClanPlan& clan) { return std::string(clan.row->key) == key; });
}

// Overwrites the chance friendship for the pairs listed in the scenario, so it must run after
// FillDiplomacyDefaults.
void ApplyRelations(const ScenarioPlan& plan, typSCN& scn) {
    constexpr int kAllianceBit = 1;
    for (const RelationRow& relation : plan.row->relations) {
        for (const char* key : {relation.a, relation.b}) {
            // Checked before the land test, so that a misspelt key fails loudly instead of passing
            // for a house without land.
            if (!NamesHouse(plan, key)) throw OrvelError(std::string("サンプルの外交が不正です: ") + key, kProcedure);
        }
        // A house that ended up without land has no daimyo to be friends with.
        const int a = plan.DaimyouOf(relation.a);
        const int b = plan.DaimyouOf(relation.b);
        if (a == 0 || b == 0) continue;
        // One pair uses two cells. For daimyo 5 and 2, the cell at row 2, column 5 takes the
        // friendship and the one at row 5, column 2 the bits, whichever house is listed first.
        const int low = std::min(a, b);
        const int high = std::max(a, b);
        scn.gko(low).cells(high) = static_cast<std::uint8_t>(relation.friendship);
        scn.gko(high).cells(low) = static_cast<std::uint8_t>(relation.bits);
        // Each daimyo has room for one enemy and one friend, so the first relation listed keeps
        // the field.
        auto mark = [](std::uint8_t& field, int other) {
            if (field == kNone8) field = static_cast<std::uint8_t>(other);
        };
        // Hostility comes before the alliance bit: a hostile pair is not entered as friends even
        // if the bit is set.
        if (relation.hostile) {
            mark(scn.dmo(a).hostileDaimyou, b);
            mark(scn.dmo(b).hostileDaimyou, a);
        } else if (relation.bits & kAllianceBit) {
            mark(scn.dmo(a).friendlyDaimyou, b);
            mark(scn.dmo(b).friendlyDaimyou, a);
        }
    }
}

int HolderSlot(const Catalog& catalog, const ScenarioPlan& plan, const std::string& name) {
    const GeneralPlan& general = plan.generals[catalog.BushouIndex(name)];
    // Someone named in the tables may be dead, still too young or otherwise out of this scenario.
    // His slot is then 0 and the treasure has no holder.
    return general.slot > 0 ? general.slot : kNone16;
}

// The general value a treasure kind raises.
std::uint8_t& RaisedValue(typBSO& g, int category) {
    if (category <= 4) return g.politicsTalent;
    if (category <= 10) return g.warTalent;
    if (category <= 12) return g.intellectTalent;
    return g.ambition;
}

// Must keep the same limits as RaisedValue. kGroupCategory in AddHolderBonuses holds one category
// from each group to get back from group to value: category 7 is in group 1, whose entry 5 raises
// war talent.
int CategoryGroup(int category) { return category <= 4 ? 0 : category <= 10 ? 1 : category <= 12 ? 2 : 3; }

// A holder carries the best treasure of each kind group and the best court
// rank on top of his own values, as handing them over in the editor does.
void AddHolderBonuses(typSCN& scn) {
    constexpr int kGroups = 4;
    // Indexed directly by slot, with entry 0 unused. All entries start at 0, so a general without
    // treasures gains nothing.
    std::vector<std::array<int, kGroups>> bestTreasure(kBushouCount + 1);
    std::vector<int> bestRank(kBushouCount + 1, 0);
    for (const typKAH& k : scn.kah) {
        // Leaves out treasures without a holder, whose kNone16 would index outside the list.
        if (!RecordList<typBSO, kBushouCount>::Contains(k.holder)) continue;
        int& best = bestTreasure[k.holder][CategoryGroup(k.category)];
        // Only the largest counts: increases of 5 and 8 in one group add 8, not 13.
        best = std::max(best, static_cast<int>(k.increase));
    }
    for (const typKNI& k : scn.kni) {
        if (RecordList<typBSO, kBushouCount>::Contains(k.holder)) {
            bestRank[k.holder] = std::max(bestRank[k.holder], static_cast<int>(k.increase));
        }
    }
    constexpr int kGroupCategory[kGroups] = {0, 5, 11, 13};
    for (int slot = 1; slot <= kBushouCount; ++slot) {
        typBSO& g = scn.bso(slot);
        for (int group = 0; group < kGroups; ++group) {
            RaisedValue(g, kGroupCategory[group]) += static_cast<std::uint8_t>(bestTreasure[slot][group]);
        }
        g.charisma += static_cast<std::uint8_t>(bestRank[slot]);
    }
}

void FillKanni(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn) {
    constexpr int kMaxIncrease = 10;
    constexpr int kLowestGrade = 22;
    for (int n = 1; n <= kKanniCount; ++n) {
        const KanniRow& row = catalog.kanni[n - 1];
        typKNI& k = scn.kni(n);
        k.name = catalog.kanniNames[n - 1];
        k.grade = static_cast<std::uint8_t>(row.grade);
        // Falls from 10 at grade 0 to 1 at grade 22 in whole-number steps: grade 11 gives 10 - 99
        // / 22 = 6. The clamp holds grades beyond 22 at 1.
        k.increase = static_cast<std::uint8_t>(std::clamp(kMaxIncrease - row.grade * (kMaxIncrease - 1) / kLowestGrade, 1, kMaxIncrease));
        // Every rank must be free before the houses claim below, because the claim tests for
        // kNone16.
        k.holder = kNone16;
    }
    // Each daimyo holds his office, or by default the governorship of his
    // home province; the first claimant of an office keeps it.
    for (const ClanPlan& clan : plan.clans) {
        if (!clan.daimyou) continue;
        const char* homeKuni = KuniNames()[catalog.castleKuni[clan.HomeCastle() - 1] - 1];
        const std::string office = clan.row->office ? clan.row->office : std::string(homeKuni) + "守";
        const auto found = catalog.kanniByName.find(office);
        // An office written in the tables has to exist, so a miss is an error. The default name is
        // only composed from the province, and a house whose province has no such rank simply goes
        // without.
        if (found == catalog.kanniByName.end()) {
            if (clan.row->office) throw OrvelError("サンプルの官位が不正です: " + office, kProcedure);
            continue;
        }
        typKNI& k = scn.kni(found->second);
        if (k.holder == kNone16) k.holder = SlotOf(plan, clan.head);
    }
}

void FillKahou(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn) {
    constexpr int kLastPicture = 21;
    const auto rows = KahouRows();
    for (int n = 1; n <= kKahouCount; ++n) {
        const KahouRow& row = rows[n - 1];
        typKAH& k = scn.kah(n);
        k.name = catalog.kahouNames[n - 1];
        k.category = static_cast<std::uint8_t>(row.category);
        // Categories above 21 share picture 21.
        k.picture = static_cast<std::uint8_t>(std::min(row.category, kLastPicture));
        k.increase = static_cast<std::uint8_t>(row.increase);
        const std::string& holder = catalog.kahouHolders[n - 1].At(plan.Year());
        // The two markers stand in place of a person's name and give no holder; the flags below
        // tell them apart. A person who is not in the scenario leaves the treasure without a
        // holder and without either flag.
        k.holder = holder == kNoHouse || holder == kLost ? kNone16 : HolderSlot(catalog, plan, holder);
        k.flags = 0;
        if (holder == kLost) SetBits(k.flags, kah_bits::kLostFlag, 1);
        if (holder == kNoHouse) SetBits(k.flags, kah_bits::kNotAppearedFlag, 1);
    }
}

}  // namespace

// Writes castles and provinces from the finished plan. Castle, corps and general numbers count
// from 1 while the tables count from 0, hence the many - 1.
void FillLands(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn) {
    const auto rows = CastleRows();
    for (int castle = 1; castle <= kShiroCount; ++castle) {
        const CastleRow& row = rows[castle - 1];
        typSRO& s = scn.sro(castle);
        s = typSRO{};
        s.prevShiro = kNone16;
        s.nextShiro = kNone16;
        const int corps = plan.castleCorps[castle - 1];
        // The plan writes 0 for a castle without a corps, the record kNone16.
        s.gundan = corps ? corps : kNone16;
        s.lord = SlotOf(plan, plan.castleLord[castle - 1]);
        s.ronin = FirstRoninAt(plan, castle);
        s.name = catalog.castleNames[castle - 1];
        s.kuni = static_cast<std::uint8_t>(catalog.castleKuni[castle - 1]);
        SetCastleValues(row, castle, plan.Year(), s);
        SetCastleTraits(row, s);
    }
    for (const ClanPlan& clan : plan.clans) {
        if (!clan.daimyou) continue;
        // Has to follow the castle loop, which resets every record. The daimyo's home is also the
        // seat of his first corps, so it receives both bits.
        SetBits(scn.sro(clan.HomeCastle()).attributes, sro_bits::kMainCastle, 1);
        for (const CorpsPlan& unit : clan.corps) SetBits(scn.sro(unit.castles.front()).attributes, sro_bits::kHomeCastle, 1);
    }
    for (int kuni = 1; kuni <= kKuniCount; ++kuni) {
        typKUN& k = scn.kun(kuni);
        k = typKUN{};
        k.name = catalog.kuniNames[kuni - 1];
        // Places beyond the province's last castle stay kNone8.
        k.shiro.fill(kNone8);
        const auto& castles = catalog.kuniCastles[kuni - 1];
        for (std::size_t slot = 0; slot < castles.size(); ++slot) k.shiro[slot] = static_cast<std::uint8_t>(castles[slot]);
    }
}

void FillHouses(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn) {
    // All records are cleared first, so the numbers no house uses this year are left empty and the
    // used ones start from a known state.
    for (int d = 1; d <= kDaimyouCount; ++d) GSub_ClearDaimyou(scn, d);
    for (int c = 1; c <= kGundanCount; ++c) GSub_ClearGundan(scn, c);
    for (const ClanPlan& clan : plan.clans) {
        if (!clan.daimyou) continue;
        FillDaimyou(catalog, plan, clan, scn.dmo(clan.daimyou));
        for (const CorpsPlan& unit : clan.corps) FillCorps(plan, clan, unit, scn.gnd(unit.record));
    }
    FillDiplomacyDefaults(plan, scn);
    // Comes last because it enters enemies and friends in the daimyo records filled above.
    ApplyRelations(plan, scn);
}

void FillItems(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn) {
    FillKahou(catalog, plan, scn);
    FillKanni(catalog, plan, scn);
    // Reads the holders that the two calls above have just set.
    AddHolderBonuses(scn);
}

void FillHeader(const ScenarioPlan& plan, int tbushouCount, typSCN& scn) {
    // Events that have happened by the start year.
    struct Event {
        int number;
        int year;
    };
    constexpr Event kEvents[] = {{1, 1576}, {5, 1579}, {10, 1583}};  // 安土城築城, 安土城完成, 大阪城築城
    constexpr int kEventsPerByte = 8;
    // The seed is the bare scenario index. The smallest seed for a pair in FillDiplomacyDefaults
    // is 102, from row 1 and column 2, so the six scenario indices 0..5 never meet one.
    SampleRandom random(kStreamScenario, static_cast<std::uint64_t>(plan.scenario));
    for (std::uint8_t& byte : scn.hed.headBytes) byte = static_cast<std::uint8_t>(random.Range(0, 255));
    scn.hed.startYear = plan.Year() - kYearBase;
    scn.hed.season = static_cast<std::uint8_t>(plan.row->season);
    // The reset must come before the loop, which only sets bits.
    scn.evt = typEVT{};
    for (const Event& event : kEvents) {
        // The start year itself counts: a scenario starting in 1579 has events 1 and 5 but not 10.
        if (plan.Year() < event.year) continue;
        // Events 1..8 lie in the first byte and later ones in the second, so event 10 goes to
        // eventFlags2.
        std::uint8_t& flags = event.number <= kEventsPerByte ? scn.evt.eventFlags1 : scn.evt.eventFlags2;
        SetBits(flags, evt_bits::Event(event.number), 1);
    }
    // Continues the stream that filled headBytes, so a change in the length of headBytes changes
    // these bytes as well.
    for (std::uint8_t& byte : scn.evt.eventBytes) byte = static_cast<std::uint8_t>(random.Range(0, 255));
    // Must equal the number of entries in the appearance list built from the same plan; the caller
    // passes its count.
    scn.evt.tbushouCount = tbushouCount;
}

}  // namespace orvel::sample
