/*
 * Turns a patch into JSON text and reads it back strictly. Writing goes down from the scenarios to
 * their changes, appearance lists and values, and reading takes the same way, checking the members
 * of an object before using them. Numbers, labels and lists that a patch does not have are left
 * out of the text and read back as zero, empty or absent. The fields of list entries come from the
 * schema, so both directions follow it. Reading stops at the first fault with an OrvelError that
 * names the place.
 */
#include "patch/patch_json.h"

#include <algorithm>
#include <initializer_list>

#include "archive/error.h"
#include "patch/json_seam.h"
#include "scenario/field_schema.h"

namespace orvel::patch {

namespace {

constexpr char kReadProcedure[] = "PatchFromJson";

// The writer and the reader share these names. Changing one changes the format, and texts written
// before would be refused for an unknown member.
constexpr char kKeyFormat[] = "format";
constexpr char kKeyVersion[] = "version";
constexpr char kKeyScenarios[] = "scenarios";
constexpr char kKeyScenario[] = "scenario";
constexpr char kKeyChanges[] = "changes";
constexpr char kKeyAppearance[] = "appearance";
constexpr char kKeyTable[] = "table";
constexpr char kKeyNumber[] = "no";
constexpr char kKeyLabel[] = "label";
constexpr char kKeyField[] = "field";
constexpr char kKeyElement[] = "element";
constexpr char kKeyOld[] = "old";
constexpr char kKeyNew[] = "new";
constexpr char kKeyGeneral[] = "general";

// ---------------------------------------------------------------- writing

void WriteValue(json::Writer& w, const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        w.Integer(*number);
    } else {
        w.String(std::get<std::string>(value));
    }
}

void WriteChange(json::Writer& w, const FieldChange& change) {
    w.BeginObject();
    w.Key(kKeyTable);
    w.String(change.table);
    // Zero stands for no record number. The member is then left out, and ReadNumberFrom1 turns its
    // absence back into zero.
    if (change.record != 0) {
        w.Key(kKeyNumber);
        w.Integer(change.record);
    }
    if (!change.label.empty()) {
        w.Key(kKeyLabel);
        w.String(change.label);
    }
    w.Key(kKeyField);
    w.String(change.field);
    if (change.element != 0) {
        w.Key(kKeyElement);
        w.Integer(change.element);
    }
    w.Key(kKeyOld);
    WriteValue(w, change.oldValue);
    w.Key(kKeyNew);
    WriteValue(w, change.newValue);
    w.EndObject();
}

// Writes the members into an object the caller has opened and will close, so WriteList can add a
// member of its own after them. The order is that of the schema.
template <class T>
void WriteStored(json::Writer& w, const T& record) {
    for (const StoredField<T>& field : Schema<T>().fields) {
        w.Key(field.name);
        if (!field.isArray()) {
            // A field that is no array is read as element 0.
            w.Integer(field.get(record, 0));
            continue;
        }
        std::vector<std::int64_t> values;
        for (int i = 0; i < field.length; ++i) values.push_back(field.get(record, i));
        w.IntegerArray(values);
    }
}

void WriteList(json::Writer& w, const typTIK& list) {
    w.BeginArray();
    for (const typTBS& entry : list.entries) {
        w.BeginObject();
        WriteStored(w, entry);
        // The general's fields get an object of their own, so a name found in both schemas cannot
        // clash.
        w.Key(kKeyGeneral);
        w.BeginObject();
        WriteStored(w, entry.general);
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
}

void WriteScenario(json::Writer& w, const ScenarioPatch& scenario) {
    w.BeginObject();
    w.Key(kKeyScenario);
    w.Integer(scenario.scenario);
    // Written even when there are no changes, as an empty array, whereas the appearance appears
    // only when the patch has one. The reader accepts either being absent.
    w.Key(kKeyChanges);
    w.BeginArray();
    for (const FieldChange& change : scenario.changes) WriteChange(w, change);
    w.EndArray();
    if (scenario.appearance) {
        w.Key(kKeyAppearance);
        w.BeginObject();
        w.Key(kKeyOld);
        WriteList(w, scenario.appearance->oldList);
        w.Key(kKeyNew);
        WriteList(w, scenario.appearance->newList);
        w.EndObject();
    }
    w.EndObject();
}

// ---------------------------------------------------------------- reading

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    // `where` grows on the way down, so a message reads like "patch scenario 3 change 2: old
    // missing".
    throw OrvelError("patch " + where + ": " + what, kReadProcedure);
}

// Every member of `object` is one of `keys`, given once; `required` must be there.
void CheckMembers(const json::Node& object, const std::string& where, std::initializer_list<std::string_view> keys,
                  std::initializer_list<std::string_view> required) {
    // Must come first, since Keys and Member may be asked only of an object.
    if (!object.IsObject()) Refuse(where, "must be an object, not " + object.Describe());
    std::vector<std::string> seen;
    for (const std::string& key : object.Keys()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) Refuse(where, "unknown member \"" + key + "\"");
        // Without this a repeated member would pass unnoticed, because Member returns the first
        // one only.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) Refuse(where, key + " given twice");
        seen.push_back(key);
    }
    for (const std::string_view key : required) {
        if (!object.Member(key)) Refuse(where, std::string(key) + " missing");
    }
}

