// The 変更点 window and patches from the window: what was changed shows
// there (unsaved edits marked) in the words of orvel-tool diff --text, a
// double click shows the record, an exported patch carries the edit into
// another copy, and a conflicting or hostile patch changes nothing.
#include <fstream>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include "dialogs/changes_window.h"
#include "patch/patch_json.h"
#include "support/test_paths.h"
#include "support/window_driver.h"
#include "platform/qt_text.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// Each test drives an EditorHarness through its real widgets and menu actions, then checks the
// list text, the record data or the files on disk. Edits are typed into boxes; patches go out and
// in through the harness platform, which must be told the next file before the action that asks
// for one is triggered. Tests about patches use two harnesses, one to make the edits and one to
// receive them, with the patch file passing between them in a temporary directory.
constexpr NameList kBushouList = NameList::kBushou;
constexpr int kGeneralRow = 4;  // general 5
// Records count from 1 and list rows from 0, so row 4 is general 5. Clicks take the row and data
// lookups take the number.
constexpr int kGeneral = kGeneralRow + 1;

// Binary mode writes the bytes as given, without newline translation. The stream closes on return,
// so the file is complete before a patch action opens it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void Trigger(const EditorHarness& editor, const char* action) { editor.Find<QAction>(action)->trigger(); }

ChangesWindow* OpenChanges(const EditorHarness& editor) {
    Trigger(editor, "actChanges");
    return editor.Find<ChangesWindow>("frmORVEL_CHANGES");
}

// Returns a snapshot from top to bottom. Call it again after an edit or a save, as an earlier
// result does not follow the window.
QStringList Lines(const ChangesWindow* window) {
    const auto* list = FindIn<QListWidget>(window, "lstChanges");
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

// 戦才 of general 5 typed as `talent`.
void TypeWarTalent(const EditorHarness& editor, const char* talent) {
    // The row comes first because the box edits the selected record. The box is then emptied, or
    // the keys would join the number already in it.
    editor.ClickRow(kBushouList, kGeneralRow);
    editor.ClearBox("txtDataBushou_1");
    editor.TypeKeys("txtDataBushou_1", talent);
}

// Nothing is saved to the game folder here. The returned path is what another harness needs to
// apply the patch.
std::filesystem::path ExportPatch(EditorHarness& editor, const std::filesystem::path& where) {
    const std::filesystem::path file = where / "mod.orvelpatch.json";
    editor.platform.ChooseNextFile(file);
    Trigger(editor, "actExportPatch");
    return file;
}

// Gives no result of its own: callers read the outcome from the record data, the platform's
// questions or its messages.
void ApplyPatchFile(EditorHarness& editor, const std::filesystem::path& file) {
    editor.platform.ChooseNextFile(file);
    Trigger(editor, "actApplyPatch");
}

// The lines `orvel-tool diff FOLDER --text` prints.
QStringList DiffTextLines(const std::filesystem::path& folder) {
    QProcess tool;
    tool.start(QStringLiteral(ORVEL_TOOL_PATH), {QStringLiteral("diff"), PathToQt(folder), QStringLiteral("--text")});
    // Throws because QVERIFY returns without a value and so cannot be used in a function that
    // returns a list. waitForFinished also gives false when the tool cannot start or outlasts the
    // default 30 seconds.
    if (!tool.waitForFinished() || tool.exitCode() != 0) throw std::runtime_error(tool.readAllStandardError().toStdString());
    // Dropping empty parts removes the piece after the last newline, which would otherwise count
    // as one line more than the window has.
    return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class ChangesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void anEditShowsWhileTheWindowIsOpenAndIsMarkedUntilSaved();
    void theWindowAndDiffTextPrintTheSameLine();
    void aDoubleClickShowsTheRecordInItsTab();
    void anExportedPatchAppliedToAFreshCopyGivesTheSameFiles();
    void anAppliedPatchIsOneUndoStep();
    void aConflictingPatchChangesNothingUnlessTheUserSaysSo();
    void aHostilePatchIsRefusedNamingTheFileAndChangesNothing();
};

// The window is opened before the edit and is not opened again, so its list has to follow both the
// edit and the save by itself.
void ChangesWindowTest::anEditShowsWhileTheWindowIsOpenAndIsMarkedUntilSaved() {
    EditorHarness editor;
    ChangesWindow* window = OpenChanges(editor);
    QCOMPARE(Lines(window), QStringList{QString::fromUtf8(kNoChangesLine)});

    const std::uint8_t before = editor.scn().bso(kGeneral).warTalent;
    // The typed value must differ from the stored one or there would be no change to list: a
    // stored 90 gets 91, anything else gets 90.
    const char* talent = before == 90 ? "91" : "90";
    TypeWarTalent(editor, talent);
    const QStringList lines = Lines(window);
    // The "no changes" line also gives a count of 1, so it is the text checks below that prove the
    // edit is listed.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QStringLiteral("武将 005 ")), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(QString(" 戦才 %1 → %2").arg(before).arg(talent)), qPrintable(lines[0]));
    QVERIFY(lines[0].endsWith(QString::fromUtf8(kUnsavedLineMark)));

    editor.Press("btnSave");
    // Read afresh, since `lines` still holds the text from before the save.
    QVERIFY(!Lines(window)[0].endsWith(QString::fromUtf8(kUnsavedLineMark)));
}

void ChangesWindowTest::theWindowAndDiffTextPrintTheSameLine() {
    EditorHarness editor;
    TypeWarTalent(editor, "77");
    editor.Choose("cmbScenario", 1);
    editor.ClickRow(NameList::kDaimyou, 2);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "55");
    // The tool reads the folder on disk, so the edits must be saved before it runs. Saving also
    // takes the unsaved mark off the window's lines.
    editor.Press("btnSave");
    const QStringList window = Lines(OpenChanges(editor));
    // Guards the comparison below: without the edits both sides could agree while showing little
    // or nothing.
    QVERIFY(window.size() >= 2);
    QCOMPARE(window, DiffTextLines(editor.folder()));
}

