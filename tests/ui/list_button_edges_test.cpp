// The appearance list buttons as a user reaches them: Ctrl held during the
// click itself, presses with nothing selected, and presses after the
// scenario was switched.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "game/game_session.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// The scenario with the shortest appearance list of the sample (38 entries).
constexpr int kShortListScenario = 5;

// The first click is plain and drops the selection the list already had; the Ctrl+clicks then add
// to it. An empty `rows` clicks nothing and leaves the old selection in place.
void SelectRows(const EditorHarness& editor, const std::vector<int>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        editor.ClickRow(NameList::kTBushou, rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
}

}  // namespace

// These tests compare whole records before and after a press, not just the lines on screen. Rows
// and scenario indexes count from 0, records from 1, hence the + 1 wherever a row is used to look
// up an entry.
class ListButtonEdgesTest : public QObject {
    Q_OBJECT

private slots:
    void movesTakeCtrlFromTheClick_data();
    void movesTakeCtrlFromTheClick();
    void buttonsDoNothingWithoutASelection();
    void buttonsWorkOnTheScenarioShown();
};

void ListButtonEdgesTest::movesTakeCtrlFromTheClick_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ctrlClick");  // false: click() from code
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<std::vector<int>>("selectedAfter");
    // Ten places up from rows 5 and 6 would lie above the list, so the two stop at rows 0 and 1
    // and keep their order.
    QTest::newRow("Ctrl+click ↑ piles at the top") << "btnMoveUp_0" << true << std::vector<int>{5, 6}
                                                   << std::vector<int>{0, 1};
    QTest::newRow("Ctrl+click ↑ moves ten") << "btnMoveUp_0" << true << std::vector<int>{15} << std::vector<int>{5};
    QTest::newRow("Ctrl+click ↓ moves ten") << "btnMoveDown_0" << true << std::vector<int>{2} << std::vector<int>{12};
    // Ctrl makes no difference to this button: row 20 goes to 0, not to 10.
    QTest::newRow("Ctrl+click ↑↑ still goes to the top") << "btnMoveUp_1" << true << std::vector<int>{20}
                                                         << std::vector<int>{0};
    // The rows were picked with Ctrl; the press itself carries no key.
    QTest::newRow("click() ↑ after Ctrl-picked rows moves one") << "btnMoveUp_0" << false << std::vector<int>{3, 8}
                                                                << std::vector<int>{2, 7};
}

void ListButtonEdgesTest::movesTakeCtrlFromTheClick() {
    QFETCH(QString, button);
    QFETCH(bool, ctrlClick);
    QFETCH(std::vector<int>, selected);
    QFETCH(std::vector<int>, selectedAfter);
    EditorHarness editor;
    // The scenario is chosen before the copy is taken, because editor.tik() gives the appearance
    // list of the scenario shown.
    editor.Choose("cmbScenario", kShortListScenario);
    const typTIK before = editor.tik();
    SelectRows(editor, selected);
    auto* pressed = editor.Find<QPushButton>(button);
    // mouseClick carries Ctrl in the event itself, while click() sends no key at all. The second
    // way shows that Ctrl from picking the rows does not linger and turn a move of one into a move
    // of ten.
    if (ctrlClick) {
        QTest::mouseClick(pressed, Qt::LeftButton, Qt::ControlModifier);
    } else {
        pressed->click();
    }
    QCOMPARE(GFnc_GetSelIndexes(editor.List(NameList::kTBushou)), selectedAfter);
    // Both vectors run in step: with {3, 8} and {2, 7}, old entry 4 must now be entry 3 and old
    // entry 9 entry 8, each unchanged in all its fields.
    for (std::size_t i = 0; i < selected.size(); ++i) {
        QVERIFY(editor.tik()(selectedAfter[i] + 1) == before(selected[i] + 1));
    }
}

void ListButtonEdgesTest::buttonsDoNothingWithoutASelection() {
    EditorHarness editor;
    editor.ClickRow(NameList::kTBushou, 0, Qt::ControlModifier);  // unselects the only selected entry
    QVERIFY(GFnc_GetSelIndexes(editor.List(NameList::kTBushou)).empty());
    // This is a copy of the session's data, so later presses cannot alter it.
    const GameData before = editor.document().session().data;
    // The buttons are pressed in a row on the same editor, and the checks follow once at the end.
    // An export or import that went ahead would also show up in the message list, which has to
    // stay empty.
    for (const char* button : {"btnRegist", "btnDelete", "btnMoveUp_0", "btnMoveUp_1", "btnMoveDown_0",
                               "btnMoveDown_1", "btnClear_4", "btnExport_2", "btnImport_2"}) {
        editor.Find<QPushButton>(button)->click();
    }
    QVERIFY(editor.document().session().data.tik == before.tik);
    QVERIFY(editor.document().session().data.scn == before.scn);
    QVERIFY(editor.platform.messages.empty());
    QCOMPARE(editor.List(NameList::kTBushou)->count(), before.tik[0].count());
}

void ListButtonEdgesTest::buttonsWorkOnTheScenarioShown() {
    EditorHarness editor;
    const GameData before = editor.document().session().data;
    // Two rows are selected here so that a selection carried over to the next scenario would show:
    // Delete would then remove two entries instead of one.
    SelectRows(editor, {2, 3});
    editor.Choose("cmbScenario", 1);  // the refill selects entry 1 of scenario 2
    editor.Press("btnDelete");
    const GameData& after = editor.document().session().data;
    // The scenario left behind must keep both its list and its records, although rows were
    // selected in it last.
    QVERIFY(after.tik[0] == before.tik[0]);
    QVERIFY(after.scn[0] == before.scn[0]);
    QCOMPARE(after.tik[1].count(), before.tik[1].count() - 1);
    // Entry 1 was the one deleted, so the old entry 2 has moved up into its place.
    QVERIFY(after.tik[1](1) == before.tik[1](2));
    // The count stored in the scenario's evt block has to follow the length of the list.
    QCOMPARE(int(after.scn[1].evt.tbushouCount), before.tik[1].count() - 1);
    // Going back checks the display as well: the count box and the list must be refilled from
    // scenario 1 and show no trace of the deletion.
    editor.Choose("cmbScenario", 0);
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_1")->text(), QString::number(before.scn[0].evt.tbushouCount));
    QCOMPARE(editor.List(NameList::kTBushou)->count(), before.tik[0].count());
}

QTEST_MAIN(ListButtonEdgesTest)
#include "list_button_edges_test.moc"
