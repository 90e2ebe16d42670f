// Undo and redo through the window: every kind of edit is one step, and the
// saved bytes prove that undo puts back exactly what the edit changed.
#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include "document/edit_step.h"
#include "game/game_folder.h"
#include "operations/list_lines.h"
#include "scenario/names.h"
#include "scenario/scenario_diff.h"
#include "support/test_paths.h"
#include "support/window_driver.h"
#include "widgets/list_helpers.h"
#include "platform/qt_text.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

// Makes edits through the editor's own controls, then undoes and redoes them, and judges the
// result by the bytes the model would save. A table of edit kinds feeds two of the tests, which
// run each entry in a fresh harness so that no entry sees another's changes. The bytes come either
// from the model in memory or from the files after a real save, in one comparable pair, so the two
// sources can be checked against each other. Answers to dialogs have to be queued on the harness's
// platform before the click that opens the dialog. The last tests force failures and check that
// the model and the undo stack stay put.
constexpr NameList kDaimyouList = NameList::kDaimyou;
constexpr NameList kGundanList = NameList::kGundan;
constexpr NameList kShiroList = NameList::kShiro;
constexpr NameList kGaikouFirst = NameList::kGaikouFirst;
constexpr NameList kGaikouSecond = NameList::kGaikouSecond;
constexpr NameList kBushouList = NameList::kBushou;
constexpr NameList kTBushouList = NameList::kTBushou;
constexpr NameList kKahouList = NameList::kKahou;

// The contents of both archive files. The defaulted comparison covers the two together, so a test
// notices an edit that changed only one of them.
struct Saved {
    Bytes sndata;
    Bytes taiki;
    bool operator==(const Saved&) const = default;
};

// What "保存" would write for the model as it is.
Saved WouldSave(const EditorHarness& editor) {
    // Works on a copy of the game data, so building the archives cannot alter the document under
    // test. Nothing is written to the folder and the unsaved mark stays as it is, so this can be
    // called between any two steps.
    GameData data = editor.document().session().data;
    ArchiveImages images = BuildArchives(data.scn, data.tik);
    return {images.sndata, images.taiki};
}

// Saves through the button and reads both files back from disk. Unlike WouldSave this has a side
// effect: the present undo position becomes the saved one, so the window counts as unmodified here
// and as modified after a later undo or redo.
Saved SaveNow(EditorHarness& editor) {
    editor.Press("btnSave");
    return {orvel::test::ReadTestFile(editor.folder() / kSndataFile), orvel::test::ReadTestFile(editor.folder() / kTaikiFile)};
}

// Goes through the window's action and not the undo stack directly, so the handler behind the menu
// entry, with its way of showing errors, is part of what is tested.
void Trigger(const EditorHarness& editor, const char* action) { editor.Find<QAction>(action)->trigger(); }

// A castle with at least two generals.
int CastleWithGenerals(const typSCN& scn) {
    // Castle numbers start at 1, which leaves 0 free to mean that none was found. The caller
    // selects row c - 1, so it needs a scenario that has such a castle.
    for (int c = 1; c <= kShiroCount; ++c) {
        int stationed = 0;
        // The comparison adds 1 for a general stationed in castle c and 0 for any other.
        for (const typBSO& g : scn.bso) stationed += g.shiro == c;
        if (stationed >= 2) return c;
    }
    return 0;
}

// Finds the first treasure that a general holds and that has a positive increase, or returns 0 if
// there is none. The range check on the holder leaves out values that are no general's number, so
// the transfer made with the result is from one general to another.
int HeldTreasure(const typSCN& scn) {
    for (int k = 1; k <= kKahouCount; ++k) {
        if (scn.kah(k).holder >= 1 && scn.kah(k).holder <= kBushouCount && scn.kah(k).increase > 0) return k;
    }
    return 0;
}

// Clicks the first row and then the last with Shift, as a user would to select a range. The list
// must have rows, since the second click goes to count - 1.
void SelectAll(const EditorHarness& editor, NameList list) {
    editor.ClickRow(list, 0);
    editor.ClickRow(list, editor.List(list)->count() - 1, Qt::ShiftModifier);
}

