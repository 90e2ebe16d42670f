// Unsaved edits are never dropped without a question, a game file another
// program changed is not overwritten without one, and a second editor on a
// folder says so at start-up; with a second process and within one.
#include <cstdio>
#include <iostream>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "game/game_folder.h"
#include "platform/qt_platform.h"
#include "support/test_paths.h"
#include "support/window_driver.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace fs = std::filesystem;

namespace {

// Checks when the editor asks before edits or files are lost, and what each answer leaves in the
// window and on disk. Most tests use a harness whose platform records the questions and gives
// queued answers; the last one shows real message boxes and presses keys in them. For the cases
// that need a second process, the program starts itself again with a role argument, which main
// looks for before it sets up any test. The child reports on its output when it is ready and ends
// when its input is closed, so the parent controls how long it holds the folder.
constexpr NameList kDaimyouList = NameList::kDaimyou;
constexpr char kUnsaved[] = "変更が保存されていません。保存しますか？";
// Answers are positions in a question's button list, so the order here must match the buttons
// expected below: save is 0, drop is 1 and cancel is 2.
enum { kSave, kDrop, kCancel };
// Positions in the question about a changed file, in which overwriting comes first.
enum { kOverwrite, kKeep };

// The child processes this program runs as: another editor that keeps the
// folder open until its input ends, and another program that saves a change.
constexpr char kChildEditor[] = "--child-editor";
constexpr char kChildSave[] = "--child-save";

// An edit of daimyo 5's court value.
void Edit(const EditorHarness& editor, const char* value = "77") {
    editor.ClickRow(kDaimyouList, 4);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", value);
}

// Reads the folder from disk again, so it tells what was really saved and not what the window
// holds.
std::uint8_t SavedCourt(const fs::path& folder) { return LoadGameData(folder).scn[0].dmo(5).court; }

// What another program does: the file rewritten with general 1's loyalty changed.
void SaveElsewhere(const fs::path& folder) {
    GameSession session = LoadSession(folder);
    // Flipping a bit makes the file differ whatever the value was. It is a general's record, so
    // the court value that the tests compare is left alone.
    session.data.scn[0].bso(1).loyalty ^= 1;
    GSub_SaveSndata(session);
}

// Runs this same executable in another role. Only the error channel is forwarded to the test's
// output; standard output stays with the QProcess, so a caller can wait for the child's ready
// line. The parent object owns the process, and the call returns without waiting for it.
QProcess* StartChild(QObject* parent, const char* role, const fs::path& folder) {
    auto* child = new QProcess(parent);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(role), QString::fromStdString(folder.string())});
    return child;
}

// The saving role does its work and leaves with no application object. The editor role opens the
// folder, reports that it is ready and holds the folder until its input ends. It returns 1 if no
// editor could be opened.
int RunChild(const std::string& role, const fs::path& folder) {
    if (role == kChildSave) {
        SaveElsewhere(folder);
        return 0;
    }
    // QApplication keeps references to argc and argv, so these locals are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "child";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    FakePlatform platform;
    const PlatformMessageSink sink(platform);
    const std::unique_ptr<Editor> editor = Main(folder, platform);
    if (!editor) return 1;
    // The flush matters: through a pipe the text could otherwise stay in the buffer while the
    // parent waits for it.
    std::cout << "ready" << std::endl;
    // Blocks until the parent closes the child's input. The editor stays alive meanwhile, though
    // its events are not processed.
    while (std::cin.get() != EOF) {
    }
    return 0;
}

// Presses a key in the next modal box once it is shown.
void PressInNextBox(Qt::Key key) {
    // The box blocks its caller, so this has to be called before the box is opened. The timer then
    // fires in the box's own event loop. If no modal box is up at that moment, no key is pressed.
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        if (box) QTest::keyClick(box, key);
    });
}

}  // namespace

