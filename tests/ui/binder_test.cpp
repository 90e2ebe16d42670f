// The binder on the panels' tables: display never writes back, an edit
// stores into every selected record by the numeric edit rule, and the row
// kinds (numbers, bits, one-of-n groups, fixed lists, pickers).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

#include "image/kamon.h"
#include "scenario/bit_fields.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"
#include "widgets/picture.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// Every store the document reports.
class StoreLog {
public:
    // Records every store from its construction on, so where a test creates the log decides which
    // edits count. One change can carry several stores, which are put in a single flat list.
    explicit StoreLog(Document& document) {
        QObject::connect(&document, &Document::changed, &context_, [this](const DocumentChange& change) {
            for (const StoredRecords& s : change.stored) stores.push_back(s);
        });
    }
    std::vector<StoredRecords> stores;

private:
    // The receiver of the connection, which ends when this object is destroyed. Declared after
    // stores, it is destroyed first, so no signal can reach a list that is already gone.
    QObject context_;
};

}  // namespace

// Each test opens its own EditorHarness, clicks rows and then compares the panel with the records.
// Rows count from 0 and records from 1, so row 1 is record 2 and row 8 is record 9.
class BinderTest : public QObject {
    Q_OBJECT

private slots:
    void displayNeverWritesBack();
    void typedNumberGoesToEverySelectedRecord();
    void everyTextChangeIsAnEditOfItsOwn();
    void invalidTextStoresNothingAndStaysShown_data();
    void invalidTextStoresNothingAndStaysShown();
    void nothingSelectedStoresNothing();
    void clickingTheShownEntryShowsItAgain();
    void spinArrowsStepWithinTheRangeAndStore();
    void checkBoxStoresOnlyItsBit();
    void fixedListStoresTheDaimyouPostCode();
    void corpsPostKeepsAnEmptySlot();
    void choosingTheShownPickerEntryStoresIntoEverySelectedRecord();
    void oneOfNGroupKeepsOneBoxChecked();
    void displayCheckingOneBoxUnchecksTheOthers();
    void valueWithoutABoxShowsNoneAndStaysStored();
    void gunAptitudeIsStoredAcrossItsTwoBytes();
    void appearancePanelSharesTheGeneralTable();
    void appearanceCountGoesThroughItsBox();
};

// The log and the copy catch different things: the log also sees a store that writes back an equal
// value, which comparing the data would miss.
void BinderTest::displayNeverWritesBack() {
    EditorHarness editor;
    StoreLog log(editor.document());
    const GameData before = editor.document().session().data;
    for (int k = 0; k < kNameListCount; ++k) {
        for (int row : {1, 2, 5}) editor.ClickRow(static_cast<NameList>(k), row);
    }
    // Going to another scenario and back makes the panels show other records without any edit.
    editor.Choose("cmbScenario", 3);
    editor.Choose("cmbScenario", 0);
    QVERIFY(log.stores.empty());
    QVERIFY(editor.document().session().data.scn == before.scn);
    QVERIFY(editor.document().session().data.tik == before.tik);
}

void BinderTest::typedNumberGoesToEverySelectedRecord() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClickRow(NameList::kDaimyou, 8, Qt::ControlModifier);
    // Record 3 lies between the two selected records, 2 and 9, and must stay as it was.
    const typDMO third = editor.scn().dmo(3);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "45");
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{45});
    QCOMPARE(editor.scn().dmo(9).court, std::uint8_t{45});
    QVERIFY(editor.scn().dmo(3) == third);
}

// The log is made before the box is cleared, so a count of 2 also shows that the empty text stored
// nothing. The refused 194 stays in the box while the record keeps 19.
void BinderTest::everyTextChangeIsAnEditOfItsOwn() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 4);
    StoreLog log(editor.document());
    editor.ClearBox("txtDataDaimyou_2");
    editor.TypeKeys("txtDataDaimyou_2", "194");
    QCOMPARE(log.stores.size(), 2u);  // 1, then 19; 194 is above 193
    QCOMPARE(editor.scn().dmo(5).kamon, std::uint8_t{19});
    QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_2")->text(), QStringLiteral("194"));
    const QImage crest = editor.Find<QLabel>("picDataDaimyou_0")->pixmap().toImage();
    // The crest follows the stored 19, not the 194 still standing in the box.
    QCOMPARE(crest, PicturePixmap(editor.document().session().gKamonBig.Picture(19)).toImage());
}

