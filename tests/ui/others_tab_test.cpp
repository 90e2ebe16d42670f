// その他: start year, number of not-yet-appeared generals, season, events,
// and the treasure and court-rank editors with their holders and renames.
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "game/game_session.h"
#include "operations/transfers.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "support/window_driver.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;
namespace fs = std::filesystem;

namespace {

// Eight events in each of the two flag bytes.
constexpr int kEventCount = 16;

// Looks through treasures and court ranks alike, so a general for whom this is false has no raise
// from either kind.
bool HoldsAnything(const typSCN& scn, int general) {
    for (int k = 1; k <= kKahouCount; ++k) {
        if (scn.kah(k).holder == general) return true;
    }
    for (int k = 1; k <= kKanniCount; ++k) {
        if (scn.kni(k).holder == general) return true;
    }
    return false;
}

// A held treasure that raises a value, and two generals who hold nothing.
struct Transfer {
    // Records count from 1, so 0 in a field means that none was found.
    int kahou = 0;
    int receiver = 0;
    int refuser = 0;
};

// Prepare and the tests both call this and have to get the same three records. That works because
// the search reads only holders and treasure increases, and Prepare changes neither. Keep it so
// when either of them is extended.
Transfer FindTransfer(const typSCN& scn) {
    Transfer transfer;
    for (int k = 1; k <= kKahouCount && !transfer.kahou; ++k) {
        const typKAH& kahou = scn.kah(k);
        // The range test leaves out kNone16 and other numbers that are not generals, which could
        // not be used to index the old holder's record.
        if (kahou.holder >= 1 && kahou.holder <= kBushouCount && kahou.increase > 0) transfer.kahou = k;
    }
    // The first general without holdings becomes the receiver and the second the refuser: if 4 and
    // 9 are the first two free ones, 4 receives and 9 refuses.
    for (int n = 1; n <= kBushouCount && !transfer.refuser; ++n) {
        if (HoldsAnything(scn, n)) continue;
        (transfer.receiver ? transfer.refuser : transfer.receiver) = n;
    }
    return transfer;
}

// The refuser's value that the treasure would raise is already at its top;
// treasures 3 and 5 carry other flag bits.
constexpr std::uint8_t kFlags3 = 0x3D;
// Both values leave 0x80 and 0x40 clear, so the first tick on either flag box has a bit to turn
// on: 0x3D becomes 0xBD and 0x01 becomes 0x81.
constexpr std::uint8_t kFlags5 = 0x01;

void Prepare(const fs::path& folder) {
    GameSession session = LoadSession(folder);
    typSCN& scn = session.data.scn[0];
    const Transfer transfer = FindTransfer(scn);
    // KahouValueField returns a pointer to the member that this treasure's category raises, so the
    // same line serves whichever value that is.
    scn.bso(transfer.refuser).*KahouValueField(scn.kah(transfer.kahou).category) = 255;
    scn.kah(3).flags = kFlags3;
    scn.kah(5).flags = kFlags5;
    GSub_SaveSndata(session);
}

// The first click is plain and drops any earlier selection; the following ones hold Ctrl and add
// to it.
void SelectRows(const EditorHarness& editor, NameList k, const std::vector<int>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        editor.ClickRow(k, rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
}

// Positions are given in the frame's own coordinates so that widgets with different parents can be
// compared. mapTo requires the frame to be an ancestor of the widget.
QPoint At(const EditorHarness& editor, const QString& name, const QString& frame) {
    QWidget* widget = editor.Find<QWidget>(name);
    return widget->mapTo(editor.Find<QWidget>(frame), QPoint(0, 0));
}

}  // namespace

class OthersTabTest : public QObject {
    Q_OBJECT

private slots:
    void startYearStoresOnlyYearsInRange_data();
    void startYearStoresOnlyYearsInRange();
    void tbushouCountStoresTypedNumbers();
    void seasonBoxesAreOneOfFour();
    void eachEventBoxOwnsItsBit();
    void showingAScenarioWritesNothingBack();
    void treasureNumbersGoToEverySelected();
    void treasureFlagsKeepTheOtherBits();
    void holderChangeMovesTheValue();
    void refusedHolderChangeLeavesTheTreasure();
    void courtRankHolderChangeMovesCharisma();
    void renamesStoreFullWidth();
    void detailFramesFollowTheDesignsLines();
};

void OthersTabTest::startYearStoresOnlyYearsInRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");  // −1: nothing stored
    // The stored byte is the year less 1454, so 1709 gives 255, and 1710 would need 256.
    QTest::newRow("last year") << "1709" << 255;
    QTest::newRow("first year") << "1454" << 0;
    QTest::newRow("after the last") << "1710" << -1;
    QTest::newRow("before the first") << "1453" << -1;
}

