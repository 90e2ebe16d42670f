// What a user might do around the shell's rules: shortcuts and input-method
// text in numeric boxes, the spin arrows clicked at the ends of their range,
// edits with nothing selected, scenario switches between edits.
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// List rows count from 0 and records from 1, so a click on row 1 of the daimyo list means that
// edits in this box land in dmo(2).court.
constexpr char kCourt[] = "txtDataDaimyou_0";  // 朝廷, 0..100
constexpr char kCourtSpin[] = "updDataDaimyou_0";

// The arrow of a spin button as the mouse finds it.
QToolButton* Arrow(const EditorHarness& editor, const QString& spin, Qt::ArrowType arrow) {
    for (QToolButton* button : editor.Find<SpinButton>(spin)->findChildren<QToolButton*>()) {
        if (button->arrowType() == arrow) return button;
    }
    // A missing arrow ends the test by an exception, so callers can hand the result straight to
    // mouseClick without a null check.
    throw std::runtime_error("no arrow");
}

}  // namespace

// Each test builds its own EditorHarness, so edits and selections do not carry over and the order
// of the slots does not matter. A slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once for each row.
class ShellEdgesTest : public QObject {
    Q_OBJECT

private slots:
    void shortcutsWorkInNumericBoxes();
    void inputMethodTextTypesOnlyItsDigits_data();
    void inputMethodTextTypesOnlyItsDigits();
    void spinArrowsClickedPastTheEndsStayThere();
    void spinArrowAfterAPastedTextStepsFromTheLastNumber();
    void windowHoldsEveryNamedControlWithItsCaption_data();
    void windowHoldsEveryNamedControlWithItsCaption();
    void withNothingSelectedNoControlStoresAnything();
    void editsAfterAScenarioSwitchGoToTheNewScenarioOnly();
};

// Ctrl+A selects the shown number, so typing replaces it; Ctrl+V pastes.
void ShellEdgesTest::shortcutsWorkInNumericBoxes() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    auto* box = editor.Find<QLineEdit>(kCourt);
    // The selection has to come first: without it the digits would be typed into the number
    // already shown instead of replacing it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "42");
    QCOMPARE(box->text(), QStringLiteral("42"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{42});

    // The clipboard is filled just before use, so the paste does not depend on earlier content. 57
    // differs from the 42 typed above, so a paste that did nothing would be noticed.
    QApplication::clipboard()->setText(QStringLiteral("57"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("57"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{57});
}

// "committed" is the text handed to the box, "shown" what the box must hold afterwards, and
// "stores" how many change signals of the document the typing must cause.
void ShellEdgesTest::inputMethodTextTypesOnlyItsDigits_data() {
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stores");
    QTest::newRow("kana") << QStringLiteral("あ") << QString() << 0;
    // Unicode counts full-width digits as decimal digits, so a filter built on QChar::isDigit
    // would let them in. The box must stay empty here.
    QTest::newRow("full-width digits") << QStringLiteral("１２") << QString() << 0;
    // The digits arrive as separate edits: the box holds 3, then 34, and each of the two is
    // stored.
    QTest::newRow("ASCII digits, one key each") << QStringLiteral("34") << QStringLiteral("34") << 2;
    QTest::newRow("digits among kana") << QStringLiteral("な7か") << QStringLiteral("7") << 1;
}

void ShellEdgesTest::inputMethodTextTypesOnlyItsDigits() {
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    QFETCH(int, stores);
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    // The box is emptied before the snapshot and before the counter is connected, so only the
    // typing under test can add to the count or make the scenario differ.
    editor.ClearBox(kCourt);
    const typSCN before = editor.scn();
    int changes = 0;
    QObject::connect(&editor.document(), &Document::changed, [&changes] { ++changes; });
    editor.TypeText(kCourt, committed);
    QCOMPARE(editor.Find<QLineEdit>(kCourt)->text(), shown);
    QCOMPARE(changes, stores);
    // With no digit typed the whole scenario is compared, not just the court value, so a store
    // into another field would fail too.
    if (stores == 0) QVERIFY(editor.scn() == before);
    // Left out for the rows that show nothing: an empty text converts to 0, while the record keeps
    // the number it had before the typing.
    if (stores > 0) QCOMPARE(editor.scn().dmo(2).court, std::uint8_t(shown.toInt()));
}

// Clicks past the maximum or the minimum leave the number at the end, stored.
void ShellEdgesTest::spinArrowsClickedPastTheEndsStayThere() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    auto* box = editor.Find<QLineEdit>(kCourt);
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "99");
    // Starting at 99, the first click reaches 100 and the other two find no room left.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(Arrow(editor, kCourtSpin, Qt::UpArrow), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("100"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{100});
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "1");
    // The same at the lower end: 1 becomes 0 on the first click, then two clicks must change
    // nothing. The field is an unsigned byte, so a step below 0 would wrap to 255 if it were
    // stored.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(Arrow(editor, kCourtSpin, Qt::DownArrow), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{0});
}

