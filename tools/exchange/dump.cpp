/*
 * Writes scenarios as a JSON dump and loads such a dump back. Writing walks the field schemas and
 * hands keys and values to a JsonWriter; the name texts and bit values under "shown" are extra and
 * are skipped on load. Loading goes through DumpReader, which checks format and version first and
 * then builds complete scenarios of its own, throwing on unknown, repeated, missing or
 * out-of-range members. ApplyJson moves the results into the game data after all of them have been
 * read, so a refused dump changes nothing.
 */
#include "exchange/dump.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "archive/error.h"
#include "scenario/scenario_numbers.h"
#include "patch/json.h"
#include "scenario/field_schema.h"
#include "scenario/scenario_tables.h"

namespace orvel::exchange {

namespace {

constexpr char kLoadProcedure[] = "ApplyJson";

using json_key::kFormat;
using json_key::kGeneral;
using json_key::kNumber;
using json_key::kScenario;
using json_key::kScenarios;
using json_key::kShown;
using json_key::kVersion;

// ---------------------------------------------------------------- writing

template <class T>
void WriteStored(JsonWriter& w, const T& record) {
    // The caller must have opened the object these keys go into. They come out in schema order,
    // but ReadFields accepts them in any order.
    for (const StoredField<T>& field : Schema<T>().fields) {
        w.Key(field.name);
        if (field.isArray()) {
            w.IntegerArray(field.length, [&](int i) { return field.get(record, i); });
        } else {
            w.Integer(field.get(record, 0));
        }
    }
}

// Records with name texts or bit fields carry them under "shown".
template <class T>
bool HasShown() {
    // ReadTable asks the same question to decide whether the key is allowed on load.
    return !Schema<T>().names.empty() || !Schema<T>().bits.empty();
}

// A type without name texts or bit fields gets no "shown" key at all, not an empty object. Editing
// these values in a dump has no effect, since ReadFields passes over the key; the stored fields
// are what counts.
template <class T>
void WriteShown(JsonWriter& w, const T& record) {
    const RecordSchema<T>& schema = Schema<T>();
    if (!HasShown<T>()) return;
    w.Key(kShown);
    w.BeginObject();
    for (const NameField<T>& name : schema.names) {
        w.Key(name.name);
        w.String(NameText(name, record));
    }
    for (const BitField<T>& bits : schema.bits) {
        w.Key(bits.name);
        w.Integer(bits.get(record));
    }
    w.EndObject();
}

template <class T>
void WriteRecord(JsonWriter& w, const T& record) {
    w.BeginObject();
    WriteStored(w, record);
    WriteShown(w, record);
    w.EndObject();
}

// Each record carries its number, counted from 1, and on load that number decides where it goes,
// not its position in the array.
template <class T, int N>
void WriteRecordList(JsonWriter& w, const RecordList<T, N>& list) {
    w.Key(Schema<T>().section);
    w.BeginArray();
    for (int n = 1; n <= N; ++n) {
        w.BeginObject();
        w.Key(kNumber);
        w.Integer(n);
        WriteStored(w, list(n));
        WriteShown(w, list(n));
        w.EndObject();
    }
    w.EndArray();
}

// An entry holds its own stored fields and, under kGeneral, a nested record with its own fields
// and "shown". ReadAppearance reads the two levels with separate calls to match.
void WriteAppearance(JsonWriter& w, const typTIK& tik) {
    w.Key(kAppearanceTable);
    w.BeginArray();
    for (int k = 1; k <= tik.count(); ++k) {
        w.BeginObject();
        w.Key(kNumber);
        w.Integer(k);
        WriteStored(w, tik(k));
        w.Key(kGeneral);
        WriteRecord(w, tik(k).general);
        w.EndObject();
    }
    w.EndArray();
}

// One of two overloads for the scenario's members. Overload resolution prefers the RecordList one
// as more specialized, so lists become arrays of numbered records and single records become plain
// objects. ReadTable is paired in the same way.
template <class T>
void WriteTable(JsonWriter& w, const T& record) {
    w.Key(Schema<T>().section);
    WriteRecord(w, record);
}

template <class T, int N>
void WriteTable(JsonWriter& w, const RecordList<T, N>& list) {
    WriteRecordList(w, list);
}

void WriteScenario(JsonWriter& w, int number, const typSCN& scn, const typTIK& tik) {
    w.BeginObject();
    w.Key(kScenario);
    w.Integer(number);
    // CheckScenarioKeys and ReadScenario use the same walk, so the sections written, accepted and
    // required stay in step. The lists that CSV files leave out are included here.
    ForEachScenarioTable([&](auto member) { WriteTable(w, scn.*member); });
    WriteAppearance(w, tik);
    w.EndObject();
}

// ---------------------------------------------------------------- reading

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw OrvelError(where + ": " + what, kLoadProcedure);
}

std::string RangeText(std::int64_t low, std::int64_t high) { return std::to_string(low) + ".." + std::to_string(high); }


// Maps a field's name to its position in Schema<T>().fields, so that ReadFields can take keys in
// any order and mark them in a vector of the same length. Built once per type. The keys are views
// of the schema's names, which must stay alive.
template <class T>
const std::unordered_map<std::string_view, std::size_t>& FieldIndex() {
    static const auto index = [] {
        std::unordered_map<std::string_view, std::size_t> map;
        const auto& fields = Schema<T>().fields;
        for (std::size_t i = 0; i < fields.size(); ++i) map.emplace(fields[i].name, i);
        return map;
    }();
    return index;
}

// The scenarios of a parsed dump, every value checked before use; a refusal
// names the scenario, section, record and field.
class DumpReader {
public:
    // Keeps a reference, so the document must outlive the reader.
    explicit DumpReader(const JsonDocument& document) : document_(document) {}