void OthersTabTest::startYearStoresOnlyYearsInRange() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    EditorHarness editor;
    const int before = editor.scn().hed.startYear;
    editor.ClearBox("txtScenario_0");
    editor.TypeKeys("txtScenario_0", typed);
    // While typing, the shorter numbers such as 1, 17 and 171 are below the range as well, so a
    // refused year leaves the original value and not some part of the typed one.
    QCOMPARE(editor.scn().hed.startYear, stored < 0 ? before : stored);
    // Refusing a year does not touch the text: the user still sees what was typed, even though the
    // record differs.
    QCOMPARE(editor.Find<QLineEdit>("txtScenario_0")->text(), typed);
}

void OthersTabTest::tbushouCountStoresTypedNumbers() {
    EditorHarness editor;
    const int before = editor.scn().evt.tbushouCount;
    editor.ClearBox("txtScenario_1");
    // An empty box stores nothing; it must not count as 0.
    QCOMPARE(editor.scn().evt.tbushouCount, before);
    editor.TypeKeys("txtScenario_1", "1");
    QCOMPARE(editor.scn().evt.tbushouCount, 1);
    // The keys extend the 1 already there to 10, 100 and 1000. The first two are stored in turn
    // and the last is refused, which leaves 100.
    editor.TypeKeys("txtScenario_1", "000");  // 1000 is beyond 999
    QCOMPARE(editor.scn().evt.tbushouCount, 100);
}

void OthersTabTest::seasonBoxesAreOneOfFour() {
    EditorHarness editor;
    editor.Tick("chkSeason_3");
    QCOMPARE(editor.scn().hed.season, 3);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkSeason_%1").arg(i))->isChecked(), i == 3);
    }
    // Ticking the season that is already set must not clear it, since the scenario has exactly one
    // season at any time.
    editor.Tick("chkSeason_3");
    QVERIFY(editor.Find<QCheckBox>("chkSeason_3")->isChecked());
    QCOMPARE(editor.scn().hed.season, 3);
    editor.Tick("chkSeason_1");
    QCOMPARE(editor.scn().hed.season, 1);
    QVERIFY(!editor.Find<QCheckBox>("chkSeason_3")->isChecked());
}

void OthersTabTest::eachEventBoxOwnsItsBit() {
    EditorHarness editor;
    QCOMPARE(editor.Find<QCheckBox>("chkEvent_9")->text(), QStringLiteral("大阪城築城"));
    QCOMPARE(editor.Find<QCheckBox>("chkEvent_0")->text(), QStringLiteral("安土城築城"));
    QCOMPARE(editor.Find<QCheckBox>("chkEvent_4")->text(), QStringLiteral("安土城完成"));
    for (int k = 0; k < kEventCount; ++k) {
        // The flags are copied afresh before every tick, so each step is judged on its own bit and
        // the ticks of earlier rounds do not matter.
        const typEVT before = editor.scn().evt;
        editor.Tick(QStringLiteral("chkEvent_%1").arg(k));
        // Boxes run from the highest bit down: box 0 is 0x80 and box 7 is 0x01 of the first byte,
        // box 8 is 0x80 and box 9 is 0x40 of the second.
        const unsigned bit = 0x80u >> (k % 8);
        const unsigned first = k < 8 ? bit : 0;
        const unsigned second = k < 8 ? 0 : bit;
        // Exclusive or expects a flip whether the event was set or clear before. For the byte that
        // does not own the box the mask is 0, so it must be unchanged.
        QCOMPARE(unsigned(editor.scn().evt.eventFlags1), before.eventFlags1 ^ first);
        QCOMPARE(unsigned(editor.scn().evt.eventFlags2), before.eventFlags2 ^ second);
        QCOMPARE(editor.Find<QCheckBox>(QStringLiteral("chkEvent_%1").arg(k))->isChecked(),
                 ((k < 8 ? editor.scn().evt.eventFlags1 : editor.scn().evt.eventFlags2) & bit) != 0);
    }
}

