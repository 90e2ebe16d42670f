#include "exchange/dump.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "archive/error.h"
#include "exchange/json.h"
#include "exchange/scenario_numbers.h"
#include "scenario/field_schema.h"

namespace orvel::exchange {

namespace {

constexpr char kLoadProcedure[] = "ApplyJson";

constexpr char kKeyFormat[] = "format";
constexpr char kKeyVersion[] = "version";
constexpr char kKeyScenarios[] = "scenarios";
constexpr char kKeyScenario[] = "scenario";
constexpr char kKeyNumber[] = "no";
constexpr char kKeyShown[] = "shown";
constexpr char kKeyAppearance[] = "appearance";
constexpr char kKeyGeneral[] = "general";

// ---------------------------------------------------------------- writing

template <class T>
void WriteStored(JsonWriter& w, const T& record) {
    for (const StoredField<T>& field : Schema<T>().fields) {
        w.Key(field.name);
        if (field.isArray()) {
            w.IntegerArray(field.length, [&](int i) { return field.get(record, i); });
        } else {
            w.Integer(field.get(record, 0));
        }
    }
}

template <class T>
void WriteShown(JsonWriter& w, const T& record) {
    const RecordSchema<T>& schema = Schema<T>();
    if (schema.names.empty() && schema.bits.empty()) return;
    w.Key(kKeyShown);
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

template <class T, int N>
void WriteRecordList(JsonWriter& w, const RecordList<T, N>& list) {
    w.Key(Schema<T>().section);
    w.BeginArray();
    for (int n = 1; n <= N; ++n) {
        w.BeginObject();
        w.Key(kKeyNumber);
        w.Integer(n);
        WriteStored(w, list(n));
        WriteShown(w, list(n));
        w.EndObject();
    }
    w.EndArray();
}

void WriteAppearance(JsonWriter& w, const typTIK& tik) {
    w.Key(kKeyAppearance);
    w.BeginArray();
    for (int k = 1; k <= tik.count(); ++k) {
        w.BeginObject();
        w.Key(kKeyNumber);
        w.Integer(k);
        WriteStored(w, tik(k));
        w.Key(kKeyGeneral);
        WriteRecord(w, tik(k).general);
        w.EndObject();
    }
    w.EndArray();
}

void WriteScenario(JsonWriter& w, int number, const typSCN& scn, const typTIK& tik) {
    w.BeginObject();
    w.Key(kKeyScenario);
    w.Integer(number);
    w.Key(Schema<typHED>().section);
    WriteRecord(w, scn.hed);
    WriteRecordList(w, scn.gko);
    w.Key(Schema<typEVT>().section);
    WriteRecord(w, scn.evt);
    WriteRecordList(w, scn.bso);
    WriteRecordList(w, scn.sro);
    WriteRecordList(w, scn.gnd);
    WriteRecordList(w, scn.dmo);
    WriteRecordList(w, scn.kun);
    WriteRecordList(w, scn.kah);
    WriteRecordList(w, scn.kni);
    WriteAppearance(w, tik);
    w.EndObject();
}

// ---------------------------------------------------------------- reading

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw OrvelError(where + ": " + what, kLoadProcedure);
}

std::string RangeText(std::int64_t low, std::int64_t high) { return std::to_string(low) + ".." + std::to_string(high); }

// A whole number low..high, or a refusal naming `label`.
std::int64_t ReadInteger(const JsonValue& value, std::int64_t low, std::int64_t high, const std::string& where,
                         const std::string& label) {
    using Type = JsonValue::Type;
    if (value.type == Type::Integer && value.integer >= low && value.integer <= high) return value.integer;
    const bool wholeLiteral = value.type == Type::Number && value.text.find_first_of(".eE") == std::string::npos;
    if (value.type == Type::Integer || wholeLiteral) {
        Refuse(where, label + " " + value.text + " out of range " + RangeText(low, high));
    }
    if (value.type == Type::Number) Refuse(where, label + " " + value.text + " is not a whole number");
    Refuse(where, label + " must be a number, not " + value.Describe());
}

template <class T>
void ReadField(const StoredField<T>& field, const JsonValue& value, T& record, const std::string& where) {
    if (!field.isArray()) {
        field.set(record, 0, static_cast<std::int32_t>(ReadInteger(value, 0, field.maxValue, where, field.name)));
        return;
    }
    const std::string name = field.name;
    if (!value.isArray()) Refuse(where, name + " must be an array of " + std::to_string(field.length) + " numbers");
    if (value.items.size() != static_cast<std::size_t>(field.length)) {
        Refuse(where, name + " must have " + std::to_string(field.length) + " elements, not " +
                          std::to_string(value.items.size()));
    }
    for (int i = 0; i < field.length; ++i) {
        const std::string label = name + " element " + std::to_string(i + 1);
        field.set(record, i,
                  static_cast<std::int32_t>(ReadInteger(value.items[static_cast<std::size_t>(i)], 0, field.maxValue,
                                                        where, label)));
    }
}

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

// Every member of `object` must be a stored field of T, given once, or one
// of the keys the caller reads itself (`own`); every stored field must be given.
template <class T>
void ReadFields(const JsonValue& object, T& record, const std::string& where, std::initializer_list<std::string_view> own) {
    if (!object.isObject()) Refuse(where, "must be an object, not " + object.Describe());
    const auto& fields = Schema<T>().fields;
    const auto& index = FieldIndex<T>();
    std::vector<bool> seen(fields.size(), false);
    std::vector<int> ownSeen(own.size(), 0);
    for (const auto& [key, value] : object.members) {
        const auto ownKey = std::find(own.begin(), own.end(), key);
        if (ownKey != own.end()) {
            if (++ownSeen[static_cast<std::size_t>(ownKey - own.begin())] > 1) Refuse(where, key + " given twice");
            continue;
        }
        const auto it = index.find(key);
        if (it == index.end()) Refuse(where, "unknown field \"" + key + "\"");
        if (seen[it->second]) Refuse(where, key + " given twice");
        seen[it->second] = true;
        ReadField(fields[it->second], value, record, where);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!seen[i]) Refuse(where, std::string(fields[i].name) + " missing");
    }
}

const JsonValue& Require(const JsonValue& object, std::string_view key, const std::string& where) {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) Refuse(where, std::string(key) + " missing");
    return *value;
}

