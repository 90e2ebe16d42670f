// The castle sub-tab as a user drives it: the numbers with their ranges and
// the ×10 of "最石", the bits, the pickers' "なし", the rename, the castle's
// generals and the transfer dialog in both modes.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <map>

#include "operations/list_lines.h"
#include "operations/stationing.h"
#include "panels/shiro_panel.h"
#include "platform/qt_text.h"
#include "scenario/bit_fields.h"
#include "scenario/names.h"
#include "shell/territory_tab.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// Castle records are numbered from 1, while list rows are counted from 0, so this castle sits in
// row kCastle - 1. In a picker it sits at index kCastle, because index 0 there is the line for
// none. Some checks spell the number out, as in "picShiro_7" and "007 - ", and must be changed
// along with it.
constexpr int kCastle = 7;

QListWidget* Generals(const EditorHarness& editor) { return editor.Find<QListWidget>("lstShiroBushou"); }

// Looks a control up by type and object name at any depth of the dialog. It throws instead of
// using QVERIFY, because that macro leaves a function with a bare return and this one has to
// return a pointer.
template <class W>
W* InDialog(QDialog& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(QString::fromUtf8(name));
    if (!widget) throw std::runtime_error(std::string("no control ") + name);
    return widget;
}

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

// A castle holding at least `count` generals.
int CastleWithGenerals(const typSCN& scn, std::size_t count) {
    // Tries the castles from 1 upward and stops at the first one that fits, so the same scenario
    // gives the same castle on every run.
    for (int c = 1; c <= kShiroCount; ++c) {
        if (GeneralsOfShiro(scn, c).size() >= count) return c;
    }
    // Throwing here keeps callers from indexing past the end: those asking for 2 generals go on to
    // read elements 0 and 1 without a check of their own.
    throw std::runtime_error("no castle with enough generals");
}

}  // namespace

// Drives the castle panel through real clicks and keys, then compares the scenario record with
// what the controls show. Each test builds its own EditorHarness, so an edit made in one test
// can't reach the next, and the order of the slots doesn't matter. Dialog and input answers are
// queued on the fake platform before the click that needs them.
class ShiroPanelTest : public QObject {
    Q_OBJECT

private slots:
    void maxKokudakaStoresEveryKeyDividedByTen();
    void defenseRejectsWhatIsAboveItsRange();
    void choiceGoesToEverySelectedCastleAndKeepsTheFocus();
    // QtTest pairs this slot with the one of the same name without "_data" and runs that one once
    // for each row added here. Renaming one of the two without the other breaks the pair.
    void noneStoresTheEmptyReference_data();
    void noneStoresTheEmptyReference();
    void everyBoxStoresOnlyItsOwnBit();
    void attributeLabelStandsBeforeTheAttributes();
    void renameStoresFullWidthLetters();
    void renameWithoutAUsableAnswerChangesNothing_data();
    void renameWithoutAUsableAnswerChangesNothing();
    void castleListsItsGeneralsAndEnablesTheMove();
    void doubleClickOnAGeneralShowsHim();
    void moveDialogListsTheOtherCastles();
    void moveStationsTheGeneralsAndKeepsTheLord();
    void callDialogOffersGeneralsOfOtherCastles();
    void callStationsTheSelectedGenerals();
    void cancelChangesNothing();
};

