/*
 * Converts CSV files between bytes and rows of UTF-8 cells. DecodeCsv settles the encoding and
 * gives UTF-8 text, which ParseCsv splits into rows that remember their starting line;
 * AppendCsvRow writes a row back. A leading byte order mark survives decoding and is skipped by
 * the Parser. Malformed input throws OrvelError with the line where it was found.
 */
#include "exchange/csv.h"

#include <algorithm>

#include "archive/error.h"
#include "archive/text.h"

namespace orvel::exchange {

namespace {

constexpr char kParseProcedure[] = "ParseCsv";
constexpr char kDecodeProcedure[] = "DecodeCsv";

// Only these characters would be misread in a bare cell; spaces and empty cells are written
// without quotes.
bool NeedsQuotes(std::string_view cell) { return cell.find_first_of(",\"\r\n") != std::string_view::npos; }

bool IsValidUtf8(std::string_view text) { return ValidUtf8Length(text) == text.size(); }

// substr clamps to the text's length, so input shorter than the mark simply compares unequal.
bool StartsWithMark(std::string_view bytes) { return bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark; }

// "CSV line 3, column 7" of the character after `decoded`, the text read
// before a failure; lines end as the parser ends them.
std::string Position(std::string_view decoded) {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const bool crlf = decoded[i] == '\r' && i + 1 < decoded.size() && decoded[i + 1] == '\n';
        if ((decoded[i] == '\r' && !crlf) || decoded[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string_view last = decoded.substr(lineStart);
    if (lineStart == 0 && StartsWithMark(last)) last.remove_prefix(kUtf8ByteOrderMark.size());
    // UTF-8 continuation bytes are left out, so a character of several bytes takes one column.
    const auto column = std::count_if(last.begin(), last.end(), [](char c) { return (c & 0xC0) != 0x80; }) + 1;
    return "CSV line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string ReadUtf8(std::string_view bytes) {
    const std::size_t valid = ValidUtf8Length(bytes);
    if (valid < bytes.size()) throw OrvelError(Position(bytes.substr(0, valid)) + ": text is not valid UTF-8", kDecodeProcedure);
    return std::string(bytes);
}

std::string ReadCp932(std::string_view bytes, const char* what) {
    DecodedText decoded = DecodeCodePage932(bytes);
    // decoded.text holds what was converted before the invalid byte, already as UTF-8, which is
    // what Position counts in.
    if (decoded.invalidAt) throw OrvelError(Position(decoded.text) + ": " + what, kDecodeProcedure);
    return std::move(decoded.text);
}

// Reads the text once, from front to back: pos_ and line_ move forward together and are not reset,
// so each text needs its own Parser.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        if (StartsWithMark(text_)) pos_ = kUtf8ByteOrderMark.size();
    }

    std::vector<CsvRow> Parse() {
        std::vector<CsvRow> rows;
        while (pos_ < text_.size()) {
            // Braces evaluate from left to right, so line_ is read before ParseRow moves it, and a
            // row with line breaks inside quotes keeps its first line.
            CsvRow row{line_, ParseRow()};
            // A row such as ",," counts as blank too. Dropped rows have still advanced line_, so
            // later line numbers match the file.
            const bool blank = std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return c.empty(); });
            if (!blank) rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw OrvelError("CSV line " + std::to_string(line) + ": " + what, kParseProcedure);
    }

    // Consumes a line break at pos_, if there is one.
    bool LineBreak() {
        // Callers make sure pos_ is inside the text. CR, LF and CRLF each end one line.
        if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        } else {
            return false;
        }
        ++line_;
        return true;
    }

    std::vector<std::string> ParseRow() {
        const int rowLine = line_;
        std::vector<std::string> cells;
        while (true) {
            std::string cell = pos_ < text_.size() && text_[pos_] == '"' ? ParseQuoted() : ParsePlain();
            if (!IsValidUtf8(cell)) Fail(rowLine, "text is not valid UTF-8");
            cells.push_back(std::move(cell));
            // Checked after a cell was read, so a text ending in "a," still yields a second, empty
            // cell.
            if (pos_ >= text_.size()) return cells;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (LineBreak()) return cells;
            // Reached only after a quoted cell, as ParsePlain stops at a comma, a line break or
            // the end.
            Fail(line_, "unexpected character after a closing quote");
        }
    }

    std::string ParsePlain() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
            // A quoted cell must open with its quote: a space before it makes the cell plain, and
            // it fails here.
            if (text_[pos_] == '"') Fail(line_, "quote inside an unquoted field");
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string ParseQuoted() {
        // Kept for the error: an unclosed quote runs to the end of the text, where line_ would no
        // longer point at its start.
        const int openLine = line_;
        ++pos_;
        std::string cell;
        while (true) {
            if (pos_ >= text_.size()) Fail(openLine, "quoted field not closed");
            const char c = text_[pos_];
            if (c == '"') {
                // A doubled quote stands for one: "a""b" in quotes reads as a"b. A single one
                // closes the cell.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    cell += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return cell;
            }
            // Counting the LF alone makes a CRLF inside quotes one line; both characters stay in
            // the cell.
            if (c == '\n') ++line_;
            cell += c;
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// The cells a / b,c / d"e become a,"b,c","d""e" and a line feed. A row of nothing but empty cells
// is written too, but ParseCsv drops it as blank.
void AppendCsvRow(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& cell = cells[i];
        if (!NeedsQuotes(cell)) {
            out += cell;
            continue;
        }
        out += '"';
        for (const char c : cell) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += '\n';
}

// The Parser only views the text, while the rows own their cells, so they may outlive it.
std::vector<CsvRow> ParseCsv(std::string_view text) { return Parser(text).Parse(); }

std::string DecodeCsv(std::string_view bytes, CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::Utf8: return ReadUtf8(bytes);
        case CsvEncoding::Cp932: return ReadCp932(bytes, "text is not valid code page 932");
        case CsvEncoding::Detect: break;
    }
    // The mark alone settles for UTF-8, so bad bytes after it are reported as such instead of
    // being tried as code page 932. Bytes valid in both encodings are read as UTF-8.
    if (StartsWithMark(bytes) || IsValidUtf8(bytes)) return ReadUtf8(bytes);
    return ReadCp932(bytes, "text is neither UTF-8 nor code page 932");
}

}  // namespace orvel::exchange
