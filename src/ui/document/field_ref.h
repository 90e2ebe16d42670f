// One value of the records of a source: a stored field or a bit field of the
// record table, found by its table name. Panels read through it; only the
// document writes through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "archive/error.h"
#include "document/record_source.h"
#include "scenario/field_schema.h"

namespace orvel::ui {

class Document;

class FieldRef {
public:
    // The field `name` of the source's record table: a scalar stored field
    // or a bit field. OrvelError when the table has neither.
    template <class T>
    static FieldRef Of(const RecordSource<T>& source, std::string_view name);

    RecordKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    std::int32_t maxValue() const { return maxValue_; }
    int Count(const GameSession& session) const { return count_(session); }
    std::int32_t Get(const GameSession& session, int n) const { return get_(session, n); }

private:
    friend class Document;
    void Set(GameSession& session, int n, std::int32_t value) const { set_(session, n, value); }

    RecordKind kind_ = RecordKind::kScenario;
    std::string name_;
    std::int32_t maxValue_ = 0;
    std::function<int(const GameSession&)> count_;
    std::function<std::int32_t(const GameSession&, int)> get_;
    std::function<void(GameSession&, int, std::int32_t)> set_;
};

template <class T>
FieldRef FieldRef::Of(const RecordSource<T>& source, std::string_view name) {
    const RecordSchema<T>& schema = Schema<T>();
    FieldRef ref;
    ref.kind_ = source.kind;
    ref.name_ = std::string(name);
    ref.count_ = source.count;
    if (const StoredField<T>* field = schema.FindField(name); field && !field->isArray()) {
        ref.maxValue_ = field->maxValue;
        ref.get_ = [view = source.view, field](const GameSession& s, int n) { return field->get(view(s, n), 0); };
        ref.set_ = [edit = source.edit, field](GameSession& s, int n, std::int32_t v) { field->set(edit(s, n), 0, v); };
        return ref;
    }
    if (const BitField<T>* bits = schema.FindBits(name)) {
        ref.maxValue_ = static_cast<std::int32_t>(bits->maxValue());
        ref.get_ = [view = source.view, bits](const GameSession& s, int n) {
            return static_cast<std::int32_t>(bits->get(view(s, n)));
        };
        ref.set_ = [edit = source.edit, bits](GameSession& s, int n, std::int32_t v) {
            bits->set(edit(s, n), static_cast<unsigned>(v));
        };
        return ref;
    }
    throw OrvelError(std::string("項目 ") + std::string(name) + " は " + schema.section + " にありません", "FieldRef");
}

}  // namespace orvel::ui
