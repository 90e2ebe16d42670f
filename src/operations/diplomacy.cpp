/*
 * Reads and edits the square matrix in which two daimyo share two cells, one on either side of the
 * diagonal. Readers and setters order the two numbers first, so callers may pass them either way
 * round. The setters share one pair loop, which checks both lists before it writes.
 */
#include "operations/diplomacy.h"

#include <algorithm>

#include "operations/selection.h"

namespace orvel {

namespace {

constexpr char kProcedure[] = "GaikouCells";
constexpr int kCoarseStepLimit = 50;
constexpr int kFineStep = 5;
constexpr int kCoarseStep = 10;
constexpr unsigned kCellMask = 0x0F;

std::uint8_t& Cell(typSCN& scn, int row, int column) { return scn.gko(row).cells(column); }
std::uint8_t Cell(const typSCN& scn, int row, int column) { return scn.gko(row).cells(column); }

void CheckDaimyou(std::span<const int> numbers) { CheckSelection(numbers, kDaimyouCount, kProcedure); }

// Passes the smaller number first. Lists {3, 5} and {3, 4} give the pairs (3, 4), (3, 5) and (4,
// 5); 3 with itself is skipped.
template <class Change>
bool ForEachPair(std::span<const int> first, std::span<const int> second, Change change) {
    CheckDaimyou(first);
    CheckDaimyou(second);
    bool changed = false;
    for (int a : first) {
        for (int b : second) {
            if (a == b) continue;
            change(std::min(a, b), std::max(a, b));
            changed = true;
        }
    }
    return changed;
}

}  // namespace

int GaikouFriendship(const typSCN& scn, int a, int b) {
    const int pair[] = {a, b};
    CheckDaimyou(pair);
    return Cell(scn, std::min(a, b), std::max(a, b));
}

unsigned GaikouRelation(const typSCN& scn, int a, int b) {
    const int pair[] = {a, b};
    CheckDaimyou(pair);
    return Cell(scn, std::max(a, b), std::min(a, b));
}

bool SetGaikouFriendship(typSCN& scn, std::span<const int> first, std::span<const int> second, int level) {
    return ForEachPair(first, second, [&](int x, int y) { Cell(scn, x, y) = static_cast<std::uint8_t>(level & kCellMask); });
}

bool SetGaikouRelation(typSCN& scn, std::span<const int> first, std::span<const int> second, unsigned bit, bool on) {
    return ForEachPair(first, second, [&](int x, int y) {
        std::uint8_t& cell = Cell(scn, y, x);
        // Turning bit 1 off in a cell holding 3 leaves 2.
        cell = static_cast<std::uint8_t>((on ? cell | bit : cell & ~bit) & kCellMask);
    });
}

int FriendshipStepUp(int shown) { return shown >= kMaxFriendshipPercent ? 0 : shown + 1; }

int FriendshipStepDown(int shown) {
    // The limit itself belongs to the coarse range: 55 goes to 50, then 50 goes to 40.
    if (shown > kCoarseStepLimit) return shown - kFineStep;
    if (shown <= 0) return kMaxFriendshipPercent;
    return shown - kCoarseStep;
}

}  // namespace orvel
