/*
 * Turns the short table and field names of a patch into Japanese captions through constant arrays.
 * TableCaption searches one array of tables; FieldCaption has FieldCaptions pick the array for the
 * table and searches that, with a second search among a general's fields for an appearance entry.
 * Find reports a miss as nullptr, and the two public functions then give back the name they were
 * given, so an unknown name is not an error.
 */
#include "operations/patch_captions.h"

#include <algorithm>
#include <span>

#include "operations/patch.h"

namespace orvel::patch {

namespace {

struct Caption {
    const char* name;
    const char* caption;
};

// A table listed here also needs a branch in FieldCaptions; with an entry here alone, its fields
// keep their raw names.
constexpr Caption kTables[] = {
    {"hed", "シナリオ設定"},
    {"gko", "外交"},
    {"evt", "イベント"},
    {"bso", "武将"},
    {"sro", "城"},
    {"gnd", "軍団"},
    {"dmo", "大名"},
    {"kun", "国"},
    {"kah", "家宝"},
    {"kni", "官位"},
    {kAppearanceTable, "未登場武将"},
};

constexpr Caption kHed[] = {{"startYear", "開始年"}, {"season", "季節"}};

constexpr Caption kGko[] = {{"cells", "関係"}};

constexpr Caption kEvt[] = {
    {"event1", "安土城築城"}, {"event2", "イベント2"},   {"event3", "イベント3"},   {"event4", "イベント4"},
    {"event5", "安土城完成"}, {"event6", "イベント6"},   {"event7", "イベント7"},   {"event8", "イベント8"},
    {"event9", "イベント9"},  {"event10", "大阪城築城"}, {"event11", "イベント11"}, {"event12", "イベント12"},
    {"event13", "イベント13"}, {"event14", "イベント14"}, {"event15", "イベント15"}, {"event16", "イベント16"},
    {"tbushouCount", "未登場武将数"},
};

// familyNameText and familyName share 姓, and the given name pair shares 名, so a change reads the
// same whichever of the two it carries. The list also serves the general inside an appearance
// entry, so an edit here shows in both tables.
constexpr Caption kBso[] = {
    {"familyNameText", "姓"},   {"givenNameText", "名"},    {"politicsTalent", "政才"}, {"warTalent", "戦才"},
    {"intellectTalent", "智才"}, {"politicsExp", "政熟"},   {"warExp", "戦熟"},         {"intellectExp", "智熟"},
    {"charisma", "魅力"},       {"ambition", "野望"},       {"loyalty", "忠誠"},        {"merit", "勲功"},
    {"lineage", "血筋"},        {"daimyou", "大名"},        {"gundan", "軍団"},         {"shiro", "居城"},
    {"betrayDaimyou", "内応先"}, {"soldiers", "兵数"},      {"training", "訓練"},       {"troopLoyalty", "兵忠"},
    {"troopType", "兵態"},      {"serviceYears", "仕官"},   {"wife", "妻"},             {"birthYear", "生年"},
    {"parentFace", "親顔"},     {"thinking", "思考"},       {"affinity", "相性"},       {"duty", "義理"},
    {"intellectApt", "智適"},   {"warApt", "戦適"},         {"politicsApt", "政適"},    {"skills", "技能"},
    {"skillChouhatsu", "挑発"}, {"skillYakiuchi", "焼討"},  {"skillBenzetsu", "弁舌"},  {"skillRyuugen", "流言"},
    {"skillSendou", "煽動"},    {"skillRyuushutsu", "流出"}, {"skillAnsatsu", "暗殺"},  {"skillIkkatsu", "一喝"},
    {"occupation", "職業"},     {"ashigaruApt", "足軽"},    {"cavalryApt", "騎馬"},     {"gunApt", "鉄砲"},
    {"navyApt", "水軍"},        {"cannon", "大砲"},         {"cavalryGun", "騎鉄"},     {"ironShip", "鉄船"},
    {"independence", "独立"},   {"bravery", "勇猛"},        {"lifespan", "寿命"},       {"flags", "フラグ"},
    {"metFlag", "会見"},        {"grudgeFlag", "遺恨"},     {"betrayFlag", "内応"},     {"actedFlag", "行動"},
    {"speech", "口調"},         {"flag0", "？"},            {"faceNo", "顔番号"},       {"rank", "身分"},
    {"status", "状態"},         {"sex", "性別"},            {"familyName", "姓"},       {"givenName", "名"},
};

// Captions for what an appearance entry has beyond its general; other names fall through to kBso.
constexpr Caption kTbs[] = {
    {"appearanceYear", "登場年"}, {"appearanceShiro", "登場居城"}, {"appearanceDaimyou", "登場大名"},
};

// unknown1 to unknown6 use full-width digits and extra1 to extra4 half-width ones. The width is
// all that separates ？１ from ？1, so making the digits uniform would give unknown1 and extra1 the
// same caption.
constexpr Caption kSro[] = {
    {"nameText", "城名"},      {"name", "城名"},          {"lord", "城主"},          {"ronin", "浪人"},
    {"gundan", "軍団"},        {"defense", "城郭"},       {"kokudaka", "石高"},      {"commerce", "商業"},
    {"population", "人口"},    {"peopleLoyalty", "民忠"}, {"conscription", "徴兵"},  {"troopQuality", "兵質"},
    {"attributes", "属性"},    {"ikkou", "一向"},         {"kokusai", "国際"},       {"port", "港"},
    {"unknown1", "？１"},      {"horseBreeding", "馬産"}, {"smithy", "鍛冶"},        {"mainCastle", "本城"},
    {"homeCastle", "居城"},    {"unknown2", "？２"},      {"unknown3", "？３"},      {"uprising", "一揆"},
    {"unknown4", "？４"},      {"unknown5", "？５"},      {"unknown6", "？６"},      {"goldMine", "金山"},
    {"silverMine", "銀山"},    {"title", "城称"},         {"bigCastle", "巨城"},     {"nameChanged", "城名変更"},
    {"kuni", "国"},            {"extra1", "？1"},         {"maxKokudaka", "最石"},   {"maxCommerce", "最商"},
    {"extra2", "？2"},         {"extra3", "？3"},         {"extra4", "？4"},         };

constexpr Caption kGnd[] = {
    {"shiro", "居城"}, {"leader", "軍団長"}, {"daimyou", "大名"}, {"actionPoints", "行動力"},
    {"gold", "金"},    {"rice", "米"},       {"horses", "騎馬"},  {"guns", "鉄砲"},
    {"extra", "？"},   {"post", "役職"},     {"number", "軍番"},
};

constexpr Caption kDmo[] = {
    {"daimyouBushou", "大名"}, {"gundan", "軍団"},      {"shiro", "居城"},      {"retiredBushou", "隠居"},
    {"kamon", "家紋"},         {"court", "朝廷"},       {"hostileDaimyou", "敵対"}, {"friendlyDaimyou", "友好"},
    {"merchant", "商人"},      {"councilFlag", "評定"}, {"missionFlag", "布教"}, {"post", "役職"},
    {"extra2", "？2"},         {"extra3", "？3"},
};

constexpr Caption kKun[] = {
    {"nameText", "国名"}, {"name", "国名"},   {"shiro1", "城1"},  {"shiro2", "城2"},  {"shiro3", "城3"},
    {"shiro4", "城4"},    {"shiro5", "城5"},  {"shiro6", "城6"},  {"shiro7", "城7"},  {"shiro8", "城8"},
    {"extra1", "？1"},    {"extra2", "？2"},  {"extra3", "？3"},  {"extra4", "？4"},  {"extra5", "？5"},
    {"extra6", "？6"},    {"extra7", "？7"},  {"extra8", "？8"},  {"extra9", "？9"},  {"extra10", "？10"},
};

constexpr Caption kKah[] = {
    {"nameText", "家宝名"}, {"name", "家宝名"}, {"category", "分類"}, {"picture", "画像"},
    {"holder", "所持武将"}, {"increase", "上昇"}, {"lostFlag", "消失"}, {"notAppearedFlag", "未登場"},
};

constexpr Caption kKni[] = {
    {"nameText", "官位名"}, {"name", "官位名"}, {"grade", "位階"},
    {"holder", "所持武将"}, {"increase", "上昇"}, {"extra17", "？"},
};

// Compares characters, not pointers, and returns the first match in array order, so a name
// repeated further down would not be reached. The returned pointer is a string literal and stays
// valid for the whole run.
const char* Find(std::span<const Caption> captions, std::string_view name) {
    const auto it = std::find_if(captions.begin(), captions.end(), [&](const Caption& c) { return name == c.name; });
    return it == captions.end() ? nullptr : it->caption;
}

// Field names repeat between tables with different meanings, name being 城名 in sro and 国名 in kun,
// so the search is kept to one table's list. An unknown table gives an empty span, in which Find
// finds nothing.
std::span<const Caption> FieldCaptions(std::string_view table) {
    if (table == "hed") return kHed;
    if (table == "gko") return kGko;
    if (table == "evt") return kEvt;
    if (table == "bso") return kBso;
    if (table == "sro") return kSro;
    if (table == "gnd") return kGnd;
    if (table == "dmo") return kDmo;
    if (table == "kun") return kKun;
    if (table == "kah") return kKah;
    if (table == "kni") return kKni;
    if (table == kAppearanceTable) return kTbs;
    return {};
}

}  // namespace

std::string TableCaption(std::string_view table) {
    const char* caption = Find(kTables, table);
    // The null check has to come before the conversion to std::string, which may not be given a
    // null pointer. "gnd" gives 軍団, while an unlisted "xyz" comes back as "xyz".
    return caption != nullptr ? caption : std::string(table);
}

// For an appearance entry, appearanceYear is found in kTbs at once as 登場年, while loyalty misses
// there and is found in kBso as 忠誠. For bso the second search does not run, so appearanceYear
// would come back unchanged.
std::string FieldCaption(std::string_view table, std::string_view field) {
    const char* caption = Find(FieldCaptions(table), field);
    // An appearance entry holds a whole general.
    if (caption == nullptr && table == kAppearanceTable) caption = Find(kBso, field);
    return caption != nullptr ? caption : std::string(field);
}

}  // namespace orvel::patch
