/*
 * Exercises the round trip between memory and exchange files. A scenario export rebuilds the
 * chains in the caller's scenario, then writes a scenario block to .n6s and an appearance list to
 * .n6st; an import picks the kind of block from the file extension and replaces only that part.
 * Single generals and list entries travel as one-line .n6t files named after the general. Several
 * tests keep a copy from before the call, so a refused operation that changed memory shows up.
 */
#include "operations/import_export.h"

#include <gtest/gtest.h>

#include <fstream>

#include "archive/files.h"
#include "operations/relation.h"
#include "ops_fixtures.h"
#include "scenario/appearance_codec.h"
#include "scenario/names.h"
#include "scenario/scenario_codec.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;
using test::MakeScenario;
using test::MakeTaggedList;
using test::SetName;
using test::SetStatus;
using test::TempDir;
using Numbers = std::vector<int>;

// A scenario with chains whose stored links are stale, so an export changes them.
std::unique_ptr<typSCN> SampleScenario() {
    auto scn = MakeScenario();
    scn->hed.startYear = 106;
    scn->evt.tbushouCount = 2;
    scn->dmo(1).daimyouBushou = 1;
    scn->gnd(1).daimyou = 1;
    scn->gnd(1).leader = 1;
    scn->sro(3).gundan = 1;
    scn->sro(3).lord = 1;
    scn->sro(3).name = {0x8CE9, 0, 0, 0};
    // Both generals have shiro 3, yet their links name 400 and 401 instead of each other.
    // Rebuilding the chains must replace these numbers, so a test can tell from equality alone
    // whether a rebuild took place.
    for (const int g : {1, 2}) {
        scn->bso(g).shiro = 3;
        scn->bso(g).daimyou = 1;
        SetStatus(scn->bso(g), kStatusActive);
        scn->bso(g).prevGeneral = 400;
        scn->bso(g).nextGeneral = 401;
    }
    SetName(scn->bso(1), "織田", "信長");
    scn->gko(1).cells(2) = 9;
    return scn;
}

TEST(ExportScenario, WritesBothBlocksAndImportReproducesTheScenario) {
    TempDir dir;
    auto scn = SampleScenario();
    const typTIK tik = MakeTaggedList(2);
    // The reference copy is taken and rebuilt before the export, because the export changes scn in
    // place. Comparing with it also shows that the export does no more to the scenario than
    // Sub_UpdateRelation does.
    auto rebuilt = std::make_unique<typSCN>(*scn);
    Sub_UpdateRelation(*rebuilt);

    const ExchangeOutcome exported = GFnc_ExportScenario(*scn, tik, "test", dir.path());
    ASSERT_EQ(exported.status, ExchangeStatus::Exported);
    EXPECT_EQ(ExchangeMessage(exported).text, kMsgExported);
    EXPECT_TRUE(*scn == *rebuilt);  // the rebuilt chains stay in memory
    EXPECT_EQ(fs::file_size(dir.path() / "test.n6s"), kScenarioBlockSize);
    EXPECT_EQ(fs::file_size(dir.path() / "test.n6st"), 2 * kTbsLineSize);

    auto other = MakeScenario();
    typTIK otherTik = MakeTaggedList(5);
    const ExchangeOutcome scenarioImport = GFnc_ImportScenario(*other, otherTik, dir.path() / "test.n6s");
    EXPECT_EQ(scenarioImport.status, ExchangeStatus::Imported);
    EXPECT_EQ(scenarioImport.block, ImportedBlock::Scenario);
    EXPECT_EQ(ExchangeMessage(scenarioImport).text, kMsgImported);
    EXPECT_TRUE(*other == *rebuilt);
    EXPECT_EQ(otherTik.count(), 5);  // only the .n6st file replaces the list

    const ExchangeOutcome listImport = GFnc_ImportScenario(*other, otherTik, dir.path() / "test.n6st");
    EXPECT_EQ(listImport.block, ImportedBlock::Appearance);
    EXPECT_TRUE(otherTik == tik);
    EXPECT_EQ(other->evt.tbushouCount, 2);  // the count stays as it was
}