// Calls read(number, item) for the numbered records of `array`, whose numbers
// must be exactly 1..count, each once, in any order.
template <class Read>
void ReadNumbered(const JsonValue& array, int count, const std::string& where, Read read) {
    if (!array.isArray()) Refuse(where, "must be an array of records, not " + array.Describe());
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
    for (const JsonValue& item : array.items) {
        if (!item.isObject()) Refuse(where, "every record must be an object, not " + item.Describe());
        const int n = static_cast<int>(ReadInteger(Require(item, kKeyNumber, where), 1, count, where, kKeyNumber));
        if (seen[static_cast<std::size_t>(n)]) Refuse(where + " " + std::to_string(n), "record given twice");
        seen[static_cast<std::size_t>(n)] = true;
        read(n, item, where + " " + std::to_string(n));
    }
    for (int n = 1; n <= count; ++n) {
        if (!seen[static_cast<std::size_t>(n)]) Refuse(where + " " + std::to_string(n), "record missing");
    }
}

template <class T, int N>
void ReadRecordList(const JsonValue& scenario, RecordList<T, N>& list, const std::string& where) {
    const char* section = Schema<T>().section;
    ReadNumbered(Require(scenario, section, where), N, where + " " + section,
                 [&](int n, const JsonValue& item, const std::string& at) {
                     ReadFields(item, list(n), at, {kKeyNumber, kKeyShown});
                 });
}

typTIK ReadAppearance(const JsonValue& scenario, const std::string& where) {
    const JsonValue& array = Require(scenario, kKeyAppearance, where);
    const std::string at = where + " " + kKeyAppearance;
    if (!array.isArray()) Refuse(at, "must be an array of entries, not " + array.Describe());
    const int count = static_cast<int>(array.items.size());
    if (count < 1 || count > kMaxAppearanceEntries) {
        Refuse(at, std::to_string(count) + " entries; a list holds " + RangeText(1, kMaxAppearanceEntries));
    }
    typTIK tik;
    tik.entries.resize(static_cast<std::size_t>(count));
    ReadNumbered(array, count, at, [&](int k, const JsonValue& item, const std::string& entryAt) {
        ReadFields(item, tik(k), entryAt, {kKeyNumber, kKeyGeneral});
        ReadFields(Require(item, kKeyGeneral, entryAt), tik(k).general, entryAt + " " + kKeyGeneral, {kKeyShown});
    });
    return tik;
}

void CheckScenarioKeys(const JsonValue& scenario, const std::string& where) {
    static const std::vector<std::string_view> kKeys = {
        kKeyScenario,
        Schema<typHED>().section,
        Schema<typGKO>().section,
        Schema<typEVT>().section,
        Schema<typBSO>().section,
        Schema<typSRO>().section,
        Schema<typGND>().section,
        Schema<typDMO>().section,
        Schema<typKUN>().section,
        Schema<typKAH>().section,
        Schema<typKNI>().section,
        kKeyAppearance,
    };
    std::vector<int> seen(kKeys.size(), 0);
    for (const auto& member : scenario.members) {
        const auto it = std::find(kKeys.begin(), kKeys.end(), member.first);
        if (it == kKeys.end()) Refuse(where, "unknown section \"" + member.first + "\"");
        if (++seen[static_cast<std::size_t>(it - kKeys.begin())] > 1) Refuse(where, member.first + " given twice");
    }
}

