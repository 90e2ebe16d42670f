// The general and appearance editors and the search window in the cases a
// user reaches beside the usual ones: input methods in number boxes, the
// spin arrows at the limits, a choice of the entry already shown, emptied
// entries, rename prompts, and the selection buttons after an empty
// selection.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "dialogs/search_window.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// Zero-based page numbers of the tab widget tabORVEL. OpenSearch makes the matching page current
// before it opens a search window.
constexpr int kBushouTab = 1;
constexpr int kTBushouTab = 2;

// An index of 0 means the generals and any other value the appearance entries. The page is
// switched first, so the list the search acts on is on the current page when the window opens.
// Callers use the returned window without deleting it.
SearchWindow* OpenSearch(EditorHarness& editor, int index) {
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(index == 0 ? kBushouTab : kTBushouTab);
    return editor.OpenSearchWindow(index);
}

// A click on a spin button's up (true) or down arrow.
void ClickArrow(SpinButton* spin, bool up) {
    // Only their position tells the two arrows apart: the first tool button among the children is
    // taken as up, the second as down. A spin button that created them in the other order would
    // turn every arrow case round.
    const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
    QTest::mouseClick(arrows.at(up ? 0 : 1), Qt::LeftButton);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the rows
// that the test of the same name is repeated over. Every test builds its own EditorHarness, so the
// rows do not share an editor. List rows count from 0 and records from 1: row 4 is record 5.
class BushouEdgeTest : public QObject {
    Q_OBJECT
private slots:
    void inputMethodTextKeepsOnlyItsDigits_data();
    void inputMethodTextKeepsOnlyItsDigits();
    void inputMethodTextInTheSearchWindow();
    void spinArrowsStopAtTheLimits_data();
    void spinArrowsStopAtTheLimits();
    void selectionButtonsFollowTheSearchSelection_data();
    void selectionButtonsFollowTheSearchSelection();
    void unitLinesStandEvenlyBesideTheSkills();
    void choosingTheShownEntryStoresIntoEverySelected_data();
    void choosingTheShownEntryStoresIntoEverySelected();
    void emptiedEntryShowsTheLastYearNoneAndDead();
    void renameAsksWithTheCurrentNamesAndCutsToThreeCharacters_data();
    void renameAsksWithTheCurrentNamesAndCutsToThreeCharacters();
    void pastedSearchNumbers_data();
    void pastedSearchNumbers();
    void resultClickShowsTheGeneralAlreadySelected_data();
    void resultClickShowsTheGeneralAlreadySelected();
    void tabRunsDownTheListThenThroughThePanel_data();
    void tabRunsDownTheListThenThroughThePanel();
    void searchOperatorsComeBeforeTheirBoxesInTabOrder();
};

void BushouEdgeTest::inputMethodTextKeepsOnlyItsDigits_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");  // −1: the old value stays
    for (const auto& [list, box] : {std::pair{NameList::kBushou, "txtDataBushou_8"}, std::pair{NameList::kTBushou, "txtDataTBushou_9"}}) {
        // Full-width digits are refused, not converted: after ８０ the box is still empty and the
        // loyalty is not 80. The row with ascii digits is the counterpart, showing that the same
        // box does take text it accepts.
        QTest::addRow("%s full-width digits", box) << list << box << QStringLiteral("８０") << "" << -1;
        QTest::addRow("%s kana", box) << list << box << QStringLiteral("はち") << "" << -1;
        QTest::addRow("%s ascii digits", box) << list << box << QStringLiteral("80") << "80" << 80;
    }
}

void BushouEdgeTest::inputMethodTextKeepsOnlyItsDigits() {
    QFETCH(NameList, list);
    QFETCH(QString, box);
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    EditorHarness editor;
    editor.ClickRow(list, 4);
    // Reads the document afresh at each call, so one lambda serves for the value before and after
    // the typing. An appearance entry keeps its loyalty in the general record nested inside it.
    const auto loyalty = [&] {
        return int(list == NameList::kBushou ? editor.scn().bso(5).loyalty : editor.tik()(5).general.loyalty);
    };
    // Taken before the box is emptied. A row that expects −1 therefore also fails if emptying the
    // box, and not only typing into it, leaves another loyalty behind.
    const int old = loyalty();
    editor.ClearBox(box);
    editor.TypeText(box, committed);
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), shown);
    QCOMPARE(loyalty(), stored < 0 ? old : stored);
}

