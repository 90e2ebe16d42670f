// The window as a desktop editor: the menu bar and its shortcuts, opening
// another game folder, the status bar, keys in the form, the window's size,
// a folder that cannot be written, Qt's Japanese texts and the real file
// dialog's "not found" case.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "dialogs/search_window.h"
#include "game/game_folder.h"
#include "platform/qt_platform.h"
#include "shell/recent_folders.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "platform/qt_text.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// Drives a complete editor window by object name, as a user would with mouse and keyboard, and
// then checks three places: the widgets, the document in memory and, after saving, the files on
// disk. Most tests create their own EditorHarness, whose scripted platform answers folder choices
// and questions and records the messages, so answers must be queued before the action that asks
// for them. Rows in the name lists count from 0 and records from 1, so row 1 edits record 2. Two
// helper classes replace parts of that setup: one makes a folder unwritable, the other lets Qt's
// real file dialog run.
QAction* Action(const EditorHarness& editor, const char* name) {
    return editor.Find<QAction>(QString::fromLatin1(name));
}

QString StatusText(const EditorHarness& editor, const char* label) {
    return editor.Find<QLabel>(QString::fromLatin1(label))->text();
}

// The passing message of the status bar, which is separate from the labels that StatusText reads.
QString StatusMessage(const EditorHarness& editor) { return editor.window().statusBar()->currentMessage(); }

void Key(const EditorHarness& editor, const char* box, Qt::Key key) {
    QTest::keyClick(editor.Find<QLineEdit>(QString::fromLatin1(box)), key);
}

#ifndef _WIN32
// The folder cannot be written, also by root; undone when it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        ::chmod(folder_.c_str(), 0555);
        // Root may write in spite of the mode bits, so for root the folder is also made immutable.
        // Where chattr fails, immutable_ stays false and works() reports it.
        if (::geteuid() == 0) immutable_ = std::system(("chattr +i '" + folder_.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~ReadOnlyFolder() {
        // The attribute goes first, because the mode of an immutable folder cannot be changed.
        if (immutable_) std::system(("chattr -i '" + folder_.string() + "'").c_str());
        ::chmod(folder_.c_str(), 0755);
    }
    // False only for root without the immutable attribute; a test should then skip, since its
    // writes would succeed.
    bool works() const { return ::geteuid() != 0 || immutable_; }

private:
    std::filesystem::path folder_;
    bool immutable_ = false;
};
#endif

// The real file dialog for the file boxes; every other box scripted.
class RealFileDialogPlatform : public FakePlatform {
public:
    FileDialogResult OpenFileDialog(const FileDialogRequest& request) override {
        // Recorded as in the scripted platform, so fileRequests can still be read after a real
        // dialog.
        fileRequests.push_back(request);
        return real_.OpenFileDialog(request);
    }

private:
    QtPlatform real_;
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void menusComeInTheirOrderWithTheirShortcuts();
    void saveByShortcutClearsTheUnsavedMark();
    void scenarioChoiceIsNoEdit();
    void quitClosesTheWindow();
    void searchActionOnTheGeneralTabsOnly();
    void openFolderShowsTheOtherFolderAndRemembersIt();
    void openFolderThatFailsKeepsTheFolderShown();
    void aboutNamesVersionFolderAndLibraries();
    void arrowAndPageKeysStepANumericBox();
    void searchWindowReturnSearchesAndEscapeCloses();
    void statusBarCountsTheSelectionAndSaysNotFound();
    void windowFitsA1024By768Screen();
    void largerWindowGivesTheListsTheSpace();
    void mapGrabShowsOpaqueCrests();
    void castleGeneralsViewAllAndHolderPickersHaveTheirRoom();
    void readOnlyFolderIsSaidAndSaveNamesIt();
    void qtTextsAreJapanese();
    void realFileDialogNotFoundGivesTheOwnMessage();
};

void WindowTest::menusComeInTheirOrderWithTheirShortcuts() {
    EditorHarness editor;
    QStringList titles;
    for (QAction* menu : editor.window().menuBar()->actions()) titles << menu->text();
    QCOMPARE(titles, (QStringList{"ファイル(&F)", "編集(&E)", "検索(&S)", "ヘルプ(&H)"}));
    // An empty key sequence means that the action must have no shortcut.
    const struct {
        const char* name;
        QKeySequence keys;
    } actions[] = {{"actOpenFolder", QKeySequence(QStringLiteral("Ctrl+O"))}, {"actRecentFolders", {}},
                   {"actSave", QKeySequence(QStringLiteral("Ctrl+S"))},      {"actQuit", QKeySequence(QStringLiteral("Ctrl+Q"))},
                   {"actSearch", QKeySequence(QStringLiteral("Ctrl+F"))},    {"actAbout", {}},
                   {"actUndo", QKeySequence(QStringLiteral("Ctrl+Z"))},      {"actRedo", QKeySequence(QStringLiteral("Ctrl+Y"))}};
    for (const auto& action : actions) QCOMPARE(Action(editor, action.name)->shortcut(), action.keys);
    // The entries about the changes come between 保存 and 終了, which is last.
    const QList<QAction*> file = editor.window().menuBar()->actions().front()->menu()->actions();
    QStringList names;
    for (const QAction* action : file) names << action->objectName();
    // The separator is the anchor for the order. If it were missing the index would be −1, and the
    // next check would fail because no index is smaller.
    const qsizetype changes = names.indexOf(QStringLiteral("sepChanges"));
    QVERIFY(names.indexOf(QStringLiteral("actSave")) < changes);
    QCOMPARE(names.mid(changes + 1, 3),
             (QStringList{"actChanges", "actExportPatch", "actApplyPatch"}));
    QCOMPARE(names.back(), QStringLiteral("actQuit"));
}

void WindowTest::saveByShortcutClearsTheUnsavedMark() {
    EditorHarness editor;
    QVERIFY(StatusText(editor, "lblStatusUnsaved").isEmpty());
    editor.ClickRow(NameList::kDaimyou, 1);
    // Emptied first, so that the typed digits are the whole text and not an addition to the old
    // number.
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "77");
    QVERIFY(editor.window().isWindowModified());
    QCOMPARE(StatusText(editor, "lblStatusUnsaved"), QStringLiteral("未保存の変更あり"));

    QTest::keyClick(&editor.window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{"保存が完了しました。"});
    // Loaded afresh from the folder, so this proves what was written to disk and not what the
    // window holds. Row 1 is record 2.
    QCOMPARE(LoadGameData(editor.folder()).scn[0].dmo(2).court, std::uint8_t{77});
    QVERIFY(!editor.window().isWindowModified());
    QVERIFY(StatusText(editor, "lblStatusUnsaved").isEmpty());
    // Only the beginning is compared; what follows the parenthesis is left open.
    QVERIFY(StatusMessage(editor).startsWith(QStringLiteral("保存しました (")));
}

