/*
 * Converts one table of a scenario to CSV text and back, with the field schemas deciding the
 * columns. TableColumns builds the columns of a row type, each with a function to write a cell and
 * one to read it, and both directions work from that list. On import, ParseCsv splits the text,
 * MatchHeader ties cells to columns, and each data row passes ReadNumber, CheckOrigin and
 * ApplyRow. That order matters, because the last two index cells whose count ReadNumber has
 * checked. Rows are read into separate storage that replaces the old records at the end, so a
 * refusal, thrown as an exception, leaves them unchanged.
 */
#include "exchange/csv_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "archive/error.h"
#include "exchange/csv.h"
#include "exchange/dump.h"
#include "scenario/scenario_numbers.h"
#include "scenario/scenario_tables.h"
#include "archive/text.h"
#include "scenario/field_schema.h"

namespace orvel::exchange {

namespace {

constexpr char kImportProcedure[] = "ImportCsv";
constexpr char kNumberColumn[] = "no";
constexpr char kScenarioColumn[] = "scenario";
constexpr std::string_view kSpaces = " \t";

// The appearance list's name in CSV files.
constexpr char kAppearanceCsvName[] = "tbs";
// The numbered lists of a scenario that CSV files leave out: the diplomacy
// rows, a matrix of every daimyo with every other. Single records (the
// header, the events) have no rows to number and are left out too.
constexpr std::array<std::string_view, 1> kListsNotInCsv{"gko"};

// visit(name, member) for every numbered list of a scenario a CSV file holds.
template <class Visit>
void ForEachCsvList(Visit&& visit) {
    ForEachScenarioTable([&](auto member) {
        using Table = std::remove_cvref_t<decltype(std::declval<typSCN&>().*member)>;
        // This must be a compile-time test: visit is then not instantiated for single records,
        // which ExportList and ImportList could not take as a RecordList.
        if constexpr (TableTraits<Table>::kList) {
            const std::string_view name = TableName(member);
            if (std::find(kListsNotInCsv.begin(), kListsNotInCsv.end(), name) == kListsNotInCsv.end()) {
                visit(name, member);
            }
        }
    });
}

// Ends the import by exception. Callers rely on it not returning and go on to use the value they
// have just tested.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw OrvelError(where + ": " + what, kImportProcedure);
}

// Cuts spaces and tabs from both ends. A cell of nothing else gives an empty view, which
// ParseInteger reports as missing. The result points into the text of `cell` and must not outlive
// it.
std::string_view Trim(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return cell.substr(first, cell.find_last_not_of(kSpaces) - first + 1);
}

// Reads a decimal number within low..high, both ends included, or refuses with `label` in the
// message. The whole text must be digits after an optional minus, so "+5", "1.0" and "7 " are
// refused; callers trim first.
std::int64_t ParseInteger(std::string_view text, std::int64_t low, std::int64_t high, const std::string& where,
                          const std::string& label) {
    if (text.empty()) Refuse(where, label + " missing");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // front() relies on the empty test above. A lone "-" leaves no digits and is refused as not a
    // whole number.
    const std::string_view digits = text.substr(text.front() == '-' ? 1 : 0);
    const bool digitsOnly = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly || end != text.data() + text.size()) {
        Refuse(where, label + " \"" + std::string(text) + "\" is not a whole number");
    }
    // On overflow from_chars still moves `end` past all the digits and sets `ec`. A number too
    // long for 64 bits therefore gets through the digit test and is reported here as out of range.
    if (ec != std::errc() || value < low || value > high) {
        Refuse(where, label + " " + std::string(text) + " out of range " + std::to_string(low) + ".." +
                          std::to_string(high));
    }
    return value;
}

// A row type's columns after "no". Derived columns (name texts, bit fields)
// are applied after every stored column of the row, since they are compared
// with what the stored columns give. `original` is the record the row had
// before the import, or nullptr for a new appearance entry.
template <class Row>
struct Column {
    std::string name;
    bool derived;
    std::function<std::string(const Row&)> write;
    // Reads a cell into `row`, or throws with `where` in the message. Stored columns ignore
    // `original`; derived ones compare with it.
    std::function<void(Row& row, const Row* original, std::string_view cell, const std::string& where)> read;
};

template <class Row>
using Columns = std::vector<Column<Row>>;

