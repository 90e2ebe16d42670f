// The comparison of two games as the window and the tools read it: the
// per-table counts of the load summary and the change lines with their
// records, unsaved ones marked.
#include <gtest/gtest.h>

#include "operations/list_lines.h"
#include "operations/patch_diff.h"
#include "operations/patch_text.h"
#include "ops_fixtures.h"
#include "scenario/game_data.h"

namespace orvel::test {
namespace {

// Pushes one scenario and one three-entry appearance list per step, so scn[i] and tik[i] belong
// together.
GameData MakeGame(int scenarios) {
    GameData game;
    for (int i = 0; i < scenarios; ++i) {
        game.scn.push_back(*MakeScenario());
        game.tik.push_back(MakeTaggedList(3));
    }
    return game;
}

// Scenario numbers in the result start at 1: the change to scn[0] comes back as scenario 1. Tables
// without a difference give no element, which leaves three here.
TEST(CountChanges, CountsRecordsAndStoredFieldsPerTableChainLinksIncluded) {
    const GameData before = MakeGame(2);
    GameData after = before;
    after.scn[1].bso(5).warTalent = 90;
    after.scn[1].bso(5).charisma = 80;
    after.scn[1].bso(9).nextGeneral = 3;  // a chain link counts here
    after.scn[1].bso(9).familyName[0] = 0x8140;  // an array counts once
    after.scn[1].bso(9).familyName[1] = 0x8140;
    after.scn[0].hed.startYear = 86;
    // Dropping entry 3 counts as removed, not as a changed record, so the edit of entry 1 below
    // leaves records at 1.
    after.tik[1].entries.pop_back();
    after.tik[1](1).general.warTalent = 7;

    const std::vector<patch::TableChange> changes = patch::CountChanges(before, after);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].scenario, 1);
    EXPECT_EQ(changes[0].table, "hed");
    EXPECT_EQ(changes[0].fields, 1);
    EXPECT_EQ(changes[1].table, "bso");
    EXPECT_EQ(changes[1].records, 2);
    // General 5 gives two fields and general 9 gives nextGeneral and familyName, which makes four.
    EXPECT_EQ(changes[1].fields, 4);
    EXPECT_EQ(changes[2].table, kAppearanceTable);
    EXPECT_EQ(changes[2].records, 1);
    EXPECT_EQ(changes[2].removed, 1);
    EXPECT_TRUE(patch::CountChanges(before, before).empty());
}

// A line exists where current differs from originals, and its mark depends on whether current also
// differs from saved. The lines come out in the order bso, sro, dmo, although the edits were made
// in another order.
TEST(ChangeListLines, NameTheRecordAndMarkWhatTheSavedFilesDoNotHold) {
    const GameData originals = MakeGame(1);
    GameData saved = originals;
    saved.scn[0].bso(5).warTalent = 90;
    GameData current = saved;
    current.scn[0].sro(3).defense = 40;
    current.scn[0].bso(5).warTalent = 91;  // saved once, changed again
    current.scn[0].dmo(2).daimyouBushou = 5;

    const std::vector<patch::ChangeListLine> lines = patch::ChangeListLines(originals, saved, current);
    ASSERT_EQ(lines.size(), 3u);
    // The old value is that of the originals, so the line reads 0 → 91 and the saved 90 does not
    // appear.
    EXPECT_EQ(lines[0].text, "シナリオ1 武将 005 戦才 0 → 91");
    EXPECT_EQ(lines[0].table, "bso");
    EXPECT_EQ(lines[0].record, 5);
    EXPECT_TRUE(lines[0].unsaved);
    EXPECT_EQ(lines[1].text, "シナリオ1 城 003 城郭 0 → 40");
    EXPECT_EQ(lines[2].text, std::string("シナリオ1 大名 002 大名 ") + kPickerNoneLine + " → " + ListLine(5, ""));

    // With current passed as the saved game too, the differences from the originals remain but no
    // line may be marked.
    const std::vector<patch::ChangeListLine> afterSave = patch::ChangeListLines(originals, current, current);
    for (const patch::ChangeListLine& line : afterSave) EXPECT_FALSE(line.unsaved) << line.text;
    EXPECT_TRUE(patch::ChangeListLines(originals, originals, originals).empty());
}

}  // namespace
}  // namespace orvel::test
