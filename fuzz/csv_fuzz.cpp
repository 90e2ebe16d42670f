// The CSV import (orvel-tool csv-import) on any table: the input's first
// byte picks the table (and whether rows of another scenario may come in),
// the rest is the CSV. It either refuses it with an OrvelError and changes
// nothing, or imports it; the export of that result then imports back to the
// same scenario.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "archive/error.h"
#include "exchange/csv_table.h"
#include "sample_game.h"

namespace {

constexpr std::uint8_t kAcrossScenariosBit = 0x80;
constexpr int kScenario = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const orvel::GameData& sample = orvel::fuzz::SampleScenario();
    const std::vector<orvel::exchange::CsvTable>& tables = orvel::exchange::CsvTables();
    const orvel::exchange::CsvTable table = tables[(data[0] & ~kAcrossScenariosBit) % tables.size()];
    const orvel::exchange::CsvImportTarget target{kScenario, (data[0] & kAcrossScenariosBit) != 0};
    const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);
    orvel::GameData game = sample;
    try {
        orvel::exchange::ImportCsv(game.scn[0], game.tik[0], table, csv, target);
    } catch (const orvel::OrvelError&) {
        if (!orvel::fuzz::SameGame(game, sample)) std::abort();
        return 0;
    }
    orvel::GameData again = sample;
    try {
        const std::string exported = orvel::exchange::ExportCsv(game.scn[0], game.tik[0], table, kScenario);
        orvel::exchange::ImportCsv(again.scn[0], again.tik[0], table, exported, {kScenario});
    } catch (const orvel::OrvelError&) {
        std::abort();  // an export of what imported must import
    }
    if (!orvel::fuzz::SameGame(again, game)) std::abort();
    return 0;
}