void ChangesWindowTest::aDoubleClickShowsTheRecordInItsTab() {
    EditorHarness editor;
    TypeWarTalent(editor, "66");
    // Moves to another tab and another row first, so that the checks at the end can pass only
    // through the double click.
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(0);
    editor.ClickRow(kBushouList, 0);
    ChangesWindow* window = OpenChanges(editor);
    auto* list = FindIn<QListWidget>(window, "lstChanges");
    // visualItemRect gives viewport coordinates, so the clicks below go to the viewport and not to
    // the list itself.
    const QPoint line = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line);
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 1);
    QCOMPARE(editor.List(kBushouList)->currentRow(), kGeneralRow);
    // The current row alone would not show whether row 0, clicked earlier, had stayed selected as
    // well.
    QCOMPARE(editor.List(kBushouList)->selectedItems().size(), 1);
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_1")->text(), QStringLiteral("66"));
}

// 戦才 of general 5 made 88 and 朝廷 of daimyo 2 made 42, exported as a patch into `scratch`.
namespace {

// Edits two tables so that callers can tell a whole patch from a partly applied one. The export
// takes the edits while they are still unsaved.
std::filesystem::path EditAndExport(EditorHarness& edited, const QTemporaryDir& scratch) {
    TypeWarTalent(edited, "88");
    edited.ClickRow(NameList::kDaimyou, 1);
    edited.ClearBox("txtDataDaimyou_0");
    edited.TypeKeys("txtDataDaimyou_0", "42");
    return ExportPatch(edited, scratch.path().toStdString());
}

}  // namespace

void ChangesWindowTest::anExportedPatchAppliedToAFreshCopyGivesTheSameFiles() {
    QTemporaryDir scratch;
    EditorHarness edited;
    const std::filesystem::path patch = EditAndExport(edited, scratch);
    // The suggested name comes from the game folder: a folder `abc` suggests
    // `abc.orvelpatch.json`. ExportPatch then picks a different name.
    QCOMPARE(edited.platform.fileRequests.back().defaultFile.filename().string(),
             edited.folder().filename().string() + ".orvelpatch.json");
    // The patch is already written; this save only puts the edited files on disk for the
    // comparison at the end.
    edited.Press("btnSave");

    EditorHarness fresh;
    ApplyPatchFile(fresh, patch);
    QCOMPARE(int(fresh.scn().bso(kGeneral).warTalent), 88);
    QCOMPARE(orvel::test::ReadTestFile(fresh.folder() / "sndata.n6p.bak").empty(), true);  // nothing written before 保存
    fresh.Press("btnSave");
    QVERIFY(orvel::test::ReadTestFile(fresh.folder() / "sndata.n6p") == orvel::test::ReadTestFile(edited.folder() / "sndata.n6p"));
    QVERIFY(orvel::test::ReadTestFile(fresh.folder() / "taiki.n6p") == orvel::test::ReadTestFile(edited.folder() / "taiki.n6p"));
}