template <class T>
std::string FormatField(const StoredField<T>& field, const T& record) {
    std::string cell;
    for (int i = 0; i < field.length; ++i) {
        if (i > 0) cell += ' ';
        cell += std::to_string(field.get(record, i));
    }
    return cell;
}

// The reverse of FormatField. A single field takes one number from 0 to maxValue, an array exactly
// `length` of them. Elements are set one by one, so a refusal partway leaves `record` half
// changed; callers must pass a working copy.
template <class T>
void ReadField(const StoredField<T>& field, T& record, std::string_view cell, const std::string& where) {
    const std::string_view text = Trim(cell);
    if (!field.isArray()) {
        field.set(record, 0, static_cast<std::int32_t>(ParseInteger(text, 0, field.maxValue, where, field.name)));
        return;
    }
    std::vector<std::string_view> parts;
    // Trim has removed the outer spaces, so each pass starts at a number. For "3  0" the first
    // part ends at 1, the next starts at 3, and then find_first_not_of returns npos, which ends
    // the loop. An empty cell gives no parts and fails the count below.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find_first_of(kSpaces, pos), text.size());
        parts.push_back(text.substr(pos, end - pos));
        pos = text.find_first_not_of(kSpaces, end);
    }
    if (parts.size() != static_cast<std::size_t>(field.length)) {
        Refuse(where, std::string(field.name) + " must hold " + std::to_string(field.length) +
                          " numbers separated by spaces, not " + std::to_string(parts.size()));
    }
    for (int i = 0; i < field.length; ++i) {
        const std::string label = std::string(field.name) + " element " + std::to_string(i + 1);
        field.set(record, i,
                  static_cast<std::int32_t>(ParseInteger(parts[static_cast<std::size_t>(i)], 0, field.maxValue, where, label)));
    }
}

// A derived cell counts as edited only when it differs both from what the
// row's stored columns give and from what the record held before: so an
// edit of the packed column alone is not undone by its unedited parts.
template <class T>
void ReadBits(const BitField<T>& bits, T& record, const T* original, std::string_view cell, const std::string& where) {
    const auto value = static_cast<unsigned>(ParseInteger(Trim(cell), 0, bits.maxValue(), where, bits.name));
    // Say the stored columns now give 3 and the record held 2 before. A cell of 3 changes nothing,
    // a cell of 2 is the old value left standing and is skipped, and a cell of 1 is an edit. A new
    // entry has no old value, so there a 2 would be set.
    if (value == bits.get(record) || (original != nullptr && value == bits.get(*original))) return;
    bits.set(record, value);
}

