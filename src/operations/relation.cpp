#include "operations/relation.h"

#include <algorithm>
#include <exception>

#include "scenario/bit_fields.h"

namespace orvel {

namespace {

// Link values of a chain's ends.
constexpr std::int32_t kFirstPrev = 0;
constexpr std::int32_t kLastNext = kNone16;

// Rank 1 puts a member before every member of rank 2.
constexpr std::int32_t kRankOwn = 1;
constexpr std::int32_t kRankOther = 2;
// Rank weights. The castle and general weights lie above their second key
// part (castle 1..214, general 1..532). The corps weight is the game's own:
// it separates the ranks for corps numbers 0..9 (the editor gives 1..8), so a
// corps numbered 10..15 can sort among the other rank.
constexpr std::int32_t kGundanRankWeight = 10;
constexpr std::int32_t kShiroRankWeight = 1000;
constexpr std::int32_t kBushouRankWeight = 1000;

// The list starts with one pair of key 0, which the first member fills; so a
// list whose last key is still 0 holds no member (every key is positive).
RelationList StartRelation() { return RelationList{{0, 0}}; }

void StoreRelation(RelationList& list, std::int32_t key, int member) {
    if (list.back().first == 0) {
        list.back() = {key, member};
    } else {
        list.emplace_back(key, member);
    }
}

bool IsEmptyRelation(const RelationList& list) { return list.empty() || list.back().first == 0; }

// Sorts the list and hands each member its (previous, next) links in chain
// order: the first gets previous 0, the last next 0xFFFF.
template <class SetLinks>
void WriteRelation(RelationList& list, SetLinks setLinks) {
    if (IsEmptyRelation(list)) return;
    Sub_SortRelation(list);
    const std::size_t count = list.size();
    for (std::size_t p = 0; p < count; ++p) {
        const std::int32_t prev = p == 0 ? kFirstPrev : list[p - 1].second;
        const std::int32_t next = p + 1 == count ? kLastNext : list[p + 1].second;
        setLinks(list[p].second, prev, next);
    }
}

std::int32_t Rank(bool own) { return own ? kRankOwn : kRankOther; }

// An unexpected failure ends only the part that met it, without a message:
// the chains done so far stay rebuilt and the next part still runs.
template <class Part>
void RunGuarded(Part part) {
    try {
        part();
    } catch (const std::exception&) {
    }
}

}  // namespace

void Sub_SortRelation(RelationList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Sub_UpdateRelationGND(typSCN& scn) {
    RunGuarded([&scn] {
        for (int d = 1; d <= kDaimyouCount; ++d) {
            const std::int32_t daimyouBushou = scn.dmo(d).daimyouBushou;
            RelationList list = StartRelation();
            for (int c = 1; c <= kGundanCount; ++c) {
                const typGND& gundan = scn.gnd(c);
                if (gundan.daimyou != d) continue;
                const std::int32_t number = GetBits(gundan.postNumber, gnd_bits::kNumber);
                StoreRelation(list, Rank(gundan.leader == daimyouBushou) * kGundanRankWeight + number, c);
            }
            WriteRelation(list, [&scn](int c, std::int32_t prev, std::int32_t next) {
                scn.gnd(c).prevGundan = prev;
                scn.gnd(c).nextGundan = next;
            });
        }
    });
}

void Sub_UpdateRelationSRO(typSCN& scn) {
    RunGuarded([&scn] {
        for (int c = 1; c <= kGundanCount; ++c) {
            const std::int32_t leader = scn.gnd(c).leader;
            RelationList list = StartRelation();
            for (int s = 1; s <= kShiroCount; ++s) {
                const typSRO& shiro = scn.sro(s);
                if (shiro.gundan != c) continue;
                StoreRelation(list, Rank(shiro.lord == leader) * kShiroRankWeight + s, s);
            }
            WriteRelation(list, [&scn](int s, std::int32_t prev, std::int32_t next) {
                scn.sro(s).prevShiro = prev;
                scn.sro(s).nextShiro = next;
            });
        }
    });
}

void Sub_UpdateRelationBSO(typSCN& scn) {
    RunGuarded([&scn] {
        const auto setLinks = [&scn](int g, std::int32_t prev, std::int32_t next) {
            scn.bso(g).prevGeneral = prev;
            scn.bso(g).nextGeneral = next;
        };
        for (int s = 1; s <= kShiroCount; ++s) {
            const std::int32_t lord = scn.sro(s).lord;
            RelationList serving = StartRelation();
            RelationList retired = StartRelation();
            RelationList ronin = StartRelation();
            for (int g = 1; g <= kBushouCount; ++g) {
                typBSO& general = scn.bso(g);
                if (general.shiro != s) continue;
                switch (GetBits(general.rankStatus, bso_bits::kStatus)) {
                    case kStatusDaimyou:
                    case kStatusCorpsLeader:
                    case kStatusActive:
                        StoreRelation(serving, Rank(g == lord) * kBushouRankWeight + g, g);
                        break;
                    case kStatusRetired:
                        StoreRelation(retired, g, g);
                        break;
                    case kStatusRonin:
                        StoreRelation(ronin, g, g);
                        break;
                    default:
                        // Princesses, the not-yet-appeared and the dead are in no chain.
                        general.prevGeneral = kNone16;
                        general.nextGeneral = kNone16;
                        break;
                }
            }
            WriteRelation(serving, setLinks);
            WriteRelation(retired, setLinks);
            WriteRelation(ronin, setLinks);
        }
    });
}

void Sub_UpdateRelation(typSCN& scn) {
    Sub_UpdateRelationGND(scn);
    Sub_UpdateRelationSRO(scn);
    Sub_UpdateRelationBSO(scn);
}

}  // namespace orvel
