// The buttons beside the general lists and the scenario chooser: the
// appearance list's insert, delete and moves, import and export, clearing.
#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "archive/messages.h"
#include "archive/utf8_path.h"
#include "game/game_session.h"
#include "operations/appearance_list.h"
#include "operations/clearing.h"
#include "operations/import_export.h"
#include "operations/list_lines.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;
namespace fs = std::filesystem;

namespace {

// The scenario with the shortest appearance list of the sample (38 entries).
constexpr int kShortListScenario = 5;
// registFromFortyEntriesStoresFortyOne checks this number against the loaded list. The expected
// orders of the move tests are built from it, so it must change together with the sample.
constexpr int kShortListCount = 38;

// Selects the given rows of list k as a user does: a click, then Ctrl+clicks.
void SelectRows(const EditorHarness& editor, NameList k, const std::vector<int>& rows) {
    // The first click carries no key and so replaces the old selection; each later one adds a row.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        editor.ClickRow(k, rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
}

// The positions count from 0, so position 2 stands for entry 3.
std::vector<int> Positions(const QListWidget* list) { return GFnc_GetSelIndexes(list); }

// Every item of lstName(7) shows its entry's number and name.
void CheckAppearanceLines(const EditorHarness& editor) {
    // The expected lines are rebuilt from the records, which exposes an item left with its old
    // number after an insert, delete or move. The count is compared first so that item(k - 1)
    // exists for each entry. A failed QCOMPARE returns only from this helper: the test is marked
    // as failed, but the caller runs on.
    const QListWidget* list = editor.List(NameList::kTBushou);
    QCOMPARE(list->count(), editor.tik().count());
    for (int k = 1; k <= editor.tik().count(); ++k) {
        QCOMPARE(list->item(k - 1)->text(), ToQt(ListLine(k, GFnc_GetTBushouName(editor.tik(), k))));
    }
}

// `front`, then every other position in ascending order, then `back`: the
// order of the original entries after a move.
std::vector<int> Arrange(int count, const std::vector<int>& front, const std::vector<int>& back) {
    // Arrange(5, {0, 1, 3}, {}) gives 0, 1, 3, 2, 4. The positions in `front` and `back` must be
    // distinct and below `count`, or the result is no longer a rearrangement of the list.
    std::vector<int> order = front;
    for (int p = 0; p < count; ++p) {
        if (std::find(front.begin(), front.end(), p) == front.end() &&
            std::find(back.begin(), back.end(), p) == back.end()) {
            order.push_back(p);
        }
    }
    order.insert(order.end(), back.begin(), back.end());
    return order;
}

// Changes the saved data in `folder` and not an open editor, so it has to run before the editor
// loads. It sets the length of the list but leaves the count in the scenario's evt block alone.
void SetFirstAppearanceListLength(const fs::path& folder, int length) {
    GameSession session = LoadSession(folder);
    std::vector<typTBS>& entries = session.data.tik[0].entries;
    // Growing the list repeats its last entry, and a smaller length cuts off the tail. The list
    // must not be empty, since back() is read first.
    entries.resize(static_cast<std::size_t>(length), entries.back());
    GSub_SaveSndata(session);
}

// A missing file counts as 0 bytes, so the size comparison fails with a readable message;
// fs::file_size alone would throw.
std::uintmax_t FileSize(const fs::path& path) { return fs::exists(path) ? fs::file_size(path) : 0; }

// A general as an exported file carries him: chain fields and extra4 emptied.
typBSO AsExported(typBSO general) {
    // The general comes in by value, so the caller's record keeps its chain fields.
    general.prevGeneral = kNone16;
    general.nextGeneral = kNone16;
    general.extra4 = kNone16;
    return general;
}

}  // namespace

