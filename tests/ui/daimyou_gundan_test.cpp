// The daimyo and corps sub-tabs: the corps' byte +20 shared by 軍番 and
// 役職, the daimyo's coded post, crest numbers typed key by key with their
// pictures, and the two clear buttons.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "image/kamon.h"
#include "operations/list_lines.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/picture.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// Each test selects records in a list, changes them through a box, a combo box or a clear button,
// and then reads back both the stored record and what the widgets show. The two can differ on
// purpose: a rejected number stays in its box while the record keeps the last accepted one.
// Several daimyo tests select two rows together, because an edit must reach every selected record.
// List rows start at 0 and record numbers at 1, so row 8 is daimyo 9.
constexpr int kCorps = 6;

// The low four bits are 軍番 and the high four the item chosen in the post combo box, so 0x23 is
// item 2 with number 3.
std::uint8_t ByteTwenty(const EditorHarness& editor, int corps) { return editor.scn().gnd(corps).postNumber; }

void TypeNumber(const EditorHarness& editor, const char* box, const char* keys) {
    editor.ClearBox(QString::fromUtf8(box));
    editor.TypeKeys(QString::fromUtf8(box), QString::fromUtf8(keys));
}

// Index 0 is the big crest and 1 the small one. They are returned as images because QPixmap has no
// comparison by content.
QImage CrestShown(const EditorHarness& editor, int index) {
    return editor.Find<QLabel>(QStringLiteral("picDataDaimyou_%1").arg(index))->pixmap().toImage();
}

// The big crest of `kamon` as the panel draws it.
QImage BigCrest(const EditorHarness& editor, int kamon) {
    return PicturePixmap(editor.document().session().gKamonBig.Picture(kamon), 2).toImage();
}

// The top-left pixel of the small crest picture, which the 11 × 11 box shows.
QRgb SmallCrestCorner(const EditorHarness& editor, int kamon) {
    // The top byte of a QRgb is alpha. Setting it turns 0x00112233 into 0xFF112233, the form
    // pixel() gives for an opaque image. The index is dereferenced unchecked, so `kamon` must be a
    // number that has a small crest.
    return QRgb(editor.document().session().gKamonSmall.Picture(*SmallKamonIndex(kamon))->at(0, 0)) | 0xFF000000u;
}

}  // namespace

// Every slot builds its own harness, so a cleared or edited record does not reach the next test.
// daimyouPostStoresItsCode runs once for each row its _data slot adds.
class DaimyouGundanTest : public QObject {
    Q_OBJECT

private slots:
    void corpsNumberAndPostShareTheirByte();
    void emptyCorpsSlotKeepsItsByteOnNone();
    void corpsNumberAcceptsOneToEightOnly();
    void daimyouPostStoresItsCode_data();
    void daimyouPostStoresItsCode();
    void crestTypedKeyByKeyIsStoredAndDrawn();
    void clearButtonsNeedASelection();
    void clearingDaimyouEmptiesThemAndRelabelsTheirLines();
    void clearingCorpsLeavesTheirCastlesPointingToThem();
};

// Byte 0x23: "管領" and 軍番 3; typing 5 gives 0x25, "羽州探題" 0x75.
void DaimyouGundanTest::corpsNumberAndPostShareTheirByte() {
    EditorHarness editor;
    editor.ClickRow(NameList::kGundan, kCorps - 1);
    editor.Choose("cmbDataGundan_0", 2);
    TypeNumber(editor, "txtDataGundan_0", "3");
    QCOMPARE(ByteTwenty(editor, kCorps), std::uint8_t{0x23});
    // Leaving the corps and coming back reloads the widgets from the byte; otherwise they could
    // still show just what was entered.
    editor.ClickRow(NameList::kGundan, 0);
    editor.ClickRow(NameList::kGundan, kCorps - 1);
    QCOMPARE(editor.Find<QComboBox>("cmbDataGundan_0")->currentText(), QStringLiteral("管領"));
    QCOMPARE(editor.Find<QLineEdit>("txtDataGundan_0")->text(), QStringLiteral("3"));

    TypeNumber(editor, "txtDataGundan_0", "5");
    QCOMPARE(ByteTwenty(editor, kCorps), std::uint8_t{0x25});
    // Each control must keep the other's half of the byte: item 7 replaces the 2 in 0x25 and
    // leaves the 5.
    editor.Choose("cmbDataGundan_0", 7);
    QCOMPARE(ByteTwenty(editor, kCorps), std::uint8_t{0x75});
}

