/*
 * Passes the patch code's JSON calls on to the shared JSON writer and parser. A Document owns the
 * parsed tree, and Root, Member and Items hand out Nodes, which are mere pairs of pointers into
 * it. Texts and keys are copied out and may outlive the document. The kind of a Node must be
 * checked before Keys, Member or Items is called.
 */
#include "patch/json_seam.h"

#include "exchange/json.h"

namespace orvel::patch::json {

struct Writer::Impl {
    exchange::JsonWriter writer;
};

Writer::Writer() : impl_(std::make_unique<Impl>()) {}
// Defined here because the header only declares Impl, and unique_ptr needs the whole type to
// delete it.
Writer::~Writer() = default;
void Writer::BeginObject() { impl_->writer.BeginObject(); }
void Writer::EndObject() { impl_->writer.EndObject(); }
void Writer::BeginArray() { impl_->writer.BeginArray(); }
void Writer::EndArray() { impl_->writer.EndArray(); }
void Writer::Key(std::string_view key) { impl_->writer.Key(key); }
void Writer::Integer(std::int64_t value) { impl_->writer.Integer(value); }
void Writer::String(std::string_view value) { impl_->writer.String(value); }
void Writer::IntegerArray(const std::vector<std::int64_t>& values) {
    impl_->writer.IntegerArray(static_cast<int>(values.size()), [&](int i) { return values[static_cast<std::size_t>(i)]; });
}
std::string Writer::Finish() { return impl_->writer.Finish(); }

bool Node::IsObject() const { return value_->IsObject(); }
bool Node::IsArray() const { return value_->IsArray(); }

std::optional<std::int64_t> Node::Integer() const {
    if (!value_->IsInt64()) return std::nullopt;
    return value_->GetInt64();
}

std::optional<std::string> Node::Text() const {
    if (!value_->IsString()) return std::nullopt;
    // The length is passed along, so a text with a zero character inside is not cut short.
    return std::string(value_->GetString(), value_->GetStringLength());
}

std::vector<std::string> Node::Keys() const {
    std::vector<std::string> keys;
    // A name given twice is listed twice, which lets the patch reader notice it.
    for (const auto& member : value_->GetObject()) keys.emplace_back(member.name.GetString(), member.name.GetStringLength());
    return keys;
}

std::optional<Node> Node::Member(std::string_view key) const {
    for (const auto& member : value_->GetObject()) {
        // The first match wins. A member holding null still gives a Node; only an absent one gives
        // nullopt.
        if (std::string_view(member.name.GetString(), member.name.GetStringLength()) == key) return Node(document_, &member.value);
    }
    return std::nullopt;
}

std::vector<Node> Node::Items() const {
    std::vector<Node> items;
    items.reserve(value_->Size());
    for (const exchange::JsonValue& item : value_->GetArray()) items.push_back(Node(document_, &item));
    return items;
}

std::string Node::Describe() const { return document_->Describe(*value_); }

Document::Document(std::string_view text)
    : document_(std::make_unique<exchange::JsonDocument>(exchange::ParseJson(text))) {}
Document::~Document() = default;
Node Document::Root() const { return Node(document_.get(), &document_->root()); }

}  // namespace orvel::patch::json
