// The shell: scenario choice, tabs, name lists with their selection and
// search, double clicks, renames and their relabels.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "operations/diplomacy.h"
#include "operations/picker_members.h"
#include "operations/shown_values.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

// Expected values are mostly read from the loaded scenario through the same name and value
// functions the program offers, not written as constants, so the tests hold for other data as
// well. Each test starts with a fresh EditorHarness.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void scenarioSwitchRefillsEveryListAndKeepsTheTabs();
    void diplomacyShowsThePairOneOneAfterTheFirstRefresh();
    void diplomacyListWithoutFocusGetsItsFirstEntry();
    void shiftAndCtrlClicksExtendTheSelection();
    void provinceListHoldsOneSelection();
    void searchFindsTheNextNameAndWrapsAround();
    void searchIgnoresNumbersAndEmptyText();
    void enterInTheSearchBoxSearches();
    void doubleClickOnADaimyouSelectsItsGeneral();
    void doubleClickOnADaimyouWithoutGeneralStaysOnTheTab();
    void renamingACastleRelabelsItsLineAndEveryPicker();
    void cancelledRenameChangesNothing();
    void renamingAGeneralRelabelsHisDaimyouAndCorps();
    void tabOrScenarioChangeClosesTheSearchWindow();
    void exitClosesTheWindowAndTheSearchWindow();
};

void ShellTest::scenarioSwitchRefillsEveryListAndKeepsTheTabs() {
    EditorHarness editor;
    // The tabs and the list of generals are first moved away from their starting places. Otherwise
    // kept tabs and a list reset to its first row could not be told from a switch that did
    // nothing.
    editor.Find<QTabWidget>("tabDetail")->setCurrentIndex(2);
    editor.ClickRow(NameList::kBushou, 10);
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(3);

    editor.Choose("cmbScenario", 2);
    QCOMPARE(editor.document().currentScenario(), 2);
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 3);
    QCOMPARE(editor.Find<QTabWidget>("tabDetail")->currentIndex(), 2);
    // The length of this list depends on the scenario, so its count shows that it was refilled
    // from scenario 2.
    QCOMPARE(editor.List(NameList::kTBushou)->count(), editor.document().session().data.tik[2].count());
    for (int k = 0; k < kNameListCount; ++k) {
        QListWidget* list = editor.List(static_cast<NameList>(k));
        // Focus and selection are checked separately, because a list can have a current row
        // without having it selected.
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(SelectedRecords(list), std::vector<int>{1});
    }
    const typSCN& scn = editor.document().session().data.scn[2];
    // The panel must follow the reset list: it shows general 1 of the new scenario, not the
    // general of row 10 clicked before the switch.
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(), QString::number(scn.bso(1).politicsTalent));
    QCOMPARE(editor.List(NameList::kBushou)->item(0)->text(), ToQt(ListLine(1, GFnc_GetBushouName(scn, 1))));
}

void ShellTest::diplomacyShowsThePairOneOneAfterTheFirstRefresh() {
    EditorHarness editor;
    auto* friendship = editor.Find<QLineEdit>("txtDataGaikou_0");
    // The stored friendship goes through GFnc_GetYuukoudo to become the number shown, so the raw
    // value must not be compared with the text.
    QCOMPARE(friendship->text(), QString::number(GFnc_GetYuukoudo(GaikouFriendship(editor.scn(), 1, 1), false)));
    // The pair is daimyo 1 with himself, for which the box is shown but cannot be edited.
    QVERIFY(!friendship->isEnabled());
    // Row 2 picks daimyo 3 in the first list while the second stays on 1. The pair (3, 1) has two
    // different members, so the box opens.
    editor.ClickRow(NameList::kGaikouFirst, 2);
    QVERIFY(friendship->isEnabled());
    QCOMPARE(friendship->text(), QString::number(GFnc_GetYuukoudo(GaikouFriendship(editor.scn(), 3, 1), false)));
}