// One way to edit, with the text shown when a check on it fails. To fit both tests that loop over
// the table, an edit must change the saved bytes of a fresh folder, leave exactly one step on the
// undo stack and raise no question through the platform's question list.
struct EditKind {
    const char* what;
    std::function<void(EditorHarness&)> edit;
};

// One of each kind of edit the window stores.
std::vector<EditKind> EditKinds() {
    // Rows count from 0 and records from 1, so row 11 is castle 12. Where the outcome depends on
    // the data, the edit reads the present value first and picks a different one, because choosing
    // the value already there would change no bytes.
    return {
        {"typed number", [](EditorHarness& e) {
             // Three keys are sent, and each stores a value on the way: 1, 12, then 123. They must
             // still end up as one step.
             e.ClickRow(kShiroList, 11);
             e.ClearBox("txtDataShiro_4");
             e.TypeKeys("txtDataShiro_4", "123");
         }},
        {"number into 532 generals", [](EditorHarness& e) {
             // One typed number goes into every selected general, yet the whole selection has to
             // be undone at once.
             SelectAll(e, kBushouList);
             e.ClearBox("txtDataBushou_1");
             e.TypeKeys("txtDataBushou_1", "77");
         }},
        {"spin arrow", [](EditorHarness& e) {
             e.ClickRow(kDaimyouList, 3);
             QTest::mouseClick(FindIn<QAbstractButton>(e.Find<QWidget>("updDataDaimyou_0"), "up"), Qt::LeftButton);
         }},
        {"check box", [](EditorHarness& e) {
             e.ClickRow(kDaimyouList, 4);
             e.Tick("chkDataDaimyou_1");
         }},
        {"one-of-n group", [](EditorHarness& e) {
             // Ticks box 1 if the season is 3 and box 3 otherwise, so the tick lands on a box that
             // is not the current choice.
             e.Reveal(e.Find<QWidget>("chkSeason_0"));
             e.Tick(e.scn().hed.season == 3 ? "chkSeason_1" : "chkSeason_3");
         }},
        {"fixed list", [](EditorHarness& e) {
             e.ClickRow(kGundanList, 2);
             e.Choose("cmbDataGundan_0", e.Find<QComboBox>("cmbDataGundan_0")->currentIndex() == 2 ? 3 : 2);
         }},
        {"picker into two castles", [](EditorHarness& e) {
             // The Ctrl click adds castle 15 to castle 12, so a single choice writes two records
             // in one step.
             e.ClickRow(kShiroList, 11);
             e.ClickRow(kShiroList, 14, Qt::ControlModifier);
             e.Choose("cmbGundan_1", 7);
         }},
        {"picker with relabels", [](EditorHarness& e) {
             // Row 1 is daimyo 2, and it is given the general who heads daimyo 1. The general's
             // number serves directly as the index in the picker, where item 10 is general 10.
             e.ClickRow(kDaimyouList, 1);
             const int other = e.scn().dmo(1).daimyouBushou;
             e.Choose("cmbBushou_0", other);
         }},
        {"holder transfer", [](EditorHarness& e) {
             // The new holder is general 2 if general 1 has the treasure now, and general 1
             // otherwise, so the holder does change.
             const int k = HeldTreasure(e.scn());
             e.ClickRow(kKahouList, k - 1);
             e.Choose("cmbBushou_5", e.scn().kah(k).holder == 1 ? 2 : 1);
         }},
        {"diplomacy relation", [](EditorHarness& e) {
             e.ClickRow(kGaikouFirst, 1);
             e.ClickRow(kGaikouSecond, 3);
             e.Tick("chkDataGaikou_0");
         }},
        {"diplomacy friendship", [](EditorHarness& e) {
             e.ClickRow(kGaikouFirst, 1);
             e.ClickRow(kGaikouSecond, 3);
             e.ClearBox("txtDataGaikou_0");
             e.TypeKeys("txtDataGaikou_0", "42");
         }},
        {"rename", [](EditorHarness& e) {
             // The double click asks for two texts in turn, so both answers are queued first.
             // Together they form the new name of general 10.
             e.platform.AnswerNextInput("ab");
             e.platform.AnswerNextInput("cd");
             e.DoubleClickRow(kBushouList, 9);
         }},
        {"transfer dialog", [](EditorHarness& e) {
             // Moves the first general listed for castle c to another castle: row 1 if c is castle
             // 1, and row 0 otherwise. The dialog blocks inside the button press, so the code that
             // drives it is handed over beforehand.
             const int c = CastleWithGenerals(e.scn());
             e.ClickRow(kShiroList, c - 1);
             auto* generals = e.Find<QListWidget>("lstShiroBushou");
             e.ClickRow(generals, 0);
             e.platform.DriveNextDialog([&e, c](QDialog& dialog) {
                 e.ClickRow(FindIn<QListWidget>(&dialog, "lstName_0"), c == 1 ? 1 : 0);
                 PressIn(&dialog, "btnOK");
             });
             e.Press("btnMoveBushou");
         }},
        {"clear the scenario", [](EditorHarness& e) {
             // The confirmation is a yes/no message and not an entry in the platform's question
             // list, so that list is still empty when the test checks it.
             e.platform.AnswerNextMessage(kButtonYes);
             e.Press("btnClear_0");
         }},
        {"clear selected daimyo", [](EditorHarness& e) {
             e.ClickRow(kDaimyouList, 3);
             e.ClickRow(kDaimyouList, 5, Qt::ControlModifier);
             e.Press("btnClear_1");
         }},
        {"import a scenario", [](EditorHarness& e) {
             // Exports the scenario at index 2 to a file and imports it over the one at index 0.
             // Switching scenarios and exporting put nothing on the undo stack, so the import is
             // the only step counted.
             e.Choose("cmbScenario", 2);
             e.platform.AnswerNextInput("other");
             e.Press("btnExport_0");
             e.Choose("cmbScenario", 0);
             e.platform.ChooseNextFile(e.folder() / "other.n6s");
             e.Press("btnImport_0");
         }},
        {"appearance 登録", [](EditorHarness& e) {
             e.ClickRow(kTBushouList, 2);
             e.Press("btnRegist");
         }},
        {"appearance 削除", [](EditorHarness& e) {
             e.ClickRow(kTBushouList, 2);
             e.Press("btnDelete");
         }},
        {"appearance ↑", [](EditorHarness& e) {
             // Row 4 has rows above it, so the move has somewhere to go. On the first row there
             // would be nothing to swap with.
             e.ClickRow(kTBushouList, 4);
             e.Press("btnMoveUp_0");
         }},
    };
}

}  // namespace

