// Start-up: the window on the sample folder, and every way loading can fail.
#include <QComboBox>
#include <QListWidget>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <functional>

#include "archive/error.h"
#include "game/game_folder.h"
#include "shell/recent_folders.h"
#include "support/hostile_files.h"
#include "support/test_paths.h"
#include "support/window_driver.h"
#include "widgets/pickers.h"
#include "platform/qt_text.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

// Starts the editor on a game folder and checks either the finished window or the message box and
// folder request that took its place. Most tests pass EditorHarness a callback that damages its
// folder before loading begins, then read started(), messages and folderRequests from the fake
// platform. Tests of the command line and of the first folder chooser skip the harness and call
// GameFolder or StartEditor on a platform of their own. A question without a queued answer counts
// as no or cancelled, so an answer has to be queued before the start that asks for it.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheFirstScenarioWithEveryListFilled();
    void everyPickerMemberSharesItsArraysModel();
    void missingFileIsReportedInOrderAndNoWindowIsBuilt_data();
    void missingFileIsReportedInOrderAndNoWindowIsBuilt();
    void damagedArchiveShowsTheUnexpectedErrorBox();
    void failureOffersAnotherFolder();
    void failureWithTheChooserCancelledEnds();
    void gameFolderIsTheArgumentOrTheProgramFolderWithGameFiles();
    void startWithoutGameFilesAsksForAFolderAtTheMostRecentOne();
    void cancellingTheFirstChooserEndsWithoutABox();
    void recentFoldersKeepTheLastEightNewestFirst();
    void hostileFileEndsInABoxNamingIt_data();
    void hostileFileEndsInABoxNamingIt();
    void runningOutOfMemoryNamesTheFile();
};

namespace {

// Empty lines are kept by the split, so a fixed index into the result stays on the same line of
// the message.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (const QString& line : ToQt(text).split(QLatin1Char('\n'))) lines.push_back(ToStd(line));
    return lines;
}

// A platform of its own, for starts that do not go through EditorHarness.
struct LonePlatform {
    // Declared before the sink because members are built in order of declaration and the sink is
    // built from this one.
    FakePlatform platform;
    PlatformMessageSink sink{platform};
};

}  // namespace

