/*
 * Lists of tagged entries are edited by inserting, deleting and moving, and the tests compare the
 * resulting order of tags. Each edit changes the list in place and returns a description for the
 * list on screen: the new selection, the range of labels to rewrite, and the new count if it
 * changed. An edit can also be refused with a message, do nothing for an empty selection, or throw
 * for invalid numbers. Entries and selections are numbered from 1.
 */
#include "operations/appearance_list.h"

#include <gtest/gtest.h>

#include "archive/error.h"
#include "archive/messages.h"
#include "operations/clearing.h"
#include "ops_fixtures.h"

namespace orvel {
namespace {

using test::MakeTaggedList;
using test::Tags;

// A tag is the entry's face number, and a cleared entry has 0xFFFF there. A new entry thus stands
// out among the tags 1, 2, 3 and so on.
constexpr int kEmptyTag = 0xFFFF;
using Numbers = std::vector<int>;

// Builds the expected empty entry with the clearing function itself, so this test follows any
// change to what empty means.
typTBS EmptyEntry() {
    typTIK tik;
    tik.entries.resize(1);
    GSub_ClearTBushou(tik, 1);
    return tik(1);
}

// Inserting after entry 2 of A, B, C puts the new entry at 3 and pushes C to 4. Labels contain the
// position, so both places need new ones, while 1 and 2 keep theirs.
TEST(RegistTBushou, InsertsAnEmptyEntryAfterTheSelectedOne) {
    typTIK tik = MakeTaggedList(3);  // A, B, C
    const AppearanceListChange change = RegistTBushou(tik, Numbers{2});
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(Tags(tik), (Numbers{1, 2, kEmptyTag, 3}));
    EXPECT_EQ(tik(3), EmptyEntry());
    EXPECT_EQ(change.insertedEntry, 3);
    EXPECT_EQ(change.selection, Numbers{3});
    EXPECT_EQ(change.relabelFirst, 3);  // the new entry 003 and C, now 004
    EXPECT_EQ(change.relabelLast, 4);
    EXPECT_EQ(change.tbushouCount, 4);
}

// The selection is deliberately unsorted. First means the lowest number, 2, and not the first in
// the vector, 4.
TEST(RegistTBushou, SeveralSelectedInsertsAfterTheFirstOnly) {
    typTIK tik = MakeTaggedList(5);
    const AppearanceListChange change = RegistTBushou(tik, Numbers{4, 2, 5});
    EXPECT_EQ(Tags(tik), (Numbers{1, 2, kEmptyTag, 3, 4, 5}));
    EXPECT_EQ(change.selection, Numbers{3});
}

TEST(RegistTBushou, RefusedAtTheLimit) {
    typTIK full = MakeTaggedList(kMaxTBushouEntries);
    const typTIK before = full;
    const AppearanceListChange refused = RegistTBushou(full, Numbers{1});
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(refused.refusal, kMsgCannotAdd);
    EXPECT_FALSE(refused.tbushouCount.has_value());
    // A refusal must leave the list exactly as it was and carry no count, so the caller has
    // nothing to update.
    EXPECT_TRUE(full == before);

    typTIK almost = MakeTaggedList(kMaxTBushouEntries - 1);
    // One entry below the limit is still accepted. Entry 998 is the last one, so the new entry is
    // appended at 999.
    EXPECT_EQ(RegistTBushou(almost, Numbers{998}).tbushouCount, kMaxTBushouEntries);
    EXPECT_EQ(Tags(almost).back(), kEmptyTag);
}

// After 2 and 4 are removed from five entries, place 2 holds the old entry 3 and becomes the
// selection. Places 2 and 3 need new labels, as their entries have moved up.
TEST(DeleteTBushou, RemovesTheSelectedEntriesAndSelectsTheFirstPlace) {
    typTIK tik = MakeTaggedList(5);
    const AppearanceListChange change = DeleteSelectedTBushou(tik, Numbers{2, 4});
    EXPECT_EQ(Tags(tik), (Numbers{1, 3, 5}));
    EXPECT_EQ(change.removedEntries, (Numbers{2, 4}));
    EXPECT_EQ(change.selection, Numbers{2});
    EXPECT_EQ(change.relabelFirst, 2);
    EXPECT_EQ(change.relabelLast, 3);
    EXPECT_EQ(change.tbushouCount, 3);
}

TEST(DeleteTBushou, DeletingTheLastSelectsTheNewLast) {
    typTIK tik = MakeTaggedList(4);
    const AppearanceListChange change = DeleteSelectedTBushou(tik, Numbers{3, 4});
    EXPECT_EQ(Tags(tik), (Numbers{1, 2}));
    EXPECT_EQ(change.selection, Numbers{2});
    // A first value above the last stands for an empty range. A loop from first to last then runs
    // zero times and needs no special case.
    EXPECT_GT(change.relabelFirst, change.relabelLast);  // nothing left to renumber
    EXPECT_EQ(change.tbushouCount, 2);
}

// The list must keep at least one entry, so selecting them all is refused as a whole and not
// partly carried out.
TEST(DeleteTBushou, DeletingEveryEntryIsRefused) {
    typTIK tik = MakeTaggedList(3);
    const AppearanceListChange change = DeleteSelectedTBushou(tik, Numbers{1, 2, 3});
    EXPECT_FALSE(change.changed);
    EXPECT_EQ(change.refusal, kMsgCannotDeleteAll);
    EXPECT_EQ(Tags(tik), (Numbers{1, 2, 3}));
}

TEST(AppearanceList, NoSelectionDoesNothing) {
    typTIK tik = MakeTaggedList(3);
    for (const AppearanceListChange& change :
         {RegistTBushou(tik, Numbers{}), DeleteSelectedTBushou(tik, Numbers{}),
          MoveUpSelectedTBushou(tik, Numbers{}, 1), MoveDownSelectedTBushou(tik, Numbers{}, 1)}) {
        EXPECT_FALSE(change.changed);
        // The empty refusal text separates this from a forbidden edit: there is no message to
        // show.
        EXPECT_TRUE(change.refusal.empty());
    }
    EXPECT_EQ(Tags(tik), (Numbers{1, 2, 3}));
}

// Both the entry number and the step count are checked, so a move by 0 steps is an error too. The
// unchanged tags show that the check comes before any edit.
TEST(AppearanceList, SelectionOutsideTheListIsAnError) {
    typTIK tik = MakeTaggedList(3);
    EXPECT_THROW(DeleteSelectedTBushou(tik, Numbers{4}), OrvelError);
    EXPECT_THROW(MoveUpSelectedTBushou(tik, Numbers{0}, 1), OrvelError);
    EXPECT_THROW(MoveUpSelectedTBushou(tik, Numbers{2}, 0), OrvelError);
    EXPECT_EQ(Tags(tik), (Numbers{1, 2, 3}));
}

// The first flag gives the whole list length and wins when both are set. The second alone gives
// 10, and neither gives 1.
TEST(AppearanceList, MoveSteps) {
    EXPECT_EQ(MoveSteps(false, false, 40), 1);
    EXPECT_EQ(MoveSteps(false, true, 40), 10);
    EXPECT_EQ(MoveSteps(true, true, 40), 40);
}

struct MoveCase {
    const char* name;
    int count;
    Numbers selected;
    bool up;
    int steps;
    Numbers order;      // tags afterwards
    Numbers selection;  // entries selected afterwards
};

// GoogleTest finds this function by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveTBushou : public ::testing::TestWithParam<MoveCase> {};

// A selected entry moves by the step count or until it meets the edge or a selected entry already
// resting there. With 1 and 4 selected out of five, one step up leaves 1 in place and brings 4 to
// 3, giving 1, 2, 4, 3, 5. Entries 3 and 8 moved up by 10 end at 1 and 2, in their old order.
TEST_P(MoveTBushou, SelectedKeepTheirOrderAndPileUpAtTheEdge) {
    const MoveCase& c = GetParam();
    typTIK tik = MakeTaggedList(c.count);
    const AppearanceListChange change = c.up ? MoveUpSelectedTBushou(tik, c.selected, c.steps)
                                             : MoveDownSelectedTBushou(tik, c.selected, c.steps);
    // A valid move reports a change even when the entries already rest at the edge and the order
    // stays the same.
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(Tags(tik), c.order);
    EXPECT_EQ(change.selection, c.selection);
    // A move does not alter the length of the list, so no count is returned.
    EXPECT_FALSE(change.tbushouCount.has_value());
    // Every place whose entry changed is inside the range to relabel.
    for (int k = 1; k <= c.count; ++k) {
        // Tags start equal to their positions, so a mismatch marks a place with a different entry.
        // The range may be wider than needed but must not miss such a place.
        if (tik(k).general.faceNo != k) {
            EXPECT_GE(k, change.relabelFirst);
            EXPECT_LE(k, change.relabelLast);
        }
    }
}

// Items of the list are entries − 1: "items 0 and 3" are entries 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTBushou,
    ::testing::Values(
        MoveCase{"UpWithTheFirstAtTheTop", 5, {1, 4}, true, 1, {1, 2, 4, 3, 5}, {1, 3}},
        MoveCase{"UpByTenLimitedByTheRoom", 10, {6, 7}, true, 10, {6, 7, 1, 2, 3, 4, 5, 8, 9, 10}, {1, 2}},
        MoveCase{"UpToTheTop", 10, {3, 8}, true, 10, {3, 8, 1, 2, 4, 5, 6, 7, 9, 10}, {1, 2}},
        MoveCase{"UpAlreadyAtTheTop", 4, {1, 2}, true, 1, {1, 2, 3, 4}, {1, 2}},
        MoveCase{"UpAdjacentNeverPass", 4, {2, 3}, true, 1, {2, 3, 1, 4}, {1, 2}},
        MoveCase{"UpByOneApart", 6, {3, 5}, true, 1, {1, 3, 2, 5, 4, 6}, {2, 4}},
        MoveCase{"DownToTheBottom", 6, {2, 5}, false, 6, {1, 3, 4, 6, 2, 5}, {5, 6}},
        MoveCase{"DownWithTheLastAtTheBottom", 6, {4, 6}, false, 1, {1, 2, 3, 5, 4, 6}, {5, 6}},
        MoveCase{"DownAlreadyAtTheBottom", 6, {5, 6}, false, 1, {1, 2, 3, 4, 5, 6}, {5, 6}},
        MoveCase{"DownByTenPilesUp", 8, {1, 2}, false, 10, {3, 4, 5, 6, 7, 8, 1, 2}, {7, 8}},
        MoveCase{"DownByTwo", 7, {2, 3}, false, 2, {1, 4, 5, 2, 3, 6, 7}, {4, 5}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Moving 3 and 8 up to 1 and 2 disturbs the places from 1 to 8. Moving 1 and 2 down by one ends at
// 3, so that range runs from the first old place to the last new one.
TEST(MoveTBushou, RelabelRangeRunsFromTheFirstMovedToTheLastOldPlace) {
    typTIK tik = MakeTaggedList(10);
    const AppearanceListChange up = MoveUpSelectedTBushou(tik, Numbers{3, 8}, 10);
    EXPECT_EQ(up.relabelFirst, 1);
    EXPECT_EQ(up.relabelLast, 8);
    const AppearanceListChange down = MoveDownSelectedTBushou(tik, Numbers{1, 2}, 1);
    EXPECT_EQ(down.relabelFirst, 1);
    EXPECT_EQ(down.relabelLast, 3);
}

// The other tests look only at the tag. This one changes further fields and compares the full
// entry, so a move that copies only part of it fails.
TEST(MoveTBushou, EntriesMoveWhole) {
    typTIK tik = MakeTaggedList(3);
    tik(3).appearanceYear = 77;
    tik(3).appearanceShiro = 5;
    const typTBS third = tik(3);
    MoveUpSelectedTBushou(tik, Numbers{3}, 2);
    EXPECT_EQ(tik(1), third);
}

}  // namespace
}  // namespace orvel
