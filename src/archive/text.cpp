#include "archive/text.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "archive/error.h"

namespace orvel {

namespace {

constexpr char kCodePage932[] = "windows-31j";
constexpr std::int32_t kByteBase = 256;
constexpr std::int32_t kMaxCode = 0xFFFF;
constexpr int kDoubleByteLength = 2;
constexpr int kNameSlots = 3;  // characters of a family or of a given name

// One converter for the whole run; the STOP callbacks make an invalid byte
// sequence or an unencodable character an error instead of a silent
// substitution.
UConverter* Converter() {
    struct Holder {
        UConverter* converter = nullptr;
        Holder() {
            UErrorCode status = U_ZERO_ERROR;
            converter = ucnv_open(kCodePage932, &status);
            if (U_FAILURE(status)) throw OrvelError("コードページ932の変換器を開けません", "GFnc_ConvertValString");
            status = U_ZERO_ERROR;
            ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
            ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        }
        ~Holder() { ucnv_close(converter); }
    };
    thread_local Holder holder;
    ucnv_reset(holder.converter);
    return holder.converter;
}

icu::Transliterator& FullWidthTransliterator() {
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Halfwidth-Fullwidth", UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !t) throw OrvelError("全角変換を準備できません", "GFnc_ConvertStringVal");
        return t;
    }();
    return *transliterator;
}

// The character of one stored code, or kUnmappableSubstitute.
std::string ConvertCode(std::int32_t code) {
    char bytes[2];
    int length = 0;
    if (code >= kByteBase) {
        bytes[length++] = static_cast<char>((code / kByteBase) & 0xFF);
    }
    bytes[length++] = static_cast<char>(code % kByteBase);
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = ucnv_toUChars(Converter(), units, 4, bytes, length, &status);
    if (U_FAILURE(status) || count == 0) return kUnmappableSubstitute;
    std::string out;
    icu::UnicodeString(units, count).toUTF8String(out);
    return out;
}

// ConvertCode, remembered: a refresh decodes the same few thousand codes of
// every name again and again, and one ICU call per character is most of
// the cost of filling the name lists. At most 64Ki entries.
const std::string& DecodeCode(std::int32_t code) {
    thread_local std::unordered_map<std::int32_t, std::string> decoded;
    auto found = decoded.find(code);
    if (found == decoded.end()) found = decoded.emplace(code, ConvertCode(code)).first;
    return found->second;
}

// The double-byte code of one character, or 0 when it has none.
std::int32_t EncodeChar(const icu::UnicodeString& character) {
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(Converter(), bytes, sizeof bytes, character.getBuffer(), character.length(), &status);
    if (U_FAILURE(status) || length != kDoubleByteLength) return 0;
    return static_cast<std::uint8_t>(bytes[0]) * kByteBase + static_cast<std::uint8_t>(bytes[1]);
}

}  // namespace

std::string GFnc_ConvertValString(std::span<const std::int32_t> codes) {
    std::string text;
    for (const std::int32_t code : codes) {
        if (code == 0) continue;
        // A value no two stored bytes can hold has no character either.
        if (code < 0 || code > kMaxCode) {
            text += kUnmappableSubstitute;
        } else {
            text += DecodeCode(code);
        }
    }
    return text;
}

std::string ToFullWidth(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    FullWidthTransliterator().transliterate(unicode);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::string FirstUnstorableChar(std::string_view text) {
    const icu::UnicodeString wide = icu::UnicodeString::fromUTF8(ToFullWidth(text));
    for (int32_t i = 0; i < wide.length(); i = wide.moveIndex32(i, 1)) {
        const icu::UnicodeString character = wide.tempSubString(i, wide.moveIndex32(i, 1) - i);
        if (EncodeChar(character) != 0) continue;
        std::string shown;
        character.toUTF8String(shown);
        return shown;
    }
    return {};
}

NameCodes GFnc_ConvertStringVal(std::string_view text, int maxChars, std::string& storedText) {
    maxChars = std::max(maxChars, 0);
    const icu::UnicodeString wide = icu::UnicodeString::fromUTF8(ToFullWidth(text));
    // Cut to maxChars characters (code points, so a surrogate pair is never split).
    const int32_t cutEnd = wide.moveIndex32(0, maxChars);
    const icu::UnicodeString kept = wide.tempSubString(0, cutEnd);

    NameCodes codes;
    for (int32_t i = 0; i < kept.length(); i = kept.moveIndex32(i, 1)) {
        const int32_t next = kept.moveIndex32(i, 1);
        // Every stored character is a double-byte code; a character that
        // encodes as one byte (or not at all) would shift the name's codes.
        const std::int32_t code = EncodeChar(kept.tempSubString(i, next - i));
        if (code == 0) return {};
        codes.push_back(code);
    }
    codes.resize(static_cast<std::size_t>(maxChars), 0);
    storedText.clear();
    kept.toUTF8String(storedText);
    return codes;
}

std::string GFnc_ConvertNameStr(std::int32_t c1, std::int32_t c2, std::int32_t c3) {
    const std::array<std::int32_t, 3> codes{c1, c2, c3};
    if (codes == kChousokabeCodes) return kChousokabe;
    if (codes == kKousokabeCodes) return kKousokabe;
    return GFnc_ConvertValString(codes);
}

NameCodes GFnc_ConvertNameVal(std::string_view text, std::string& storedText) {
    for (const auto& [name, codes] : {std::pair{kChousokabe, kChousokabeCodes}, std::pair{kKousokabe, kKousokabeCodes}}) {
        if (text == name) {
            storedText = name;
            return NameCodes(codes.begin(), codes.end());
        }
    }
    return GFnc_ConvertStringVal(text, kNameSlots, storedText);
}

DecodedText DecodeCodePage932(std::string_view bytes) {
    UConverter* converter = Converter();
    // No byte gives more than one UTF-16 unit.
    std::vector<UChar> units(bytes.size() + 1);
    const char* source = bytes.data();
    UChar* target = units.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, units.data() + units.size(), &source, bytes.data() + bytes.size(), nullptr, true,
                   &status);
    DecodedText decoded;
    icu::UnicodeString(units.data(), static_cast<int32_t>(target - units.data())).toUTF8String(decoded.text);
    if (U_FAILURE(status)) {
        // The source stops after the sequence that failed.
        char invalid[32];  // more than the longest sequence of a code page
        int8_t length = sizeof invalid;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(converter, invalid, &length, &ignored);
        decoded.invalidAt = static_cast<std::size_t>(source - bytes.data()) - static_cast<std::size_t>(length);
    }
    return decoded;
}

std::string EncodeCodePage932(std::string_view text) {
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string bytes;
    for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
        const icu::UnicodeString character = unicode.tempSubString(i, unicode.moveIndex32(i, 1) - i);
        char encoded[8];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_fromUChars(Converter(), encoded, sizeof encoded, character.getBuffer(), character.length(), &status);
        if (U_FAILURE(status)) {
            std::string shown;
            character.toUTF8String(shown);
            throw OrvelError("「" + shown + "」はコードページ932で表せません", "EncodeCodePage932");
        }
        bytes.append(encoded, static_cast<std::size_t>(length));
    }
    return bytes;
}

std::size_t ValidUtf8Length(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return static_cast<std::size_t>(start);
    }
    return text.size();
}

}  // namespace orvel
