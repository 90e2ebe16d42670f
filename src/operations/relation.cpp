#include "operations/relation.h"

#include <algorithm>
#include <array>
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

// Sorts the list and hands each member its (previous, next) links in chain
// order: the first gets previous 0, the last next 0xFFFF.
template <class SetLinks>
void WriteRelation(RelationList& list, SetLinks setLinks) {
    if (list.empty()) return;
    Sub_SortRelation(list);
    const std::size_t count = list.size();
    for (std::size_t p = 0; p < count; ++p) {
        const std::int32_t prev = p == 0 ? kFirstPrev : list[p - 1].second;
        const std::int32_t next = p + 1 == count ? kLastNext : list[p + 1].second;
        setLinks(list[p].second, prev, next);
    }
}

// The chains of one kind of member, one per owner 1..N. Members are stored in
// number order with one pass over them, instead of one pass per owner, and
// each chain is then sorted and linked on its own as before.
template <int N>
class Chains {
public:
    static bool Owns(std::int32_t owner) { return owner >= 1 && owner <= N; }
    void Store(std::int32_t owner, std::int32_t key, int member) {
        lists_[static_cast<std::size_t>(owner - 1)].emplace_back(key, member);
    }
    template <class SetLinks>
    void Write(SetLinks setLinks) {
        for (RelationList& list : lists_) WriteRelation(list, setLinks);
    }

private:
    std::array<RelationList, N> lists_;
};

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
        Chains<kDaimyouCount> chains;
        for (int c = 1; c <= kGundanCount; ++c) {
            const typGND& gundan = scn.gnd(c);
            if (!chains.Owns(gundan.daimyou)) continue;
            const bool own = gundan.leader == scn.dmo(gundan.daimyou).daimyouBushou;
            const std::int32_t number = GetBits<gnd_bits::kNumber>(gundan.postNumber);
            chains.Store(gundan.daimyou, Rank(own) * kGundanRankWeight + number, c);
        }
        chains.Write([&scn](int c, std::int32_t prev, std::int32_t next) {
            scn.gnd(c).prevGundan = prev;
            scn.gnd(c).nextGundan = next;
        });
    });
}

void Sub_UpdateRelationSRO(typSCN& scn) {
    RunGuarded([&scn] {
        Chains<kGundanCount> chains;
        for (int s = 1; s <= kShiroCount; ++s) {
            const typSRO& shiro = scn.sro(s);
            if (!chains.Owns(shiro.gundan)) continue;
            const bool own = shiro.lord == scn.gnd(shiro.gundan).leader;
            chains.Store(shiro.gundan, Rank(own) * kShiroRankWeight + s, s);
        }
        chains.Write([&scn](int s, std::int32_t prev, std::int32_t next) {
            scn.sro(s).prevShiro = prev;
            scn.sro(s).nextShiro = next;
        });
    });
}

void Sub_UpdateRelationBSO(typSCN& scn) {
    RunGuarded([&scn] {
        // A castle's serving generals, its retired and its ronin are three chains.
        Chains<kShiroCount> serving;
        Chains<kShiroCount> retired;
        Chains<kShiroCount> ronin;
        for (int g = 1; g <= kBushouCount; ++g) {
            typBSO& general = scn.bso(g);
            const std::int32_t s = general.shiro;
            if (!serving.Owns(s)) continue;
            switch (GetBits<bso_bits::kStatus>(general.rankStatus)) {
                case kStatusDaimyou:
                case kStatusCorpsLeader:
                case kStatusActive:
                    serving.Store(s, Rank(g == scn.sro(s).lord) * kBushouRankWeight + g, g);
                    break;
                case kStatusRetired:
                    retired.Store(s, g, g);
                    break;
                case kStatusRonin:
                    ronin.Store(s, g, g);
                    break;
                default:
                    // Princesses, the not-yet-appeared and the dead are in no chain.
                    general.prevGeneral = kNone16;
                    general.nextGeneral = kNone16;
                    break;
            }
        }
        const auto setLinks = [&scn](int g, std::int32_t prev, std::int32_t next) {
            scn.bso(g).prevGeneral = prev;
            scn.bso(g).nextGeneral = next;
        };
        serving.Write(setLinks);
        retired.Write(setLinks);
        ronin.Write(setLinks);
    });
}

void Sub_UpdateRelation(typSCN& scn) {
    Sub_UpdateRelationGND(scn);
    Sub_UpdateRelationSRO(scn);
    Sub_UpdateRelationBSO(scn);
}

}  // namespace orvel
