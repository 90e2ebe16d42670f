// The general and appearance editors through their controls: edits of every
// selected record, the year boxes, packed fields, the one-of-n aptitude
// groups, renames and the jump to a general.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "archive/text.h"
#include "panels/bushou_panel.h"
#include "shell/bushou_tab.h"
#include "operations/list_lines.h"
#include "scenario/bit_fields.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "platform/qt_text.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// The stored value of a general field, through the record table.
std::int32_t Stored(const EditorHarness& editor, const char* field, int n) {
    // Looks the field up by name and reads record n, counted from 1. Packed fields come back as
    // their own small number, already shifted and masked out of the byte or word they share.
    return FieldRef::Of(kBushouRecords, field).Get(editor.document().session(), n);
}

// Counts the document's change signals.
struct ChangeCount {
    // Counts from its construction on, so a test creates it after the preparing steps whose
    // signals should not count.
    explicit ChangeCount(Document& document) {
        // The receiver is the member context, not the document. When the counter goes out of
        // scope, context is destroyed and Qt drops the connection, so the lambda is not called
        // with a dangling this.
        QObject::connect(&document, &Document::changed, &context, [this] { ++count; });
    }
    int count = 0;
    QObject context;
};

}  // namespace

// As each test has its own EditorHarness, raw values stored for one case do not reach the next.
// Rows of the lists count from 0 and records from 1, so a click on row n − 1 shows record n.
class BushouPanelTest : public QObject {
    Q_OBJECT
private slots:
    void typedValueGoesToEverySelectedGeneralOnly();
    void yearBoxesAcceptTheirRange_data();
    void yearBoxesAcceptTheirRange();
    void emptiedBirthYearShowsTheLastYear();
    void packedNumbersChangeOnlyTheirBits_data();
    void packedNumbersChangeOnlyTheirBits();
    void troopTypeNoneStoresFourAndShowsForAnyValueWithoutItem();
    void independentBoxesStoreTheirOwnBit_data();
    void independentBoxesStoreTheirOwnBit();
    void gradeBoxesRunFromTheHighestOnTheLeft();
    void tickingAGradeStoresItsIndexAndUnticksTheOthers();
    void valuesWithoutABoxShowNoneAndStayStored_data();
    void valuesWithoutABoxShowNoneAndStayStored();
    void gunAptitudeOverBothBytesFromAnyOldValue();
    void skillFrameStandsInsideTheDetails();
    void renameConvertsBothNamesAndRelabelsEverywhere();
    void renameStoresNothingUnlessBothNamesConvert_data();
    void renameStoresNothingUnlessBothNamesConvert();
    void renameKeepsTheSpecialFamilyNames();
    void selectBushouOfNoneOnlyUnselects();
    void doubleClickOnADaimyouJumpsToHisGeneral();
    void appearanceYearGoesToEverySelectedEntryOnly();
    void appearanceCastleNoneLeavesTheGeneralsCastle();
    void appearanceRenameChangesOnlyItsLine();
};

void BushouPanelTest::typedValueGoesToEverySelectedGeneralOnly() {
    EditorHarness editor;
    // A full copy of the scenario, not a reference, since the editor changes the original. It is
    // later given the expected changes and compared as a whole.
    typSCN before = editor.scn();
    editor.ClickRow(NameList::kBushou, 4);
    editor.ClickRow(NameList::kBushou, 8, Qt::ControlModifier);
    Retype(editor, "txtDataBushou_8", "80");
    for (int n : {5, 9}) {
        QCOMPARE(int(editor.scn().bso(n).loyalty), 80);
        // Rows 4 and 8 are records 5 and 9. Each is compared with its old self plus the new
        // loyalty, which shows that the edit did not copy other fields from the shown general to
        // the second one.
        typBSO expected = before.bso(n);
        expected.loyalty = 80;
        QVERIFY(editor.scn().bso(n) == expected);
    }
    // The comparison of the whole scenario after these two changes covers what the loop cannot:
    // the generals that were not selected and all the other records.
    before.bso(5).loyalty = 80;
    before.bso(9).loyalty = 80;
    QVERIFY(editor.scn() == before);
}