// A pasted text that is no number is not stored; the arrow then steps the
// number shown before it, not the minimum.
void ShellEdgesTest::spinArrowAfterAPastedTextStepsFromTheLastNumber() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "40");
    // Emptying the box does not store anything: the record still holds 40 when it is checked after
    // the paste.
    editor.ClearBox(kCourt);
    // The text mixes digits with a letter on purpose. If the digits alone were taken, 12 would be
    // stored and the check for 40 would fail.
    editor.Paste(kCourt, QStringLiteral("12a"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{40});
    QTest::mouseClick(Arrow(editor, kCourtSpin, Qt::UpArrow), Qt::LeftButton);
    // The result tells the possible starting points apart: a step from 12 would give 13 and one
    // from the minimum 1, so 41 can only come from the stored 40.
    QCOMPARE(editor.Find<QLineEdit>(kCourt)->text(), QStringLiteral("41"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{41});
}

void ShellEdgesTest::windowHoldsEveryNamedControlWithItsCaption_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Pairs of object name and expected caption. Controls sharing a caption, such as the clear
    // buttons, differ by the number at the end of their name.
    const char* const controls[][2] = {
        {"lblORVEL_0", "シナリオ"},   {"btnClear_0", "消去"},       {"btnImport_0", "取込"},
        {"btnExport_0", "出力"},      {"btnSave", "保存"},          {"btnExit", "終了"},
        {"fraDataDaimyou", "大名情報"}, {"btnClear_1", "消去"},       {"fraDataGundan", "軍団情報"},
        {"btnClear_2", "消去"},       {"btnGetBushou", "呼寄"},     {"btnMoveBushou", "移動"},
        {"fraDataShiro", "城情報"},   {"fraDataKuni", "国情報"},    {"fraDataGaikou", "外交情報"},
        {"fraBushou", "武将"},        {"btnBSearch_0", "武将抽出"}, {"btnClear_3", "消去"},
        {"btnImport_1", "取込"},      {"btnExport_1", "出力"},      {"fraDataBushou_0", "所属情報"},
        {"fraDataBushou_1", "武将情報"}, {"fraDataBushou_2", "技能"}, {"fraTBushou", "未登場武将"},
        {"btnBSearch_1", "武将抽出"}, {"btnRegist", "登録"},        {"btnDelete", "削除"},
        {"btnMoveUp_0", "↑"},         {"btnMoveUp_1", "↑↑"},        {"btnMoveDown_0", "↓"},
        {"btnMoveDown_1", "↓↓"},      {"btnClear_4", "消去"},       {"btnImport_2", "取込"},
        {"btnExport_2", "出力"},      {"fraDataTBushou_0", "登場データ"}, {"fraDataTBushou_1", "所属情報"},
        {"fraDataTBushou_2", "武将情報"}, {"fraDataTBushou_3", "技能"}, {"fraKanni", "官位"},
        {"fraDataKanni", "官位情報"}, {"fraKahou", "家宝"},         {"fraDataKahou", "家宝情報"},
        {"fraEvent", "イベント"},     {"fraScenario", "シナリオ"},  {"chkViewAll", "全"},
        {"btnMapRefresh", "再表示"},  {"optViewMode_0", "大名"},    {"optViewMode_1", "軍団"},
    };
    // The object name also serves as the tag of the row, so a failure report says which control is
    // wrong.
    for (const auto& [name, caption] : controls) QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption);
    // The search buttons are numbered like the name lists, from 0 to kNameListCount - 1, so a list
    // added to that count needs its button as well.
    for (int k = 0; k < kNameListCount; ++k) {
        const QString search = QStringLiteral("btnSearch_%1").arg(k);
        QTest::newRow(qPrintable(search)) << search << QStringLiteral("検索");
    }
}

