/*
 * Parses JSON into a document that remembers how its non-integer numbers were spelled, and
 * collects JSON output as text. The reader's events pass through DocumentBuilder, which converts
 * numbers and can stop the parse; a failure becomes an exception with the place and the cause. The
 * stored spellings later serve the functions that describe values in messages. On the writing
 * side, Finish comes last, because it empties the buffer and gives the text away.
 */
#include "patch/json.h"

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <bit>
#include <charconv>
#include <limits>

#include "archive/error.h"

namespace orvel {

namespace {

constexpr char kParseProcedure[] = "ParseJson";
// Deep enough for the dump (four levels); a deeper file is not a dump.
constexpr int kMaxDepth = 64;
constexpr unsigned kIndentWidth = 2;
// Numbers as strings makes the reader call RawNumber, which needs the original digits. The
// iterative parser keeps nesting off the call stack, and encoding validation rejects malformed
// UTF-8 in strings.
constexpr unsigned kParseFlags =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
constexpr unsigned char kControlEnd = 0x20;
constexpr char kUnpairedSurrogate[] = "unpaired surrogate in \\u escape";

// The bit pattern serves as the map key because it tells apart doubles that compare equal: 0.0 and
// -0.0 keep separate texts.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Whether the decoded text holds a surrogate code point (0xED 0xA0..0xBF).
// The reader checks the file's own bytes, and pairs a \u escape of a high
// surrogate, but lets an escaped low surrogate alone through as such bytes,
// which are not UTF-8.
bool HasSurrogate(const char* text, rapidjson::SizeType length) {
    constexpr unsigned char kSurrogateLead = 0xED;
    constexpr unsigned char kSurrogateTrail = 0xA0;
    // Written as i + 1 < length because the length is unsigned: length - 1 would wrap for an empty
    // string. In valid UTF-8 the byte after 0xED is at most 0x9F, so testing the lower bound is
    // enough.
    for (rapidjson::SizeType i = 0; i + 1 < length; ++i) {
        if (static_cast<unsigned char>(text[i]) == kSurrogateLead &&
            static_cast<unsigned char>(text[i + 1]) >= kSurrogateTrail) {
            return true;
        }
    }
    return false;
}

// The reader's events go to the document, with two changes: a number arrives
// as its text and becomes an Int64 or a Double (its text kept), and nesting
// deeper than kMaxDepth stops the parse.
class DocumentBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DocumentBuilder> {
public:
    DocumentBuilder(rapidjson::Document& document, std::unordered_map<std::uint64_t, std::string>& doubleTexts)
        : document_(document), doubleTexts_(doubleTexts) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return IsText(text, length) && document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return IsText(text, length) && document_.Key(text, length, copy);
    }
    bool StartObject() { return Enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return Leave() && document_.EndObject(members); }
    bool StartArray() { return Enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return Leave() && document_.EndArray(elements); }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        std::int64_t integer = 0;
        const auto whole = std::from_chars(text, end, integer);
        // The integer must use up the whole text. 12 becomes an Int64, while 12.5 and 1e3 stop
        // early and 9223372036854775808 overflows, so these three go on to be doubles.
        if (whole.ec == std::errc() && whole.ptr == end) return document_.Int64(integer);
        double value = 0;
        // Only messages read the value; one out of range stands as infinity.
        if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range) {
            value = std::numeric_limits<double>::infinity();
        }
        // The first spelling of a double is kept: after 1.5, a later 1.50 has the same bits and is
        // reported as 1.5.
        doubleTexts_.try_emplace(Bits(value), text, length);
        return document_.Double(value);
    }

    bool tooDeep() const { return tooDeep_; }
    bool loneSurrogate() const { return loneSurrogate_; }

private:
    // The flag outlives the event, since returning false stops the reader without telling it why.
    // Member names pass the same test as string values.
    bool IsText(const char* text, rapidjson::SizeType length) {
        loneSurrogate_ = HasSurrogate(text, length);
        return !loneSurrogate_;
    }
    // Objects and arrays share one depth count. The 64th open level is accepted and the 65th stops
    // the parse, which leaves the flag set for the message.
    bool Enter() {
        tooDeep_ = ++depth_ > kMaxDepth;
        return !tooDeep_;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    rapidjson::Document& document_;
    std::unordered_map<std::uint64_t, std::string>& doubleTexts_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool loneSurrogate_ = false;
};

bool AtControlCharacter(const rapidjson::ParseResult& result, std::string_view text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // as control characters.
    return result.Offset() < text.size() && static_cast<unsigned char>(text[result.Offset()]) < kControlEnd;
}