void WindowTest::scenarioChoiceIsNoEdit() {
    EditorHarness editor;
    // A new scenario puts other values into the boxes. Filling them from code must not be taken
    // for typing, or the window would count as modified.
    editor.Choose("cmbScenario", 3);
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(2);
    QVERIFY(!editor.window().isWindowModified());
}

void WindowTest::quitClosesTheWindow() {
    EditorHarness editor;
    Action(editor, "actQuit")->trigger();
    QVERIFY(!editor.window().isVisible());
}

void WindowTest::searchActionOnTheGeneralTabsOnly() {
    EditorHarness editor;
    auto* tabs = editor.Find<QTabWidget>("tabORVEL");
    QAction* search = Action(editor, "actSearch");
    // The first and last tabs have no search, so the action must be off there.
    for (int tab : {0, 3}) {
        tabs->setCurrentIndex(tab);
        QVERIFY(!search->isEnabled());
    }
    for (int tab : {1, 2}) {
        tabs->setCurrentIndex(tab);
        QVERIFY(search->isEnabled());
        QTest::keyClick(&editor.window(), Qt::Key_F, Qt::ControlModifier);
        // The search mode equals the index of the tab the search was opened from, 1 or 2; 0 means
        // that no search is open.
        QCOMPARE(editor.window().form().gSearchMode, tab);
        QVERIFY(editor.window().form().searchWindow->isVisible());
    }
}