void ShellTest::diplomacyListWithoutFocusGetsItsFirstEntry() {
    EditorHarness editor;
    // Row -1 takes the focus away, leaving the pair without its second member until the next
    // click.
    editor.List(NameList::kGaikouSecond)->setCurrentRow(-1);
    editor.ClickRow(NameList::kGaikouFirst, 4);
    QCOMPARE(FocusedRecord(editor.List(NameList::kGaikouSecond)), std::optional<int>(1));
    // Row 4 is daimyo 5, and with the first entry filled in for the second list the pair is (5,
    // 1).
    QCOMPARE(editor.Find<QLineEdit>("txtDataGaikou_0")->text(),
             QString::number(GFnc_GetYuukoudo(GaikouFriendship(editor.scn(), 5, 1), false)));
}

void ShellTest::shiftAndCtrlClicksExtendTheSelection() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    // Shift selects from the row clicked before, so rows 1 to 3 give records 2, 3 and 4. The Ctrl
    // click then adds record 7 and moves the focus to it.
    editor.ClickRow(NameList::kDaimyou, 3, Qt::ShiftModifier);
    editor.ClickRow(NameList::kDaimyou, 6, Qt::ControlModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)), (std::vector<int>{2, 3, 4, 7}));
    QCOMPARE(FocusedRecord(editor.List(NameList::kDaimyou)), std::optional<int>(7));
    // A Ctrl click on a selected row removes just that one: record 4 leaves and the others stay.
    editor.ClickRow(NameList::kDaimyou, 3, Qt::ControlModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)), (std::vector<int>{2, 3, 7}));
}

void ShellTest::provinceListHoldsOneSelection() {
    EditorHarness editor;
    editor.ClickRow(NameList::kKuni, 2);
    // In a list with extended selection this would give records 3 and 6; here the second click
    // replaces the first.
    editor.ClickRow(NameList::kKuni, 5, Qt::ControlModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kKuni)), std::vector<int>{6});
}

void ShellTest::searchFindsTheNextNameAndWrapsAround() {
    EditorHarness editor;
    const QString name = ToQt(GFnc_GetBushouName(editor.scn(), 5));
    // Selects 21 rows with the focus on row 120, well below the general searched for. The search
    // must then wrap, and must replace a selection of many rows by the single hit.
    editor.ClickRow(NameList::kBushou, 100);
    editor.ClickRow(NameList::kBushou, 120, Qt::ShiftModifier);
    editor.TypeText("txtSearch_6", name);
    QCOMPARE(editor.Find<QLineEdit>("txtSearch_6")->text(), name);
    editor.Press("btnSearch_6");
    // Only above the focused entry: found in the second pass, alone selected.
    const int found = editor.List(NameList::kBushou)->currentRow();
    // The bound is not an exact row, because a general before record 5 may have a name that
    // contains the same text and is then found first.
    QVERIFY(found <= 4);
    // A line starts with three digits and " - ", six characters in all, so mid(6) leaves the name
    // alone.
    QVERIFY(editor.List(NameList::kBushou)->item(found)->text().mid(6).contains(name));
    QCOMPARE(SelectedRecords(editor.List(NameList::kBushou)), std::vector<int>{found + 1});
    // The panel is compared with the record found, which shows that the search refreshes it as a
    // click would.
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(),
             QString::number(editor.scn().bso(found + 1).politicsTalent));
}

void ShellTest::searchIgnoresNumbersAndEmptyText() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 3);
    // "012" stands at the start of the line of record 12. If the search looked at whole lines
    // instead of names it would jump there, but record 4 must stay selected.
    editor.TypeKeys("txtSearch_0", "012");
    editor.Press("btnSearch_0");
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)), std::vector<int>{4});
    // An empty text is contained in any name, so without a rule of its own it would move the
    // selection to the next entry.
    editor.Find<QLineEdit>("txtSearch_0")->clear();
    editor.Press("btnSearch_0");
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)), std::vector<int>{4});
}

