// No edit by accident: the wheel over a control without the focus, a panel
// showing a value an edit elsewhere changed, a number too large for 32 bits,
// a name the game cannot write, a holder change that is refused.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "game/game_session.h"
#include "operations/list_lines.h"
#include "operations/transfers.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

constexpr NameList kGundanList = NameList::kGundan;
constexpr NameList kBushouList = NameList::kBushou;
constexpr NameList kKahouList = NameList::kKahou;
constexpr int kWheelStep = 120;

// The event goes straight to the widget, so neither the pointer's place nor the focus decides who
// receives it; the widget's own handling is what gets tested. Positive steps turn the wheel down:
// 3 steps give an angle delta of -360, and on a combo box a step down moves to the next entry.
void Wheel(QWidget* widget, int steps) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -kWheelStep * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Gives the number, counted from 1, of the first treasure held by a real general that also raises
// a value, or 0 when there is none. The increase must be above 0 because the tests rely on a move
// changing the holder's value.
int HeldTreasure(const typSCN& scn) {
    for (int k = 1; k <= kKahouCount; ++k) {
        if (scn.kah(k).holder >= 1 && scn.kah(k).holder <= kBushouCount && scn.kah(k).increase > 0) return k;
    }
    return 0;
}

}  // namespace

// Each test opens an EditorHarness of its own, so edits and undo steps do not carry over. Rows are
// counted from 0 and records from 1: row 2 is record 3.
class AccidentTest : public QObject {
    Q_OBJECT

private slots:
    void wheelChangesOnlyTheFocusedControl();
    void panelsShowValuesChangedElsewhere();
    void numberTooLargeFor32BitsShowsTheStoredValue();
    void nameTheGameCannotWriteSaysWhichCharacter();
    void refusedHolderChangeSaysWhichWereLeft();
};

void AccidentTest::wheelChangesOnlyTheFocusedControl() {
    EditorHarness editor;
    editor.ClickRow(kGundanList, 2);
    editor.ClickRow(kGundanList, 5, Qt::ControlModifier);
    auto* post = editor.Find<QComboBox>("cmbDataGundan_0");
    const int shown = post->currentIndex();
    const std::uint8_t stored = editor.scn().gnd(3).postNumber;
    // The direction is picked so that there is an entry to move to: down from entry 0, up from any
    // other. A step against the end of the list would leave the index alone and prove nothing.
    Wheel(post, shown == 0 ? 1 : -1);
    QCOMPARE(post->currentIndex(), shown);
    QCOMPARE(editor.scn().gnd(3).postNumber, stored);
    QCOMPARE(editor.document().undoStack().count(), 0);

    auto* list = editor.List(kBushouList);
    // The list is a scroll area, which takes its wheel events through the viewport, so the event
    // is sent there.
    Wheel(list->viewport(), 3);
    QCOMPARE(list->verticalScrollBar()->value(), 0);

    post->setFocus();
    QVERIFY(post->hasFocus() || QApplication::focusWidget() == post);
    // This is the same step as before, so the focus is the only difference between the two
    // outcomes.
    Wheel(post, shown == 0 ? 1 : -1);
    QVERIFY(post->currentIndex() != shown);
    QVERIFY(editor.scn().gnd(3).postNumber != stored);
}

// A treasure moved away from general g lowers his value; the general panel,
// seen again, shows the lower value, so its spin arrow steps from there.
void AccidentTest::panelsShowValuesChangedElsewhere() {
    EditorHarness editor;
    const int k = HeldTreasure(editor.scn());
    QVERIFY(k > 0);
    const int g = editor.scn().kah(k).holder;
    // A pointer to the member of the general that this treasure's category raises, so both
    // readings below are of the same field.
    const auto value = KahouValueField(editor.scn().kah(k).category);
    editor.ClickRow(kBushouList, g - 1);
    const int before = editor.scn().bso(g).*value;

    editor.ClickRow(kKahouList, k - 1);
    editor.Choose("cmbBushou_5", 0);  // nobody
    const int after = editor.scn().bso(g).*value;
    QVERIFY(after < before);

    // The general's row is not clicked again: only the tab changes, and the selection must still
    // be g with fresh numbers.
    editor.Find<QTabWidget>("tabORVEL")->setCurrentIndex(1);
    QCOMPARE(SelectedRecords(editor.List(kBushouList)), std::vector<int>{g});
    const QStringList shown = [&] {
        QStringList texts;
        // Which of these boxes shows the value depends on the treasure's category, so all eight
        // are read.
        for (int i = 0; i <= 7; ++i) texts << editor.Find<QLineEdit>(QStringLiteral("txtDataBushou_%1").arg(i))->text();
        return texts;
    }();
    QVERIFY(shown.contains(QString::number(after)));
    QVERIFY(!shown.contains(QString::number(before)) || before == after);
}