void BushouPanelTest::yearBoxesAcceptTheirRange_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");  // −1: the old value stays
    for (const auto& [list, box] : {std::pair{NameList::kBushou, "txtDataBushou_14"}, std::pair{NameList::kTBushou, "txtDataTBushou_15"},
                                    std::pair{NameList::kTBushou, "txtDataTBushou_0"}}) {
        // A year is stored as its distance from 1454 in one byte: 1454 gives 0, 1500 gives 46 and
        // 1709 gives 255. The years 1453 and 1710 lie just outside and must not wrap round to 255
        // or 0.
        QTest::addRow("%s 1454", box) << list << box << "1454" << 0;
        QTest::addRow("%s 1500", box) << list << box << "1500" << 46;
        QTest::addRow("%s 1709", box) << list << box << "1709" << 255;
        QTest::addRow("%s 1710", box) << list << box << "1710" << -1;
        QTest::addRow("%s 1453", box) << list << box << "1453" << -1;
    }
}

void BushouPanelTest::yearBoxesAcceptTheirRange() {
    QFETCH(NameList, list);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    EditorHarness editor;
    editor.ClickRow(list, 1);
    // Picks the field behind the box. An appearance entry has two years, its own and the birth
    // year of the general inside it, so the name of the box decides between them.
    const auto year = [&] {
        if (list == NameList::kBushou) return int(editor.scn().bso(2).birthYear);
        const typTBS& entry = editor.tik()(2);
        return box == "txtDataTBushou_0" ? int(entry.appearanceYear) : int(entry.general.birthYear);
    };
    const int old = year();
    const typTIK tikBefore = editor.tik();
    Retype(editor, box, typed);
    QCOMPARE(year(), stored < 0 ? old : stored);
    // The text stays as typed even when it is refused: after 1710 the box shows 1710 while the
    // record keeps its old year. Box and record can therefore differ until the record is shown
    // again.
    QCOMPARE(editor.Find<QLineEdit>(box)->text(), typed);
    if (list == NameList::kTBushou) {  // the other year of the entry stays
        const typTBS& entry = editor.tik()(2);
        if (box == "txtDataTBushou_0") QCOMPARE(entry.general.birthYear, tikBefore(2).general.birthYear);
        else QCOMPARE(entry.appearanceYear, tikBefore(2).appearanceYear);
    }
}

void BushouPanelTest::emptiedBirthYearShowsTheLastYear() {
    EditorHarness editor;
    // The byte is stored behind the panel before the row is clicked, so what appears comes from
    // the record and not from typing. 1454 + 255 gives 1709.
    StoreRaw(editor, "birthYear", 3, 255);
    editor.ClickRow(NameList::kBushou, 2);
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_14")->text(), QStringLiteral("1709"));
}

void BushouPanelTest::packedNumbersChangeOnlyTheirBits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addRow("相性") << "txtDataBushou_19" << "15" << "affinity" << 15;
    QTest::addRow("義理") << "txtDataBushou_20" << "9" << "duty" << 9;
    QTest::addRow("独立") << "txtDataBushou_21" << "3" << "independence" << 3;
    QTest::addRow("勇猛") << "txtDataBushou_22" << "5" << "bravery" << 5;
    QTest::addRow("寿命") << "txtDataBushou_23" << "6" << "lifespan" << 6;
    // 40000 is above 32767, the largest signed 16-bit number. Reading or storing the field as
    // signed would turn it negative.
    QTest::addRow("顔番号") << "txtDataBushou_24" << "40000" << "faceNo" << 40000;
    QTest::addRow("独立 above 3") << "txtDataBushou_21" << "4" << "independence" << -1;
    // Typing stores at each key: the 1 is valid and goes into the record, then 16 exceeds the
    // limit of 15 and is refused. The record keeps the 1 and does not return to the value from
    // before the typing.
    QTest::addRow("相性 16 keeps the 1 typed first") << "txtDataBushou_19" << "16" << "affinity" << 1;
}