// A cleared corps slot holds 0xFF: shown as "なし" and 15; "なし" keeps it,
// "管領" gives 0x2F, typing 3 into 軍番 0xF3.
void DaimyouGundanTest::emptyCorpsSlotKeepsItsByteOnNone() {
    EditorHarness editor;
    editor.ClickRow(NameList::kGundan, kCorps - 1);
    editor.Press("btnClear_2");
    QCOMPARE(ByteTwenty(editor, kCorps), std::uint8_t{0xFF});
    QCOMPARE(editor.Find<QComboBox>("cmbDataGundan_0")->currentIndex(), 0);
    // 15 is the low half of 0xFF. It is shown although typing accepts only 1 to 8, so the limit
    // applies to input and not to display.
    QCOMPARE(editor.Find<QLineEdit>("txtDataGundan_0")->text(), QStringLiteral("15"));

    // "なし" is item 0 and already current. Writing that 0 into the high half would give 0x0F and
    // lose the empty mark.
    editor.Choose("cmbDataGundan_0", 0);
    QCOMPARE(ByteTwenty(editor, kCorps), std::uint8_t{0xFF});
    editor.Choose("cmbDataGundan_0", 2);
    QCOMPARE(ByteTwenty(editor, kCorps), std::uint8_t{0x2F});
    // Cleared again because the byte is now 0x2F, where typing 3 would give 0x23 and say nothing
    // about an empty slot.
    editor.Press("btnClear_2");
    TypeNumber(editor, "txtDataGundan_0", "3");
    QCOMPARE(ByteTwenty(editor, kCorps), std::uint8_t{0xF3});
}

void DaimyouGundanTest::corpsNumberAcceptsOneToEightOnly() {
    EditorHarness editor;
    editor.ClickRow(NameList::kGundan, kCorps - 1);
    TypeNumber(editor, "txtDataGundan_0", "8");
    const std::uint8_t eight = ByteTwenty(editor, kCorps);
    // Only the low half is checked, since the post half comes from the loaded data.
    QCOMPARE(eight & 0x0F, 8);
    for (const char* rejected : {"0", "9"}) {
        TypeNumber(editor, "txtDataGundan_0", rejected);
        // The whole byte is compared, so a rejected number may not disturb the post either.
        QCOMPARE(ByteTwenty(editor, kCorps), eight);
        QCOMPARE(editor.Find<QLineEdit>("txtDataGundan_0")->text(), QString::fromUtf8(rejected));
    }
}

void DaimyouGundanTest::daimyouPostStoresItsCode_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("code");
    // The item texts and the codes are paired by position, so the two tables must keep the same
    // order. The text names the row, which makes a failure point to its post.
    for (std::size_t item = 0; item < kPostItems.size(); ++item) {
        QTest::newRow(kPostItems[item]) << int(item) << int(kDaimyouPostCodes[item]);
    }
}

// Into every selected daimyo; the item shown again is the one chosen.
void DaimyouGundanTest::daimyouPostStoresItsCode() {
    QFETCH(int, item);
    QFETCH(int, code);
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    // Ctrl adds row 8 to the selection, so the choice below goes to daimyo 2 and 9 at once.
    editor.ClickRow(NameList::kDaimyou, 8, Qt::ControlModifier);
    editor.Choose("cmbDataDaimyou_0", item);
    QCOMPARE(int(editor.scn().dmo(2).post), code);
    QCOMPARE(int(editor.scn().dmo(9).post), code);
    // A plain click leaves daimyo 2 alone selected and loads the panel from its record, which
    // tests the way back from code to item.
    editor.ClickRow(NameList::kDaimyou, 1);
    QCOMPARE(editor.Find<QComboBox>("cmbDataDaimyou_0")->currentIndex(), item);
}

// Keys 1, 9, 4 into the emptied "家紋": 1, then 19; 194 is above 193 and
// stores nothing. Both crest pictures follow every stored number.
void DaimyouGundanTest::crestTypedKeyByKeyIsStoredAndDrawn() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClickRow(NameList::kDaimyou, 8, Qt::ControlModifier);
    editor.ClearBox("txtDataDaimyou_2");
    // The box is not emptied between the keys, so its text grows from 1 to 19 to 194. The last
    // step expects 19 again because the record and the pictures must stay at the last accepted
    // number.
    for (const auto& [key, stored] : {std::pair{"1", 1}, {"9", 19}, {"4", 19}}) {
        editor.TypeKeys("txtDataDaimyou_2", QString::fromUtf8(key));
        QCOMPARE(int(editor.scn().dmo(2).kamon), stored);
        QCOMPARE(int(editor.scn().dmo(9).kamon), stored);
        QCOMPARE(CrestShown(editor, 0), BigCrest(editor, stored));
        QCOMPARE(CrestShown(editor, 1).pixel(0, 0), SmallCrestCorner(editor, stored));
    }
    QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_2")->text(), QStringLiteral("194"));
    // Both sides come from the height constant because the small crest is shown as a square, at
    // twice its size.
    QCOMPARE(CrestShown(editor, 1).size(), QSize(kSmallKamonHeight * 2, kSmallKamonHeight * 2));
}