// The pasted 99999999999 is above 2147483647, the largest signed 32-bit number. The box must
// return to its stored text with no message and no undo step.
void AccidentTest::numberTooLargeFor32BitsShowsTheStoredValue() {
    struct Box {
        const char* name;
        std::vector<std::pair<NameList, int>> clicks;  // list, row
    };
    for (const Box& box : {Box{"txtDataShiro_6", {{NameList::kShiro, 11}}},
                           Box{"txtDataGaikou_0", {{NameList::kGaikouFirst, 1}, {NameList::kGaikouSecond, 3}}}}) {
        EditorHarness editor;
        for (const auto& [list, row] : box.clicks) editor.ClickRow(list, row);
        const QString stored = editor.Find<QLineEdit>(box.name)->text();
        editor.Paste(box.name, "99999999999");
        QCOMPARE(editor.Find<QLineEdit>(box.name)->text(), stored);
        QVERIFY(editor.platform.messages.empty());
        QCOMPARE(editor.document().undoStack().count(), 0);
    }
}

void AccidentTest::nameTheGameCannotWriteSaysWhichCharacter() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    struct Rename {
        NameList list;
        int row;
        std::vector<std::string> answers;
    };
    // The second case answers two prompts: "ab" can be written, "c😀d" cannot. The message names
    // only the offending character, and the first answer must not be stored by itself.
    for (const Rename& rename : {Rename{NameList::kShiro, 4, {"城😀"}}, Rename{kBushouList, 9, {"ab", "c😀d"}}, Rename{kKahouList, 0, {"😀"}}}) {
        editor.platform.messages.clear();
        // Answers are queued before the double click, because the prompts open while it is being
        // handled.
        for (const std::string& answer : rename.answers) editor.platform.AnswerNextInput(answer);
        editor.DoubleClickRow(rename.list, rename.row);
        QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{"「😀」はゲームの文字で書けません。"});
        QCOMPARE(editor.platform.messages[0].title, std::string("入力エラー"));
    }
    QVERIFY(editor.scn() == before);
}

void AccidentTest::refusedHolderChangeSaysWhichWereLeft() {
    int refused = 0;
    int free = 0;
    int refuser = 0;
    // The folder is prepared before the window shows it. The lambda also fills in the three
    // numbers the rest of the test uses, which is why they are declared ahead of the harness.
    EditorHarness editor([&](const std::filesystem::path& folder) {
        GameSession session = LoadSession(folder);
        typSCN& scn = session.data.scn[0];
        refused = HeldTreasure(scn);
        // General 1 or 2, whichever does not hold the treasure already; otherwise the change would
        // not be a move.
        refuser = scn.kah(refused).holder == 1 ? 2 : 1;
        // At 255 the value has no room for the treasure's increase, so this general has to refuse
        // it.
        scn.bso(refuser).*KahouValueField(scn.kah(refused).category) = 255;
        // The neighbouring treasure, going back to 1 after the last one. With an increase of 0 it
        // fits even a general whose value is full.
        free = refused == kKahouCount ? 1 : refused + 1;
        scn.kah(free).increase = 0;
        // The session is local to the lambda, so the changes reach the editor only through the
        // saved files.
        GSub_SaveSndata(session);
    });
    editor.ClickRow(kKahouList, std::min(refused, free) - 1);
    editor.ClickRow(kKahouList, std::max(refused, free) - 1, Qt::ControlModifier);
    editor.Choose("cmbBushou_5", refuser);
    // The change is not all or nothing: the treasure that fits moves, the other stays, and one
    // message lists only the one left behind.
    QCOMPARE(editor.scn().kah(free).holder, refuser);
    QVERIFY(editor.scn().kah(refused).holder != refuser);
    QCOMPARE(editor.platform.messages.size(), std::size_t{1});
    const std::string& text = editor.platform.messages[0].text;
    QVERIFY(text.find(ListLine(refused, GFnc_GetKahouName(editor.scn(), refused))) != std::string::npos);
    QVERIFY(text.find(ListLine(free, GFnc_GetKahouName(editor.scn(), free))) == std::string::npos);
}

QTEST_MAIN(AccidentTest)
#include "accident_test.moc"