void BushouEdgeTest::inputMethodTextInTheSearchWindow() {
    EditorHarness editor;
    SearchWindow* window = OpenSearch(editor, 0);
    auto* box = FindIn<QLineEdit>(window, "txtSData_2");
    // A commit string reaches the line edit as finished text from an input method, without key
    // presses. A filter that looked at key events alone would let it through. sendEvent delivers
    // at once, so the text can be checked in the next statement.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("１００"));
    QApplication::sendEvent(box, &typed);
    QVERIFY(box->text().isEmpty());
    auto* name = FindIn<QLineEdit>(window, "txtSName");  // the name box takes Japanese
    QInputMethodEvent kana;
    kana.setCommitString(QStringLiteral("信長"));
    QApplication::sendEvent(name, &kana);
    QCOMPARE(name->text(), QStringLiteral("信長"));
}

void BushouEdgeTest::spinArrowsStopAtTheLimits_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    // The rows pair a step that just reaches a limit with one that starts on it: 109 goes up to
    // 110, and 110 stays 110. For the birth year, 1455 goes down to 1454, while 1709 does not go
    // up.
    QTest::addRow("政才 up from 109") << NameList::kBushou << "txtDataBushou_0" << "109" << true << "110";
    QTest::addRow("政才 up at 110") << NameList::kBushou << "txtDataBushou_0" << "110" << true << "110";
    QTest::addRow("政才 down at 1") << NameList::kBushou << "txtDataBushou_0" << "1" << false << "1";
    QTest::addRow("生年 up at 1709") << NameList::kBushou << "txtDataBushou_14" << "1709" << true << "1709";
    QTest::addRow("生年 down from 1455") << NameList::kBushou << "txtDataBushou_14" << "1455" << false << "1454";
    QTest::addRow("登場年 up from 1708") << NameList::kTBushou << "txtDataTBushou_0" << "1708" << true << "1709";
    QTest::addRow("顔番号 up at 65535") << NameList::kTBushou << "txtDataTBushou_25" << "65535" << true << "65535";
    // The typed 2500 already lies above the limit of 2000. The up arrow then does not add one or
    // leave the number alone but brings it down to the limit, so an upward click can lower the
    // number.
    QTest::addRow("政熟 up from a typed 2500") << NameList::kBushou << "txtDataBushou_3" << "2500" << true << "2000";
}

void BushouEdgeTest::spinArrowsStopAtTheLimits() {
    QFETCH(NameList, list);
    QFETCH(QString, box);
    QFETCH(QString, start);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    EditorHarness editor;
    editor.ClickRow(list, 2);
    Retype(editor, box, start);
    // The arrows belonging to a box share its name apart from the first three letters:
    // txtDataBushou_0 gives updDataBushou_0.
    QString spin = box;
    spin.replace(0, 3, QStringLiteral("upd"));
    ClickArrow(editor.Find<SpinButton>(spin), up);
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), shown);
    // The box's number is what the record holds (shown as the year where it is one).
    editor.ClickRow(list, 2);
    // The second click on the row fills the box from the record again. An arrow that changed the
    // text without storing it would pass the first comparison and fail here.
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), shown);
}

void BushouEdgeTest::selectionButtonsFollowTheSearchSelection_data() {
    QTest::addColumn<int>("index");  // of btnBSearch
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("buttons");
    // Each list has its own clear, import and export buttons. The search index picks the list, so
    // the names given here must belong to the list that this index stands for.
    const QStringList generals{"btnClear_3", "btnImport_1", "btnExport_1"};
    const QStringList entries{"btnClear_4", "btnImport_2", "btnExport_2"};
    QTest::addRow("generals, 全選択") << 0 << "btnSelectAll" << generals;
    QTest::addRow("generals, 個別選択") << 0 << "btnSelectPart" << generals;
    QTest::addRow("entries, 全選択") << 1 << "btnSelectAll" << entries;
    QTest::addRow("entries, 個別選択") << 1 << "btnSelectPart" << entries;
}