// The box shows ten times what the record holds. Every key stores at once, with integer division
// by ten, but the typed text stays as it is until the castle is shown again.
void ShiroPanelTest::maxKokudakaStoresEveryKeyDividedByTen() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    editor.ClearBox("txtDataShiro_4");
    const std::uint8_t before = editor.scn().sro(kCastle).maxKokudaka;
    QCOMPARE(editor.scn().sro(kCastle).maxKokudaka, before);  // the empty box stores nothing
    // The keys add up in the box: it reads 1, 12, 123 and 1234 in turn, which stores 0, 1, 12 and
    // 123.
    const std::pair<const char*, int> keys[] = {{"1", 0}, {"2", 1}, {"3", 12}, {"4", 123}};
    for (const auto& [key, stored] : keys) {
        editor.TypeKeys("txtDataShiro_4", QString::fromUtf8(key));
        QCOMPARE(int(editor.scn().sro(kCastle).maxKokudaka), stored);
    }
    QCOMPARE(editor.Find<QLineEdit>("txtDataShiro_4")->text(), QStringLiteral("1234"));
    // Clicking the same row again refills the form from the record. The stored 123 comes back as
    // 1230, so the last digit typed is lost.
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    QCOMPARE(editor.Find<QLineEdit>("txtDataShiro_4")->text(), QStringLiteral("1230"));
    // A step of 10 in the box is one unit in the record. A smaller step could be rounded away by
    // the division.
    QCOMPARE(editor.Find<SpinButton>("updDataShiro_4")->step(), 10);
}

// A value above the range is refused as a whole: it is neither clamped nor cut down, and the
// record keeps the last value that was accepted.
void ShiroPanelTest::defenseRejectsWhatIsAboveItsRange() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    editor.ClearBox("txtDataShiro_3");
    // The box reads 2, 25 and then 256. The third key leaves 25 in the record although the text on
    // screen has moved on to 256.
    const std::pair<const char*, int> keys[] = {{"2", 2}, {"5", 25}, {"6", 25}};
    for (const auto& [key, stored] : keys) {
        editor.TypeKeys("txtDataShiro_3", QString::fromUtf8(key));
        QCOMPARE(int(editor.scn().sro(kCastle).defense), stored);
    }
    QCOMPARE(editor.Find<QLineEdit>("txtDataShiro_3")->text(), QStringLiteral("256"));
    // An empty box counts as no input and not as zero, so the 25 has to survive this too.
    editor.ClearBox("txtDataShiro_3");
    QCOMPARE(int(editor.scn().sro(kCastle).defense), 25);
}

void ShiroPanelTest::choiceGoesToEverySelectedCastleAndKeepsTheFocus() {
    EditorHarness editor;
    // Rows 2 and 4 are castles 3 and 5. The second click holds Ctrl, which adds to the selection
    // and moves the focus to castle 5.
    editor.ClickRow(NameList::kShiro, 2);
    editor.ClickRow(NameList::kShiro, 4, Qt::ControlModifier);
    // Index 7 of the picker is record 7, since index 0 is taken by none. The choice is therefore
    // stored without an offset.
    editor.Choose("cmbGundan_1", 7);
    QCOMPARE(editor.scn().sro(3).gundan, 7);
    QCOMPARE(editor.scn().sro(5).gundan, 7);
    // Writing to several castles must not rebuild the list in a way that drops the selection or
    // moves the focus. The number boxes must also still belong to the focused castle 5, and not to
    // castle 3.
    QCOMPARE(FocusedRecord(editor.List(NameList::kShiro)), std::optional<int>(5));
    QCOMPARE(SelectedRecords(editor.List(NameList::kShiro)), (std::vector<int>{3, 5}));
    QCOMPARE(editor.Find<QLineEdit>("txtDataShiro_0")->text(), QString::number(editor.scn().sro(5).kokudaka));
}

// The empty reference depends on the width of the field: the province picker expects the 8-bit one
// and the other three the 16-bit one. A picker storing the wrong one would leave a value that no
// longer reads back as none.
void ShiroPanelTest::noneStoresTheEmptyReference_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("none");
    QTest::newRow("軍団") << "cmbGundan_1" << int(kNone16);
    QTest::newRow("国") << "cmbKuni_0" << int(kNone8);
    QTest::newRow("城主") << "cmbBushou_3" << int(kNone16);
    QTest::newRow("浪人") << "cmbBushou_4" << int(kNone16);
}

