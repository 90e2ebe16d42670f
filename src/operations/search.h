// General search: the generals of a scenario, or the entries of an appearance
// list, that meet every condition of the search window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/bit_fields.h"
#include "scenario/types.h"

namespace orvel {

// Items of cmbCompare(k), in list order.
enum SearchCompareOp : int { kCompareEqual = 0, kCompareGreater = 1, kCompareLess = 2 };

struct SearchCompare {
    SearchCompareOp op = kCompareEqual;
    std::int64_t value = 0;  // as typed; years as the year itself (1500, not 46)
};

// Number boxes txtSData(k), k = 2..8, of the compared values.
inline constexpr int kSearchPoliticsTalent = 2;
inline constexpr int kSearchWarTalent = 3;
inline constexpr int kSearchIntellectTalent = 4;
inline constexpr int kSearchCharisma = 5;
inline constexpr int kSearchAmbition = 6;
inline constexpr int kSearchAppearanceYear = 7;  // appearance-list search only
inline constexpr int kSearchBirthYear = 8;
inline constexpr int kSearchFirstCompared = kSearchPoliticsTalent;
inline constexpr int kSearchComparedCount = kSearchBirthYear - kSearchFirstCompared + 1;

inline constexpr int kAptGradeCount = 3;   // C, B, A
inline constexpr int kUnitGradeCount = 6;  // E, D, C, B, A, S

// The conditions of the search window. An empty condition (nullopt, empty
// text, no box checked) holds for every record.
struct SearchConditions {
    std::string name;                       // part of the full name
    std::optional<std::int64_t> faceNo;
    // References: kNone16 requires "none", any other value that number.
    std::optional<std::int32_t> daimyou;
    std::optional<std::int32_t> gundan;
    std::optional<std::int32_t> shiro;
    std::optional<unsigned> status;
    std::optional<unsigned> rank;
    std::optional<std::int64_t> lineage;
    std::array<std::optional<SearchCompare>, kSearchComparedCount> compared{};
    // Check boxes by index (0 = C / E upwards); the lowest checked index decides.
    std::array<bool, kAptGradeCount> politicsApt{};
    std::array<bool, kAptGradeCount> warApt{};
    std::array<bool, kAptGradeCount> intellectApt{};
    std::array<bool, kUnitGradeCount> ashigaruApt{};
    std::array<bool, kUnitGradeCount> cavalryApt{};
    std::array<bool, kUnitGradeCount> gunApt{};
    std::array<bool, kUnitGradeCount> navyApt{};
    // chkGinou(i): skill i (0 挑発 … 7 一喝); all checked skills are required.
    std::array<bool, bso_bits::kSkillCount> skills{};

    // The compared value of number box k (2..8); OrvelError outside.
    std::optional<SearchCompare>& compare(int k);
    const std::optional<SearchCompare>& compare(int k) const;
};

// Items of cmbSData(0) (状態) and cmbSData(1) (身分); position p ≥ 1 is value p − 1.
inline constexpr std::array<const char*, 9> kSearchStatusItems{
    "-", "大名", "軍長", "現役", "隠居", "浪人", "姫", "未登場", "死亡"};
inline constexpr std::array<const char*, 8> kSearchRankItems{
    "-", "隠居", "大名", "宿老", "家老", "部将", "侍大将", "足軽頭"};

// Condition of cmbDaimyou(0) / cmbGundan(0) / cmbShiro(0) at `position`:
// 0 "-" any, 1 "000 - なし" none (kNone16), p ≥ 2 record p − 1.
std::optional<std::int32_t> SearchRefCondition(int position);
// Condition of cmbSData(0) / cmbSData(1) at `position`: 0 "-" any, p ≥ 1 value p − 1.
std::optional<unsigned> SearchCodeCondition(int position);

// Matching record numbers, ascending: generals 1..532 of the scenario, or
// entries 1..N of the appearance list (general conditions on each entry's
// general, the appearance year on the entry). The appearance-year condition
// applies only to the appearance list. Records without a name never match.
std::vector<int> GFnc_SearchBushou(const SearchConditions& conditions, const typSCN& scn);
std::vector<int> GFnc_SearchBushou(const SearchConditions& conditions, const typTIK& tik);

// "012 - name": the number in at least three digits, " - ", the name.
std::string SearchResultLine(int number, std::string_view name);
// The result list's lines for the results of either search.
std::vector<std::string> SearchResultLines(const std::vector<int>& results, const typSCN& scn);
std::vector<std::string> SearchResultLines(const std::vector<int>& results, const typTIK& tik);

}  // namespace orvel