// With nothing selected the buttons are off; once the search selects
// entries they act on them, while the editor keeps what it showed.
void BushouEdgeTest::selectionButtonsFollowTheSearchSelection() {
    QFETCH(int, index);
    QFETCH(QString, select);
    QFETCH(QStringList, buttons);
    EditorHarness editor;
    const NameList list = index == 0 ? NameList::kBushou : NameList::kTBushou;
    editor.Reveal(editor.List(list));
    // The plain click shows record 3 and selects it; the click with Ctrl then takes that single
    // row out again. This leaves an empty selection while the panel still holds record 3, the
    // state the test needs.
    editor.ClickRow(list, 2);
    editor.ClickRow(list, 2, Qt::ControlModifier);
    QVERIFY(SelectedRecords(editor.List(list)).empty());
    for (const QString& button : buttons) QVERIFY(!editor.Find<QPushButton>(button)->isEnabled());
    const QString box = index == 0 ? "txtDataBushou_0" : "txtDataTBushou_1";
    // Remembered while nothing is selected. The last comparison uses it to show that a selection
    // made by the search does not load another record into the panel.
    const QString shown = editor.Find<QLineEdit>(box)->text();
    SearchWindow* window = OpenSearch(editor, index);
    PressIn(window, "btnSearch");
    // The fourth result, item 3, is picked further down, so at least four are needed. Without this
    // check a short result would give a null item there.
    QVERIFY(window->results().size() > 3);
    PressIn(window, select);  // nothing chosen in the result list yet
    // The two buttons part here. btnSelectAll needs no choice in the result list and has already
    // selected records, while btnSelectPart with nothing chosen must leave the selection empty and
    // the buttons off. Only after a result is chosen does a second press select something.
    if (select == "btnSelectPart") {
        QVERIFY(SelectedRecords(editor.List(list)).empty());
        for (const QString& button : buttons) QVERIFY(!editor.Find<QPushButton>(button)->isEnabled());
        FindIn<QListWidget>(window, "lstName")->item(3)->setSelected(true);
        PressIn(window, select);
    }
    QVERIFY(!SelectedRecords(editor.List(list)).empty());
    for (const QString& button : buttons) QVERIFY2(editor.Find<QPushButton>(button)->isEnabled(), qPrintable(button));
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), shown);
}

// The frame 技能 beside the four unit lines does not stretch the last of them.
void BushouEdgeTest::unitLinesStandEvenlyBesideTheSkills() {
    EditorHarness editor;
    for (const QString& prefix : {QStringLiteral("chk"), QStringLiteral("chkT")}) {
        // The position of a widget is only settled once its page has been shown and laid out, so
        // the boxes are revealed before they are measured.
        editor.Reveal(editor.Find<QCheckBox>(prefix + "Ashigaru_0"));
        // Gives the top edge in the coordinates of the main window. The unit lines can then be
        // compared whatever parent each check box has.
        const auto top = [&](const char* group) {
            const QWidget* box = editor.Find<QCheckBox>(prefix + group + "_0");
            return box->mapTo(&editor.window(), QPoint(0, 0)).y();
        };
        // The distance between the first two lines is the measure for the last gap, from Teppou to
        // Suigun. Two pixels of rounding are allowed: with a pitch of 24, a last gap of 22 to 26
        // passes and one of 30 fails.
        const int pitch = top("Kiba") - top("Ashigaru");
        QVERIFY(pitch > 0);
        QVERIFY2(std::abs(top("Suigun") - top("Teppou") - pitch) <= 2, qPrintable(prefix));
    }
}

void BushouEdgeTest::choosingTheShownEntryStoresIntoEverySelected_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("field");
    // Each row names a combo box and the record field it stores into. Pickers of other records and
    // plain value lists both occur, for generals as well as for appearance entries.
    QTest::addRow("大名 picker") << NameList::kBushou << "cmbDaimyou_3" << "daimyou";
    QTest::addRow("居城 picker") << NameList::kBushou << "cmbShiro_10" << "shiro";
    QTest::addRow("身分 list") << NameList::kBushou << "cmbDataBushou_0" << "rank";
    QTest::addRow("口調 list") << NameList::kBushou << "cmbDataBushou_3" << "speech";
    QTest::addRow("appearance 軍団 picker") << NameList::kTBushou << "cmbGundan_3" << "gundan";
    QTest::addRow("appearance 状態 list") << NameList::kTBushou << "cmbDataTBushou_4" << "status";
}