void ShellEdgesTest::windowHoldsEveryNamedControlWithItsCaption() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    EditorHarness editor;
    // The lookup asks for a plain QWidget, since the table mixes several kinds of control; the
    // casts below then find out which kind it is.
    auto* widget = editor.Find<QWidget>(name);
    QString shown;
    // QAbstractButton covers push buttons, check boxes and radio buttons alike. At most one of the
    // three casts succeeds, and a widget of another kind leaves the text empty, which fails
    // against the captions in the table.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) shown = frame->title();
    QCOMPARE(shown, caption);
}

// Ctrl+click takes the one selected daimyo out of the selection: the panel
// still shows him, and no control of it stores anywhere.
void ShellEdgesTest::withNothingSelectedNoControlStoresAnything() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    // The second click toggles the row off but leaves it current. Selection and focus are separate
    // in the list, so the checks below expect no selected record and record 2 still focused.
    editor.ClickRow(NameList::kDaimyou, 1, Qt::ControlModifier);
    QVERIFY(SelectedRecords(editor.List(NameList::kDaimyou)).empty());
    QCOMPARE(FocusedRecord(editor.List(NameList::kDaimyou)), std::optional<int>(2));
    const GameData before = editor.document().session().data;
    int changes = 0;
    QObject::connect(&editor.document(), &Document::changed, [&changes] { ++changes; });

    // The pickers, the arrow and the typed digit take different ways to a store, and all of them
    // must find that there is no selected record to write to.
    editor.Choose("cmbGundan_0", 3);
    editor.Choose("cmbBushou_0", 7);
    editor.Choose("cmbDaimyou_0", 0);
    editor.Choose("cmbDataDaimyou_0", 2);
    QTest::mouseClick(Arrow(editor, kCourtSpin, Qt::UpArrow), Qt::LeftButton);
    editor.TypeKeys(kCourt, "1");
    QCOMPARE(changes, 0);
    // Compares the scenarios of the session, not only the current one, so a store that went to
    // another scenario would show.
    QVERIFY(editor.document().session().data.scn == before.scn);
    QVERIFY(editor.platform.messages.empty());
    // Row 1 is the same daimyo in both lists. Choosing a general can relabel him, so equal texts
    // show that neither list was relabelled without the other.
    QCOMPARE(editor.List(NameList::kDaimyou)->item(1)->text(), editor.List(NameList::kGaikouFirst)->item(1)->text());
}

// The selection of the scenario left behind does not follow: the new one
// shows record 1 selected alone, and an edit changes only that record.
void ShellEdgesTest::editsAfterAScenarioSwitchGoToTheNewScenarioOnly() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClickRow(NameList::kDaimyou, 8, Qt::ControlModifier);
    // Taken before the switch, to prove at the end of the first half that scenario 0 was left as
    // it was.
    const typSCN first = editor.scn();
    editor.Choose("cmbScenario", 3);
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)), std::vector<int>{1});
    const typSCN fourth = editor.scn();
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "33");
    QCOMPARE(editor.scn().dmo(1).court, std::uint8_t{33});
    // Rows 1 and 8 were selected in the old scenario, which are records 2 and 9. An edit that
    // still used that selection would change them here.
    for (int d : {2, 9}) QVERIFY(editor.scn().dmo(d) == fourth.dmo(d));
    QVERIFY(editor.document().session().data.scn[0] == first);

    editor.Choose("cmbScenario", 0);
    // Row 71 is record 72, so this checks the upper end of the shift between rows and records.
    editor.ClickRow(NameList::kDaimyou, 71);  // the last daimyo
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "100");
    QCOMPARE(editor.scn().dmo(72).court, std::uint8_t{100});
    // The 33 typed earlier must survive the switch back, and the 100 typed since must not have
    // reached scenario 3.
    QCOMPARE(editor.document().session().data.scn[3].dmo(1).court, std::uint8_t{33});
}

// The class is declared in a source file, so the generated moc code has to be included below it
// for the slots to be found.
QTEST_MAIN(ShellEdgesTest)
#include "shell_edges_test.moc"
