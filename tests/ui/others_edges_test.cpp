// その他 as a user drives it beyond the listed cases: holders the picker has
// no entry for, the spin arrows at their limits, pasted and Japanese text in
// the numeric boxes, names that cannot be stored, Shift-selected ranges, the
// sixteen event captions and the order Tab moves through the tab.
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "game/game_session.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;
namespace fs = std::filesystem;

namespace {

// Generals are numbered from 1, so kBushouCount is itself a valid holder and this is the smallest
// number that is not.
constexpr std::uint16_t kFirstBeyondGenerals = kBushouCount + 1;

// Treasures 1..3 and court rank 1 name holders the general picker has no entry for.
void HoldersBeyondTheGenerals(const fs::path& folder) {
    // The harness takes this function and hands it a game folder, so the odd holders are written
    // to disk here and reach the editor by the normal load.
    GameSession session = LoadSession(folder);
    typSCN& scn = session.data.scn[0];
    // Three different cases: just past the last general, the marker for no holder, and a number
    // well away from both. A picker that tested only for kNone16 would get the first and third
    // wrong.
    scn.kah(1).holder = kFirstBeyondGenerals;
    scn.kah(2).holder = kNone16;
    scn.kah(3).holder = 600;
    scn.kni(1).holder = kFirstBeyondGenerals;
    GSub_SaveSndata(session);
}

// The two arrows are found as child buttons of the spin widget, and their order counts: the first
// is taken as up, the second as down.
void ClickArrow(const EditorHarness& editor, const QString& spin, bool up) {
    const QList<QToolButton*> arrows = editor.Find<QWidget>(spin)->findChildren<QToolButton*>();
    QTest::mouseClick(arrows.at(up ? 0 : 1), Qt::LeftButton);
}

// Reads back the record value behind a box. The year is stored as an offset, so 255 comes back as
// 1709. A name that matches no line above falls through to extra17, so a new box needs its own
// line here.
int StoredOf(const EditorHarness& editor, const QString& box) {
    if (box == "txtScenario_0") return editor.scn().hed.startYear + kYearBase;
    if (box == "txtScenario_1") return editor.scn().evt.tbushouCount;
    if (box == "txtDataKahou_0") return editor.scn().kah(1).category;
    if (box == "txtDataKahou_1") return editor.scn().kah(1).picture;
    if (box == "txtDataKahou_2") return editor.scn().kah(1).increase;
    if (box == "txtDataKanni_0") return editor.scn().kni(1).grade;
    if (box == "txtDataKanni_1") return editor.scn().kni(1).increase;
    return editor.scn().kni(1).extra17;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. Each test builds its own EditorHarness, so edits made in one do not
// reach the next.
class OthersEdgesTest : public QObject {
    Q_OBJECT

private slots:
    void holdersBeyondTheGeneralsShowNone();
    void spinArrowsStopAtTheirLimits_data();
    void spinArrowsStopAtTheirLimits();
    void pastedOrJapaneseTextStoresNothing();
    void namesThatCannotBeStoredChangeNothing();
    void shiftSelectedRangeTakesEveryEdit();
    void eventBoxesCarryTheirCaptions();
    void tabMovesThroughEachFrameAsItReads();
};

void OthersEdgesTest::holdersBeyondTheGeneralsShowNone() {
    EditorHarness editor(HoldersBeyondTheGenerals);
    // List rows count from 0 and records from 1, so rows 0 to 2 are treasures 1 to 3.
    for (int row : {0, 1, 2}) {
        editor.ClickRow(NameList::kKahou, row);
        QCOMPARE(editor.Find<QComboBox>("cmbBushou_5")->currentIndex(), 0);
        QCOMPARE(editor.Find<QComboBox>("cmbBushou_5")->currentText(), QStringLiteral("000 - なし"));
    }
    editor.ClickRow(NameList::kKanni, 0);
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_6")->currentIndex(), 0);
    // Showing it wrote nothing back.
    QCOMPARE(editor.scn().kah(1).holder, kFirstBeyondGenerals);
    // The picker shows entry 0 for this treasure, yet 600 must stay in the record: the fallback is
    // for display only, and merely looking at a row must not turn the holder into nobody.
    QCOMPARE(editor.scn().kah(3).holder, std::uint16_t{600});
    QCOMPARE(editor.scn().kni(1).holder, kFirstBeyondGenerals);
}

// Both limits are inclusive and are checked against the spin widget as well as against what gets
// stored.
void OthersEdgesTest::spinArrowsStopAtTheirLimits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // The year range spans 256 values, the offsets 0 to 255 from 1454.
    QTest::newRow("開始年") << "txtScenario_0" << 1454 << 1709;
    QTest::newRow("未登場武将数") << "txtScenario_1" << 1 << 999;
    QTest::newRow("分類") << "txtDataKahou_0" << 0 << 23;
    QTest::newRow("画像") << "txtDataKahou_1" << 0 << 21;
    QTest::newRow("家宝 上昇") << "txtDataKahou_2" << 1 << 10;
    QTest::newRow("位階") << "txtDataKanni_0" << 0 << 22;
    QTest::newRow("官位 上昇") << "txtDataKanni_1" << 1 << 10;
    QTest::newRow("？") << "txtDataKanni_2" << 0 << 255;
}

// One below the maximum, up twice: the maximum, stored; the mirror at the minimum.
void OthersEdgesTest::spinArrowsStopAtTheirLimits() {
    QFETCH(QString, box);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    EditorHarness editor;
    // A box and its spin widget differ only in the first three letters: txtDataKahou_0 goes with
    // updDataKahou_0.
    const QString spin = QString(box).replace(0, 3, QStringLiteral("upd"));
    QCOMPARE(editor.Find<SpinButton>(spin)->minimum(), minimum);
    QCOMPARE(editor.Find<SpinButton>(spin)->maximum(), maximum);
    editor.ClearBox(box);
    // For 分類 this types 22; the first click gives 23 and the second has to leave it there. No list
    // row is clicked, so the test relies on treasure 1 and rank 1 being the records the boxes edit
    // when the window opens.
    editor.TypeKeys(box, QString::number(maximum - 1));
    ClickArrow(editor, spin, true);
    ClickArrow(editor, spin, true);
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), QString::number(maximum));
    QCOMPARE(StoredOf(editor, box), maximum);
    editor.ClearBox(box);
    // With a minimum of 0 this types 1, and the second click down must stay at 0 and not wrap
    // round or go negative.
    editor.TypeKeys(box, QString::number(minimum + 1));
    ClickArrow(editor, spin, false);
    ClickArrow(editor, spin, false);
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), QString::number(minimum));
    QCOMPARE(StoredOf(editor, box), minimum);
}

