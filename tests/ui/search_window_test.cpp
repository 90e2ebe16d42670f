// The search window through its controls: opening and closing, the
// conditions against the records, and applying the result to the main list.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

#include "dialogs/search_window.h"
#include "scenario/bit_fields.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

SearchWindow* Open(EditorHarness& editor, int index) { return editor.OpenSearchWindow(index); }

void Tick(const SearchWindow* window, const QString& name) {
    auto* box = FindIn<QCheckBox>(window, name);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
}

// The keys are added to whatever the box already holds; it is not cleared first.
void Type(const SearchWindow* window, const QString& box, const QString& keys) {
    QTest::keyClicks(FindIn<QLineEdit>(window, box), keys);
}

// Setting the index from code does not emit activated, which Qt keeps for a choice made by the
// user, so the signal is sent by hand.
void Choose(const SearchWindow* window, const QString& combo, int position) {
    auto* box = FindIn<QComboBox>(window, combo);
    box->setCurrentIndex(position);
    emit box->activated(position);
}

// The generals a predicate picks among the named ones, ascending.
std::vector<int> Generals(const typSCN& scn, const std::function<bool(const typBSO&)>& wanted) {
    std::vector<int> found;
    for (int n = 1; n <= kBushouCount; ++n) {
        // The expected result is worked out from the records, independently of the search.
        // Generals without a name are passed over even when the predicate accepts them.
        if (!GFnc_GetBushouName(scn, n).empty() && wanted(scn.bso(n))) found.push_back(n);
    }
    return found;
}

}  // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void buttonOpensAndClosesTheWindowReset();
    void appearanceYearOnlyInTheAppearanceSearch();
    void emptyConditionsFindEveryNamedGeneral();
    void conditionsFindWhatTheRecordsHold_data();
    void conditionsFindWhatTheRecordsHold();
    void appearanceYearConditionOnTheEntries();
    void gradeBoxesTickOneAtATimeAndUntickFreely();
    void numberTooLargeEmptiesTheBox();
    void resultLinesCarryTheNumberAndName();
    void selectAllKeepsTheEditorOnItsGeneral();
    void selectPartTakesTheChosenResults();
    void clickOnAResultShowsThatGeneral();
    void tabChangeClosesTheWindow();
};

void SearchWindowTest::buttonOpensAndClosesTheWindowReset() {
    EditorHarness editor;
    // Search window 0 belongs to tab 1 and window 1 to tab 2, so the tests pick the tab before
    // they open the window.
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("frmORVEL_SEARCH"));
    QCOMPARE(window->windowTitle(), QStringLiteral("武将抽出"));
    // The mode tells which search is open: 1 for the generals, 2 for those who have not yet
    // appeared, 0 for none.
    QCOMPARE(editor.window().form().gSearchMode, 1);
    QCOMPARE(window->pos(), editor.window().pos() + QPoint(300, 160));
    // A number, a choice and a result list are left behind on purpose, so that the reset has
    // something to clear.
    Type(window, "txtSData_2", "50");
    Choose(window, "cmbSData_0", 3);
    PressIn(window, "btnSearch");
    // The same call closes a window that is open. The pointer is still used afterwards, so closing
    // must hide the window and not delete it.
    Open(editor, 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(editor.window().form().gSearchMode, 0);
    QVERIFY(window->results().empty());
    window = Open(editor, 0);
    QVERIFY(window->isVisible());
    QVERIFY(FindIn<QLineEdit>(window, "txtSData_2")->text().isEmpty());
    QCOMPARE(FindIn<QComboBox>(window, "cmbSData_0")->currentIndex(), 0);
    QCOMPARE(FindIn<QListWidget>(window, "lstName")->count(), 0);
}

void SearchWindowTest::appearanceYearOnlyInTheAppearanceSearch() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    for (const char* name : {"lblSBushou_16", "cmbCompare_7", "txtSData_7", "updSData_7"}) {
        QVERIFY2(!FindIn<QWidget>(window, name)->isEnabled(), name);
    }
    // The birth year stays usable, which shows that the appearance year alone is switched off and
    // not the whole group.
    QVERIFY(FindIn<QWidget>(window, "txtSData_8")->isEnabled());
    Open(editor, 0);
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(2);
    window = Open(editor, 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("未登場武将抽出"));
    QCOMPARE(editor.window().form().gSearchMode, 2);
    for (const char* name : {"lblSBushou_16", "cmbCompare_7", "txtSData_7", "updSData_7"}) {
        QVERIFY2(FindIn<QWidget>(window, name)->isEnabled(), name);
    }
}

