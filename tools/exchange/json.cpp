/*
 * Turns JSON text into a tree of JsonValue and writes JSON text piece by piece. Reading is a
 * recursive descent with one cursor: ParseValue picks a branch from the next character, the object
 * and array branches call it again for what they hold, and the first error leaves as an exception
 * carrying the cursor's line and column. Writing keeps a stack of open brackets and a pending-key
 * flag, from which BeginValue settles commas, line breaks and indentation. Callers must pair each
 * Begin with its End, and call Finish last.
 */
#include "exchange/json.h"

#include <charconv>
#include <limits>

#include <unicode/utf8.h>

#include "archive/error.h"

namespace orvel::exchange {

namespace {

constexpr char kParseProcedure[] = "ParseJson";
// Deep enough for the dump (four levels); a deeper file is not a dump and
// must not exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr int kIndentWidth = 2;

// UTF-16 splits a code point from 0x10000 up into a high half (0xD800 to 0xDBFF) and a low half
// (0xDC00 to 0xDFFF), each carrying ten bits. kSurrogateEnd is one past the last low half.
constexpr std::uint32_t kHighSurrogateFirst = 0xD800;
constexpr std::uint32_t kLowSurrogateFirst = 0xDC00;
constexpr std::uint32_t kSurrogateEnd = 0xE000;
constexpr std::uint32_t kSupplementaryBase = 0x10000;
constexpr int kSurrogateShift = 10;
constexpr std::uint32_t kControlEnd = 0x20;

// The ICU macro checks nothing, so `cp` must be a real code point. ParseUnicodeEscape ensures that
// by refusing lone surrogates and yielding at most 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, cp);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// Length of the well-formed UTF-8 sequence at `pos`, or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    auto i = static_cast<std::int32_t>(pos);
    UChar32 c = 0;
    // Moves `i` past the sequence and makes `c` negative when the bytes are ill-formed, overlong
    // forms and encoded surrogates included.
    U8_NEXT(bytes, i, length, c);
    return c < 0 ? 0 : static_cast<std::size_t>(i) - pos;
}

// Holds a view, so the text must outlive the parser. Each Parse method starts with pos_ on the
// first character of its piece and leaves it just past the last, so callers can go on from there.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonValue ParseDocument() {
        SkipSpace();
        JsonValue value = ParseValue(0);
        SkipSpace();
        if (pos_ != text_.size()) Fail("unexpected text after the end");
        return value;
    }