void ShellTest::enterInTheSearchBoxSearches() {
    EditorHarness editor;
    const int last = editor.List(NameList::kShiro)->count() - 1;
    editor.ClickRow(NameList::kShiro, last);
    const QString name = ToQt(GFnc_GetShiroName(editor.scn(), 1));
    editor.TypeText("txtSearch_2", name);
    // The key goes to the search box itself and the button is not pressed, so the search can only
    // come from Enter.
    QTest::keyClick(editor.Find<QLineEdit>("txtSearch_2"), Qt::Key_Return);
    // From the last entry the search starts at the first.
    QCOMPARE(editor.List(NameList::kShiro)->currentRow(), 0);
}

void ShellTest::doubleClickOnADaimyouSelectsItsGeneral() {
    EditorHarness editor;
    const int general = editor.scn().dmo(3).daimyouBushou;
    // Guards the test data: a daimyo without a general would take the other path, where the tab
    // does not change.
    QVERIFY(general >= 1 && general <= kBushouCount);
    editor.DoubleClickRow(NameList::kDaimyou, 2);
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 1);
    QCOMPARE(SelectedRecords(editor.List(NameList::kBushou)), std::vector<int>{general});
    QCOMPARE(FocusedRecord(editor.List(NameList::kBushou)), std::optional<int>(general));
}

void ShellTest::doubleClickOnADaimyouWithoutGeneralStaysOnTheTab() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 2);
    // Entry 0 of the picker means no general and is stored as kNone16. The line then keeps its
    // number but has no name after it.
    editor.Choose("cmbBushou_0", 0);
    QCOMPARE(editor.scn().dmo(3).daimyouBushou, kNone16);
    QCOMPARE(editor.List(NameList::kDaimyou)->item(2)->text(), QStringLiteral("003 - "));
    editor.DoubleClickRow(NameList::kDaimyou, 2);
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 0);
    // The tab stays where it is, yet the list of generals must end with nothing selected, so that
    // no unrelated general appears to be the answer.
    QVERIFY(SelectedRecords(editor.List(NameList::kBushou)).empty());
}

void ShellTest::renamingACastleRelabelsItsLineAndEveryPicker() {
    EditorHarness editor;
    const std::string old = GFnc_GetShiroName(editor.scn(), 5);
    // The answer has to be set before the double click, since the rename asks for its text while
    // the click is handled.
    editor.platform.AnswerNextInput("ab");
    editor.DoubleClickRow(NameList::kShiro, 4);
    QCOMPARE(editor.platform.inputs.size(), 1u);
    QCOMPARE(editor.platform.inputs[0].prompt, std::string("城名を入力してください。"));
    QCOMPARE(editor.platform.inputs[0].title, std::string("城名変更"));
    QCOMPARE(editor.platform.inputs[0].defaultText, old);
    // The half-width letters typed are stored as full-width ones.
    QCOMPARE(GFnc_GetShiroName(editor.scn(), 5), std::string("ａｂ"));
    // Two characters fill name[0] and name[1], and the zero behind them ends the name, so nothing
    // of a longer old name is read.
    QCOMPARE(editor.scn().sro(5).name[2], 0);
    QCOMPARE(editor.List(NameList::kShiro)->item(4)->text(), QStringLiteral("005 - ａｂ"));
    for (int i = 0; i < kCmbShiroMembers; ++i) {
        // The pickers have an entry ahead of record 1, so castle 5 is item 5 here but item 4 in
        // the list above.
        QCOMPARE(editor.Find<QComboBox>(QStringLiteral("cmbShiro_%1").arg(i))->itemText(5), QStringLiteral("005 - ａｂ"));
    }
}