// The entry already shown is a choice too: every selected record takes it.
void BushouEdgeTest::choosingTheShownEntryStoresIntoEverySelected() {
    QFETCH(NameList, list);
    QFETCH(QString, combo);
    QFETCH(QString, field);
    EditorHarness editor;
    // The field names are looked up in the table of the list under test. The general fields of an
    // appearance entry have a table of their own, since they sit inside a larger record.
    const auto& source = list == NameList::kBushou ? kBushouRecords : kTBushouGeneralRecords;
    const FieldRef ref = FieldRef::Of(source, field.toStdString());
    const auto stored = [&](int n) { return ref.Get(editor.document().session(), n); };
    auto* box = editor.Find<QComboBox>(combo);
    editor.Reveal(editor.List(list));
    editor.ClickRow(list, 8);
    // The index that record 9 shows is the one chosen again at the end. It is read first because
    // the other record must be given a different one.
    const int shown = box->currentIndex();
    const int other = 2;
    editor.ClickRow(list, other - 1);
    // Picks index 1, or 2 when record 9 already shows 1, so the two records always differ. Were
    // they equal from the start, the final comparison would pass even if nothing had been stored.
    editor.Choose(combo, shown == 1 ? 2 : 1);  // record 2 holds another value
    QVERIFY(stored(other) != stored(9));
    editor.ClickRow(list, 8, Qt::ControlModifier);  // record 9 shown
    QCOMPARE(box->currentIndex(), shown);
    // The combo box already stands on this index, so QComboBox sends no currentIndexChanged; it
    // does send activated for a choice by the user. Storing only on a changed index would leave
    // record 2 with its old value.
    editor.Choose(combo, shown);
    QCOMPARE(stored(other), stored(9));
}

void BushouEdgeTest::emptiedEntryShowsTheLastYearNoneAndDead() {
    EditorHarness editor;
    editor.Reveal(editor.List(NameList::kTBushou));
    editor.ClickRow(NameList::kTBushou, 3);
    editor.Press("btnClear_4");
    // Clearing a single entry brings up no message, neither a question before it nor a notice
    // after it.
    QVERIFY(editor.platform.messages.empty());
    editor.ClickRow(NameList::kTBushou, 3);
    // 1709 is 1454 + 255, the year a box shows for a year byte with every bit set. An emptied
    // entry therefore shows the end of the range, not its start or an empty box.
    QCOMPARE(editor.Find<QLineEdit>("txtDataTBushou_0")->text(), QStringLiteral("1709"));
    // Index 0 is the entry for none in these pickers. The loop covers the castle, daimyou and
    // gundan pickers of the entry, and the failure message names the one that went wrong.
    for (const char* picker : {"cmbShiro_11", "cmbDaimyou_5", "cmbDaimyou_6", "cmbGundan_3", "cmbShiro_12", "cmbDaimyou_7"}) {
        QVERIFY2(editor.Find<QComboBox>(picker)->currentIndex() == 0, picker);
    }
    QCOMPARE(editor.Find<QComboBox>("cmbDataTBushou_4")->currentText(), QStringLiteral("死亡"));
    QCOMPARE(editor.Find<QComboBox>("cmbDataTBushou_1")->currentText(), QStringLiteral("なし"));
}

void BushouEdgeTest::renameAsksWithTheCurrentNamesAndCutsToThreeCharacters_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("name");  // the list line after the number
    for (const NameList list : {NameList::kBushou, NameList::kTBushou}) {
        // Both answers are widened to full-width characters and cut to three: ｱｲｳｴｵ becomes アイウ
        // and abcdef becomes ａｂｃ. The list line joins the two parts without a space.
        QTest::addRow("list %d, long answers", ListIndex(list)) << list << "ｱｲｳｴｵ" << "abcdef" << "アイウａｂｃ";
        QTest::addRow("list %d, voiced kana", ListIndex(list)) << list << "ｶﾞ ｷﾞ" << "ぐ" << "ガ　ギぐ";
    }
}