void OthersTabTest::showingAScenarioWritesNothingBack() {
    EditorHarness editor;
    const GameData before = editor.document().session().data;
    // Moving to other scenarios and back refills the controls with different values each time. If
    // a refill were taken for a user's edit, one of the scenarios would no longer equal its copy.
    for (int s : {1, 2, 0}) editor.Choose("cmbScenario", s);
    QVERIFY(editor.document().session().data.scn == before.scn);
}

void OthersTabTest::treasureNumbersGoToEverySelected() {
    EditorHarness editor;
    // Rows 2 and 4 are treasures 3 and 5. Treasure 4 between them stays unselected and serves as
    // the control.
    SelectRows(editor, NameList::kKahou, {2, 4});
    const std::uint8_t other = editor.scn().kah(4).category;
    editor.ClearBox("txtDataKahou_0");
    editor.TypeKeys("txtDataKahou_0", "24");  // 2, then 24 beyond 23
    QCOMPARE(editor.scn().kah(3).category, std::uint8_t{2});
    QCOMPARE(editor.scn().kah(5).category, std::uint8_t{2});
    // The refused 24 left 2 in the records, so the box is cleared and a value exactly at the limit
    // is typed to show that 23 is still accepted.
    editor.ClearBox("txtDataKahou_0");
    editor.TypeKeys("txtDataKahou_0", "23");
    QCOMPARE(editor.scn().kah(3).category, std::uint8_t{23});
    QCOMPARE(editor.scn().kah(5).category, std::uint8_t{23});
    QCOMPARE(editor.scn().kah(4).category, other);
    const std::uint8_t increase = editor.scn().kah(5).increase;
    editor.ClearBox("txtDataKahou_2");
    editor.TypeKeys("txtDataKahou_2", "0");  // below 1
    // Neither emptying the box nor the 0 changes the increase, whose lowest value is 1.
    QCOMPARE(editor.scn().kah(5).increase, increase);
}

void OthersTabTest::treasureFlagsKeepTheOtherBits() {
    // Prepare gives treasures 3 and 5 different known flags, so writing one treasure's byte to
    // both would be noticed.
    EditorHarness editor(Prepare);
    const std::uint8_t unselected = editor.scn().kah(4).flags;
    SelectRows(editor, NameList::kKahou, {2, 4});
    editor.Tick("chkDataKahou_0");  // 消失
    QCOMPARE(unsigned(editor.scn().kah(3).flags), kFlags3 | 0x80u);
    QCOMPARE(unsigned(editor.scn().kah(5).flags), kFlags5 | 0x80u);
    editor.Tick("chkDataKahou_1");  // 未登場
    // The second flag joins the first: 0x3D is now 0xFD and 0x01 is 0xC1.
    QCOMPARE(unsigned(editor.scn().kah(3).flags), kFlags3 | 0xC0u);
    QCOMPARE(unsigned(editor.scn().kah(5).flags), kFlags5 | 0xC0u);
    // The second tick takes away 0x80 alone and has to leave the 0x40 set in between, so 0x3D ends
    // as 0x7D.
    editor.Tick("chkDataKahou_0");
    QCOMPARE(unsigned(editor.scn().kah(3).flags), kFlags3 | 0x40u);
    QCOMPARE(unsigned(editor.scn().kah(5).flags), kFlags5 | 0x40u);
    QCOMPARE(editor.scn().kah(4).flags, unselected);
}