void StartupTest::opensOnTheFirstScenarioWithEveryListFilled() {
    EditorHarness editor;
    QVERIFY(editor.started());
    QVERIFY(editor.platform.messages.empty());
    // "[*]" is Qt's placeholder for the mark of a modified window and stays in the title string.
    // It is removed from a copy here, and the modified state is checked on its own.
    QCOMPARE(editor.window().windowTitle().remove(QStringLiteral("[*]")), QString::fromUtf8(kWindowCaption));
    QVERIFY(!editor.window().isWindowModified());
    QCOMPARE(editor.document().currentScenario(), 0);
    QCOMPARE(editor.Find<QComboBox>("cmbScenario")->count(), 6);

    auto* tabs = editor.Find<QTabWidget>("tabORVEL");
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(2), QStringLiteral("未登場武将"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(editor.Find<QTabWidget>("tabDetail")->count(), 5);
    QCOMPARE(editor.Find<QTabWidget>("tabDetail")->currentIndex(), 0);

    // Indexed by the value of NameList, so a list added to or moved in that enum needs the same
    // change here. One count is read from the loaded data instead of being fixed.
    const int counts[] = {72, 214, 214, 74, 72, 72, 532, editor.tik().count(), 120, 250};
    for (int k = 0; k < kNameListCount; ++k) {
        QListWidget* list = editor.List(static_cast<NameList>(k));
        QCOMPARE(list->count(), counts[k]);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->selectedItems().size(), 1);
        // List 3 is the one that takes a single record at a time; the others allow several.
        QCOMPARE(list->selectionMode(),
                 k == 3 ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    }
    QCOMPARE(editor.List(NameList::kBushou)->item(0)->text().left(6), QStringLiteral("001 - "));
}

// The pickers of one array must share one model object, not just equal contents. A changed name is
// then updated in one place for all of them.
void StartupTest::everyPickerMemberSharesItsArraysModel() {
    EditorHarness editor;
    const struct {
        const char* array;
        int members;
        // One more than the records of the matching list, for the line of none: 72 gives 73, 214
        // gives 215, 74 gives 75 and 532 gives 533.
        int items;
    } arrays[] = {{"cmbDaimyou", 8, 73}, {"cmbGundan", 4, 215}, {"cmbShiro", 13, 215}, {"cmbKuni", 1, 75},
                  {"cmbBushou", 7, 533}};
    for (const auto& array : arrays) {
        // The model of member 0 is the reference that the other members are compared with.
        QAbstractItemModel* model = editor.Find<QComboBox>(QStringLiteral("%1_0").arg(array.array))->model();
        for (int i = 0; i < array.members; ++i) {
            auto* member = editor.Find<QComboBox>(QStringLiteral("%1_%2").arg(array.array).arg(i));
            QCOMPARE(member->model(), model);
            QCOMPARE(member->count(), array.items);
            QCOMPARE(member->itemText(0), QStringLiteral("000 - なし"));
        }
    }
}

void StartupTest::missingFileIsReportedInOrderAndNoWindowIsBuilt_data() {
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("sndata") << QStringList{"sndata.n6p"};
    QTest::newRow("taiki") << QStringList{"taiki.n6p"};
    QTest::newRow("kamon2") << QStringList{"kamon2.n6p"};
    // In the rows with two files the one checked earlier comes first, because the test expects the
    // first name in the list to be the one reported.
    QTest::newRow("sndata and taiki: only the first") << QStringList{"sndata.n6p", "taiki.n6p"};
    QTest::newRow("taiki and kamon2: only the first") << QStringList{"taiki.n6p", "kamon2.n6p"};
}

void StartupTest::missingFileIsReportedInOrderAndNoWindowIsBuilt() {
    QFETCH(QStringList, missing);
    // Removes the files from the harness's folder before the editor tries to load them.
    EditorHarness editor([&](const std::filesystem::path& folder) {
        for (const QString& name : missing) std::filesystem::remove(folder / name.toStdString());
    });
    QVERIFY(!editor.started());
    // Exactly one box, even with two files missing: loading stops at the first failure.
    QCOMPARE(editor.platform.messages.size(), 1u);
    const FakePlatform::Message& message = editor.platform.messages.front();
    const std::vector<std::string> lines = Lines(message.text);
    // Checked before the indexing below, since reading past the end of the vector would crash the
    // program instead of failing the test.
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines[0], std::string("指定されたファイルは存在しません。"));
    QCOMPARE(lines[1], (editor.folder() / missing.front().toStdString()).string());
    QCOMPARE(message.title, std::string("入力エラー"));
    QVERIFY(message.kind == MessageKind::Exclamation);
    // The box asks yes or no because a yes leads on to the folder chooser.
    QVERIFY(message.yesNo);
    // A missing file is an expected mistake, so the text must not carry the name of an internal
    // procedure.
    QVERIFY(message.text.find("Sub_Read") == std::string::npos);
    // いいえ (the unscripted answer) ends: no folder chooser, no window.
    QVERIFY(editor.platform.folderRequests.empty());
    // Goes through all top-level widgets of the program, so a half-built window that is still
    // showing fails the test even though the harness doesn't know of it.
    for (QWidget* widget : QApplication::topLevelWidgets()) QVERIFY(!widget->isVisible());
}

void StartupTest::damagedArchiveShowsTheUnexpectedErrorBox() {
    EditorHarness editor([](const std::filesystem::path& folder) {
        // Cut to 40 bytes, the file still exists and gets past the check for missing files. The
        // failure then comes from reading the archive and takes the other, critical box.
        std::filesystem::resize_file(folder / kSndataFile, 40);
    });
    QVERIFY(!editor.started());
    QCOMPARE(editor.platform.messages.size(), 1u);
    const FakePlatform::Message& message = editor.platform.messages.front();
    QCOMPARE(message.title, std::string("予期せぬエラー"));
    QVERIFY(message.kind == MessageKind::Critical);
    QVERIFY(message.yesNo);
    const std::vector<std::string> lines = Lines(message.text);
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines[0], std::string("予期せぬエラーが発生しました。"));
    QCOMPARE(lines[1], (editor.folder() / kSndataFile).string());
    // The description without the path, then the codec's procedure.
    QVERIFY(!lines[2].empty() && lines[2].find(editor.folder().string()) == std::string::npos);
    // Only its presence is checked and not its wording, so a procedure can be renamed without
    // touching this test.
    QVERIFY(!lines[3].empty());
}

