// One record table of a scenario as CSV: a header row, then one row per
// record with the scenario it comes from ("scenario", numbered from 1) and
// its number ("no") first, its name texts, and every stored field followed by
// the bit fields taken apart from it. Code arrays are one cell of numbers
// separated by spaces, which a spreadsheet keeps as text. A name text that a
// spreadsheet would read as a number, date or formula (one with a digit, or
// beginning with = + - @) is written as the formula ="text"; either form
// reads back as the text.
//
// Import rules, so a spreadsheet can edit either form:
// - every row's scenario must be the one imported into, unless an import
//   across scenarios is asked for (then the column may be left out);
// - every stored column must be present; name and bit columns may be left out;
// - a bit column or name text counts as edited when it differs both from what
//   the row's stored columns give and from what the record held before the
//   import; so either the packed column or its parts may be edited (where
//   both are, the parts win), and likewise the codes or the text;
// - an edited bit column is written into its packed value (the other bits
//   stay);
// - a name text that is not edited keeps the row's codes exactly (code page
//   932 has duplicate codes for some characters); an edited text is stored as
//   the editor's rename stores it (full width) and refused when it has more
//   characters than its slots or a character cannot be encoded;
// - bso … kni need one row for every record; tbs replaces the appearance list
//   with its rows, numbered 1..N in order (N 1..999).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/types.h"

namespace orvel::exchange {

// A table a CSV file can hold, known by its name there.
class CsvTable {
public:
    std::string_view name() const { return name_; }

private:
    friend const std::vector<CsvTable>& CsvTables();
    explicit CsvTable(std::string_view name) : name_(name) {}
    std::string_view name_;
};

// The tables of a scenario (scenario_tables.h) that a CSV file can hold, in
// that order: every numbered list under its section name but the diplomacy
// rows, then the appearance list, as "tbs". The names are those of files
// players share.
const std::vector<CsvTable>& CsvTables();
// "bso|sro|…|tbs".
std::string CsvTableNames();
std::optional<CsvTable> CsvTableByName(std::string_view name);

// The table of scenario number `scenario` (`scn` and its `tik`).
std::string ExportCsv(const typSCN& scn, const typTIK& tik, CsvTable table, int scenario);

// The option of csv-import that lets rows of another scenario in.
inline constexpr char kAcrossScenariosOption[] = "--allow-other-scenario";

// The scenario an import goes into (its number, from 1), and whether rows of
// another scenario may go into it.
struct CsvImportTarget {
    int scenario;
    bool acrossScenarios = false;
};

// Applies the CSV to the table of `scn` (or to `tik` for tbs), scenario
// `target.scenario`. Throws OrvelError naming the scenario, the record, its
// line and the field; nothing is changed then. A tbs import that changes the number of entries sets the scenario's
// tbushouCount to it, as adding or deleting entries does.
void ImportCsv(typSCN& scn, typTIK& tik, CsvTable table, std::string_view csv, const CsvImportTarget& target);

}  // namespace orvel::exchange