void BushouPanelTest::packedNumbersChangeOnlyTheirBits() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(int, value);
    EditorHarness editor;
    editor.ClickRow(NameList::kBushou, 6);
    const std::string name = field.toStdString();
    const std::int32_t old = Stored(editor, name.c_str(), 7);
    // Copied before the typing. At the end only the edited field is put back to its old value, and
    // the record must then equal this copy, so a change to neighbouring bits would show.
    typBSO expected = editor.scn().bso(7);
    Retype(editor, box, typed);
    QCOMPARE(Stored(editor, name.c_str(), 7), value < 0 ? old : value);
    // Everything else of the record, the other bits of its byte included, stays.
    StoreRaw(editor, name.c_str(), 7, old);
    QVERIFY(editor.scn().bso(7) == expected);
}

void BushouPanelTest::troopTypeNoneStoresFourAndShowsForAnyValueWithoutItem() {
    EditorHarness editor;
    editor.ClickRow(NameList::kBushou, 0);
    // The item なし is a real choice with index 4, and that index is what gets stored.
    editor.Choose("cmbDataBushou_1", 4);
    QCOMPARE(int(editor.scn().bso(1).troopType), 4);
    StoreRaw(editor, "troopType", 2, 255);
    editor.ClickRow(NameList::kBushou, 1);
    QCOMPARE(editor.Find<QComboBox>("cmbDataBushou_1")->currentText(), QStringLiteral("なし"));
    // 255 has no item of its own and is displayed as なし, like 4. Showing it must not write the 4
    // back, or merely looking at a general would change the record.
    QCOMPARE(int(editor.scn().bso(2).troopType), 255);
}

void BushouPanelTest::independentBoxesStoreTheirOwnBit_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");  // the packed byte or word
    QTest::addColumn<int>("bit");        // its value
    // The first box stands for the highest bit: k = 0 gives 0x80 and k = 7 gives 0x01.
    for (int k = 0; k < 8; ++k) QTest::addRow("chkGinou_%d", k) << QStringLiteral("chkGinou_%1").arg(k) << "skills" << (0x80 >> k);
    // These four boxes take the upper half of the byte, 0x80 down to 0x10. The fifth does not
    // follow on at 0x08 but has the lowest bit, so it needs a row of its own.
    for (int k = 0; k < 4; ++k) QTest::addRow("chkFlag_%d", k) << QStringLiteral("chkFlag_%1").arg(k) << "flags" << (0x80 >> k);
    QTest::addRow("chkFlag_4") << "chkFlag_4" << "flags" << 0x01;
    // These bits count upwards from bit 12 of the word: 0x1000, 0x2000 and 0x4000. The lower bits
    // of the same word hold the unit grades.
    for (int k = 0; k < 3; ++k) QTest::addRow("chkBusou_%d", k) << QStringLiteral("chkBusou_%1").arg(k) << "unitApt" << (1 << (12 + k));
}

void BushouPanelTest::independentBoxesStoreTheirOwnBit() {
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(int, bit);
    EditorHarness editor;
    editor.ClickRow(NameList::kBushou, 10);
    const std::string name = field.toStdString();
    const std::int32_t before = Stored(editor, name.c_str(), 11);
    QCOMPARE(editor.Find<QCheckBox>(box)->isChecked(), (before & bit) != 0);
    editor.Tick(box);
    // The exclusive or works from either starting state and also demands that every other bit
    // stays. With 0x90 stored and the bit 0x80, the first tick leaves 0x10 and the second brings
    // back 0x90.
    QCOMPARE(Stored(editor, name.c_str(), 11), before ^ bit);
    editor.Tick(box);
    QCOMPARE(Stored(editor, name.c_str(), 11), before);
}