void WindowTest::openFolderShowsTheOtherFolderAndRemembersIt() {
    // Declared before the editor and so destroyed after it: the folder still exists while the
    // editor has it open.
    const GameFolderCopy other;
    EditorHarness editor;
    // Moves away from scenario 0, so that the return to 0 after opening the folder can be seen.
    editor.Choose("cmbScenario", 2);
    editor.platform.AnswerNextFolder(other.path());
    Action(editor, "actOpenFolder")->trigger();
    QCOMPARE(editor.document().folder(), other.path());
    QCOMPARE(editor.document().currentScenario(), 0);
    QCOMPARE(editor.Find<QComboBox>("cmbScenario")->currentIndex(), 0);
    // The count comes from the newly loaded document, so the list must have been filled again.
    QCOMPARE(editor.List(NameList::kTBushou)->count(), editor.tik().count());
    QCOMPARE(StatusText(editor, "lblStatusFolder"), PathToQt(other.path()));
    QVERIFY(!editor.window().isWindowModified());
    // The chooser opened at the most recent folder: the one shown.
    QCOMPARE(editor.platform.folderRequests, std::vector<std::filesystem::path>{editor.folder()});
    // The most recent folder comes first, and the one that was shown before moves to second place.
    QCOMPARE(RecentFolders(editor.platform.Settings()),
             (std::vector<std::filesystem::path>{other.path(), editor.folder()}));

    // Back through 最近使ったフォルダ.
    Action(editor, "actRecentFolder_1")->trigger();
    // Entry 1 was the editor's first folder, so the document is back where it started.
    QCOMPARE(editor.document().folder(), editor.folder());
    // Carries out pending deleteLater calls. Otherwise old menu entries could still be found under
    // the same object name as the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Action(editor, "actRecentFolder_0")->text(), QDir::toNativeSeparators(PathToQt(editor.folder())));
}

void WindowTest::openFolderThatFailsKeepsTheFolderShown() {
    // A folder without any game files, so loading from it has to fail.
    const QTemporaryDir empty;
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "66");
    // 保存しない to the question about the unsaved edit, then a folder that fails.
    editor.platform.AnswerNextQuestion(1);
    editor.platform.AnswerNextFolder(PathFromQt(empty.path()));
    Action(editor, "actOpenFolder")->trigger();
    QCOMPARE(editor.platform.questions.size(), 1u);
    QCOMPARE(editor.platform.messages.size(), 1u);
    // The failure is told as a yes/no box that offers another choice. No further folder is queued,
    // and the single message shows that the attempt ended here.
    QVERIFY(editor.platform.messages[0].yesNo);
    QCOMPARE(editor.platform.messages[0].text,
             "指定されたファイルは存在しません。\n" + (PathFromQt(empty.path()) / kSndataFile).string() +
                 "\n\n別のフォルダを選びますか？");
    QCOMPARE(editor.document().folder(), editor.folder());
    // 保存しない was the answer, yet the edit of 66 is still there: the old document may only be given
    // up once the other folder has loaded.
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{66});
    QVERIFY(editor.window().isWindowModified());
}

void WindowTest::aboutNamesVersionFolderAndLibraries() {
    EditorHarness editor;
    Action(editor, "actAbout")->trigger();
    QCOMPARE(editor.platform.messages.size(), 1u);
    const std::string& text = editor.platform.messages[0].text;
    QCOMPARE(editor.platform.messages[0].title, std::string("バージョン情報"));
    // Only fixed labels and the folder are looked for, not version numbers, so a newer library
    // does not break the test. A missing part is printed by name.
    for (const std::string& part : {std::string("ORVEL "), editor.folder().string(), std::string("Qt "),
                                    std::string("LGPL"), std::string("ICU "), std::string("Unicode License")}) {
        QVERIFY2(text.find(part) != std::string::npos, part.c_str());
    }
}