private:
    // Counts lines from the start of the text only when something fails, which spares the parser
    // any bookkeeping. UTF-8 continuation bytes are skipped, so columns count characters: after
    // one three-byte character the column is 2, not 4.
    [[noreturn]] void Fail(const std::string& what) const {
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        throw OrvelError("malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": " + what,
                         kParseProcedure);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no character the grammar accepts, so callers can compare without
    // testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
    }

    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    JsonValue ParseValue(int depth) {
        // The outermost value has depth 0 and each container adds one, so a value inside 64
        // containers still parses and one inside 65 is refused.
        if (depth > kMaxDepth) Fail("nested too deeply");
        switch (Peek()) {
            case '{': return ParseObject(depth);
            case '[': return ParseArray(depth);
            case '"': {
                JsonValue value;
                value.type = JsonValue::Type::String;
                value.text = ParseString();
                return value;
            }
            case 't': return ParseWord("true", JsonValue::Type::Bool, true);
            case 'f': return ParseWord("false", JsonValue::Type::Bool, false);
            case 'n': return ParseWord("null", JsonValue::Type::Null, false);
            default: break;
        }
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ParseNumber();
        Fail(AtEnd() ? "unexpected end of file" : "expected a value");
    }

    JsonValue ParseWord(std::string_view word, JsonValue::Type type, bool boolean) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal. In "truex" the
        // word matches, and the caller then fails on the x.
        if (text_.substr(pos_, word.size()) != word) Fail("expected a value");
        pos_ += word.size();
        JsonValue value;
        value.type = type;
        value.boolean = boolean;
        return value;
    }

    JsonValue ParseObject(int depth) {
        JsonValue value;
        value.type = JsonValue::Type::Object;
        Expect('{');
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return value;
        }
        while (true) {
            SkipSpace();
            // Also reached after a comma, so a trailing comma before the closing brace is an
            // error.
            if (Peek() != '"') Fail("expected a member name");
            std::string key = ParseString();
            SkipSpace();
            Expect(':');
            SkipSpace();
            // Members keep the order of the text, and repeated names are all stored. The key is
            // moved only inside emplace_back, after ParseValue has returned.
            value.members.emplace_back(std::move(key), ParseValue(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect('}');
            return value;
        }
    }

    JsonValue ParseArray(int depth) {
        JsonValue value;
        value.type = JsonValue::Type::Array;
        Expect('[');
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return value;
        }
        while (true) {
            SkipSpace();
            // After a comma a value is required: "[1,]" fails here because ']' starts none.
            value.items.push_back(ParseValue(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect(']');
            return value;
        }
    }

    JsonValue ParseNumber() {
        const std::size_t start = pos_;
        bool integral = true;
        if (Peek() == '-') ++pos_;
        // A leading zero must stand alone: "012" ends the number after 0, and the caller then
        // fails on the 1.
        if (Peek() == '0') {
            ++pos_;
        } else if (Peek() >= '1' && Peek() <= '9') {
            SkipDigits();
        } else {
            Fail("expected a digit");
        }
        if (Peek() == '.') {
            // A fraction or an exponent makes the value a Number even when it is whole, as in 1.0
            // or 1e3. Only its literal is kept then, and `integer` stays 0.
            integral = false;
            ++pos_;
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("expected a digit");
            SkipDigits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("expected a digit");
            SkipDigits();
        }
        JsonValue value;
        value.text = std::string(text_.substr(start, pos_ - start));
        value.type = JsonValue::Type::Number;
        if (integral) {
            const auto [end, ec] = std::from_chars(value.text.data(), value.text.data() + value.text.size(), value.integer);
            // A whole number too large for 64 bits stays a Number: out of every field's range anyway.
            if (ec == std::errc() && end == value.text.data() + value.text.size()) value.type = JsonValue::Type::Integer;
        }
        return value;
    }

    void SkipDigits() {
        while (Peek() >= '0' && Peek() <= '9') ++pos_;
    }

    std::uint32_t ParseHex4() {
        std::uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                Fail("expected four hexadecimal digits after \\u");
            }
            // Shifts the digits in from the left: "00e9" gives 0, 0, 14, then 14 * 16 + 9 = 233.
            cp = cp * 16 + digit;
            ++pos_;
        }
        return cp;
    }

    std::uint32_t ParseUnicodeEscape() {
        std::uint32_t cp = ParseHex4();
        if (cp >= kLowSurrogateFirst && cp < kSurrogateEnd) Fail("unpaired surrogate in \\u escape");
        if (cp >= kHighSurrogateFirst && cp < kLowSurrogateFirst) {
            if (text_.substr(pos_, 2) != "\\u") Fail("unpaired surrogate in \\u escape");
            pos_ += 2;
            const std::uint32_t low = ParseHex4();
            if (low < kLowSurrogateFirst || low >= kSurrogateEnd) Fail("unpaired surrogate in \\u escape");
            cp = kSupplementaryBase + ((cp - kHighSurrogateFirst) << kSurrogateShift) + (low - kLowSurrogateFirst);
        }
        return cp;
    }

    std::string ParseString() {
        Expect('"');
        std::string out;
        while (true) {
            if (AtEnd()) Fail("unterminated string");
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (static_cast<unsigned char>(c) < kControlEnd) Fail("control character in string");
            if (c == '\\') {
                ++pos_;
                out += ParseEscape();
                continue;
            }
            // Copies a whole sequence at a time, so the cursor never stops inside a character and
            // ill-formed bytes are reported where they begin.
            const std::size_t length = Utf8SequenceLength(text_, pos_);
            if (length == 0) Fail("text is not valid UTF-8");
            out.append(text_.substr(pos_, length));
            pos_ += length;
        }
    }

    std::string ParseEscape() {
        const char c = Peek();
        ++pos_;
        switch (c) {
            case '"': return "\"";
            case '\\': return "\\";
            case '/': return "/";
            case 'b': return "\b";
            case 'f': return "\f";
            case 'n': return "\n";
            case 'r': return "\r";
            case 't': return "\t";
            case 'u': {
                std::string out;
                AppendUtf8(out, ParseUnicodeEscape());
                return out;
            }
            // Steps back so the error points at the unknown character. A backslash at the very end
            // of the text lands here too, since Peek gives '\0'.
            default: --pos_; Fail("unknown escape");
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < kControlEnd) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0x0F];
                    out += kHex[c & 0x0F];
                } else {
                    // Everything else, Japanese included, is written as it is.
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

JsonValue::JsonValue() = default;

// Searches in order, so the first of several equal names wins. The pointer refers into `members`
// and lasts only while that vector is unchanged. Values other than parsed objects have no members
// and give nullptr.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::string JsonValue::Describe() const {
    switch (type) {
        case Type::Null: return "null";
        case Type::Bool: return boolean ? "true" : "false";
        case Type::Integer:
        case Type::Number: return text;
        case Type::String: {
            std::string out;
            // Quoted and escaped, so a text with line breaks still fits on one line of a message.
            AppendEscaped(out, text);
            return out;
        }
        case Type::Array: return "an array";
        case Type::Object: return "an object";
    }
    return {};
}

JsonValue ParseJson(std::string_view text) { return Parser(text).ParseDocument(); }

void JsonWriter::NewLine() {
    out_ += '\n';
    out_.append(levels_.size() * kIndentWidth, ' ');
}

// Runs before each key and value. A value after a key stays on the key's line; at the top level
// nothing is added; otherwise a comma goes before all but the first entry, then a new line.
void JsonWriter::BeginValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    if (!levels_.back().first) out_ += ',';
    levels_.back().first = false;
    NewLine();
}

void JsonWriter::Open(char bracket) {
    BeginValue();
    out_ += bracket;
    // Pushed only after BeginValue, whose comma and indentation belong to the enclosing level.
    levels_.push_back(Level{});
}

void JsonWriter::Close(char bracket) {
    const bool empty = levels_.back().first;
    // Popped before the line break so the closing bracket lines up with the line that opened it.
    // An empty container closes at once, as {} or []. A level must be open here.
    levels_.pop_back();
    if (!empty) NewLine();
    out_ += bracket;
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key) {
    // The key takes the separator for the whole member; afterKey_ then tells the next BeginValue
    // to add none.
    BeginValue();
    AppendEscaped(out_, key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::AppendInteger(std::int64_t value) {
    // digits10 is 18, so the buffer has 21 characters, enough for the longest value,
    // -9223372036854775808, with 20. to_chars therefore cannot run out of room, and it writes no
    // terminator.
    char buffer[std::numeric_limits<std::int64_t>::digits10 + 3];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, end);
}

void JsonWriter::Integer(std::int64_t value) {
    BeginValue();
    AppendInteger(value);
}

void JsonWriter::String(std::string_view value) {
    BeginValue();
    AppendEscaped(out_, value);
}

std::string JsonWriter::Finish() {
    out_ += '\n';
    // Moves the text out instead of copying it, so the writer's content must not be relied on
    // afterwards.
    return std::move(out_);
}

}  // namespace orvel::exchange