void ShiroPanelTest::noneStoresTheEmptyReference() {
    QFETCH(QString, picker);
    QFETCH(int, none);
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    // Another entry is chosen first so that going to index 0 is a real change. Without this step
    // the test could pass on a castle whose field was already empty.
    editor.Choose(picker, 3);
    editor.Choose(picker, 0);
    const typSRO& castle = editor.scn().sro(kCastle);
    // The map copies the four fields at this point, so it has to be built after both choices. It
    // lets the one test body find the field that goes with the picker's name.
    const std::map<QString, std::int32_t> stored{{"cmbGundan_1", castle.gundan},
                                                 {"cmbKuni_0", castle.kuni},
                                                 {"cmbBushou_3", castle.lord},
                                                 {"cmbBushou_4", castle.ronin}};
    QCOMPARE(int(stored.at(picker)), none);
    // Showing the castle again checks the way back: the stored empty reference must turn into
    // index 0 and its text, and not into a blank picker.
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    QCOMPARE(editor.Find<QComboBox>(picker)->currentIndex(), 0);
    QCOMPARE(editor.Find<QComboBox>(picker)->currentText(), QString::fromUtf8(kPickerNoneLine));
}

// Box i and the byte and bit it stands for: the flags' bits 3 and 0, then
// bits 7 … 0 of each attribute byte.
void ShiroPanelTest::everyBoxStoresOnlyItsOwnBit() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    // Returns a copy of the three bytes, so a snapshot taken before a tick isn't changed by the
    // tick.
    auto bytes = [&] {
        const typSRO& castle = editor.scn().sro(kCastle);
        return std::array<std::uint8_t, 3>{castle.flags, castle.attributes, castle.attributes2};
    };
    struct Box {
        int index;
        int byte;
        int bit;
    };
    std::vector<Box> boxes{{0, 0, 3}, {1, 0, 0}};
    // With i = 0 this gives box 2, byte 1, bit 7, and with i = 7 box 9, bit 0. At i = 8 it moves
    // on to byte 2 with box 10, bit 7, and i = 15 ends at box 17, bit 0.
    for (int i = 0; i < 16; ++i) boxes.push_back({2 + i, 1 + i / 8, 7 - i % 8});
    for (const Box& box : boxes) {
        // Taken anew for each box, because the ticks before it stay in the record and add up.
        const std::array<std::uint8_t, 3> before = bytes();
        editor.Tick(QStringLiteral("chkDataShiro_%1").arg(box.index));
        std::array<std::uint8_t, 3> expected = before;
        // Exclusive or, because a box may start out ticked or not; either way the click flips its
        // bit. Box 0 flips 0x08 in the flags. Comparing all three bytes also catches a box that
        // touches a neighbour's bit.
        expected[static_cast<std::size_t>(box.byte)] ^= static_cast<std::uint8_t>(1u << box.bit);
        QVERIFY2(bytes() == expected, qPrintable(QStringLiteral("chkDataShiro_%1").arg(box.index)));
    }
}

void ShiroPanelTest::attributeLabelStandsBeforeTheAttributes() {
    EditorHarness editor;
    // Qt gives widgets their final places when they are shown, so the frame has to be on screen
    // before any geometry is compared.
    editor.Reveal(editor.Find<QWidget>("fraDataShiro"));
    QLabel* label = nullptr;
    // The label is looked for by its text.
    for (QLabel* candidate : editor.Find<QWidget>("fraDataShiro")->findChildren<QLabel*>()) {
        if (candidate->text() == QStringLiteral("属性")) label = candidate;
    }
    QVERIFY(label);
    auto* first = editor.Find<QCheckBox>("chkDataShiro_2");
    auto* last = editor.Find<QCheckBox>("chkDataShiro_9");
    // geometry() is relative to a widget's parent. These comparisons mean something only as long
    // as the label and the boxes share one, so putting them into separate containers would call
    // for mapped coordinates.
    QVERIFY(label->geometry().right() < first->geometry().left());
    QVERIFY(qAbs(label->geometry().center().y() - first->geometry().center().y()) < first->height());
    // Boxes 2 and 9 are the two ends of the first attribute byte, so equal heights here show that
    // its eight boxes did not wrap onto a second line.
    QCOMPARE(last->geometry().center().y(), first->geometry().center().y());
}