// "朝廷" is 0..100: the arrows one step, the page keys ten, within the range.
void WindowTest::arrowAndPageKeysStepANumericBox() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 4);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "95");
    // Starting from 95, Up gives 96, and Page Up would give 106 but stops at 100, where another Up
    // changes nothing. Down gives 99, then two Page Downs give 89 and 79.
    const struct {
        Qt::Key key;
        int shown;
    } steps[] = {{Qt::Key_Up, 96}, {Qt::Key_PageUp, 100}, {Qt::Key_Up, 100}, {Qt::Key_Down, 99},
                 {Qt::Key_PageDown, 89}, {Qt::Key_PageDown, 79}};
    for (const auto& step : steps) {
        Key(editor, "txtDataDaimyou_0", step.key);
        QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_0")->text(), QString::number(step.shown));
        // The document must follow at each key, without the box losing focus. The cast makes both
        // sides int for the comparison.
        QCOMPARE(int(editor.scn().dmo(5).court), step.shown);
    }
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "3");
    // 3 − 10 would be −7, so the value stops at 0; in an unsigned byte it would otherwise wrap
    // round to 249.
    Key(editor, "txtDataDaimyou_0", Qt::Key_PageDown);
    QCOMPARE(int(editor.scn().dmo(5).court), 0);
}

void WindowTest::searchWindowReturnSearchesAndEscapeCloses() {
    EditorHarness editor;
    // The search belongs to the general tabs, so one of them is chosen before its window is
    // opened.
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = editor.OpenSearchWindow(0);
    // The user works in it.
    window->activateWindow();
    // Keyboard focus takes effect only in an active window, so the test waits before it sets the
    // focus and presses keys.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Empty beforehand, so the results found later can only come from pressing Return.
    QVERIFY(window->results().empty());
    // No conditions: every named general.
    auto* box = FindIn<QLineEdit>(window, "txtSData_2");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!window->results().empty());
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Closing with Escape must also reset the mode, not just hide the window.
    QCOMPARE(editor.window().form().gSearchMode, 0);
}

void WindowTest::statusBarCountsTheSelectionAndSaysNotFound() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    // A single selected row is not worth a count, so the label stays empty.
    QVERIFY(StatusText(editor, "lblStatusSelection").isEmpty());
    // Shift extends the selection from row 1 to row 5, both included: five entries.
    editor.ClickRow(NameList::kDaimyou, 5, Qt::ShiftModifier);
    QCOMPARE(StatusText(editor, "lblStatusSelection"), QStringLiteral("選択: 5件"));
    // The count is the current tab's: one general on 武将.
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    QVERIFY(StatusText(editor, "lblStatusSelection").isEmpty());
    editor.ClickRow(NameList::kBushou, 0);
    editor.ClickRow(NameList::kBushou, 16, Qt::ShiftModifier);
    // Rows 0 to 16, both included, are 17 entries.
    QCOMPARE(StatusText(editor, "lblStatusSelection"), QStringLiteral("選択: 17件"));

    editor.TypeText("txtSearch_6", QStringLiteral("存在しない名前"));
    QTest::keyClick(editor.Find<QLineEdit>("txtSearch_6"), Qt::Key_Return);
    // A failed search is told in the status bar and not in a message box.
    QCOMPARE(StatusMessage(editor), QStringLiteral("見つかりません"));
}

void WindowTest::windowFitsA1024By768Screen() {
    EditorHarness editor;
    MainWindow& window = editor.window();
    // A height of 720 leaves 48 of the 768 pixels for things outside the window's own area, such
    // as its title bar.
    QVERIFY(window.minimumSize().width() <= 1024 && window.minimumSize().height() <= 720);
    // The layout's own minimum is checked as well, since either one can keep the window from
    // becoming this small.
    QVERIFY(window.minimumSizeHint().width() <= 1024 && window.minimumSizeHint().height() <= 720);
    window.resize(1024, 720);
    QApplication::processEvents();
    // Qt enlarges a requested size that is below the minimum, so an equal size shows that the
    // request was really met.
    QCOMPARE(window.size(), QSize(1024, 720));
    for (const char* name : {"btnSave", "btnExit", "cmbScenario", "btnExport_0"}) {
        QWidget* button = editor.Find<QWidget>(QString::fromLatin1(name));
        // A button's position is relative to its parent, so it is mapped to the window first; the
        // whole rectangle must lie inside, not just a corner.
        QVERIFY2(window.rect().contains(QRect(button->mapTo(&window, QPoint(0, 0)), button->size())), name);
    }
    // Every control of every tab can be scrolled into view.
    auto* tabs = editor.Find<QTabWidget>("tabORVEL");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        auto* area = qobject_cast<QScrollArea*>(tabs->widget(tab));
        // Ends the test here if a page is not a scroll area, before the pointer is used below.
        QVERIFY(area);
        // The name prefixes pick the form's own controls and pass over unnamed or differently
        // named helper widgets inside them.
        for (QWidget* control : area->widget()->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^(txt|cmb|chk|btn|lst)")))) {
            // Asks whether the control is hidden within its page; controls that are switched off
            // there need not be reachable.
            if (!control->isVisibleTo(area->widget())) continue;
            editor.Reveal(control);
            // ensureWidgetVisible would bring only a box's text cursor into view.
            const QRect within(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            // Scrolls to the centre with half the size plus one pixel as margin, so the whole
            // control comes into view: a width of 101 gives 51 pixels to either side.
            area->ensureVisible(within.center().x(), within.center().y(), within.width() / 2 + 1, within.height() / 2 + 1);
            QApplication::processEvents();
            const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
            // A control taller than the viewport can never fit completely and is let through; one
            // that is too wide is not.
            QVERIFY2(area->viewport()->rect().contains(shown) || shown.height() > area->viewport()->height(),
                     qPrintable(control->objectName()));
        }
    }
}

