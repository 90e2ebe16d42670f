// The JSON the patch format is written and read with: the dump's JSON code
// (tools/exchange/json.h) behind a small view, so the patch code never
// touches the library itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/json.h"

namespace orvel::patch::json {

// Writes one document in a fixed layout, so the same patch is the same text.
class Writer {
public:
    Writer();
    ~Writer();
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Integer(std::int64_t value);
    void String(std::string_view value);
    // An array of numbers, on one line.
    void IntegerArray(const std::vector<std::int64_t>& values);
    // The document, ended by a line break.
    std::string Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A read-only view of one value of a parsed document; valid while the
// document lives.
class Node {
public:
    bool IsObject() const;
    bool IsArray() const;
    // A whole number; nullopt for anything else (a fraction included).
    std::optional<std::int64_t> Integer() const;
    // A string's text; nullopt for anything else.
    std::optional<std::string> Text() const;
    // An object's member names in document order.
    std::vector<std::string> Keys() const;
    std::optional<Node> Member(std::string_view key) const;
    // An array's elements.
    std::vector<Node> Items() const;
    // How the value reads in a message: its literal for scalars, its kind otherwise.
    std::string Describe() const;

private:
    friend class Document;
    Node(const exchange::JsonDocument* document, const exchange::JsonValue* value)
        : document_(document), value_(value) {}
    const exchange::JsonDocument* document_;
    const exchange::JsonValue* value_;
};

class Document {
public:
    // Throws OrvelError for text that is not JSON, naming line and column.
    explicit Document(std::string_view text);
    ~Document();
    Node Root() const;

private:
    std::unique_ptr<exchange::JsonDocument> document_;
};

}  // namespace orvel::patch::json
