// Lookups over the sample tables, built once: record numbers by name, the
// parsed service and holder histories, every name already in stored codes,
// and each house's crest and home castle.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sample/sample_tables.h"
#include "scenario/types.h"

namespace orvel::sample {

inline constexpr int kComingOfAge = 15;
inline constexpr int kRetirementAge = 65;
inline constexpr char kNoHouse[] = "-";
inline constexpr char kLost[] = "!";

// Who or what over the years: the entry in force in a year is the last one
// whose year is not after it.
struct History {
    struct Entry {
        int fromYear;
        std::string value;
    };
    std::vector<Entry> entries;
    const std::string& At(int year) const;
};

struct StoredBushouName {
    std::array<std::int32_t, kBushouNameChars> family{};
    std::array<std::int32_t, kBushouNameChars> given{};
};

struct Catalog {
    std::map<std::string, int> castleByName;  // castle number 1..214
    std::map<std::string, int> kuniByName;    // province number 1..74
    std::vector<int> castleKuni;              // [castle - 1] → province number
    std::vector<std::vector<int>> kuniCastles;  // [province - 1] → castle numbers

    std::map<std::string, int> bushouByName;  // full name → BushouRows() index
    std::vector<History> service;             // per BushouRows() index
    std::vector<StoredBushouName> bushouNames;

    std::vector<std::array<std::int32_t, kShiroNameChars>> castleNames;
    std::vector<std::array<std::int32_t, kKuniNameChars>> kuniNames;
    std::vector<std::array<std::int32_t, kItemNameChars>> kahouNames;
    std::vector<History> kahouHolders;

    std::vector<KanniRow> kanni;
    std::vector<std::array<std::int32_t, kItemNameChars>> kanniNames;
    std::map<std::string, int> kanniByName;  // court rank 1..250

    std::map<std::string, int> houseCrest;       // crest number of each daimyo house
    std::map<std::string, int> houseHomeCastle;  // where the house first held land

    int BushouIndex(const std::string& fullName) const;
};

// Throws OrvelError naming the table entry when a table is inconsistent (an
// unknown name, a name that cannot be stored, a wrong record count).
const Catalog& GetCatalog();

// The house a general serves in `year`, before any daimyo role is given.
const std::string& ServedHouse(const Catalog& catalog, int bushouIndex, int year);

}  // namespace orvel::sample