// Each test drives its own editor, whose platform object stands in for the dialogs. Answers and
// file choices are queued before the press that needs them, and the messages, prompts and file
// requests can be read afterwards. After a press the tests compare the records, the list lines,
// the selection and the count in evt, because the buttons must keep these in step.
class ListButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void registInsertsAnEmptyEntryAfterTheFirstSelected();
    void registFromFortyEntriesStoresFortyOne();
    void registIsRefusedAtTheLimit();
    void deleteRemovesTheSelectedAndSelectsAtTheFirst();
    void deletingTheLastEntrySelectsTheNewLast();
    void deletingEveryEntryIsRefused();
    void movesKeepTheSelectedInOrder_data();
    void movesKeepTheSelectedInOrder();
    void exportScenarioWritesBothFilesUnderTheTypedName();
    void cancelledScenarioNameWritesNothing();
    void importedScenarioReplacesOnlyItsBlock();
    void exportedGeneralsAreNamedAfterThem();
    void importTurnsEverySelectedGeneralIntoTheFilesGeneral();
    void importOfAppearanceEntriesReplacesWholeEntries();
    void importOfAShortFileChangesNothing();
    void scenarioIsClearedOnlyOnYes();
    void clearEmptiesTheSelectedGeneralsAndEntries();
};

void ListButtonsTest::registInsertsAnEmptyEntryAfterTheFirstSelected() {
    EditorHarness editor;
    const typTIK before = editor.tik();
    // Rows 1 and 4 are entries 2 and 5. Only the first decides where the new entry goes, so it
    // becomes entry 3.
    SelectRows(editor, NameList::kTBushou, {1, 4});
    editor.Press("btnRegist");

    QCOMPARE(editor.tik().count(), before.count() + 1);
    QCOMPARE(editor.tik()(2), before(2));
    QCOMPARE(editor.tik()(3).appearanceYear, std::uint8_t{0xFF});
    QCOMPARE(editor.tik()(3).general, EmptyBushou());
    QCOMPARE(editor.tik()(4), before(3));
    // Old entry 5 is now entry 6, one place on. A second insert for the other selected row would
    // not show here but in the count above.
    QCOMPARE(editor.tik()(6), before(5));
    QCOMPARE(editor.List(NameList::kTBushou)->item(2)->text(), QStringLiteral("003 - "));
    CheckAppearanceLines(editor);
    // The new entry ends up as the only selected one, and the current row moves with it.
    QCOMPARE(Positions(editor.List(NameList::kTBushou)), std::vector<int>{2});
    QCOMPARE(editor.List(NameList::kTBushou)->currentRow(), 2);
    // The stored count and the box that shows it must both follow the insert.
    QCOMPARE(editor.scn().evt.tbushouCount, before.count() + 1);
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_1")->text(), QString::number(before.count() + 1));
}

void ListButtonsTest::registFromFortyEntriesStoresFortyOne() {
    EditorHarness editor;
    editor.Choose("cmbScenario", kShortListScenario);
    QCOMPARE(editor.tik().count(), kShortListCount);
    // One click is enough for all three presses, since each insert selects its new entry and the
    // next press goes on from there.
    editor.ClickRow(NameList::kTBushou, 0);
    editor.Press("btnRegist");
    editor.Press("btnRegist");
    QCOMPARE(editor.tik().count(), 40);
    QCOMPARE(editor.scn().evt.tbushouCount, 40);

    // The list goes from 38 to 40 with the first two presses. This third one shows that 40 is no
    // limit: 41 is stored, counted and shown without a message.
    editor.Press("btnRegist");
    QCOMPARE(editor.tik().count(), 41);
    QCOMPARE(editor.scn().evt.tbushouCount, 41);
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_1")->text(), QStringLiteral("41"));
    QVERIFY(editor.platform.messages.empty());
}