void SearchWindowTest::emptyConditionsFindEveryNamedGeneral() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    PressIn(window, "btnSearch");
    const std::vector<int> all = Generals(editor.scn(), [](const typBSO&) { return true; });
    // Two empty lists would also be equal, so the test makes sure there is something to find.
    QVERIFY(!all.empty());
    QCOMPARE(window->results(), all);
}

using Setter = std::function<void(EditorHarness&, SearchWindow*)>;
using Wanted = std::function<bool(const typBSO&)>;
// The data table carries functions as column values, and Qt needs these types declared before it
// can store and fetch them.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Wanted)

void SearchWindowTest::conditionsFindWhatTheRecordsHold_data() {
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Wanted>("wanted");
    // Each lambda is wrapped in the exact column type, because the table checks the type of what
    // is streamed in. In the picker, position 1 means nobody and the numbers follow from 2, so
    // daimyo 1 is at position 2.
    QTest::addRow("daimyo none") << Setter([](EditorHarness&, SearchWindow* w) { Choose(w, "cmbDaimyou_0", 1); })
                                 << Wanted([](const typBSO& b) { return b.daimyou == kNone16; });
    QTest::addRow("daimyo 1") << Setter([](EditorHarness&, SearchWindow* w) { Choose(w, "cmbDaimyou_0", 2); })
                              << Wanted([](const typBSO& b) { return b.daimyou == 1; });
    // Castle and status positions are one above the stored number: position 4 is castle 3, and
    // position 5 is status 4.
    QTest::addRow("castle 3") << Setter([](EditorHarness&, SearchWindow* w) { Choose(w, "cmbShiro_0", 4); })
                              << Wanted([](const typBSO& b) { return b.shiro == 3; });
    QTest::addRow("status 浪人") << Setter([](EditorHarness&, SearchWindow* w) { Choose(w, "cmbSData_0", 5); })
                                << Wanted([](const typBSO& b) { return GetBits(b.rankStatus, bso_bits::kStatus) == 4; });
    QTest::addRow("政才 > 100") << Setter([](EditorHarness& e, SearchWindow* w) {
        // General 2 gets the limit itself and general 3 the value just above it, so reading the
        // condition as at least 100 would be caught.
        StoreRaw(e, "politicsTalent", 2, 100);
        StoreRaw(e, "politicsTalent", 3, 101);
        Choose(w, "cmbCompare_2", 1);
        Type(w, "txtSData_2", "100");
    }) << Wanted([](const typBSO& b) { return b.politicsTalent > 100; });
    QTest::addRow("魅力 < 40") << Setter([](EditorHarness&, SearchWindow* w) {
        Choose(w, "cmbCompare_5", 2);
        Type(w, "txtSData_5", "40");
    }) << Wanted([](const typBSO& b) { return b.charisma < 40; });
    QTest::addRow("生年 = 1500") << Setter([](EditorHarness& e, SearchWindow* w) {
        // Stored as an offset from 1454, so 46 is the year 1500. No comparison is chosen here, and
        // the search then looks for the equal value.
        StoreRaw(e, "birthYear", 7, 46);
        Type(w, "txtSData_8", "1500");
    }) << Wanted([](const typBSO& b) { return b.birthYear == 46; });
    // 300 does not fit in a byte. It has to match nobody and must not be cut down to 44, which a
    // general could well have.
    QTest::addRow("血筋 300 outside its range") << Setter([](EditorHarness&, SearchWindow* w) {
        Type(w, "txtSData_1", "300");
    }) << Wanted([](const typBSO&) { return false; });
    QTest::addRow("挑発 and 暗殺") << Setter([](EditorHarness& e, SearchWindow* w) {
        // Box 0 stands for 0x80 and box 6 for 0x02. General 4 has both skills and general 5 only
        // the first, so a search that asked for either of them would wrongly list general 5.
        StoreRaw(e, "skills", 4, 0x82);
        StoreRaw(e, "skills", 5, 0x80);
        Tick(w, "chkGinou_0");
        Tick(w, "chkGinou_6");
    }) << Wanted([](const typBSO& b) { return (b.skills & 0x82) == 0x82; });
    QTest::addRow("鉄砲 S") << Setter([](EditorHarness& e, SearchWindow* w) {
        // The number of the grade box is the stored grade, with 5 for S.
        StoreRaw(e, "gunApt", 9, 5);
        Tick(w, "chkTeppou_5");
    }) << Wanted([](const typBSO& b) { return GetWordBits(b.unitApt, bso_bits::kGunApt) == 5; });
    QTest::addRow("name, any case") << Setter([](EditorHarness& e, SearchWindow* w) {
        e.document().RenameBushou(11, "AB", "c");
        // Full-width letters come from an input method and not from single key presses, so the
        // text is delivered as a committed string. The small ｂｃ has to match the stored Ｂｃ.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("ｂｃ"));
        QApplication::sendEvent(FindIn<QLineEdit>(w, "txtSName"), &typed);
    }) << Wanted([](const typBSO& b) { return GFnc_GetBushouName(b) == "ＡＢｃ"; });
}