// Each row gives the text, whether it is pasted or typed key by key, and what the box shows
// afterwards. Pasting matters because a letter key is dropped before it reaches the box, while
// pasted text arrives whole.
void BinderTest::invalidTextStoresNothingAndStaysShown_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a letter key is dropped") << "a" << false << "";
    QTest::newRow("pasted digits and a letter") << "12a" << true << "12a";
    QTest::newRow("above the maximum") << "10" << true << "10";
    // A failure of the numeric rule: the record is shown again.
    QTest::newRow("too large for 32 bits") << "99999999999999999999" << true << "stored";
    QTest::newRow("a sign") << "-1" << true << "-1";
}

void BinderTest::invalidTextStoresNothingAndStaysShown() {
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, shown);
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    // "stored" is a marker, since the record's number is known only at run time. It must be
    // replaced before the box is cleared, or the expected text would be empty.
    if (shown == "stored") shown = editor.Find<QLineEdit>("txtDataDaimyou_3")->text();
    editor.ClearBox("txtDataDaimyou_3");  // 商人, 0..9
    // The log and the copy are taken after clearing, so they measure only the text under test.
    StoreLog log(editor.document());
    const typSCN before = editor.scn();
    if (paste) {
        editor.Paste("txtDataDaimyou_3", typed);
    } else {
        editor.TypeKeys("txtDataDaimyou_3", typed);
    }
    QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_3")->text(), shown);
    QVERIFY(log.stores.empty());
    QVERIFY(editor.scn() == before);
    QVERIFY(editor.platform.messages.empty());
}

void BinderTest::nothingSelectedStoresNothing() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    // A Ctrl click on the only selected row takes it out of the selection, leaving the boxes with
    // no record to store into.
    editor.ClickRow(NameList::kDaimyou, 1, Qt::ControlModifier);
    QVERIFY(SelectedRecords(editor.List(NameList::kDaimyou)).empty());
    const typSCN before = editor.scn();
    editor.ClearBox("txtDataDaimyou_1");
    editor.TypeKeys("txtDataDaimyou_1", "5");
    editor.Tick("chkDataDaimyou_0");
    QVERIFY(editor.scn() == before);
}

// The box shows ten times the stored byte: 1234 is stored as 123, and 123 is shown as 1230. The
// typed text stays until the row is clicked again, and a click on the row already selected must be
// enough to refresh it.
void BinderTest::clickingTheShownEntryShowsItAgain() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, 3);
    editor.ClearBox("txtDataShiro_4");
    editor.TypeKeys("txtDataShiro_4", "1234");  // 最石: 0, 1, 12, 123 stored
    QCOMPARE(editor.scn().sro(4).maxKokudaka, std::uint8_t{123});
    QCOMPARE(editor.Find<QLineEdit>("txtDataShiro_4")->text(), QStringLiteral("1234"));
    editor.ClickRow(NameList::kShiro, 3);
    QCOMPARE(editor.Find<QLineEdit>("txtDataShiro_4")->text(), QStringLiteral("1230"));
}

void BinderTest::spinArrowsStepWithinTheRangeAndStore() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClearBox("txtDataDaimyou_3");
    editor.TypeKeys("txtDataDaimyou_3", "8");
    auto* spin = editor.Find<SpinButton>("updDataDaimyou_3");
    spin->StepUp();
    QCOMPARE(editor.scn().dmo(2).merchant2, std::uint8_t{9});
    // The value is already 9, the maximum, so this step must neither go to 10 nor wrap round to 0.
    spin->StepUp();
    QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_3")->text(), QStringLiteral("9"));
    spin->StepDown();
    QCOMPARE(editor.scn().dmo(2).merchant2, std::uint8_t{8});
    // The arrows a user clicks, and the range, as the window shows them.
    QCOMPARE(spin->property("minimum").toInt(), 0);
    QCOMPARE(spin->property("maximum").toInt(), 9);
    QCOMPARE(spin->property("singleStep").toInt(), 1);
    // The steps above call the methods directly; these clicks go through the arrow buttons, found
    // by their object names, and must store in the same way.
    QTest::mouseClick(spin->findChild<QToolButton*>("up"), Qt::LeftButton);
    QCOMPARE(editor.scn().dmo(2).merchant2, std::uint8_t{9});
    QTest::mouseClick(spin->findChild<QToolButton*>("down"), Qt::LeftButton);
    QCOMPARE(editor.scn().dmo(2).merchant2, std::uint8_t{8});
}