void BushouPanelTest::gradeBoxesRunFromTheHighestOnTheLeft() {
    EditorHarness editor;
    // Each pair gives a group and its number of boxes: three for a two-bit grade, six for a
    // three-bit one. One group comes from the appearance panel, so both layouts are covered.
    for (const auto& [groupName, boxes] : {std::pair{"chkSeiteki", 3}, std::pair{"chkSuigun", 6}, std::pair{"chkTKiba", 6}}) {
        const char* group = groupName;  // clang 14 cannot capture a structured binding
        editor.Reveal(editor.Find<QCheckBox>(QStringLiteral("%1_0").arg(group)));
        for (int i = 1; i < boxes; ++i) {
            const auto x = [&](int index) {
                auto* box = editor.Find<QCheckBox>(QStringLiteral("%1_%2").arg(group).arg(index));
                return box->mapTo(&editor.window(), QPoint(0, 0)).x();
            };
            // A higher index must lie further to the left than the one before it, in window
            // coordinates. The loop starts at 1 because each box is compared with its lower
            // neighbour.
            QVERIFY2(x(i) < x(i - 1), group);
        }
    }
    // The highest index carries the best grade: S at index 5 in a group of six, A at index 2 in a
    // group of three.
    QCOMPARE(editor.Find<QCheckBox>("chkAshigaru_5")->text(), QStringLiteral("S"));
    QCOMPARE(editor.Find<QCheckBox>("chkChiteki_2")->text(), QStringLiteral("A"));
}

void BushouPanelTest::tickingAGradeStoresItsIndexAndUnticksTheOthers() {
    EditorHarness editor;
    // Starts from grade 0 so that ticking box 2 is sure to be a change. The byte read afterwards
    // still holds the other aptitudes, which must survive.
    StoreRaw(editor, "politicsApt", 4, 0);
    editor.ClickRow(NameList::kBushou, 3);
    const std::uint8_t before = editor.scn().bso(4).aptitudes;
    editor.Tick("chkSeiteki_2");
    // Only the two lowest bits belong to this grade. If the byte was 0x0C, it must become 0x0E:
    // the mask clears the old grade and the 2 is put in its place.
    QCOMPARE(int(editor.scn().bso(4).aptitudes), (before & ~0x03) | 0x02);
    for (int i = 0; i < 3; ++i) QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkSeiteki_%1").arg(i))->isChecked(), i == 2);
    // Created after the first tick, so the count covers only the second one.
    ChangeCount changes(editor.document());
    // A check box turns itself off when clicked while ticked, which would leave the group without
    // a grade. The editor has to tick it again, and without a change signal, since the stored
    // value is the same.
    editor.Tick("chkSeiteki_2");  // the only ticked box: ticked again, nothing stored
    QVERIFY(editor.Find<QCheckBox>("chkSeiteki_2")->isChecked());
    QCOMPARE(changes.count, 0);
    QCOMPARE(int(editor.scn().bso(4).aptitudes), (before & ~0x03) | 0x02);
}

void BushouPanelTest::valuesWithoutABoxShowNoneAndStayStored_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("value");
    // A two-bit field can hold 3 although its boxes end at 2, and a three-bit field can hold 6 and
    // 7 although its boxes end at 5. Such values can be stored but have no box.
    QTest::addRow("政適 3") << "chkSeiteki" << "politicsApt" << 3 << 3;
    QTest::addRow("智適 3") << "chkChiteki" << "intellectApt" << 3 << 3;
    QTest::addRow("足軽 6") << "chkAshigaru" << "ashigaruApt" << 6 << 6;
    QTest::addRow("鉄砲 7") << "chkTeppou" << "gunApt" << 6 << 7;
    QTest::addRow("水軍 7") << "chkSuigun" << "navyApt" << 6 << 7;
}

