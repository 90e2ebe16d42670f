/*
 * Tests the patch functions on games in memory: DiffGames makes a patch from two games, JSON and
 * text forms carry it, and ApplyPatch puts it into a third. A shared constant sample is the
 * starting point; tests copy it, edit the copy, and apply the difference to another copy.
 * EditEveryTable supplies the broad set of edits, while the parameterized tests take one conflict
 * or one spoiled change at a time. Results are compared either as structures or as the archives a
 * save would produce, depending on whether chain links may differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "archive/error.h"
#include "exchange_fixture.h"
#include "game/game_folder.h"
#include "operations/appearance_list.h"
#include "operations/list_lines.h"
#include "operations/patch_apply.h"
#include "operations/patch_diff.h"
#include "operations/patch_text.h"
#include "operations/shown_values.h"
#include "patch/patch_json.h"
#include "sample/sample_game.h"
#include "scenario/names.h"

namespace orvel::test {
namespace {

using patch::ApplyPatch;
using patch::ConflictMode;
using patch::DiffGames;
using patch::FieldChange;
using patch::Patch;
using patch::Value;

// Built once, on first use, and handed out as const because the tests share it. A test that edits
// must work on its own copy.
const GameData& SampleData() {
    static const GameData data = [] {
        SampleGame sample = BuildSampleGame();
        return GameData{std::move(sample.scn), std::move(sample.tik), {}};
    }();
    return data;
}

// Returns the lowest number with a non-empty name, counting from 1. The label and text checks need
// a general who has a name to show, so a sample without one is an error and not a silent pass.
int NamedGeneral(const typSCN& scn) {
    for (int n = 1; n <= kBushouCount; ++n) {
        if (!GFnc_GetBushouName(scn, n).empty()) return n;
    }
    throw std::runtime_error("no named general");
}

// Gives a value sure to differ from the present one: Other(10, 83) is 83 and Other(83, 83) is 84.
// wanted must be below 255, or the increment would wrap to 0.
std::uint8_t Other(std::uint8_t value, std::uint8_t wanted) { return value == wanted ? wanted + 1 : wanted; }

// Edits of every table of scenario 1, names and bit fields among them; an
// appearance list with an inserted and a moved entry in scenario 2; entries
// edited in place in scenario 3.
GameData EditEveryTable(GameData data) {
    // The game came in by value, so these edits leave the caller's copy as it was. Each edit is
    // chosen to change the value whatever the sample holds, because the diff test counts the
    // results exactly.
    typSCN& scn = data.scn[0];
    scn.hed.startYear += 1;
    scn.gko(3).cells(5) = static_cast<std::uint8_t>((scn.gko(3).cells(5) + 1) % 16);
    scn.evt.eventFlags1 ^= 0x80;  // event 1
    typBSO& general = scn.bso(NamedGeneral(scn));
    general.warTalent = Other(general.warTalent, 83);
    general.skills ^= 0x40;  // 焼討
    // The remainder keeps the value in 0..7, so 7 wraps to 0, and SetBits leaves the other traits
    // in the same field alone.
    SetBits(general.traits, bso_bits::kBravery, (GetBits(general.traits, bso_bits::kBravery) + 1) % 8);
    SetName(general.givenName, "信忠");
    SetName(scn.sro(2).name, "清須");
    scn.sro(2).attributes ^= 0x20;  // 港
    scn.sro(2).defense = Other(scn.sro(2).defense, 99);
    scn.gnd(4).gold = scn.gnd(4).gold == 1234 ? 1235 : 1234;
    SetBits(scn.dmo(1).flags, dmo_bits::kCouncilFlag, GetBits(scn.dmo(1).flags, dmo_bits::kCouncilFlag) ^ 1u);
    // The array index counts from zero, while the diff names the field from one: shiro[7] is
    // reported as shiro8.
    scn.kun(1).shiro[7] = Other(scn.kun(1).shiro[7], 7);
    SetName(scn.kah(1).name, "九十九茄子");
    scn.kah(1).increase = Other(scn.kah(1).increase, 9);
    scn.kni(1).grade = Other(scn.kni(1).grade, 3);

    typTIK& moved = data.tik[1];
    GSub_AddTBushou(moved, 1);
    // Read after the addition, so it names the end of the longer list. Moving that entry up one
    // place makes the list differ in order as well as in length.
    const int last = moved.count();
    MoveUpSelectedTBushou(moved, std::vector<int>{last}, 1);
    data.scn[1].evt.tbushouCount = moved.count();

    // The order and length of this list stay the same, so the diff reports single fields and does
    // not carry the whole list.
    typTIK& edited = data.tik[2];
    edited(1).appearanceYear = Other(edited(1).appearanceYear, 120);
    edited(1).general.warTalent = Other(edited(1).general.warTalent, 70);
    return data;
}

// Works on a copy, so nothing the archive building does to its arguments can reach the caller's
// game.
ArchiveImages Saved(GameData data) { return BuildArchives(data.scn, data.tik); }

// Compares the saved bytes and not the structures. A diff leaves out the chain links of scenario
// records, so two games can differ there in memory and still be the same result.
void ExpectSameFiles(const GameData& a, const GameData& b) {
    const ArchiveImages first = Saved(a);
    const ArchiveImages second = Saved(b);
    EXPECT_TRUE(first.sndata == second.sndata);
    EXPECT_TRUE(first.taiki == second.taiki);
}

// Returns the first match, or null. It ignores record and element, so a test that cares about them
// must check them on the result. The pointer leads into the patch and is valid only as long as the
// patch is.
const FieldChange* FindChange(const Patch& patch, int scenario, std::string_view table, std::string_view field) {
    for (const auto& s : patch.scenarios) {
        if (s.scenario != scenario) continue;
        for (const FieldChange& change : s.changes) {
            if (change.table == table && change.field == field) return &change;
        }
    }
    return nullptr;
}

TEST(Patch, DiffOfEveryTableNamesTheFieldsAsTheDumpDoes) {
    const GameData& before = SampleData();
    const GameData after = EditEveryTable(before);
    const Patch patch = DiffGames(before, after);
    const int general = NamedGeneral(before.scn[0]);

    struct Expected {
        const char* table;
        int record;
        const char* field;
        int element;
    };
    const Expected expected[] = {
        {"hed", 0, "startYear", 0},       {"gko", 3, "cells", 5},         {"evt", 0, "event1", 0},
        {"bso", general, "warTalent", 0}, {"bso", general, "skillYakiuchi", 0}, {"bso", general, "bravery", 0},
        {"bso", general, "givenNameText", 0}, {"sro", 2, "nameText", 0},  {"sro", 2, "port", 0},
        {"sro", 2, "defense", 0},         {"gnd", 4, "gold", 0},          {"dmo", 1, "councilFlag", 0},
        {"kun", 1, "shiro8", 0},          {"kah", 1, "nameText", 0},      {"kah", 1, "increase", 0},
        {"kni", 1, "grade", 0},
    };
    // Only the three edited scenarios appear; the untouched ones get no entry.
    ASSERT_EQ(patch.scenarios.size(), 3u);
    // Equal counts rule out extra changes. Flipping one skill bit, for example, must give
    // skillYakiuchi alone and not the packed byte with it.
    EXPECT_EQ(patch.scenarios[0].changes.size(), std::size(expected));
    for (const Expected& e : expected) {
        const FieldChange* change = FindChange(patch, 1, e.table, e.field);
        ASSERT_NE(change, nullptr) << e.table << " " << e.field;
        EXPECT_EQ(change->record, e.record) << e.field;
        EXPECT_EQ(change->element, e.element) << e.field;
    }
    const FieldChange* rename = FindChange(patch, 1, "bso", "givenNameText");
    EXPECT_EQ(rename->newValue, Value{std::string("信忠")});
    // The label carries the name after the edit, not the one before it.
    EXPECT_EQ(rename->label, GFnc_GetBushouName(after.scn[0], general));

    // A list whose length changed is carried whole, so the only field change left in this scenario
    // is the stored entry count.
    ASSERT_EQ(patch.scenarios[1].changes.size(), 1u);
    EXPECT_EQ(patch.scenarios[1].changes[0].field, "tbushouCount");
    ASSERT_TRUE(patch.scenarios[1].appearance.has_value());
    EXPECT_TRUE(patch.scenarios[1].appearance->oldList == before.tik[1]);
    EXPECT_TRUE(patch.scenarios[1].appearance->newList == after.tik[1]);
    EXPECT_FALSE(patch.scenarios[2].appearance.has_value());
    EXPECT_NE(FindChange(patch, 3, "appearance", "appearanceYear"), nullptr);
    EXPECT_NE(FindChange(patch, 3, "appearance", "warTalent"), nullptr);
}

TEST(Patch, JsonRoundTripAppliedToTheOldGameGivesTheNewFiles) {
    const GameData& before = SampleData();
    const GameData after = EditEveryTable(before);
    // The patch passes through JSON before it is applied, so a value lost or altered in that form
    // would show up in the equality below or in the saved files.
    const Patch patch = patch::PatchFromJson(patch::PatchToJson(DiffGames(before, after)));
    EXPECT_TRUE(patch == DiffGames(before, after));

    GameData target = before;
    const patch::ApplyReport report = ApplyPatch(target, patch, ConflictMode::Refuse);
    EXPECT_EQ(report.applied, patch.ChangeCount());
    EXPECT_TRUE(report.conflicts.empty());
    ExpectSameFiles(target, after);
}

TEST(Patch, ChainLinksAreNoChangeButAnAppearanceEntrysLinksAre) {
    const GameData& before = SampleData();
    GameData after = before;
    // Flipping the lowest bit always alters a link, so an empty diff means that links are left out
    // and not that they happened to match.
    after.scn[0].bso(1).nextGeneral ^= 1;
    after.scn[0].sro(1).prevShiro ^= 1;
    after.scn[0].gnd(1).nextGundan ^= 1;
    EXPECT_TRUE(DiffGames(before, after).empty());

    // The appearance file is written as it is read: its links are data.
    after.tik[0](1).general.prevGeneral ^= 1;
    const Patch patch = DiffGames(before, after);
    ASSERT_EQ(patch.ChangeCount(), 1);
    EXPECT_EQ(patch.scenarios[0].changes[0].field, "prevGeneral");
}

TEST(Patch, UnshownBitsGoAsTheirPackedFieldAndOddNamesAsTheirCodes) {
    const GameData& before = SampleData();
    GameData after = before;
    // 0xC1 flips bits 7, 6 and 0. A named field could carry only part of that, so the whole byte
    // has to travel as one packed value.
    after.scn[0].bso(1).aptitudes ^= 0xC1;  // bits 7–6 are shown nowhere
    after.scn[0].bso(2).familyName = {kDuplicateCode, 0, 0};  // a rename would store its twin
    after.scn[0].bso(3).givenName = {0, 0x8B40, 0};            // a gap a rename would close
    GameData odd = before;
    odd.scn[0].bso(4).givenName = {kDuplicateCode, 0, 0};
    after.scn[0].bso(4).givenName = odd.scn[0].bso(4).givenName;
    // The new name is an ordinary one, but reversing the patch must bring back the odd old code.
    // That is why the codes have to be carried and not the text.
    SetName(after.scn[0].bso(4).givenName, "信忠");  // renamed from a name a rename would not store
    const Patch patch = DiffGames(odd, after);
    const FieldChange* packed = FindChange(patch, 1, "bso", "aptitudes");
    ASSERT_NE(packed, nullptr);
    // The value is the complete byte, including the bits that no named field shows.
    EXPECT_EQ(packed->newValue, Value{std::int64_t{after.scn[0].bso(1).aptitudes}});
    EXPECT_EQ(FindChange(patch, 1, "bso", "familyNameText"), nullptr);
    EXPECT_NE(FindChange(patch, 1, "bso", "familyName"), nullptr);
    EXPECT_NE(FindChange(patch, 1, "bso", "givenName"), nullptr);
    // FindChange ignores the record, so this holds for general 3 and general 4 alike.
    EXPECT_EQ(FindChange(patch, 1, "bso", "givenNameText"), nullptr);

    GameData target = odd;
    ApplyPatch(target, patch, ConflictMode::Refuse);
    // No chain link was touched here, so the structures can be compared directly, which is
    // stricter than comparing how names read.
    EXPECT_TRUE(target.scn == after.scn);
    ApplyPatch(target, patch::Reversed(patch), ConflictMode::Refuse);
    EXPECT_TRUE(target.scn == odd.scn);
}

TEST(Patch, AnEntryMovedWithinAListOfTheSameSizeCarriesTheListWhole) {
    const GameData& before = SampleData();
    GameData after = before;
    // With fewer entries, moving the first one down might leave too little to tell a move from an
    // ordinary edit.
    ASSERT_GE(after.tik[0].count(), 3);
    MoveDownSelectedTBushou(after.tik[0], std::vector<int>{1}, 1);
    EXPECT_TRUE(patch::EntriesRearranged(before.tik[0], after.tik[0]));
    const Patch patch = DiffGames(before, after);
    // The whole list counts as one change. Its length is the same, so no change of the entry count
    // goes with it.
    ASSERT_EQ(patch.ChangeCount(), 1);
    EXPECT_TRUE(patch.scenarios[0].appearance.has_value());
}

TEST(Patch, TextFormReadsAsTheEditorShows) {
    const GameData& before = SampleData();
    GameData after = before;
    typSCN& scn = after.scn[0];
    const int general = NamedGeneral(scn);
    const std::uint8_t oldTalent = scn.bso(general).warTalent;
    scn.bso(general).warTalent = Other(oldTalent, 83);
    scn.gko(3).cells(5) = static_cast<std::uint8_t>((scn.gko(3).cells(5) + 1) % 16);
    // The indices mirror the edit above: record 3 cell 5 reads as 友好度[5], and record 5 cell 3 as
    // 関係[3]. The remainder keeps this cell in 0..3.
    scn.gko(5).cells(3) = static_cast<std::uint8_t>((scn.gko(5).cells(3) + 1) % 4);
    const std::string oldName = GFnc_GetShiroName(scn, 2);
    SetName(scn.sro(2).name, "清須");
    // The year is stored as an offset from kYearBase, and the text must show the sum.
    const int oldYear = kYearBase + scn.hed.startYear;
    scn.hed.startYear = static_cast<std::uint16_t>(scn.hed.startYear == 86 ? 80 : 86);
    // The post is stored as a code but shown by its position in the item list, so the edit
    // converts in both directions: position 3 becomes 2, and any other position becomes 3.
    const int oldPost = DaimyouPostPosition(scn.dmo(4).post);
    scn.dmo(4).post = DaimyouPostCode(oldPost == 3 ? 2 : 3);
    const std::int32_t oldDaimyou = scn.bso(general).daimyou;
    scn.bso(general).daimyou = static_cast<std::uint16_t>(oldDaimyou == 5 ? 6 : 5);
    const std::string text = patch::PatchText(DiffGames(before, after), after);

    // The added newline makes the line end right after the expected text, so a longer new value
    // would not pass. The whole text is printed on failure.
    const auto has = [&](const std::string& line) { EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text; };
    char number[8];
    // Numbers are padded to three digits, so general 2 reads 002.
    std::snprintf(number, sizeof number, "%03d", general);
    const std::string generalLine = std::string("シナリオ1 武将 ") + number + " " + GFnc_GetBushouName(scn, general);
    has(generalLine + " 戦才 " + std::to_string(oldTalent) + " → " + std::to_string(scn.bso(general).warTalent));
    // The old value is described with the names of the old scenario and the new one with the names
    // of the new, since an edit may rename what a number refers to.
    has(generalLine + " 大名 " + PickerLine(before.scn[0], PickerKind::kDaimyou, oldDaimyou) + " → " +
        PickerLine(scn, PickerKind::kDaimyou, scn.bso(general).daimyou));
    has("シナリオ1 城 002 清須 城名 「" + oldName + "」 → 「清須」");
    has("シナリオ1 シナリオ設定 開始年 " + std::to_string(oldYear) + " → " + std::to_string(kYearBase + scn.hed.startYear));
    has("シナリオ1 外交 003 " + GetDaimyouName(scn, 3) + " 友好度[5] " +
        std::to_string(GFnc_GetYuukoudo(before.scn[0].gko(3).cells(5), false)) + " → " +
        std::to_string(GFnc_GetYuukoudo(scn.gko(3).cells(5), false)));
    EXPECT_NE(text.find(" 関係[3] "), std::string::npos) << text;
    has("シナリオ1 大名 004 " + GetDaimyouName(scn, 4) + " 役職 " + kPostItems[static_cast<std::size_t>(oldPost)] + " → " +
        kPostItems[static_cast<std::size_t>(DaimyouPostPosition(scn.dmo(4).post))]);

    const GameData edited = EditEveryTable(before);
    const std::string lists = patch::PatchText(DiffGames(before, edited), edited);
    EXPECT_NE(lists.find("シナリオ2 未登場武将 一覧 "), std::string::npos) << lists;
    EXPECT_NE(lists.find("\n  + 002 - （空）\n"), std::string::npos) << lists;
    // The moved entry leaves its place and takes another.
    const auto lines = [&](std::string_view start) {
        // Each search starts one position after the last match. The newline in the pattern ties it
        // to the start of a line, so a sign inside a line is not counted.
        int count = 0;
        for (std::size_t at = lists.find(start); at != std::string::npos; at = lists.find(start, at + 1)) ++count;
        return count;
    };
    // Two additions and one removal make the list one entry longer, which matches the single entry
    // that was added.
    EXPECT_EQ(lines("\n  + "), 2) << lists;
    EXPECT_EQ(lines("\n  - "), 1) << lists;
}

// --------------------------------------------------------------- applying

struct ConflictCase {
    const char* name;
    ConflictMode mode;
    bool refused;
    // Whether the patch's value ends up in sro 1, where the target holds something else.
    bool conflictWritten;
    // Whether sro 2 gets its new value. It has no conflict, yet Refuse holds it back too, because
    // one conflict stops the whole patch.
    bool othersWritten;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const ConflictCase& c, std::ostream* out) { *out << c.name; }

class PatchConflicts : public testing::TestWithParam<ConflictCase> {};

TEST_P(PatchConflicts, EachModeDoesWhatItSays) {
    const ConflictCase& c = GetParam();
    const GameData& before = SampleData();
    GameData after = before;
    after.scn[0].sro(1).defense = Other(before.scn[0].sro(1).defense, 50);
    after.scn[0].sro(2).defense = Other(before.scn[0].sro(2).defense, 60);
    const Patch patch = DiffGames(before, after);

    GameData target = before;
    // A conflict needs a value that is neither the old one nor the new one, which would count as
    // already in place. The inner call repeats the new value, 50 or 51, so the outer one gives 40.
    target.scn[0].sro(1).defense = Other(Other(before.scn[0].sro(1).defense, 50), 40);  // the target differs
    const GameData original = target;
    const patch::ApplyReport report = ApplyPatch(target, patch, c.mode);

    // The conflict is reported in each of the three modes, including Force, which overwrites the
    // value, and Skip, which leaves it.
    ASSERT_EQ(report.conflicts.size(), 1u);
    EXPECT_EQ(report.conflicts[0].change, "scenario 1 sro 1 defense");
    // The report gives the value found before applying, so it is compared with the saved original
    // and not with the target.
    EXPECT_EQ(report.conflicts[0].found, std::to_string(original.scn[0].sro(1).defense));
    EXPECT_EQ(report.refused, c.refused);
    EXPECT_EQ(target.scn[0].sro(1).defense == after.scn[0].sro(1).defense, c.conflictWritten);
    EXPECT_EQ(target.scn[0].sro(2).defense == after.scn[0].sro(2).defense, c.othersWritten);
    if (c.refused) {
        EXPECT_TRUE(target.scn == original.scn);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PatchConflicts,
                         testing::Values(ConflictCase{"Refuse", ConflictMode::Refuse, true, false, false},
                                         ConflictCase{"Force", ConflictMode::Force, false, true, true},
                                         ConflictCase{"Skip", ConflictMode::Skip, false, false, true}),
                         [](const testing::TestParamInfo<ConflictCase>& info) { return info.param.name; });

TEST(Patch, AWholeListConflictsWhenTheTargetsListDiffers) {
    const GameData& before = SampleData();
    const Patch patch = DiffGames(before, EditEveryTable(before));
    GameData target = before;
    // One differing year in one entry is enough: the list is compared as a unit, so it yields a
    // single conflict whose name gives no record or field.
    target.tik[1](1).appearanceYear = Other(target.tik[1](1).appearanceYear, 7);
    const patch::ApplyReport report = ApplyPatch(target, patch, ConflictMode::Refuse);
    ASSERT_EQ(report.conflicts.size(), 1u);
    EXPECT_EQ(report.conflicts[0].change, "scenario 2 appearance");
    EXPECT_TRUE(report.refused);
}

TEST(Patch, ApplyingTwiceIsAlreadyAppliedAndReverseUndoes) {
    const GameData& before = SampleData();
    const GameData after = EditEveryTable(before);
    const Patch patch = DiffGames(before, after);
    GameData target = before;
    ApplyPatch(target, patch, ConflictMode::Refuse);

    // Kept to show that the second application leaves the scenarios exactly as the first one did.
    const GameData applied = target;
    const patch::ApplyReport again = ApplyPatch(target, patch, ConflictMode::Refuse);
    EXPECT_TRUE(again.alreadyApplied());
    EXPECT_EQ(again.alreadyInPlace, patch.ChangeCount());
    EXPECT_TRUE(target.scn == applied.scn);

    // Reversing swaps old and new values, so the target's present values are what the reversed
    // patch expects, and even Refuse lets it through.
    const patch::ApplyReport undo = ApplyPatch(target, patch::Reversed(patch), ConflictMode::Refuse);
    EXPECT_EQ(undo.applied, patch.ChangeCount());
    ExpectSameFiles(target, before);
    EXPECT_TRUE(patch::Reversed(patch::Reversed(patch)) == patch);
}

// One change of a patch that is otherwise good, spoiled.
struct BadChange {
    const char* name;
    // Receives the valid warTalent change of general 5 and alters it in place; parts it leaves
    // alone keep their valid values.
    std::function<void(FieldChange&)> spoil;
    const char* message;  // part of the refusal
};

void PrintTo(const BadChange& c, std::ostream* out) { *out << c.name; }

class PatchBadChange : public testing::TestWithParam<BadChange> {};

TEST_P(PatchBadChange, IsRefusedByNameAndNothingIsWritten) {
    const BadChange& c = GetParam();
    const GameData& before = SampleData();
    GameData after = before;
    after.scn[0].hed.startYear += 1;
    after.scn[0].bso(5).warTalent = Other(after.scn[0].bso(5).warTalent, 60);
    SetName(after.scn[0].bso(6).givenName, "一");
    // Edited last but listed second: the diff goes by table, so the order is hed 0, gko 2, bso 5,
    // bso 6, and index 2 is the talent.
    after.scn[0].gko(2).cells(9) = static_cast<std::uint8_t>((after.scn[0].gko(2).cells(9) + 1) % 16);
    Patch patch = DiffGames(before, after);
    ASSERT_EQ(patch.scenarios[0].changes.size(), 4u);
    FieldChange& talent = patch.scenarios[0].changes[2];  // hed, gko, then the generals
    ASSERT_EQ(talent.field, "warTalent");
    c.spoil(talent);

    GameData target = before;
    try {
        // Force accepts differing old values, so the error can only come from the spoiled change
        // and not from a conflict.
        ApplyPatch(target, patch, ConflictMode::Force);
        ADD_FAILURE() << "accepted";
    } catch (const OrvelError& error) {
        EXPECT_NE(error.description().find(c.message), std::string::npos) << error.description();
    }
    // The other three changes are valid, yet none of them may be applied when one is refused.
    EXPECT_TRUE(target.scn == before.scn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchBadChange,
    testing::Values(
        BadChange{"UnknownField", [](FieldChange& c) { c.field = "warTalant"; }, "scenario 1 bso 5 warTalant: unknown field"},
        BadChange{"UnknownTable", [](FieldChange& c) { c.table = "bsx"; }, "unknown table \"bsx\""},
        BadChange{"RecordOutOfRange", [](FieldChange& c) { c.record = 533; }, "no record 533 (bso has 1..532)"},
        BadChange{"ElementOfAScalar", [](FieldChange& c) { c.element = 1; }, "give no element"},
        BadChange{"ValueOutOfRange", [](FieldChange& c) { c.newValue = std::int64_t{256}; }, "new value 256 out of range 0..255"},
        BadChange{"OldValueOfTheWrongKind", [](FieldChange& c) { c.oldValue = std::string("x"); }, "old value must be a number"},
        BadChange{"TextForANumber", [](FieldChange& c) { c.newValue = std::string("83"); }, "new value must be a number"},
        BadChange{"UnencodableName",
                  [](FieldChange& c) {
                      c.field = "givenNameText";
                      // Any text will do here: it has the right kind for a name, which leaves the
                      // new value as the reason for refusal.
                      c.oldValue = std::string("x");
                      c.newValue = std::string("😀");
                  },
                  "cannot be stored"},
        BadChange{"NameStoredOtherwise",
                  [](FieldChange& c) {
                      c.field = "givenNameText";
                      c.oldValue = std::string("x");
                      // Half-width kana are stored full-width, which gives ノブナガ, four characters.
                      // A name holds three codes, so ノブナ would be stored. The patch is refused
                      // because the game would not hold the name it asks for.
                      c.newValue = std::string("ﾉﾌﾞﾅｶﾞ");
                  },
                  "would be stored as \"ノブナ\""},
        BadChange{"TwoChangesOfOneValue",
                  [](FieldChange& c) {
                      // The patch already renames general 6 through givenNameText. This change
                      // writes the second code of the same name, so the result would depend on the
                      // order of the two.
                      c.record = 6;
                      c.field = "givenName";
                      c.element = 1;
                  },
                  "bso 6 givenNameText: changes the same value as givenName"},
        BadChange{"ArrayElementOutOfRange",
                  [](FieldChange& c) {
                      c.table = "gko";
                      c.field = "cells";
                      // One past the last element, 72; elements count from 1.
                      c.element = 73;
                  },
                  "cells has elements 1..72"}),
    [](const testing::TestParamInfo<BadChange>& info) { return info.param.name; });

TEST(Patch, RefusesAScenarioTheGameDoesNotHaveAndAListTooLong) {
    const GameData& before = SampleData();
    Patch patch;
    // Scenarios are numbered from 1 and the sample has six, so 7 is the first number without a
    // scenario.
    patch.scenarios.push_back({7, {{"hed", 0, "season", 0, std::int64_t{0}, std::int64_t{1}, {}}}, std::nullopt});
    GameData target = before;
    EXPECT_THROW(ApplyPatch(target, patch, ConflictMode::Force), OrvelError);

    typTIK tooLong;
    tooLong.entries.resize(kMaxTBushouEntries + 1);
    // The old list is the target's own, so no conflict arises and only the length of the new list
    // can be at fault.
    patch.scenarios = {{1, {}, patch::ListChange{before.tik[0], tooLong}}};
    try {
        ApplyPatch(target, patch, ConflictMode::Force);
        ADD_FAILURE() << "accepted";
    } catch (const OrvelError& error) {
        EXPECT_NE(error.description().find("1000 entries"), std::string::npos) << error.description();
    }
    EXPECT_TRUE(target.tik == before.tik);
}

TEST(Patch, DiffRefusesWhatNoScenarioCanCarry) {
    GameData shorter = SampleData();
    // Both vectors lose their last item, so each game is consistent in itself and only the number
    // of scenarios differs.
    shorter.scn.pop_back();
    shorter.tik.pop_back();
    EXPECT_THROW(DiffGames(SampleData(), shorter), OrvelError);

    // An appearance block after the last scenario belongs to none.
    GameData spare = SampleData();
    spare.tik.push_back(spare.tik[0]);
    GameData changed = spare;
    changed.tik.back()(1).appearanceYear ^= 1;
    // The extra block alone is no obstacle. The diff fails only when the block differs, since a
    // patch has no scenario to file that change under.
    EXPECT_TRUE(DiffGames(spare, spare).empty());
    EXPECT_THROW(DiffGames(spare, changed), OrvelError);
}

// --------------------------------------------------------------- JSON form

TEST(PatchJson, RefusesMalformedPatchesWithThePlace) {
    // A valid patch with changes in many tables. The replaced cases each spoil one spot of it, so
    // the message must point to that spot.
    const std::string good = patch::PatchToJson(DiffGames(SampleData(), EditEveryTable(SampleData())));
    // Replaces the first match only, which is why the misspelt "old" is reported as change 1 of
    // scenario 1.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The appearanceYear case adds a member without breaking the syntax: the inserted text ends in
    // a new key, "x", which takes over the original number as its value.
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {replaced("\"orvel-patch\"", "\"orvel-dump\""), "format must be \"orvel-patch\""},
        {replaced("\"version\": 1", "\"version\": 2"), "version 2 out of range 1..1"},
        {replaced("\"old\": ", "\"olde\": "), "scenario 1 change 1: unknown member \"olde\""},
        {replaced("\"table\": \"hed\"", "\"table\": 3"), "table must be a text"},
        {replaced("\"scenario\": 1", "\"scenario\": 0"), "scenario 0 out of range"},
        {replaced("\"appearanceYear\": ", "\"appearanceYear\": 300, \"x\": "), "unknown field \"x\""},
        {"[]", "must be an object"},
        {"{", "malformed JSON"},
    };
    for (const auto& c : cases) {
        try {
            patch::PatchFromJson(c.json);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const OrvelError& error) {
            EXPECT_NE(error.description().find(c.message), std::string::npos) << error.description();
        }
    }
}

}  // namespace
}  // namespace orvel::test
