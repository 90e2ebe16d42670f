// What a user might do around the shell's rules: shortcuts and input-method
// text in numeric boxes, the spin arrows clicked at the ends of their range,
// edits with nothing selected, scenario switches between edits.
#include <QClipboard>
#include <QComboBox>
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

constexpr char kCourt[] = "txtDataDaimyou_0";  // 朝廷, 0..100
constexpr char kCourtSpin[] = "updDataDaimyou_0";

// The arrow of a spin button as the mouse finds it.
QToolButton* Arrow(const EditorHarness& editor, const QString& spin, Qt::ArrowType arrow) {
    for (QToolButton* button : editor.Find<SpinButton>(spin)->findChildren<QToolButton*>()) {
        if (button->arrowType() == arrow) return button;
    }
    throw std::runtime_error("no arrow");
}

}  // namespace

class ShellEdgesTest : public QObject {
    Q_OBJECT

private slots:
    void shortcutsWorkInNumericBoxes();
    void inputMethodTextTypesOnlyItsDigits_data();
    void inputMethodTextTypesOnlyItsDigits();
    void spinArrowsClickedPastTheEndsStayThere();
    void spinArrowAfterAPastedTextStepsFromTheLastNumber();
};

// Ctrl+A selects the shown number, so typing replaces it; Ctrl+V pastes.
void ShellEdgesTest::shortcutsWorkInNumericBoxes() {
    EditorHarness editor;
    editor.ClickRow(0, 1);
    auto* box = editor.Find<QLineEdit>(kCourt);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "42");
    QCOMPARE(box->text(), QStringLiteral("42"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{42});

    QApplication::clipboard()->setText(QStringLiteral("57"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("57"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{57});
}

void ShellEdgesTest::inputMethodTextTypesOnlyItsDigits_data() {
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stores");
    QTest::newRow("kana") << QStringLiteral("あ") << QString() << 0;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << QString() << 0;
    QTest::newRow("ASCII digits, one key each") << QStringLiteral("34") << QStringLiteral("34") << 2;
    QTest::newRow("digits among kana") << QStringLiteral("な7か") << QStringLiteral("7") << 1;
}

void ShellEdgesTest::inputMethodTextTypesOnlyItsDigits() {
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    QFETCH(int, stores);
    EditorHarness editor;
    editor.ClickRow(0, 1);
    editor.ClearBox(kCourt);
    const typSCN before = editor.scn();
    int changes = 0;
    QObject::connect(&editor.document(), &Document::changed, [&changes] { ++changes; });
    editor.TypeText(kCourt, committed);
    QCOMPARE(editor.Find<QLineEdit>(kCourt)->text(), shown);
    QCOMPARE(changes, stores);
    if (stores == 0) QVERIFY(editor.scn() == before);
    if (stores > 0) QCOMPARE(editor.scn().dmo(2).court, std::uint8_t(shown.toInt()));
}

// Clicks past the maximum or the minimum leave the number at the end, stored.
void ShellEdgesTest::spinArrowsClickedPastTheEndsStayThere() {
    EditorHarness editor;
    editor.ClickRow(0, 1);
    auto* box = editor.Find<QLineEdit>(kCourt);
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "99");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(Arrow(editor, kCourtSpin, Qt::UpArrow), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("100"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{100});
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "1");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(Arrow(editor, kCourtSpin, Qt::DownArrow), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{0});
}

// A pasted text that is no number is not stored; the arrow then steps the
// number shown before it, not the minimum.
void ShellEdgesTest::spinArrowAfterAPastedTextStepsFromTheLastNumber() {
    EditorHarness editor;
    editor.ClickRow(0, 1);
    editor.ClearBox(kCourt);
    editor.TypeKeys(kCourt, "40");
    editor.ClearBox(kCourt);
    editor.Paste(kCourt, QStringLiteral("12a"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{40});
    QTest::mouseClick(Arrow(editor, kCourtSpin, Qt::UpArrow), Qt::LeftButton);
    QCOMPARE(editor.Find<QLineEdit>(kCourt)->text(), QStringLiteral("41"));
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{41});
}

QTEST_MAIN(ShellEdgesTest)
#include "shell_edges_test.moc"
