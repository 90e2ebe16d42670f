/*
 * Moves points of the generals' values along with treasures and court ranks. For each selected
 * record the setters work out the amounts from the present holders, let MoveValue apply them, and
 * only then write the new holder. Each record therefore sees the holders and values left by the
 * ones before it, and the ascending order affects the result.
 */
#include "operations/transfers.h"
#include "operations/selection.h"

#include <algorithm>
#include <string>
#include <utility>

#include "archive/error.h"

namespace orvel {

namespace {

constexpr int kByteMax = 0xFF;

// An inclusive range of treasure categories and the value they raise. The pointer to member lets
// the same transfer code work on whichever value a category selects.
struct CategoryGroup {
    int lo;
    int hi;
    std::uint8_t typBSO::*field;
};

constexpr CategoryGroup kCategoryGroups[] = {
    {0, 4, &typBSO::politicsTalent},
    {5, 10, &typBSO::warTalent},
    {11, 12, &typBSO::intellectTalent},
    {13, kByteMax, &typBSO::ambition},
};

// The ranges join without gaps from 0 to 255, so only a category outside them reaches the throw.
const CategoryGroup& GroupOf(int category) {
    for (const CategoryGroup& group : kCategoryGroups) {
        if (category >= group.lo && category <= group.hi) return group;
    }
    throw OrvelError("家宝の分類が範囲外です: " + std::to_string(category), "GFnc_GetAdjustValueKAH");
}

bool IsGeneral(std::int32_t number) { return RecordList<typBSO, kBushouCount>::Contains(number); }

// An item weaker than the best other one yields 0 instead of a negative number that would wrap in
// the byte: own 8 and best 5 give 3, own 5 and best 8 give 0.
std::uint8_t Excess(int own, int best) { return static_cast<std::uint8_t>(own > best ? own - best : 0); }

// The selected numbers in ascending order without repeats; every one must name
// a record and the holder a general or nobody, checked before anything changes.
template <int N>
std::vector<int> CheckedSelection(const std::vector<int>& selected, std::int32_t holder, const char* procedure) {
    std::vector<int> numbers = SortedSelection(selected, N, procedure);
    if (!IsGeneral(holder) && holder != kNone16) {
        throw OrvelError("所持武将の番号が範囲外です: " + std::to_string(holder), procedure);
    }
    return numbers;
}

// Moves `fromAmount` off the old holder's field and `toAmount` onto the new
// holder's, both or neither: the new values are computed and checked against
// the byte range first. Returns false, changing nothing, when one is outside.
bool MoveValue(typSCN& scn, std::uint8_t typBSO::*field, std::int32_t from, int fromAmount, std::int32_t to,
               int toAmount, std::vector<int>& changedGenerals) {
    // The old and new holder may be the same general, so the addition must start from the planned
    // value, not the stored one: 100 less 5 is planned as 95, and adding 5 gives 100 again, not
    // 105.
    std::vector<std::pair<int, int>> planned;  // general, new value
    auto current = [&](int general) {
        for (const auto& [n, value] : planned) {
            if (n == general) return value;
        }
        return static_cast<int>(scn.bso(general).*field);
    };
    auto plan = [&](int general, int value) {
        // One entry is kept for each general, so the loop below writes only his final value.
        std::erase_if(planned, [&](const auto& entry) { return entry.first == general; });
        planned.emplace_back(general, value);
    };
    // A side that is nobody is skipped: points are then only taken or only given.
    if (IsGeneral(from)) {
        const int value = current(from) - fromAmount;
        if (value < 0) return false;
        plan(from, value);
    }
    if (IsGeneral(to)) {
        const int value = current(to) + toAmount;
        if (value > kByteMax) return false;
        plan(to, value);
    }
    for (const auto& [general, value] : planned) {
        std::uint8_t& stored = scn.bso(general).*field;
        // Compared before the write, so a general whose value stays the same is not reported.
        if (stored != value) changedGenerals.push_back(general);
        stored = static_cast<std::uint8_t>(value);
    }
    return true;
}

void SortUnique(std::vector<int>& numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

}  // namespace

std::uint8_t typBSO::*KahouValueField(int category) { return GroupOf(category).field; }

std::uint8_t GFnc_GetAdjustValueKAH(const typSCN& scn, int kahou, int category, int general) {
    const CategoryGroup& group = GroupOf(category);
    int own = 0;
    int best = 0;
    for (int i = 1; i <= kKahouCount; ++i) {
        const typKAH& item = scn.kah(i);
        // The treasure is left out of the comparison even when the general already holds it, and
        // its increase counts even when he does not. The same call thus serves both the old holder
        // and the one about to receive it.
        if (i == kahou) {
            own = item.increase;
        } else if (item.holder == general && item.category >= group.lo && item.category <= group.hi) {
            best = std::max(best, static_cast<int>(item.increase));
        }
    }
    return Excess(own, best);
}

std::uint8_t GFnc_GetAdjustValueKNI(const typSCN& scn, int kanni, int general) {
    int own = 0;
    int best = 0;
    for (int i = 1; i <= kKanniCount; ++i) {
        const typKNI& rank = scn.kni(i);
        // Ranks held by others are skipped before the number is compared, so the result depends on
        // the holder still being the old one when this is called.
        if (rank.holder != general) continue;
        if (i == kanni) {
            own = rank.increase;
        } else {
            best = std::max(best, static_cast<int>(rank.increase));
        }
    }
    return Excess(own, best);
}

HolderChange SetKahouHolder(typSCN& scn, const std::vector<int>& selected, std::int32_t holder) {
    HolderChange result;
    for (int t : CheckedSelection<kKahouCount>(selected, holder, "SetKahouHolder")) {
        typKAH& item = scn.kah(t);
        const std::int32_t oldHolder = item.holder;
        // Both amounts are taken before the holder changes and may differ. With an increase of 8,
        // an old holder whose next best is 5 loses 3, while a new holder with nothing in the group
        // gains 8.
        const int taken = IsGeneral(oldHolder) ? GFnc_GetAdjustValueKAH(scn, t, item.category, oldHolder) : 0;
        const int given = IsGeneral(holder) ? GFnc_GetAdjustValueKAH(scn, t, item.category, holder) : 0;
        if (MoveValue(scn, KahouValueField(item.category), oldHolder, taken, holder, given, result.generals)) {
            item.holder = holder;
            result.changed.push_back(t);
        } else {
            result.refused.push_back(t);
        }
    }
    // One general can take part in several of the transfers, so his number may have been added
    // more than once.
    SortUnique(result.generals);
    return result;
}

HolderChange SetKanniHolder(typSCN& scn, const std::vector<int>& selected, std::int32_t holder) {
    HolderChange result;
    for (int r : CheckedSelection<kKanniCount>(selected, holder, "SetKanniHolder")) {
        typKNI& rank = scn.kni(r);
        const std::int32_t oldHolder = rank.holder;
        const int amount = GFnc_GetAdjustValueKNI(scn, r, oldHolder);
        if (MoveValue(scn, &typBSO::charisma, oldHolder, amount, holder, amount, result.generals)) {
            rank.holder = holder;
            result.changed.push_back(r);
        } else {
            result.refused.push_back(r);
        }
    }
    SortUnique(result.generals);
    return result;
}

}  // namespace orvel