void SearchWindowTest::conditionsFindWhatTheRecordsHold() {
    QFETCH(Setter, set);
    QFETCH(Wanted, wanted);
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    set(editor, window);
    PressIn(window, "btnSearch");
    // The setter needs the open window and may also change records, so the expected list is worked
    // out only now, from the scenario as the search saw it.
    QCOMPARE(window->results(), Generals(editor.scn(), wanted));
}

void SearchWindowTest::appearanceYearConditionOnTheEntries() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(2);
    SearchWindow* window = Open(editor, 1);
    // The year is taken from entry 1, so the condition is known to occur in the data whatever
    // years it holds.
    const int year = editor.tik()(1).appearanceYear + kYearBase;
    Type(window, "txtSData_7", QString::number(year));
    PressIn(window, "btnSearch");
    std::vector<int> expected;
    for (int k = 1; k <= editor.tik().count(); ++k) {
        if (editor.tik()(k).appearanceYear + kYearBase == year && !GFnc_GetTBushouName(editor.tik(), k).empty()) {
            expected.push_back(k);
        }
    }
    QVERIFY(!expected.empty());
    QCOMPARE(window->results(), expected);
}

void SearchWindowTest::gradeBoxesTickOneAtATimeAndUntickFreely() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    // The second tick must clear the first, since a general has a single cavalry grade to compare.
    Tick(window, "chkKiba_4");
    Tick(window, "chkKiba_1");
    for (int i = 0; i < 6; ++i) QCOMPARE(FindIn<QCheckBox>(window, QStringLiteral("chkKiba_%1").arg(i))->isChecked(), i == 1);
    // Ticking the same box again leaves none set. Unlike the season in the editor, a search
    // condition may be absent.
    Tick(window, "chkKiba_1");
    for (int i = 0; i < 6; ++i) QVERIFY(!FindIn<QCheckBox>(window, QStringLiteral("chkKiba_%1").arg(i))->isChecked());
    Tick(window, "chkGinou_2");
    QVERIFY(FindIn<QCheckBox>(window, "chkGinou_2")->isChecked());
    PressIn(window, "btnClear");
    QVERIFY(!FindIn<QCheckBox>(window, "chkGinou_2")->isChecked());
}

void SearchWindowTest::numberTooLargeEmptiesTheBox() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    auto* box = FindIn<QLineEdit>(window, "txtSData_0");
    // This number is beyond the range of a 32-bit integer, and the box is emptied rather than left
    // with a value that cannot be read.
    box->setText(QStringLiteral("99999999999"));
    QVERIFY(box->text().isEmpty());
    Type(window, "txtSData_0", "70000");  // above the spin range: kept, searched as typed
    QCOMPARE(box->text(), QStringLiteral("70000"));
    PressIn(window, "btnSearch");
    QVERIFY(window->results().empty());
}