void WindowTest::largerWindowGivesTheListsTheSpace() {
    EditorHarness editor;
    editor.window().resize(1024, 720);
    QApplication::processEvents();
    // Copies of the sizes, taken before the window grows, since the lists themselves will change.
    const QSize small = editor.List(NameList::kDaimyou)->size();
    const QSize smallKahou = editor.List(NameList::kKahou)->size();
    editor.window().resize(1920, 1040);
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(3);
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(0);
    QApplication::processEvents();
    QVERIFY(editor.List(NameList::kDaimyou)->height() > small.height());
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(3);
    // The page has only now come to the front; its pending layout work must run before the height
    // is read.
    QApplication::processEvents();
    QVERIFY(editor.List(NameList::kKahou)->height() > smallKahou.height());
}

void WindowTest::mapGrabShowsOpaqueCrests() {
    EditorHarness editor;
    auto* map = editor.Find<QWidget>("fraMap");
    // A format with an alpha channel, so that a see-through spot would show up in the pixel read
    // below.
    const QImage grab = map->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int markers = 0;
    for (QWidget* marker : map->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^picShiro_")))) {
        // Hidden markers are not painted into the grab, so their place says nothing about a crest.
        if (!marker->isVisible()) continue;
        ++markers;
        const QPoint corner = marker->geometry().topLeft();
        // Looks two pixels inside the marker's top left corner, where a crest with a transparent
        // edge would give less than 255.
        QCOMPARE(qAlpha(grab.pixel(corner + QPoint(2, 2))), 255);
    }
    // Without a visible marker the loop would have checked nothing and the test would pass for no
    // reason.
    QVERIFY(markers > 0);
}

void WindowTest::castleGeneralsViewAllAndHolderPickersHaveTheirRoom() {
    EditorHarness editor;
    auto* generals = editor.Find<QListWidget>("lstShiroBushou");
    int shown = 0;
    for (int castle = 0; castle < 30; ++castle) {
        editor.ClickRow(NameList::kShiro, castle);
        QApplication::processEvents();
        // An empty list cannot need a scroll bar. Only castles with generals count, and at least
        // one such castle is required after the loop.
        if (generals->count() == 0) continue;
        ++shown;
        QVERIFY2(!generals->horizontalScrollBar()->isVisible(), qPrintable(generals->item(0)->text()));
    }
    QVERIFY(shown > 0);
    auto* viewAll = editor.Find<QWidget>("chkViewAll");
    const QRect daimyou = editor.Find<QWidget>("optViewMode_0")->geometry();
    // The preferred width must fit into the actual one, or the label would be cut off.
    QVERIFY(viewAll->sizeHint().width() <= viewAll->width());
    // The box has to end before the first view option begins, so the two do not overlap.
    QVERIFY(viewAll->geometry().right() < daimyou.left());
    QCOMPARE(editor.Find<QWidget>("cmbBushou_5")->width(), editor.Find<QWidget>("cmbBushou_6")->width());
}

