/*
 * Turns a patch into JSON text and back. PatchToJson walks the patch once, and each Write helper
 * closes what it opens on the shared JsonWriter, so the helpers nest freely. Reading goes from the
 * checks on the file through ParseJson to PatchReader, which descends from the root to scenarios,
 * changes and appearance entries and passes down a growing text of where it is. The first problem
 * throws an OrvelError with that text, so a caller gets a whole patch or none. Both directions
 * take the appearance fields from Schema<T>(), so a field added there is written and required
 * alike.
 */
#include "patch/patch_json.h"

#include <algorithm>
#include <initializer_list>
#include <system_error>

#include "archive/error.h"
#include "archive/files.h"
#include "patch/json.h"
#include "scenario/field_schema.h"

namespace orvel::patch {

namespace {

constexpr char kReadProcedure[] = "PatchFromJson";

using namespace json_key;

// ---------------------------------------------------------------- writing

void WriteValue(JsonWriter& w, const Value& value) {
    // The JSON type keeps the kind of value: the number 83 comes back from ReadValue as an
    // integer, the text "83" as a string.
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        w.Integer(*number);
    } else {
        w.String(std::get<std::string>(value));
    }
}

void WriteChange(JsonWriter& w, const FieldChange& change) {
    w.BeginObject();
    w.Key(kTable);
    w.String(change.table);
    // 0 means that the change has no record number. It has to be left out, not written:
    // ReadNumberFrom1 gives 0 for a missing member but refuses a written 0. The same holds for the
    // element below.
    if (change.record != 0) {
        w.Key(kNumber);
        w.Integer(change.record);
    }
    if (!change.label.empty()) {
        w.Key(kLabel);
        w.String(change.label);
    }
    w.Key(kField);
    w.String(change.field);
    if (change.element != 0) {
        w.Key(kElement);
        w.Integer(change.element);
    }
    w.Key(kOld);
    WriteValue(w, change.oldValue);
    w.Key(kNew);
    WriteValue(w, change.newValue);
    w.EndObject();
}

template <class T>
void WriteStored(JsonWriter& w, const T& record) {
    // Fields come out in schema order, which fixes the text. The reader looks them up by name and
    // doesn't depend on it.
    for (const StoredField<T>& field : Schema<T>().fields) {
        w.Key(field.name);
        if (!field.isArray()) {
            w.Integer(field.get(record, 0));
            continue;
        }
        // An array is written at its full length, trailing zeros included, because ReadStored
        // refuses any other length.
        w.IntegerArray(field.length, [&](int i) { return field.get(record, i); });
    }
}

void WriteList(JsonWriter& w, const typTIK& list) {
    w.BeginArray();
    for (const typTBS& entry : list.entries) {
        w.BeginObject();
        WriteStored(w, entry);
        // The general is no field of the entry's own schema, so it is nested under its own key.
        // ReadEntry names this key to CheckStoredMembers as the one extra member.
        w.Key(kGeneral);
        w.BeginObject();
        WriteStored(w, entry.general);
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
}

void WriteScenario(JsonWriter& w, const ScenarioPatch& scenario) {
    w.BeginObject();
    w.Key(kScenario);
    w.Integer(scenario.scenario);
    w.Key(kChanges);
    // The array is written even when there are no changes; the reader takes an empty array and a
    // missing member alike.
    w.BeginArray();
    for (const FieldChange& change : scenario.changes) WriteChange(w, change);
    w.EndArray();
    if (scenario.appearance) {
        w.Key(kAppearanceTable);
        w.BeginObject();
        w.Key(kOld);
        WriteList(w, scenario.appearance->oldList);
        w.Key(kNew);
        WriteList(w, scenario.appearance->newList);
        w.EndObject();
    }
    w.EndObject();
}

// ---------------------------------------------------------------- reading

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    // With where "scenario 1 change 2" and what "field missing" the message reads "patch scenario
    // 1 change 2: field missing". Since this never returns, callers may use a value right after
    // the check that guards it.
    throw OrvelError("patch " + where + ": " + what, kReadProcedure);
}

// The patch of a parsed file, every value checked before use; a refusal
// names the place of the first problem.
class PatchReader {
public:
    // The document is held by reference and must outlive the reader.
    explicit PatchReader(const JsonDocument& document) : document_(document) {}