void ListButtonsTest::registIsRefusedAtTheLimit() {
    // The list is brought to its full length in the harness's folder first, so that the editor
    // meets it while loading.
    EditorHarness editor([](const fs::path& folder) { SetFirstAppearanceListLength(folder, kMaxTBushouEntries); });
    const typTIK before = editor.tik();
    const int count = editor.scn().evt.tbushouCount;
    // A row is selected so that the refusal can only come from the limit; with nothing selected
    // the button does nothing anyway.
    editor.ClickRow(NameList::kTBushou, 3);
    editor.Press("btnRegist");

    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{kMsgCannotAdd});
    QCOMPARE(editor.platform.messages[0].kind, MessageKind::Exclamation);
    QCOMPARE(editor.platform.messages[0].title, std::string(kTitleProcessError));
    QVERIFY(editor.tik() == before);
    QCOMPARE(editor.List(NameList::kTBushou)->count(), kMaxTBushouEntries);
    // The fixture lengthens the list without setting the stored count, so the count is compared
    // with its own earlier value and not with the limit.
    QCOMPARE(editor.scn().evt.tbushouCount, count);
}

void ListButtonsTest::deleteRemovesTheSelectedAndSelectsAtTheFirst() {
    EditorHarness editor;
    const typTIK before = editor.tik();
    // Entries 2 and 4 go, which makes the old entries 1, 3 and 5 the new 1, 2 and 3. Removing them
    // with shifted numbers would take out a wrong second entry.
    SelectRows(editor, NameList::kTBushou, {1, 3});
    editor.Press("btnDelete");

    QCOMPARE(editor.tik().count(), before.count() - 2);
    QCOMPARE(editor.tik()(1), before(1));
    QCOMPARE(editor.tik()(2), before(3));
    QCOMPARE(editor.tik()(3), before(5));
    CheckAppearanceLines(editor);
    // The selection lands on row 1, where the first deleted entry stood.
    QCOMPARE(Positions(editor.List(NameList::kTBushou)), std::vector<int>{1});
    QCOMPARE(editor.scn().evt.tbushouCount, before.count() - 2);
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_1")->text(), QString::number(before.count() - 2));
}

void ListButtonsTest::deletingTheLastEntrySelectsTheNewLast() {
    EditorHarness editor;
    const int count = editor.tik().count();
    editor.ClickRow(NameList::kTBushou, count - 1);
    editor.Press("btnDelete");
    QCOMPARE(editor.tik().count(), count - 1);
    // The deleted row no longer exists, so the selection falls back one row to the new end of the
    // list.
    QCOMPARE(Positions(editor.List(NameList::kTBushou)), std::vector<int>{count - 2});
    QCOMPARE(editor.scn().evt.tbushouCount, count - 1);
}

void ListButtonsTest::deletingEveryEntryIsRefused() {
    EditorHarness editor;
    editor.Choose("cmbScenario", kShortListScenario);
    const typTIK before = editor.tik();
    editor.ClickRow(NameList::kTBushou, 0);
    // The plain click sets the anchor, and the Shift+click extends it over rows 0 to 37, the whole
    // list.
    editor.ClickRow(NameList::kTBushou, kShortListCount - 1, Qt::ShiftModifier);
    editor.Press("btnDelete");

    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{kMsgCannotDeleteAll});
    QCOMPARE(editor.platform.messages[0].title, std::string(kTitleProcessError));
    // The refusal has to come before anything is removed: not even part of the selection may be
    // gone.
    QVERIFY(editor.tik() == before);
    QCOMPARE(editor.List(NameList::kTBushou)->count(), kShortListCount);
}