void OthersTabTest::holderChangeMovesTheValue() {
    EditorHarness editor(Prepare);
    const typSCN before = editor.scn();
    const Transfer transfer = FindTransfer(before);
    // This refers to the copy taken above and not to the live scenario, so it goes on describing
    // the treasure as it was after the holder changes.
    const typKAH& kahou = before.kah(transfer.kahou);
    const int old = kahou.holder;
    const auto value = KahouValueField(kahou.category);
    // The two amounts are worked out separately, each for its own general and from the state
    // before the change, as they need not be equal.
    const int lost = GFnc_GetAdjustValueKAH(before, transfer.kahou, kahou.category, old);
    const int gained = GFnc_GetAdjustValueKAH(before, transfer.kahou, kahou.category, transfer.receiver);
    // With a gain of 0 the checks on the receiver would pass even if no value moved.
    QVERIFY(gained > 0);

    // The list row is the treasure number less one, while the picker's index is the general's
    // number itself, because entry 0 stands for nobody.
    editor.ClickRow(NameList::kKahou, transfer.kahou - 1);
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_5")->currentIndex(), old);
    editor.Choose("cmbBushou_5", transfer.receiver);
    QCOMPARE(editor.scn().kah(transfer.kahou).holder, transfer.receiver);
    QCOMPARE(int(editor.scn().bso(old).*value), before.bso(old).*value - lost);
    QCOMPARE(int(editor.scn().bso(transfer.receiver).*value), before.bso(transfer.receiver).*value + gained);
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_5")->currentIndex(), transfer.receiver);

    editor.Choose("cmbBushou_5", 0);  // nobody
    QCOMPARE(editor.scn().kah(transfer.kahou).holder, kNone16);
    // Giving the treasure to nobody takes back exactly what the receiver gained, so the value is
    // the original one again.
    QCOMPARE(int(editor.scn().bso(transfer.receiver).*value), int(before.bso(transfer.receiver).*value));
}

void OthersTabTest::refusedHolderChangeLeavesTheTreasure() {
    EditorHarness editor(Prepare);
    const typSCN before = editor.scn();
    const Transfer transfer = FindTransfer(before);
    const int old = before.kah(transfer.kahou).holder;

    editor.ClickRow(NameList::kKahou, transfer.kahou - 1);
    // Prepare put the value this treasure raises at 255 for the refuser, so there is no room for
    // the increase and the change is turned down.
    editor.Choose("cmbBushou_5", transfer.refuser);
    QVERIFY(editor.scn().kah(transfer.kahou) == before.kah(transfer.kahou));
    // Whole records are compared, the old holder's included: a change that took the value away
    // first and was refused afterwards would show up here.
    QVERIFY(editor.scn().bso(old) == before.bso(old));
    QVERIFY(editor.scn().bso(transfer.refuser) == before.bso(transfer.refuser));
    // The picker has to go back to the old holder, or it would show an owner the record does not
    // have.
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_5")->currentIndex(), old);
}

void OthersTabTest::courtRankHolderChangeMovesCharisma() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    int rank = 0;
    for (int k = 1; k <= kKanniCount && !rank; ++k) {
        const typKNI& kanni = before.kni(k);
        if (kanni.holder >= 1 && kanni.holder <= kBushouCount && kanni.increase > 0) rank = k;
    }
    // Should the data hold no suitable rank, the test stops here and does not go on with record 0.
    QVERIFY(rank > 0);
    const int old = before.kni(rank).holder;
    const int receiver = FindTransfer(before).receiver;
    // One amount, worked out for the old holder, is expected on both sides, so the receiver's
    // charisma needs room for all of it.
    const int amount = GFnc_GetAdjustValueKNI(before, rank, old);

    editor.ClickRow(NameList::kKanni, rank - 1);
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_6")->currentIndex(), old);
    editor.Choose("cmbBushou_6", receiver);
    QCOMPARE(editor.scn().kni(rank).holder, receiver);
    QCOMPARE(int(editor.scn().bso(old).charisma), before.bso(old).charisma - amount);
    QCOMPARE(int(editor.scn().bso(receiver).charisma), before.bso(receiver).charisma + amount);
}

