/*
 * Empties records in place, so record numbers and array lengths stay as they are. The
 * single-record functions do the writing. GSub_ClearScenario loops over them, and the list-button
 * functions run them through one helper that clears a record and then reads the text its list item
 * now shows. Generals and appearance entries share the same empty general, so both come out alike.
 */
#include "operations/clearing.h"

#include "scenario/bit_fields.h"
#include "scenario/names.h"

namespace orvel {

namespace {

// Empty values that are neither "none" nor zero.
constexpr std::uint8_t kEmptyByte = 0xFF;          // lineage, troop type, wife, birth year, thinking …
constexpr std::uint8_t kEmptyRankStatus = kStatusDead;  // rank 0 "隠居", status 7 "死亡"
constexpr std::uint8_t kEmptyPostNumber = 0xFF;    // the corps editor's empty slot
constexpr std::uint8_t kEmptyFriendship = 5;
constexpr std::uint8_t kEmptyRelationBits = 0;
// The backward link of a corps is emptied to 0 while its forward link gets kNone16, so a test for
// an empty link cannot use one value for both.
constexpr std::int32_t kEmptyPrevGundan = 0;

// Calls `clear` once per number, in the order given, and pairs the number with the text it
// returns. The callback has to clear first and read the name afterwards, or the item would keep
// its old text. A number listed twice yields two items, and an empty selection yields an empty
// vector.
template <class Clear>
std::vector<ListItemText> ClearEach(std::span<const int> numbers, Clear clear) {
    std::vector<ListItemText> items;
    items.reserve(numbers.size());
    for (const int n : numbers) items.push_back({n, clear(n)});
    return items;
}

}  // namespace

// Starts from a default-built record and assigns the fields whose empty value is not 0. A field
// added to the record needs a line here if 0 would be a real value for it.
typBSO EmptyBushou() {
    typBSO g;
    g.prevGeneral = kNone16;
    g.nextGeneral = kNone16;
    g.extra4 = kNone16;
    g.lineage = kEmptyByte;
    g.daimyou = kNone16;
    g.gundan = kNone16;
    g.shiro = kNone16;
    g.betrayDaimyou = kNone16;
    g.troopType = kEmptyByte;
    g.wife = kEmptyByte;
    g.birthYear = kEmptyByte;
    g.parentFace = kNone16;
    g.thinking = kEmptyByte;
    g.faceNo = kNone16;
    g.rankStatus = kEmptyRankStatus;
    // Every other field of both records, the name codes among them, is 0.
    return g;
}

void GSub_ClearDaimyou(typSCN& scn, int n) {
    typDMO& d = scn.dmo(n);
    d.daimyouBushou = kNone16;
    d.gundan = kNone16;
    d.shiro = kNone16;
    d.retiredBushou = kNone16;
    d.kamon = 0;
    d.court = 0;
    // These two take kNone8, while the general, corps and castle references above take kNone16.
    d.hostileDaimyou = kNone8;
    d.friendlyDaimyou = kNone8;
    d.merchant2 = 0;
    d.merchant = 0;
    d.flags = 0;  // the two shown flags and the six bits nobody shows
    d.post = 0;
    d.extra2 = 0;
    // Of the three extra fields this one is emptied to kNone16; its neighbours get 0.
    d.extra3 = kNone16;
    d.extra4 = 0;
}

void GSub_ClearGundan(typSCN& scn, int n) {
    typGND& c = scn.gnd(n);
    c.prevGundan = kEmptyPrevGundan;
    c.nextGundan = kNone16;
    c.shiro = kNone16;
    c.leader = kNone16;
    c.daimyou = kNone16;
    c.actionPoints = 0;
    c.gold = 0;
    c.rice = 0;
    c.horses = 0;
    c.guns = 0;
    c.extra = 0;
    c.postNumber = kEmptyPostNumber;
}

void GSub_ClearShiro(typSCN& scn, int n) {
    // The name, the unshown bytes, the title, the flags and the whole province
    // part describe the place, not its holder, and stay.
    typSRO& s = scn.sro(n);
    s.prevShiro = kNone16;
    s.nextShiro = kNone16;
    s.lord = kNone16;
    s.ronin = kNone16;
    s.gundan = kNone16;
    s.defense = 0;
    s.kokudaka = 0;
    s.commerce = 0;
    s.population = 0;
    s.peopleLoyalty = 0;
    s.conscription = 0;
    // The two castle marks share `attributes` with bits that describe the place, so they are
    // cleared one by one; writing 0 to the whole field would wipe the others too.
    SetBits(s.attributes, sro_bits::kMainCastle, 0);
    SetBits(s.attributes, sro_bits::kHomeCastle, 0);
}

void GSub_ClearGaikou(typSCN& scn, int row) {
    // Columns above the row hold this daimyo's friendship levels, the others
    // its relation bits (and the diagonal).
    typGKO& r = scn.gko(row);
    // For row 3, columns 1 to 3 get 0 and columns from 4 on get 5. The other half of this daimyo's
    // data lies in the other rows and stays until those are cleared.
    for (int c = 1; c <= kGaikouRows; ++c) {
        r.cells(c) = c > row ? kEmptyFriendship : kEmptyRelationBits;
    }
}

void GSub_ClearBushou(typSCN& scn, int n) { scn.bso(n) = EmptyBushou(); }

void GSub_ClearTBushou(typTIK& tik, int n) {
    typTBS& entry = tik(n);
    entry.appearanceYear = kEmptyByte;
    entry.appearanceShiro = kNone16;
    entry.appearanceDaimyou = kNone16;
    entry.general = EmptyBushou();
}

void GSub_ClearKahou(typSCN& scn, int n) {
    typKAH& k = scn.kah(n);
    k.holder = kNone16;
    k.flags = 0;
}

void GSub_ClearKanni(typSCN& scn, int n) { scn.kni(n).holder = kNone16; }

void GSub_ClearScenario(typSCN& scn, typTIK& tik) {
    for (int n = 1; n <= kDaimyouCount; ++n) GSub_ClearDaimyou(scn, n);
    for (int n = 1; n <= kGundanCount; ++n) GSub_ClearGundan(scn, n);
    for (int n = 1; n <= kShiroCount; ++n) GSub_ClearShiro(scn, n);
    for (int row = 1; row <= kGaikouRows; ++row) GSub_ClearGaikou(scn, row);
    for (int n = 1; n <= kBushouCount; ++n) GSub_ClearBushou(scn, n);
    for (int n = 1; n <= kKahouCount; ++n) GSub_ClearKahou(scn, n);
    for (int n = 1; n <= kKanniCount; ++n) GSub_ClearKanni(scn, n);

    scn.hed.startYear = 0;
    scn.hed.season = 0;
    scn.evt.eventFlags1 = 0;
    scn.evt.eventFlags2 = 0;
    scn.evt.tbushouCount = 0;

    // The bound is the list's own length, which does not depend on the scenario count just set to
    // 0.
    for (int n = 1; n <= tik.count(); ++n) GSub_ClearTBushou(tik, n);
}

// The general's number is read back from the cleared record, so the lookup receives kNone16 and
// not the former daimyo.
std::vector<ListItemText> ClearSelectedDaimyou(typSCN& scn, std::span<const int> numbers) {
    return ClearEach(numbers, [&scn](int n) {
        GSub_ClearDaimyou(scn, n);
        return GFnc_GetBushouName(scn, scn.dmo(n).daimyouBushou);
    });
}

std::vector<ListItemText> ClearSelectedGundan(typSCN& scn, std::span<const int> numbers) {
    return ClearEach(numbers, [&scn](int n) {
        GSub_ClearGundan(scn, n);
        return GFnc_GetBushouName(scn, scn.gnd(n).leader);
    });
}

// Here the record is the general himself, so the name is looked up under his own number, after the
// name codes became 0.
std::vector<ListItemText> ClearSelectedBushou(typSCN& scn, std::span<const int> numbers) {
    return ClearEach(numbers, [&scn](int n) {
        GSub_ClearBushou(scn, n);
        return GFnc_GetBushouName(scn, n);
    });
}

std::vector<ListItemText> ClearSelectedTBushou(typTIK& tik, std::span<const int> numbers) {
    return ClearEach(numbers, [&tik](int n) {
        GSub_ClearTBushou(tik, n);
        return GFnc_GetTBushouName(tik, n);
    });
}

}  // namespace orvel
