// General records: a person's lifelong values come from a stream of their
// own, so the same general has the same talents in every scenario; what
// depends on the year (experience, merit, troops) from a per-scenario stream.
#include <algorithm>

#include "archive/error.h"
#include "operations/clearing.h"
#include "sample/sample_random.h"
#include "sample/sample_records.h"
#include "scenario/bit_fields.h"

namespace orvel::sample {

namespace {

constexpr int kMaxExp = 2000;
constexpr int kMaxMerit = 999;
constexpr int kMaxTroopType = 3;
constexpr int kNoTroops = 4;           // 兵態 "なし"
constexpr int kFirstGunYear = 1550;    // guns spread after their arrival in 1543
constexpr int kGunTroops = 2;          // 鉄砲; 3 騎鉄
constexpr std::uint8_t kNoWife = 255;
constexpr int kMaxAptitude = 5;        // S
// Spacing of the career stream keys: scenario * 1000 + index. Keys of different scenarios stay
// apart as long as the index is below 1000.
constexpr std::uint64_t kCareerSpread = 1000;

// Ranks (身分).
constexpr unsigned kRankRetired = 0;
constexpr unsigned kRankDaimyou = 1;
constexpr unsigned kRankElder = 2;      // 宿老
constexpr unsigned kRankKarou = 3;      // 家老
constexpr unsigned kRankBushou = 4;     // 部将
constexpr unsigned kRankSamurai = 5;    // 侍大将
constexpr unsigned kRankAshigaru = 6;   // 足軽頭
constexpr int kSeniorAge = 35;

struct TalentRange {
    int lo;
    int hi;
};
// Indexed by the row's tier, which must be 0, 1 or 2; a higher tier lifts both bounds.
constexpr TalentRange kTalentByTier[] = {{15, 80}, {45, 92}, {65, 100}};

// 54 gives 0, 55 to 79 give 1, 80 and above give 2.
std::uint8_t AptitudeFor(int talent) { return talent >= 80 ? 2 : talent >= 55 ? 1 : 0; }

// Relatives share a lineage: the crest of the house of their family name,
// 255 for a family that never held land.
int Lineage(const Catalog& catalog, const BushouRow& row) {
    const auto crest = catalog.houseCrest.find(row.family);
    return crest != catalog.houseCrest.end() ? crest->second : kNone8;
}

// What a general is whatever the year.
typBSO LifelongGeneral(const Catalog& catalog, int index) {
    using namespace bso_bits;
    const BushouRow& row = BushouRows()[index];
    // Keyed by the table index alone, with no scenario in it. The values below depend on the order
    // of the draws, so a draw added, removed or moved changes what follows it for every general.
    SampleRandom random(kStreamPerson, static_cast<std::uint64_t>(index));
    const TalentRange talent = kTalentByTier[row.tier];
    typBSO g = EmptyBushou();
    g.politicsTalent = static_cast<std::uint8_t>(random.Range(talent.lo, talent.hi));
    g.warTalent = static_cast<std::uint8_t>(random.Range(talent.lo, talent.hi));
    g.intellectTalent = static_cast<std::uint8_t>(random.Range(talent.lo, talent.hi));
    g.charisma = static_cast<std::uint8_t>(random.Range(talent.lo, talent.hi));
    g.ambition = static_cast<std::uint8_t>(random.Range(20, 100));
    g.lineage = static_cast<std::uint8_t>(Lineage(catalog, row));
    g.wife = kNoWife;
    // Held in one byte as an offset from kYearBase; the catalog refuses rows born before that
    // year, so the offset is not negative.
    g.birthYear = static_cast<std::uint8_t>(row.born - kYearBase);
    g.thinking = static_cast<std::uint8_t>(random.Range(0, 7));
    SetBits(g.affinityDuty, kAffinity, static_cast<unsigned>(random.Range(0, 15)));
    SetBits(g.affinityDuty, kDuty, static_cast<unsigned>(random.Range(0, 15)));
    // Derived from the talents without a draw of their own, so these lines must come after the
    // talents are set.
    SetBits(g.aptitudes, kIntellectApt, AptitudeFor(g.intellectTalent));
    SetBits(g.aptitudes, kWarApt, AptitudeFor(g.warTalent));
    SetBits(g.aptitudes, kPoliticsApt, AptitudeFor(g.politicsTalent));
    for (int skill = 0; skill < kSkillCount; ++skill) {
        // The argument is 12, 20 or 28 for tiers 0, 1 and 2. The draw is made for each skill
        // whether or not it is granted.
        if (random.Chance(12 + 8 * row.tier)) SetBits(g.skills, Skill(skill), 1);
    }
    SetBits(g.occupationBits, kOccupation, static_cast<unsigned>(row.occupation));
    for (WordBitRange unit : {kAshigaruApt, kCavalryApt, kGunApt, kNavyApt}) {
        // War talent 87 gives 4, shifted by the draw to between 3 and 5. The clamp matters at the
        // ends: 100 gives 5 and could reach 6, while 15 gives 0 and could drop to -1, which the
        // cast to unsigned would turn into a huge number.
        SetWordBits(g.unitApt, unit, static_cast<unsigned>(std::clamp(g.warTalent / 20 + random.Range(-1, 1), 0, kMaxAptitude)));
    }
    if (random.Chance(3)) SetWordBits(g.unitApt, kCannon, 1);
    if (random.Chance(4)) SetWordBits(g.unitApt, kCavalryGun, 1);
    if (random.Chance(2)) SetWordBits(g.unitApt, kIronShip, 1);
    SetBits(g.traits, kIndependence, static_cast<unsigned>(random.Range(0, 3)));
    SetBits(g.traits, kBravery, static_cast<unsigned>(random.Range(0, 7)));
    SetBits(g.traits, kLifespan, static_cast<unsigned>(random.Range(0, 7)));
    SetBits(g.flags, kSpeech, static_cast<unsigned>(random.Range(0, 7)));
    g.familyName = catalog.bushouNames[index].family;
    g.givenName = catalog.bushouNames[index].given;
    g.extra6 = 0;
    g.extra13 = 0;
    g.faceNo = index;
    g.sex = row.female ? 1 : 0;
    return g;
}

// Clears the whole byte first, so nothing of an earlier rank or status survives beside the new
// one.
void SetRankStatus(typBSO& g, unsigned rank, unsigned status) {
    g.rankStatus = 0;
    SetBits(g.rankStatus, bso_bits::kRank, rank);
    SetBits(g.rankStatus, bso_bits::kStatus, status);
}

// Before kFirstGunYear the gun types 2 and 3 become 0 and 1. The type is drawn first and mapped
// afterwards, so the year does not change how many draws are made.
void GiveTroops(typBSO& g, SampleRandom& random, int year, int lo, int hi) {
    g.soldiers = static_cast<std::uint8_t>(random.Range(lo, hi));
    g.training = static_cast<std::uint8_t>(random.Range(30, 100));
    g.troopLoyalty = static_cast<std::uint8_t>(random.Range(30, 100));
    const int type = random.Range(0, kMaxTroopType);
    g.troopType = static_cast<std::uint8_t>(year < kFirstGunYear && type >= kGunTroops ? type - kGunTroops : type);
}

// Tier decides first; age counts for tier 0 alone, where 35 is already senior.
unsigned MemberRank(const BushouRow& row, int age) {
    if (row.tier == 2) return kRankKarou;
    if (row.tier == 1) return kRankBushou;
    return age >= kSeniorAge ? kRankSamurai : kRankAshigaru;
}

// The year's values and the place in the house.
void SetCareer(typBSO& g, const ScenarioPlan& plan, int index) {
    // Expects a record fresh from LifelongGeneral: fields a branch does not set, such as the
    // loyalty of a ronin, keep the value they had there.
    const BushouRow& row = BushouRows()[index];
    const GeneralPlan& place = plan.generals[index];
    SampleRandom random(kStreamCareer, static_cast<std::uint64_t>(plan.scenario) * kCareerSpread + static_cast<std::uint64_t>(index));
    const int age = plan.Year() - row.born;
    // Zero for anyone younger than kComingOfAge, which keeps the products below from going
    // negative and gives the service-year draw a valid upper bound.
    const int years = std::max(0, age - kComingOfAge);
    // At age 40 there are 25 years, so 750 plus the draw. From 67 years on the product alone
    // passes both caps, 2010 against 2000 here and 1005 against 999 for merit.
    g.politicsExp = std::min(kMaxExp, years * 30 + random.Range(0, 150));
    g.warExp = std::min(kMaxExp, years * 30 + random.Range(0, 150));
    g.intellectExp = std::min(kMaxExp, years * 30 + random.Range(0, 150));
    g.merit = std::min(kMaxMerit, years * 15 + random.Range(0, 60));
    g.shiro = place.castle;
    // The default for everyone; GiveTroops replaces it for the three roles at the end, while
    // ronin, retired generals and princesses keep it.
    g.troopType = kNoTroops;
    // Returns before place.clan is used as an index, so a ronin needs no clan in the plan.
    if (place.presence == Presence::kRonin) {
        SetRankStatus(g, kRankAshigaru, kStatusRonin);
        return;
    }
    const ClanPlan& clan = plan.clans[place.clan];
    g.daimyou = clan.daimyou;
    g.gundan = place.corps;
    g.serviceYears = static_cast<std::uint8_t>(std::min(255, random.Range(0, years)));
    // Kinship is nothing more than sharing the family name of the clan's head. The std::string
    // makes this a comparison of text, not of pointers.
    const bool kin = std::string(row.family) == BushouRows()[clan.head].family;
    // Presence goes before role: for a retired general or a princess the role is not looked at.
    switch (place.presence) {
    case Presence::kRetired:
        SetRankStatus(g, kRankRetired, kStatusRetired);
        g.loyalty = 100;
        return;
    case Presence::kPrincess:
        SetRankStatus(g, kRankRetired, kStatusPrincess);
        g.loyalty = 100;
        return;
    default:
        break;
    }
    switch (place.role) {
    case Role::kDaimyou:
        SetRankStatus(g, kRankDaimyou, kStatusDaimyou);
        g.loyalty = 100;
        GiveTroops(g, random, plan.Year(), 40, 90);
        break;
    case Role::kCorpsLeader:
        SetRankStatus(g, kRankElder, kStatusCorpsLeader);
        // Kin get 100 without a draw, so their troop values start from the draw that others spend
        // on loyalty.
        g.loyalty = static_cast<std::uint8_t>(kin ? 100 : random.Range(85, 100));
        GiveTroops(g, random, plan.Year(), 30, 70);
        break;
    case Role::kMember:
        SetRankStatus(g, MemberRank(row, age), kStatusActive);
        g.loyalty = static_cast<std::uint8_t>(kin ? 100 : random.Range(60, 100));
        GiveTroops(g, random, plan.Year(), 5, 40);
        break;
    }
}

}  // namespace

void FillBushou(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn) {
    // Clearing all slots first leaves those beyond the plan's list empty, whatever the scenario
    // held before.
    for (int slot = 1; slot <= kBushouCount; ++slot) GSub_ClearBushou(scn, slot);
    for (std::size_t s = 0; s < plan.slotToRow.size(); ++s) {
        const int index = plan.slotToRow[s];
        typBSO& g = scn.bso(static_cast<int>(s) + 1);
        // Assigns the whole record, so it has to precede SetCareer, whose values it would
        // otherwise wipe out.
        g = LifelongGeneral(catalog, index);
        SetCareer(g, plan, index);
    }
}

typTIK BuildAppearances(const Catalog& catalog, const ScenarioPlan& plan) {
    constexpr int kMaxEntries = 999;
    constexpr int kAppearanceLoyalty = 80;
    const auto rows = BushouRows();
    std::vector<int> appearing;
    for (std::size_t i = 0; i < plan.generals.size(); ++i) {
        if (plan.generals[i].presence == Presence::kAppearing) appearing.push_back(static_cast<int>(i));
    }
    // Everyone comes of age at the same age, so birth order is also order of appearance. The
    // stable sort keeps table order within a year, which makes the result repeatable.
    std::stable_sort(appearing.begin(), appearing.end(), [&](int a, int b) {
        return rows[a].born < rows[b].born;
    });
    // Having nobody left to appear is refused just as more than 999 entries are.
    if (appearing.empty() || appearing.size() > static_cast<std::size_t>(kMaxEntries)) {
        throw OrvelError("サンプルの未登場武将の数が範囲外です", "BuildSampleGame");
    }
    typTIK tik;
    for (int index : appearing) {
        const BushouRow& row = rows[index];
        const int year = row.born + kComingOfAge;
        // The house served on coming of age, if it is a daimyo at the start.
        const std::string& house = ServedHouse(catalog, index, year);
        typTBS entry;
        entry.appearanceYear = static_cast<std::uint8_t>(year - kYearBase);
        // DaimyouOf giving zero means the house has no daimyo in this plan, and the entry then
        // carries kNone16.
        entry.appearanceDaimyou = plan.DaimyouOf(house) ? plan.DaimyouOf(house) : kNone16;
        const ClanPlan* clan = plan.ClanOfDaimyou(plan.DaimyouOf(house));
        const auto home = catalog.houseHomeCastle.find(house);
        // First choice is the clan's home in this plan, then the house's home castle in the
        // catalog. A house known to neither is spread over the map by index: with 214 castles,
        // index 300 gives castle 87. Adding 1 after the remainder keeps the number within 1 to
        // kShiroCount.
        entry.appearanceShiro = clan ? clan->HomeCastle()
                                : home != catalog.houseHomeCastle.end() ? home->second
                                                                         : 1 + index % kShiroCount;
        // The same call as in FillBushou, so the talents match those the general has where already
        // active. SetCareer is not run, so experience and merit stay as LifelongGeneral left them.
        entry.general = LifelongGeneral(catalog, index);
        typBSO& g = entry.general;
        g.daimyou = entry.appearanceDaimyou;
        g.shiro = entry.appearanceShiro;
        g.loyalty = kAppearanceLoyalty;
        g.troopType = kNoTroops;
        SetRankStatus(g, kRankAshigaru, kStatusNotAppeared);
        tik.entries.push_back(std::move(entry));
    }
    return tik;
}

}  // namespace orvel::sample
