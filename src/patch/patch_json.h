// The patch as JSON, the form it is shared in:
//
//   {"format": "orvel-patch", "version": 1, "scenarios": [
//     {"scenario": 1,
//      "changes": [{"table": "bso", "no": 57, "label": "織田信長",
//                   "field": "warTalent", "old": 76, "new": 83}, …],
//      "appearance": {"old": [ENTRY, …], "new": [ENTRY, …]}}]}
//
// "no" is left out for hed and evt, "element" (1-based) is given only for an
// element of an array field, "label" is for people and optional, and
// "appearance" only for a list carried whole. ENTRY holds the stored fields
// of an appearance entry and, under "general", those of its general, as the
// dump writes them.
#pragma once

#include <string>
#include <string_view>

#include "operations/patch.h"

namespace orvel::patch {

inline constexpr char kPatchFormat[] = "orvel-patch";
inline constexpr int kPatchVersion = 1;

std::string PatchToJson(const Patch& patch);

// Reads the form above. Throws OrvelError naming the place of the first
// problem of form (a missing or unknown member, a value of the wrong type, an
// entry field out of range); whether tables, records and fields exist is for
// ApplyPatch to check.
Patch PatchFromJson(std::string_view json);

}  // namespace orvel::patch
