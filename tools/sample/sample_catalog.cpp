/*
 * Turns the static sample tables into one catalog of lookups, checking them on the way and
 * throwing at the first inconsistency. GetCatalog builds it on first use: lands, then generals,
 * then items, then houses. The order matters, because item holders are looked up among the
 * generals and house homes among the castles and provinces. Castles, provinces and court ranks are
 * numbered from one, while generals go by their zero-based row index. Service and holder texts
 * become histories, which are then queried by year.
 */
#include "sample/sample_catalog.h"

#include <climits>
#include <sstream>
#include <string_view>

#include "archive/error.h"
#include "archive/text.h"

namespace orvel::sample {

namespace {

constexpr char kProcedure[] = "BuildSampleGame";
// Small crests exist for crests 0–159 and 178–193 only; houses avoid the gap.
constexpr int kFirstCrestWithoutSmall = 160;
// Added to the running count from 160 on, so the next crest after 159 is 160 + 18 = 178.
constexpr int kCrestGap = 18;

// Being noreturn, it may end a function that has a result, as in FirstCastleOfLands, and code
// after a failed check can rely on the check.
[[noreturn]] void Fail(const std::string& what) { throw OrvelError("サンプルのデータが不正です: " + what, kProcedure); }

template <std::size_t N>
std::array<std::int32_t, N> StoreText(const std::string& text) {
    std::string stored;
    // A name passes only with exactly N codes and a stored text equal to the input, so one that
    // the conversion alters stops the build instead of being saved changed.
    const NameCodes codes = GFnc_ConvertStringVal(text, static_cast<int>(N), stored);
    if (codes.size() != N || stored != text) Fail("格納できない名前 " + text);
    std::array<std::int32_t, N> out{};
    std::copy(codes.begin(), codes.end(), out.begin());
    return out;
}

std::array<std::int32_t, kBushouNameChars> StoreNamePart(const std::string& text) {
    std::string stored;
    const NameCodes codes = GFnc_ConvertNameVal(text, stored);
    if (codes.size() != kBushouNameChars || stored != text) Fail("格納できない名前 " + text);
    std::array<std::int32_t, kBushouNameChars> out{};
    std::copy(codes.begin(), codes.end(), out.begin());
    return out;
}

// "first year:next year:next …" → entries; the first holds from the start.
History ParseHistory(std::string_view text) {
    History history;
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        const std::size_t colon = word.find(':');
        if (colon == std::string::npos) {
            // Only the first word may lack a year. It gets INT_MIN, so every year finds an entry:
            // "A 1560:B" gives A for 1559 and B from 1560.
            if (!history.entries.empty()) Fail("年のない変化 " + word);
            history.entries.push_back({INT_MIN, word});
            continue;
        }
        if (history.entries.empty()) Fail("始まりのない履歴 " + std::string(text));
        history.entries.push_back({std::stoi(word.substr(0, colon)), word.substr(colon + 1)});
    }
    if (history.entries.empty()) Fail("空の履歴");
    return history;
}

void AddLands(Catalog& catalog) {
    const auto kuni = KuniNames();
    if (kuni.size() != static_cast<std::size_t>(kKuniCount)) Fail("国の数");
    // Sized before the castles are read, so that each can be filed under its province number minus
    // one.
    catalog.kuniCastles.resize(kuni.size());
    for (std::size_t k = 0; k < kuni.size(); ++k) {
        catalog.kuniByName[kuni[k]] = static_cast<int>(k) + 1;
        catalog.kuniNames.push_back(StoreText<kKuniNameChars>(kuni[k]));
    }
    const auto castles = CastleRows();
    if (castles.size() != static_cast<std::size_t>(kShiroCount)) Fail("城の数");
    for (std::size_t c = 0; c < castles.size(); ++c) {
        const int number = static_cast<int>(c) + 1;
        const auto province = catalog.kuniByName.find(castles[c].kuni);
        if (province == catalog.kuniByName.end()) Fail(std::string("国 ") + castles[c].kuni);
        // emplace leaves an existing key alone and reports false, which is how a repeated castle
        // name is noticed.
        if (!catalog.castleByName.emplace(castles[c].name, number).second) Fail(std::string("城名の重複 ") + castles[c].name);
        catalog.castleKuni.push_back(province->second);
        // Castles keep table order within their province; the first one serves as the home of a
        // house whose lands begin with that province.
        catalog.kuniCastles[province->second - 1].push_back(number);
        catalog.castleNames.push_back(StoreText<kShiroNameChars>(castles[c].name));
    }
    for (const auto& list : catalog.kuniCastles) {
        if (list.size() > static_cast<std::size_t>(kKuniSlots)) Fail("一国の城が多すぎます");
    }
}

void AddBushou(Catalog& catalog) {
    const auto rows = BushouRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BushouRow& row = rows[i];
        const std::string full = std::string(row.family) + row.given;
        if (!catalog.bushouByName.emplace(full, static_cast<int>(i)).second) Fail("武将名の重複 " + full);
        // Without a service text the general serves the house of his own family name in all years.
        catalog.service.push_back(ParseHistory(row.service ? row.service : row.family));
        catalog.bushouNames.push_back({StoreNamePart(row.family), StoreNamePart(row.given)});
        if (row.born < kYearBase || row.died < row.born) Fail("生没年 " + full);
    }
}