// `order` names, for each new place, the old position of the entry that belongs there.
// `selectedAfter` holds the rows where the moved entries end up, and these must stay selected so
// that a button can be pressed again.
void ListButtonsTest::movesKeepTheSelectedInOrder_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<std::vector<int>>("order");
    QTest::addColumn<std::vector<int>>("selectedAfter");
    const int n = kShortListCount;
    // Row 0 cannot rise and stays, while row 3 still moves to 2. The old entry at 2 drops to 3.
    QTest::newRow("↑ leaves the top item") << "btnMoveUp_0" << false << std::vector<int>{0, 3}
                                           << Arrange(n, {0, 1, 3}, {}) << std::vector<int>{0, 2};
    QTest::newRow("Ctrl ↑ piles at the top") << "btnMoveUp_0" << true << std::vector<int>{5, 6}
                                             << Arrange(n, {5, 6}, {}) << std::vector<int>{0, 1};
    // Row 15 less ten is row 5. The entries at 0 to 4 keep their places, and those at 5 to 14 each
    // drop by one.
    QTest::newRow("Ctrl ↑ moves ten") << "btnMoveUp_0" << true << std::vector<int>{15}
                                      << Arrange(n, {0, 1, 2, 3, 4, 15}, {}) << std::vector<int>{5};
    QTest::newRow("↑↑ to the top") << "btnMoveUp_1" << false << std::vector<int>{2, 7}
                                   << Arrange(n, {2, 7}, {}) << std::vector<int>{0, 1};
    QTest::newRow("↓ one place") << "btnMoveDown_0" << false << std::vector<int>{0}
                                 << Arrange(n, {1, 0}, {}) << std::vector<int>{1};
    // Row 2 plus ten is row 12, so the entries at 3 to 12 each rise by one to fill the gap.
    QTest::newRow("Ctrl ↓ moves ten") << "btnMoveDown_0" << true << std::vector<int>{2}
                                      << Arrange(n, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2}, {})
                                      << std::vector<int>{12};
    // Ten down from 30 and 35 would be 40 and 45, past the last row, 37. They stop at rows 36 and
    // 37 in their old order.
    QTest::newRow("Ctrl ↓ piles at the bottom") << "btnMoveDown_0" << true << std::vector<int>{30, 35}
                                                << Arrange(n, {}, {30, 35}) << std::vector<int>{n - 2, n - 1};
    QTest::newRow("↓↓ to the bottom") << "btnMoveDown_1" << false << std::vector<int>{1, 4}
                                      << Arrange(n, {}, {1, 4}) << std::vector<int>{n - 2, n - 1};
}

void ListButtonsTest::movesKeepTheSelectedInOrder() {
    QFETCH(QString, button);
    QFETCH(bool, ctrl);
    QFETCH(std::vector<int>, selected);
    QFETCH(std::vector<int>, order);
    QFETCH(std::vector<int>, selectedAfter);
    EditorHarness editor;
    editor.Choose("cmbScenario", kShortListScenario);
    const typTIK before = editor.tik();
    // A move changes the order but not the number of entries, so the stored count must not change.
    const int count = editor.scn().evt.tbushouCount;
    SelectRows(editor, NameList::kTBushou, selected);
    // Ctrl is set on the harness's platform and not sent with a click. It is set after the rows
    // are picked, so it applies to the button press alone.
    editor.platform.keys.ctrl = ctrl;
    editor.Press(button);

    QCOMPARE(editor.tik().count(), before.count());
    for (std::size_t p = 0; p < order.size(); ++p) {
        // Place p is entry p + 1. With the order 0, 1, 3, 2, the new entry 3 must equal the old
        // entry 4 in every field.
        QVERIFY2(editor.tik()(static_cast<int>(p) + 1) == before(order[p] + 1), qPrintable(QString::number(p)));
    }
    CheckAppearanceLines(editor);
    QCOMPARE(Positions(editor.List(NameList::kTBushou)), selectedAfter);
    QCOMPARE(editor.scn().evt.tbushouCount, count);
}

void ListButtonsTest::exportScenarioWritesBothFilesUnderTheTypedName() {
    EditorHarness editor;
    editor.platform.AnswerNextInput("test");
    editor.Press("btnExport_0");

    QCOMPARE(editor.platform.inputs.size(), std::size_t{1});
    QCOMPARE(editor.platform.inputs[0].prompt, std::string(kPromptScenarioName));
    QCOMPARE(editor.platform.inputs[0].title, std::string(kTitleScenarioName));
    // The prompt opens empty and suggests no name.
    QCOMPARE(editor.platform.inputs[0].defaultText, std::string());
    QCOMPARE(FileSize(editor.folder() / "test.n6s"), std::uintmax_t{60848});
    // The appearance list takes 70 bytes for each entry, so this file's size follows the length of
    // the list, while the scenario file has a fixed size.
    QCOMPARE(FileSize(editor.folder() / "test.n6st"), std::uintmax_t(70) * editor.tik().count());
    // Two files are written, but the user gets a single message.
    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{kMsgExported});
    QCOMPARE(editor.platform.messages[0].kind, MessageKind::Information);
    QCOMPARE(editor.platform.messages[0].title, std::string(kTitleDone));
}