std::int64_t ReadInteger(const json::Node& node, std::int64_t low, std::int64_t high, const std::string& where,
                         std::string_view label) {
    const std::optional<std::int64_t> value = node.Integer();
    if (!value) Refuse(where, std::string(label) + " must be a whole number, not " + node.Describe());
    // Both limits are allowed values. The test works on the full 64-bit number, before callers
    // narrow it.
    if (*value < low || *value > high) {
        Refuse(where, std::string(label) + " " + std::to_string(*value) + " out of range " + std::to_string(low) + ".." +
                          std::to_string(high));
    }
    return *value;
}

int ReadNumberFrom1(const json::Node& object, std::string_view key, const std::string& where) {
    const std::optional<json::Node> node = object.Member(key);
    // An absent member gives 0, but a written 0 is refused by the lower limit of 1, so there is
    // just one way to say that there is no number.
    if (!node) return 0;
    return static_cast<int>(ReadInteger(*node, 1, kWordMax, where, key));
}

std::string ReadText(const json::Node& node, const std::string& where, std::string_view label) {
    const std::optional<std::string> text = node.Text();
    if (!text) Refuse(where, std::string(label) + " must be a text, not " + node.Describe());
    return *text;
}

Value ReadValue(const json::Node& node, const std::string& where, std::string_view label) {
    if (const std::optional<std::string> text = node.Text()) return *text;
    if (const std::optional<std::int64_t> number = node.Integer()) return *number;
    // Reached for fractions, true, false, null, arrays and objects. Refuse does not return, so no
    // value is needed after it.
    Refuse(where, std::string(label) + " must be a whole number or a text, not " + node.Describe());
}

FieldChange ReadChange(const json::Node& object, const std::string& where) {
    // This check is what makes the unchecked dereferences of the required members below valid.
    CheckMembers(object, where, {kKeyTable, kKeyNumber, kKeyLabel, kKeyField, kKeyElement, kKeyOld, kKeyNew},
                 {kKeyTable, kKeyField, kKeyOld, kKeyNew});
    FieldChange change;
    change.table = ReadText(*object.Member(kKeyTable), where, kKeyTable);
    change.record = ReadNumberFrom1(object, kKeyNumber, where);
    if (const auto label = object.Member(kKeyLabel)) change.label = ReadText(*label, where, kKeyLabel);
    change.field = ReadText(*object.Member(kKeyField), where, kKeyField);
    change.element = ReadNumberFrom1(object, kKeyElement, where);
    change.oldValue = ReadValue(*object.Member(kKeyOld), where, kKeyOld);
    change.newValue = ReadValue(*object.Member(kKeyNew), where, kKeyNew);
    return change;
}

// Fills the record from the schema, and a missing field is an error, so no field is left at its
// default unnoticed. Names the schema does not know are the business of CheckStoredMembers.
template <class T>
void ReadStored(const json::Node& object, T& record, const std::string& where) {
    for (const StoredField<T>& field : Schema<T>().fields) {
        const std::optional<json::Node> node = object.Member(field.name);
        if (!node) Refuse(where, std::string(field.name) + " missing");
        if (!field.isArray()) {
            field.set(record, 0, static_cast<std::int32_t>(ReadInteger(*node, 0, field.maxValue, where, field.name)));
            continue;
        }
        // Items may be asked only of an array, so another kind gives an empty list here. The test
        // below still asks IsArray itself, because an empty list alone does not tell the two cases
        // apart.
        const std::vector<json::Node> items = node->IsArray() ? node->Items() : std::vector<json::Node>{};
        if (!node->IsArray() || items.size() != static_cast<std::size_t>(field.length)) {
            Refuse(where, std::string(field.name) + " must be an array of " + std::to_string(field.length) + " numbers");
        }
        for (int i = 0; i < field.length; ++i) {
            // Messages count elements from 1 while the index counts from 0, so index 2 is reported
            // as element 3.
            const std::string label = std::string(field.name) + " element " + std::to_string(i + 1);
            field.set(record, i,
                      static_cast<std::int32_t>(
                          ReadInteger(items[static_cast<std::size_t>(i)], 0, field.maxValue, where, label)));
        }
    }
}

// Every stored field, and nothing else but `own`.
template <class T>
void CheckStoredMembers(const json::Node& object, const std::string& where, std::string_view own) {
    if (!object.IsObject()) Refuse(where, "must be an object, not " + object.Describe());
    for (const std::string& key : object.Keys()) {
        if (key != own && Schema<T>().FindField(key) == nullptr) Refuse(where, "unknown field \"" + key + "\"");
    }
}