// Characters as a rename counts them: code points of the full-width text.
int StoredLength(std::string_view text) {
    // In UTF-8 each character has exactly one byte that is not of the form 10xxxxxx, so counting
    // those counts characters: "武田" is six bytes and gives 2.
    const std::string wide = ToFullWidth(text);
    return static_cast<int>(std::count_if(wide.begin(), wide.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A new name must fit its slots: the editor's rename would cut it silently.
template <class T>
bool FitsSlots(const NameField<T>& name, std::string_view text) {
    // Where bushouName is set, these two texts pass whatever their length; any other text must fit
    // the slot count.
    const bool reservedName = name.bushouName && (text == kChousokabe || text == kKousokabe);
    return reservedName || StoredLength(text) <= name.chars;
}

// A spreadsheet takes a cell with a digit for a number, date or time (so
// "００７" comes back as 7, "1-2" as a date) and one that begins with = + - @
// for a formula. Such a name text goes out as the formula ="text", which a
// spreadsheet shows and saves as the text itself.
constexpr std::string_view kFormulaStart = "=\"";
constexpr std::string_view kFormulaEnd = "\"";
constexpr std::array<std::string_view, 8> kFormulaMarks{"=", "+", "-", "@", "＝", "＋", "－", "＠"};
constexpr std::array<std::string_view, 10> kWideDigits{"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// A digit counts anywhere in the text, a formula mark only at its start. The byte search for a
// full-width digit cannot match across two characters, since UTF-8 lead and continuation bytes
// differ. An empty text is left as it is.
bool SpreadsheetWouldConvert(std::string_view text) {
    const auto startsWith = [text](std::string_view mark) { return text.substr(0, mark.size()) == mark; };
    const auto holds = [text](std::string_view digit) { return text.find(digit) != std::string_view::npos; };
    return text.find_first_of("0123456789") != std::string_view::npos ||
           std::any_of(kWideDigits.begin(), kWideDigits.end(), holds) ||
           std::any_of(kFormulaMarks.begin(), kFormulaMarks.end(), startsWith);
}

// Quotes inside the text are doubled, as a string in a formula needs: 1"2 becomes ="1""2".
// AppendCsvRow then adds the CSV quoting as a second layer, which ParseCsv takes off again before
// CellText sees the cell.
std::string SpreadsheetCell(const std::string& text) {
    if (!SpreadsheetWouldConvert(text)) return text;
    std::string cell(kFormulaStart);
    for (const char c : text) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cell + std::string(kFormulaEnd);
}

// The text of a cell as SpreadsheetCell writes it, or as a spreadsheet saved it.
std::string CellText(std::string_view cell) {
    // The length test keeps the two-byte cell =" from matching. One quote would then serve as both
    // start and end, and the length given to substr below would wrap around. A cell not in the
    // formula form is taken as it stands, spaces included.
    const bool formula = cell.size() >= kFormulaStart.size() + kFormulaEnd.size() &&
                         cell.substr(0, kFormulaStart.size()) == kFormulaStart &&
                         cell.substr(cell.size() - kFormulaEnd.size()) == kFormulaEnd;
    if (!formula) return std::string(cell);
    const std::string_view quoted = cell.substr(kFormulaStart.size(), cell.size() - kFormulaStart.size() - kFormulaEnd.size());
    std::string text;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        text += quoted[i];
        // Of a doubled quote the first is copied and the second skipped; a quote standing alone is
        // kept.
        if (quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"') ++i;
    }
    return text;
}

// Runs after the row's stored codes are in `record`, so the cell is compared first with the name
// those codes give. A text that matches neither that nor the old record is converted and written
// over the codes.
template <class T>
void ReadName(const NameField<T>& name, T& record, const T* original, std::string_view cell, const std::string& where) {
    const std::string text = CellText(cell);
    // Untouched: keep the codes, which a new conversion might not give back.
    if (text == NameText(name, record)) return;
    // The text is the old one although the codes now give another: the codes were edited, and they
    // win.
    if (original != nullptr && text == NameText(name, *original)) return;
    const std::string quoted = std::string(name.name) + " \"" + std::string(text) + "\"";
    if (!FitsSlots(name, text)) {
        Refuse(where, quoted + " has " + std::to_string(StoredLength(text)) + " characters; " + name.codes +
                          " holds " + std::to_string(name.chars));
    }
    // An empty result means the text could not be converted. It has to stop here, since copying no
    // codes would keep the row's old name without a word.
    const std::vector<std::int32_t> codes = RenameCodes(name.bushouName, name.chars, text);
    if (codes.empty()) Refuse(where, quoted + " cannot be stored: a character has no double-byte code in code page 932");
    std::copy(codes.begin(), codes.end(), name.mutableCodes(record).begin());
}

// Adds a column for each name text of T to a table of Row. `project` leads from a Row to the T in
// it, either the row itself or its `general`, and must return a reference, because reading writes
// through it and takes its address. The lambdas hold references into Schema<T>(), so the schema
// must outlive the columns.
template <class Row, class T, class Project>
void AddNameColumns(Columns<Row>& columns, Project project) {
    for (const NameField<T>& name : Schema<T>().names) {
        columns.push_back({name.name, true, [&name, project](const Row& row) { return SpreadsheetCell(NameText(name, project(row))); },
                           [&name, project](Row& row, const Row* original, std::string_view cell, const std::string& where) {
                               ReadName(name, project(row), original ? &project(*original) : nullptr, cell, where);
                           }});
    }
}

// Every stored field, each followed by the bit fields packed in it.
template <class Row, class T, class Project>
void AddFieldColumns(Columns<Row>& columns, Project project) {
    const RecordSchema<T>& schema = Schema<T>();
    for (const StoredField<T>& field : schema.fields) {
        columns.push_back({field.name, false, [&field, project](const Row& row) { return FormatField(field, project(row)); },
                           [&field, project](Row& row, const Row*, std::string_view cell, const std::string& where) {
                               ReadField(field, project(row), cell, where);
                           }});
        for (const BitField<T>& bits : schema.bits) {
            // Bits are tied to their field by name; a bit field whose `packed` names no stored
            // field of T gets no column.
            if (std::string_view(bits.packed) != field.name) continue;
            columns.push_back({bits.name, true, [&bits, project](const Row& row) { return std::to_string(bits.get(project(row))); },
                               [&bits, project](Row& row, const Row* original, std::string_view cell,
                                                const std::string& where) {
                                   ReadBits(bits, project(row), original ? &project(*original) : nullptr, cell, where);
                               }});
        }
    }
}

// Taking and returning auto& lets the same lambda serve const rows on export and changeable ones
// on import.
constexpr auto kSelf = [](auto& row) -> auto& { return row; };
constexpr auto kGeneral = [](auto& entry) -> auto& { return entry.general; };

// Built once per row type, on first use, and constant afterwards, because Layout keeps pointers to
// the elements. An appearance entry puts its own fields and those of `general` into one header, so
// names must differ between the two schemas: MatchHeader finds a column by name alone.
template <class Row>
const Columns<Row>& TableColumns() {
    static const Columns<Row> columns = [] {
        Columns<Row> c;
        if constexpr (std::is_same_v<Row, typTBS>) {
            AddNameColumns<Row, typBSO>(c, kGeneral);
            AddFieldColumns<Row, typTBS>(c, kSelf);
            AddFieldColumns<Row, typBSO>(c, kGeneral);
        } else {
            AddNameColumns<Row, Row>(c, kSelf);
            AddFieldColumns<Row, Row>(c, kSelf);
        }
        return c;
    }();
    return columns;
}

// Names and cells must come in the same order, so this and AppendRow both put scenario and number
// first and then walk TableColumns.
template <class Row>
void AppendHeader(std::string& out) {
    std::vector<std::string> cells{kScenarioColumn, kNumberColumn};
    for (const Column<Row>& column : TableColumns<Row>()) cells.push_back(column.name);
    AppendCsvRow(out, cells);
}

template <class Row>
void AppendRow(std::string& out, int scenario, int number, const Row& row) {
    std::vector<std::string> cells{std::to_string(scenario), std::to_string(number)};
    for (const Column<Row>& column : TableColumns<Row>()) cells.push_back(column.write(row));
    AppendCsvRow(out, cells);
}

// Which column each cell of a row belongs to.
template <class Row>
struct Layout {
    // The 0 is a valid cell index and not a sign of absence; MatchHeader refuses a header without
    // "no" before anyone uses it.
    std::size_t numberCell = 0;
    std::optional<std::size_t> scenarioCell;
    std::vector<const Column<Row>*> cells;  // nullptr for the number and scenario cells
};

// Ties each header cell to its column, so a file may hold its columns in any order. Names are
// compared exactly. Unknown and repeated names are refused, and so is a missing "no" or stored
// column. A derived column may be absent, and a missing "scenario" is left for CheckOrigin to
// judge. The pointers lead into the static TableColumns and stay valid after the call.
template <class Row>
Layout<Row> MatchHeader(const std::vector<CsvRow>& rows, const std::string& where) {
    if (rows.empty()) Refuse(where, "the file has no header row");
    const Columns<Row>& columns = TableColumns<Row>();
    Layout<Row> layout;
    bool haveNumber = false;
    std::vector<bool> seen(columns.size(), false);
    for (std::size_t i = 0; i < rows[0].cells.size(); ++i) {
        const std::string& name = rows[0].cells[i];
        if (name == kNumberColumn) {
            if (haveNumber) Refuse(where, "column \"no\" given twice");
            haveNumber = true;
            layout.numberCell = i;
            layout.cells.push_back(nullptr);
            continue;
        }
        if (name == kScenarioColumn) {
            if (layout.scenarioCell) Refuse(where, "column \"scenario\" given twice");
            layout.scenarioCell = i;
            layout.cells.push_back(nullptr);
            continue;
        }
        const auto it = std::find_if(columns.begin(), columns.end(), [&](const Column<Row>& c) { return c.name == name; });
        if (it == columns.end()) Refuse(where, "unknown column \"" + name + "\"");
        const auto index = static_cast<std::size_t>(it - columns.begin());
        if (seen[index]) Refuse(where, "column \"" + name + "\" given twice");
        seen[index] = true;
        layout.cells.push_back(&*it);
    }
    if (!haveNumber) Refuse(where, "column \"no\" missing");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!seen[i] && !columns[i].derived) Refuse(where, "column \"" + columns[i].name + "\" missing");
    }
    return layout;
}

std::string LineText(const std::string& where, int number, int line) {
    return where + " " + std::to_string(number) + " (line " + std::to_string(line) + ")";
}

// Must be called before anything else reads the row: it checks that the row has as many cells as
// the header, which the indexing in CheckOrigin and ApplyRow depends on. The number returned lies
// in 1..count.
template <class Row>
int ReadNumber(const Layout<Row>& layout, const CsvRow& row, int count, const std::string& where) {
    const std::string at = where + " (line " + std::to_string(row.line) + ")";
    if (row.cells.size() != layout.cells.size()) {
        Refuse(at, std::to_string(row.cells.size()) + " cells, the header has " + std::to_string(layout.cells.size()));
    }
    return static_cast<int>(ParseInteger(Trim(row.cells[layout.numberCell]), 1, count, at, kNumberColumn));
}

// A row goes into the scenario it was exported from, unless the import
// across scenarios was asked for.
template <class Row>
void CheckOrigin(const Layout<Row>& layout, const CsvRow& row, const CsvImportTarget& target, const std::string& where) {
    // An import across scenarios does not even parse the scenario cell, so its content does not
    // matter then.
    if (target.acrossScenarios) return;
    const std::string into = ScenarioName(target.scenario);
    if (!layout.scenarioCell) {
        Refuse(where, std::string("column \"") + kScenarioColumn + "\" missing, so the file does not say which scenario " +
                          "it was exported from; give " + kAcrossScenariosOption + " to import it into " + into);
    }
    const std::string at = where + " (line " + std::to_string(row.line) + ")";
    // The upper limit is that of int, not the number of scenarios, so a row from a scenario with a
    // higher number gets the message about its origin and not a range error.
    const auto from = static_cast<int>(
        ParseInteger(Trim(row.cells[*layout.scenarioCell]), kFirstScenario, std::numeric_limits<int>::max(), at,
                     kScenarioColumn));
    if (from == target.scenario) return;
    Refuse(at, "the row is from " + ScenarioName(from) + "; import it into " + ScenarioName(from) + ", or give " +
                   kAcrossScenariosOption + " to import it into " + into);
}

template <class Row>
void ApplyRow(const Layout<Row>& layout, const CsvRow& row, Row& record, const Row* original, const std::string& where) {
    // Two passes make the header's order irrelevant. In a single pass, a bit cell standing left of
    // its packed column would be compared with the old value, set, and then overwritten by the
    // packed cell.
    for (const bool derived : {false, true}) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const Column<Row>* column = layout.cells[i];
            if (column != nullptr && column->derived == derived) column->read(record, original, row.cells[i], where);
        }
    }
}

