/*
 * Finds the generals that meet a set of conditions, either among the scenario's generals or in the
 * appearance list, and formats the hits as list lines. Picker positions are first turned into
 * optional conditions, where an empty one restricts nothing. A search then builds one matcher,
 * runs it over the records from number 1 and collects the numbers that pass every condition. Those
 * numbers are meaningful only with the data they came from, so the line functions come in the same
 * two variants as the searches.
 */
#include "operations/search.h"

#include <unicode/unistr.h>

#include <span>

#include "archive/error.h"
#include "operations/list_lines.h"
#include "scenario/names.h"

namespace orvel {

namespace {

// A search picker has one more entry ahead of "000 - なし", so 0 means any and 1 means none.
constexpr int kRefAnyPosition = 0;
constexpr int kRefNonePosition = 1;

// Both the searched text and the names must go through this for the comparison to ignore case. The
// length is passed along because a string_view need not end in a null.
icu::UnicodeString FoldCase(std::string_view text) {
    icu::UnicodeString folded =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    folded.foldCase();
    return folded;
}

// Index of the lowest checked box, which decides when several are checked.
std::optional<unsigned> LowestChecked(std::span<const bool> boxes) {
    // With boxes {false, true, true} the result is 1. The index is later compared with the stored
    // aptitude code, so the boxes must stand in code order; with no box checked the group
    // restricts nothing.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]) return static_cast<unsigned>(i);
    }
    return std::nullopt;
}

bool Holds(const SearchCompare& compare, std::int64_t value) {
    switch (compare.op) {
        case kCompareEqual: return value == compare.value;
        case kCompareGreater: return value > compare.value;
        case kCompareLess: return value < compare.value;
    }
    // An operator outside the three cases matches no value.
    return false;
}

// No condition accepts every value. None is a real condition: a wanted 0xFFFF accepts only records
// whose field holds 0xFFFF.
template <class T, class U>
bool Holds(const std::optional<T>& wanted, U value) {
    return !wanted || *wanted == value;
}

// The conditions prepared once per search: the folded name text and the
// deciding box of every aptitude group.
class BushouMatcher {
public:
    explicit BushouMatcher(const SearchConditions& conditions)
        : c_(conditions),
          name_(FoldCase(conditions.name)),
          politicsApt_(LowestChecked(conditions.politicsApt)),
          warApt_(LowestChecked(conditions.warApt)),
          intellectApt_(LowestChecked(conditions.intellectApt)),
          ashigaruApt_(LowestChecked(conditions.ashigaruApt)),
          cavalryApt_(LowestChecked(conditions.cavalryApt)),
          gunApt_(LowestChecked(conditions.gunApt)),
          navyApt_(LowestChecked(conditions.navyApt)) {}

    // `appearanceYear` is the entry's year in the appearance-list search and
    // nullopt in the general search, where that condition never applies.
    bool Matches(const typBSO& general, std::optional<std::int64_t> appearanceYear) const {
        // The name test comes first, so a record without a name is dropped before its other fields
        // are read.
        return MatchesName(general) && MatchesReferences(general) && MatchesCompared(general, appearanceYear) &&
               MatchesAptitudes(general) && MatchesSkills(general);
    }

private:
    bool MatchesName(const typBSO& general) const {
        const std::string fullName = GFnc_GetBushouName(general);
        // A nameless record is no hit even when no condition is set.
        if (fullName.empty()) return false;
        // The text may stand anywhere in the full name: indexOf gives 0 for a match at the start
        // and -1 for no match.
        return name_.isEmpty() || FoldCase(fullName).indexOf(name_) >= 0;
    }

    // Status and rank are packed into the one rankStatus field and have to be extracted before
    // they are compared; the other fields are compared whole.
    bool MatchesReferences(const typBSO& general) const {
        return Holds(c_.faceNo, general.faceNo) && Holds(c_.daimyou, general.daimyou) &&
               Holds(c_.gundan, general.gundan) && Holds(c_.shiro, general.shiro) &&
               Holds(c_.status, GetBits(general.rankStatus, bso_bits::kStatus)) &&
               Holds(c_.rank, GetBits(general.rankStatus, bso_bits::kRank)) &&
               Holds(c_.lineage, general.lineage);
    }

    bool MatchesCompared(const typBSO& general, std::optional<std::int64_t> appearanceYear) const {
        for (int k = kSearchFirstCompared; k < kSearchFirstCompared + kSearchComparedCount; ++k) {
            const std::optional<SearchCompare>& compare = c_.compare(k);
            if (!compare) continue;
            const std::optional<std::int64_t> value = ComparedValue(general, k, appearanceYear);
            // A comparison without a value is skipped, not failed. In the general search a
            // condition on the appearance year therefore rejects nobody.
            if (value && !Holds(*compare, *value)) return false;
        }
        return true;
    }

    // Supplies the value for one compared condition, or nullopt where there is nothing to compare.
    static std::optional<std::int64_t> ComparedValue(const typBSO& general, int k,
                                                     std::optional<std::int64_t> appearanceYear) {
        switch (k) {
            case kSearchPoliticsTalent: return general.politicsTalent;
            case kSearchWarTalent: return general.warTalent;
            case kSearchIntellectTalent: return general.intellectTalent;
            case kSearchCharisma: return general.charisma;
            case kSearchAmbition: return general.ambition;
            case kSearchAppearanceYear: return appearanceYear;
            // The stored birth year is an offset, so the base is added to compare it with a
            // calendar year.
            case kSearchBirthYear: return general.birthYear + kYearBase;
        }
        return std::nullopt;
    }