typTBS ReadEntry(const json::Node& object, const std::string& where) {
    // Names are checked before values are read, so a misspelt field is reported as unknown under
    // the name the file uses, and not as the right one missing.
    CheckStoredMembers<typTBS>(object, where, kKeyGeneral);
    typTBS entry;
    ReadStored(object, entry, where);
    const std::optional<json::Node> general = object.Member(kKeyGeneral);
    if (!general) Refuse(where, std::string(kKeyGeneral) + " missing");
    // The nested object is held to the schema of typBSO, and its place in messages gets the
    // member's name added.
    CheckStoredMembers<typBSO>(*general, where + " " + kKeyGeneral, {});
    ReadStored(*general, entry.general, where + " " + kKeyGeneral);
    return entry;
}

// Any number of entries is accepted, even none. The limits on the length are checked by
// ApplyPatch.
typTIK ReadList(const json::Node& node, const std::string& where) {
    if (!node.IsArray()) Refuse(where, "must be an array of entries, not " + node.Describe());
    typTIK list;
    const std::vector<json::Node> items = node.Items();
    for (std::size_t k = 0; k < items.size(); ++k) list.entries.push_back(ReadEntry(items[k], where + " entry " + std::to_string(k + 1)));
    return list;
}

ScenarioPatch ReadScenario(const json::Node& object, std::size_t position) {
    // Until the scenario's number is known, messages give its place in the array, counted from 1.
    // After that, `where` gives the number itself.
    const std::string at = std::string(kKeyScenarios) + " item " + std::to_string(position + 1);
    CheckMembers(object, at, {kKeyScenario, kKeyChanges, kKeyAppearance}, {kKeyScenario});
    ScenarioPatch scenario;
    // A number beyond the game's scenarios passes here, as the reader knows no game; ApplyPatch
    // refuses it.
    scenario.scenario = static_cast<int>(ReadInteger(*object.Member(kKeyScenario), 1, kWordMax, at, kKeyScenario));
    const std::string where = std::string(kKeyScenario) + " " + std::to_string(scenario.scenario);
    if (const auto changes = object.Member(kKeyChanges)) {
        if (!changes->IsArray()) Refuse(where, std::string(kKeyChanges) + " must be an array, not " + changes->Describe());
        const std::vector<json::Node> items = changes->Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            scenario.changes.push_back(ReadChange(items[i], where + " change " + std::to_string(i + 1)));
        }
    }
    if (const auto appearance = object.Member(kKeyAppearance)) {
        const std::string listAt = where + " " + kKeyAppearance;
        CheckMembers(*appearance, listAt, {kKeyOld, kKeyNew}, {kKeyOld, kKeyNew});
        // The braces fix the order of evaluation, so a fault in the old list is reported before
        // one in the new.
        scenario.appearance = ListChange{ReadList(*appearance->Member(kKeyOld), listAt + " " + kKeyOld),
                                         ReadList(*appearance->Member(kKeyNew), listAt + " " + kKeyNew)};
    }
    return scenario;
}

}  // namespace

// Opens with the format and version, then the scenarios in the order the patch holds them.
// PatchFromJson requires these three members but not their order.
std::string PatchToJson(const Patch& patch) {
    json::Writer w;
    w.BeginObject();
    w.Key(kKeyFormat);
    w.String(kPatchFormat);
    w.Key(kKeyVersion);
    w.Integer(kPatchVersion);
    w.Key(kKeyScenarios);
    w.BeginArray();
    for (const ScenarioPatch& scenario : patch.scenarios) WriteScenario(w, scenario);
    w.EndArray();
    w.EndObject();
    return w.Finish();
}

Patch PatchFromJson(std::string_view text) {
    // Must stay alive until the patch is built, because the nodes below only point into it. The
    // finished patch holds its own copies.
    const json::Document document(text);
    const json::Node root = document.Root();
    CheckMembers(root, "file", {kKeyFormat, kKeyVersion, kKeyScenarios}, {kKeyFormat, kKeyVersion, kKeyScenarios});
    const json::Node format = *root.Member(kKeyFormat);
    // A format that is no text gives nullopt, which differs from the expected name, so the same
    // test refuses it.
    if (format.Text() != kPatchFormat) {
        Refuse("file", std::string(kKeyFormat) + " must be \"" + kPatchFormat + "\", not " + format.Describe());
    }
    // The lower and upper limits are the same, so only this one version passes. The call is made
    // for its check, and the result is not needed.
    ReadInteger(*root.Member(kKeyVersion), kPatchVersion, kPatchVersion, "file", kKeyVersion);
    const json::Node scenarios = *root.Member(kKeyScenarios);
    if (!scenarios.IsArray()) Refuse("file", std::string(kKeyScenarios) + " must be an array, not " + scenarios.Describe());
    Patch patch;
    const std::vector<json::Node> items = scenarios.Items();
    for (std::size_t i = 0; i < items.size(); ++i) patch.scenarios.push_back(ReadScenario(items[i], i));
    return patch;
}

}  // namespace orvel::patch
