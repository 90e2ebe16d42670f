// The province and diplomacy sub-tabs as a user drives them: province edits
// go to the one focused province; friendship percentages round up to a
// level, the pair rule, and the relation bits keep the cell's other bits.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "operations/diplomacy.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

constexpr char kFriendship[] = "txtDataGaikou_0";

// Cell (row, column) of the diplomacy matrix.
std::uint8_t Cell(const EditorHarness& editor, int row, int column) { return editor.scn().gko(row).cells(column); }

// A test fixture written straight into the records: the editor has no
// control for the relation bits 4 and 8.
void SetCell(const EditorHarness& editor, int row, int column, std::uint8_t value) {
    // The harness hands the scenario out read-only, so the write needs a cast. No widget takes
    // part in it, so a test must select the pair again afterwards before it relies on what the
    // panel shows.
    const_cast<typSCN&>(editor.scn()).gko(row).cells(column) = value;
}

// Daimyo count from 1 and rows from 0, so the pair 3 and 5 clicks rows 2 and 4. Both clicks are
// plain ones, which replace whatever was selected in each list before.
void ShowPair(const EditorHarness& editor, int d4, int d5) {
    editor.ClickRow(NameList::kGaikouFirst, d4 - 1);
    editor.ClickRow(NameList::kGaikouSecond, d5 - 1);
}

}  // namespace

// Each test builds its own EditorHarness, so edits do not carry over. The tests rest on how a pair
// shares the matrix: the cell with the lower daimyo number as its row holds the friendship level,
// and the mirrored cell holds the relation bits. For daimyo 3 and 5 that is Cell(3, 5) for
// friendship and Cell(5, 3) for marriage and alliance.
class KuniGaikouTest : public QObject {
    Q_OBJECT

private slots:
    void provinceListKeepsOneSelection();
    void slotChoiceGoesToTheFocusedProvinceOnly();
    void provinceRenameKeepsThreeCharacters();
    void friendshipRoundsUpToALevel_data();
    void friendshipRoundsUpToALevel();
    void pairIsTheSameEitherWayRound();
    void sameDaimyoDisablesThePanelAndSharedOnesAreSkipped();
    void allianceGoesToEveryPairAndLeavesFriendship();
    void relationKeepsTheCellsOtherBits();
    void arrowsMoveOneLevelAndWrap();
};

void KuniGaikouTest::provinceListKeepsOneSelection() {
    EditorHarness editor;
    editor.ClickRow(NameList::kKuni, 2);
    // In a list that allows several selections this Ctrl+click would add row 5 to row 2. Here it
    // must replace it, leaving record 6 alone.
    editor.ClickRow(NameList::kKuni, 5, Qt::ControlModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kKuni)), std::vector<int>{6});
}

void KuniGaikouTest::slotChoiceGoesToTheFocusedProvinceOnly() {
    EditorHarness editor;
    const auto before = editor.scn().kun;
    editor.ClickRow(NameList::kKuni, 4);
    // Row 4 is province 5. The number in the control's name is not the array index: cmbShiro_4
    // writes shiro[2].
    editor.Choose("cmbShiro_4", 120);  // 城3
    QCOMPARE(int(editor.scn().kun(5).shiro[2]), 120);
    for (int k = 1; k <= kKuniCount; ++k) {
        if (k == 5) continue;
        QVERIFY2(editor.scn().kun(k) == before(k), qPrintable(QString::number(k)));
    }
    // The expected record is the old one with a single field changed, so the comparison also
    // catches an edit that spills into another field of province 5.
    typKUN expected = before(5);
    expected.shiro[2] = 120;
    QVERIFY(editor.scn().kun(5) == expected);
    // The first choice means no entry and is stored as kNone8, not as 0. Clicking the row again
    // checks the way back, from kNone8 to index 0.
    editor.Choose("cmbShiro_4", 0);
    QCOMPARE(int(editor.scn().kun(5).shiro[2]), int(kNone8));
    editor.ClickRow(NameList::kKuni, 4);
    QCOMPARE(editor.Find<QComboBox>("cmbShiro_4")->currentIndex(), 0);
}