void OthersEdgesTest::pastedOrJapaneseTextStoresNothing() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    editor.ClickRow(NameList::kKahou, 0);
    // Full-width digits, digits followed by a letter, and kanji numerals. The whole text has to be
    // refused: 12a must not be cut down to 12.
    for (const QString& text : {QStringLiteral("１２"), QStringLiteral("12a"), QStringLiteral("十二")}) {
        editor.ClearBox("txtDataKahou_0");
        editor.Paste("txtDataKahou_0", text);
        editor.ClearBox("txtScenario_0");
        editor.Paste("txtScenario_0", text);
    }
    editor.ClearBox("txtDataKanni_2");
    editor.TypeText("txtDataKanni_2", QStringLiteral("じゅう"));
    // One comparison after all the attempts is enough, because nothing in between would restore a
    // value stored by mistake. The boxes were also emptied along the way, so it covers clearing a
    // box too.
    QVERIFY(editor.scn() == before);
    // The counter-check: plain digits pasted into the same box are stored. Without it the
    // comparison above would also hold if pasting did nothing at all.
    editor.ClearBox("txtDataKahou_0");
    editor.Paste("txtDataKahou_0", QStringLiteral("12"));
    QCOMPARE(editor.scn().kah(1).category, std::uint8_t{12});
}

void OthersEdgesTest::namesThatCannotBeStoredChangeNothing() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    const QString kahouLine = editor.List(NameList::kKahou)->item(1)->text();
    // The answer has to be queued before the double click, since the double click is what asks for
    // the new name.
    editor.platform.AnswerNextInput("\xF0\x9F\x98\x80");  // an emoji has no code-page-932 form
    editor.DoubleClickRow(NameList::kKahou, 1);
    editor.platform.AnswerNextInput("");  // cancelled
    editor.DoubleClickRow(NameList::kKanni, 1);
    QVERIFY(editor.scn() == before);
    QCOMPARE(editor.List(NameList::kKahou)->item(1)->text(), kahouLine);
    // Exactly one message for two attempts: the name that cannot be written is reported, the
    // cancelled one passes silently.
    QCOMPARE(editor.platform.MessageTexts(), std::vector<std::string>{"「\xF0\x9F\x98\x80」はゲームの文字で書けません。"});
    editor.platform.messages.clear();

    editor.platform.AnswerNextInput("abcdefgh");  // six characters are kept
    // Row 249 is rank 250. The answer is both widened and cut, so abcdefgh ends as the six
    // full-width letters a to f in the record and in the list line.
    editor.DoubleClickRow(NameList::kKanni, 249);
    QCOMPARE(GFnc_GetKanniName(editor.scn(), 250), std::string("ａｂｃｄｅｆ"));
    QCOMPARE(editor.List(NameList::kKanni)->item(249)->text(), QStringLiteral("250 - ａｂｃｄｅｆ"));
}