void SearchWindowTest::resultLinesCarryTheNumberAndName() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    // The face number is chosen so that general 12 is the one result and the line's text can be
    // compared exactly.
    StoreRaw(editor, "faceNo", 12, 65000);
    Type(window, "txtSData_0", "65000");
    PressIn(window, "btnSearch");
    QCOMPARE(window->results(), std::vector<int>{12});
    QCOMPARE(FindIn<QListWidget>(window, "lstName")->item(0)->text(),
             QStringLiteral("012 - ") + QString::fromStdString(GFnc_GetBushouName(editor.scn(), 12)));
}

void SearchWindowTest::selectAllKeepsTheEditorOnItsGeneral() {
    EditorHarness editor;
    editor.ClickRow(NameList::kBushou, 1);
    // The raw store changes the record directly, so the row is clicked once more for the editor to
    // show it. The 7 then marks general 2 in the check further down.
    StoreRaw(editor, "politicsTalent", 2, 7);
    editor.ClickRow(NameList::kBushou, 1);
    SearchWindow* window = Open(editor, 0);
    Choose(window, "cmbDaimyou_0", 3);
    PressIn(window, "btnSearch");
    const std::vector<int> results = window->results();
    // With fewer than two results the test would not show that several rows become selected.
    QVERIFY(results.size() >= 2);
    PressIn(window, "btnSelectAll");
    QListWidget* list = editor.List(NameList::kBushou);
    QCOMPARE(SelectedRecords(list), results);
    // The selection now covers all the results, but the current row stays at 1. Jumping to the
    // first result would replace the values on display.
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(), QStringLiteral("7"));
    editor.ClearBox("txtDataBushou_8");
    // The typed loyalty goes to every general the search selected, which shows that the main list
    // treats this selection like one made by hand.
    editor.TypeKeys("txtDataBushou_8", "77");
    for (int n = 1; n <= kBushouCount; ++n) {
        const bool selected = std::find(results.begin(), results.end(), n) != results.end();
        if (selected) QCOMPARE(int(editor.scn().bso(n).loyalty), 77);
    }
}

void SearchWindowTest::selectPartTakesTheChosenResults() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    PressIn(window, "btnSelectPart");  // nothing found yet: nothing happens
    // General 1 is selected when the window opens, and pressing the button without results leaves
    // it so.
    QCOMPARE(SelectedRecords(editor.List(NameList::kBushou)), std::vector<int>{1});
    PressIn(window, "btnSearch");
    auto* results = FindIn<QListWidget>(window, "lstName");
    results->item(3)->setSelected(true);
    results->item(5)->setSelected(true);
    PressIn(window, "btnSelectPart");
    // Rows in the result list follow the order of results(), so rows 3 and 5 are its elements 3
    // and 5. The extra parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(SelectedRecords(editor.List(NameList::kBushou)), (std::vector<int>{window->results()[3], window->results()[5]}));
}

void SearchWindowTest::clickOnAResultShowsThatGeneral() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    SearchWindow* window = Open(editor, 0);
    Choose(window, "cmbDaimyou_0", 3);
    PressIn(window, "btnSearch");
    QVERIFY(window->results().size() >= 2);
    const int general = window->results()[1];
    // A click on a result acts at once, without either of the two select buttons, and leaves that
    // general as the whole selection.
    editor.ClickRow(FindIn<QListWidget>(window, "lstName"), 1);
    QListWidget* list = editor.List(NameList::kBushou);
    QCOMPARE(SelectedRecords(list), std::vector<int>{general});
    QCOMPARE(list->currentRow(), general - 1);
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(), QString::number(editor.scn().bso(general).politicsTalent));
}

void SearchWindowTest::tabChangeClosesTheWindow() {
    EditorHarness editor;
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(2);
    SearchWindow* window = Open(editor, 1);
    QVERIFY(window->isVisible());
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    QVERIFY(!window->isVisible());
    QCOMPARE(editor.window().form().gSearchMode, 0);
    window = Open(editor, 0);
    // Another scenario has other records, so the results no longer apply, and the window closes
    // here just as it does on a change of tab.
    editor.Choose("cmbScenario", 2);
    QVERIFY(!window->isVisible());
    QCOMPARE(editor.window().form().gSearchMode, 0);
}

QTEST_MAIN(SearchWindowTest)
#include "search_window_test.moc"