void KuniGaikouTest::provinceRenameKeepsThreeCharacters() {
    EditorHarness editor;
    // The answer has to be queued before the double-click, because the prompt opens and is
    // answered while that event is handled.
    editor.platform.AnswerNextInput("abcd");
    editor.DoubleClickRow(NameList::kKuni, 4);
    QCOMPARE(editor.platform.inputs.at(0).prompt, std::string("国名を入力してください。"));
    QCOMPARE(editor.platform.inputs.at(0).title, std::string("国名変更"));
    // Four half-width letters go in; the name keeps the first three, in full-width form.
    QCOMPARE(GFnc_GetKuniName(editor.scn(), 5), std::string("ａｂｃ"));
    QCOMPARE(editor.List(NameList::kKuni)->item(4)->text(), QStringLiteral("005 - ａｂｃ"));
    // Province 5 is row 4 in the list but item 5 in the combo box, whose provinces start one place
    // later.
    QCOMPARE(editor.Find<QComboBox>("cmbKuni_0")->itemText(5), QStringLiteral("005 - ａｂｃ"));
}

// The levels used in this file step by ten up to 50 (4 shows 40, 5 shows 50) and by five above it
// (6 shows 55, 9 shows 70, 15 shows 100). So 51 rounds up to 55, level 6, and 96 to 100, level 15.
// The row 51 also needs the box to leave the text alone between keys: 5 on its own would round to
// 10.
void KuniGaikouTest::friendshipRoundsUpToALevel_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");
    QTest::newRow("5") << "5" << 1 << "10";
    QTest::newRow("51") << "51" << 6 << "55";
    QTest::newRow("96") << "96" << 15 << "100";
    QTest::newRow("0") << "0" << 0 << "0";
    QTest::newRow("100") << "100" << 15 << "100";
    QTest::newRow("101") << "101" << 1 << "101";  // 10 stored, 101 rejected
}

void KuniGaikouTest::friendshipRoundsUpToALevel() {
    QFETCH(QString, typed);
    QFETCH(int, level);
    QFETCH(QString, shown);
    EditorHarness editor;
    ShowPair(editor, 3, 5);
    // The box is emptied first so that the outcome depends on the typed keys alone and not on the
    // sample's value.
    editor.ClearBox(kFriendship);
    editor.TypeKeys(kFriendship, typed);
    QCOMPARE(int(Cell(editor, 3, 5)), level);
    QCOMPARE(editor.Find<QLineEdit>(kFriendship)->text(), shown);
}

void KuniGaikouTest::pairIsTheSameEitherWayRound() {
    EditorHarness editor;
    ShowPair(editor, 5, 3);
    editor.ClearBox(kFriendship);
    editor.TypeKeys(kFriendship, "70");
    // Daimyo 5 is on the left and 3 on the right, yet the level lands in row 3, column 5.
    QCOMPARE(int(Cell(editor, 3, 5)), 9);
    // The sample decides whether the two are married, so the test compares against the opposite of
    // the starting state instead of a fixed one.
    const bool married = Cell(editor, 5, 3) & kMarriageBit;
    editor.Tick("chkDataGaikou_0");
    QCOMPARE(bool(Cell(editor, 5, 3) & kMarriageBit), !married);
    ShowPair(editor, 3, 5);
    QCOMPARE(editor.Find<QLineEdit>(kFriendship)->text(), QStringLiteral("70"));
    QCOMPARE(editor.Find<QCheckBox>("chkDataGaikou_0")->isChecked(), !married);
}