void OthersTabTest::renamesStoreFullWidth() {
    EditorHarness editor;
    editor.platform.AnswerNextInput("ab");
    editor.DoubleClickRow(NameList::kKahou, 0);
    QCOMPARE(editor.platform.inputs.back().prompt, std::string("家宝名を入力してください。"));
    QCOMPARE(editor.platform.inputs.back().title, std::string("家宝名変更"));
    QCOMPARE(GFnc_GetKahouName(editor.scn(), 1), std::string("ａｂ"));
    // The new name takes the first two elements. The rest must be 0, so that no tail of a longer
    // old name is left behind.
    for (std::size_t i = 2; i < editor.scn().kah(1).name.size(); ++i) QCOMPARE(editor.scn().kah(1).name[i], 0);
    QCOMPARE(editor.List(NameList::kKahou)->item(0)->text(), QStringLiteral("001 - ａｂ"));

    const std::string rank = GFnc_GetKanniName(editor.scn(), 2);
    // A name of nothing but spaces is not taken, and the old one stays.
    editor.platform.AnswerNextInput("   ");
    editor.DoubleClickRow(NameList::kKanni, 1);
    QCOMPARE(editor.platform.inputs.back().title, std::string("官位名変更"));
    QCOMPARE(editor.platform.inputs.back().defaultText, rank);
    QCOMPARE(GFnc_GetKanniName(editor.scn(), 2), rank);
    // The half-width space is widened and kept at the front, and the half-width ka with its
    // separate voicing mark becomes the single character ガ.
    editor.platform.AnswerNextInput(" ｶﾞ");
    editor.DoubleClickRow(NameList::kKanni, 1);
    QCOMPARE(GFnc_GetKanniName(editor.scn(), 2), std::string("　ガ"));
    QCOMPARE(editor.List(NameList::kKanni)->item(1)->text(), QStringLiteral("002 - 　ガ"));
}

void OthersTabTest::detailFramesFollowTheDesignsLines() {
    EditorHarness editor;
    // A page that has not been shown may not be laid out yet, so the frame is revealed before any
    // position is read.
    editor.Reveal(editor.Find<QWidget>("fraDataKahou"));
    const QString kahou = QStringLiteral("fraDataKahou");
    const QPoint holder = At(editor, "cmbBushou_5", kahou);
    const QPoint category = At(editor, "txtDataKahou_0", kahou);
    const QPoint picture = At(editor, "txtDataKahou_1", kahou);
    const QPoint increase = At(editor, "txtDataKahou_2", kahou);
    // The checks compare order and shared edges, not pixel distances, so they hold for other fonts
    // and sizes. Equal y means the same line, a smaller y a higher one.
    QVERIFY(holder.y() < category.y());
    QCOMPARE(picture.y(), category.y());
    QCOMPARE(increase.y(), category.y());
    QVERIFY(category.x() < picture.x() && picture.x() < increase.x());
    const QPoint notAppeared = At(editor, "chkDataKahou_1", kahou);
    const QPoint lost = At(editor, "chkDataKahou_0", kahou);
    QCOMPARE(lost.y(), notAppeared.y());
    // The boxes stand in the reverse order of their numbers: chkDataKahou_1 is on the left.
    QVERIFY(notAppeared.x() < lost.x());
    QVERIFY(category.y() < notAppeared.y());

    const QString kanni = QStringLiteral("fraDataKanni");
    const QPoint grade = At(editor, "txtDataKanni_0", kanni);
    const QPoint rise = At(editor, "txtDataKanni_1", kanni);
    const QPoint extra = At(editor, "txtDataKanni_2", kanni);
    QVERIFY(At(editor, "cmbBushou_6", kanni).y() < grade.y());
    QCOMPARE(rise.y(), grade.y());
    QVERIFY(grade.x() < rise.x());
    // The extra value has a line of its own below the grade and starts at the same left edge.
    QCOMPARE(extra.x(), grade.x());
    QVERIFY(grade.y() < extra.y());

    // These frames are compared in the coordinates of the whole tab page, their common ancestor.
    const QString page = QStringLiteral("fraORVEL_4");
    QVERIFY(At(editor, "fraScenario", page).y() < At(editor, "fraKahou", page).y());
    QVERIFY(At(editor, "fraEvent", page).y() < At(editor, "fraKahou", page).y());
    QVERIFY(At(editor, "fraKahou", page).y() < At(editor, "fraKanni", page).y());
    QVERIFY(At(editor, "lstName_8", "fraKahou").x() < At(editor, kahou, "fraKahou").x());
}

QTEST_MAIN(OthersTabTest)
#include "others_tab_test.moc"