// Qt Test runs the private slots one by one. Each builds its own harness, so they share no
// document and can be run singly or in any order.
class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindOfEditIsOneStepThatSavedBytesProve();
    void typingIntoOneBoxIsOneStepPerBoxAndSelection();
    void undoKeysWinOverTheNumericBox();
    void undoShowsTheScenarioAndTheRecordAgain();
    void undoAfterASaveMakesTheFolderUnsavedAgain();
    void scenarioChoiceSelectionAndSearchAreNotEdits();
    void failedEditPutsEveryRecordBack();
    void failedUndoOrRedoLeavesModelAndStackAsTheyWere();
    void stepFailingPartWayLeavesEveryScenarioAsItWas();
};

// Takes the bytes before and after the edit, then expects undo to give back the first and redo the
// second, both as files on disk. A failed check returns from the function, so the kinds after the
// first failing one are not tried in that run.
void UndoTest::everyKindOfEditIsOneStepThatSavedBytesProve() {
    for (const EditKind& kind : EditKinds()) {
        EditorHarness editor;
        const Saved untouched = WouldSave(editor);
        kind.edit(editor);
        const Saved edited = WouldSave(editor);
        QVERIFY2(edited != untouched, kind.what);
        QVERIFY2(editor.document().undoStack().count() == 1, kind.what);
        QVERIFY2(editor.window().isWindowModified(), kind.what);

        Trigger(editor, "actUndo");
        // Nothing has been saved since loading, so going back to the start of the stack also
        // brings back the unmodified state.
        QVERIFY2(!editor.window().isWindowModified(), kind.what);
        QVERIFY2(SaveNow(editor) == untouched, kind.what);
        // The save just made fixed the undone state as the saved one. Redo therefore leads away
        // from it, and the window has to show unsaved edits again.
        Trigger(editor, "actRedo");
        QVERIFY2(editor.window().isWindowModified(), kind.what);
        QVERIFY2(SaveNow(editor) == edited, kind.what);
        // Two saves have been made over the editor's own output by now. A question here would mean
        // that the editor took its own file for one changed by somebody else.
        QVERIFY2(editor.platform.questions.empty(), kind.what);
    }
}