struct LoadedScenario {
    std::size_t index;
    typSCN scn;
    typTIK tik;
};

LoadedScenario ReadScenario(const JsonValue& object, std::size_t scenarioCount, std::vector<bool>& seen) {
    if (!object.isObject()) Refuse(kKeyScenarios, "every scenario must be an object, not " + object.Describe());
    const JsonValue* number = object.Find(kKeyScenario);
    if (number == nullptr) Refuse(kKeyScenarios, "a scenario without \"scenario\" (its number from 1)");
    LoadedScenario loaded;
    const int scenario = static_cast<int>(
        ReadInteger(*number, kFirstScenario, ScenarioNumber(scenarioCount) - 1, kKeyScenarios, kKeyScenario));
    loaded.index = static_cast<std::size_t>(scenario - kFirstScenario);
    const std::string where = ScenarioName(scenario);
    if (seen[loaded.index]) Refuse(where, "given twice");
    seen[loaded.index] = true;

    CheckScenarioKeys(object, where);
    typSCN& scn = loaded.scn;
    ReadFields(Require(object, Schema<typHED>().section, where), scn.hed,
               where + " " + Schema<typHED>().section, {});
    ReadRecordList(object, scn.gko, where);
    ReadFields(Require(object, Schema<typEVT>().section, where), scn.evt,
               where + " " + Schema<typEVT>().section, {kKeyShown});
    ReadRecordList(object, scn.bso, where);
    ReadRecordList(object, scn.sro, where);
    ReadRecordList(object, scn.gnd, where);
    ReadRecordList(object, scn.dmo, where);
    ReadRecordList(object, scn.kun, where);
    ReadRecordList(object, scn.kah, where);
    ReadRecordList(object, scn.kni, where);
    loaded.tik = ReadAppearance(object, where);
    return loaded;
}

void CheckFormat(const JsonValue& root) {
    constexpr char kWhere[] = "dump";
    if (!root.isObject()) Refuse(kWhere, "must be an object, not " + root.Describe());
    static const std::vector<std::string_view> kKeys = {kKeyFormat, kKeyVersion, kKeyScenarios};
    std::vector<int> seen(kKeys.size(), 0);
    for (const auto& member : root.members) {
        const auto it = std::find(kKeys.begin(), kKeys.end(), member.first);
        if (it == kKeys.end()) Refuse(kWhere, "unknown member \"" + member.first + "\"");
        if (++seen[static_cast<std::size_t>(it - kKeys.begin())] > 1) Refuse(kWhere, member.first + " given twice");
    }
    const JsonValue& format = Require(root, kKeyFormat, kWhere);
    if (format.type != JsonValue::Type::String || format.text != kDumpFormat) {
        Refuse(kWhere, std::string("format must be \"") + kDumpFormat + "\", not " + format.Describe());
    }
    const JsonValue& version = Require(root, kKeyVersion, kWhere);
    if (version.type == JsonValue::Type::Integer && version.integer == kVersionNumberingScenariosFromZero) {
        Refuse(kWhere, "version 1 numbers scenarios from 0; dump the game folder again to get version " +
                           std::to_string(kDumpVersion) + ", which numbers them from 1");
    }
    ReadInteger(version, kDumpVersion, kDumpVersion, kWhere, kKeyVersion);
}

}  // namespace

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
    w.Key(kKeyFormat);
    w.String(kDumpFormat);
    w.Key(kKeyVersion);
    w.Integer(kDumpVersion);
    w.Key(kKeyScenarios);
    w.BeginArray();
    for (std::size_t i = first; i < end; ++i) {
        WriteScenario(w, ScenarioNumber(i), data.scn[i], data.tik.at(i));
    }
    w.EndArray();
    w.EndObject();
    return w.Finish();
}

void ApplyJson(GameData& data, std::string_view json) {
    const JsonValue root = ParseJson(json);
    CheckFormat(root);
    const JsonValue& scenarios = Require(root, kKeyScenarios, "dump");
    if (!scenarios.isArray()) Refuse(kKeyScenarios, "must be an array, not " + scenarios.Describe());

    std::vector<bool> seen(data.scn.size(), false);
    std::vector<LoadedScenario> loaded;
    loaded.reserve(scenarios.items.size());
    for (const JsonValue& object : scenarios.items) loaded.push_back(ReadScenario(object, data.scn.size(), seen));

    // Everything was read without a refusal: only now is the model changed.
    for (LoadedScenario& scenario : loaded) {
        data.scn[scenario.index] = std::move(scenario.scn);
        data.tik.at(scenario.index) = std::move(scenario.tik);
    }
}

}  // namespace orvel::exchange
