// Comma-separated text as spreadsheets write it: fields quoted when they hold
// a comma, a quote or a line break, quotes doubled inside; lines ended by LF
// or CRLF; an optional UTF-8 byte-order mark at the start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvel::exchange {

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