void StartupTest::failureOffersAnotherFolder() {
    // A second, intact copy, declared before the harness so that it outlives the editor that ends
    // up working on it.
    const GameFolderCopy good;
    EditorHarness editor([&](const std::filesystem::path& folder) {
        std::filesystem::remove(folder / kTaikiFile);
        // The callback runs while the harness is still being constructed and already uses its
        // platform. That works only if the platform member is built before the callback is called.
        editor.platform.AnswerNextMessage(kButtonYes);
        editor.platform.AnswerNextFolder(good.path());
    });
    QVERIFY(editor.started());
    QCOMPARE(editor.platform.messages.size(), 1u);
    // The chooser opens at the folder that failed, and after one good answer it isn't shown again.
    QCOMPARE(editor.platform.folderRequests, std::vector<std::filesystem::path>{editor.folder()});
    QCOMPARE(editor.document().folder(), good.path());
    // The folder that loaded is put at the front of the recent ones.
    QCOMPARE(RecentFolders(editor.platform.Settings()).front(), good.path());
}

// The yes is queued but no folder is, which the fake platform treats as a cancelled chooser. The
// start must then end quietly, without a second box and without asking again.
void StartupTest::failureWithTheChooserCancelledEnds() {
    EditorHarness editor([&](const std::filesystem::path& folder) {
        std::filesystem::remove(folder / kKamonFile);
        editor.platform.AnswerNextMessage(kButtonYes);
    });
    QVERIFY(!editor.started());
    QCOMPARE(editor.platform.messages.size(), 1u);
    QCOMPARE(editor.platform.folderRequests.size(), 1u);
}

// An argument is returned as it was given. Without one, the program's own folder counts only if it
// holds game files; otherwise the result is empty and the caller has to ask.
void StartupTest::gameFolderIsTheArgumentOrTheProgramFolderWithGameFiles() {
    FakePlatform platform;
    platform.programFolder = "/opt/no-game-here";
    QCOMPARE(GameFolder({"orvel", "/home/user/天翔記"}, platform), std::filesystem::path(u8"/home/user/天翔記"));
    QVERIFY(!GameFolder({"orvel"}, platform));
    platform.programFolder = SampleFolder();
    QCOMPARE(GameFolder({"orvel"}, platform), SampleFolder());
}

void StartupTest::startWithoutGameFilesAsksForAFolderAtTheMostRecentOne() {
    const GameFolderCopy game;
    // A fresh temporary folder is empty, so the program folder holds no game files and the chooser
    // has to come up.
    const QTemporaryDir program;
    LonePlatform lone;
    lone.platform.programFolder = PathFromQt(program.path());
    // Absolute as remembered: on Windows, on the current drive.
    const std::filesystem::path recent = std::filesystem::absolute("/srv/tenshouki");
    // Remembered before the start, because the chooser takes its starting folder from the
    // settings.
    RememberFolder(lone.platform.Settings(), "/srv/tenshouki");
    lone.platform.AnswerNextFolder(game.path());

    const std::unique_ptr<Editor> editor = StartEditor({"orvel"}, lone.platform);
    QVERIFY(editor);
    // No folder was tried yet, so there is no failure to report; the chooser comes without a box
    // before it.
    QVERIFY(lone.platform.messages.empty());
    QCOMPARE(lone.platform.folderRequests, std::vector<std::filesystem::path>{recent});
    QCOMPARE(editor->document->folder(), game.path());
    // The opened folder goes in front and the older one moves down instead of being replaced.
    QCOMPARE(RecentFolders(lone.platform.Settings()), (std::vector<std::filesystem::path>{game.path(), recent}));
}

void StartupTest::cancellingTheFirstChooserEndsWithoutABox() {
    const QTemporaryDir program;
    LonePlatform lone;
    lone.platform.programFolder = PathFromQt(program.path());
    QVERIFY(!StartEditor({"orvel"}, lone.platform));
    // With nothing remembered, the chooser falls back to the program folder as its starting point.
    QCOMPARE(lone.platform.folderRequests, std::vector<std::filesystem::path>{lone.platform.programFolder});
    QVERIFY(lone.platform.messages.empty());
}