void ListButtonsTest::cancelledScenarioNameWritesNothing() {
    EditorHarness editor;
    // No answer was queued, so the prompt counts as cancelled.
    editor.Press("btnExport_0");
    QCOMPARE(editor.platform.inputs.size(), std::size_t{1});
    QVERIFY(editor.platform.messages.empty());
    // The folder is searched by extension and not by name, so a file written under an empty or
    // unexpected name is found as well.
    for (const auto& entry : fs::directory_iterator(editor.folder())) {
        QVERIFY2(entry.path().extension() != ".n6s" && entry.path().extension() != ".n6st",
                 qPrintable(QString::fromStdString(entry.path().string())));
    }
}

void ListButtonsTest::importedScenarioReplacesOnlyItsBlock() {
    EditorHarness editor;
    editor.platform.AnswerNextInput("test");
    editor.Press("btnExport_0");
    // Both copies are taken before the scenario is switched, since scn() and tik() follow the one
    // shown.
    const typSCN exported = editor.scn();
    const typTIK exportedTik = editor.tik();

    editor.Choose("cmbScenario", 2);
    const typTIK ownTik = editor.tik();
    // The tab is set by hand so that the two imports can be told apart: the scenario file leaves
    // tab 1 in front, and the appearance file further down brings up tab 2.
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    editor.platform.ChooseNextFile(editor.folder() / "test.n6s");
    editor.Press("btnImport_0");
    QCOMPARE(editor.platform.fileRequests.back().filter, std::string(kFilterScenarioFiles));
    QVERIFY(editor.scn() == exported);
    // The scenario file replaces the records but not the appearance list, which stays the target
    // scenario's own.
    QVERIFY(editor.tik() == ownTik);
    QCOMPARE(editor.platform.MessageTexts().back(), std::string(kMsgImported));
    QCOMPARE(editor.List(NameList::kBushou)->item(0)->text(), ToQt(ListLine(1, GFnc_GetBushouName(exported, 1))));
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 1);

    // This count is read after the first import. The second import, from the same button, replaces
    // the list itself but must leave the stored count as it stands.
    const int count = editor.scn().evt.tbushouCount;
    editor.platform.ChooseNextFile(editor.folder() / "test.n6st");
    editor.Press("btnImport_0");
    QVERIFY(editor.tik() == exportedTik);
    QCOMPARE(editor.scn().evt.tbushouCount, count);
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 2);
    CheckAppearanceLines(editor);
    QCOMPARE(editor.platform.MessageTexts().back(), std::string(kMsgImported));
}

void ListButtonsTest::exportedGeneralsAreNamedAfterThem() {
    EditorHarness editor;
    // Rows 0 and 2 are generals 1 and 3. Each gets a file of his own, with one message for both.
    SelectRows(editor, NameList::kBushou, {0, 2});
    editor.Press("btnExport_1");
    for (int n : {1, 3}) {
        // The name is UTF-8 text and goes through PathFromUtf8, because a path built straight from
        // a std::string would be read in the platform's own narrow encoding.
        const fs::path file = editor.folder() / PathFromUtf8(GFnc_GetBushouName(editor.scn(), n) + ".n6t");
        QCOMPARE(FileSize(file), std::uintmax_t{70});
    }
    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{kMsgExported});

    // An appearance entry is written under its general's name, with the same extension and the
    // same 70 bytes as a general from the other list.
    editor.ClickRow(NameList::kTBushou, 4);
    editor.Press("btnExport_2");
    const fs::path entryFile = editor.folder() / PathFromUtf8(GFnc_GetTBushouName(editor.tik(), 5) + ".n6t");
    QCOMPARE(FileSize(entryFile), std::uintmax_t{70});
    QCOMPARE(editor.platform.MessageTexts().size(), std::size_t{2});
}

