#include "patch/json_seam.h"

#include "exchange/json.h"

namespace orvel::patch::json {

struct Writer::Impl {
    exchange::JsonWriter writer;
};

Writer::Writer() : impl_(std::make_unique<Impl>()) {}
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

bool Node::IsObject() const { return value_->isObject(); }
bool Node::IsArray() const { return value_->isArray(); }

std::optional<std::int64_t> Node::Integer() const {
    if (value_->type != exchange::JsonValue::Type::Integer) return std::nullopt;
    return value_->integer;
}

const std::string* Node::Text() const {
    return value_->type == exchange::JsonValue::Type::String ? &value_->text : nullptr;
}

std::vector<std::string> Node::Keys() const {
    std::vector<std::string> keys;
    for (const auto& member : value_->members) keys.push_back(member.first);
    return keys;
}

std::optional<Node> Node::Member(std::string_view key) const {
    const exchange::JsonValue* member = value_->Find(key);
    if (member == nullptr) return std::nullopt;
    return Node(member);
}

std::vector<Node> Node::Items() const {
    std::vector<Node> items;
    items.reserve(value_->items.size());
    for (const exchange::JsonValue& item : value_->items) items.push_back(Node(&item));
    return items;
}

std::string Node::Describe() const { return value_->Describe(); }

Document::Document(std::string_view text)
    : root_(std::make_unique<exchange::JsonValue>(exchange::ParseJson(text))) {}
Document::~Document() = default;
Node Document::Root() const { return Node(root_.get()); }

}  // namespace orvel::patch::json