void StartupTest::recentFoldersKeepTheLastEightNewestFirst() {
    FakePlatform platform;
    // After ten folders the list holds 10 down to 3, as 1 and 2 have dropped off the end.
    for (int i = 1; i <= 10; ++i) RememberFolder(platform.Settings(), "/games/" + std::to_string(i));
    // The trailing slash must not make this a new entry. Folder 5 moves to the front, giving 5,
    // 10, 9, 8, 7, 6, 4, 3. Counted as a different folder, it would push 3 out and leave 5 in the
    // list twice.
    RememberFolder(platform.Settings(), "/games/5/");
    // Absolute as remembered: on Windows, on the current drive.
    const auto games = [](const char* name) { return std::filesystem::absolute(std::string("/games/") + name); };
    const std::vector<std::filesystem::path> recent = RecentFolders(platform.Settings());
    QCOMPARE(recent.size(), 8u);
    QCOMPARE(recent[0], games("5"));
    QCOMPARE(recent[1], games("10"));
    QCOMPARE(recent[7], games("3"));
    QCOMPARE(std::count(recent.begin(), recent.end(), games("5")), 1);
}

namespace {

namespace fs = std::filesystem;

// One way to spoil the game folder and the outcome it must have. The change is made before
// loading, and the text is a part of the message and not the whole of it.
struct HostileCase {
    const char* what;
    std::function<void(const fs::path&)> prepare;
    const char* file;  // the file the box names; nullptr: the editor starts
    const char* says;
};

// Built once and shared by the data slot and the test, so an index handed over in a row means the
// same case in both. The crest archive appears with two outcomes: too large a file is tolerated
// and the editor starts, while a pipe in its place ends the start.
const std::vector<HostileCase>& HostileCases() {
    static const std::vector<HostileCase> cases = {
        {"a 2 GiB sndata.n6p", [](const fs::path& d) { orvel::test::MakeSparse(d / kSndataFile); }, kSndataFile,
         "大きすぎます"},
        {"a 2 GiB taiki.n6p", [](const fs::path& d) { orvel::test::MakeSparse(d / kTaikiFile); }, kTaikiFile,
         "大きすぎます"},
        {"a 2 GiB kamon2.n6p starts", [](const fs::path& d) { orvel::test::MakeSparse(d / kKamonFile); }, nullptr,
         ""},
        {"a 2 GiB journal", [](const fs::path& d) { orvel::test::MakeSparse(d / ".orvel-save"); }, ".orvel-save",
         "記録"},
        {"a garbage journal",
         [](const fs::path& d) { orvel::test::WriteTestFile(d / ".orvel-save", orvel::Bytes(64, 0xA5)); },
         ".orvel-save", "記録を読めません。何もせず、ファイルはそのままです"},
        {"a garbage journal of a finished save",
         [](const fs::path& d) { orvel::test::WriteTestFile(d / ".orvel-saved", orvel::Bytes(64, 0xA5)); },
         ".orvel-saved", "記録を読めません。何もせず、ファイルはそのままです"},
        {"a pipe for sndata.n6p", [](const fs::path& d) { orvel::test::MakeFifo(d / kSndataFile); }, kSndataFile,
         "読み込めません"},
        {"a pipe for taiki.n6p", [](const fs::path& d) { orvel::test::MakeFifo(d / kTaikiFile); }, kTaikiFile,
         "読み込めません"},
        {"a pipe for kamon2.n6p", [](const fs::path& d) { orvel::test::MakeFifo(d / kKamonFile); }, kKamonFile,
         "読み込めません"},
        {"a pipe for the lock", [](const fs::path& d) { orvel::test::MakeFifo(d / ".orvel-lock"); }, ".orvel-lock",
         "読み込めません"},
        {"a link to a regular file starts",
         [](const fs::path& d) {
             fs::rename(d / kKamonFile, d / "real.n6p");
             // The target is relative, so it is looked up in the folder of the link and keeps
             // working wherever the harness puts that folder.
             fs::create_symlink("real.n6p", d / kKamonFile);
         },
         nullptr, ""},
    };
    return cases;
}

// A reader that blocks on a pipe would hang the test program: the alarm
// ends it instead, as a failure.
constexpr unsigned kHangAlarmSeconds = 30;

}  // namespace