// Qt Test runs these slots one by one, and a slot ending in _data supplies the rows for the one of
// the same name.
class UnsavedTest : public QObject {
    Q_OBJECT

private slots:
    void closingAsksOnlyWhenThereAreUnsavedEdits_data();
    void closingAsksOnlyWhenThereAreUnsavedEdits();
    void failedSaveOnClosingKeepsTheWindow();
    void windowShowsUnsavedEditsUntilUndoneOrSaved();
    void fileChangedByAnotherProgramIsNotOverwrittenSilently();
    void fileChangedByAnotherProcess();
    void secondEditorOnAFolderSaysSo();
    void anotherFolderOpenedIsTheOneOthersAreToldOf();
    void secondEditorInAnotherProcessSaysSo();
    void returnKeepsTheDataInEveryQuestion();
};

// Eight rows: two ways to close, with four cases for each. An answer of -1 means that no question
// is expected, so none is scripted.
void UnsavedTest::closingAsksOnlyWhenThereAreUnsavedEdits_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("savedCourt");  // −1: the file as it was
    for (const char* how : {"close", "btnExit"}) {
        QTest::addRow("%s, nothing to save", how) << how << false << -1 << true << -1;
        QTest::addRow("%s, 保存", how) << how << true << int(kSave) << true << 77;
        QTest::addRow("%s, 保存しない", how) << how << true << int(kDrop) << true << -1;
        QTest::addRow("%s, キャンセル", how) << how << true << int(kCancel) << false << -1;
    }
}

void UnsavedTest::closingAsksOnlyWhenThereAreUnsavedEdits() {
    QFETCH(QString, how);
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, savedCourt);
    EditorHarness editor;
    // Read before the edit, as the expected value for the rows in which the file must stay as it
    // was.
    const std::uint8_t court = SavedCourt(editor.folder());
    if (edit) Edit(editor);
    if (answer >= 0) editor.platform.AnswerNextQuestion(answer);

    if (how == "close") {
        editor.window().close();
    } else {
        editor.Press("btnExit");
    }
    QCOMPARE(editor.window().isVisible(), !closed);
    // The flag turns into a count: one question if there was an edit, and none otherwise.
    QCOMPARE(editor.platform.questions.size(), std::size_t{edit});
    if (edit) {
        const Question& question = editor.platform.questions[0];
        QCOMPARE(question.text, std::string(kUnsaved));
        QCOMPARE(question.buttons, (std::vector<std::string>{"保存", "保存しない", "キャンセル"}));
        QCOMPARE(question.escapeButton, int(kCancel));
        QCOMPARE(question.defaultButton, int(kSave));
    }
    // Only the row that saves expects 77; the rest compare with the value read at the start.
    QCOMPARE(int(SavedCourt(editor.folder())), savedCourt < 0 ? int(court) : savedCourt);
    if (edit) QCOMPARE(editor.scn().dmo(5).court, std::uint8_t{77});  // kept in the window
}

// A directory takes the place of one game file, so the save that was asked for on closing cannot
// succeed. The window must then stay open with its edit still unsaved.
void UnsavedTest::failedSaveOnClosingKeepsTheWindow() {
    EditorHarness editor;
    Edit(editor);
    fs::remove(editor.folder() / kTaikiFile);
    fs::create_directory(editor.folder() / kTaikiFile);
    editor.platform.AnswerNextQuestion(kSave);
    // The entry on disk is no longer the file that was loaded, so a second question follows the
    // first and is answered with overwrite to get as far as the write.
    editor.platform.AnswerNextQuestion(kOverwrite);
    editor.window().close();
    QVERIFY(editor.window().isVisible());
    QCOMPARE(editor.platform.messages.back().title, std::string("予期せぬエラー"));
    QVERIFY(editor.document().modified());
}