TEST(ImportScenario, ExtensionInCapitalsIsTheSameKind) {
    TempDir dir;
    auto scn = SampleScenario();
    // The block is written straight from GFnc_PutSCN, so the stale links go into the file. The
    // equality below therefore also shows that an import keeps links as stored and does not
    // rebuild them.
    test::WriteTestFile(dir.path() / "CAPS.N6S", GFnc_PutSCN(*scn));
    test::WriteTestFile(dir.path() / "CAPS.N6St", GFnc_PutTIK(MakeTaggedList(3)));
    auto target = MakeScenario();
    typTIK tik = MakeTaggedList(1);
    EXPECT_EQ(GFnc_ImportScenario(*target, tik, dir.path() / "CAPS.N6S").block, ImportedBlock::Scenario);
    EXPECT_TRUE(*target == *scn);
    EXPECT_EQ(GFnc_ImportScenario(*target, tik, dir.path() / "CAPS.N6St").block, ImportedBlock::Appearance);
    EXPECT_EQ(tik.count(), 3);
}

// One refused file: the extension in file chooses the reader, size is the length in bytes, and
// name becomes the suffix of the test.
struct BadFileCase {
    const char* name;
    const char* file;
    std::size_t size;
    ExchangeStatus status;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class ImportScenarioRefuses : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(ImportScenarioRefuses, AndLeavesMemoryUnchanged) {
    const BadFileCase& c = GetParam();
    TempDir dir;
    // The content is a constant filler, so the cases differ just in file name and length.
    test::WriteTestFile(dir.path() / c.file, Bytes(c.size, 0x11));
    auto scn = SampleScenario();
    typTIK tik = MakeTaggedList(2);
    const auto scnBefore = std::make_unique<typSCN>(*scn);
    const typTIK tikBefore = tik;

    const ExchangeOutcome outcome = GFnc_ImportScenario(*scn, tik, dir.path() / c.file);
    EXPECT_EQ(outcome.status, c.status);
    const OutcomeMessage message = ExchangeMessage(outcome);
    EXPECT_EQ(message.text, kMsgBadInputFile);
    EXPECT_EQ(message.kind, MessageKind::Critical);
    EXPECT_EQ(message.title, kTitleInputError);
    EXPECT_TRUE(*scn == *scnBefore);
    EXPECT_TRUE(tik == tikBefore);
}

// With 70 bytes to an entry, 35, 105 and 139 bytes are 0.5, 1.5 and 1.99 entries. Rounding to the
// nearest, with halves to even, gives 0, 2 and 2 entries; none is usable, since two entries need
// 140 bytes. The last two cases have acceptable lengths, so their names alone must cause the
// refusal: "n6s" without a dot has no extension. The names from the lambda must be unique and made
// of letters, digits or underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportScenarioRefuses,
    ::testing::Values(BadFileCase{"ScenarioOneByteShort", "a.n6s", kScenarioBlockSize - 1, ExchangeStatus::BadInputFile},
                      BadFileCase{"EmptyScenario", "a.n6s", 0, ExchangeStatus::BadInputFile},
                      BadFileCase{"ListOfHalfAnEntry", "a.n6st", 35, ExchangeStatus::BadInputFile},
                      BadFileCase{"ListRoundedUpPastItsLength", "a.n6st", 139, ExchangeStatus::BadInputFile},
                      BadFileCase{"ListRoundedToEvenPastItsLength", "a.n6st", 105, ExchangeStatus::BadInputFile},
                      BadFileCase{"UnknownExtension", "a.txt", 140, ExchangeStatus::UnknownFile},
                      BadFileCase{"NoExtension", "n6s", kScenarioBlockSize, ExchangeStatus::UnknownFile}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(ImportScenario, LongerScenarioFileIsReadFromItsStart) {
    TempDir dir;
    auto scn = SampleScenario();
    Bytes block = GFnc_PutSCN(*scn);
    // One byte too many is accepted and ignored, whereas one byte too few is refused: the block
    // size is a minimum, not an exact match.
    block.push_back(0x99);
    test::WriteTestFile(dir.path() / "long.n6s", block);
    auto target = MakeScenario();
    typTIK tik = MakeTaggedList(1);
    EXPECT_EQ(GFnc_ImportScenario(*target, tik, dir.path() / "long.n6s").status, ExchangeStatus::Imported);
    EXPECT_TRUE(*target == *scn);
}

TEST(ImportScenario, MissingFileShowsItsMessageAndChangesNothing) {
    TempDir dir;
    RecordingMessageSink sink;
    // SetMessageSink hands back the sink it replaces. That one is restored before the assertions,
    // because ASSERT_EQ can leave the test early and the registered pointer would then outlive the
    // local sink.
    MessageSink* previous = SetMessageSink(&sink);
    auto scn = SampleScenario();
    typTIK tik = MakeTaggedList(2);
    const ExchangeOutcome outcome = GFnc_ImportScenario(*scn, tik, dir.path() / "gone.n6s");
    SetMessageSink(previous);
    // The message has already gone to the sink, so the outcome is Nothing and not an error status.
    EXPECT_EQ(outcome.status, ExchangeStatus::Nothing);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, kMsgFileMissing);
    EXPECT_EQ(tik.count(), 2);
}

TEST(FileNames, TypedNamesThatWouldLeaveTheFolderAreUnsafe) {
    for (const std::string& name : std::initializer_list<std::string>{"test", "シナリオ１", "a.b", "a b"}) EXPECT_TRUE(IsSafeFileName(name)) << name;
    // Two dots in a row are refused anywhere, though the single dot in "a.b" is accepted. The last
    // name needs its explicit length 3: built from a plain literal, it would end at the zero byte
    // and become "a".
    for (const std::string& name : std::initializer_list<std::string>{"a/b", "a\\b", "..", "x..y", "a:b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b",
                                   "a\tb", "a\x7f", std::string("a\0b", 3)}) {
        EXPECT_FALSE(IsSafeFileName(name)) << name;
    }
    // Each offending character turns into one ＿: the two dots and the slash give three, the second
    // slash one more. The second argument stands in when the name is empty.
    EXPECT_EQ(SafeFileName("../a/b", "x"), "＿＿＿a＿b");
    EXPECT_EQ(SafeFileName("", "武将005"), "武将005");
}

TEST(ExportScenario, UnsafeNameIsRejectedBeforeAnythingChanges) {
    TempDir dir;
    // The target is one level below the temporary folder, so a file that escaped through ".."
    // would land where the test can look for it.
    const fs::path folder = dir.path() / "game";
    fs::create_directory(folder);
    auto scn = SampleScenario();
    const auto before = std::make_unique<typSCN>(*scn);
    const typTIK tik = MakeTaggedList(1);

    const ExchangeOutcome outcome = GFnc_ExportScenario(*scn, tik, "../evil", folder);
    EXPECT_EQ(outcome.status, ExchangeStatus::BadFileName);
    EXPECT_EQ(ExchangeMessage(outcome).text, kMsgBadFileName);
    // SampleScenario holds stale links, so equality shows that the name is checked before the
    // chains are rebuilt.
    EXPECT_TRUE(*scn == *before);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(fs::exists(dir.path() / "evil.n6s"));

    // An empty name counts as no request rather than a bad name.
    EXPECT_EQ(GFnc_ExportScenario(*scn, tik, "", folder).status, ExchangeStatus::Nothing);
    EXPECT_TRUE(ExchangeMessage(ExchangeOutcome{}).text.empty());
}

TEST(ExportScenario, FailedWriteIsReportedAndWritesNeitherFile) {
    TempDir dir;
    auto scn = SampleScenario();
    const typTIK tik = MakeTaggedList(1);
    const ExchangeOutcome missingFolder = GFnc_ExportScenario(*scn, tik, "test", dir.path() / "no-such-folder");
    EXPECT_EQ(missingFolder.status, ExchangeStatus::WriteFailed);
    const OutcomeMessage message = ExchangeMessage(missingFolder);
    EXPECT_NE(message.text.find(kMsgExportFailed), std::string::npos);
    EXPECT_EQ(message.text.find(kMsgExported), std::string::npos);

    // An appearance block that cannot be built stops the scenario file too.
    typTIK bad = MakeTaggedList(1);
    // 0x10000 is one more than 16 bits can hold: the field in memory takes it, but the list block
    // cannot be built. Neither file may remain, since a scenario without its list would be half an
    // export.
    bad(1).appearanceShiro = 0x10000;
    EXPECT_EQ(GFnc_ExportScenario(*scn, bad, "test", dir.path()).status, ExchangeStatus::WriteFailed);
    EXPECT_FALSE(fs::exists(dir.path() / "test.n6s"));
    EXPECT_FALSE(fs::exists(dir.path() / "test.n6st"));
}

TEST(ExportBushou, AppearanceYearFollowsTheBirthYear) {
    // The appearance year is the birth year plus 14, capped at 255: 241 + 14 is exactly 255, while
    // 242 + 14 = 256 would no longer fit a byte.
    const std::pair<int, int> cases[] = {{0, 14}, {100, 114}, {241, 255}, {242, 255}, {255, 255}};
    for (const auto& [birth, appearance] : cases) {
        typBSO general;
        general.birthYear = static_cast<std::uint8_t>(birth);
        EXPECT_EQ(BushouExportEntry(general).appearanceYear, appearance) << birth;
    }
}

TEST(ExportBushou, WritesTheLineUnderTheFullNameWithoutChainFields) {
    TempDir dir;
    auto scn = SampleScenario();
    scn->bso(1).extra4 = 123;
    scn->bso(1).birthYear = 80;
    scn->bso(1).gundan = 1;

    const ExchangeOutcome outcome = ExportSelectedBushou(*scn, Numbers{1}, dir.path());
    ASSERT_EQ(outcome.status, ExchangeStatus::Exported);
    const fs::path file = dir.path() / u8"織田信長.n6t";
    ASSERT_EQ(outcome.written, std::vector<fs::path>{file});
    const Bytes line = test::ReadTestFile(file);
    ASSERT_EQ(line.size(), kTbsLineSize);
    const typTBS entry = GFnc_ReadTBS_LINE(line);
    EXPECT_EQ(entry.appearanceYear, 94);
    EXPECT_EQ(entry.appearanceShiro, 3);
    EXPECT_EQ(entry.appearanceDaimyou, 1);
    // Apart from the three fields reset below, the line must match the general exactly. Links are
    // general numbers within one scenario, so they would mislead in another.
    typBSO expected = scn->bso(1);
    expected.prevGeneral = expected.nextGeneral = expected.extra4 = 0xFFFF;
    EXPECT_EQ(entry.general, expected);
}

TEST(ExportBushou, UnsafeAndEmptyNamesStayInsideTheFolder) {
    TempDir dir;
    const fs::path folder = dir.path() / "game";
    fs::create_directory(folder);
    auto scn = MakeScenario();
    scn->bso(5).familyName = {0x2E, 0x2E, 0x2F};  // "../" as one-byte codes
    scn->bso(5).givenName = {0x8CA5, 0, 0};
    typTIK tik = MakeTaggedList(3);

    const ExchangeOutcome generals = ExportSelectedBushou(*scn, Numbers{5, 7}, folder);
    ASSERT_EQ(generals.status, ExchangeStatus::Exported);
    ASSERT_EQ(generals.written.size(), 2u);
    EXPECT_EQ(generals.written[0].parent_path(), folder);
    // ＿ takes three bytes in UTF-8, so nine bytes cover exactly the three replaced characters.
    EXPECT_EQ(generals.written[0].filename().string().substr(0, 9), "＿＿＿");
    EXPECT_EQ(generals.written[1], folder / u8"武将007.n6t");

    const ExchangeOutcome entries = ExportSelectedTBushou(tik, Numbers{3}, folder);
    EXPECT_EQ(entries.written, std::vector<fs::path>{folder / u8"未登場武将003.n6t"});
    for (const auto& item : fs::directory_iterator(dir.path())) EXPECT_EQ(item.path(), folder);
}

TEST(ExportBushou, FailuresAreCollectedAndTheOthersStillWritten) {
    TempDir dir;
    auto scn = MakeScenario();
    scn->bso(2).merit = 0x10000;  // cannot be written
    // General 2 fails in the middle, which shows that the loop goes on to 3 and that one failure
    // is enough to make the whole status WriteFailed.
    const ExchangeOutcome outcome = ExportSelectedBushou(*scn, Numbers{1, 2, 3}, dir.path());
    EXPECT_EQ(outcome.status, ExchangeStatus::WriteFailed);
    EXPECT_EQ(outcome.failedFiles, std::vector<std::string>{"武将002.n6t"});
    EXPECT_EQ(outcome.written.size(), 2u);
    const OutcomeMessage message = ExchangeMessage(outcome);
    EXPECT_NE(message.text.find("武将002.n6t"), std::string::npos);
    EXPECT_EQ(message.text.find(kMsgExported), std::string::npos);

    const ExchangeOutcome noFolder = ExportSelectedBushou(*scn, Numbers{1, 3}, dir.path() / "none");
    EXPECT_EQ(noFolder.failedFiles, (std::vector<std::string>{"武将001.n6t", "武将003.n6t"}));
    EXPECT_TRUE(noFolder.written.empty());
}

TEST(ExportTBushou, CopiesTheWholeEntryWithoutChainFields) {
    TempDir dir;
    typTIK tik = MakeTaggedList(2);
    // Unlike the export of a scenario's general, this one derives nothing: year 200 and shiro 9
    // are written as they stand in the entry.
    tik(2).appearanceYear = 200;
    tik(2).appearanceShiro = 9;
    tik(2).general.prevGeneral = 4;
    SetName(tik(2).general, "武田", "信玄");
    const fs::path path = GSub_ExportTBushou(tik, 2, dir.path());
    EXPECT_EQ(path, dir.path() / u8"武田信玄.n6t");
    typTBS expected = tik(2);
    expected.general.prevGeneral = expected.general.nextGeneral = expected.general.extra4 = 0xFFFF;
    EXPECT_EQ(GFnc_ReadTBS_LINE(test::ReadTestFile(path)), expected);
}

TEST(ImportBushou, EverySelectedGeneralBecomesTheFilesGeneral) {
    TempDir dir;
    typTBS line;
    line.appearanceYear = 50;
    line.appearanceShiro = 7;
    SetName(line.general, "上杉", "謙信");
    line.general.shiro = 12;
    line.general.warTalent = 99;
    const fs::path file = dir.path() / u8"上杉謙信.n6t";
    test::WriteTestFile(file, GFnc_PutTBS_LINE(line));
    auto scn = SampleScenario();
    const typBSO untouched = scn->bso(2);

    const ExchangeOutcome outcome = GFnc_ImportBushou(*scn, Numbers{1, 3, 500}, file);
    EXPECT_EQ(outcome.status, ExchangeStatus::Imported);
    // The whole record is replaced, links included; the import does not repair the chains.
    for (const int n : {1, 3, 500}) EXPECT_EQ(scn->bso(n), line.general) << n;
    EXPECT_EQ(scn->bso(2), untouched);
    const std::vector<ListItemText> relabel{{1, "上杉謙信"}, {3, "上杉謙信"}, {500, "上杉謙信"}};
    EXPECT_EQ(outcome.relabel, relabel);

    typTIK tik = MakeTaggedList(3);
    EXPECT_EQ(GFnc_ImportTBushou(tik, Numbers{1, 3}, file).status, ExchangeStatus::Imported);
    EXPECT_EQ(tik(1), line);
    EXPECT_EQ(tik(3), line);
    EXPECT_EQ(tik(2).general.faceNo, 2);
}

TEST(ImportBushou, ShortFileChangesNothing) {
    TempDir dir;
    const fs::path file = dir.path() / "short.n6t";
    test::WriteTestFile(file, Bytes(kTbsLineSize - 1, 0));
    auto scn = SampleScenario();
    const auto before = std::make_unique<typSCN>(*scn);
    typTIK tik = MakeTaggedList(2);
    const typTIK tikBefore = tik;

    const ExchangeOutcome outcome = GFnc_ImportBushou(*scn, Numbers{1, 2}, file);
    EXPECT_EQ(outcome.status, ExchangeStatus::BadInputFile);
    EXPECT_TRUE(outcome.relabel.empty());
    EXPECT_TRUE(*scn == *before);
    EXPECT_EQ(GFnc_ImportTBushou(tik, Numbers{1}, file).status, ExchangeStatus::BadInputFile);
    EXPECT_TRUE(tik == tikBefore);
    // The same short file gives Nothing with an empty selection, so the selection is checked
    // before the length of the file.
    EXPECT_EQ(GFnc_ImportBushou(*scn, Numbers{}, file).status, ExchangeStatus::Nothing);
}

}  // namespace
}  // namespace orvel