// Half-width letters typed by the user are widened before they are stored. The answer has to be
// queued before the double click, which is what opens the input box.
void ShiroPanelTest::renameStoresFullWidthLetters() {
    EditorHarness editor;
    // Read before the rename, since the input box must offer the old name as its default.
    const std::string old = GFnc_GetShiroName(editor.scn(), kCastle);
    editor.platform.AnswerNextInput("ab");
    editor.DoubleClickRow(NameList::kShiro, kCastle - 1);
    QCOMPARE(editor.platform.inputs.size(), std::size_t{1});
    QCOMPARE(editor.platform.inputs[0].prompt, std::string("城名を入力してください。"));
    QCOMPARE(editor.platform.inputs[0].title, std::string("城名変更"));
    QCOMPARE(editor.platform.inputs[0].defaultText, old);
    const auto& name = editor.scn().sro(kCastle).name;
    // The name is kept as 16-bit Shift-JIS codes, one for each full-width character.
    QCOMPARE(name[0], 0x8281);  // ａ
    QCOMPARE(name[1], 0x8282);  // ｂ
    // The rest of the name must be cleared; otherwise the tail of a longer old name would follow
    // the new one.
    QCOMPARE(name[2], 0);
    QCOMPARE(name[3], 0);
    // The new name has to reach three places besides the record: the list, the pickers and the
    // tooltip on the map. The row is kCastle - 1 in the list but kCastle in the picker, after the
    // line for none.
    QCOMPARE(editor.List(NameList::kShiro)->item(kCastle - 1)->text(), QStringLiteral("007 - ａｂ"));
    QCOMPARE(editor.Find<QComboBox>("cmbShiro_0")->itemText(kCastle), QStringLiteral("007 - ａｂ"));
    QCOMPARE(editor.Find<QWidget>("picShiro_7")->toolTip(), QStringLiteral("ａｂ"));
}

void ShiroPanelTest::renameWithoutAUsableAnswerChangesNothing_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("messages");  // the character the game cannot write is named
    QTest::newRow("cancelled") << QString() << 0;
    QTest::newRow("blank") << QStringLiteral("   ") << 0;
    // The first character can be written and the second can't, so one bad character is enough to
    // refuse the whole name. This is the one row that expects a message; the others end silently.
    QTest::newRow("not in the code page") << QStringLiteral("城\U0001F600") << 1;
}

void ShiroPanelTest::renameWithoutAUsableAnswerChangesNothing() {
    QFETCH(QString, answer);
    QFETCH(int, messages);
    EditorHarness editor;
    // Tooltip, record and list line are all saved before the double click, so a refusal that
    // updated just one of them would show up.
    const QString tip = editor.Find<QWidget>("picShiro_7")->toolTip();
    const auto before = editor.scn().sro(kCastle).name;
    const QString line = editor.List(NameList::kShiro)->item(kCastle - 1)->text();
    editor.platform.AnswerNextInput(ToStd(answer));
    editor.DoubleClickRow(NameList::kShiro, kCastle - 1);
    QCOMPARE(editor.scn().sro(kCastle).name, before);
    QCOMPARE(editor.List(NameList::kShiro)->item(kCastle - 1)->text(), line);
    QCOMPARE(editor.Find<QWidget>("picShiro_7")->toolTip(), tip);
    QCOMPARE(editor.platform.messages.size(), std::size_t(messages));
}

