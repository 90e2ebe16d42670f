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

#include <cstdint>
#include <filesystem>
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

// A patch file bigger than any patch of a whole game folder is refused
// unread.
inline constexpr std::uintmax_t kMaxPatchFileBytes = 256u << 20;

// The patch file at `path`, read whole and by PatchFromJson; OrvelError
// naming the first problem (missing, not a regular file, too large, not a
// patch).
Patch ReadPatchFile(const std::filesystem::path& path);

}  // namespace orvel::patch
