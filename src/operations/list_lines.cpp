/*
 * Builds the numbered text lines of the name lists and pickers from scenario records and turns
 * stored references into picker positions. Lines runs over a range of record numbers, asks a
 * getter for each name and hands both to ListLine; the list and picker builders share the
 * per-table wrappers on top of it, so a record reads the same in both. RelabelLine and
 * BushouRelabels serve a rename, where only the part of a line after its number changes. Nothing
 * is kept between calls: each result comes from the arguments alone.
 */
#include "operations/list_lines.h"

#include <utility>

#include "archive/error.h"
#include "operations/list_search.h"
#include "scenario/names.h"

namespace orvel {

namespace {

// Used both to pad in ListLine and to spot longer numbers in PrefixBytes. Together with the three
// characters of the separator it makes up the six of kListLinePrefixChars, so these values must
// change together.
constexpr std::size_t kMinNumberDigits = 3;
constexpr std::string_view kNumberSeparator = " - ";

// A UTF-8 continuation byte (10xxxxxx) never starts a character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Compares ASCII only, so the negative char values that UTF-8 bytes can have are harmless here,
// which std::isdigit does not promise.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes of the first `characters` characters of a UTF-8 text.
std::size_t CharactersBytes(std::string_view text, int characters) {
    std::size_t end = 0;
    int counted = 0;
    while (end < text.size()) {
        // The count grows only at the first byte of a character, and the loop stops at the start
        // of the character after the last wanted one, so a multibyte character is never cut. A
        // text with fewer characters is taken whole.
        if (StartsCharacter(text[end]) && counted++ == characters) break;
        ++end;
    }
    return end;
}

// The number prefix that a relabel keeps: the first six characters, which
// hold the number and " - " of every line up to 999; a line of a longer
// number keeps all its digits, so it does not lose the space after " -".
std::size_t PrefixBytes(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && IsDigit(line[digits])) ++digits;
    // "1000 - X" has four digits, so 4 + 3 = 7 bytes are kept; six characters would end at "1000
    // -". Without the separator after the digits the six-character rule applies.
    if (digits > kMinNumberDigits && line.substr(digits).starts_with(kNumberSeparator)) {
        return digits + kNumberSeparator.size();
    }
    return CharactersBytes(line, kListLinePrefixChars);
}

template <class Name>
std::vector<std::string> Lines(int first, int last, Name name) {
    std::vector<std::string> lines;
    // An empty appearance list gives the range 1..0; a negative difference cast to size_t would
    // ask for a huge reserve.
    lines.reserve(static_cast<std::size_t>(last >= first ? last - first + 1 : 0));
    for (int n = first; n <= last; ++n) lines.push_back(ListLine(n, name(n)));
    return lines;
}

// The lambda holds `scn` by reference, which is fine because Lines calls it only before returning.
std::vector<std::string> DaimyouLines(const typSCN& scn) {
    return Lines(1, kDaimyouCount, [&](int n) { return GetDaimyouName(scn, n); });
}
std::vector<std::string> GundanLines(const typSCN& scn) {
    return Lines(1, kGundanCount, [&](int n) { return GetGundanName(scn, n); });
}
std::vector<std::string> ShiroLines(const typSCN& scn) {
    return Lines(1, kShiroCount, [&](int n) { return GFnc_GetShiroName(scn, n); });
}
std::vector<std::string> KuniLines(const typSCN& scn) {
    return Lines(1, kKuniCount, [&](int n) { return GFnc_GetKuniName(scn, n); });
}
std::vector<std::string> BushouLines(const typSCN& scn) {
    return Lines(1, kBushouCount, [&](int n) { return GFnc_GetBushouName(scn, n); });
}

}  // namespace

int LineNumber(std::string_view line) {
    // Further digits are ignored: "1234567890" gives 123456789.
    constexpr std::size_t kMaxDigits = 9;  // fits an int
    int number = 0;
    for (std::size_t i = 0; i < line.size() && i < kMaxDigits && IsDigit(line[i]); ++i) {
        number = number * 10 + (line[i] - '0');
    }
    return number;
}

// Three digits at least, as "%03d"; without printf, which was most of the
// cost of the 2,000 lines of a refresh.
std::string ListLine(int number, std::string_view name) {
    const bool negative = number < 0;
    // Widened before the sign is dropped, since negating the smallest int would overflow.
    const std::string digits = std::to_string(negative ? -static_cast<long long>(number) : number);
    // The sign counts towards the width, as in printf: -5 becomes "-05".
    const std::size_t width = digits.size() + (negative ? 1 : 0);
    std::string line(negative ? "-" : "");
    if (width < kMinNumberDigits) line.append(kMinNumberDigits - width, '0');
    line += digits;
    line += kNumberSeparator;
    line += name;
    return line;
}

std::string RelabelLine(std::string_view oldLine, std::string_view name) {
    std::string line(oldLine.substr(0, PrefixBytes(oldLine)));
    line += name;
    return line;
}

std::string GetDaimyouName(const typSCN& scn, int n) {
    if (!scn.dmo.Contains(n)) return {};
    return GFnc_GetBushouName(scn, scn.dmo(n).daimyouBushou);
}