// Checks where one step ends and the next begins: keys in the same box with the same selection
// join, while another box or another selection starts a new step. The labels name the field and
// the number of records, which shows which step is on top.
void UndoTest::typingIntoOneBoxIsOneStepPerBoxAndSelection() {
    EditorHarness editor;
    const typSCN start = editor.scn();
    auto* undo = editor.Find<QAction>("actUndo");
    QCOMPARE(undo->text(), QStringLiteral("元に戻す"));
    QVERIFY(!undo->isEnabled());

    SelectAll(editor, kBushouList);
    editor.ClearBox("txtDataBushou_1");
    editor.TypeKeys("txtDataBushou_1", "12");
    QCOMPARE(undo->text(), QStringLiteral("元に戻す: 戦才 (532件)"));
    editor.ClearBox("txtDataBushou_8");  // another box
    editor.TypeKeys("txtDataBushou_8", "9");
    editor.ClickRow(kBushouList, 7);  // a new selection
    editor.ClearBox("txtDataBushou_8");
    editor.TypeKeys("txtDataBushou_8", "55");
    QCOMPARE(editor.document().undoStack().count(), 3);
    QCOMPARE(undo->text(), QStringLiteral("元に戻す: 忠誠 (1件)"));

    // Takes back only the 55 typed for general 8. The 9 that the second step gave to all the
    // generals shows again, which proves that the two were kept apart although they went into the
    // same box.
    Trigger(editor, "actUndo");
    QCOMPARE(editor.scn().bso(8).loyalty, std::uint8_t{9});
    Trigger(editor, "actUndo");
    Trigger(editor, "actUndo");
    QVERIFY(editor.scn() == start);
    QCOMPARE(editor.Find<QAction>("actRedo")->text(), QStringLiteral("やり直し: 戦才 (532件)"));
    QVERIFY(!undo->isEnabled());

    // Typed back to where it was: nothing is left to undo.
    editor.ClickRow(kShiroList, 0);
    // Two digits or more make the typing pass through a shorter number first, so a step is begun
    // before the last key brings the old value back.
    const QString shown = editor.Find<QLineEdit>("txtDataShiro_3")->text();
    QVERIFY(shown.size() >= 2);
    editor.ClearBox("txtDataShiro_3");
    editor.TypeKeys("txtDataShiro_3", shown);
    // The count is 0 and not 3: a new step discards the three undone ones that could still be
    // redone, and the new one goes too once it changes nothing.
    QCOMPARE(editor.document().undoStack().count(), 0);
    QVERIFY(!undo->isEnabled());
}