    Patch Read() const {
        const JsonValue& root = document_.root();
        // This comes first because it proves that root is an object with all three members; the
        // FindMember results below are dereferenced without a null test.
        CheckMembers(root, "file", {kFormat, kVersion, kScenarios}, {kFormat, kVersion, kScenarios});
        const JsonValue& format = *FindMember(root, kFormat);
        if (!format.IsString() || JsonText(format) != kPatchFormat) {
            Refuse("file", std::string(kFormat) + " must be \"" + kPatchFormat + "\", not " + Describe(format));
        }
        // Low and high are the same, so exactly one version passes: a 2 is refused as "version 2
        // out of range 1..1".
        ReadInteger(*FindMember(root, kVersion), kPatchVersion, kPatchVersion, "file", kVersion);
        const JsonValue& scenarios = *FindMember(root, kScenarios);
        if (!scenarios.IsArray()) Refuse("file", std::string(kScenarios) + " must be an array, not " + Describe(scenarios));
        Patch patch;
        for (rapidjson::SizeType i = 0; i < scenarios.Size(); ++i) patch.scenarios.push_back(ReadScenario(scenarios[i], i));
        return patch;
    }

private:
    std::string Describe(const JsonValue& value) const { return document_.Describe(value); }

    // Every member of `object` is one of `keys`, given once; `required` must be there.
    void CheckMembers(const JsonValue& object, const std::string& where, std::initializer_list<std::string_view> keys,
                      std::initializer_list<std::string_view> required) const {
        // RapidJSON requires an object before its members may be walked, so the kind is tested
        // first.
        if (!object.IsObject()) Refuse(where, "must be an object, not " + Describe(object));
        // The views point into the document's own strings and cost no copies.
        std::vector<std::string_view> seen;
        for (const auto& member : object.GetObject()) {
            const std::string_view key = JsonText(member.name);
            // Refusing unknown names keeps a misspelled optional member, such as "elment", from
            // being dropped in silence and changing what the patch means.
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                Refuse(where, "unknown member \"" + std::string(key) + "\"");
            }
            // FindMember returns the first match, so a second value under the same name would
            // otherwise go unnoticed.
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) Refuse(where, std::string(key) + " given twice");
            seen.push_back(key);
        }
        for (const std::string_view key : required) {
            if (FindMember(object, key) == nullptr) Refuse(where, std::string(key) + " missing");
        }
    }

    std::int64_t ReadInteger(const JsonValue& node, std::int64_t low, std::int64_t high, const std::string& where,
                             std::string_view label) const {
        // A number written as 1.0 or 1e2 is parsed as a Double and refused here, although its
        // value is whole.
        if (!node.IsInt64()) Refuse(where, std::string(label) + " must be a whole number, not " + Describe(node));
        const std::int64_t value = node.GetInt64();
        // Both bounds are inclusive. Callers narrow the result to int or int32 afterwards, so the
        // range has to be checked on the 64-bit value.
        if (value < low || value > high) {
            Refuse(where, std::string(label) + " " + std::to_string(value) + " out of range " + std::to_string(low) +
                              ".." + std::to_string(high));
        }
        return value;
    }

    // Reads an optional number counted from 1. The 0 returned for a missing member can't be
    // mistaken for a given one, because the range starts at 1.
    int ReadNumberFrom1(const JsonValue& object, std::string_view key, const std::string& where) const {
        const JsonValue* node = FindMember(object, key);
        if (node == nullptr) return 0;
        return static_cast<int>(ReadInteger(*node, 1, kWordMax, where, key));
    }

    std::string ReadText(const JsonValue& node, const std::string& where, std::string_view label) const {
        if (!node.IsString()) Refuse(where, std::string(label) + " must be a text, not " + Describe(node));
        return std::string(JsonText(node));
    }

    // Keeps the kind the value was written in. No range is checked, since the field it belongs to
    // isn't looked up here; true, null, fractions, arrays and objects are refused.
    Value ReadValue(const JsonValue& node, const std::string& where, std::string_view label) const {
        if (node.IsString()) return std::string(JsonText(node));
        if (node.IsInt64()) return node.GetInt64();
        Refuse(where, std::string(label) + " must be a whole number or a text, not " + Describe(node));
    }

    FieldChange ReadChange(const JsonValue& object, const std::string& where) const {
        // The four required members may be dereferenced below without a test; number, label and
        // element are optional and go through null checks.
        CheckMembers(object, where, {kTable, kNumber, kLabel, kField, kElement, kOld, kNew}, {kTable, kField, kOld, kNew});
        FieldChange change;
        change.table = ReadText(*FindMember(object, kTable), where, kTable);
        change.record = ReadNumberFrom1(object, kNumber, where);
        if (const JsonValue* label = FindMember(object, kLabel)) change.label = ReadText(*label, where, kLabel);
        change.field = ReadText(*FindMember(object, kField), where, kField);
        change.element = ReadNumberFrom1(object, kElement, where);
        change.oldValue = ReadValue(*FindMember(object, kOld), where, kOld);
        change.newValue = ReadValue(*FindMember(object, kNew), where, kNew);
        return change;
    }

    template <class T>
    void ReadStored(const JsonValue& object, T& record, const std::string& where) const {
        // Going by the schema and not by the members present means that a field left out is
        // refused, so no field of the record silently keeps its initial value.
        for (const StoredField<T>& field : Schema<T>().fields) {
            const JsonValue* node = FindMember(object, field.name);
            if (node == nullptr) Refuse(where, std::string(field.name) + " missing");
            if (!field.isArray()) {
                field.set(record, 0, static_cast<std::int32_t>(ReadInteger(*node, 0, field.maxValue, where, field.name)));
                continue;
            }
            // The length must match exactly: a shorter array would be indexed past its end below,
            // and a longer one would lose its tail.
            if (!node->IsArray() || node->Size() != static_cast<rapidjson::SizeType>(field.length)) {
                Refuse(where, std::string(field.name) + " must be an array of " + std::to_string(field.length) + " numbers");
            }
            for (int i = 0; i < field.length; ++i) {
                // Messages count elements from 1, as the patch does: i = 0 is reported as "element
                // 1".
                const std::string label = std::string(field.name) + " element " + std::to_string(i + 1);
                field.set(record, i,
                          static_cast<std::int32_t>(ReadInteger((*node)[static_cast<rapidjson::SizeType>(i)], 0,
                                                                field.maxValue, where, label)));
            }
        }
    }

    // Every stored field, and nothing else but `own`.
    template <class T>
    void CheckStoredMembers(const JsonValue& object, const std::string& where, std::string_view own) const {
        // Only the names are judged here. ReadStored then finds missing fields and bad values, so
        // the two together require the schema's exact set of fields.
        if (!object.IsObject()) Refuse(where, "must be an object, not " + Describe(object));
        for (const auto& member : object.GetObject()) {
            const std::string_view key = JsonText(member.name);
            if (key != own && Schema<T>().FindField(key) == nullptr) {
                Refuse(where, "unknown field \"" + std::string(key) + "\"");
            }
        }
    }

    typTBS ReadEntry(const JsonValue& object, const std::string& where) const {
        // Has to precede ReadStored and FindMember, which expect an object and don't test for one.
        CheckStoredMembers<typTBS>(object, where, kGeneral);
        typTBS entry;
        ReadStored(object, entry, where);
        const JsonValue* general = FindMember(object, kGeneral);
        if (general == nullptr) Refuse(where, std::string(kGeneral) + " missing");
        // The general gets the same check against its own schema, with "general" added to the
        // place so that a field is reported under the right record.
        CheckStoredMembers<typBSO>(*general, where + " " + kGeneral, {});
        ReadStored(*general, entry.general, where + " " + kGeneral);
        return entry;
    }

    typTIK ReadList(const JsonValue& node, const std::string& where) const {
        // An empty array is accepted and gives a list without entries.
        if (!node.IsArray()) Refuse(where, "must be an array of entries, not " + Describe(node));
        typTIK list;
        for (rapidjson::SizeType k = 0; k < node.Size(); ++k) {
            list.entries.push_back(ReadEntry(node[k], where + " entry " + std::to_string(k + 1)));
        }
        return list;
    }

    ScenarioPatch ReadScenario(const JsonValue& object, std::size_t position) const {
        // Until the scenario's number has been read, its place in the array names it: position 0
        // is "scenarios item 1". Later messages use the number, as in "scenario 7 change 3".
        const std::string at = std::string(kScenarios) + " item " + std::to_string(position + 1);
        CheckMembers(object, at, {kScenario, kChanges, kAppearanceTable}, {kScenario});
        ScenarioPatch scenario;
        scenario.scenario = static_cast<int>(ReadInteger(*FindMember(object, kScenario), 1, kWordMax, at, kScenario));
        const std::string where = std::string(kScenario) + " " + std::to_string(scenario.scenario);
        // A missing member leaves the changes empty, so a scenario may carry an appearance list
        // alone.
        if (const JsonValue* changes = FindMember(object, kChanges)) {
            if (!changes->IsArray()) Refuse(where, std::string(kChanges) + " must be an array, not " + Describe(*changes));
            for (rapidjson::SizeType i = 0; i < changes->Size(); ++i) {
                scenario.changes.push_back(ReadChange((*changes)[i], where + " change " + std::to_string(i + 1)));
            }
        }
        if (const JsonValue* appearance = FindMember(object, kAppearanceTable)) {
            const std::string listAt = where + " " + kAppearanceTable;
            CheckMembers(*appearance, listAt, {kOld, kNew}, {kOld, kNew});
            // Braces evaluate from left to right, so a problem in the old list is reported before
            // one in the new list.
            scenario.appearance = ListChange{ReadList(*FindMember(*appearance, kOld), listAt + " " + kOld),
                                             ReadList(*FindMember(*appearance, kNew), listAt + " " + kNew)};
        }
        return scenario;
    }

    const JsonDocument& document_;
};

}  // namespace

