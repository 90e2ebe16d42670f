// Comma-separated text as spreadsheets write it: fields quoted when they hold
// a comma, a quote or a line break, quotes doubled inside; lines ended by LF
// or CRLF; an optional UTF-8 byte-order mark at the start. A file is UTF-8 or
// code page 932, the encoding of Excel's "CSV (コンマ区切り)" on a Japanese
// Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvel::exchange {

// The mark that tells a spreadsheet the file is UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class CsvEncoding {
    Detect,  // a mark or valid UTF-8 is UTF-8, anything else code page 932
    Utf8,
    Cp932,
};

// The text of a CSV file in UTF-8 (a mark at its start stays). Throws
// OrvelError naming the line and column (characters, from 1) of the first
// bytes that the encoding cannot read.
std::string DecodeCsv(std::string_view bytes, CsvEncoding encoding);

struct CsvRow {
    int line;  // line of the file where the row starts, from 1
    std::vector<std::string> cells;
};

// Appends one row, ended by LF.
void AppendCsvRow(std::string& out, const std::vector<std::string>& cells);

// Every row that holds something (rows of empty cells only are skipped).
// Throws OrvelError naming the line for a quote left open, text after a
// closing quote or bytes that are not UTF-8.
std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace orvel::exchange
