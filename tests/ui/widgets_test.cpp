// The form helpers on their own: the numeric input rule, the key filter, the
// one-of-n step, the file dialog's must-exist loop, the handler wrapper and
// the document's checks.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

#include "archive/error.h"
#include "document/document.h"
#include "platform/qt_platform.h"
#include "support/window_driver.h"
#include "widgets/check_group.h"
#include "widgets/event_policy.h"
#include "widgets/guard.h"
#include "widgets/numeric_box.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

// Exercises the form helpers with small, locally built widgets, so a failure points at one helper
// and not at the window. Where a helper opens a file dialog or shows a message, the test queues
// answers on a FakePlatform, keeps a PlatformMessageSink alive beside it, calls the helper and
// then reads back the recorded requests and messages. The number test runs once per row of its
// _data slot. The last test is the one that needs a whole editor, because it compares a scenario
// before and after refused writes.
class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void numberTextIsAcceptedWithinItsRangeOnly_data();
    void numberTextIsAcceptedWithinItsRangeOnly();
    void numericBoxTakesDigitsAndBackspaceOnly();
    void listClickRunsOnceForEveryClickAndForCodeSelection();
    void setSingleSelChkKeepsExactlyOneBox();
    void fileDialogAsksAgainUntilAnExistingFileIsChosen();
    void fileDialogFailureIsShownAndEndsTheChoice();
    void dialogFiltersBecomeQtNameFilters();
    void handlerFailureShowsTheUnexpectedErrorBoxAndRecovers();
    void storeChecksEveryRecordBeforeChangingAny();
};

void WidgetsTest::numberTextIsAcceptedWithinItsRangeOnly_data() {
    // QFETCH finds the columns by these names, and the rows below stream their values in this
    // order.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");  // −1: rejected
    QTest::newRow("minimum") << "1454" << 1454;
    QTest::newRow("maximum") << "1709" << 1709;
    QTest::newRow("above") << "1710" << -1;
    QTest::newRow("below") << "1453" << -1;
    QTest::newRow("spaces around") << " 1500 " << 1500;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letter") << "15a0" << -1;
    QTest::newRow("decimal point") << "1500.0" << -1;
    // 4294967296 is 2^32, which no 32-bit integer can hold; it has to come back as no value like
    // the other bad texts.
    QTest::newRow("beyond 32 bits") << "4294967296" << -1;
}

void WidgetsTest::numberTextIsAcceptedWithinItsRangeOnly() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // Here the spin button only supplies the range.
    SpinButton spin;
    spin.SetRange(1454, 1709);
    const std::optional<std::int32_t> checked = CheckedNumber(text, spin);
    // An empty optional becomes the table's −1. That cannot hide an accepted number, because the
    // range starts at 1454.
    QCOMPARE(checked.value_or(-1), value);
    QCOMPARE(GFnc_CheckNumTextBox(text, spin), value >= 0);
}

void WidgetsTest::numericBoxTakesDigitsAndBackspaceOnly() {
    NumericBox box;
    QTest::keyClicks(&box, "1a2-3 ");
    QCOMPARE(box.text(), QStringLiteral("123"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Backspace has left "12". Home puts the cursor before the 1 and Delete removes it, so these
    // two keys have to pass the filter as well.
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.text(), QStringLiteral("2"));
}

void WidgetsTest::listClickRunsOnceForEveryClickAndForCodeSelection() {
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.addItems({"001 - a", "002 - b", "003 - c"});
    list.show();
    // The clicks below aim at item rectangles, so the list must be laid out and on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    int clicks = 0;
    OnListClick(&list, "lstName_Click", [&] { ++clicks; });
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualItemRect(list.item(row)).center());
    };
    click(1);
    QCOMPARE(clicks, 1);
    click(1);  // the same entry again: no selection change, still a click
    QCOMPARE(clicks, 2);
    // Ctrl adds row 2 to the selection. This is a click and a selection change at once, and it
    // must still count once.
    click(2, Qt::ControlModifier);
    QCOMPARE(clicks, 3);
    // No mouse is involved here; the selection change alone has to run the handler.
    list.setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    QCOMPARE(clicks, 4);
}

void WidgetsTest::setSingleSelChkKeepsExactlyOneBox() {
    QWidget parent;
    // The parent owns the boxes; the vector and the group only point to them.
    std::vector<QCheckBox*> boxes{new QCheckBox(&parent), new QCheckBox(&parent), new QCheckBox(&parent)};
    CheckGroup group(boxes);
    boxes[1]->setChecked(true);
    QVERIFY(GFnc_SetSingleSelChk(group, 1));
    boxes[2]->setChecked(true);
    QVERIFY(GFnc_SetSingleSelChk(group, 2));
    QCOMPARE(group.checked(), 2);
    QVERIFY(!boxes[1]->isChecked());
    boxes[2]->setChecked(false);
    // Unticking the only ticked box is refused: the helper returns false and ticks it again.
    QVERIFY(!GFnc_SetSingleSelChk(group, 2));
    QVERIFY(boxes[2]->isChecked());
    // Index 7 is beyond the three boxes, so none stays ticked and checked() gives −1.
    group.Show(7);
    QCOMPARE(group.checked(), -1);
}

