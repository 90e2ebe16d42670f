/*
 * Keeps the editor's captions in constant tables and finds them by table and field name. A lookup
 * first picks the table's caption list and then scans it for the field; appearance entries fall
 * back to the general's list. Diplomacy cells are the exception, since their caption depends on
 * the position in the matrix and not on the name. The text functions return the given name when no
 * caption is found, while FindFieldCaption returns nullptr.
 */
#include "operations/field_captions.h"

#include <algorithm>

#include "scenario/field_schema.h"

namespace orvel {

namespace {

using enum ValueConversion;

struct TableCaptionEntry {
    const char* table;
    const char* caption;
};

// A table listed here also needs a row in kFields below, or its fields would be shown under their
// stored names.
constexpr TableCaptionEntry kTables[] = {
    {"hed", "シナリオ設定"}, {"gko", "外交"}, {"evt", "イベント"}, {"bso", "武将"},
    {"sro", "城"},           {"gnd", "軍団"}, {"dmo", "大名"},     {"kun", "国"},
    {"kah", "家宝"},         {"kni", "官位"}, {kAppearanceTable, "未登場武将"},
};

// These small builders fill the members of FieldCaption by position, so reordering that struct
// means changing them as well.
constexpr FieldCaption Plain(const char* field, const char* caption) { return {field, caption}; }
constexpr FieldCaption Converted(const char* field, const char* caption, ValueConversion conversion) {
    return {field, caption, conversion};
}
// The caption keeps a view of `items`, not a copy, so the array must live as long as the caption
// tables do. The order of the array matters because the shown value is a position in it.
template <std::size_t N>
constexpr FieldCaption Listed(const char* field, const char* caption, const std::array<const char*, N>& items,
                              ValueConversion conversion = kNone) {
    return {field, caption, conversion, items};
}
// The conversion and the item list are passed as empty to reach the last member, the picker kind.
constexpr FieldCaption Reference(const char* field, const char* caption, PickerKind kind) {
    return {field, caption, kNone, {}, kind};
}

constexpr FieldCaption kHed[] = {Converted("startYear", "開始年", kYear), Plain("season", "季節")};

// Both kinds of diplomacy cell are stored under the one field name "cells", so they need two
// captions that a lookup by name cannot tell apart.
constexpr FieldCaption kFriendshipCell = Converted("cells", "友好度", kFriendship);
constexpr FieldCaption kRelationCell = Plain("cells", "関係");
// Looking up "cells" by name gives the relation caption; the friendship caption is reached through
// DiplomacyCellCaption.
constexpr FieldCaption kGko[] = {kRelationCell};

// The sixteen events are captioned one by one. The fields eventFlags1 and eventFlags2 have no
// entry, so a lookup of either gives nullptr.
constexpr FieldCaption kEvt[] = {
    Plain("event1", "安土城築城"),  Plain("event2", "イベント2"),   Plain("event3", "イベント3"),
    Plain("event4", "イベント4"),   Plain("event5", "安土城完成"),  Plain("event6", "イベント6"),
    Plain("event7", "イベント7"),   Plain("event8", "イベント8"),   Plain("event9", "イベント9"),
    Plain("event10", "大阪城築城"), Plain("event11", "イベント11"), Plain("event12", "イベント12"),
    Plain("event13", "イベント13"), Plain("event14", "イベント14"), Plain("event15", "イベント15"),
    Plain("event16", "イベント16"), Plain("tbushouCount", "未登場武将数"),
};

// Packed fields and their parts can both appear, such as "skills" beside the single skills and
// "flags" beside the single flags. The link fields prevGeneral and nextGeneral, extra4 and the
// combined rankStatus have no entry; rank and status are captioned apart. Name codes and name
// texts share a caption, so a caption does not identify a field.
constexpr FieldCaption kBso[] = {
    Plain("familyNameText", "姓"),
    Plain("givenNameText", "名"),
    Plain("politicsTalent", "政才"),
    Plain("warTalent", "戦才"),
    Plain("intellectTalent", "智才"),
    Plain("politicsExp", "政熟"),
    Plain("warExp", "戦熟"),
    Plain("intellectExp", "智熟"),
    Plain("charisma", "魅力"),
    Plain("ambition", "野望"),
    Plain("loyalty", "忠誠"),
    Plain("merit", "勲功"),
    Plain("lineage", "血筋"),
    Reference("daimyou", "大名", PickerKind::kDaimyou),
    Reference("gundan", "軍団", PickerKind::kGundan),
    Reference("shiro", "居城", PickerKind::kShiro),
    Reference("betrayDaimyou", "内応先", PickerKind::kDaimyou),
    Plain("soldiers", "兵数"),
    Plain("training", "訓練"),
    Plain("troopLoyalty", "兵忠"),
    Listed("troopType", "兵態", kTroopTypeItems),
    Plain("serviceYears", "仕官"),
    Plain("wife", "妻"),
    Converted("birthYear", "生年", kYear),
    Plain("parentFace", "親顔"),
    Plain("thinking", "思考"),
    Plain("affinity", "相性"),
    Plain("duty", "義理"),
    Plain("intellectApt", "智適"),
    Plain("warApt", "戦適"),
    Plain("politicsApt", "政適"),
    Plain("skills", "技能"),
    Plain("skillChouhatsu", "挑発"),
    Plain("skillYakiuchi", "焼討"),
    Plain("skillBenzetsu", "弁舌"),
    Plain("skillRyuugen", "流言"),
    Plain("skillSendou", "煽動"),
    Plain("skillRyuushutsu", "流出"),
    Plain("skillAnsatsu", "暗殺"),
    Plain("skillIkkatsu", "一喝"),
    Listed("occupation", "職業", kOccupationItems),
    Plain("ashigaruApt", "足軽"),
    Plain("cavalryApt", "騎馬"),
    Plain("gunApt", "鉄砲"),
    Plain("navyApt", "水軍"),
    Plain("cannon", "大砲"),
    Plain("cavalryGun", "騎鉄"),
    Plain("ironShip", "鉄船"),
    Plain("independence", "独立"),
    Plain("bravery", "勇猛"),
    Plain("lifespan", "寿命"),
    Plain("flags", "フラグ"),
    Plain("metFlag", "会見"),
    Plain("grudgeFlag", "遺恨"),
    Plain("betrayFlag", "内応"),
    Plain("actedFlag", "行動"),
    Listed("speech", "口調", kSpeechItems),
    Plain("flag0", "？"),
    Plain("faceNo", "顔番号"),
    Listed("rank", "身分", kRankItems),
    Listed("status", "状態", kStatusItems),
    Listed("sex", "性別", kSexItems),
    Plain("familyName", "姓"),
    Plain("givenName", "名"),
};

// Lists just what an appearance entry adds to a general. A field name used both here and in kBso
// would take the caption from here.
constexpr FieldCaption kTbs[] = {
    Converted("appearanceYear", "登場年", kYear),
    Reference("appearanceShiro", "登場居城", PickerKind::kShiro),
    Reference("appearanceDaimyou", "登場大名", PickerKind::kDaimyou),
};

// As with generals, "attributes" stands beside captions for its single bits. The links prevShiro
// and nextShiro are left out. "ronin" is plain, so it shows as a number, while "lord" shows the
// general's picker line.
constexpr FieldCaption kSro[] = {
    Plain("nameText", "城名"),
    Plain("name", "城名"),
    Reference("lord", "城主", PickerKind::kBushou),
    Plain("ronin", "浪人"),
    Reference("gundan", "軍団", PickerKind::kGundan),
    Plain("defense", "城郭"),
    Plain("kokudaka", "石高"),
    Plain("commerce", "商業"),
    Plain("population", "人口"),
    Plain("peopleLoyalty", "民忠"),
    Plain("conscription", "徴兵"),
    Listed("troopQuality", "兵質", kTroopQualityItems),
    Plain("attributes", "属性"),
    Plain("ikkou", "一向"),
    Plain("kokusai", "国際"),
    Plain("port", "港"),
    Plain("unknown1", "？１"),
    Plain("horseBreeding", "馬産"),
    Plain("smithy", "鍛冶"),
    Plain("mainCastle", "本城"),
    Plain("homeCastle", "居城"),
    Plain("unknown2", "？２"),
    Plain("unknown3", "？３"),
    Plain("uprising", "一揆"),
    Plain("unknown4", "？４"),
    Plain("unknown5", "？５"),
    Plain("unknown6", "？６"),
    Plain("goldMine", "金山"),
    Plain("silverMine", "銀山"),
    Listed("title", "城称", kShiroTitleItems),
    Plain("bigCastle", "巨城"),
    Plain("nameChanged", "城名変更"),
    Reference("kuni", "国", PickerKind::kKuni),
    Plain("extra1", "？1"),
    Converted("maxKokudaka", "最石", kTimesTen),
    Plain("maxCommerce", "最商"),
    Plain("extra2", "？2"),
    Plain("extra3", "？3"),
    Plain("extra4", "？4"),
};

// "post" and "postNumber" share a caption and an item list, but "postNumber" also needs the corps
// conversion to be shown.
constexpr FieldCaption kGnd[] = {
    Reference("shiro", "居城", PickerKind::kShiro),
    Reference("leader", "軍団長", PickerKind::kBushou),
    Reference("daimyou", "大名", PickerKind::kDaimyou),
    Plain("actionPoints", "行動力"),
    Plain("gold", "金"),
    Plain("rice", "米"),
    Plain("horses", "騎馬"),
    Plain("guns", "鉄砲"),
    Plain("extra", "？"),
    Listed("post", "役職", kPostItems),
    Listed("postNumber", "役職", kPostItems, kGundanPost),
    Plain("number", "軍番"),
};

// The post uses the same items as a corps post with a conversion of its own, so the two are not
// interchangeable. The fields merchant2, flags and extra4 have no entry; the two shown flags are
// captioned singly.
constexpr FieldCaption kDmo[] = {
    Reference("daimyouBushou", "大名", PickerKind::kBushou),
    Reference("gundan", "軍団", PickerKind::kGundan),
    Reference("shiro", "居城", PickerKind::kShiro),
    Reference("retiredBushou", "隠居", PickerKind::kBushou),
    Plain("kamon", "家紋"),
    Plain("court", "朝廷"),
    Reference("hostileDaimyou", "敵対", PickerKind::kDaimyou),
    Reference("friendlyDaimyou", "友好", PickerKind::kDaimyou),
    Plain("merchant", "商人"),
    Plain("councilFlag", "評定"),
    Plain("missionFlag", "布教"),
    Listed("post", "役職", kPostItems, kDaimyouPost),
    Plain("extra2", "？2"),
    Plain("extra3", "？3"),
};

// The eight castle slots are separate fields, each shown through the castle picker.
constexpr FieldCaption kKun[] = {
    Plain("nameText", "国名"),
    Plain("name", "国名"),
    Reference("shiro1", "城1", PickerKind::kShiro),
    Reference("shiro2", "城2", PickerKind::kShiro),
    Reference("shiro3", "城3", PickerKind::kShiro),
    Reference("shiro4", "城4", PickerKind::kShiro),
    Reference("shiro5", "城5", PickerKind::kShiro),
    Reference("shiro6", "城6", PickerKind::kShiro),
    Reference("shiro7", "城7", PickerKind::kShiro),
    Reference("shiro8", "城8", PickerKind::kShiro),
    Plain("extra1", "？1"),
    Plain("extra2", "？2"),
    Plain("extra3", "？3"),
    Plain("extra4", "？4"),
    Plain("extra5", "？5"),
    Plain("extra6", "？6"),
    Plain("extra7", "？7"),
    Plain("extra8", "？8"),
    Plain("extra9", "？9"),
    Plain("extra10", "？10"),
};

// The combined "flags" field has no entry; its two marks are captioned instead.
constexpr FieldCaption kKah[] = {
    Plain("nameText", "家宝名"), Plain("name", "家宝名"),
    Plain("category", "分類"),   Plain("picture", "画像"),
    Reference("holder", "所持武将", PickerKind::kBushou),
    Plain("increase", "上昇"),   Plain("lostFlag", "消失"),
    Plain("notAppearedFlag", "未登場"),
};

constexpr FieldCaption kKni[] = {
    Plain("nameText", "官位名"), Plain("name", "官位名"), Plain("grade", "位階"),
    Reference("holder", "所持武将", PickerKind::kBushou),
    Plain("increase", "上昇"),   Plain("extra17", "？"),
};

// The caption arrays differ in length, so each is held as a span, which lets one lookup serve them
// all.
struct TableFields {
    const char* table;
    std::span<const FieldCaption> fields;
};

constexpr TableFields kFields[] = {
    {"hed", kHed}, {"gko", kGko}, {"evt", kEvt}, {"bso", kBso}, {"sro", kSro},           {"gnd", kGnd},
    {"dmo", kDmo}, {"kun", kKun}, {"kah", kKah}, {"kni", kKni}, {kAppearanceTable, kTbs},
};

// Compares the text of the names, not their addresses, and returns the first match. The pointer
// leads into the constant tables, so it stays valid and must not be freed.
const FieldCaption* FindIn(std::span<const FieldCaption> captions, std::string_view field) {
    const auto it = std::find_if(captions.begin(), captions.end(), [&](const FieldCaption& c) { return field == c.field; });
    return it == captions.end() ? nullptr : &*it;
}

// An unknown table gives an empty span, so FindIn then finds nothing and callers need no separate
// check.
std::span<const FieldCaption> CaptionsOf(std::string_view table) {
    const auto it = std::find_if(std::begin(kFields), std::end(kFields), [&](const TableFields& t) { return table == t.table; });
    return it == std::end(kFields) ? std::span<const FieldCaption>{} : it->fields;
}

}  // namespace

std::string TableCaption(std::string_view table) {
    const auto it = std::find_if(std::begin(kTables), std::end(kTables),
                                 [&](const TableCaptionEntry& t) { return table == t.table; });
    return it != std::end(kTables) ? it->caption : std::string(table);
}

// For an appearance entry, "appearanceYear" is found in kTbs, while "loyalty" is missing there and
// comes from kBso. The fallback works one way: "appearanceYear" asked of the bso table gives
// nullptr.
const FieldCaption* FindFieldCaption(std::string_view table, std::string_view field) {
    const FieldCaption* caption = FindIn(CaptionsOf(table), field);
    if (caption == nullptr && table == kAppearanceTable) caption = FindIn(kBso, field);
    return caption;
}

std::string FieldCaptionText(std::string_view table, std::string_view field) {
    const FieldCaption* caption = FindFieldCaption(table, field);
    return caption != nullptr ? caption->caption : std::string(field);
}

// Row 2, column 5 gives the friendship caption; row 5, column 2 and the diagonal give the relation
// caption. The reference is to a constant, so it may be kept.
const FieldCaption& DiplomacyCellCaption(int row, int column) { return column > row ? kFriendshipCell : kRelationCell; }

}  // namespace orvel