void ShiroPanelTest::castleListsItsGeneralsAndEnablesTheMove() {
    EditorHarness editor;
    const int c = CastleWithGenerals(editor.scn(), 2);
    editor.ClickRow(NameList::kShiro, c - 1);
    // The expected lines follow the order of GeneralsOfShiro, so the list must match it in order
    // as well as in content.
    QStringList expected;
    for (int g : GeneralsOfShiro(editor.scn(), c)) expected << ToQt(ListLine(g, GFnc_GetBushouName(editor.scn(), g)));
    QCOMPARE(Lines(Generals(editor)), expected);
    auto* move = editor.Find<QPushButton>("btnMoveBushou");
    // Showing a castle selects none of its generals, so the move button starts out disabled.
    QVERIFY(!move->isEnabled());
    editor.ClickRow(Generals(editor), 0);
    editor.ClickRow(Generals(editor), 1, Qt::ControlModifier);
    QVERIFY(move->isEnabled());
    // A Ctrl click on a selected row takes it out again. After both are out the button must be
    // disabled, even though a row may still have the focus.
    editor.ClickRow(Generals(editor), 0, Qt::ControlModifier);
    editor.ClickRow(Generals(editor), 1, Qt::ControlModifier);
    QVERIFY(!move->isEnabled());
}

void ShiroPanelTest::doubleClickOnAGeneralShowsHim() {
    EditorHarness editor;
    const int c = CastleWithGenerals(editor.scn(), 2);
    editor.ClickRow(NameList::kShiro, c - 1);
    // The second general is used on purpose: the first row of a list is a common default, and
    // landing there by accident would look like success.
    const int g = GeneralsOfShiro(editor.scn(), c)[1];
    QListWidget* list = Generals(editor);
    editor.ClickRow(list, 1);
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // that viewport's coordinates.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    // The outer tab must switch pages, and the list of generals must then have this one both
    // selected and focused, with no other row left selected.
    QCOMPARE(editor.Find<QTabWidget>("tabORVEL")->currentIndex(), 1);
    QCOMPARE(SelectedRecords(editor.List(NameList::kBushou)), std::vector<int>{g});
    QCOMPARE(FocusedRecord(editor.List(NameList::kBushou)), std::optional<int>(g));
}

// The sample's castle 7 holds no general, so one is called in first.
void ShiroPanelTest::moveDialogListsTheOtherCastles() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    // Queued before the press, because it acts on the dialog that the press opens. It picks the
    // first general on offer, which gives the castle someone to move.
    editor.platform.DriveNextDialog([&](QDialog& dialog) {
        editor.ClickRow(InDialog<QListWidget>(dialog, "lstName_1"), 0);
        InDialog<QPushButton>(dialog, "btnOK")->click();
    });
    editor.Press("btnGetBushou");
    editor.ClickRow(Generals(editor), 0);
    // Set by the callback and checked after the press. If no dialog opened, the checks inside
    // would simply not run and the test would pass without them.
    bool ran = false;
    // A failed QVERIFY or QCOMPARE in here returns from the lambda alone, so the lines after the
    // press still run.
    editor.platform.DriveNextDialog([&](QDialog& dialog) {
        ran = true;
        QVERIFY(dialog.isModal());
        auto* castles = InDialog<QListWidget>(dialog, "lstName_0");
        QVERIFY(castles->isVisible());
        // One dialog serves both directions: the castle list shows for a move and the list of
        // generals for a call, with the other one hidden.
        QVERIFY(!InDialog<QListWidget>(dialog, "lstName_1")->isVisible());
        QCOMPARE(castles->selectionMode(), QAbstractItemView::SingleSelection);
        // One short of all castles, since the castle the generals leave is not a target.
        QCOMPARE(castles->count(), kShiroCount - 1);
        QVERIFY(castles->findItems(QStringLiteral("007 - "), Qt::MatchStartsWith).isEmpty());
        QCOMPARE(castles->item(0)->text(), ToQt(ListLine(1, GFnc_GetShiroName(editor.scn(), 1))));
        // The title names castle 1 before any click, so the first line is already the target when
        // the dialog opens.
        QCOMPARE(dialog.windowTitle(),
                 ToQt(GFnc_GetShiroName(editor.scn(), kCastle) + " → " + GFnc_GetShiroName(editor.scn(), 1)));
        QCOMPARE(InDialog<QPushButton>(dialog, "btnOK")->text(), QStringLiteral("決定"));
        QCOMPARE(InDialog<QPushButton>(dialog, "btnCancel")->text(), QStringLiteral("取消"));
        QCOMPARE(InDialog<QPushButton>(dialog, "btnSearch")->text(), QStringLiteral("検索"));
        // With castle 7 left out, castles 1 to 6 are in rows 0 to 5 and castle 8 moves up to row
        // 6, which puts castle 11 in row 9 and not in row 10.
        editor.ClickRow(castles, 9);  // castle 11
        QCOMPARE(dialog.windowTitle(),
                 ToQt(GFnc_GetShiroName(editor.scn(), kCastle) + " → " + GFnc_GetShiroName(editor.scn(), 11)));
    });
    editor.Press("btnMoveBushou");
    QVERIFY(ran);
    QCOMPARE(editor.window().territory().shiro->gMoveMode(), std::optional<MoveMode>(MoveMode::kMove));
}