void WidgetsTest::fileDialogAsksAgainUntilAnExistingFileIsChosen() {
    GameFolderCopy folder;
    FakePlatform platform;
    const PlatformMessageSink sink(platform);
    platform.AnswerNextFile({FileDialogResult::Outcome::kInvalidName, {}, {}});
    platform.ChooseNextFile(folder.File("missing.n6t"));
    // The file does not match the *.n6t filter used below; that it exists is enough.
    platform.ChooseNextFile(folder.File("sndata.n6p"));
    // The path goes in as the starting point, of which the folder part is used, and comes out as
    // the chosen file.
    std::filesystem::path path = folder.path() / "start.n6s";
    QVERIFY(GFnc_LoadCommonDialog(platform, path, "天翔記武将登場ファイル (*.n6t)|*.n6t"));
    QCOMPARE(path, folder.File("sndata.n6p"));
    QCOMPARE(platform.fileRequests.size(), 3u);
    QCOMPARE(platform.fileRequests[0].startFolder, folder.path());
    // Two answers were turned down, yet only one message appears.
    QCOMPARE(platform.MessageTexts(), std::vector<std::string>{"指定されたファイルは存在しません。"});
    QCOMPARE(platform.messages[0].title, std::string("ファイル選択"));
    QVERIFY(!GFnc_LoadCommonDialog(platform, path, ""));  // cancelled
    // A cancelled choice leaves the caller's path as it was.
    QCOMPARE(path, folder.File("sndata.n6p"));
}

void WidgetsTest::fileDialogFailureIsShownAndEndsTheChoice() {
    FakePlatform platform;
    const PlatformMessageSink sink(platform);
    // Unlike an invalid name, a failed dialog is not shown again: its own text is reported and the
    // call returns false.
    platform.AnswerNextFile({FileDialogResult::Outcome::kFailed, {}, "バッファが小さすぎます"});
    std::filesystem::path path;
    QVERIFY(!GFnc_LoadCommonDialog(platform, path, ""));
    QCOMPARE(platform.MessageTexts(), std::vector<std::string>{"バッファが小さすぎます"});
    QVERIFY(platform.messages[0].kind == MessageKind::Exclamation);
}

void WidgetsTest::dialogFiltersBecomeQtNameFilters() {
    // Patterns are separated by semicolons on the way in and by spaces in Qt's form.
    QCOMPARE(QtNameFilters("天翔記シナリオファイル (*.n6s;*.n6st)|*.n6s;*.n6st"),
             QStringLiteral("天翔記シナリオファイル (*.n6s *.n6st)"));
    // "A" has no pattern in its label and gets one from the right-hand part; "B (*.b)" already has
    // it and must not get it twice.
    QCOMPARE(QtNameFilters("A|*.a|B (*.b)|*.b"), QStringLiteral("A (*.a);;B (*.b)"));
}

void WidgetsTest::handlerFailureShowsTheUnexpectedErrorBoxAndRecovers() {
    FakePlatform platform;
    const PlatformMessageSink sink(platform);
    QPushButton button;
    bool recovered = false;
    // With an empty second argument the box names the handler, btnTest_Click. The "RecordList"
    // given further down takes the handler's place in the text.
    OnButtonClick(&button, "btnTest_Click", [] { throw OrvelError("壊れた", ""); });
    button.click();
    RunHandler("txtTest_Change", [] { throw std::runtime_error("bad"); }, [&] { recovered = true; });
    RunHandler("txtTest_Change", [] { throw OrvelError("範囲外", "RecordList"); });
    QCOMPARE(platform.MessageTexts(),
             (std::vector<std::string>{"予期せぬエラーが発生しました。\n壊れた\nbtnTest_Click\n",
                                       "予期せぬエラーが発生しました。\nbad\ntxtTest_Change\n",
                                       "予期せぬエラーが発生しました。\n範囲外\nRecordList\n"}));
    for (const FakePlatform::Message& message : platform.messages) {
        QCOMPARE(message.title, std::string("予期せぬエラー"));
        QVERIFY(message.kind == MessageKind::Critical);
    }
    QVERIFY(recovered);
}

void WidgetsTest::storeChecksEveryRecordBeforeChangingAny() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    // Records 1 and 2 exist and 5 is a valid value, so 73 causes the refusal; the first two must
    // not have been written by then.
    const int records[] = {1, 2, 73};
    QVERIFY_THROWS_EXCEPTION(OrvelError, editor.document().Store(FieldRef::Of(kDaimyouRecords, "court"), records,
                                                                 ValueConversion::kNone, 5));
    const int daimyou[] = {1};
    // 256 does not fit the one-byte field; cut to a byte it would be stored as 0.
    QVERIFY_THROWS_EXCEPTION(OrvelError, editor.document().Store(FieldRef::Of(kDaimyouRecords, "court"), daimyou,
                                                                 ValueConversion::kNone, 256));
    // An unknown field name already fails when the reference is made, before any Store.
    QVERIFY_THROWS_EXCEPTION(OrvelError, FieldRef::Of(kDaimyouRecords, "nosuchfield"));
    QVERIFY(editor.scn() == before);
}

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