void ListButtonsTest::importTurnsEverySelectedGeneralIntoTheFilesGeneral() {
    EditorHarness editor;
    editor.ClickRow(NameList::kBushou, 0);
    editor.Press("btnExport_1");
    const fs::path file = editor.folder() / PathFromUtf8(GFnc_GetBushouName(editor.scn(), 1) + ".n6t");
    // The file does not carry the chain fields and extra4, so the expected record is general 1
    // with these emptied and not an exact copy.
    const typBSO source = AsExported(editor.scn().bso(1));
    // General 7 comes right after the imported range and guards against writing one too many.
    const typBSO untouched = editor.scn().bso(7);

    editor.ClickRow(NameList::kBushou, 3);
    // Rows 3 to 5 are selected, so the one file is read into generals 4, 5 and 6.
    editor.ClickRow(NameList::kBushou, 5, Qt::ShiftModifier);
    editor.platform.ChooseNextFile(file);
    editor.Press("btnImport_1");

    QCOMPARE(editor.platform.fileRequests.back().filter, std::string(kFilterBushouFiles));
    for (int n : {4, 5, 6}) {
        QVERIFY(editor.scn().bso(n) == source);
        // Each line keeps its own number and takes over the name of general 1.
        QCOMPARE(editor.List(NameList::kBushou)->item(n - 1)->text(), ToQt(ListLine(n, GFnc_GetBushouName(editor.scn(), 1))));
        // The combo box has to be refreshed together with the list. General n is item n there but
        // row n - 1 in the list.
        QCOMPARE(editor.window().findChild<QComboBox*>("cmbBushou_0")->itemText(n), editor.List(NameList::kBushou)->item(n - 1)->text());
    }
    QVERIFY(editor.scn().bso(7) == untouched);
    // The edit fields must show the new values without another click on the list.
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(), QString::number(source.politicsTalent));
    QCOMPARE(editor.platform.MessageTexts().back(), std::string(kMsgImported));
}

void ListButtonsTest::importOfAppearanceEntriesReplacesWholeEntries() {
    EditorHarness editor;
    editor.ClickRow(NameList::kTBushou, 0);
    editor.Press("btnExport_2");
    const fs::path file = editor.folder() / PathFromUtf8(GFnc_GetTBushouName(editor.tik(), 1) + ".n6t");
    // The entry is copied whole, and only the general inside it goes through AsExported. The later
    // comparison therefore also covers what lies outside the general, such as the appearance year.
    typTBS source = editor.tik()(1);
    source.general = AsExported(source.general);

    SelectRows(editor, NameList::kTBushou, {2, 4});
    editor.platform.ChooseNextFile(file);
    editor.Press("btnImport_2");
    QVERIFY(editor.tik()(3) == source);
    QVERIFY(editor.tik()(5) == source);
    CheckAppearanceLines(editor);
    QCOMPARE(editor.platform.MessageTexts().back(), std::string(kMsgImported));
}

void ListButtonsTest::importOfAShortFileChangesNothing() {
    EditorHarness editor;
    const fs::path file = editor.folder() / "short.n6t";
    // The file is one byte short of the 70 a general takes. The stream is a temporary, so the file
    // is written and closed at the end of this statement, before the import reads it.
    std::ofstream(file, std::ios::binary) << std::string(69, '\x01');
    const typSCN before = editor.scn();
    editor.ClickRow(NameList::kBushou, 2);
    editor.platform.ChooseNextFile(file);
    editor.Press("btnImport_1");
    QVERIFY(editor.scn() == before);
    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{kMsgBadInputFile});
    QCOMPARE(editor.platform.messages[0].title, std::string(kTitleInputError));

    // The chosen file was used up by the first press, so this one finds no choice. The message
    // count staying at 1 shows that a cancel is not reported as an error.
    editor.Press("btnImport_1");  // the dialog cancelled
    QCOMPARE(editor.platform.messages.size(), std::size_t{1});
}