void KuniGaikouTest::sameDaimyoDisablesThePanelAndSharedOnesAreSkipped() {
    EditorHarness editor;
    ShowPair(editor, 4, 4);
    for (const char* name : {"txtDataGaikou_0", "updDataGaikou_0", "chkDataGaikou_0", "chkDataGaikou_1"}) {
        QVERIFY2(!editor.Find<QWidget>(name)->isEnabled(), name);
    }
    // With daimyo 3 added on the left, the selection stands for the pairs 3-4 and 4-4. The panel
    // must come back to life for the first, while the edit passes over the second and leaves its
    // diagonal cell as it was.
    const std::uint8_t diagonal = Cell(editor, 4, 4);
    editor.ClickRow(NameList::kGaikouFirst, 2, Qt::ControlModifier);  // daimyo 3 and 4 left, 4 right
    QVERIFY(editor.Find<QWidget>(kFriendship)->isEnabled());
    editor.ClearBox(kFriendship);
    editor.TypeKeys(kFriendship, "40");
    QCOMPARE(int(Cell(editor, 3, 4)), 4);
    QCOMPARE(Cell(editor, 4, 4), diagonal);
}

void KuniGaikouTest::allianceGoesToEveryPairAndLeavesFriendship() {
    EditorHarness editor;
    editor.ClickRow(NameList::kGaikouFirst, 1);
    editor.ClickRow(NameList::kGaikouFirst, 5, Qt::ControlModifier);
    editor.ClickRow(NameList::kGaikouSecond, 3);
    // Zeroed relation cells make the expected result exactly the alliance bit, whatever the sample
    // held.
    SetCell(editor, 4, 2, 0);
    SetCell(editor, 6, 4, 0);
    // Selecting again after the direct writes lets the panel start from the zeroed cells, so the
    // tick turns the alliance on and not off.
    ShowPair(editor, 6, 4);
    editor.ClickRow(NameList::kGaikouFirst, 1, Qt::ControlModifier);  // daimyo 2 and 6 left
    const std::uint8_t friendship24 = Cell(editor, 2, 4);
    const std::uint8_t friendship46 = Cell(editor, 4, 6);
    editor.Tick("chkDataGaikou_1");
    QCOMPARE(int(Cell(editor, 4, 2)), int(kAllianceBit));
    QCOMPARE(int(Cell(editor, 6, 4)), int(kAllianceBit));
    QCOMPARE(Cell(editor, 2, 4), friendship24);
    QCOMPARE(Cell(editor, 4, 6), friendship46);
}

void KuniGaikouTest::relationKeepsTheCellsOtherBits() {
    for (std::uint8_t kept : {std::uint8_t{4}, std::uint8_t{8}}) {
        EditorHarness editor;
        // The whole cell is overwritten, so marriage and alliance both start unset and the first
        // tick of each box sets its bit. The second tick on marriage must then clear that bit
        // alone.
        SetCell(editor, 5, 3, kept);
        ShowPair(editor, 3, 5);
        editor.Tick("chkDataGaikou_0");
        editor.Tick("chkDataGaikou_1");
        QCOMPARE(int(Cell(editor, 5, 3)), kept | kMarriageBit | kAllianceBit);
        editor.Tick("chkDataGaikou_0");
        QCOMPARE(int(Cell(editor, 5, 3)), kept | kAllianceBit);
    }
}

void KuniGaikouTest::arrowsMoveOneLevelAndWrap() {
    EditorHarness editor;
    ShowPair(editor, 3, 5);
    auto* spin = editor.Find<SpinButton>("updDataGaikou_0");
    struct Step {
        const char* from;
        bool up;
        const char* shown;
        int level;
    };
    // Past either end the arrows wrap: up from 100 gives 0, down from 0 gives 100. An empty box
    // steps as if it held 0, so up gives 10, level 1.
    const Step steps[] = {{"50", true, "55", 6}, {"55", false, "50", 5}, {"100", true, "0", 0},
                          {"0", false, "100", 15}, {"", true, "10", 1}};
    for (const Step& step : steps) {
        // Each step types its own starting value, so no row depends on where the previous one
        // ended.
        editor.ClearBox(kFriendship);
        editor.TypeKeys(kFriendship, QString::fromUtf8(step.from));
        if (step.up) {
            spin->StepUp();
        } else {
            spin->StepDown();
        }
        QCOMPARE(editor.Find<QLineEdit>(kFriendship)->text(), QString::fromUtf8(step.shown));
        QCOMPARE(int(Cell(editor, 3, 5)), step.level);
    }
}

QTEST_MAIN(KuniGaikouTest)
#include "kuni_gaikou_test.moc"