void AddItems(Catalog& catalog) {
    const auto kahou = KahouRows();
    if (kahou.size() != static_cast<std::size_t>(kKahouCount)) Fail("家宝の数");
    for (const KahouRow& row : kahou) {
        catalog.kahouNames.push_back(StoreText<kItemNameChars>(row.name));
        History holders = ParseHistory(row.holders);
        for (const auto& entry : holders.entries) {
            // Called only for its check: an unknown holder throws, and the index is dropped. The
            // two markers stand for no person and are passed over.
            if (entry.value != kNoHouse && entry.value != kLost) catalog.BushouIndex(entry.value);
        }
        catalog.kahouHolders.push_back(std::move(holders));
    }
    catalog.kanni = KanniRows();
    if (catalog.kanni.size() != static_cast<std::size_t>(kKanniCount)) Fail("官位の数");
    for (std::size_t n = 0; n < catalog.kanni.size(); ++n) {
        catalog.kanniNames.push_back(StoreText<kItemNameChars>(catalog.kanni[n].name));
        if (!catalog.kanniByName.emplace(catalog.kanni[n].name, static_cast<int>(n) + 1).second) {
            Fail("官位名の重複 " + catalog.kanni[n].name);
        }
    }
}

// The castle a `lands` text starts with: its first castle, or the first
// castle of its first province.
int FirstCastleOfLands(const Catalog& catalog, const std::string& lands) {
    std::istringstream words(lands);
    std::string word;
    while (words >> word) {
        // Separators and words starting with "@" name no land. Extraction yields no empty words,
        // so front() has a character to read.
        if (word == "/" || word.front() == '@') continue;
        // Castles are tried first, so a name that is both a castle and a province means the
        // castle.
        if (const auto castle = catalog.castleByName.find(word); castle != catalog.castleByName.end()) return castle->second;
        if (const auto kuni = catalog.kuniByName.find(word); kuni != catalog.kuniByName.end()) {
            return catalog.kuniCastles[kuni->second - 1].front();
        }
        Fail("領地 " + word);
    }
    Fail("領地のない大名家");
}

// Crests in order of a house's first appearance; home castles from the
// earliest scenario that has the house.
void AddHouses(Catalog& catalog) {
    // The scenario year each house's current home castle was taken from; needed only while
    // building.
    std::map<std::string, int> homeYear;
    int nextCrest = 0;
    for (const ScenarioRow& scenario : ScenarioRows()) {
        for (const ClanRow& clan : scenario.clans) {
            if (!catalog.houseCrest.count(clan.key)) {
                // nextCrest counts houses, not crest numbers, so the gap is added afresh each
                // time: counts 159, 160 and 161 give crests 159, 178 and 179.
                const int crest = nextCrest < kFirstCrestWithoutSmall ? nextCrest : nextCrest + kCrestGap;
                catalog.houseCrest[clan.key] = crest;
                ++nextCrest;
            }
            const auto known = homeYear.find(clan.key);
            // Compares years, so the scenario rows need not be in order of time. On equal years
            // the row met first stands.
            if (known == homeYear.end() || scenario.year < known->second) {
                homeYear[clan.key] = scenario.year;
                catalog.houseHomeCastle[clan.key] = FirstCastleOfLands(catalog, clan.lands);
            }
        }
    }
}

Catalog MakeCatalog() {
    Catalog catalog;
    AddLands(catalog);
    AddBushou(catalog);
    AddItems(catalog);
    AddHouses(catalog);
    return catalog;
}

}  // namespace

const std::string& History::At(int year) const {
    // Needs at least one entry, which ParseHistory ensures. The scan does not stop early and the
    // last match wins, so entries must be in ascending order of year.
    const Entry* current = &entries.front();
    for (const Entry& entry : entries) {
        if (entry.fromYear <= year) current = &entry;
    }
    return current->value;
}

int Catalog::BushouIndex(const std::string& fullName) const {
    const auto found = bushouByName.find(fullName);
    if (found == bushouByName.end()) Fail("武将 " + fullName);
    return found->second;
}

const Catalog& GetCatalog() {
    // Initialised on the first call, once even if threads race for it. If building throws, nothing
    // is kept and the next call tries again.
    static const Catalog catalog = MakeCatalog();
    return catalog;
}

// The reference points into the catalog and lives as long as it does. The index is the zero-based
// row and is not checked.
const std::string& ServedHouse(const Catalog& catalog, int bushouIndex, int year) {
    return catalog.service[bushouIndex].At(year);
}

}  // namespace orvel::sample