void StartupTest::hostileFileEndsInABoxNamingIt_data() {
    QTest::addColumn<int>("index");
    // A row carries just the index of its case, which saves registering the struct with its
    // function member as a meta type.
    for (std::size_t i = 0; i < HostileCases().size(); ++i) {
        QTest::newRow(HostileCases()[i].what) << static_cast<int>(i);
    }
}

void StartupTest::hostileFileEndsInABoxNamingIt() {
    QFETCH(int, index);
    const HostileCase& c = HostileCases()[static_cast<std::size_t>(index)];
#ifdef _WIN32
    // QSKIP returns from the test, and the rest of the body is not compiled on Windows, where
    // alarm() doesn't exist.
    QSKIP("POSIX only: named pipes, and alarm() to end a reader that hangs");
#else
    ::alarm(kHangAlarmSeconds);
    // Loading happens inside this constructor, so the alarm is set just before it and cancelled
    // right after. Left running, it would end a later test.
    EditorHarness editor(c.prepare);
    ::alarm(0);
    // Cases without a file name are expected to start, and without any message.
    if (!c.file) {
        QVERIFY(editor.started());
        QVERIFY(editor.platform.messages.empty());
        return;
    }
    QVERIFY(!editor.started());
    QCOMPARE(editor.platform.messages.size(), 1u);
    const FakePlatform::Message& message = editor.platform.messages.front();
    QCOMPARE(message.title, std::string("予期せぬエラー"));
    // The full path is looked for, and the whole message is printed on failure, since the loop of
    // cases would otherwise not show what was said instead.
    QVERIFY2(message.text.find((editor.folder() / c.file).string()) != std::string::npos, message.text.c_str());
    QVERIFY2(message.text.find(c.says) != std::string::npos, message.text.c_str());
#endif
}

// An archive within every cap whose blocks still do not fit the memory left:
// the box names the file instead of saying "std::bad_alloc". Run in a child
// whose data segment is capped a little above what it already holds.
void StartupTest::runningOutOfMemoryNamesTheFile() {
    // The limit is set on the data segment, so the run is skipped where the sanitizer's own memory
    // would not fit under it.
    if (orvel::test::kUnderAddressSanitizer) QSKIP("no memory limit fits beside AddressSanitizer's shadow memory");
#ifdef _WIN32
    QSKIP("POSIX only: a forked child under a memory limit (setrlimit)");
#endif
    // 1 << 20 is 1,048,576 bytes, so the child may grow by 1 MiB beyond what it holds. That has to
    // stay well below what the large archive needs, or loading would succeed.
    constexpr std::uint64_t kHeadroom = std::uint64_t{1} << 20;
    const QTemporaryDir dir;
    const fs::path large = fs::path(dir.path().toStdString()) / kSndataFile;
    // Made in a child of its own, so that none of its memory is left free in
    // this process for the next child to find.
    orvel::test::RunInChild([&] {
        orvel::test::WriteLargeArchive(large);
        return 0;
    });
    const orvel::test::ChildRun run = orvel::test::RunInChild(
        [&] {
            // The harness is built inside the child, so the shortage strikes while it loads and
            // the test program itself keeps its memory.
            EditorHarness editor([&](const fs::path& d) {
                fs::copy_file(large, d / kSndataFile, fs::copy_options::overwrite_existing);
            });
            // The child can't hand its objects back, so it prints the messages and the parent
            // searches its output. The "%s" keeps a percent sign in a path from being read as a
            // format.
            for (const FakePlatform::Message& message : editor.platform.messages) std::printf("%s", message.text.c_str());
            // The exit status carries the result: 0 if the editor started, 1 if it refused.
            return editor.started() ? 0 : 1;
        },
        orvel::test::DataLimit{kHeadroom, true});
    // Both parts are needed: a child killed by a signal has not exited normally, so a crash for
    // lack of memory isn't taken for a proper refusal.
    QVERIFY2(run.exited && run.status == 1, run.output.c_str());
    QVERIFY2(run.output.find("メモリが足りません") != std::string::npos, run.output.c_str());
    QVERIFY2(run.output.find(kSndataFile) != std::string::npos, run.output.c_str());
}

// Provides main() with the application object that the windows need, then runs the slots of the
// class.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
