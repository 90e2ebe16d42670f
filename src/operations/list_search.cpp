#include "operations/list_search.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

#include "archive/error.h"

namespace orvel {

namespace {

constexpr char kProcedure[] = "GSub_SearchList";

icu::Transliterator& KatakanaToHiragana() {
    // Creating a transliterator takes milliseconds; one per thread is kept.
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Katakana-Hiragana", UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !t) throw OrvelError("かな変換を準備できません", kProcedure);
        return t;
    }();
    return *transliterator;
}

// NFKC with case folding takes care of width and case, the transliterator of
// katakana; both texts are folded the same way and then compared plainly.
icu::UnicodeString Fold(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) throw OrvelError("文字列の正規化を準備できません", kProcedure);
    icu::UnicodeString folded = normalizer->normalize(text, status);
    if (U_FAILURE(status)) throw OrvelError("文字列を正規化できません", kProcedure);
    KatakanaToHiragana().transliterate(folded);
    return folded;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The name part of a line: everything after the number prefix.
icu::UnicodeString NamePart(const std::string& line) {
    icu::UnicodeString name = FromUtf8(line);
    return name.remove(0, name.moveIndex32(0, kListLinePrefixChars));
}

}  // namespace

std::optional<int> SearchList(const std::vector<std::string>& items, int focused, std::string_view text) {
    if (text.empty() || items.empty()) return std::nullopt;
    const icu::UnicodeString needle = Fold(FromUtf8(text));
    if (needle.isEmpty()) return std::nullopt;

    const int count = static_cast<int>(items.size());
    const bool focusInList = focused >= 0 && focused < count;
    const int start = focusInList && focused + 1 < count ? focused + 1 : 0;
    auto firstMatch = [&](int from, int to) -> std::optional<int> {
        for (int p = from; p < to; ++p) {
            if (Fold(NamePart(items[static_cast<std::size_t>(p)])).indexOf(needle) >= 0) return p;
        }
        return std::nullopt;
    };
    if (std::optional<int> found = firstMatch(start, count)) return found;
    // The second pass from the top only has the entries above `start` left to try.
    return firstMatch(0, start);
}

}  // namespace orvel