    struct LoadedScenario {
        // Position in the game data, from 0; the number in the dump is one higher.
        std::size_t index;
        typSCN scn;
        typTIK tik;
    };

    // Reads the scenarios in the order given, for a game that has scenarioCount of them. The dump
    // may hold some of them only, and an empty array gives an empty result. `seen` is passed
    // through all ReadScenario calls to catch a number given twice.
    std::vector<LoadedScenario> Read(std::size_t scenarioCount) const {
        const JsonValue& root = document_.root();
        CheckFormat(root);
        const JsonValue& scenarios = Require(root, kScenarios, "dump");
        if (!scenarios.IsArray()) Refuse(kScenarios, "must be an array, not " + Describe(scenarios));
        std::vector<bool> seen(scenarioCount, false);
        std::vector<LoadedScenario> loaded;
        loaded.reserve(scenarios.Size());
        for (const JsonValue& object : scenarios.GetArray()) loaded.push_back(ReadScenario(object, scenarioCount, seen));
        return loaded;
    }

private:
    std::string Describe(const JsonValue& value) const { return document_.Describe(value); }

    // A whole number low..high, or a refusal naming `label`.
    std::int64_t ReadInteger(const JsonValue& value, std::int64_t low, std::int64_t high, const std::string& where,
                             const std::string& label) const {
        if (value.IsInt64() && value.GetInt64() >= low && value.GetInt64() <= high) return value.GetInt64();
        // A 64-bit value outside the limits, or a number written whole that does not fit 64 bits,
        // is a range error. A value such as 1.5 goes on to the next message, a string or null to
        // the last.
        if (value.IsInt64() || document_.WrittenWhole(value)) {
            Refuse(where, label + " " + Describe(value) + " out of range " + RangeText(low, high));
        }
        if (value.IsNumber()) Refuse(where, label + " " + Describe(value) + " is not a whole number");
        Refuse(where, label + " must be a number, not " + Describe(value));
    }