void UnsavedTest::windowShowsUnsavedEditsUntilUndoneOrSaved() {
    EditorHarness editor;
    QVERIFY(!editor.window().isWindowModified());
    Edit(editor);
    QVERIFY(editor.window().isWindowModified());
    // Called on the document and not through the menu, so the window has to learn of it from the
    // document.
    editor.document().Undo();
    QVERIFY(!editor.window().isWindowModified());
    editor.document().Redo();
    editor.Press("btnSave");
    QVERIFY(!editor.window().isWindowModified());
    editor.window().close();  // nothing unsaved: no question
    QVERIFY(editor.platform.questions.empty());
    QVERIFY(!editor.window().isVisible());
}

// Takes three saves in turn: after a change of time only, after a change of content with the
// question refused, and again with it accepted.
void UnsavedTest::fileChangedByAnotherProgramIsNotOverwrittenSilently() {
    EditorHarness editor;
    const fs::path sndata = editor.folder() / kSndataFile;
    // Rewritten with the same bytes: nothing to ask.
    const Bytes original = orvel::test::ReadTestFile(sndata);
    // Only the time moves, by five seconds, and the save must go through unasked. What counts is
    // the content of the file.
    fs::last_write_time(sndata, fs::last_write_time(sndata) + std::chrono::seconds(5));
    Edit(editor, "11");
    editor.Press("btnSave");
    QVERIFY(editor.platform.questions.empty());
    QCOMPARE(SavedCourt(editor.folder()), std::uint8_t{11});

    // Loads what was just saved, so the other program's file has court value 11 and a different
    // loyalty.
    SaveElsewhere(editor.folder());
    const Bytes theirs = orvel::test::ReadTestFile(sndata);
    Edit(editor, "77");
    editor.Press("btnSave");  // unscripted: キャンセル
    QCOMPARE(editor.platform.questions.size(), std::size_t{1});
    const Question& question = editor.platform.questions[0];
    QVERIFY(question.text.find(sndata.string()) != std::string::npos);
    // Only the file that changed may be named; the second one is as the editor left it.
    QVERIFY(question.text.find(kTaikiFile) == std::string::npos);
    QCOMPARE(question.buttons, (std::vector<std::string>{"上書き", "キャンセル"}));
    QCOMPARE(question.defaultButton, int(kKeep));
    QCOMPARE(orvel::test::ReadTestFile(sndata), theirs);
    QVERIFY(editor.document().modified());
    QCOMPARE(editor.scn().dmo(5).court, std::uint8_t{77});

    editor.platform.AnswerNextQuestion(kOverwrite);
    editor.Press("btnSave");
    QCOMPARE(SavedCourt(editor.folder()), std::uint8_t{77});
    QVERIFY(!editor.document().modified());
    editor.Press("btnSave");  // what was saved is what is there now
    // The refused save and the accepted one asked once each. The third adds no question, because
    // the accepted save made the editor's own bytes the ones to compare with.
    QCOMPARE(editor.platform.questions.size(), std::size_t{2});
    QCOMPARE(editor.platform.MessageTexts().back(), std::string(kMsgSaved));
}

// The same refusal with a real second process, which has finished before the save is pressed. No
// answer is queued, so the other program's bytes must survive.
void UnsavedTest::fileChangedByAnotherProcess() {
    EditorHarness editor;
    Edit(editor);
    QProcess* child = StartChild(this, kChildSave, editor.folder());
    QVERIFY(child->waitForFinished());
    QCOMPARE(child->exitCode(), 0);
    const Bytes theirs = orvel::test::ReadTestFile(editor.folder() / kSndataFile);
    editor.Press("btnSave");
    QCOMPARE(editor.platform.questions.size(), std::size_t{1});
    QCOMPARE(orvel::test::ReadTestFile(editor.folder() / kSndataFile), theirs);
}

