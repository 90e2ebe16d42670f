#include "exchange/csv.h"

#include <algorithm>

#include <unicode/utf8.h>

#include "archive/error.h"

namespace orvel::exchange {

namespace {

constexpr char kParseProcedure[] = "ParseCsv";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(std::string_view cell) { return cell.find_first_of(",\"\r\n") != std::string_view::npos; }

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
    }

    std::vector<CsvRow> Parse() {
        std::vector<CsvRow> rows;
        while (pos_ < text_.size()) {
            CsvRow row{line_, ParseRow()};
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
            if (pos_ >= text_.size()) return cells;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (LineBreak()) return cells;
            Fail(line_, "unexpected character after a closing quote");
        }
    }

    std::string ParsePlain() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
            if (text_[pos_] == '"') Fail(line_, "quote inside an unquoted field");
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string ParseQuoted() {
        const int openLine = line_;
        ++pos_;
        std::string cell;
        while (true) {
            if (pos_ >= text_.size()) Fail(openLine, "quoted field not closed");
            const char c = text_[pos_];
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    cell += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return cell;
            }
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

std::vector<CsvRow> ParseCsv(std::string_view text) { return Parser(text).Parse(); }

}  // namespace orvel::exchange