    template <class T>
    void ReadField(const StoredField<T>& field, const JsonValue& value, T& record, const std::string& where) const {
        if (!field.isArray()) {
            field.set(record, 0, static_cast<std::int32_t>(ReadInteger(value, 0, field.maxValue, where, field.name)));
            return;
        }
        const std::string name = field.name;
        if (!value.IsArray()) Refuse(where, name + " must be an array of " + std::to_string(field.length) + " numbers");
        // The length has to match before the loop below, which indexes `value` up to field.length.
        if (value.Size() != static_cast<rapidjson::SizeType>(field.length)) {
            Refuse(where, name + " must have " + std::to_string(field.length) + " elements, not " +
                              std::to_string(value.Size()));
        }
        for (int i = 0; i < field.length; ++i) {
            const std::string label = name + " element " + std::to_string(i + 1);
            field.set(record, i,
                      static_cast<std::int32_t>(ReadInteger(value[static_cast<rapidjson::SizeType>(i)], 0,
                                                            field.maxValue, where, label)));
        }
    }

    // Every member of `object` must be a stored field of T, given once, or one
    // of the keys the caller reads itself (`own`); every stored field must be given.
    template <class T>
    void ReadFields(const JsonValue& object, T& record, const std::string& where,
                    std::initializer_list<std::string_view> own) const {
        if (!object.IsObject()) Refuse(where, "must be an object, not " + Describe(object));
        const auto& fields = Schema<T>().fields;
        const auto& index = FieldIndex<T>();
        std::vector<bool> seen(fields.size(), false);
        // Counts the caller's own keys, whose values are not read here. RapidJSON keeps repeated
        // members of an object, so duplicates have to be caught by counting.
        std::vector<int> ownSeen(own.size(), 0);
        for (const auto& member : object.GetObject()) {
            const std::string_view key = JsonText(member.name);
            const auto ownKey = std::find(own.begin(), own.end(), key);
            if (ownKey != own.end()) {
                if (++ownSeen[static_cast<std::size_t>(ownKey - own.begin())] > 1) {
                    Refuse(where, std::string(key) + " given twice");
                }
                continue;
            }
            const auto it = index.find(key);
            if (it == index.end()) Refuse(where, "unknown field \"" + std::string(key) + "\"");
            if (seen[it->second]) Refuse(where, std::string(key) + " given twice");
            seen[it->second] = true;
            ReadField(fields[it->second], member.value, record, where);
        }
        // Without this check a field left out would keep whatever value the record started with.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!seen[i]) Refuse(where, std::string(fields[i].name) + " missing");
        }
    }

    // The reference leads into the document and is valid as long as that is. Refuse does not
    // return, so the null case ends before the dereference.
    static const JsonValue& Require(const JsonValue& object, std::string_view key, const std::string& where) {
        const JsonValue* value = FindMember(object, key);
        if (value == nullptr) Refuse(where, std::string(key) + " missing");
        return *value;
    }

    // Calls read(number, item) for the numbered records of `array`, whose
    // numbers must be exactly 1..count, each once, in any order.
    template <class Read>
    void ReadNumbered(const JsonValue& array, int count, const std::string& where, Read read) const {
        if (!array.IsArray()) Refuse(where, "must be an array of records, not " + Describe(array));
        std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
        for (const JsonValue& item : array.GetArray()) {
            if (!item.IsObject()) Refuse(where, "every record must be an object, not " + Describe(item));
            // The range makes n a valid index for `seen` and for the callback's record. Callers
            // must list kNumber among their own keys, or ReadFields would refuse it as unknown.
            const int n = static_cast<int>(ReadInteger(Require(item, kNumber, where), 1, count, where, kNumber));
            if (seen[static_cast<std::size_t>(n)]) Refuse(where + " " + std::to_string(n), "record given twice");
            seen[static_cast<std::size_t>(n)] = true;
            read(n, item, where + " " + std::to_string(n));
        }
        // Duplicates are already refused, so this finds the gaps: records 1 and 3 of a list of 3
        // are refused here naming record 2.
        for (int n = 1; n <= count; ++n) {
            if (!seen[static_cast<std::size_t>(n)]) Refuse(where + " " + std::to_string(n), "record missing");
        }
    }