void BushouPanelTest::valuesWithoutABoxShowNoneAndStayStored() {
    QFETCH(QString, group);
    QFETCH(QString, field);
    QFETCH(int, boxes);
    QFETCH(int, value);
    EditorHarness editor;
    const std::string name = field.toStdString();
    StoreRaw(editor, name.c_str(), 6, value);
    const typBSO stored = editor.scn().bso(6);
    // Connected after the raw store and before the click, so a count of 0 means that showing the
    // general caused no change.
    ChangeCount changes(editor.document());
    editor.ClickRow(NameList::kBushou, 5);
    for (int i = 0; i < boxes; ++i) QVERIFY(!editor.Find<QCheckBox>(QStringLiteral("%1_%2").arg(group).arg(i))->isChecked());
    QCOMPARE(changes.count, 0);
    QVERIFY(editor.scn().bso(6) == stored);
    // With no box ticked there is no old one to untick. The group must still take a new grade from
    // this state, and storing 1 has to replace all bits of the old value: 7 must become 1, not
    // stay 7.
    editor.Tick(QStringLiteral("%1_1").arg(group));
    QCOMPARE(Stored(editor, name.c_str(), 6), 1);
}

void BushouPanelTest::gunAptitudeOverBothBytesFromAnyOldValue() {
    EditorHarness editor;
    // gunApt lies in bits 6 to 8 of the word and so crosses from the low byte into the high one.
    // With the bits on both sides set, a store that clears too much becomes visible.
    StoreRaw(editor, "unitApt", 8, 0x7E3F);  // every bit set but gunApt's
    editor.ClickRow(NameList::kBushou, 7);
    editor.Tick("chkTeppou_5");
    // 5 is 101 in binary and sets bits 6 and 8, one in each byte: 0x7E3F becomes 0x7F7F.
    QCOMPARE(Stored(editor, "unitApt", 8), 0x7E3F | (5 << 6));
    editor.Tick("chkTeppou_2");
    // 2 is 010 in binary and sets only bit 7, giving 0x7EBF. Bit 8, set by the 5 before, must go
    // again; a store that only added bits, or wrote the low byte alone, would leave it.
    QCOMPARE(Stored(editor, "unitApt", 8), 0x7E3F | (2 << 6));  // bit 0 of byte 44 cleared again
}

void BushouPanelTest::skillFrameStandsInsideTheDetails() {
    EditorHarness editor;
    for (const auto& [skills, details] : {std::pair{"fraDataBushou_2", "fraDataBushou_1"},
                                          std::pair{"fraDataTBushou_3", "fraDataTBushou_2"}}) {
        auto* frame = editor.Find<QGroupBox>(skills);
        QCOMPARE(frame->title(), QStringLiteral("技能"));
        // isAncestorOf also accepts deeper nesting, so layout widgets may stand between the two
        // frames.
        QVERIFY(editor.Find<QGroupBox>(details)->isAncestorOf(frame));
    }
    QVERIFY(editor.Find<QGroupBox>("fraDataBushou_2")->isAncestorOf(editor.Find<QCheckBox>("chkGinou_7")));
}