    // The first three groups are read from `aptitudes` with GetBits, the four unit groups from
    // `unitApt` with GetWordBits; reader and field belong together.
    bool MatchesAptitudes(const typBSO& general) const {
        using namespace bso_bits;
        return Holds(politicsApt_, GetBits(general.aptitudes, kPoliticsApt)) &&
               Holds(warApt_, GetBits(general.aptitudes, kWarApt)) &&
               Holds(intellectApt_, GetBits(general.aptitudes, kIntellectApt)) &&
               Holds(ashigaruApt_, GetWordBits(general.unitApt, kAshigaruApt)) &&
               Holds(cavalryApt_, GetWordBits(general.unitApt, kCavalryApt)) &&
               Holds(gunApt_, GetWordBits(general.unitApt, kGunApt)) &&
               Holds(navyApt_, GetWordBits(general.unitApt, kNavyApt));
    }

    bool MatchesSkills(const typBSO& general) const {
        for (int i = 0; i < bso_bits::kSkillCount; ++i) {
            // Each checked skill is required, so two checked boxes need a general with both. An
            // unchecked box does not exclude generals who have the skill.
            if (c_.skills[static_cast<std::size_t>(i)] && GetBits(general.skills, bso_bits::Skill(i)) == 0) {
                return false;
            }
        }
        return true;
    }

    // Held by reference, so the conditions must outlive the matcher; both searches keep it within
    // their own call.
    const SearchConditions& c_;
    icu::UnicodeString name_;
    std::optional<unsigned> politicsApt_, warApt_, intellectApt_;
    std::optional<unsigned> ashigaruApt_, cavalryApt_, gunApt_, navyApt_;
};

// Converts a condition number to its slot in `compared`: kSearchFirstCompared gives 0, and two
// above it gives 2. A number outside the compared conditions throws instead of reaching past the
// slots.
std::size_t ComparedIndex(int k) {
    const int index = k - kSearchFirstCompared;
    if (index < 0 || index >= kSearchComparedCount) {
        throw OrvelError("比較条件の番号が範囲外です: " + std::to_string(k), "GFnc_SearchBushou");
    }
    return static_cast<std::size_t>(index);
}

}  // namespace

// Returns the slot itself, so a caller can set or clear the condition through the reference.
std::optional<SearchCompare>& SearchConditions::compare(int k) {
    return compared[ComparedIndex(k)];
}

const std::optional<SearchCompare>& SearchConditions::compare(int k) const {
    return compared[ComparedIndex(k)];
}

// Position 0, or a negative one, sets no condition, position 1 asks for none (0xFFFF) and position
// 6 for record 5. There is no upper check, as the picker's size is not known here.
std::optional<std::int32_t> SearchRefCondition(int position) {
    if (position <= kRefAnyPosition) return std::nullopt;
    if (position == kRefNonePosition) return kNone16;
    return position - 1;  // the records follow "000 - なし"
}

// Codes have no none entry and start at 0, so position 1 is code 0 and position 4 is code 3.
std::optional<unsigned> SearchCodeCondition(int position) {
    if (position <= kRefAnyPosition) return std::nullopt;
    return static_cast<unsigned>(position - 1);
}

// The numbers come out ascending, and an empty result means no hit.
std::vector<int> GFnc_SearchBushou(const SearchConditions& conditions, const typSCN& scn) {
    const BushouMatcher matcher(conditions);
    std::vector<int> results;
    for (int j = 1; j <= kBushouCount; ++j) {
        if (matcher.Matches(scn.bso(j), std::nullopt)) results.push_back(j);
    }
    return results;
}

// Conditions are tested on the general inside each entry, but the results are entry numbers of the
// list, not general numbers.
std::vector<int> GFnc_SearchBushou(const SearchConditions& conditions, const typTIK& tik) {
    const BushouMatcher matcher(conditions);
    std::vector<int> results;
    for (int j = 1; j <= tik.count(); ++j) {
        const typTBS& entry = tik(j);
        // The entry's year is stored as an offset too, and is passed as a calendar year.
        if (matcher.Matches(entry.general, entry.appearanceYear + kYearBase)) results.push_back(j);
    }
    return results;
}

std::string SearchResultLine(int number, std::string_view name) { return ListLine(number, name); }

// Keeps the order of `results`; the numbers must come from the search over the same scenario.
std::vector<std::string> SearchResultLines(const std::vector<int>& results, const typSCN& scn) {
    std::vector<std::string> lines;
    lines.reserve(results.size());
    for (int r : results) lines.push_back(SearchResultLine(r, GFnc_GetBushouName(scn, r)));
    return lines;
}

// Takes entry numbers, which name different people than the same numbers in the scenario.
std::vector<std::string> SearchResultLines(const std::vector<int>& results, const typTIK& tik) {
    std::vector<std::string> lines;
    lines.reserve(results.size());
    for (int r : results) lines.push_back(SearchResultLine(r, GFnc_GetTBushouName(tik, r)));
    return lines;
}

}  // namespace orvel