template <class T, int N>
void ImportList(RecordList<T, N>& list, std::string_view csv, const CsvImportTarget& target, const std::string& where) {
    const std::vector<CsvRow> rows = ParseCsv(csv);
    const Layout<T> layout = MatchHeader<T>(rows, where);
    // The rows go into a copy. `list` keeps the old records, which ApplyRow needs as `original`,
    // and stays whole if a later row is refused.
    auto result = std::make_unique<RecordList<T, N>>(list);
    // One element more than N, so that record numbers index it directly; element 0 is unused.
    std::vector<bool> seen(N + 1, false);
    // Row 0 is the header. The data rows may come in any order, since the number decides which
    // record a row fills.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const int n = ReadNumber(layout, rows[r], N, where);
        CheckOrigin(layout, rows[r], target, where);
        if (seen[static_cast<std::size_t>(n)]) Refuse(LineText(where, n, rows[r].line), "record given twice");
        seen[static_cast<std::size_t>(n)] = true;
        ApplyRow(layout, rows[r], (*result)(n), &list(n), LineText(where, n, rows[r].line));
    }
    // Finds the records that no row named and reports the lowest. A file cut down to a few rows is
    // therefore refused, not merged.
    for (int n = 1; n <= N; ++n) {
        if (!seen[static_cast<std::size_t>(n)]) Refuse(where + " " + std::to_string(n), "record missing");
    }
    list = *result;
}