void BushouPanelTest::renameConvertsBothNamesAndRelabelsEverywhere() {
    EditorHarness editor;
    const int daimyou = 2;
    // The general is looked up through the daimyou because his name appears in the daimyou list
    // and pickers too. Renaming any other general would not test those labels.
    const int general = editor.scn().dmo(daimyou).daimyouBushou;
    // The number is used as a row and a record index below, so a daimyou without a general has to
    // stop the test here.
    QVERIFY(general >= 1 && general <= kBushouCount);
    editor.platform.AnswerNextInput("ab");
    editor.platform.AnswerNextInput("cd");
    editor.DoubleClickRow(NameList::kBushou, general - 1);
    const QString line = editor.List(NameList::kBushou)->item(general - 1)->text();
    // The number is padded with zeros to three digits, and the half-width letters come out
    // full-width.
    QCOMPARE(line, QStringLiteral("%1 - ａｂｃｄ").arg(general, 3, 10, QLatin1Char('0')));
    QCOMPARE(ToQt(GFnc_GetBushouName(editor.scn(), general)), QStringLiteral("ａｂｃｄ"));
    // mid(6) drops the three digits and the three characters of the separator, leaving the name
    // alone to be compared.
    QCOMPARE(editor.List(NameList::kDaimyou)->item(daimyou - 1)->text().mid(6), QStringLiteral("ａｂｃｄ"));
    // Item 0 of a picker stands for none, so the item index equals the record number. The lists
    // have no such item and need the number less one.
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_0")->itemText(general).mid(6), QStringLiteral("ａｂｃｄ"));
    QCOMPARE(editor.Find<QComboBox>("cmbDaimyou_3")->itemText(daimyou).mid(6), QStringLiteral("ａｂｃｄ"));
    QCOMPARE(editor.platform.inputs.size(), std::size_t{2});
}

void BushouPanelTest::renameStoresNothingUnlessBothNamesConvert_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QStringList>("messages");
    // A name with a character the game cannot write brings up exactly one message, whichever of
    // the two parts holds it.
    const QStringList noCharacter{QStringLiteral("「😀」はゲームの文字で書けません。")};
    QTest::addRow("given not in the code page") << "ab" << "😀" << noCharacter;
    QTest::addRow("family not in the code page") << "😀" << "cd" << noCharacter;
    // Blank and cancelled answers end the rename silently. The blank given name is a full-width
    // space, which must count as blank just like the ascii one.
    QTest::addRow("blank family") << "  " << "cd" << QStringList();
    QTest::addRow("blank given") << "ab" << "　" << QStringList();
    // The empty answer plays the part of a cancelled prompt. The given name queued behind it is
    // valid, so a rename that went on regardless would be noticed.
    QTest::addRow("cancelled") << "" << "cd" << QStringList();
}

void BushouPanelTest::renameStoresNothingUnlessBothNamesConvert() {
    QFETCH(QString, family);
    QFETCH(QString, given);
    QFETCH(QStringList, messages);
    EditorHarness editor;
    const typSCN before = editor.scn();
    const QString line = editor.List(NameList::kBushou)->item(3)->text();
    editor.platform.AnswerNextInput(family.toStdString());
    editor.platform.AnswerNextInput(given.toStdString());
    editor.DoubleClickRow(NameList::kBushou, 3);
    // The whole scenario is compared, so a valid family name stored before the given name was
    // refused would show. Both parts have to be checked before either is written.
    QVERIFY(editor.scn() == before);
    QCOMPARE(editor.List(NameList::kBushou)->item(3)->text(), line);
    QStringList shown;
    for (const std::string& text : editor.platform.MessageTexts()) shown << QString::fromStdString(text);
    QCOMPARE(shown, messages);
}

void BushouPanelTest::renameKeepsTheSpecialFamilyNames() {
    EditorHarness editor;
    editor.platform.AnswerNextInput(kChousokabe);
    editor.platform.AnswerNextInput("元親");
    editor.DoubleClickRow(NameList::kBushou, 9);
    // 長宗我部 has four characters, one more than the three that other family names are cut to. The
    // record must hold its special codes, and the list line must turn them back into the full
    // name.
    QVERIFY(editor.scn().bso(10).familyName == kChousokabeCodes);
    QCOMPARE(editor.List(NameList::kBushou)->item(9)->text(), QStringLiteral("010 - 長宗我部元親"));
}

