// The territory tab driven the way users go beyond the listed cases: the
// keyboard in the transfer dialog, Japanese input into the numeric boxes,
// spin arrows at the ends of their ranges, the last records, scenario
// switches in between.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include "operations/stationing.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

constexpr int kCastle = 7;

template <class W>
W* InDialog(QDialog& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(QString::fromUtf8(name));
    if (!widget) throw std::runtime_error(std::string("no control ") + name);
    return widget;
}

// Rows of `list` whose name (after "NNN - ") contains `text`.
std::vector<int> RowsNaming(const QListWidget* list, const QString& text) {
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().mid(6).contains(text)) rows.push_back(row);
    }
    return rows;
}

}  // namespace

class TerritoryTabTest : public QObject {
    Q_OBJECT

private slots:
    void enterInTheTransferDialogSearchesOnceAndNeverCloses();
    void japaneseInputNeverReachesANumericBox_data();
    void japaneseInputNeverReachesANumericBox();
};

// The call dialog's general list shows every match of a character of its
// first general's name; Enter in the search box goes to the next match only,
// and Enter elsewhere neither searches nor confirms.
void TerritoryTabTest::enterInTheTransferDialogSearchesOnceAndNeverCloses() {
    EditorHarness editor;
    editor.ClickRow(NameList::kShiro, kCastle - 1);
    const std::vector<std::int32_t> before = [&] {
        std::vector<std::int32_t> shiro;
        for (const typBSO& general : editor.scn().bso) shiro.push_back(general.shiro);
        return shiro;
    }();
    bool ran = false;
    editor.platform.DriveNextDialog([&](QDialog& dialog) {
        ran = true;
        auto* search = InDialog<QLineEdit>(dialog, "txtSearch");
        auto* generals = InDialog<QListWidget>(dialog, "lstName_1");
        const QString key = generals->item(0)->text().mid(6, 1);
        const std::vector<int> matches = RowsNaming(generals, key);
        QVERIFY(matches.size() >= 2);
        search->setFocus();
        search->setText(key);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(generals->currentRow(), matches[0]);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(generals->currentRow(), matches[1]);
        generals->setFocus();
        QTest::keyClick(generals, Qt::Key_Return);
        QCOMPARE(generals->currentRow(), matches[1]);
        QVERIFY(dialog.isVisible());
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) QVERIFY(!button->isDefault());
    });
    editor.Press("btnGetBushou");
    QVERIFY(ran);
    std::vector<std::int32_t> after;
    for (const typBSO& general : editor.scn().bso) after.push_back(general.shiro);
    QVERIFY(after == before);
}

void TerritoryTabTest::japaneseInputNeverReachesANumericBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("石高, full-width digits") << "txtDataShiro_0" << QStringLiteral("１２");
    QTest::newRow("家紋, kana") << "txtDataDaimyou_2" << QStringLiteral("いち");
    QTest::newRow("軍番, a kanji numeral") << "txtDataGundan_0" << QStringLiteral("三");
    QTest::newRow("？1 of a province") << "txtDataKuni_0" << QStringLiteral("５");
    QTest::newRow("友好度") << "txtDataGaikou_0" << QStringLiteral("５０");
}

// The box keeps its text and the records stay as they were; digits an input
// method commits are typed like keys.
void TerritoryTabTest::japaneseInputNeverReachesANumericBox() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    EditorHarness editor;
    for (NameList k : {NameList::kDaimyou, NameList::kGundan, NameList::kShiro, NameList::kKuni}) editor.ClickRow(k, 4);
    editor.ClickRow(NameList::kGaikouFirst, 2);
    editor.ClickRow(NameList::kGaikouSecond, 4);
    auto* edit = editor.Find<QLineEdit>(box);
    editor.Reveal(edit);
    const QString shown = edit->text();
    const typSCN before = editor.scn();
    editor.TypeText(box, text);
    QCOMPARE(edit->text(), shown);
    QVERIFY(editor.scn() == before);
    editor.ClearBox(box);
    editor.TypeText(box, QStringLiteral("1"));
    QCOMPARE(edit->text(), box == "txtDataGaikou_0" ? QStringLiteral("10") : QStringLiteral("1"));
}

QTEST_MAIN(TerritoryTabTest)
#include "territory_tab_test.moc"
