/*
 * Checks that a ScenarioDiff can carry a scenario and its appearance entries from after to before
 * and back again, while keeping only what changed. DiffScenario builds the diff from both states,
 * and ApplyBefore and ApplyAfter then work in place on a state that must already be at the
 * opposite end. MergeDiffs joins two consecutive steps, and also takes the state reached after the
 * second one.
 */
#include <gtest/gtest.h>

#include <random>

#include "scenario/scenario_codec.h"
#include "scenario/scenario_diff.h"

namespace orvel {
namespace {

// Going through the reader keeps the fields within what a block can store, such as diplomacy cells
// from 0 to 15.
typSCN RandomScenario(unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes block(kScenarioBlockSize);
    for (auto& b : block) b = static_cast<std::uint8_t>(byte(engine));
    return GFnc_ReadSCN(block);
}

typTIK Entries(int count) {
    typTIK tik;
    for (int k = 1; k <= count; ++k) {
        typTBS entry;
        // The year wraps at 256, so entry 257 gets year 1 again; merit keeps the full number and
        // still tells the entries apart.
        entry.appearanceYear = static_cast<std::uint8_t>(k);
        entry.general.merit = k;
        tik.entries.push_back(entry);
    }
    return tik;
}

struct Edited {
    typSCN scn;
    typTIK tik;
};

// Undo and redo give back exactly both sides, and only changed records are kept.
void ExpectRoundTrip(const Edited& before, const Edited& after, std::size_t records) {
    const ScenarioDiff diff = DiffScenario(2, before.scn, before.tik, after.scn, after.tik);
    Edited state = after;
    // Starts from after, as an undo would; the redo below then runs on the undone state, not on a
    // fresh copy.
    ApplyBefore(diff, state.scn, state.tik);
    EXPECT_TRUE(state.scn == before.scn);
    EXPECT_TRUE(state.tik == before.tik);
    ApplyAfter(diff, state.scn, state.tik);
    EXPECT_TRUE(state.scn == after.scn);
    EXPECT_TRUE(state.tik == after.tik);
    const std::size_t kept =
        diff.spans.size() + (diff.entries ? diff.entries->before.size() + diff.entries->after.size() : 0);
    EXPECT_EQ(kept, records);
}

TEST(ScenarioDiff, KeepsOnlyTheChangedRecordsAndRestoresBothSides) {
    const Edited start{RandomScenario(5), Entries(6)};
    struct Case {
        const char* what;
        void (*edit)(Edited&);
        std::size_t records;
    };
    // Flipping the lowest bit with ^= 1 changes any random value and keeps it in range, which a
    // constant could not promise. With an equal entry count a changed entry costs 1, but when the
    // count changes the entries before and after are added up: full replacement gives 6 + 2 = 8.
    // Its years 99 and 98 keep the new entries from matching old ones.
    const Case cases[] = {
        {"nothing", [](Edited&) {}, 0},
        {"one field of one general", [](Edited& e) { e.scn.bso(200).warTalent ^= 1; }, 1},
        {"a field of 532 generals", [](Edited& e) { for (auto& g : e.scn.bso) g.loyalty ^= 1; }, 532},
        {"header and events", [](Edited& e) { e.scn.hed.season ^= 1; e.scn.evt.tbushouCount ^= 1; }, 2},
        {"one diplomacy cell and a court rank",
         [](Edited& e) { e.scn.gko(3).cells(4) ^= 1; e.scn.kni(250).grade ^= 1; }, 2},
        {"an appearance entry", [](Edited& e) { e.tik(6).general.sex ^= 1; }, 1},
        {"two entries swapped", [](Edited& e) { std::swap(e.tik.entries[1], e.tik.entries[2]); }, 2},
        {"an entry inserted", [](Edited& e) { e.tik.entries.insert(e.tik.entries.begin() + 3, typTBS{}); }, 1},
        {"the last entry removed", [](Edited& e) { e.tik.entries.pop_back(); }, 1},
        {"every entry replaced", [](Edited& e) { e.tik = Entries(2); e.tik(1).appearanceYear = 99; e.tik(2).appearanceYear = 98; }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edited after = start;
        c.edit(after);
        ExpectRoundTrip(start, after, c.records);
    }
}

TEST(ScenarioDiff, OneFieldOfOneRecordCostsBytesNotTheScenario) {
    const typSCN scn = RandomScenario(9);
    typSCN edited = scn;
    edited.bso(1).politicsTalent ^= 1;
    const typTIK tik = Entries(300);
    const ScenarioDiff diff = DiffScenario(0, scn, tik, edited, tik);
    // The one byte, before and after, and where it goes: no list of each table.
    EXPECT_LT(diff.Bytes(), 128u);
    ASSERT_EQ(diff.spans.size(), 1u);
    // One byte for the old value and one for the new.
    EXPECT_EQ(diff.bytes.size(), 2u);
    EXPECT_TRUE(DiffScenario(0, scn, tik, scn, tik).empty());
    EXPECT_FALSE(diff.empty());
}

TEST(ScenarioDiff, MergedStepsRunFromTheFirstBeforeToTheLastAfter) {
    const typTIK tik = Entries(3);
    const typSCN a = RandomScenario(11);
    typSCN b = a;
    b.sro(12).defense = 1;
    b.sro(15).defense = 1;
    typSCN c = b;
    c.sro(12).defense = 12;
    c.sro(20).defense = 20;
    // Record 12 changes in both steps, so the merged diff must hold its value from a and its value
    // from c, not the 1 in between; 15 and 20 each come from one step only.
    const auto merged = MergeDiffs(DiffScenario(1, a, tik, b, tik), DiffScenario(1, b, tik, c, tik), c, tik);
    ASSERT_TRUE(merged);
    typSCN state = c;
    typTIK entries = tik;
    ApplyBefore(*merged, state, entries);
    EXPECT_TRUE(state == a);
    ApplyAfter(*merged, state, entries);
    EXPECT_TRUE(state == c);

    // Back where it started: nothing is left to undo.
    const auto back = MergeDiffs(DiffScenario(1, a, tik, b, tik), DiffScenario(1, b, tik, a, tik), a, tik);
    // A merge that cancels out still returns a diff, an empty one; a false result is kept for
    // steps that cannot be joined.
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->empty());

    // A change of the entry count does not merge; neither do two scenarios.
    typTIK longer = tik;
    longer.entries.push_back(typTBS{});
    // The first step takes the entry count from 3 to 4, which is enough to refuse the merge
    // although the second step leaves it at 4.
    EXPECT_FALSE(MergeDiffs(DiffScenario(1, a, tik, a, longer), DiffScenario(1, a, longer, b, longer), b, longer));
    EXPECT_FALSE(MergeDiffs(DiffScenario(1, a, tik, b, tik), DiffScenario(2, b, tik, c, tik), c, tik));
}

}  // namespace
}  // namespace orvel