void ShiroPanelTest::moveStationsTheGeneralsAndKeepsTheLord() {
    EditorHarness editor;
    const int c = CastleWithGenerals(editor.scn(), 2);
    const std::vector<int> stationed = GeneralsOfShiro(editor.scn(), c);
    const std::int32_t lord = editor.scn().sro(c).lord;
    // A copy and not a reference, so it still holds the old values after the move.
    const typBSO first = editor.scn().bso(stationed[0]);
    editor.ClickRow(NameList::kShiro, c - 1);
    editor.ClickRow(Generals(editor), 0);
    editor.ClickRow(Generals(editor), 1, Qt::ControlModifier);
    // The target has to differ from the source, which the dialog doesn't list.
    const int target = c == 1 ? 2 : 1;
    editor.platform.DriveNextDialog([&](QDialog& dialog) {
        auto* castles = InDialog<QListWidget>(dialog, "lstName_0");
        InDialog<QLineEdit>(dialog, "txtSearch")->setText(ToQt(GFnc_GetShiroName(editor.scn(), target)));
        QTest::keyClick(InDialog<QLineEdit>(dialog, "txtSearch"), Qt::Key_Return);
        // Compares the number in the line and not the row, because the missing source castle
        // shifts the rows. From castle 1, for example, target 2 is in row 0.
        QCOMPARE(FocusedLineNumber(castles), std::optional<int>(target));
        QTest::mouseClick(InDialog<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    editor.Press("btnMoveBushou");
    for (int g : {stationed[0], stationed[1]}) QCOMPARE(editor.scn().bso(g).shiro, target);
    // Moving a general changes his castle and nothing else: the old castle keeps its lord, and the
    // general keeps his other references.
    QCOMPARE(editor.scn().sro(c).lord, lord);
    QCOMPARE(editor.scn().bso(stationed[0]).daimyou, first.daimyou);
    QCOMPARE(editor.scn().bso(stationed[0]).gundan, first.gundan);
    QCOMPARE(editor.scn().bso(stationed[0]).nextGeneral, first.nextGeneral);
    // The panel must reload its list after the dialog closes. The two moved lines are gone, and
    // with them the selection that enabled the button.
    QCOMPARE(Generals(editor)->count(), int(stationed.size()) - 2);
    QVERIFY(!editor.Find<QPushButton>("btnMoveBushou")->isEnabled());
}

void ShiroPanelTest::callDialogOffersGeneralsOfOtherCastles() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    editor.platform.DriveNextDialog([&](QDialog& dialog) {
        auto* generals = InDialog<QListWidget>(dialog, "lstName_1");
        QVERIFY(generals->isVisible());
        QVERIFY(!InDialog<QListWidget>(dialog, "lstName_0")->isVisible());
        // Several generals can be called at once, whereas a move has a single target castle.
        QCOMPARE(generals->selectionMode(), QAbstractItemView::ExtendedSelection);
        QStringList expected;
        for (int g = 1; g <= kBushouCount; ++g) {
            const std::int32_t shiro = editor.scn().bso(g).shiro;
            // Left out are the generals already in this castle and those who are in no castle at
            // all.
            if (shiro != kCastle && shiro != kNone16) expected << ToQt(ListLine(g, GFnc_GetBushouName(editor.scn(), g)));
        }
        QCOMPARE(Lines(generals), expected);
        QCOMPARE(dialog.windowTitle(), ToQt(GFnc_GetShiroName(editor.scn(), kCastle) + "へ呼寄"));
        auto* ok = InDialog<QPushButton>(dialog, "btnOK");
        QVERIFY(!ok->isEnabled());
        // click() on a disabled button does nothing in Qt, so the dialog can't be accepted with an
        // empty selection.
        ok->click();  // nothing selected: stays open
        QVERIFY(dialog.isVisible());
        editor.ClickRow(generals, 0);
        QVERIFY(ok->isEnabled());
        editor.ClickRow(generals, 0, Qt::ControlModifier);
        QVERIFY(!ok->isEnabled());
    });
    editor.Press("btnGetBushou");
    QCOMPARE(editor.platform.dialogs, std::vector<std::string>{"frmORVEL_MOVE"});
    QCOMPARE(editor.window().territory().shiro->gMoveMode(), std::optional<MoveMode>(MoveMode::kCall));
}

void ShiroPanelTest::callStationsTheSelectedGenerals() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    // Taken before the dialog opens. The test relies on the dialog listing the generals in this
    // same order, so that row i is callable[i].
    const std::vector<int> callable = CallableGenerals(editor.scn(), kCastle);
    const std::size_t before = GeneralsOfShiro(editor.scn(), kCastle).size();
    const std::int32_t unselected = editor.scn().bso(callable[1]).shiro;
    editor.platform.DriveNextDialog([&](QDialog& dialog) {
        auto* generals = InDialog<QListWidget>(dialog, "lstName_1");
        editor.ClickRow(generals, 2);
        // Shift extends the selection from row 2, which takes in rows 2, 3, 4 and 5: four
        // generals.
        editor.ClickRow(generals, 5, Qt::ShiftModifier);
        QTest::mouseClick(InDialog<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    editor.Press("btnGetBushou");
    for (std::size_t i = 2; i <= 5; ++i) QCOMPARE(editor.scn().bso(callable[i]).shiro, kCastle);
    // The general just above the selected range must stay where he was, which would catch a row
    // taken one too early.
    QCOMPARE(editor.scn().bso(callable[1]).shiro, unselected);
    QCOMPARE(std::size_t(Generals(editor)->count()), before + 4);
    QVERIFY(Generals(editor)->findItems(ToQt(ListLine(callable[3], GFnc_GetBushouName(editor.scn(), callable[3]))),
                                        Qt::MatchExactly)
                .size() == 1);
}

void ShiroPanelTest::cancelChangesNothing() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    std::vector<std::int32_t> before;
    for (const typBSO& general : editor.scn().bso) before.push_back(general.shiro);
    editor.platform.DriveNextDialog([&](QDialog& dialog) {
        // A general is selected first, so that cancelling has a choice to throw away.
        editor.ClickRow(InDialog<QListWidget>(dialog, "lstName_1"), 0);
        QTest::mouseClick(InDialog<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    editor.Press("btnGetBushou");
    std::vector<std::int32_t> after;
    for (const typBSO& general : editor.scn().bso) after.push_back(general.shiro);
    QVERIFY(after == before);
    QCOMPARE(editor.Find<QLineEdit>("txtDataShiro_0")->text(), QString::number(editor.scn().sro(kCastle).kokudaka));
}

// The include after this line brings in the generated meta-object code, which a Q_OBJECT class
// defined in a source file needs.
QTEST_MAIN(ShiroPanelTest)
#include "shiro_panel_test.moc"