std::string GetGundanName(const typSCN& scn, int n) {
    if (!scn.gnd.Contains(n)) return {};
    return GFnc_GetBushouName(scn, scn.gnd(n).leader);
}

std::vector<std::string> NameListLines(const typSCN& scn, const typTIK& tik, NameList list) {
    switch (list) {
        case NameList::kDaimyou:
        case NameList::kGaikouFirst:
        case NameList::kGaikouSecond:
            return DaimyouLines(scn);
        case NameList::kGundan:
            return GundanLines(scn);
        case NameList::kShiro:
            return ShiroLines(scn);
        case NameList::kKuni:
            return KuniLines(scn);
        case NameList::kBushou:
            return BushouLines(scn);
        case NameList::kTBushou:
            // The appearance list has no fixed size, so its current count sets the range.
            return Lines(1, tik.count(), [&](int n) { return GFnc_GetTBushouName(tik, n); });
        case NameList::kKahou:
            return Lines(1, kKahouCount, [&](int n) { return GFnc_GetKahouName(scn, n); });
        case NameList::kKanni:
            return Lines(1, kKanniCount, [&](int n) { return GFnc_GetKanniName(scn, n); });
        default:
            throw OrvelError("名前リストの番号が範囲外です: " + std::to_string(ListIndex(list)), "GSub_AddLstName");
    }
}

int PickerItemCount(PickerKind kind) {
    switch (kind) {
        case PickerKind::kDaimyou: return 1 + kDaimyouCount;
        case PickerKind::kGundan: return 1 + kGundanCount;
        case PickerKind::kShiro: return 1 + kShiroCount;
        case PickerKind::kKuni: return 1 + kKuniCount;
        case PickerKind::kBushou: return 1 + kBushouCount;
    }
    throw OrvelError("選択肢の種類が不正です", "PickerItemCount");
}

std::string PickerLine(const typSCN& scn, PickerKind kind, std::int32_t stored) {
    // Anything outside the picker becomes 0 here, so the switch below only sees numbers of
    // existing records. For daimyo, 72 stays 72 and 73 becomes 0.
    const int position = PickerPosition(stored, PickerItemCount(kind));
    if (position == 0) return kPickerNoneLine;
    switch (kind) {
        case PickerKind::kDaimyou: return ListLine(position, GetDaimyouName(scn, position));
        case PickerKind::kGundan: return ListLine(position, GetGundanName(scn, position));
        case PickerKind::kShiro: return ListLine(position, GFnc_GetShiroName(scn, position));
        case PickerKind::kKuni: return ListLine(position, GFnc_GetKuniName(scn, position));
        case PickerKind::kBushou: return ListLine(position, GFnc_GetBushouName(scn, position));
    }
    return kPickerNoneLine;
}

std::vector<std::string> PickerLines(const typSCN& scn, PickerKind kind) {
    std::vector<std::string> records;
    switch (kind) {
        case PickerKind::kDaimyou: records = DaimyouLines(scn); break;
        case PickerKind::kGundan: records = GundanLines(scn); break;
        case PickerKind::kShiro: records = ShiroLines(scn); break;
        case PickerKind::kKuni: records = KuniLines(scn); break;
        case PickerKind::kBushou: records = BushouLines(scn); break;
    }
    std::vector<std::string> lines;
    lines.reserve(records.size() + 1);
    // Must come first: it shifts record n to index n, which PickerPosition relies on.
    lines.emplace_back(kPickerNoneLine);
    for (std::string& line : records) lines.push_back(std::move(line));
    return lines;
}

int PickerPosition(std::int32_t stored, int itemCount) {
    return stored >= 0 && stored < itemCount ? stored : 0;
}

Relabels BushouRelabels(const typSCN& scn, int general) {
    // Checked before the loops because a reference of 0 means none; general 0 would otherwise
    // match every record without one.
    if (!scn.bso.Contains(general)) {
        throw OrvelError("武将の番号が範囲外です: " + std::to_string(general), "GSub_UpdateCmbBushou");
    }
    const std::string name = GFnc_GetBushouName(scn, general);
    Relabels relabels;
    for (int n = 1; n <= kDaimyouCount; ++n) {
        // No early exit, as several records may refer to the same general.
        if (scn.dmo(n).daimyouBushou == general) relabels.daimyou.push_back({n, name});
    }
    for (int n = 1; n <= kGundanCount; ++n) {
        if (scn.gnd(n).leader == general) relabels.gundan.push_back({n, name});
    }
    return relabels;
}

// Code 8 is found at position 4. An unknown code such as 3 shows as position 0, and
// DaimyouPostCode(0) gives 0, so a round trip through both does not bring it back.
int DaimyouPostPosition(std::uint8_t code) {
    for (std::size_t p = 0; p < kDaimyouPostCodes.size(); ++p) {
        if (kDaimyouPostCodes[p] == code) return static_cast<int>(p);
    }
    return 0;
}

std::uint8_t DaimyouPostCode(int position) {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    if (position < 0 || position >= static_cast<int>(kDaimyouPostCodes.size())) {
        throw OrvelError("役職の項目が範囲外です: " + std::to_string(position), "cmbDataDaimyou_Click");
    }
    return kDaimyouPostCodes[static_cast<std::size_t>(position)];
}

}  // namespace orvel