// The editor already open is not told anything; the later one is. Opening still succeeds, as the
// message is a warning and not a refusal.
void UnsavedTest::secondEditorOnAFolderSaysSo() {
    EditorHarness editor;
    QVERIFY(editor.platform.messages.empty());
    FakePlatform second;
    const PlatformMessageSink sink(second);
    {
        const std::unique_ptr<Editor> other = Main(editor.folder(), second);
        QVERIFY(other);
        QCOMPARE(second.MessageTexts(), std::vector<std::string>{kMsgOpenElsewhere + editor.folder().string()});
    }
    // The first editor is still there.
    const std::unique_ptr<Editor> third = Main(editor.folder(), second);
    // The second editor has been closed at the end of its block. The third is warned all the same,
    // so that closing did not release the first editor's hold on the folder.
    QCOMPARE(second.messages.size(), std::size_t{2});
}

// From the menu the window leaves its first folder and holds the new one.
void UnsavedTest::anotherFolderOpenedIsTheOneOthersAreToldOf() {
    EditorHarness editor;
    const GameFolderCopy next;
    editor.platform.AnswerNextFolder(next.path());
    editor.Find<QAction>("actOpenFolder")->trigger();
    QCOMPARE(editor.document().folder(), next.path());
    FakePlatform second;
    const PlatformMessageSink sink(second);
    // The harness still names the first folder although the document has moved on. An editor
    // opened there gets no message, so the hold was given up with the switch.
    const std::unique_ptr<Editor> onFirst = Main(editor.folder(), second);
    QVERIFY(second.messages.empty());
    const std::unique_ptr<Editor> onNext = Main(next.path(), second);
    QCOMPARE(second.MessageTexts(), std::vector<std::string>{kMsgOpenElsewhere + next.path().string()});
}

void UnsavedTest::secondEditorInAnotherProcessSaysSo() {
    QProcess* child = nullptr;
    {
        // The callback runs before the harness opens its window, so the child already holds the
        // folder. Waiting for the child's output, for up to 30 seconds, makes sure of that.
        const EditorHarness editor([&](const fs::path& folder) {
            child = StartChild(this, kChildEditor, folder);
            QVERIFY(child->waitForReadyRead(30000));
        });
        QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{kMsgOpenElsewhere + editor.folder().string()});
        QVERIFY(editor.window().isVisible());
        // Ends the child's input, which breaks its reading loop and lets it exit with 0.
        child->closeWriteChannel();
        QVERIFY(child->waitForFinished());
        QCOMPARE(child->exitCode(), 0);
    }
}

// Uses real message boxes. In the yes/no question both Return and Escape mean no, so a hasty key
// does not clear the scenario. In the save question Return saves and Escape cancels.
void UnsavedTest::returnKeepsTheDataInEveryQuestion() {
    QtPlatform platform;
    // Scheduled ahead of the call that opens the box, since that call returns only once the box is
    // closed.
    PressInNextBox(Qt::Key_Return);
    QCOMPARE(platform.ShowMessage("シナリオを消去してもよろしいですか？", MessageKind::QuestionYesNo, "確認"), int(kButtonNo));
    PressInNextBox(Qt::Key_Escape);
    QCOMPARE(platform.ShowMessage("シナリオを消去してもよろしいですか？", MessageKind::QuestionYesNo, "確認"), int(kButtonNo));
    const Question question{kUnsaved, "ORVEL", {"保存", "保存しない", "キャンセル"}, kSave, kCancel};
    PressInNextBox(Qt::Key_Escape);
    QCOMPARE(platform.Ask(question), int(kCancel));
    PressInNextBox(Qt::Key_Return);
    QCOMPARE(platform.Ask(question), int(kSave));
}

int main(int argc, char** argv) {
    // The role is checked before an application object is made, because the child creates its own
    // and a process may have only one. Other arguments fall through to Qt Test.
    if (argc == 3 && (std::string(argv[1]) == kChildEditor || std::string(argv[1]) == kChildSave)) {
        return RunChild(argv[1], argv[2]);
    }
    QApplication application(argc, argv);
    UnsavedTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "unsaved_test.moc"
