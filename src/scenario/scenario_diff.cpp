#include "scenario/scenario_diff.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>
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

template <class E>
std::uint8_t* BytesOf(E& record) {
    static_assert(std::is_trivially_copyable_v<E>);
    return reinterpret_cast<std::uint8_t*>(&record);
}
template <class E>
const std::uint8_t* BytesOf(const E& record) {
    static_assert(std::is_trivially_copyable_v<E>);
    return reinterpret_cast<const std::uint8_t*>(&record);
}

// Record n's run from its first to its last changed byte.
template <class E>
void AddSpan(RecordChanges<E>& out, int n, const E& before, const E& after) {
    if (before == after) return;
    const std::uint8_t* b = BytesOf(before);
    const std::uint8_t* a = BytesOf(after);
    std::size_t first = 0;
    while (first < sizeof(E) && b[first] == a[first]) ++first;
    if (first == sizeof(E)) return;
    std::size_t last = sizeof(E) - 1;
    while (b[last] == a[last]) --last;
    out.spans.push_back({n, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last - first + 1)});
    out.before.insert(out.before.end(), b + first, b + last + 1);
    out.after.insert(out.after.end(), a + first, a + last + 1);
}

template <class E, class L>
void DiffRecords(RecordChanges<E>& out, const L& before, const L& after) {
    for (int n = 1; n <= CountOf(before); ++n) AddSpan(out, n, Slot(before, n), Slot(after, n));
}

// Writes each run of `bytes` (before or after) into its record.
template <class E, class L>
void WriteSpans(const RecordChanges<E>& changes, const std::vector<std::uint8_t>& bytes, L& target) {
    std::size_t at = 0;
    for (const auto& span : changes.spans) {
        std::memcpy(BytesOf(Slot(target, span.number)) + span.offset, bytes.data() + at, span.length);
        at += span.length;
    }
}

template <class E, class L>
void ApplyRecords(const RecordChanges<E>& changes, L& target, bool after) {
    WriteSpans(changes, after ? changes.after : changes.before, target);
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
std::size_t MemoryOf(const RecordChanges<E>& changes) {
    return changes.spans.capacity() * sizeof(changes.spans.front()) + changes.before.capacity() + changes.after.capacity();
}

// Record by record, from the scenario as the newer step left it: undoing the
// newer step and then the older one gives the record before both; a record
// back where it started is dropped.
template <class E, class L>
RecordChanges<E> MergeRecords(const RecordChanges<E>& older, const RecordChanges<E>& newer, const L& now) {
    std::vector<int> numbers;
    for (const auto* changes : {&older, &newer}) {
        for (const auto& span : changes->spans) numbers.push_back(span.number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const auto undoOnto = [](const RecordChanges<E>& changes, int n, E& record) {
        std::size_t at = 0;
        for (const auto& span : changes.spans) {
            if (span.number == n) std::memcpy(BytesOf(record) + span.offset, changes.before.data() + at, span.length);
            at += span.length;
        }
    };
    RecordChanges<E> merged;
    for (int n : numbers) {
        const E& after = Slot(now, n);
        E before = after;
        undoOnto(newer, n, before);
        undoOnto(older, n, before);
        AddSpan(merged, n, before, after);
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
    std::size_t bytes = sizeof(ScenarioDiff) + MemoryOf(tbs);
    ForEachSection([&](auto changes, auto) { bytes += MemoryOf(this->*changes); });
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

std::optional<ScenarioDiff> MergeDiffs(const ScenarioDiff& older, const ScenarioDiff& newer, const typSCN& scn,
                                       const typTIK& tik) {
    if (older.scenario != newer.scenario || older.entries || newer.entries) return std::nullopt;
    ScenarioDiff merged;
    merged.scenario = older.scenario;
    ForEachSection([&](auto changes, auto records) {
        merged.*changes = MergeRecords(older.*changes, newer.*changes, scn.*records);
    });
    merged.tbs = MergeRecords(older.tbs, newer.tbs, tik);
    return merged;
}

}  // namespace orvel