void ListButtonsTest::scenarioIsClearedOnlyOnYes() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    const int entries = editor.tik().count();
    // Row 4 is selected so that the answer No leaves a visible trace: the scenario is shown afresh
    // and the selection returns to row 0, though no record has changed.
    editor.ClickRow(NameList::kBushou, 4);
    editor.platform.AnswerNextMessage(kButtonNo);
    editor.Press("btnClear_0");
    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{kMsgClearScenarioQuestion});
    QCOMPARE(editor.platform.messages[0].kind, MessageKind::QuestionYesNo);
    QCOMPARE(editor.platform.messages[0].title, std::string(kTitleClearScenario));
    QVERIFY(editor.scn() == before);
    QCOMPARE(Positions(editor.List(NameList::kBushou)), std::vector<int>{0});  // shown again

    // The answer is queued again for the second question, since each answer serves one message.
    editor.platform.AnswerNextMessage(kButtonYes);
    editor.Press("btnClear_0");
    QCOMPARE(editor.scn().hed.startYear, 0);
    QCOMPARE(editor.scn().evt.tbushouCount, 0);
    QCOMPARE(editor.scn().bso(5), EmptyBushou());
    // Clearing sets the stored count to 0, but the list keeps its length: its entries stay and
    // their generals are emptied. The last entry is looked at to show that the clearing reaches
    // the end.
    QCOMPARE(editor.tik().count(), entries);
    QCOMPARE(editor.tik()(entries).general, EmptyBushou());
    // The box shows the start year with an offset, so a stored 0 appears as 1454.
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_0")->text(), QStringLiteral("1454"));
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_1")->text(), QStringLiteral("0"));
    QCOMPARE(editor.List(NameList::kBushou)->item(4)->text(), QStringLiteral("005 - "));
}

void ListButtonsTest::clearEmptiesTheSelectedGeneralsAndEntries() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    // Rows 1 and 2 are generals 2 and 3. General 1, just before them, must come through unchanged.
    SelectRows(editor, NameList::kBushou, {1, 2});
    editor.Press("btnClear_3");
    QCOMPARE(editor.scn().bso(2), EmptyBushou());
    QCOMPARE(editor.scn().bso(3), EmptyBushou());
    QVERIFY(editor.scn().bso(1) == before.bso(1));
    QCOMPARE(editor.List(NameList::kBushou)->item(1)->text(), QStringLiteral("002 - "));
    QCOMPARE(editor.window().findChild<QComboBox*>("cmbBushou_0")->itemText(3), QStringLiteral("003 - "));
    // The fields show the general selected first, now with the values of an empty record.
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(), QString::number(EmptyBushou().politicsTalent));
    // Unlike clearing the scenario, this button asks no question.
    QVERIFY(editor.platform.messages.empty());

    const typTIK tikBefore = editor.tik();
    SelectRows(editor, NameList::kTBushou, {0, 3});
    editor.Press("btnClear_4");
    QCOMPARE(editor.tik()(1).general, EmptyBushou());
    // Clearing an entry resets its appearance year to 0xFF as well as its general, just like a
    // newly inserted entry.
    QCOMPARE(editor.tik()(4).appearanceYear, std::uint8_t{0xFF});
    // Entry 2 lies between the cleared entries 1 and 4, so this catches clearing a whole range in
    // place of the selected rows. No entry is removed.
    QVERIFY(editor.tik()(2) == tikBefore(2));
    QCOMPARE(editor.tik().count(), tikBefore.count());
    CheckAppearanceLines(editor);

    // With nothing selected the button must not fall back on the current row, which clearSelection
    // leaves in place.
    editor.List(NameList::kBushou)->clearSelection();
    const typSCN unselected = editor.scn();
    editor.Press("btnClear_3");
    QVERIFY(editor.scn() == unselected);
}

QTEST_MAIN(ListButtonsTest)
#include "list_buttons_test.moc"