// A line edit has its own undo for Ctrl+Z, which would alter the text without touching the record.
// The test presses the keys inside the box and expects the document's undo and redo to act.
void UndoTest::undoKeysWinOverTheNumericBox() {
    EditorHarness editor;
    editor.window().activateWindow();
    // Qt delivers shortcuts only in an active window, so the key presses below mean nothing until
    // the window has become active.
    QVERIFY(QTest::qWaitForWindowActive(&editor.window()));
    const std::uint8_t before = editor.scn().sro(12).maxKokudaka;
    editor.ClickRow(kShiroList, 11);
    auto* box = editor.Find<QLineEdit>("txtDataShiro_4");
    editor.ClearBox("txtDataShiro_4");
    editor.TypeKeys("txtDataShiro_4", "123");  // 1, 12, 123
    // The record holds tens: 123 is stored as 12, and the last digit is lost.
    QCOMPARE(editor.scn().sro(12).maxKokudaka, std::uint8_t{12});
    box->setFocus();

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint8_t value;
    };
    // Undo, redo, undo and redo by the second redo key. The castle's value goes from 12 to the old
    // one and back, twice.
    for (const Key& key : {Key{Qt::Key_Z, Qt::ControlModifier, before}, Key{Qt::Key_Y, Qt::ControlModifier, 12},
                           Key{Qt::Key_Z, Qt::ControlModifier, before},
                           Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 12}}) {
        QTest::keyClick(box, key.key, key.modifiers);
        QCOMPARE(editor.scn().sro(12).maxKokudaka, key.value);
        // The box shows the record, not its own text history.
        QCOMPARE(box->text(), QString::number(key.value * 10));
    }
}

void UndoTest::undoShowsTheScenarioAndTheRecordAgain() {
    EditorHarness editor;
    // The name is read before the rename, as the expected text once the rename is undone.
    const std::string name = GFnc_GetBushouName(editor.scn(), 10);
    editor.ClickRow(kBushouList, 9);
    editor.platform.AnswerNextInput("ab");
    editor.platform.AnswerNextInput("cd");
    editor.DoubleClickRow(kBushouList, 9);
    editor.ClearBox("txtDataBushou_8");
    editor.TypeKeys("txtDataBushou_8", "1");
    // Leaves the scenario that was edited, so that undo has to switch back to it before its result
    // can be seen.
    editor.Choose("cmbScenario", 3);

    Trigger(editor, "actUndo");  // the loyalty, in scenario 1
    QCOMPARE(editor.document().currentScenario(), 0);
    QCOMPARE(editor.Find<QComboBox>("cmbScenario")->currentIndex(), 0);
    editor.ClickRow(kBushouList, 9);
    Trigger(editor, "actUndo");  // the rename
    QCOMPARE(editor.List(kBushouList)->item(9)->text(), ToQt(ListLine(10, name)));
    // The picker has an item ahead of the generals, so general 10 is item 10 here but row 9 in the
    // list. Both have to follow the rename.
    QCOMPARE(editor.Find<QComboBox>("cmbBushou_0")->itemText(10), ToQt(ListLine(10, name)));
    Trigger(editor, "actRedo");
    QCOMPARE(editor.List(kBushouList)->item(9)->text(), QStringLiteral("010 - ａｂｃｄ"));
    Trigger(editor, "actRedo");
    QCOMPARE(editor.Find<QLineEdit>("txtDataBushou_8")->text(), QStringLiteral("1"));
    // Replaying the steps rebuilds texts but must keep the user's selection, given here as record
    // numbers and not rows.
    QCOMPARE(SelectedRecords(editor.List(kBushouList)), std::vector<int>{10});

    // The appearance list follows an undone move.
    editor.ClickRow(kTBushouList, 4);
    // Skips the six characters of the number and separator, so only the names are compared as the
    // row moves.
    const QString moved = editor.List(kTBushouList)->item(4)->text().mid(6);
    editor.Press("btnMoveUp_0");
    QCOMPARE(editor.List(kTBushouList)->item(3)->text().mid(6), moved);
    Trigger(editor, "actUndo");
    QCOMPARE(editor.List(kTBushouList)->item(4)->text().mid(6), moved);
}

