/*
 * Checks the dump and load commands of orvel-tool, which carry a game folder to JSON and back.
 * Tests dump a generated folder, parse the text, change values through small helpers that find
 * members by name and records by position, and load the serialized result. The folder is then read
 * again or its archives compared, which shows both that edits arrive and that a refused or
 * unchanged load writes nothing. Refusals that depend on spelling, such as malformed text or 12.0
 * for a number, are fed as raw text instead. The closing tests cover the JSON parser and the
 * commands' usage messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "exchange/dump.h"
#include "patch/json.h"

#include <rapidjson/writer.h>
#include "exchange_fixture.h"
#include "sample/sample_game.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

// Compact text of an edited document.
std::string Serialize(const JsonDocument& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.root().Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A 64-bit integer holds the out-of-range test values, such as -1 and 70000, so it is the load
// that has to reject them.
JsonValue Integer(std::int64_t n) { return JsonValue(n); }

std::string Text(const JsonValue& value) { return std::string(value.GetString(), value.GetStringLength()); }

// Compares names one by one in document order. An absent key throws, because the end iterator must
// not be dereferenced by Member or erased by RemoveMember.
JsonValue::MemberIterator FindMember(JsonValue& object, std::string_view key) {
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        if (Text(it->name) == key) return it;
    }
    throw std::runtime_error("no member " + std::string(key));
}

// The reference lets a test replace the value in place. In RapidJSON assignment moves the right
// side in, so a value assigned from is left null.
JsonValue& Member(JsonValue& object, std::string_view key) { return FindMember(object, key)->value; }

// Goes by position from 0, not by the "scenario" member: in a dump of everything, index 1 is
// scenario 2, while a dump of scenario 2 alone has it at index 0.
JsonValue& Scenario(JsonDocument& root, int index) {
    return Member(root.root(), "scenarios")[static_cast<rapidjson::SizeType>(index)];
}

// Record `no` of a section (records are dumped in number order).
JsonValue& Record(JsonDocument& root, int scenario, std::string_view section, int no) {
    return Member(Scenario(root, scenario), section)[static_cast<rapidjson::SizeType>(no - 1)];
}

// Keeps the other members in their order.
void RemoveMember(JsonValue& object, std::string_view key) { object.EraseMember(FindMember(object, key)); }

// Starts each test from the same generated game, saved into its own folder. Dump calls the library
// on that folder, while Load goes through the command line to get the status and messages.
class ExchangeDump : public ::testing::Test {
protected:
    void SetUp() override { WriteGameFolder(BuildExchangeGame(), folder()); }
    const fs::path& folder() const { return dir_.path(); }
    std::string Dump() const { return exchange::DumpJson(LoadGameData(folder())); }
    ToolRun Load(const std::string& json) const {
        const fs::path file = dir_.path() / "edit.json";
        WriteText(file, json);
        return RunOrvelTool({"load", folder().string(), file.string()});
    }

    TempDir dir_;
};

TEST_F(ExchangeDump, DumpLoadDumpGivesTheSameJson) {
    const ToolRun dumped = RunOrvelTool({"dump", folder().string()});
    ASSERT_EQ(dumped.status, tool::kExitOk) << dumped.err;
    const ToolRun loaded = Load(dumped.out);
    ASSERT_EQ(loaded.status, tool::kExitOk) << loaded.err;
    // The whole text is compared, so member order and number spelling have to be stable as well.
    EXPECT_EQ(RunOrvelTool({"dump", folder().string()}).out, dumped.out);
}

TEST_F(ExchangeDump, LoadOfAnUneditedDumpWritesWhatAPlainSaveWrites) {
    TempDir plain;
    WriteGameFolder(BuildExchangeGame(), plain.path());
    GameData data = LoadGameData(plain.path());
    GSub_SaveSndata(data.scn, data.tik, plain.path());

    // The load finds no difference and leaves the archives as WriteGameFolder made them, so the
    // two folders match only if loading and saving reproduces them byte for byte.
    ASSERT_EQ(Load(Dump()).status, tool::kExitOk);
    EXPECT_EQ(ArchiveContents(folder()), ArchiveContents(plain.path()));
}

TEST_F(ExchangeDump, LoadOfADumpThatChangesNothingWritesNothing) {
    const auto before = ArchiveContents(folder());
    // An empty scenario list is valid: a dump replaces just the scenarios it contains, here none.
    const std::string empty = R"({"format": "orvel-dump", "version": 2, "scenarios": []})";
    for (const std::string& json : {Dump(), empty}) {
        const ToolRun run = Load(json);
        ASSERT_EQ(run.status, tool::kExitOk) << run.err;
        EXPECT_EQ(run.out, "no change; nothing written\n");
        EXPECT_EQ(ArchiveContents(folder()), before);
        EXPECT_FALSE(fs::exists(BackupPath(folder() / kSndataFile)));
        EXPECT_FALSE(fs::exists(BackupPath(folder() / kTaikiFile)));
    }
}

TEST_F(ExchangeDump, LoadSaysWhatItChanged) {
    JsonDocument root = ParseJson(Dump());
    // Moves a value by one and stays in range: 0 becomes 1, and 255 becomes 254, so no edit is
    // refused or without effect.
    const auto bump = [](JsonValue& value) { value = Integer(value.GetInt64() == 0 ? 1 : value.GetInt64() - 1); };
    bump(Member(Record(root, 1, "bso", 5), "politicsTalent"));
    bump(Member(Record(root, 1, "bso", 5), "merit"));
    bump(Member(Record(root, 1, "bso", 6), "merit"));
    bump(Member(Member(Scenario(root, 1), "hed"), "season"));
    // Only the list gets shorter. The count in the evt section of the dump stays as written, which
    // is why no evt line is expected, unlike after a CSV import that changes the list's length.
    Member(Scenario(root, 1), "appearance").PopBack();
    const ToolRun run = Load(Serialize(root));
    ASSERT_EQ(run.status, tool::kExitOk) << run.err;
    EXPECT_EQ(run.out, "scenario 2 hed: 1 record, 1 field changed\n"
                       "scenario 2 bso: 2 records, 3 fields changed\n"
                       "scenario 2 appearance: 1 entry removed\n"
                       "saved sndata.n6p and taiki.n6p in " + folder().string() + "\n");
}

TEST(ExchangeSampleDump, LoadingTheSampleFoldersOwnDumpRewritesItsFilesUnchanged) {
    TempDir dir;
    WriteSampleGame(dir.path());
    const auto before = ArchiveContents(dir.path());
    const ToolRun dumped = RunOrvelTool({"dump", dir.path().string()});
    ASSERT_EQ(dumped.status, tool::kExitOk) << dumped.err;
    const fs::path file = dir.path() / "sample.json";
    WriteText(file, dumped.out);

    const ToolRun loaded = RunOrvelTool({"load", dir.path().string(), file.string()});
    ASSERT_EQ(loaded.status, tool::kExitOk) << loaded.err;
    EXPECT_EQ(ArchiveContents(dir.path()), before);
    EXPECT_EQ(RunOrvelTool({"dump", dir.path().string()}).out, dumped.out);
}

TEST_F(ExchangeDump, DumpShowsStoredValuesNamesAndBitFields) {
    GameData data = LoadGameData(folder());
    typBSO& general = data.scn[0].bso(17);
    general.unitApt = 0x0140;  // gunApt 5 straddles the word's two bytes
    general.affinityDuty = 0x3C;
    data.scn[0].dmo(4).kamon = 200;
    WriteGameFolder(data, folder());

    JsonDocument root = ParseJson(Dump());
    JsonValue& record = Record(root, 0, "bso", 17);
    EXPECT_EQ(Member(record, "no").GetInt64(), 17);
    EXPECT_EQ(Member(record, "unitApt").GetInt64(), 0x0140);
    EXPECT_EQ(Member(Member(record, "shown"), "gunApt").GetInt64(), 5);
    EXPECT_EQ(Member(Member(record, "shown"), "affinity").GetInt64(), 3);
    EXPECT_EQ(Member(Member(record, "shown"), "duty").GetInt64(), 12);
    EXPECT_EQ(Member(Record(root, 0, "dmo", 4), "kamon").GetInt64(), 200);

    JsonValue& nobunaga = Record(root, 0, "bso", 1);
    EXPECT_EQ(Text(Member(Member(nobunaga, "shown"), "familyNameText")), "織田");
    EXPECT_EQ(Member(nobunaga, "familyName").Size(), 3u);
    EXPECT_EQ(Text(Member(Member(Record(root, 0, "bso", 2), "shown"), "familyNameText")), kChousokabe);
    EXPECT_EQ(Member(Record(root, 1, "gko", 72), "cells").Size(), 72u);
    EXPECT_EQ(Member(Scenario(root, 0), "appearance").Size(), 3u);

    // Japanese is written as it is, not as \u escapes.
    EXPECT_NE(Dump().find("\"familyNameText\": \"織田\""), std::string::npos);
}

TEST_F(ExchangeDump, StoredFieldsWinAndShownIsIgnored) {
    JsonDocument root = ParseJson(Dump());
    JsonValue& record = Record(root, 1, "bso", 5);
    Member(record, "politicsTalent") = Integer(99);
    // 0x21 means an affinity of 2, which the shown value 9 below contradicts.
    Member(record, "affinityDuty") = Integer(0x21);
    Member(Member(record, "shown"), "affinity") = Integer(9);  // contradicts affinityDuty: ignored
    Member(Member(record, "shown"), "familyNameText").SetString("別名", root.allocator());
    ASSERT_EQ(Load(Serialize(root)).status, tool::kExitOk);

    const GameData data = LoadGameData(folder());
    EXPECT_EQ(data.scn[1].bso(5).politicsTalent, 99);
    EXPECT_EQ(data.scn[1].bso(5).affinityDuty, 0x21);
    // Compared with a newly built game because the folder has been rewritten by then; the changed
    // familyNameText must not have reached the codes.
    EXPECT_EQ(data.scn[1].bso(5).familyName, BuildExchangeGame().scn[1].bso(5).familyName);
}

TEST_F(ExchangeDump, OneScenarioDumpReplacesOnlyThatScenarioAndItsAppearanceList) {
    const ToolRun dumped = RunOrvelTool({"dump", folder().string(), "--scenario", "2"});
    ASSERT_EQ(dumped.status, tool::kExitOk) << dumped.err;
    JsonDocument root = ParseJson(dumped.out);
    ASSERT_EQ(Member(root.root(), "scenarios").Size(), 1u);
    // The sole scenario of the list is number 2 at index 0, so the load has to go by the number it
    // carries and not by its place.
    ASSERT_EQ(Member(Scenario(root, 0), "scenario").GetInt64(), 2);

    // A list of one entry, from the second entry of the dump.
    JsonValue& appearance = Member(Scenario(root, 0), "appearance");
    appearance.Erase(appearance.Begin());
    while (appearance.Size() > 1) appearance.PopBack();
    // What is left was entry 2 of the dump; as the sole entry of its list it becomes number 1.
    Member(appearance[0], "no") = Integer(1);
    const GameData before = LoadGameData(folder());
    ASSERT_EQ(Load(Serialize(root)).status, tool::kExitOk);

    const GameData after = LoadGameData(folder());
    EXPECT_EQ(after.scn[0], before.scn[0]);
    EXPECT_EQ(after.tik[0], before.tik[0]);
    ASSERT_EQ(after.tik[1].count(), 1);
    EXPECT_EQ(after.tik[1](1), before.tik[1](2));
    // The count keeps the value from the dump's evt section; the load does not work it out again
    // from the shortened list.
    EXPECT_EQ(after.scn[1].evt.tbushouCount, before.scn[1].evt.tbushouCount);
}

// One faulty change to a parsed dump and the text its refusal must contain; the error output may
// say more around it.
struct Refusal {
    const char* name;
    std::function<void(JsonDocument&)> edit;
    const char* message;
};

TEST_F(ExchangeDump, RefusesBadDumpsAndWritesNothing) {
    // Messages count array elements from 1, so cells[4] is element 5 and name[5] is element 6.
    // Scenario index 0 likewise is scenario 1. A record number out of range is reported under its
    // section alone, as there is no such record to name.
    const std::vector<Refusal> cases = {
        {"byte out of range", [](JsonDocument& r) { Member(Record(r, 0, "bso", 17), "politicsTalent") = Integer(300); },
         "scenario 1 bso 17: politicsTalent 300 out of range 0..255"},
        {"word out of range", [](JsonDocument& r) { Member(Record(r, 1, "sro", 214), "kokudaka") = Integer(65536); },
         "scenario 2 sro 214: kokudaka 65536 out of range 0..65535"},
        {"negative", [](JsonDocument& r) { Member(Record(r, 0, "gnd", 3), "gold") = Integer(-1); },
         "scenario 1 gnd 3: gold -1 out of range 0..65535"},
        {"diplomacy cell above 15",
         [](JsonDocument& r) { Member(Record(r, 0, "gko", 3), "cells")[4] = Integer(16); },
         "scenario 1 gko 3: cells element 5 16 out of range 0..15"},
        {"code out of range", [](JsonDocument& r) { Member(Record(r, 0, "kah", 9), "name")[5] = Integer(70000); },
         "scenario 1 kah 9: name element 6 70000 out of range 0..65535"},
        {"code array too short", [](JsonDocument& r) { Member(Record(r, 0, "bso", 4), "givenName").PopBack(); },
         "scenario 1 bso 4: givenName must have 3 elements, not 2"},
        {"head bytes too long", [](JsonDocument& r) { Member(Member(Scenario(r, 1), "hed"), "headBytes").PushBack(Integer(0), r.allocator()); },
         "scenario 2 hed: headBytes must have 183 elements, not 184"},
        {"not a whole number",
         [](JsonDocument& r) {
             Member(Record(r, 0, "kni", 250), "grade").SetDouble(1.5);
         },
         "scenario 1 kni 250: grade 1.5 is not a whole number"},
        {"text for a number",
         [](JsonDocument& r) {
             Member(Record(r, 0, "dmo", 1), "court").SetString("5", r.allocator());
         },
         "scenario 1 dmo 1: court must be a number, not \"5\""},
        {"missing record",
         [](JsonDocument& r) {
             JsonValue& items = Member(Scenario(r, 0), "bso");
             // Records are stored from 0, so offset 16 is record 17, the one reported missing.
             items.Erase(items.Begin() + 16);
         },
         "scenario 1 bso 17: record missing"},
        {"record given twice", [](JsonDocument& r) { Member(Record(r, 0, "kun", 2), "no") = Integer(1); },
         "scenario 1 kun 1: record given twice"},
        {"record number out of range", [](JsonDocument& r) { Member(Record(r, 0, "kun", 2), "no") = Integer(75); },
         "scenario 1 kun: no 75 out of range 1..74"},
        {"missing field", [](JsonDocument& r) { RemoveMember(Record(r, 1, "sro", 5), "defense"); },
         "scenario 2 sro 5: defense missing"},
        {"unknown field", [](JsonDocument& r) { Record(r, 0, "bso", 8).AddMember("politicTalent", Integer(1), r.allocator()); },
         "scenario 1 bso 8: unknown field \"politicTalent\""},
        {"missing section", [](JsonDocument& r) { RemoveMember(Scenario(r, 0), "kah"); }, "scenario 1: kah missing"},
        {"appearance general missing",
         [](JsonDocument& r) { RemoveMember(Member(Scenario(r, 0), "appearance")[1], "general"); },
         "scenario 1 appearance 2: general missing"},
        {"appearance general field out of range",
         [](JsonDocument& r) {
             Member(Member(Member(Scenario(r, 1), "appearance")[0], "general"), "sex") = Integer(256);
         },
         "scenario 2 appearance 1 general: sex 256 out of range 0..255"},
        {"empty appearance list", [](JsonDocument& r) { Member(Scenario(r, 0), "appearance").Clear(); },
         "scenario 1 appearance: 0 entries; a list holds 1..999"},
        {"too many appearance entries",
         [](JsonDocument& r) {
             JsonValue& items = Member(Scenario(r, 0), "appearance");
             // Copied with the document's allocator, as RapidJSON values have no ordinary copy;
             // the copy must exist before Clear destroys the original.
             const JsonValue entry(items[0], r.allocator());
             items.Clear();
             // 1000 is one more than a list may hold. The entries are numbered in order so that
             // their count is the only thing wrong.
             for (int k = 1; k <= 1000; ++k) {
                 items.PushBack(JsonValue(entry, r.allocator()), r.allocator());
                 // Looked up after the push, since PushBack may move the array and leave
                 // references to earlier elements dangling.
                 Member(items[items.Size() - 1], "no") = Integer(k);
             }
         },
         "scenario 1 appearance: 1000 entries; a list holds 1..999"},
        {"no such scenario", [](JsonDocument& r) { Member(Scenario(r, 1), "scenario") = Integer(3); },
         "scenarios: scenario 3 out of range 1..2"},
        {"scenario given twice", [](JsonDocument& r) { Member(Scenario(r, 1), "scenario") = Integer(1); },
         "scenario 1: given twice"},
        {"wrong format", [](JsonDocument& r) { Member(r.root(), "format").SetString("other", r.allocator()); }, "dump: format must be \"orvel-dump\""},
    };
    // One dump serves the whole loop, as no case may change the folder; it is parsed again for
    // each case because the edits alter the document.
    const std::string dump = Dump();
    const auto before = ArchiveContents(folder());
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        JsonDocument root = ParseJson(dump);
        c.edit(root);
        const ToolRun run = Load(Serialize(root));
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ArchiveContents(folder()), before);
        EXPECT_FALSE(fs::exists(BackupPath(folder() / kSndataFile)));
    }
}

TEST_F(ExchangeDump, RefusesMalformedJsonWithItsPosition) {
    const auto before = ArchiveContents(folder());
    // Columns count from 1 and point at the offending character: in {"a": "\q"} the backslash is
    // the eighth, in [1,] the closing bracket is the fourth. The first case cuts a real dump at
    // 5000 bytes, so its exact position is left out of the expected text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Dump().substr(0, 5000), "malformed JSON at line"},
        {"{\"format\": \"orvel-dump\",\n \"version\": 1,\n \"scenarios\": [}", "line 3, column 16: expected a value"},
        {"{\"a\": \"\\ud800\"}", "unpaired surrogate"},
        {"{\"a\": \"\\udfb6\"}", "unpaired surrogate"},
        {"{\"\\udc00\": 1}", "unpaired surrogate"},
        {"{\"a\": \"\\q\"}", "line 1, column 8: unknown escape"},
        {"{\"a\": \"\xff\"}", "not valid UTF-8"},
        {std::string(100, '[') + std::string(100, ']'), "nested too deeply"},
        {"{} x", "unexpected text after the end"},
        {"{\"a\": \"tab\there\"}", "line 1, column 11: control character in string"},
        {"[1,]", "line 1, column 4: expected a value"},
        {"{\"a\": 1 // note\n}", "expected ',' or '}'"},
        {"[NaN]", "expected a value"},
        {"", "unexpected end of file"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        const ToolRun run = Load(text);
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(ArchiveContents(folder()), before);
    }
}

TEST_F(ExchangeDump, NumbersAreQuotedAsWritten) {
    const std::string dump = Dump();
    const std::string grade = "\"grade\": ";
    const std::size_t at = dump.find(grade) + grade.size();
    const std::size_t end = dump.find_first_of(",\n", at);
    for (const auto& [literal, message] : std::vector<std::pair<std::string, std::string>>{
             {"12.0", "grade 12.0 is not a whole number"},
             {"1e1", "grade 1e1 is not a whole number"},
             {"99999999999999999999", "grade 99999999999999999999 out of range 0..255"},
         }) {
        SCOPED_TRACE(literal);
        // Spliced into the text, because a value built with Integer could not carry a spelling
        // such as 1e1. 12.0 and 1e1 equal whole numbers and are still refused for their form,
        // while the digits beyond 64 bits count as whole but out of range.
        const ToolRun run = Load(dump.substr(0, at) + literal + dump.substr(end));
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_NE(run.err.find("scenario 1 kni 1: " + message), std::string::npos) << run.err;
    }
}

TEST(ExchangeJson, ParsesEscapesAndNumbers) {
    JsonDocument document = ParseJson(
        R"({"s": "a\"\\\/\b\f\n\r\t\u00e9\u7e54\ud83c\udf63", "n": [-0, 12, 1e3, 99999999999999999999, 1.0], "t": true})");
    EXPECT_EQ(Text(Member(document.root(), "s")), "a\"\\/\b\f\n\r\té織🍣");
    const JsonValue& n = Member(document.root(), "n");
    // -0 has to stay an integer, though a parser could as well make it a floating-point zero.
    EXPECT_TRUE(n[0].IsInt64());
    EXPECT_EQ(n[1].GetInt64(), 12);
    // Numbers that are no 64-bit whole number keep their text for messages.
    for (const auto& [i, text, whole] : {std::tuple{2, "1e3", false}, {3, "99999999999999999999", true}, {4, "1.0", false}}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(n[static_cast<rapidjson::SizeType>(i)].IsInt64());
        EXPECT_EQ(document.Describe(n[static_cast<rapidjson::SizeType>(i)]), text);
        // Plain digits count as whole: 99999999999999999999 does although it fits no 64-bit type,
        // while 1e3 and 1.0 do not although their values are whole.
        EXPECT_EQ(document.WrittenWhole(n[static_cast<rapidjson::SizeType>(i)]), whole);
    }
    EXPECT_TRUE(Member(document.root(), "t").GetBool());
    // A string is described in JSON form with its quotes and escapes, so the first four characters
    // are a quote, an a, a backslash and a quote.
    EXPECT_EQ(document.Describe(Member(document.root(), "s")).substr(0, 4), "\"a\\\"");
}

TEST(ExchangeCommands, EveryCommandHasHelpAndRejectsBadArguments) {
    // No folder named dir is created here, so the arguments alone must lead to the usage error,
    // before a command tries to read game files.
    const std::vector<std::vector<std::string>> badUses = {
        {"dump"},
        {"dump", "dir", "--scenario", "x"},
        {"dump", "dir", "--bogus"},
        {"load", "dir"},
        {"csv-export", "dir", "--scenario", "0", "out.csv"},
        {"csv-export", "dir", "--scenario", "0", "--table", "xyz", "out.csv"},
        {"csv-import", "dir", "--table", "bso", "in.csv"},
        {"crest-sheet", "dir"},
    };
    for (const char* command : {"dump", "load", "csv-export", "csv-import", "crest-sheet"}) {
        const ToolRun help = RunOrvelTool({command, "--help"});
        // Help that was asked for goes to the normal output with success, whereas a bad call
        // prints its usage line to the error output and ends with a status of its own.
        EXPECT_EQ(help.status, tool::kExitOk) << command;
        EXPECT_NE(help.out.find(std::string("usage: orvel-tool ") + command), std::string::npos) << command;
    }
    for (const auto& args : badUses) {
        const ToolRun run = RunOrvelTool(args);
        EXPECT_EQ(run.status, tool::kExitUsage) << args[0];
        EXPECT_NE(run.err.find("usage: orvel-tool " + args[0]), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace orvel::test
