/*
 * Builds display names from the character codes held in the records. Lookups by number check the
 * range first and then convert inside SafeText, so a bad number or an unconvertible name gives
 * empty text instead of an OrvelError. The general and appearance-list lookups both end in the
 * typBSO overload, which joins the two name parts.
 */
#include "scenario/names.h"

#include "archive/error.h"
#include "archive/text.h"

namespace orvel {

namespace {

// A null `part` means the caller does not want that half.
void SetPart(std::string* part, const std::string& text) {
    if (part) *part = text;
}

// A list line must never fail: a text that cannot be converted shows as empty.
template <class Convert>
std::string SafeText(Convert convert) {
    try {
        // The conversion has to run in here, which is why callers pass a lambda and not a finished
        // string; exceptions other than OrvelError still pass through.
        return convert();
    } catch (const OrvelError&) {
        return {};
    }
}

template <class List>
std::string RecordName(const List& list, int n) {
    // Must come before list(n), which is evaluated only for a number the list holds.
    if (!List::Contains(n)) return {};
    return SafeText([&] { return GFnc_ConvertValString(list(n).name); });
}

}  // namespace

std::string GFnc_GetBushouName(const typBSO& general, std::string* family, std::string* given) {
    // Each half is converted on its own, so if the family name fails, the given name is still
    // shown.
    const std::string familyText = SafeText([&] {
        return GFnc_ConvertNameStr(general.familyName[0], general.familyName[1], general.familyName[2]);
    });
    const std::string givenText = SafeText([&] {
        return GFnc_ConvertNameStr(general.givenName[0], general.givenName[1], general.givenName[2]);
    });
    SetPart(family, familyText);
    SetPart(given, givenText);
    return familyText + givenText;
}

std::string GFnc_GetBushouName(const typSCN& scn, int index, std::string* family, std::string* given) {
    if (!scn.bso.Contains(index)) {
        // The parts are cleared too, so a caller reusing its strings does not keep the previous
        // general's name.
        SetPart(family, {});
        SetPart(given, {});
        return {};
    }
    return GFnc_GetBushouName(scn.bso(index), family, given);
}

std::string GFnc_GetTBushouName(const typTIK& tik, int index, std::string* family, std::string* given) {
    if (!tik.Contains(index)) {
        SetPart(family, {});
        SetPart(given, {});
        return {};
    }
    return GFnc_GetBushouName(tik(index).general, family, given);
}

std::string GFnc_GetShiroName(const typSCN& scn, int n) { return RecordName(scn.sro, n); }
std::string GFnc_GetKuniName(const typSCN& scn, int n) { return RecordName(scn.kun, n); }
std::string GFnc_GetKahouName(const typSCN& scn, int n) { return RecordName(scn.kah, n); }
std::string GFnc_GetKanniName(const typSCN& scn, int n) { return RecordName(scn.kni, n); }

}  // namespace orvel