// The save is made with the edit in place, so the saved position is after the step. Undo leaves
// that position and redo returns to it, with no further save needed.
void UndoTest::undoAfterASaveMakesTheFolderUnsavedAgain() {
    EditorHarness editor;
    QSignalSpy modified(&editor.document(), &Document::modifiedChanged);
    editor.ClickRow(kDaimyouList, 4);
    editor.Tick("chkDataDaimyou_1");
    editor.Press("btnSave");
    QVERIFY(!editor.window().isWindowModified());
    const Bytes saved = orvel::test::ReadTestFile(editor.folder() / kSndataFile);
    Trigger(editor, "actUndo");
    QVERIFY(editor.window().isWindowModified());
    QVERIFY(editor.document().modified());
    QCOMPARE(orvel::test::ReadTestFile(editor.folder() / kSndataFile), saved);  // undo writes no file
    Trigger(editor, "actRedo");
    QVERIFY(!editor.window().isWindowModified());
    // One signal for the edit, one for the save, one for the undo and one for the redo. The spy
    // was set up after loading, so nothing from start-up is counted.
    QCOMPARE(modified.count(), 4);
}

// Guards against view state reaching the undo stack: a user who only looks around must not be
// asked to save on closing.
void UndoTest::scenarioChoiceSelectionAndSearchAreNotEdits() {
    EditorHarness editor;
    editor.Choose("cmbScenario", 2);
    editor.ClickRow(kBushouList, 3);
    editor.TypeKeys("txtSearch_6", "a");
    editor.Press("btnSearch_6");
    QCOMPARE(editor.document().undoStack().count(), 0);
    QVERIFY(!editor.window().isWindowModified());
}