void ChangesWindowTest::anAppliedPatchIsOneUndoStep() {
    QTemporaryDir scratch;
    EditorHarness edited;
    const std::filesystem::path patch = EditAndExport(edited, scratch);

    EditorHarness fresh;
    // Held by value, because applying the patch changes the session's own data.
    const GameData before = fresh.document().session().data;
    ApplyPatchFile(fresh, patch);
    QVERIFY(fresh.window().isWindowModified());
    fresh.Find<QAction>("actUndo")->trigger();
    QVERIFY(fresh.document().session().data.scn == before.scn);
    QVERIFY(!fresh.window().isWindowModified());
    fresh.Find<QAction>("actRedo")->trigger();
    QCOMPARE(int(fresh.scn().bso(kGeneral).warTalent), 88);
    QCOMPARE(int(fresh.scn().dmo(2).court), 42);
    // Both changes came back with one redo: the patch was one step.
    QVERIFY(!fresh.document().undoStack().canRedo());
    QCOMPARE(fresh.document().undoStack().count(), 1);
}

// The same patch is applied three times to one harness. 戦才 goes 11, 11, 88 as the answer goes from
// cancel to skip to overwrite, and 朝廷 becomes 42 at the second pass.
void ChangesWindowTest::aConflictingPatchChangesNothingUnlessTheUserSaysSo() {
    QTemporaryDir scratch;
    EditorHarness edited;
    const std::filesystem::path patch = EditAndExport(edited, scratch);

    EditorHarness other;
    TypeWarTalent(other, "11");  // the same field, another value: a conflict
    const typSCN before = other.scn();
    ApplyPatchFile(other, patch);  // the question is cancelled
    QCOMPARE(other.platform.questions.size(), std::size_t{1});
    // Compares the whole scenario, so cancelling must also hold back the daimyo change, which is
    // not in conflict.
    QVERIFY(other.scn() == before);

    other.platform.AnswerNextQuestion(1);  // skip the conflicting change
    ApplyPatchFile(other, patch);
    QCOMPARE(int(other.scn().bso(kGeneral).warTalent), 11);
    QCOMPARE(int(other.scn().dmo(2).court), 42);

    // 戦才 is still 11 after the skip, so this pass meets the same conflict. The answer is queued
    // before the action that raises the question.
    other.platform.AnswerNextQuestion(2);  // apply over it
    ApplyPatchFile(other, patch);
    QCOMPARE(int(other.scn().bso(kGeneral).warTalent), 88);
}

void ChangesWindowTest::aHostilePatchIsRefusedNamingTheFileAndChangesNothing() {
    QTemporaryDir scratch;
    const std::filesystem::path dir = scratch.path().toStdString();
    // Leaves the change list, the scenario and the outer object open. Each case that uses it adds
    // one change and closes them with `]}]}`.
    const std::string head = R"({"format": "orvel-patch", "version": 1, "scenarios": [{"scenario": 1, "changes": [)";
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"bad.json", "{\"format\": ", "malformed JSON"},
        {"table.json", head + R"({"table": "xyz", "no": 1, "field": "a", "old": 1, "new": 2}]}]})", "unknown table"},
        {"field.json", head + R"({"table": "bso", "no": 1, "field": "nope", "old": 1, "new": 2}]}]})", "unknown field"},
        {"range.json", head + R"({"table": "bso", "no": 1, "field": "warTalent", "old": 1, "new": 999}]}]})", "out of range"},
        {"name.json", head + R"({"table": "sro", "no": 1, "field": "nameText", "old": "x", "new": "😀"}]}]})",
         "code page 932"},
    };
    EditorHarness editor;
    // Compared once after all the cases, so a refused patch that left something behind fails the
    // test without telling which one it was.
    const GameData before = editor.document().session().data;
    for (const auto& c : cases) {
        const std::filesystem::path file = dir / c.name;
        WriteFile(file, c.text);
        ApplyPatchFile(editor, file);
        const std::string shown = editor.platform.messages.back().text;
        // Also proves that the message is new: if none were shown, back() would still be the
        // previous case's, which names another file.
        QVERIFY2(shown.find(file.string()) != std::string::npos, shown.c_str());
        QVERIFY2(shown.find(c.problem) != std::string::npos, shown.c_str());
    }
    // A file larger than any patch is refused unread (sparse: nothing is written).
    const std::filesystem::path huge = dir / "huge.json";
    WriteFile(huge, "{");
    // One byte over the limit is the smallest size to be refused. resize_file needs an existing
    // file, hence the single brace written first.
    std::filesystem::resize_file(huge, patch::kMaxPatchFileBytes + 1);
    ApplyPatchFile(editor, huge);
    QVERIFY2(editor.platform.messages.back().text.find("at most") != std::string::npos,
             editor.platform.messages.back().text.c_str());
    QVERIFY(editor.document().session().data.scn == before.scn);
    QVERIFY(editor.document().session().data.tik == before.tik);
}

QTEST_MAIN(ChangesWindowTest)
#include "changes_window_test.moc"