void BushouPanelTest::selectBushouOfNoneOnlyUnselects() {
    EditorHarness editor;
    editor.ClickRow(NameList::kBushou, 2);
    // Two generals are selected, so the call has to clear a whole selection and not just one
    // current row.
    editor.ClickRow(NameList::kBushou, 5, Qt::ControlModifier);
    auto* tabs = editor.Find<QTabWidget>("tabORVEL");
    const QString shown = editor.Find<QLineEdit>("txtDataBushou_0")->text();
    // kNone16 stands for no general. It must not be taken as a record number: the selection is
    // emptied, while the page and the values in the panel stay as they were.
    editor.window().bushouTab().bushou->GSub_SelectBushou(kNone16);
    QVERIFY(editor.List(NameList::kBushou)->selectedItems().isEmpty());
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(), shown);
}

void BushouPanelTest::doubleClickOnADaimyouJumpsToHisGeneral() {
    EditorHarness editor;
    // Row 3 is daimyou 4. His general is read from the scenario, so the test does not depend on a
    // fixed record number.
    const int general = editor.scn().dmo(4).daimyouBushou;
    editor.DoubleClickRow(NameList::kDaimyou, 3);
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 1);
    QListWidget* list = editor.List(NameList::kBushou);
    // Exactly one row may be selected, since edits go to every selected general. An older
    // selection left standing would be changed along with him.
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->currentRow(), general - 1);
    // Checks that the panel was loaded as well, not only the row marked.
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_0")->text(), QString::number(editor.scn().bso(general).politicsTalent));
}

void BushouPanelTest::appearanceYearGoesToEverySelectedEntryOnly() {
    EditorHarness editor;
    typTIK expected = editor.tik();
    editor.ClickRow(NameList::kTBushou, 1);
    // Shift extends the selection from row 1 to row 2, that is, to records 2 and 3.
    editor.ClickRow(NameList::kTBushou, 2, Qt::ShiftModifier);
    Retype(editor, "txtDataTBushou_0", "1560");
    // 1560 − 1454 gives 106. The comparison of all entries below shows that no other entry, and no
    // other field of these two, was touched.
    expected(2).appearanceYear = 106;
    expected(3).appearanceYear = 106;
    QVERIFY(editor.tik() == expected);
}

void BushouPanelTest::appearanceCastleNoneLeavesTheGeneralsCastle() {
    EditorHarness editor;
    typTIK expected = editor.tik();
    editor.ClickRow(NameList::kTBushou, 0);
    editor.Choose("cmbShiro_11", 0);
    // Item 0 stores kNone16 and not 0. The castle of the general inside the entry is a separate
    // field and keeps its value in the expected copy.
    expected(1).appearanceShiro = kNone16;
    QVERIFY(editor.tik() == expected);
    editor.Choose("cmbShiro_12", 5);
    // The reverse direction: item 5 stores castle 5 for the general, and the appearance castle
    // stays at none. Two pickers writing into one field would fail in one of the two directions.
    QCOMPARE(editor.tik()(1).general.shiro, 5);
    QCOMPARE(editor.tik()(1).appearanceShiro, kNone16);
}

void BushouPanelTest::appearanceRenameChangesOnlyItsLine() {
    EditorHarness editor;
    auto* picker = editor.Find<QComboBox>("cmbBushou_0");
    // The texts are copied before the rename, so that the loop at the end compares with the old
    // state and not with the picker itself.
    QStringList pickerItems;
    for (int i = 0; i < picker->count(); ++i) pickerItems << picker->itemText(i);
    editor.platform.AnswerNextInput("xy");
    editor.platform.AnswerNextInput("z");
    editor.DoubleClickRow(NameList::kTBushou, 0);
    QCOMPARE(editor.List(NameList::kTBushou)->item(0)->text(), QStringLiteral("001 - ｘｙｚ"));
    QCOMPARE(ToQt(GFnc_GetTBushouName(editor.tik(), 1)), QStringLiteral("ｘｙｚ"));
    // An appearance entry has its own copy of the name, so renaming entry 1 must not relabel
    // general 1 or any other item in the picker of generals.
    for (int i = 0; i < picker->count(); ++i) QCOMPARE(picker->itemText(i), pickerItems[i]);
}

QTEST_MAIN(BushouPanelTest)
#include "bushou_panel_test.moc"
