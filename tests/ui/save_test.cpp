// "保存": both archives written and reported; a failed save reported as a
// failure, never as done, with the old files kept and the window open.

#include <QLineEdit>
#include <QTest>

#include "game/game_folder.h"
#include "support/test_paths.h"
#include "support/window_driver.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

}  // namespace

class SaveTest : public QObject {
    Q_OBJECT

private slots:
    void saveWritesEveryScenarioAndReportsIt();
    void failedSaveIsReportedAndKeepsTheOldFiles();
};

// The edits fall in two scenarios, and only the second is showing when the button is pressed. A
// save that wrote just the current scenario would lose the first edit.
void SaveTest::saveWritesEveryScenarioAndReportsIt() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "77");
    editor.Choose("cmbScenario", 4);
    editor.ClickRow(NameList::kBushou, 9);
    editor.ClearBox("txtDataBushou_8");
    editor.TypeKeys("txtDataBushou_8", "55");

    editor.Press("btnSave");
    QCOMPARE(editor.platform.messages.size(), 1u);
    QCOMPARE(editor.platform.messages[0].text, std::string("保存が完了しました。"));
    QCOMPARE(editor.platform.messages[0].title, std::string("完了"));
    QVERIFY(editor.platform.messages[0].kind == MessageKind::Information);

    // The folder is read again from disk, so the checks see what was written and not what the
    // editor holds in memory. Row 1 is daimyo 2, row 9 is general 10.
    const GameData saved = LoadGameData(editor.folder());
    QCOMPARE(saved.scn[0].dmo(2).court, std::uint8_t{77});
    QCOMPARE(saved.scn[4].bso(10).loyalty, std::uint8_t{55});
    QVERIFY(saved.scn == editor.document().session().data.scn);
    QVERIFY(saved.tik == editor.document().session().data.tik);
}

void SaveTest::failedSaveIsReportedAndKeepsTheOldFiles() {
    EditorHarness editor;
    // The bytes are taken before the save is tried, to be compared with the file afterwards.
    const Bytes sndata = orvel::test::ReadTestFile(editor.folder() / kSndataFile);
    editor.ClickRow(NameList::kDaimyou, 1);
    editor.ClearBox("txtDataDaimyou_0");
    editor.TypeKeys("txtDataDaimyou_0", "77");
    // taiki.n6p cannot be replaced: a folder stands in its place.
    std::filesystem::remove(editor.folder() / kTaikiFile);
    std::filesystem::create_directory(editor.folder() / kTaikiFile);

    editor.platform.AnswerNextQuestion(0);  // 上書き, though taiki.n6p is no longer what was read
    editor.Press("btnSave");
    QCOMPARE(editor.platform.messages.size(), 1u);
    QCOMPARE(editor.platform.messages[0].title, std::string("予期せぬエラー"));
    QVERIFY(editor.platform.messages[0].kind == MessageKind::Critical);
    // Only the fixed opening is compared, as more text may follow the line break.
    QVERIFY(editor.platform.messages[0].text.starts_with("予期せぬエラーが発生しました。\n"));
    // The obstacle concerns the other archive, yet this one must be unchanged too: a failed save
    // may not leave one new file beside an old one.
    QCOMPARE(orvel::test::ReadTestFile(editor.folder() / kSndataFile), sndata);
    QVERIFY(editor.window().isVisible());
    // The edit is still in the open editor, so the user loses no work through the failure.
    QCOMPARE(editor.scn().dmo(2).court, std::uint8_t{77});
}

QTEST_MAIN(SaveTest)
#include "save_test.moc"