// Replaces the appearance list as a whole: the number of data rows becomes its length, and rows
// beyond the old length are new entries.
void ImportAppearance(typSCN& scn, typTIK& tik, std::string_view csv, const CsvImportTarget& target,
                      const std::string& where) {
    const std::vector<CsvRow> rows = ParseCsv(csv);
    const Layout<typTBS> layout = MatchHeader<typTBS>(rows, where);
    // MatchHeader has refused a file without rows, so the header at least is present and the count
    // is not negative.
    const int count = static_cast<int>(rows.size()) - 1;
    if (count < 1 || count > kMaxAppearanceEntries) {
        Refuse(where, std::to_string(count) + " entries; a list holds 1.." + std::to_string(kMaxAppearanceEntries));
    }
    std::vector<typTBS> entries(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        const CsvRow& row = rows[static_cast<std::size_t>(k)];
        const int n = ReadNumber(layout, row, count, where);
        CheckOrigin(layout, row, target, where);
        // Strict order also rules out gaps and duplicates. With three data rows, a 4 already fails
        // the range in ReadNumber, while a 3 in the second row fails here, where 2 is expected.
        if (n != k) Refuse(LineText(where, n, row.line), "entries must be numbered 1..N in order; expected " + std::to_string(k));
        // The old entry is found by number, not by content, and serves for comparison only. The
        // new entry starts out blank and gets its values from the stored columns, all of which
        // MatchHeader requires.
        const typTBS* original = tik.Contains(k) ? &tik(k) : nullptr;
        ApplyRow(layout, row, entries[static_cast<std::size_t>(k - 1)], original, LineText(where, k, row.line));
    }
    // All rows have been accepted by now. The comparison needs the old count, so it comes before
    // the entries are replaced.
    if (count != tik.count()) scn.evt.tbushouCount = count;
    tik.entries = std::move(entries);
}