void OthersEdgesTest::shiftSelectedRangeTakesEveryEdit() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    editor.ClickRow(NameList::kKahou, 115);
    editor.ClickRow(NameList::kKahou, kKahouCount - 1, Qt::ShiftModifier);  // 116..120, the last one included
    // The box may start either way, so the test remembers its state and expects every selected
    // treasure to end with the opposite one.
    const bool lost = editor.Find<QCheckBox>("chkDataKahou_0")->isChecked();
    editor.Tick("chkDataKahou_0");
    editor.ClearBox("txtDataKahou_1");
    // Typed as 2 and then 21, both within 0 to 21, so the second value replaces the first in all
    // five records.
    editor.TypeKeys("txtDataKahou_1", "21");
    for (int k = 116; k <= kKahouCount; ++k) {
        QCOMPARE((editor.scn().kah(k).flags & 0x80) != 0, !lost);
        // The low seven bits are compared record by record, because the selected treasures need
        // not share them; copying one whole flag byte to the range would fail here.
        QCOMPARE(editor.scn().kah(k).flags & 0x7F, before.kah(k).flags & 0x7F);
        QCOMPARE(editor.scn().kah(k).picture, std::uint8_t{21});
    }
    // Treasure 115 sits just above the range and shows that the selection does not start one row
    // early.
    QVERIFY(editor.scn().kah(115) == before.kah(115));

    editor.ClickRow(NameList::kKanni, 247);
    editor.ClickRow(NameList::kKanni, kKanniCount - 1, Qt::ShiftModifier);
    editor.ClearBox("txtDataKanni_2");
    editor.TypeKeys("txtDataKanni_2", "256");  // 2, 25, then 256 beyond 255
    // The refused third key leaves the last accepted value, 25, and does not clamp to 255.
    for (int k = 248; k <= kKanniCount; ++k) QCOMPARE(editor.scn().kni(k).extra17, std::uint8_t{25});
}

void OthersEdgesTest::eventBoxesCarryTheirCaptions() {
    EditorHarness editor;
    // The position in the list is the number in the widget name, while the caption counts from 1:
    // chkEvent_1 reads イベント2. Positions 0, 4 and 9 carry castle captions instead.
    const QStringList captions = {"安土城築城", "イベント2",  "イベント3",  "イベント4",  "安土城完成", "イベント6",
                                  "イベント7",  "イベント8",  "イベント9",  "大阪城築城", "イベント11", "イベント12",
                                  "イベント13", "イベント14", "イベント15", "イベント16"};
    for (int k = 0; k < captions.size(); ++k) {
        QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkEvent_%1").arg(k))->text(), captions[k]);
    }
    const QStringList seasons = {"春", "夏", "秋", "冬"};
    for (int k = 0; k < seasons.size(); ++k) {
        QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkSeason_%1").arg(k))->text(), seasons[k]);
    }
}

void OthersEdgesTest::tabMovesThroughEachFrameAsItReads() {
    EditorHarness editor;
    // Widgets on a page that is not showing are not visible, and the walk below skips those, so
    // the tab has to be brought up first.
    editor.Reveal(editor.Find<QWidget>("fraKahou"));
    // The list begins with the last event box to cover the step from the event frame into the
    // treasures. chkDataKahou_1 comes before chkDataKahou_0 because it stands to the left of it.
    const QStringList expected = {
        "chkEvent_15",    "txtSearch_8",    "btnSearch_8",    "lstName_8",      "cmbBushou_5",
        "txtDataKahou_0", "txtDataKahou_1", "txtDataKahou_2", "chkDataKahou_1", "chkDataKahou_0",
        "txtSearch_9",    "btnSearch_9",    "lstName_9",      "cmbBushou_6",    "txtDataKanni_0",
        "txtDataKanni_1", "txtDataKanni_2", "btnSave"};
    QStringList reached;
    QWidget* widget = editor.Find<QWidget>(expected.front());
    while (reached.size() < expected.size()) {
        // The focus chain also holds labels, frames and disabled controls. This keeps only the
        // widgets where Tab would really stop.
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            reached << widget->objectName();
        }
        // The chain is a ring without an end, so the loop stops by count. It needs at least one
        // widget that passes the filter, or it would go round for ever.
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(reached, expected);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// after it or the test does not link.
QTEST_MAIN(OthersEdgesTest)
#include "others_edges_test.moc"