// An edit that fails halfway (here after a store it ran) keeps nothing.
void UndoTest::failedEditPutsEveryRecordBack() {
    EditorHarness editor;
    const typSCN before = editor.scn();
    const std::vector<int> generals{3, 4};
    bool thrown = false;
    try {
        // The store has already changed generals 3 and 4 when the exception comes. Transact has to
        // put them back, push no step and let the exception through to the caller.
        editor.document().Transact({"失敗"}, [&] {
            editor.document().Store(FieldRef::Of(kBushouRecords, "loyalty"), generals, ValueConversion::kNone, 1);
            throw OrvelError("途中で失敗", "test");
        });
    } catch (const OrvelError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(editor.scn() == before);
    QCOMPARE(editor.document().undoStack().count(), 0);
    QVERIFY(!editor.window().isWindowModified());
}

// A view that fails to show an undo or redo (a core call of its own failing)
// fails the step: the failure is shown as every handler's is, and the model,
// the scenario shown and the stack stay as they were, for every kind of edit;
// the same step then works.
void UndoTest::failedUndoOrRedoLeavesModelAndStackAsTheyWere() {
    constexpr char kFailure[] = "表示できません";
    for (const EditKind& kind : EditKinds()) {
        // Declared before the harness and so destroyed after it, because the slot connected below
        // refers to this flag for as long as the document lives.
        bool failNext = false;
        EditorHarness editor;
        // Stands in for a view that fails. It lets the edit itself pass, since only undo and redo
        // report a replayed change, and it clears the flag before throwing, so the next attempt
        // succeeds.
        QObject::connect(&editor.document(), &Document::changed, [&](const DocumentChange& change) {
            if (!change.replayed || !failNext) return;
            failNext = false;
            throw OrvelError(kFailure, "GSub_OutAll");
        });
        const Saved original = WouldSave(editor);
        kind.edit(editor);
        const Saved edited = WouldSave(editor);
        QVERIFY2(edited != original, kind.what);
        // The step goes back to another scenario than the one shown.
        editor.Choose("cmbScenario", 1);
        const QUndoStack& stack = editor.document().undoStack();
        QSignalSpy modified(&editor.document(), &Document::modifiedChanged);

        // Tries one action that must fail and checks that nothing moved. For undo it expects the
        // edited bytes at index 1, unsaved; for redo the original bytes at index 0, not unsaved. A
        // failed check returns only from this lambda, so the test goes on, though it is recorded
        // as failed.
        const auto failOnce = [&](const char* action, const Saved& model, int index, bool unsaved) {
            // Counted afresh, because some edits have shown messages of their own by this point.
            const std::size_t boxes = editor.platform.messages.size();
            failNext = true;
            Trigger(editor, action);
            QVERIFY2(editor.platform.messages.size() == boxes + 1, kind.what);
            QVERIFY2(editor.platform.messages.back().text.find(kFailure) != std::string::npos, kind.what);
            QVERIFY2(WouldSave(editor) == model, kind.what);
            QVERIFY2(stack.index() == index && editor.document().modified() == unsaved, kind.what);
            QVERIFY2(editor.window().isWindowModified() == unsaved, kind.what);
            QVERIFY2(editor.document().currentScenario() == 1, kind.what);
            QVERIFY2(editor.Find<QComboBox>("cmbScenario")->currentIndex() == 1, kind.what);
        };
        failOnce("actUndo", edited, 1, true);
        // The spy was set up after the edit, so the failed undo must not have announced a change
        // of the unsaved state, not even one that was reversed at once.
        QVERIFY2(modified.isEmpty(), kind.what);
        Trigger(editor, "actUndo");
        QVERIFY2(WouldSave(editor) == original && stack.index() == 0, kind.what);
        QVERIFY2(!editor.window().isWindowModified(), kind.what);
        // The undo that worked switched to the scenario it changed, so another one is chosen again
        // before the redo is made to fail.
        editor.Choose("cmbScenario", 1);
        failOnce("actRedo", original, 0, false);
        Trigger(editor, "actRedo");
        QVERIFY2(WouldSave(editor) == edited && stack.index() == 1, kind.what);
        QVERIFY2(editor.window().isWindowModified(), kind.what);
    }
}

// A step whose bytes fail to go in part-way, after its first scenario was
// written: its second names a general past the last, which the core's record
// list refuses. Every scenario stays as it was, and so does the stack.
void UndoTest::stepFailingPartWayLeavesEveryScenarioAsItWas() {
    EditorHarness editor;
    Document& document = editor.document();
    const GameData& model = document.session().data;
    QVERIFY(model.scn.size() >= 2);
    // A copy, since the model is the live data. Flipping the lowest bit gives a value that is sure
    // to differ, as 80 becomes 81 and 81 becomes 80, so the diff is not empty.
    typSCN undone = model.scn[0];
    undone.bso(5).warTalent ^= 1;
    typSCN other = model.scn[1];
    other.bso(1).warTalent ^= 1;
    std::vector<ScenarioDiff> diffs;
    // The altered copy is passed as the state before and the model as the state after. Undoing the
    // step would thus write the flipped values into both scenarios.
    diffs.push_back(DiffScenario(0, undone, model.tik[0], model.scn[0], model.tik[0]));
    diffs.push_back(DiffScenario(1, other, model.tik[1], model.scn[1], model.tik[1]));
    // Only the second diff is broken, so the first one can be written before the failure. Using
    // at() stops the test with an exception if the diff has no span.
    diffs[1].spans.at(0).number = kBushouCount + 1;
    // Pushed after the fact, as every step is: the stack's first redo does nothing.
    document.undoStack().push(new EditStep(document, "壊れた手順", {}, false, 0, std::move(diffs), {}));
    const Saved before = WouldSave(editor);
    const std::size_t boxes = editor.platform.messages.size();

    Trigger(editor, "actUndo");
    QCOMPARE(editor.platform.messages.size(), boxes + 1);
    // The refused number appears in the message, which shows that the step failed at the broken
    // span and not for some other reason.
    QVERIFY(editor.platform.messages.back().text.find(std::to_string(kBushouCount + 1)) != std::string::npos);
    QVERIFY(WouldSave(editor) == before);
    QCOMPARE(document.undoStack().index(), 1);
    QVERIFY(document.modified() && editor.window().isWindowModified());
    QCOMPARE(document.currentScenario(), 0);
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