template <class T, int N>
std::string ExportList(const RecordList<T, N>& list, int scenario) {
    std::string out;
    AppendHeader<T>(out);
    // Blank records are written too, because ImportList wants all N numbers.
    for (int n = 1; n <= N; ++n) AppendRow(out, scenario, n, list(n));
    return out;
}

std::string ExportAppearance(const typTIK& tik, int scenario) {
    std::string out;
    AppendHeader<typTBS>(out);
    for (int k = 1; k <= tik.count(); ++k) AppendRow(out, scenario, k, tik(k));
    return out;
}

}  // namespace

// Built on the first call. CsvTable's constructor is private, so tables come from this list and
// carry a name that ExportCsv and ImportCsv can match.
const std::vector<CsvTable>& CsvTables() {
    static const std::vector<CsvTable> tables = [] {
        std::vector<CsvTable> all;
        ForEachCsvList([&](std::string_view name, auto) { all.push_back(CsvTable(name)); });
        all.push_back(CsvTable(kAppearanceCsvName));
        return all;
    }();
    return tables;
}

std::string CsvTableNames() {
    std::string names;
    for (const CsvTable& table : CsvTables()) {
        if (!names.empty()) names += '|';
        names += table.name();
    }
    return names;
}

// The name must match exactly, case included. A list left out of CSV, such as "gko", gives nullopt
// like an unknown name.
std::optional<CsvTable> CsvTableByName(std::string_view name) {
    for (const CsvTable& table : CsvTables()) {
        if (name == table.name()) return table;
    }
    return std::nullopt;
}

std::string ExportCsv(const typSCN& scn, const typTIK& tik, CsvTable table, int scenario) {
    if (table.name() == kAppearanceCsvName) return ExportAppearance(tik, scenario);
    std::string out;
    // The table is chosen at run time but each list has its own type, so the lambda is compiled
    // for every list and the name test picks the one that is exported.
    ForEachCsvList([&](std::string_view name, auto member) {
        if (name == table.name()) out = ExportList(scn.*member, scenario);
    });
    return out;
}

void ImportCsv(typSCN& scn, typTIK& tik, CsvTable table, std::string_view csv, const CsvImportTarget& target) {
    const std::string at = ScenarioName(target.scenario) + " " + std::string(table.name());
    // The appearance list lies in `tik`, outside the lists that ForEachCsvList visits, so it is
    // handled apart.
    if (table.name() == kAppearanceCsvName) return ImportAppearance(scn, tik, csv, target, at);
    ForEachCsvList([&](std::string_view name, auto member) {
        if (name == table.name()) ImportList(scn.*member, csv, target, at);
    });
}

}  // namespace orvel::exchange