void BushouEdgeTest::renameAsksWithTheCurrentNamesAndCutsToThreeCharacters() {
    QFETCH(NameList, list);
    QFETCH(QString, family);
    QFETCH(QString, given);
    QFETCH(QString, name);
    EditorHarness editor;
    const int n = 12;
    std::string oldFamily;
    std::string oldGiven;
    // The old names are read before the rename, because afterwards the record no longer holds
    // them. They are what each prompt must offer as its default text.
    if (list == NameList::kBushou) GFnc_GetBushouName(editor.scn(), n, &oldFamily, &oldGiven);
    else GFnc_GetTBushouName(editor.tik(), n, &oldFamily, &oldGiven);
    QVERIFY(!oldFamily.empty());
    editor.Reveal(editor.List(list));
    // The prompts are answered while the double click is being handled, so both answers must be
    // queued before it, the family name first. In the other order the two names would change
    // places.
    editor.platform.AnswerNextInput(family.toStdString());
    editor.platform.AnswerNextInput(given.toStdString());
    editor.DoubleClickRow(list, n - 1);
    const auto& inputs = editor.platform.inputs;
    // A failed QCOMPARE leaves the test function, so this check also guards the two indexed
    // accesses below it.
    QCOMPARE(inputs.size(), std::size_t{2});
    QCOMPARE(ToQt(inputs[0].prompt), QStringLiteral("武将の姓を入力してください。"));
    QCOMPARE(ToQt(inputs[1].prompt), QStringLiteral("武将の名を入力してください。"));
    for (const auto& input : inputs) QCOMPARE(ToQt(input.title), QStringLiteral("武将名変更"));
    QCOMPARE(inputs[0].defaultText, oldFamily);
    QCOMPARE(inputs[1].defaultText, oldGiven);
    QCOMPARE(editor.List(list)->item(n - 1)->text(), QStringLiteral("012 - ") + name);
}

void BushouEdgeTest::pastedSearchNumbers_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("findsAny");
    // Pasted text does not have to be a number to stay in the box. It then acts as a condition
    // that matches nothing; it is not ignored and does not bring up a message.
    QTest::addRow("letters stay and find nothing") << "txtSData_2" << "12a" << "12a" << false;
    QTest::addRow("blanks stay and find nothing") << "txtSData_8" << "  " << "  " << false;
    // The number lies beyond 4294967295, the largest that 32 bits can hold. The box is emptied,
    // and an empty box sets no condition, so the search finds records again. A 200 fits, stays in
    // the box and matches nothing.
    QTest::addRow("too large for 32 bits is emptied") << "txtSData_0" << "99999999999" << "" << true;
    QTest::addRow("above the spin range stays") << "txtSData_2" << "200" << "200" << false;
    QTest::addRow("a number within the range") << "txtSData_2" << "50" << "50" << true;
}

// A search after a failed one starts empty: the old result does not stay.
void BushouEdgeTest::pastedSearchNumbers() {
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(bool, findsAny);
    EditorHarness editor;
    SearchWindow* window = OpenSearch(editor, 0);
    // This first search, without conditions, must find something. Otherwise a result wrongly kept
    // from it could not be told from an empty one after the second search.
    PressIn(window, "btnSearch");
    QVERIFY(!window->results().empty());
    auto* edit = FindIn<QLineEdit>(window, box);
    QApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(edit->text(), kept);
    PressIn(window, "btnSearch");
    QCOMPARE(!window->results().empty(), findsAny);
    // The visible list and the stored result must agree in length, for empty results too. A search
    // that cleared only one of the two would fail here.
    QCOMPARE(FindIn<QListWidget>(window, "lstName")->count(), int(window->results().size()));
    QVERIFY(editor.platform.messages.empty());
}

void BushouEdgeTest::resultClickShowsTheGeneralAlreadySelected_data() {
    QTest::addColumn<int>("index");
    QTest::addRow("generals") << 0;
    QTest::addRow("entries") << 1;
}