// Format and version open the text. Finish is called once, after the outermost object is closed.
std::string PatchToJson(const Patch& patch) {
    JsonWriter w;
    w.BeginObject();
    w.Key(kFormat);
    w.String(kPatchFormat);
    w.Key(kVersion);
    w.Integer(kPatchVersion);
    w.Key(kScenarios);
    w.BeginArray();
    for (const ScenarioPatch& scenario : patch.scenarios) WriteScenario(w, scenario);
    w.EndArray();
    w.EndObject();
    return w.Finish();
}

Patch ReadPatchFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The overload with an error code doesn't throw. A missing path or a directory passes the test
    // below and is left to ReadExistingFile.
    const fs::file_status status = fs::status(path, ec);
    // A device or a pipe could be read without end.
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
        throw OrvelError("not a regular file", kReadProcedure);
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // The error code must be tested first: on failure file_size returns the largest uintmax_t, and
    // a missing file would be reported as too large. A file of exactly the limit is let through.
    if (!ec && size > kMaxPatchFileBytes) {
        throw OrvelError("the file has " + std::to_string(size) + " bytes; a patch has at most " +
                             std::to_string(kMaxPatchFileBytes),
                         kReadProcedure);
    }
    const Bytes bytes = ReadExistingFile(path, kReadProcedure);
    // The view borrows the buffer without a copy, so bytes must stay alive until the call returns.
    return PatchFromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Patch PatchFromJson(std::string_view text) {
    // A named local, because PatchReader keeps a reference to it. Texts are copied into strings on
    // reading, so the patch doesn't depend on the document afterwards.
    const JsonDocument document = ParseJson(text);
    return PatchReader(document).Read();
}

}  // namespace orvel::patch
