// The JSON of the dump and of patch files, read and written with RapidJSON:
// the one place that library is used. Reading is strict as a
// dump needs it (UTF-8 checked, no comments, trailing commas or NaN, nesting
// kept shallow) and places every failure by line and column; objects keep
// their members in order, a repeated name included, so that the dump reader
// can refuse it. The writer's layout is fixed (objects one member per line,
// arrays on one line), so the same data always gives the same text.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvel {

using JsonValue = rapidjson::Value;

// A parsed document. A number that is a 64-bit whole number is an Int64
// value; any other (a fraction, an exponent, a whole number too large) is a
// Double whose text as written is kept for messages.
class JsonDocument {
public:
    JsonValue& root() { return document_; }
    const JsonValue& root() const { return document_; }
    rapidjson::Document::AllocatorType& allocator() { return document_.GetAllocator(); }

    // How a value reads in a message: a number as written, a text quoted, an
    // array or an object by its kind.
    std::string Describe(const JsonValue& value) const;
    // Whether a Double was written as a whole number (too large for 64 bits).
    bool WrittenWhole(const JsonValue& number) const;

private:
    friend JsonDocument ParseJson(std::string_view text);
    std::string NumberText(const JsonValue& number) const;

    rapidjson::Document document_;
    // Texts of the Double numbers, by the bits of their value.
    std::unordered_map<std::uint64_t, std::string> doubleTexts_;
};

// Throws OrvelError "malformed JSON at line L, column C: …".
JsonDocument ParseJson(std::string_view text);

// A string value's text, or a member's name.
inline std::string_view JsonText(const JsonValue& text) { return {text.GetString(), text.GetStringLength()}; }

// The first member of `object` named `key`, or nullptr.
const JsonValue* FindMember(const JsonValue& object, std::string_view key);

// The member names of the dump and of patch files (the tables are named by
// their sections, field_schema.h).
namespace json_key {
inline constexpr char kFormat[] = "format";
inline constexpr char kVersion[] = "version";
inline constexpr char kScenarios[] = "scenarios";
inline constexpr char kScenario[] = "scenario";
inline constexpr char kNumber[] = "no";
inline constexpr char kShown[] = "shown";
inline constexpr char kGeneral[] = "general";
inline constexpr char kChanges[] = "changes";
inline constexpr char kTable[] = "table";
inline constexpr char kLabel[] = "label";
inline constexpr char kField[] = "field";
inline constexpr char kElement[] = "element";
inline constexpr char kOld[] = "old";
inline constexpr char kNew[] = "new";
}  // namespace json_key

class JsonWriter {
public:
    JsonWriter();
    void BeginObject() { writer_.StartObject(); }
    void EndObject() { writer_.EndObject(); }
    void BeginArray() { writer_.StartArray(); }
    void EndArray() { writer_.EndArray(); }
    void Key(std::string_view key) { writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size())); }
    void Integer(std::int64_t value) { writer_.Int64(value); }
    void String(std::string_view value) { writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size())); }
    template <class Get>
    void IntegerArray(int length, Get get) {
        BeginArray();
        for (int i = 0; i < length; ++i) Integer(get(i));
        EndArray();
    }
    // The text written, ended by a line break.
    std::string Finish();

private:
    // RapidJSON's output stream over a string, gathering characters in a
    // small buffer first: the text is handed over without a copy.
    struct StringOutput {
        using Ch = char;
        void Put(char c) {
            if (used == buffer.size()) [[unlikely]] Flush();
            buffer[used++] = c;
        }
        void Flush();
        std::string text;
        std::array<char, 16384> buffer;
        std::size_t used = 0;
    };

    StringOutput output_;
    rapidjson::PrettyWriter<StringOutput> writer_;
};

}  // namespace orvel