void ShellTest::cancelledRenameChangesNothing() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    const QString line = editor.List(NameList::kKahou)->item(2)->text();
    editor.DoubleClickRow(NameList::kKahou, 2);  // the input box is cancelled
    // An answer of spaces alone counts as no name and must be dropped like a cancelled one.
    editor.platform.AnswerNextInput("   ");
    editor.DoubleClickRow(NameList::kKahou, 2);
    // Two recorded questions prove that both double clicks did reach the input box, so the
    // unchanged data is not due to clicks that went nowhere.
    QCOMPARE(editor.platform.inputs.size(), 2u);
    QVERIFY(editor.scn() == before);
    QCOMPARE(editor.List(NameList::kKahou)->item(2)->text(), line);
}

void ShellTest::renamingAGeneralRelabelsHisDaimyouAndCorps() {
    EditorHarness editor;
    const int daimyou = 1;
    const int general = editor.scn().dmo(daimyou).daimyouBushou;
    std::vector<int> corps;
    // Collects the corps led by this general before the rename, because their lines show the name
    // of the leader and must change with it.
    for (int n = 1; n <= kGundanCount; ++n) {
        if (editor.scn().gnd(n).leader == general) corps.push_back(n);
    }
    // With no corps found, the last loop would check nothing and still pass.
    QVERIFY(!corps.empty());
    // The answers are used in the order they are set: the first for the family name, the second
    // for the given name. Joined and widened they give the four characters expected below.
    editor.platform.AnswerNextInput("ab");
    editor.platform.AnswerNextInput("cd");
    editor.DoubleClickRow(NameList::kBushou, general - 1);
    QCOMPARE(editor.platform.inputs[0].prompt, std::string("武将の姓を入力してください。"));
    QCOMPARE(editor.platform.inputs[1].prompt, std::string("武将の名を入力してください。"));
    const QString name = QStringLiteral("ａｂｃｄ");
    QCOMPARE(editor.List(NameList::kBushou)->item(general - 1)->text().mid(6), name);
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_3")->itemText(general).mid(6), name);
    // The same daimyo is listed in three places, and all three lines take their name from his
    // general.
    for (NameList k : {NameList::kDaimyou, NameList::kGaikouFirst, NameList::kGaikouSecond}) QCOMPARE(editor.List(k)->item(daimyou - 1)->text(), QStringLiteral("001 - ") + name);
    QCOMPARE(editor.Find<QComboBox>("cmbDaimyou_7")->itemText(daimyou), QStringLiteral("001 - ") + name);
    for (int n : corps) {
        QCOMPARE(editor.List(NameList::kGundan)->item(n - 1)->text().mid(6), name);
        QCOMPARE(editor.Find<QComboBox>("cmbGundan_2")->itemText(n).mid(6), name);
    }
}

void ShellTest::tabOrScenarioChangeClosesTheSearchWindow() {
    EditorHarness editor;
    for (int step = 0; step < 2; ++step) {
        auto* search = new QWidget(&editor.window(), Qt::Window);
        // Closing such a widget only schedules its deletion, which is why its visibility can still
        // be read right after the step.
        search->setAttribute(Qt::WA_DeleteOnClose);
        search->show();
        editor.window().form().searchWindow = search;
        // Set to a value other than 0, so that the reset by the change of tab or scenario can be
        // seen.
        editor.window().form().gSearchMode = 1;
        if (step == 0) {
            // The tab widget signals only a real change of index, so the step has to leave the
            // current tab.
            editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
        } else {
            editor.Choose("cmbScenario", 1);
        }
        QVERIFY(!search->isVisible());
        QCOMPARE(editor.window().form().gSearchMode, 0);
    }
}

void ShellTest::exitClosesTheWindowAndTheSearchWindow() {
    EditorHarness editor;
    // This window is not deleted on closing, so the test can still ask for its visibility after
    // the exit.
    auto* search = new QWidget(&editor.window(), Qt::Window);
    search->show();
    editor.window().form().searchWindow = search;
    editor.Press("btnExit");
    QVERIFY(!editor.window().isVisible());
    QVERIFY(!search->isVisible());
    // Leaving must not raise a message, which would keep a user waiting for an answer.
    QVERIFY(editor.platform.messages.empty());
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