void DaimyouGundanTest::clearButtonsNeedASelection() {
    EditorHarness editor;
    QVERIFY(editor.Find<QPushButton>("btnClear_1")->isEnabled());
    // Row 0 starts out selected, so a Ctrl click takes it out and leaves nothing selected.
    editor.ClickRow(NameList::kDaimyou, 0, Qt::ControlModifier);
    QVERIFY(SelectedRecords(editor.List(NameList::kDaimyou)).empty());
    QVERIFY(!editor.Find<QPushButton>("btnClear_1")->isEnabled());
    const typDMO before = editor.scn().dmo(1);
    // The button is disabled now, so the press must leave daimyo 1 as it was in the copy taken
    // above.
    editor.Press("btnClear_1");
    QCOMPARE(editor.scn().dmo(1).daimyouBushou, before.daimyouBushou);
    QCOMPARE(editor.scn().dmo(1).kamon, before.kamon);

    editor.ClickRow(NameList::kGundan, 0, Qt::ControlModifier);
    QVERIFY(!editor.Find<QPushButton>("btnClear_2")->isEnabled());
    editor.ClickRow(NameList::kGundan, 0, Qt::ControlModifier);
    QVERIFY(editor.Find<QPushButton>("btnClear_2")->isEnabled());
}

// No question; the lines of the three daimyo lists and the daimyo pickers
// keep only their numbers, and the panel shows the empty values.
void DaimyouGundanTest::clearingDaimyouEmptiesThemAndRelabelsTheirLines() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClickRow(NameList::kDaimyou, 8, Qt::ControlModifier);
    editor.Press("btnClear_1");
    QVERIFY(editor.platform.messages.empty());
    for (int d : {2, 9}) {
        const typDMO& cleared = editor.scn().dmo(d);
        // The empty value depends on the field: the 16-bit none for the general, 0 for the crest
        // and the flags, 0xFF for the hostile daimyo. Filling the record with a single byte value
        // would not do.
        QCOMPARE(cleared.daimyouBushou, kNone16);
        QCOMPARE(cleared.kamon, std::uint8_t{0});
        QCOMPARE(cleared.hostileDaimyou, std::uint8_t{0xFF});
        QCOMPARE(cleared.flags, std::uint8_t{0});
        QCOMPARE(cleared.extra3, kNone16);
        const QString line = QString::fromStdString(ListLine(d, ""));
        for (NameList k : {NameList::kDaimyou, NameList::kGaikouFirst, NameList::kGaikouSecond}) QCOMPARE(editor.List(k)->item(d - 1)->text(), line);
        // This picker is indexed by the daimyo number itself, while the lists above use the number
        // less one: daimyo 9 is item 9 here and row 8 there.
        QCOMPARE(editor.Find<QComboBox>("cmbDaimyou_0")->itemText(d), line);
    }
    // Relabelling the lines must not lose the selection, or the next edit would miss the cleared
    // daimyo.
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)), (std::vector<int>{2, 9}));
    QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_2")->text(), QStringLiteral("0"));
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_0")->currentIndex(), 0);
}

void DaimyouGundanTest::clearingCorpsLeavesTheirCastlesPointingToThem() {
    EditorHarness editor;
    int corps = 0;
    int castle = 0;
    // Finds the first castle that names a real corps. Values outside 1 to kGundanCount are passed
    // over, as they match no corps slot.
    for (int k = 1; k <= kShiroCount && !corps; ++k) {
        if (editor.scn().sro(k).gundan >= 1 && editor.scn().sro(k).gundan <= kGundanCount) {
            castle = k;
            corps = editor.scn().sro(k).gundan;
        }
    }
    // Without such a castle the test would have nothing to prove, and row -1 would be clicked
    // below.
    QVERIFY(corps != 0);
    editor.ClickRow(NameList::kGundan, corps - 1);
    editor.Press("btnClear_2");
    const typGND& cleared = editor.scn().gnd(corps);
    QCOMPARE(cleared.leader, kNone16);
    QCOMPARE(cleared.daimyou, kNone16);
    QCOMPARE(cleared.gold, 0);
    // The castle keeps the number of the emptied corps. Clearing must not reach into the castle
    // records to tidy such references.
    QCOMPARE(int(editor.scn().sro(castle).gundan), corps);
    const QString line = QString::fromStdString(ListLine(corps, ""));
    QCOMPARE(editor.List(NameList::kGundan)->item(corps - 1)->text(), line);
    QCOMPARE(editor.Find<QComboBox>("cmbGundan_0")->itemText(corps), line);
    QCOMPARE(editor.Find<QComboBox>("cmbDaimyou_2")->currentIndex(), 0);
}

QTEST_MAIN(DaimyouGundanTest)
#include "daimyou_gundan_test.moc"
