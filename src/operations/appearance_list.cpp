/*
 * Inserts, deletes and moves entries of the appearance list and reports what a display of it has
 * to update. Each operation on a selection turns it into ascending positions counted from 0,
 * returns an unchanged result if it is empty, edits in an order that keeps the remaining positions
 * valid, and reports entry numbers counted from 1. List size limits come back as a refusal text,
 * while bad entry numbers and step counts are thrown.
 */
#include "operations/appearance_list.h"
#include "operations/selection.h"

#include <algorithm>

#include "archive/error.h"
#include "archive/messages.h"
#include "operations/clearing.h"

namespace orvel {

namespace {

constexpr int kSingleStep = 1;

// The selection as ascending, distinct list positions (entry − 1); an entry
// outside the list is a caller's fault.
std::vector<int> SelectedPositions(const typTIK& tik, std::span<const int> selected, const char* procedure) {
    std::vector<int> positions = SortedSelection(selected, tik.count(), procedure);
    for (int& p : positions) --p;
    return positions;
}

void CheckSteps(int steps, const char* procedure) {
    if (steps < kSingleStep) throw OrvelError("移動量が不正です: " + std::to_string(steps), procedure);
}

// Moves the entry at position p up by as many of `steps` places as the
// entries piled at the top allow. `stuck` counts the positions taken at the
// top by the entries of this press; the entry joins the pile when it reaches
// it. Returns the entry's new position.
int MoveUpOne(typTIK& tik, int p, int steps, int& stuck) {
    // With entries at positions 1 and 3 and 10 steps, the first has room 1 and lands on 0; the
    // second then has room 3 − 1 = 2 and lands on 1. The pile keeps the entries in their order.
    const int room = p - stuck;
    if (room <= 0) {
        ++stuck;
        return p;
    }
    int e = steps;
    if (steps >= room) {
        e = room;
        ++stuck;
    }
    auto& entries = tik.entries;
    // Carries entry p to p − e and shifts the e entries it passes one place down, keeping their
    // order.
    std::rotate(entries.begin() + (p - e), entries.begin() + p, entries.begin() + p + 1);
    return p - e;
}

// The mirror image: `stuck` is the lowest position not yet taken at the bottom.
int MoveDownOne(typTIK& tik, int p, int steps, int& stuck) {
    const int room = stuck - p;
    if (room <= 0) {
        --stuck;
        return p;
    }
    int e = steps;
    if (steps >= room) {
        e = room;
        --stuck;
    }
    auto& entries = tik.entries;
    std::rotate(entries.begin() + p, entries.begin() + p + 1, entries.begin() + p + e + 1);
    return p + e;
}

std::vector<int> EntryNumbers(const std::vector<int>& positions) {
    std::vector<int> numbers;
    numbers.reserve(positions.size());
    for (const int p : positions) numbers.push_back(p + 1);
    return numbers;
}

AppearanceListChange Refused(const char* text) {
    AppearanceListChange change;
    change.refusal = text;
    return change;
}

}  // namespace

int MoveSteps(bool toEdge, bool ctrlDown, int itemCount) {
    // The item count exceeds any possible distance, and the move routines cut it to the room
    // available.
    if (toEdge) return itemCount;
    return ctrlDown ? kCtrlMoveSteps : kSingleStep;
}

void GSub_AddTBushou(typTIK& tik, int k) {
    if (!tik.Contains(k)) throw OrvelError("登場データの番号が範囲外です: " + std::to_string(k), "GSub_AddTBushou");
    // Entry k counts from 1, so begin() + k is the place just behind it; with k equal to the count
    // this appends.
    tik.entries.insert(tik.entries.begin() + k, typTBS{});
    GSub_ClearTBushou(tik, k + 1);
}

void GSub_DeleteTBushou(typTIK& tik, int k) {
    if (!tik.Contains(k)) throw OrvelError("登場データの番号が範囲外です: " + std::to_string(k), "GSub_DeleteTBushou");
    tik.entries.erase(tik.entries.begin() + (k - 1));
}

AppearanceListChange RegistTBushou(typTIK& tik, std::span<const int> selected) {
    const std::vector<int> positions = SelectedPositions(tik, selected, "RegistTBushou");
    if (positions.empty()) return {};
    if (tik.count() >= kMaxTBushouEntries) return Refused(kMsgCannotAdd);

    // Only the first selected entry matters: with 3 and 5 selected among 10, the new entry is 4
    // and 4..11 are relabelled.
    const int first = positions.front() + 1;
    GSub_AddTBushou(tik, first);

    AppearanceListChange change;
    change.changed = true;
    change.insertedEntry = first + 1;
    change.relabelFirst = first + 1;
    change.relabelLast = tik.count();
    change.selection = {first + 1};
    change.tbushouCount = tik.count();
    return change;
}

AppearanceListChange DeleteSelectedTBushou(typTIK& tik, std::span<const int> selected) {
    const std::vector<int> positions = SelectedPositions(tik, selected, "DeleteSelectedTBushou");
    if (positions.empty()) return {};
    // One entry has to remain, since GSub_AddTBushou can only insert behind an existing one.
    if (tik.count() - static_cast<int>(positions.size()) <= 0) return Refused(kMsgCannotDeleteAll);

    // Runs from the last position to the first, because each erase shifts the entries behind it.
    for (auto p = positions.rbegin(); p != positions.rend(); ++p) GSub_DeleteTBushou(tik, *p + 1);

    const int first = positions.front() + 1;
    AppearanceListChange change;
    change.changed = true;
    // These are the numbers from before the deletion, in ascending order.
    change.removedEntries = EntryNumbers(positions);
    change.relabelFirst = first;
    // Deleting the tail leaves an empty range: without 4 and 5 of five entries it is 4..3, and
    // entry 3 becomes selected.
    change.relabelLast = tik.count();
    // The entry now at the place of the first deleted one, or the new last.
    change.selection = {std::min(first, tik.count())};
    change.tbushouCount = tik.count();
    return change;
}

AppearanceListChange MoveUpSelectedTBushou(typTIK& tik, std::span<const int> selected, int steps) {
    const std::vector<int> positions = SelectedPositions(tik, selected, "MoveUpSelectedTBushou");
    if (positions.empty()) return {};
    CheckSteps(steps, "MoveUpSelectedTBushou");

    std::vector<int> moved;
    moved.reserve(positions.size());
    int stuck = 0;
    // Ascending order is required: a rotation touches nothing below p, so the later positions
    // still name the right entries.
    for (const int p : positions) moved.push_back(MoveUpOne(tik, p, steps, stuck));

    AppearanceListChange change;
    change.changed = true;
    // The range runs from the highest new place to the lowest old one: entries 3 and 5 moved up by
    // 1 relabel 2..5.
    change.relabelFirst = moved.front() + 1;
    change.relabelLast = positions.back() + 1;
    change.selection = EntryNumbers(moved);
    return change;
}

AppearanceListChange MoveDownSelectedTBushou(typTIK& tik, std::span<const int> selected, int steps) {
    const std::vector<int> positions = SelectedPositions(tik, selected, "MoveDownSelectedTBushou");
    if (positions.empty()) return {};
    CheckSteps(steps, "MoveDownSelectedTBushou");

    std::vector<int> moved(positions.size());
    int stuck = tik.count() - 1;
    // Runs from the bottom up for the mirrored reason, yet stores each result in its own slot, so
    // `moved` stays ascending for front() and back().
    for (std::size_t i = positions.size(); i-- > 0;) moved[i] = MoveDownOne(tik, positions[i], steps, stuck);

    AppearanceListChange change;
    change.changed = true;
    change.relabelFirst = positions.front() + 1;
    change.relabelLast = moved.back() + 1;
    change.selection = EntryNumbers(moved);
    return change;
}

}  // namespace orvel