void BinderTest::checkBoxStoresOnlyItsBit() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClickRow(NameList::kDaimyou, 8, Qt::ControlModifier);
    // The council bits share the flags field with the mission bit and may differ between the two
    // records, so each is remembered separately.
    const bool council2 = GetBits(editor.scn().dmo(2).flags, dmo_bits::kCouncilFlag);
    const bool council9 = GetBits(editor.scn().dmo(9).flags, dmo_bits::kCouncilFlag);
    auto* mission = editor.Find<QCheckBox>("chkDataDaimyou_1");
    // Tick toggles the box. Clearing it first when it is set makes the next tick turn it on,
    // whatever the sample holds.
    if (mission->isChecked()) editor.Tick("chkDataDaimyou_1");
    editor.Tick("chkDataDaimyou_1");
    for (int d : {2, 9}) QCOMPARE(GetBits(editor.scn().dmo(d).flags, dmo_bits::kMissionFlag), 1u);
    QCOMPARE(bool(GetBits(editor.scn().dmo(2).flags, dmo_bits::kCouncilFlag)), council2);
    QCOMPARE(bool(GetBits(editor.scn().dmo(9).flags, dmo_bits::kCouncilFlag)), council9);
}

// The post's code is not the entry's index: entry 3 stores 4 and entry 5 stores 10. That leaves
// codes such as 3 which no entry stands for.
void BinderTest::fixedListStoresTheDaimyouPostCode() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.Choose("cmbDataDaimyou_0", 3);
    QCOMPARE(editor.scn().dmo(2).post, std::uint8_t{4});
    editor.Choose("cmbDataDaimyou_0", 5);
    QCOMPARE(editor.scn().dmo(2).post, std::uint8_t{10});
    // A code without an item shows "なし" and stays stored.
    const int three[] = {2};
    // The array holds the record number, 2; the last argument is the code, 3. Storing through the
    // document gets in a code the list cannot offer.
    editor.document().Store(FieldRef::Of(kDaimyouRecords, "post"), three, ValueConversion::kNone, 3);
    // Leaving the row and coming back shows the record anew. Entry 0 is then displayed, but must
    // not be written over the 3.
    editor.ClickRow(NameList::kDaimyou, 2);
    editor.ClickRow(NameList::kDaimyou, 1);
    QCOMPARE(editor.Find<QComboBox>("cmbDataDaimyou_0")->currentIndex(), 0);
    QCOMPARE(editor.scn().dmo(2).post, std::uint8_t{3});
}

// The post is the high half of the byte and the number in the text box the low half. Choosing
// entry 7 turns 0x23 into 0x73 and keeps the 3. 0xFF marks an empty slot: entry 0 leaves it whole
// instead of making it 0x0F.
void BinderTest::corpsPostKeepsAnEmptySlot() {
    EditorHarness editor;
    const int corps[] = {5, 6};
    editor.document().Store(FieldRef::Of(kGundanRecords, "postNumber"), std::span(corps, 1), ValueConversion::kNone, 0xFF);
    editor.document().Store(FieldRef::Of(kGundanRecords, "postNumber"), std::span(corps + 1, 1), ValueConversion::kNone, 0x23);
    editor.ClickRow(NameList::kGundan, 4);
    QCOMPARE(editor.Find<QComboBox>("cmbDataGundan_0")->currentIndex(), 0);
    // The low half of 0xFF is 15, shown as it stands.
    QCOMPARE(editor.Find<QLineEdit>("txtDataGundan_0")->text(), QStringLiteral("15"));
    // Corps 5, the empty slot, and corps 6 are now edited together, so one choice has to treat
    // them differently.
    editor.ClickRow(NameList::kGundan, 5, Qt::ControlModifier);
    editor.Choose("cmbDataGundan_0", 0);
    QCOMPARE(editor.scn().gnd(5).postNumber, std::uint8_t{0xFF});
    QCOMPARE(editor.scn().gnd(6).postNumber, std::uint8_t{0x03});
    editor.Choose("cmbDataGundan_0", 7);
    QCOMPARE(editor.scn().gnd(5).postNumber, std::uint8_t{0x7F});
    QCOMPARE(editor.scn().gnd(6).postNumber, std::uint8_t{0x73});
}