    template <class T, int N>
    void ReadRecordList(const JsonValue& scenario, RecordList<T, N>& list, const std::string& where) const {
        const char* section = Schema<T>().section;
        // The count is the list's fixed size N and not the length of the array, so a shortened
        // list is refused.
        ReadNumbered(Require(scenario, section, where), N, where + " " + section,
                     [&](int n, const JsonValue& item, const std::string& at) {
                         ReadFields(item, list(n), at, {kNumber, kShown});
                     });
    }

    template <class T>
    void ReadTable(const JsonValue& scenario, T& record, const std::string& where) const {
        const char* section = Schema<T>().section;
        const JsonValue& object = Require(scenario, section, where);
        const std::string at = where + " " + section;
        // For a type without name texts or bit fields "shown" is refused as an unknown field, just
        // as WriteShown does not write it.
        if (HasShown<T>()) {
            ReadFields(object, record, at, {kShown});
        } else {
            ReadFields(object, record, at, {});
        }
    }

    template <class T, int N>
    void ReadTable(const JsonValue& scenario, RecordList<T, N>& list, const std::string& where) const {
        ReadRecordList(scenario, list, where);
    }

    typTIK ReadAppearance(const JsonValue& scenario, const std::string& where) const {
        const JsonValue& array = Require(scenario, kAppearanceTable, where);
        const std::string at = where + " " + kAppearanceTable;
        if (!array.IsArray()) Refuse(at, "must be an array of entries, not " + Describe(array));
        // Here the array's own length is the count. Two entries numbered 1 and 3 are refused at
        // the 3, which is out of range 1..2.
        const int count = static_cast<int>(array.Size());
        if (count < 1 || count > kMaxAppearanceEntries) {
            Refuse(at, std::to_string(count) + " entries; a list holds " + RangeText(1, kMaxAppearanceEntries));
        }
        typTIK tik;
        // The entries must exist before the reading starts, because the callback fills tik(k) in
        // whatever order the numbers come.
        tik.entries.resize(static_cast<std::size_t>(count));
        ReadNumbered(array, count, at, [&](int k, const JsonValue& item, const std::string& entryAt) {
            // The first call passes over kGeneral and the second reads it. "shown" is allowed
            // inside the general record but not on the entry itself.
            ReadFields(item, tik(k), entryAt, {kNumber, kGeneral});
            ReadFields(Require(item, kGeneral, entryAt), tik(k).general, entryAt + " " + kGeneral, {kShown});
        });
        return tik;
    }

    // Every member of `object` is one of `keys`, each given once.
    static void CheckKeys(const JsonValue& object, const std::vector<std::string_view>& keys, const std::string& where,
                          const char* kind) {
        // Refuses unknown and repeated keys. An absent key passes here and is refused where its
        // value is read. `object` must already be known to be a JSON object, as GetObject
        // requires.
        std::vector<int> seen(keys.size(), 0);
        for (const auto& member : object.GetObject()) {
            const std::string_view key = JsonText(member.name);
            const auto it = std::find(keys.begin(), keys.end(), key);
            if (it == keys.end()) Refuse(where, std::string("unknown ") + kind + " \"" + std::string(key) + "\"");
            if (++seen[static_cast<std::size_t>(it - keys.begin())] > 1) Refuse(where, std::string(key) + " given twice");
        }
    }

    static void CheckScenarioKeys(const JsonValue& scenario, const std::string& where) {
        static const std::vector<std::string_view> kKeys = [] {
            std::vector<std::string_view> keys{kScenario};
            ForEachScenarioTable([&](auto member) { keys.push_back(TableName(member)); });
            keys.push_back(kAppearanceTable);
            return keys;
        }();
        CheckKeys(scenario, kKeys, where, "section");
    }