// The main list already has the clicked result alone: the editor still shows
// it again, putting back what a box held unstored.
void BushouEdgeTest::resultClickShowsTheGeneralAlreadySelected() {
    QFETCH(int, index);
    EditorHarness editor;
    const NameList list = index == 0 ? NameList::kBushou : NameList::kTBushou;
    const QString box = index == 0 ? "txtDataBushou_8" : "txtDataTBushou_9";
    SearchWindow* window = OpenSearch(editor, index);
    PressIn(window, "btnSearch");
    // The record number is taken from the same position, 2, that is clicked in the result list
    // later. The click therefore leads to a record that is already the only one selected.
    const int record = window->results().at(2);
    editor.ClickRow(list, record - 1);
    const QString stored = editor.Find<QLineEdit>(box)->text();
    // The letter makes the text invalid as a number, so the box differs from the record without
    // anything being stored. That difference shows whether the later click really loads the record
    // again.
    editor.Paste(box, QStringLiteral("x"));
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), stored + "x");
    // The selection of the main list is the same before and after this click, so a panel that
    // loaded only on a changed selection would keep the x. The two comparisons below ask for the
    // same selection and the reloaded text.
    editor.ClickRow(FindIn<QListWidget>(window, "lstName"), 2);
    QCOMPARE(SelectedRecords(editor.List(list)), std::vector<int>{record});
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), stored);
}

void BushouEdgeTest::tabRunsDownTheListThenThroughThePanel_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QStringList>("order");  // controls Tab reaches in this order, others between
    QTest::addRow("generals") << NameList::kBushou
                              << QStringList{"txtSearch_6", "btnSearch_6", "lstName_6", "btnBSearch_0", "btnExport_1",
                                             "cmbDaimyou_3", "cmbGundan_2", "cmbShiro_10", "cmbDaimyou_4",
                                             "txtDataBushou_0", "txtDataBushou_3", "chkSeiteki_2", "chkSeiteki_0",
                                             "txtDataBushou_6", "txtDataBushou_1", "chkAshigaru_5", "chkBusou_0",
                                             "chkSuigun_0", "chkGinou_0", "chkGinou_7", "txtDataBushou_8",
                                             "txtDataBushou_24", "cmbDataBushou_5", "chkFlag_0", "chkFlag_4"};
    QTest::addRow("entries") << NameList::kTBushou
                             << QStringList{"txtSearch_7", "btnSearch_7", "lstName_7", "btnBSearch_1", "btnRegist",
                                            "btnMoveDown_1", "btnExport_2", "txtDataTBushou_0", "cmbShiro_11",
                                            "cmbDaimyou_5", "cmbDaimyou_6", "cmbGundan_3", "cmbShiro_12", "cmbDaimyou_7",
                                            "txtDataTBushou_1", "chkTSuigun_0", "chkTGinou_0", "chkTGinou_7",
                                            "txtDataTBushou_9", "chkTFlag_4"};
}

// Once round the focus chain from the search box, Tab reaches the named
// controls in this order; only what Tab can reach counts.
void BushouEdgeTest::tabRunsDownTheListThenThroughThePanel() {
    QFETCH(NameList, list);
    QFETCH(QStringList, order);
    EditorHarness editor;
    editor.Reveal(editor.List(list));
    QWidget* start = editor.Find<QWidget>(order.front());
    QStringList chain;
    // The focus chain is a ring through the widgets of the window, so the walk ends when it comes
    // back to the start. The start itself is never added to the list.
    for (QWidget* widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain()) {
        // The chain also holds hidden, disabled and click-only widgets, which Tab passes over.
        // Leaving them out gives the order a user meets; it also drops the pages not in front,
        // which is why the list is revealed first.
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            chain << widget->objectName();
        }
    }
    int at = -1;
    for (const QString& expected : order.mid(1)) {
        // Each search begins behind the last hit. After a hit at 4, a name at 7 is accepted, while
        // one that stands only at 2 gives −1, just like a missing name. One comparison thus
        // catches both a wrong order and an absent control.
        const int found = chain.indexOf(expected, at + 1);
        QVERIFY2(found > at, qPrintable(expected));
        at = found;
    }
}

void BushouEdgeTest::searchOperatorsComeBeforeTheirBoxesInTabOrder() {
    EditorHarness editor;
    SearchWindow* window = OpenSearch(editor, 1);
    for (int k = 2; k <= 8; ++k) {
        // This takes the direct neighbour in the chain and skips nothing. No other widget, even a
        // hidden one, may stand between an operator and its box.
        QWidget* next = FindIn<QWidget>(window, QStringLiteral("cmbCompare_%1").arg(k))->nextInFocusChain();
        QCOMPARE(next->objectName(), QStringLiteral("txtSData_%1").arg(k));
    }
}

QTEST_MAIN(BushouEdgeTest)
#include "bushou_edge_test.moc"
