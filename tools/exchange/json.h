// A small JSON reader and writer for the dump format: integers, texts, arrays
// and objects whose members keep their order. The writer's layout is fixed
// (objects one member per line, arrays of numbers on one line) so the same
// data always gives the same text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::exchange {

struct JsonValue {
    enum class Type { Null, Bool, Integer, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    std::string text;  // a string's content, or a number's literal
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // Out of line: clang would otherwise check the member pairs' default
    // constructor while JsonValue is still incomplete.
    JsonValue();

    bool isObject() const { return type == Type::Object; }
    bool isArray() const { return type == Type::Array; }
    // The member's value, or nullptr.
    const JsonValue* Find(std::string_view key) const;
    // How the value reads in a message: its literal for scalars, its kind otherwise.
    std::string Describe() const;
};

// Throws OrvelError "malformed JSON at line L, column C: …" naming ParseJson.
JsonValue ParseJson(std::string_view text);

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    // An array whose elements are objects, one per line.
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Integer(std::int64_t value);
    void String(std::string_view value);
    // An array of numbers on one line.
    template <class Get>
    void IntegerArray(int length, Get get) {
        BeginValue();
        out_ += '[';
        for (int i = 0; i < length; ++i) {
            if (i > 0) out_ += ", ";
            AppendInteger(get(i));
        }
        out_ += ']';
    }
    // The text written so far, ended by a line break.
    std::string Finish();

private:
    struct Level {
        bool first = true;
    };
    void BeginValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine();
    void AppendInteger(std::int64_t value);

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace orvel::exchange