void WindowTest::readOnlyFolderIsSaidAndSaveNamesIt() {
#ifdef _WIN32
    QSKIP("POSIX only: a folder that its mode bits keep from being written");
#else
    std::unique_ptr<ReadOnlyFolder> readOnly;
    // The callback receives the harness's folder and takes away write access, so the window comes
    // up on a folder that is already read-only.
    EditorHarness editor([&](const std::filesystem::path& folder) { readOnly = std::make_unique<ReadOnlyFolder>(folder); });
    // Without real write protection the save below would succeed, so the test is skipped and does
    // not fail.
    if (!readOnly->works()) QSKIP("the folder cannot be made read-only here");
    QVERIFY(editor.started());
    QVERIFY(editor.window().windowTitle().contains(QStringLiteral("読み取り専用")));
    QVERIFY(StatusText(editor, "lblStatusFolder").contains(QStringLiteral("読み取り専用")));
    // At the start the title and the status bar are enough; a box comes only when saving is tried.
    QVERIFY(editor.platform.messages.empty());
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "55");
    editor.Press("btnSave");
    QCOMPARE(editor.platform.messages.size(), 1u);
    const FakePlatform::Message& message = editor.platform.messages[0];
    QCOMPARE(message.title, std::string("処理エラー"));
    QVERIFY(message.kind == MessageKind::Exclamation);
    QCOMPARE(message.text, "このフォルダには書き込めないため、保存できません。\n" + editor.folder().string());
    // The failed save must leave the edit marked as unsaved, so that it is not lost unnoticed.
    QVERIFY(editor.window().isWindowModified());
#endif
}

void WindowTest::qtTextsAreJapanese() {
    // The translation is an optional package; without its file there is nothing to compare.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm"))) {
        QSKIP("qtbase_ja.qm (qt6-translations-l10n) is not installed");
    }
    // Must come before the message box is made, because the standard buttons get their texts on
    // creation.
    LoadQtTranslation(*QCoreApplication::instance());
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"), QMessageBox::Yes | QMessageBox::No);
    // Only contained, not equal, since a button text may also carry a shortcut letter.
    QVERIFY(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
    QVERIFY(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
}

// The name of a file that does not exist typed into the real dialog: the
// dialog takes it without a box of its own, then the must-exist loop says
// "指定されたファイルは存在しません。" under "ファイル選択" and shows the dialog
// again, which is cancelled.
void WindowTest::realFileDialogNotFoundGivesTheOwnMessage() {
    const GameFolderCopy folder;
    RealFileDialogPlatform platform;
    const PlatformMessageSink sink(platform);
    int dialogs = 0;
    QStringList otherBoxes;
    // Captured by reference so that it can schedule itself again. It stops after rejecting the
    // second dialog, so no timer is left that could call it after the function has returned.
    std::function<void()> drive = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // The application's own messages go to the scripted platform, so another modal window
        // would be a box of Qt's own. It is noted by class name and closed, or the test would hang
        // in it.
        if (!dialog) {
            if (modal) otherBoxes << modal->metaObject()->className();
            if (modal) modal->close();
            // No file dialog is in front yet, so it looks again in 10 ms.
            QTimer::singleShot(10, drive);
            return;
        }
        if (++dialogs == 1) {
            // The name of the input line inside Qt's own file dialog; the test depends on that
            // dialog and not on a native one.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTest::keyClicks(name, "nosuchfile.n6s");
            QTest::keyClick(name, Qt::Key_Return);
            // Return ends the first dialog, and the next run is meant to meet the one shown again
            // after the message.
            QTimer::singleShot(10, drive);
        } else {
            dialog->reject();
        }
    };
    // Must be started before the call below, which blocks in the dialog; the timer then fires
    // inside the dialog's event loop.
    QTimer::singleShot(10, drive);
    std::filesystem::path path = folder.path() / "start.n6s";
    // False because the second dialog is cancelled; the missing file alone does not end the loop.
    QVERIFY(!GFnc_LoadCommonDialog(platform, path, "シナリオ (*.n6s)|*.n6s"));
    QCOMPARE(dialogs, 2);
    // On failure the class names of the unexpected boxes are printed.
    QVERIFY2(otherBoxes.isEmpty(), qPrintable(otherBoxes.join(QLatin1Char(' '))));
    QCOMPARE(platform.messages.size(), 1u);
    QCOMPARE(platform.messages[0].text, std::string("指定されたファイルは存在しません。"));
    QCOMPARE(platform.messages[0].title, std::string("ファイル選択"));
    QVERIFY(platform.messages[0].kind == MessageKind::Exclamation);
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