// What the reader found wrong, in the words of the dump's messages.
std::string Problem(const rapidjson::ParseResult& result, std::string_view text, const DocumentBuilder& builder) {
    using rapidjson::ParseErrorCode;
    // The builder's flags come first: a parse it stopped carries only the reader's general
    // termination code, which would end as "not JSON" below.
    if (builder.tooDeep()) return "nested too deeply";
    if (builder.loneSurrogate()) return kUnpairedSurrogate;
    switch (result.Code()) {
        case ParseErrorCode::kParseErrorDocumentEmpty: return "unexpected end of file";
        case ParseErrorCode::kParseErrorDocumentRootNotSingular: return "unexpected text after the end";
        // The reader uses one code for a wrong value and for a missing one, so the offset decides:
        // the text "[1," fails at offset 3, its size, and is reported as ended too early.
        case ParseErrorCode::kParseErrorValueInvalid:
            return result.Offset() >= text.size() ? "unexpected end of file" : "expected a value";
        case ParseErrorCode::kParseErrorObjectMissName: return "expected a member name";
        case ParseErrorCode::kParseErrorObjectMissColon: return "expected ':'";
        case ParseErrorCode::kParseErrorObjectMissCommaOrCurlyBracket: return "expected ',' or '}'";
        case ParseErrorCode::kParseErrorArrayMissCommaOrSquareBracket: return "expected ',' or ']'";
        case ParseErrorCode::kParseErrorStringUnicodeEscapeInvalidHex:
            return "expected four hexadecimal digits after \\u";
        case ParseErrorCode::kParseErrorStringUnicodeSurrogateInvalid: return kUnpairedSurrogate;
        // The reader reports a raw control character as a bad escape.
        case ParseErrorCode::kParseErrorStringEscapeInvalid:
            return AtControlCharacter(result, text) ? "control character in string" : "unknown escape";
        case ParseErrorCode::kParseErrorStringMissQuotationMark: return "unterminated string";
        case ParseErrorCode::kParseErrorStringInvalidEncoding: return "text is not valid UTF-8";
        case ParseErrorCode::kParseErrorNumberMissFraction:
        case ParseErrorCode::kParseErrorNumberMissExponent: return "expected a digit";
        default: return "not JSON";
    }
}

// "line L, column C" of a byte offset; columns count characters.
std::string Position(std::string_view text, std::size_t offset) {
    int line = 1;
    int column = 1;
    // UTF-8 continuation bytes do not advance the column. In a line that starts with "é:", the
    // colon is at byte offset 2 but in column 2, because é takes two bytes. An offset beyond the
    // text gives the position of its end.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Going through the writer restores the quotes and escapes, so a line break inside the string
// cannot split the message.
std::string Quoted(const JsonValue& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    text.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::string JsonDocument::NumberText(const JsonValue& number) const {
    if (number.IsInt64()) return std::to_string(number.GetInt64());
    // A double from the parse is found by its bits and returned as typed. Any other gets the
    // shortest text that reads back as the same value, at most 24 characters, so the buffer is
    // large enough.
    const auto it = doubleTexts_.find(Bits(number.GetDouble()));
    if (it != doubleTexts_.end()) return it->second;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number.GetDouble());
    return std::string(buffer, end);
}

std::string JsonDocument::Describe(const JsonValue& value) const {
    switch (value.GetType()) {
        case rapidjson::kNullType: return "null";
        case rapidjson::kFalseType: return "false";
        case rapidjson::kTrueType: return "true";
        case rapidjson::kNumberType: return NumberText(value);
        case rapidjson::kStringType: return Quoted(value);
        case rapidjson::kArrayType: return "an array";
        case rapidjson::kObjectType: return "an object";
    }
    return {};
}

// The spelling decides, not the value: 3 is whole, 3.0 and 1e3 are not. An integer too large for
// Int64 is held as a double but still counts as whole, since its text has no point or exponent.
bool JsonDocument::WrittenWhole(const JsonValue& number) const {
    return number.IsNumber() && NumberText(number).find_first_of(".eE") == std::string::npos;
}

JsonDocument ParseJson(std::string_view text) {
    JsonDocument parsed;
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    DocumentBuilder builder(parsed.document_, parsed.doubleTexts_);
    rapidjson::ParseResult result;
    // The result is kept outside the lambda because Populate does not hand it back. The argument
    // goes unused, as the builder already refers to the same document.
    auto parse = [&](rapidjson::Document&) {
        result = reader.Parse<kParseFlags>(stream, builder);
        return !result.IsError();
    };
    // The builder's events only stack values inside the document; Populate makes them its root
    // once the lambda returns true, so the reader has to run inside this call.
    parsed.document_.Populate(parse);
    if (result.IsError()) {
        throw OrvelError("malformed JSON at " + Position(text, result.Offset()) + ": " +
                             Problem(result, text, builder),
                         kParseProcedure);
    }
    return parsed;
}

// Searches in document order, so the first of several equal names wins. The value must be an
// object, as GetObject requires, and the pointer returned points into it.
const JsonValue* FindMember(const JsonValue& object, std::string_view key) {
    for (const auto& member : object.GetObject()) {
        if (JsonText(member.name) == key) return &member.value;
    }
    return nullptr;
}

JsonWriter::JsonWriter() : writer_(output_) {
    writer_.SetIndent(' ', kIndentWidth);
    writer_.SetFormatOptions(rapidjson::kFormatSingleLineArray);
}

// Resetting the count makes the buffer free for more output, and a second flush in a row adds
// nothing.
void JsonWriter::StringOutput::Flush() {
    text.append(buffer.data(), used);
    used = 0;
}

std::string JsonWriter::Finish() {
    // The newline passes through the same buffer as the rest, so it must be put before the flush
    // or it would be left out of the text.
    output_.Put('\n');
    output_.Flush();
    return std::move(output_.text);
}

}  // namespace orvel
