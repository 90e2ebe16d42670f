#include "scenario/scenario_diff.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "scenario/scenario_tables.h"

namespace orvel {

namespace {

using Span = ScenarioDiff::Span;

// Calls f(list, pick) for every record list of a scenario, numbered as
// Span::list numbers them; pick(scn, tik) is the list of a scenario.
template <class F>
void ForEachList(F&& f) {
    std::uint8_t list = 0;
    ForEachScenarioTable([&](auto member) { f(list++, [member](auto& scn, auto&) -> auto& { return scn.*member; }); });
    f(list, [](auto&, auto& tik) -> auto& { return tik; });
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

template <class L>
using RecordOf = std::remove_cvref_t<decltype(Slot(std::declval<L&>(), 1))>;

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

// Builds a diff span by span. The runs before and after are gathered apart
// and kept in one block of their exact size.
class DiffBuilder {
public:
    explicit DiffBuilder(int scenario) { diff_.scenario = scenario; }

    // Record n's run from its first to its last changed byte.
    template <class E>
    void Add(std::uint8_t list, int n, const E& before, const E& after) {
        static_assert(sizeof(E) <= std::numeric_limits<std::uint16_t>::max());
        if (before == after) return;
        const std::uint8_t* b = BytesOf(before);
        const std::uint8_t* a = BytesOf(after);
        std::size_t first = 0;
        while (first < sizeof(E) && b[first] == a[first]) ++first;
        if (first == sizeof(E)) return;
        std::size_t last = sizeof(E) - 1;
        while (b[last] == a[last]) --last;
        const auto length = static_cast<std::uint16_t>(last - first + 1);
        diff_.spans.push_back({n, static_cast<std::uint16_t>(first), length, list});
        before_.insert(before_.end(), b + first, b + last + 1);
        after_.insert(after_.end(), a + first, a + last + 1);
    }

    ScenarioDiff Finish(std::unique_ptr<EntryRun> entries) {
        diff_.spans.shrink_to_fit();
        diff_.bytes.reserve(before_.size() + after_.size());
        diff_.bytes.insert(diff_.bytes.end(), before_.begin(), before_.end());
        diff_.bytes.insert(diff_.bytes.end(), after_.begin(), after_.end());
        diff_.entries = std::move(entries);
        return std::move(diff_);
    }

private:
    ScenarioDiff diff_;
    std::vector<std::uint8_t> before_;
    std::vector<std::uint8_t> after_;
};

// Writes each span's bytes, before or after, into its record.
void WriteRuns(const ScenarioDiff& diff, typSCN& scn, typTIK& tik, bool after) {
    const std::uint8_t* run = diff.bytes.data() + (after ? diff.bytes.size() / 2 : 0);
    auto span = diff.spans.begin();
    ForEachList([&](std::uint8_t list, auto pick) {
        auto& records = pick(scn, tik);
        for (; span != diff.spans.end() && span->list == list; ++span) {
            std::memcpy(BytesOf(Slot(records, span->number)) + span->offset, run, span->length);
            run += span->length;
        }
    });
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

// Where each span's bytes before the edit begin in diff.bytes.
std::vector<std::size_t> RunStarts(const ScenarioDiff& diff) {
    std::vector<std::size_t> starts;
    starts.reserve(diff.spans.size());
    std::size_t at = 0;
    for (const Span& span : diff.spans) {
        starts.push_back(at);
        at += span.length;
    }
    return starts;
}

// Puts record n of `list`, as `diff` left it, back as it was before `diff`;
// a record `diff` did not change stays.
template <class E>
void UndoOnto(const ScenarioDiff& diff, const std::vector<std::size_t>& starts, std::uint8_t list, int n, E& record) {
    const auto span = std::lower_bound(diff.spans.begin(), diff.spans.end(), std::pair{list, n},
                                       [](const Span& s, const std::pair<std::uint8_t, int>& key) {
                                           return std::pair{s.list, s.number} < key;
                                       });
    if (span == diff.spans.end() || span->list != list || span->number != n) return;
    const auto i = static_cast<std::size_t>(span - diff.spans.begin());
    std::memcpy(BytesOf(record) + span->offset, diff.bytes.data() + starts[i], span->length);
}

}  // namespace

std::size_t ScenarioDiff::Bytes() const {
    std::size_t total = sizeof(ScenarioDiff) + spans.capacity() * sizeof(Span) + bytes.capacity();
    if (entries) total += sizeof(EntryRun) + (entries->before.capacity() + entries->after.capacity()) * sizeof(typTBS);
    return total;
}

ScenarioDiff DiffScenario(int scenario, const typSCN& scnBefore, const typTIK& tikBefore, const typSCN& scnAfter,
                          const typTIK& tikAfter) {
    const bool sameCount = tikBefore.count() == tikAfter.count();
    DiffBuilder diff(scenario);
    ForEachList([&](std::uint8_t list, auto pick) {
        const auto& before = pick(scnBefore, tikBefore);
        const auto& after = pick(scnAfter, tikAfter);
        // Appearance entries whose count changed are one run of entries instead.
        if (CountOf(before) != CountOf(after)) return;
        for (int n = 1; n <= CountOf(before); ++n) diff.Add(list, n, Slot(before, n), Slot(after, n));
    });
    return diff.Finish(sameCount ? nullptr : std::make_unique<EntryRun>(DiffEntries(tikBefore, tikAfter)));
}

void ApplyBefore(const ScenarioDiff& diff, typSCN& scn, typTIK& tik) {
    WriteRuns(diff, scn, tik, false);
    if (diff.entries) ReplaceEntries(tik, diff.entries->first, diff.entries->after, diff.entries->before);
}

void ApplyAfter(const ScenarioDiff& diff, typSCN& scn, typTIK& tik) {
    WriteRuns(diff, scn, tik, true);
    if (diff.entries) ReplaceEntries(tik, diff.entries->first, diff.entries->before, diff.entries->after);
}

// Record by record, from the scenario as the newer step left it: undoing the
// newer step and then the older one gives the record before both; a record
// back where it started is dropped.
std::optional<ScenarioDiff> MergeDiffs(const ScenarioDiff& older, const ScenarioDiff& newer, const typSCN& scn,
                                       const typTIK& tik) {
    if (older.scenario != newer.scenario || older.entries || newer.entries) return std::nullopt;
    const std::vector<std::size_t> olderStarts = RunStarts(older);
    const std::vector<std::size_t> newerStarts = RunStarts(newer);
    DiffBuilder merged(older.scenario);
    ForEachList([&](std::uint8_t list, auto pick) {
        const auto& now = pick(scn, tik);
        std::vector<int> numbers;
        for (const ScenarioDiff* diff : {&older, &newer}) {
            for (const Span& span : diff->spans) {
                if (span.list == list) numbers.push_back(span.number);
            }
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (int n : numbers) {
            const RecordOf<decltype(now)> after = Slot(now, n);
            auto before = after;
            UndoOnto(newer, newerStarts, list, n, before);
            UndoOnto(older, olderStarts, list, n, before);
            merged.Add(list, n, before, after);
        }
    });
    return merged.Finish(nullptr);
}

}  // namespace orvel
