// Conversion between the game's stored character codes (code page 932, one
// integer per character: lead byte × 256 + trail byte) and UTF-8 text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

using NameCodes = std::vector<std::int32_t>;

// Shown for a stored code that has no character (so the name stays visibly
// damaged rather than silently shorter).
inline constexpr char kUnmappableSubstitute[] = "〓";

// The two four-character family names and the code triples the game reserves.
inline constexpr char kChousokabe[] = "長宗我部";
inline constexpr char kKousokabe[] = "香宗我部";
inline constexpr std::array<std::int32_t, 3> kChousokabeCodes{0xEC8C, 0xEC8D, 0xEC8E};
inline constexpr std::array<std::int32_t, 3> kKousokabeCodes{0xEC8F, 0xEC8D, 0xEC8E};

// Characters of every non-zero code in order; zero codes are skipped wherever
// they stand. A code without a character (or outside 1..0xFFFF) shows as
// kUnmappableSubstitute.
std::string GFnc_ConvertValString(std::span<const std::int32_t> codes);

// Half-width to full-width, cut to maxChars characters (the cut text goes to
// storedText), encoded in code page 932 and padded or cut to exactly maxChars
// codes. Empty result, storedText unchanged, when a character cannot be
// encoded as a double-byte code (a single-byte one included: two of them
// would otherwise pair into one bogus code). A negative maxChars counts as 0.
NameCodes GFnc_ConvertStringVal(std::string_view text, int maxChars, std::string& storedText);

// The first character of `text` (after ToFullWidth) that has no double-byte
// code, as UTF-8; empty when every character has one.
std::string FirstUnstorableChar(std::string_view text);

// Three-slot family or given name; the two special triples give their
// four-character names.
std::string GFnc_ConvertNameStr(std::int32_t c1, std::int32_t c2, std::int32_t c3);

// Three codes for a family or given name (the special triples for the two
// four-character names, storedText then being the name itself); otherwise
// GFnc_ConvertStringVal(text, 3, storedText).
NameCodes GFnc_ConvertNameVal(std::string_view text, std::string& storedText);

// Half-width letters, digits, spaces and katakana to their full-width forms.
std::string ToFullWidth(std::string_view text);

// Whole texts in code page 932, converted as the names are, so a character
// of a name converts to the same code in a file.
struct DecodedText {
    std::string text;  // UTF-8; up to the failure when there is one
    // Offset of the first byte sequence that has no character.
    std::optional<std::size_t> invalidAt;
};
DecodedText DecodeCodePage932(std::string_view bytes);
// OrvelError naming the first character that code page 932 cannot encode.
std::string EncodeCodePage932(std::string_view text);

// Bytes of `text` that are valid UTF-8 from its start (its size when all are).
std::size_t ValidUtf8Length(std::string_view text);

}  // namespace orvel
