// Fixed-size record lists numbered from 1, as the game numbers its records:
// list(1) is the first record. A number outside 1..N is an OrvelError, never a
// silent neighbour.
#pragma once

#include <array>
#include <cstddef>

namespace orvel {

// The failure of a record number outside its list or section. Out of line,
// so that an access inlines to one compare, which the compiler folds away in
// a loop over the list.
[[noreturn]] void RefuseRecordNumber(int n, const char* procedure);

template <class T, int N>
class RecordList {
public:
    static constexpr int kCount = N;

    T& operator()(int n) { return items_[Index(n)]; }
    const T& operator()(int n) const { return items_[Index(n)]; }

    static constexpr bool Contains(int n) { return n >= 1 && n <= N; }
    static constexpr int size() { return N; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const RecordList&) const = default;

private:
    static std::size_t Index(int n) {
        if (!Contains(n)) RefuseRecordNumber(n, "RecordList");
        return static_cast<std::size_t>(n - 1);
    }
    std::array<T, N> items_{};
};

}  // namespace orvel