// The two records start with different values, 4 and 7, and the box shows only the 7. Choosing 7
// again does not change the index, yet it must reach record 2, so a store cannot depend on the
// index changing.
void BinderTest::choosingTheShownPickerEntryStoresIntoEverySelectedRecord() {
    EditorHarness editor;
    const int two[] = {2};
    const int nine[] = {9};
    editor.document().Choose(PickerKind::kDaimyou, 0, two, 4);
    editor.document().Choose(PickerKind::kDaimyou, 0, nine, 7);
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClickRow(NameList::kDaimyou, 8, Qt::ControlModifier);
    auto* hostile = editor.Find<QComboBox>("cmbDaimyou_0");
    QCOMPARE(hostile->currentIndex(), 7);
    editor.Choose("cmbDaimyou_0", hostile->currentIndex());
    QCOMPARE(editor.scn().dmo(2).hostileDaimyou, std::uint8_t{7});
    QCOMPARE(editor.scn().dmo(9).hostileDaimyou, std::uint8_t{7});
    editor.Choose("cmbDaimyou_0", 0);
    // Entry 0 stands for nobody, and its stored form depends on the field: 0xFF in the daimyou
    // record, kNone16 in the corps record below.
    QCOMPARE(editor.scn().dmo(2).hostileDaimyou, std::uint8_t{0xFF});
    editor.ClickRow(NameList::kGundan, 3);
    editor.Choose("cmbDaimyou_2", 0);
    QCOMPARE(editor.scn().gnd(4).daimyou, kNone16);
}

// The boxes act as one choice: box i is checked exactly when the season is i. A click on the
// checked box would normally uncheck it, so the group has to put the check back and store nothing.
void BinderTest::oneOfNGroupKeepsOneBoxChecked() {
    EditorHarness editor;
    const int season = editor.scn().hed.season;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkSeason_%1").arg(i))->isChecked(), i == season);
    }
    // Always differs from the current season: 3 becomes 1, and 0, 1 or 2 becomes 3.
    const int other = season == 3 ? 1 : 3;
    editor.Tick(QStringLiteral("chkSeason_%1").arg(other));
    QCOMPARE(int(editor.scn().hed.season), other);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkSeason_%1").arg(i))->isChecked(), i == other);
    }
    // Created only now, so the store made by the first tick is not counted.
    StoreLog log(editor.document());
    editor.Tick(QStringLiteral("chkSeason_%1").arg(other));
    QVERIFY(editor.Find<QCheckBox>(QStringLiteral("chkSeason_%1").arg(other))->isChecked());
    QVERIFY(log.stores.empty());
    QCOMPARE(int(editor.scn().hed.season), other);
}

void BinderTest::displayCheckingOneBoxUnchecksTheOthers() {
    EditorHarness editor;
    const std::vector<int> generals{1, 2};
    for (int n : generals) {
        const int one[] = {n};
        // General 1 gets 5 and general 2 gets 0, so moving between them has to move the check from
        // one end of the group to the other.
        editor.document().Store(FieldRef::Of(kBushouRecords, "ashigaruApt"), one, ValueConversion::kNone, n == 1 ? 5 : 0);
    }
    editor.ClickRow(NameList::kBushou, 0);
    editor.ClickRow(NameList::kBushou, 1);
    for (int i = 0; i < 6; ++i) QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkAshigaru_%1").arg(i))->isChecked(), i == 0);
    // Going back checks the opposite direction: box 5 comes on and box 0 goes off.
    editor.ClickRow(NameList::kBushou, 0);
    for (int i = 0; i < 6; ++i) QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkAshigaru_%1").arg(i))->isChecked(), i == 5);
}

// The field can hold 3, but the boxes stand for 0 to 2 only. Display leaves all three unchecked
// and keeps the 3; it is replaced only when the user ticks a box.
void BinderTest::valueWithoutABoxShowsNoneAndStaysStored() {
    EditorHarness editor;
    const int general[] = {3};
    editor.document().Store(FieldRef::Of(kBushouRecords, "politicsApt"), general, ValueConversion::kNone, 3);
    editor.ClickRow(NameList::kBushou, 2);
    for (int i = 0; i < 3; ++i) QVERIFY(!editor.Find<QCheckBox>(QStringLiteral("chkSeiteki_%1").arg(i))->isChecked());
    QCOMPARE(GetBits(editor.scn().bso(3).aptitudes, bso_bits::kPoliticsApt), 3u);
    editor.Tick("chkSeiteki_2");
    QCOMPARE(GetBits(editor.scn().bso(3).aptitudes, bso_bits::kPoliticsApt), 2u);
}