    LoadedScenario ReadScenario(const JsonValue& object, std::size_t scenarioCount, std::vector<bool>& seen) const {
        if (!object.IsObject()) Refuse(kScenarios, "every scenario must be an object, not " + Describe(object));
        // The number is read ahead of the sections so that later messages can name the scenario;
        // up to that point they name the scenarios array.
        const JsonValue* number = FindMember(object, kScenario);
        if (number == nullptr) Refuse(kScenarios, "a scenario without \"scenario\" (its number from 1)");
        LoadedScenario loaded;
        // ScenarioNumber turns an index into a number, so the number of the index past the end,
        // less 1, is the highest allowed. With 5 scenarios the range is 1..5 and the index runs
        // from 0 to 4, which fits `seen`.
        const int scenario = static_cast<int>(
            ReadInteger(*number, kFirstScenario, ScenarioNumber(scenarioCount) - 1, kScenarios, kScenario));
        loaded.index = static_cast<std::size_t>(scenario - kFirstScenario);
        const std::string where = ScenarioName(scenario);
        if (seen[loaded.index]) Refuse(where, "given twice");
        seen[loaded.index] = true;

        CheckScenarioKeys(object, where);
        typSCN& scn = loaded.scn;
        ForEachScenarioTable([&](auto member) { ReadTable(object, scn.*member, where); });
        loaded.tik = ReadAppearance(object, where);
        return loaded;
    }

    void CheckFormat(const JsonValue& root) const {
        constexpr char kWhere[] = "dump";
        if (!root.IsObject()) Refuse(kWhere, "must be an object, not " + Describe(root));
        CheckKeys(root, {kFormat, kVersion, kScenarios}, kWhere, "member");
        const JsonValue& format = Require(root, kFormat, kWhere);
        if (!format.IsString() || JsonText(format) != kDumpFormat) {
            Refuse(kWhere, std::string("format must be \"") + kDumpFormat + "\", not " + Describe(format));
        }
        const JsonValue& version = Require(root, kVersion, kWhere);
        // Such a dump would fail the range check below as well; testing for it first gives a
        // message that says what to do.
        if (version.IsInt64() && version.GetInt64() == kVersionNumberingScenariosFromZero) {
            Refuse(kWhere, "version 1 numbers scenarios from 0; dump the game folder again to get version " +
                               std::to_string(kDumpVersion) + ", which numbers them from 1");
        }
        // Both limits are the same, so exactly kDumpVersion passes, and the returned value is not
        // needed.
        ReadInteger(version, kDumpVersion, kDumpVersion, kWhere, kVersion);
    }

    const JsonDocument& document_;
};

}  // namespace

// A single scenario is written in the same form as all of them, as an array of one, so ApplyJson
// can load it and leave the others alone.
std::string DumpJson(const GameData& data, std::optional<int> scenario) {
    // Every index, or the one asked for.
    std::size_t first = 0;
    std::size_t end = data.scn.size();
    if (scenario) {
        first = ScenarioIndex(data, *scenario);
        end = first + 1;
    }
    JsonWriter w;
    w.BeginObject();
    w.Key(kFormat);
    w.String(kDumpFormat);
    w.Key(kVersion);
    w.Integer(kDumpVersion);
    w.Key(kScenarios);
    w.BeginArray();
    for (std::size_t i = first; i < end; ++i) {
        // `scn` and `tik` are matched by index, which is turned back into the number that the dump
        // shows.
        WriteScenario(w, ScenarioNumber(i), data.scn[i], data.tik.at(i));
    }
    w.EndArray();
    w.EndObject();
    return w.Finish();
}

// Scenarios that the dump does not hold stay as they are. `document` is a named local because
// DumpReader refers to it while Read runs.
void ApplyJson(GameData& data, std::string_view json) {
    const JsonDocument document = ParseJson(json);
    std::vector<DumpReader::LoadedScenario> loaded = DumpReader(document).Read(data.scn.size());

    // Everything was read without a refusal: only now is the model changed.
    for (DumpReader::LoadedScenario& scenario : loaded) {
        data.scn[scenario.index] = std::move(scenario.scn);
        data.tik.at(scenario.index) = std::move(scenario.tik);
    }
}

}  // namespace orvel::exchange
