// The lines of the name lists and reference pickers, the names they show and
// the fixed value lists of the data panels. A line is the record number in at
// least three digits, " - " and the name; renames keep the number prefix and
// replace the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/list_item.h"
#include "scenario/types.h"

namespace orvel {

// "001 - 織田信長"; numbers from 1000 up take four digits.
std::string ListLine(int number, std::string_view name);

// The first six characters of `oldLine` (the number and " - ", counted in
// characters, not bytes) followed by `name`. A line numbered from 1000 up
// keeps its whole number and " - ".
std::string RelabelLine(std::string_view oldLine, std::string_view name);

// The record number a line starts with (its leading digits); 0 when the
// line starts with no digit.
int LineNumber(std::string_view line);

// Names as the lists show them: a daimyo by its daimyo general, a corps by its
// leader; empty when that general field names no general (0xFFFF, 0, above
// 532) or the number is outside the record range.
std::string GetDaimyouName(const typSCN& scn, int n);
std::string GetGundanName(const typSCN& scn, int n);

// Every line of the list in record order; OrvelError for a value outside the enum.
std::vector<std::string> NameListLines(const typSCN& scn, const typTIK& tik, NameList list);

// The five picker arrays: cmbDaimyou, cmbGundan, cmbShiro, cmbKuni, cmbBushou.
enum class PickerKind { kDaimyou, kGundan, kShiro, kKuni, kBushou };

// Entry 0 of every picker; it stands for "none".
inline constexpr char kPickerNoneLine[] = "000 - なし";

// 1 + the record count: 73, 215, 215, 75, 533.
int PickerItemCount(PickerKind kind);

// "000 - なし", then the line of every record; entry p is record p.
std::vector<std::string> PickerLines(const typSCN& scn, PickerKind kind);

// The entry a display selects for a stored reference: the value itself, or 0
// ("000 - なし") when it is not a position of the picker (0xFFFF, 0xFF, any
// number not below `itemCount`). The stored value stays as it is until a
// choice is made.
int PickerPosition(std::int32_t stored, int itemCount);

// Lines that show a general's name as a daimyo or corps name, each with the
// name to put after its number prefix.
struct Relabels {
    // line number − 1 of lstName(0), (4) and (5), and entry `number` of every cmbDaimyou
    std::vector<ListItemText> daimyou;
    // line number − 1 of lstName(1), and entry `number` of every cmbGundan
    std::vector<ListItemText> gundan;
    bool operator==(const Relabels&) const = default;
};

// After general `general` (1..532) got a new name: every daimyo whose daimyo
// general and every corps whose leader he is, ascending, with his name. Entry
// `general` of every cmbBushou shows the name too. OrvelError outside 1..532.
Relabels BushouRelabels(const typSCN& scn, int general);

// Fixed value lists; the stored value is the item's position (except the
// daimyo post, which is a code: see below).
inline constexpr std::array<const char*, 8> kPostItems{  // 役職, daimyo and corps
    "なし", "征夷大将軍", "管領", "関東管領", "奥州探題", "西国探題", "九州探題", "羽州探題"};
inline constexpr std::array<const char*, 3> kTroopQualityItems{"悪い", "普通", "良い"};  // 兵質
inline constexpr std::array<const char*, 4> kShiroTitleItems{"城１", "城２", "城３", "城４"};  // 城称
inline constexpr std::array<const char*, 7> kRankItems{  // 身分
    "隠居", "大名", "宿老", "家老", "部将", "侍大将", "足軽頭"};
inline constexpr std::array<const char*, 5> kTroopTypeItems{"足軽", "騎馬", "鉄砲", "騎鉄", "なし"};  // 兵態
inline constexpr std::array<const char*, 5> kOccupationItems{"なし", "忍者", "茶人", "剣豪", "僧侶"};  // 職業
inline constexpr std::array<const char*, 8> kSpeechItems{  // 口調
    "無口", "礼儀", "粗暴", "高貴", "生意気", "威厳", "饒舌", "一般"};
inline constexpr std::array<const char*, 8> kStatusItems{  // 状態
    "大名", "軍長", "現役", "隠居", "浪人", "姫", "未登場", "死亡"};
inline constexpr std::array<const char*, 2> kSexItems{"男", "女"};  // 性別

// The daimyo's post is stored as a code; item p of kPostItems has code
// kDaimyouPostCodes[p].
inline constexpr std::array<std::uint8_t, kPostItems.size()> kDaimyouPostCodes{0, 1, 2, 4, 8, 10, 20, 40};

// The item showing a stored code; 0 ("なし") for a code not in the table,
// which stays stored until a post is chosen.
int DaimyouPostPosition(std::uint8_t code);
// The code to store for item `position`; OrvelError outside 0..7.
std::uint8_t DaimyouPostCode(int position);

}  // namespace orvel