// The aptitude takes bits 6 to 8 of the word, crossing a byte border. The value 5 is 101 in
// binary: the low 01 lands in bits 7 and 6, and the high 1 in bit 8, the first bit of the next
// byte.
void BinderTest::gunAptitudeIsStoredAcrossItsTwoBytes() {
    EditorHarness editor;
    editor.ClickRow(NameList::kBushou, 0);
    const std::int32_t before = editor.scn().bso(1).unitApt;
    // If the value is already 5, box 0 is ticked first, so that the tick on box 5 really stores.
    // Otherwise 5 is stored here and the next tick, on a checked box, changes nothing.
    editor.Tick(GetWordBits(before, bso_bits::kGunApt) == 5 ? "chkTeppou_0" : "chkTeppou_5");
    editor.Tick("chkTeppou_5");
    const std::int32_t after = editor.scn().bso(1).unitApt;
    QCOMPARE(GetWordBits(after, bso_bits::kGunApt), 5u);
    QCOMPARE((after >> 6) & 0x3, 1);   // bits 7–6 of byte 43
    QCOMPARE((after >> 8) & 0x1, 1);   // bit 0 of byte 44
    // The mask 0x7 << 6 takes out the three gun bits; the rest of the word must be unchanged.
    QCOMPARE(after & ~(0x7 << 6), before & ~(0x7 << 6));
}

void BinderTest::appearancePanelSharesTheGeneralTable() {
    EditorHarness editor;
    const typSCN scn = editor.scn();
    editor.ClickRow(NameList::kTBushou, 1);
    // The Shift click extends the selection from row 1 to row 2, so entries 2 and 3 are edited
    // together.
    editor.ClickRow(NameList::kTBushou, 2, Qt::ShiftModifier);
    const typBSO general2 = editor.tik()(2).general;
    editor.ClearBox("txtDataTBushou_0");
    editor.TypeKeys("txtDataTBushou_0", "1560");
    // Years are stored as their distance from 1454: 1560 gives 106, and the birth year 1500 below
    // gives 46.
    for (int k : {2, 3}) QCOMPARE(editor.tik()(k).appearanceYear, std::uint8_t{106});
    // The appearance year belongs to the entry itself, so editing it must leave the general inside
    // the entry untouched.
    QVERIFY(editor.tik()(2).general == general2);
    editor.ClearBox("txtDataTBushou_15");
    editor.TypeKeys("txtDataTBushou_15", "1500");
    for (int k : {2, 3}) QCOMPARE(editor.tik()(k).general.birthYear, std::uint8_t{46});
    editor.Tick("chkTGinou_0");
    // The tick may turn the skill on or off, depending on the sample, so the expected bit is read
    // from the box afterwards.
    const unsigned ticked = editor.Find<QCheckBox>("chkTGinou_0")->isChecked() ? 1u : 0u;
    for (int k : {2, 3}) QCOMPARE(GetBits(editor.tik()(k).general.skills, bso_bits::Skill(0)), ticked);
    // The same field table serves the scenario's generals, so this makes sure the edits went to
    // the appearance entries and not to them.
    QVERIFY(editor.scn() == scn);
}

// Adding an entry must keep four counts equal: the table, the scenario's text box, the count
// stored in the scenario and the rows of the list.
void BinderTest::appearanceCountGoesThroughItsBox() {
    EditorHarness editor;
    const int entries = editor.tik().count();
    const int first[] = {1};
    editor.document().RegistTBushou(first);
    QCOMPARE(editor.tik().count(), entries + 1);
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_1")->text(), QString::number(entries + 1));
    QCOMPARE(editor.scn().evt.tbushouCount, entries + 1);
    QCOMPARE(editor.List(NameList::kTBushou)->count(), entries + 1);
    // The entry added from record 1 comes right after it as record 2. It becomes the selection,
    // and its name is still empty.
    QCOMPARE(SelectedRecords(editor.List(NameList::kTBushou)), std::vector<int>{2});
    QCOMPARE(editor.List(NameList::kTBushou)->item(1)->text(), QStringLiteral("002 - "));
}

QTEST_MAIN(BinderTest)
#include "binder_test.moc"
