#include "scenario/scenario_diff.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace orvel {

namespace {

// The record lists of a scenario and where their changes go.
constexpr auto kSections = std::make_tuple(
    std::pair{&ScenarioDiff::hed, &typSCN::hed}, std::pair{&ScenarioDiff::gko, &typSCN::gko},
    std::pair{&ScenarioDiff::evt, &typSCN::evt}, std::pair{&ScenarioDiff::bso, &typSCN::bso},
    std::pair{&ScenarioDiff::sro, &typSCN::sro}, std::pair{&ScenarioDiff::gnd, &typSCN::gnd},
    std::pair{&ScenarioDiff::dmo, &typSCN::dmo}, std::pair{&ScenarioDiff::kun, &typSCN::kun},
    std::pair{&ScenarioDiff::kah, &typSCN::kah}, std::pair{&ScenarioDiff::kni, &typSCN::kni});

template <class F>
void ForEachSection(F&& f) {
    std::apply([&](auto... section) { (f(section.first, section.second), ...); }, kSections);
}

// Record n of a list, of an appearance block, or the one record of a section
// that is a single record (header, events).
template <class T, int N>
T& Slot(RecordList<T, N>& list, int n) { return list(n); }
template <class T, int N>
const T& Slot(const RecordList<T, N>& list, int n) { return list(n); }
inline typTBS& Slot(typTIK& tik, int k) { return tik(k); }
inline const typTBS& Slot(const typTIK& tik, int k) { return tik(k); }
template <class T>
T& Slot(T& record, int) { return record; }

template <class T, int N>
int CountOf(const RecordList<T, N>&) { return N; }
inline int CountOf(const typTIK& tik) { return tik.count(); }
template <class T>
int CountOf(const T&) { return 1; }

template <class E, class L>
void DiffRecords(RecordChanges<E>& out, const L& before, const L& after) {
    for (int n = 1; n <= CountOf(before); ++n) {
        if (Slot(before, n) == Slot(after, n)) continue;
        out.numbers.push_back(n);
        out.before.push_back(Slot(before, n));
        out.after.push_back(Slot(after, n));
    }
}

template <class E, class L>
void ApplyRecords(const RecordChanges<E>& changes, L& target, bool after) {
    const std::vector<E>& values = after ? changes.after : changes.before;
    for (std::size_t i = 0; i < changes.numbers.size(); ++i) Slot(target, changes.numbers[i]) = values[i];
}

EntryRun DiffEntries(const typTIK& before, const typTIK& after) {
    const std::vector<typTBS>& a = before.entries;
    const std::vector<typTBS>& b = after.entries;
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t head = 0;
    while (head < shorter && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    const auto from = static_cast<std::ptrdiff_t>(head);
    return {static_cast<int>(head) + 1, {a.begin() + from, a.end() - static_cast<std::ptrdiff_t>(tail)},
            {b.begin() + from, b.end() - static_cast<std::ptrdiff_t>(tail)}};
}

void ReplaceEntries(typTIK& tik, int first, const std::vector<typTBS>& old, const std::vector<typTBS>& now) {
    const auto at = tik.entries.begin() + (first - 1);
    tik.entries.erase(at, at + static_cast<std::ptrdiff_t>(old.size()));
    tik.entries.insert(tik.entries.begin() + (first - 1), now.begin(), now.end());
}

template <class E>
std::size_t BytesOf(const RecordChanges<E>& changes) {
    return changes.numbers.size() * (sizeof(int) + 2 * sizeof(E));
}

// Record by record: the older "before", the newer "after"; a record back
// where it started is dropped.
template <class E>
RecordChanges<E> MergeRecords(const RecordChanges<E>& older, const RecordChanges<E>& newer) {
    RecordChanges<E> merged;
    std::size_t i = 0;
    std::size_t j = 0;
    auto add = [&merged](int n, const E& before, const E& after) {
        if (before == after) return;
        merged.numbers.push_back(n);
        merged.before.push_back(before);
        merged.after.push_back(after);
    };
    while (i < older.numbers.size() || j < newer.numbers.size()) {
        const bool takeOlder = j == newer.numbers.size() || (i < older.numbers.size() && older.numbers[i] < newer.numbers[j]);
        const bool takeNewer = i == older.numbers.size() || (j < newer.numbers.size() && newer.numbers[j] < older.numbers[i]);
        if (takeOlder) {
            add(older.numbers[i], older.before[i], older.after[i]);
            ++i;
        } else if (takeNewer) {
            add(newer.numbers[j], newer.before[j], newer.after[j]);
            ++j;
        } else {
            add(older.numbers[i], older.before[i], newer.after[j]);
            ++i;
            ++j;
        }
    }
    return merged;
}

}  // namespace

bool ScenarioDiff::empty() const {
    bool none = tbs.empty() && !entries;
    ForEachSection([&](auto changes, auto) { none = none && (this->*changes).empty(); });
    return none;
}

std::size_t ScenarioDiff::Bytes() const {
    std::size_t bytes = sizeof(ScenarioDiff) + BytesOf(tbs);
    ForEachSection([&](auto changes, auto) { bytes += BytesOf(this->*changes); });
    if (entries) bytes += (entries->before.size() + entries->after.size()) * sizeof(typTBS);
    return bytes;
}

ScenarioDiff DiffScenario(int scenario, const typSCN& scnBefore, const typTIK& tikBefore, const typSCN& scnAfter,
                          const typTIK& tikAfter) {
    ScenarioDiff diff;
    diff.scenario = scenario;
    ForEachSection([&](auto changes, auto records) { DiffRecords(diff.*changes, scnBefore.*records, scnAfter.*records); });
    if (tikBefore.count() == tikAfter.count()) {
        DiffRecords(diff.tbs, tikBefore, tikAfter);
    } else {
        diff.entries = DiffEntries(tikBefore, tikAfter);
    }
    return diff;
}

void ApplyBefore(const ScenarioDiff& diff, typSCN& scn, typTIK& tik) {
    ForEachSection([&](auto changes, auto records) { ApplyRecords(diff.*changes, scn.*records, false); });
    ApplyRecords(diff.tbs, tik, false);
    if (diff.entries) ReplaceEntries(tik, diff.entries->first, diff.entries->after, diff.entries->before);
}

void ApplyAfter(const ScenarioDiff& diff, typSCN& scn, typTIK& tik) {
    ForEachSection([&](auto changes, auto records) { ApplyRecords(diff.*changes, scn.*records, true); });
    ApplyRecords(diff.tbs, tik, true);
    if (diff.entries) ReplaceEntries(tik, diff.entries->first, diff.entries->before, diff.entries->after);
}

std::optional<ScenarioDiff> MergeDiffs(const ScenarioDiff& older, const ScenarioDiff& newer) {
    if (older.scenario != newer.scenario || older.entries || newer.entries) return std::nullopt;
    ScenarioDiff merged;
    merged.scenario = older.scenario;
    ForEachSection([&](auto changes, auto) { merged.*changes = MergeRecords(older.*changes, newer.*changes); });
    merged.tbs = MergeRecords(older.tbs, newer.tbs);
    return merged;
}

}  // namespace orvel
