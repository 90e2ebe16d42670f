// The window and the user's edits: the 編集 menu with undo and redo, the
// modified mark, the question before unsaved edits are dropped, and the
// save that asks before it overwrites a file another program changed.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTime>
#include <QUndoStack>

#include "archive/files.h"
#include "archive/messages.h"
#include "shell/main_window.h"
#include "shell/status_bar.h"
#include "widgets/event_policy.h"
#include "widgets/guard.h"
#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

constexpr char kEditMenu[] = "編集(&E)";
constexpr char kUndoCaption[] = "元に戻す";
constexpr char kRedoCaption[] = "やり直し";

constexpr char kCannotWriteFolder[] = "このフォルダには書き込めないため、保存できません。";
constexpr char kSavedAt[] = "保存しました (%1)";

constexpr char kMsgUnsavedEdits[] = "変更が保存されていません。保存しますか？";
enum UnsavedAnswer { kAnswerSave, kAnswerDrop, kAnswerCancel };
constexpr const char* kUnsavedButtons[] = {"保存", "保存しない", "キャンセル"};

constexpr char kMsgChangedOnDisk[] = "は、読み込んだ後に別のプログラムで変更されています。上書きしますか？";
enum OverwriteAnswer { kAnswerOverwrite, kAnswerKeep };
constexpr const char* kOverwriteButtons[] = {"上書き", "キャンセル"};

// "元に戻す: 戦才 (8件)", or the caption alone when there is no step.
QString StepText(const char* caption, const QString& step) {
    QString text = QString::fromUtf8(caption);
    if (!step.isEmpty()) text += QStringLiteral(": ") + step;
    return text;
}

template <std::size_t N>
std::vector<std::string> Buttons(const char* const (&captions)[N]) {
    return {std::begin(captions), std::end(captions)};
}

}  // namespace

void MainWindow::BuildEditMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(kEditMenu));
    menu->setObjectName(QStringLiteral("mnuEdit"));
    actUndo_ = menu->addAction(QString::fromUtf8(kUndoCaption));
    actUndo_->setObjectName(QStringLiteral("actUndo"));
    actUndo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actRedo_ = menu->addAction(QString::fromUtf8(kRedoCaption));
    actRedo_->setObjectName(QStringLiteral("actRedo"));
    actRedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The keys work wherever the focus is in the window.
    addAction(actUndo_);
    addAction(actRedo_);
    OnAction(actUndo_, "actUndo_Click", [this] { document_.Undo(); });
    OnAction(actRedo_, "actRedo_Click", [this] { document_.Redo(); });
    const QUndoStack* stack = &document_.undoStack();
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged}) {
        connect(stack, signal, this, [this] { ShowUndoSteps(); });
    }
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged}) {
        connect(stack, signal, this, [this] { ShowUndoSteps(); });
    }
    ShowUndoSteps();
}

void MainWindow::ShowUndoSteps() {
    const QUndoStack& stack = document_.undoStack();
    actUndo_->setText(StepText(kUndoCaption, stack.canUndo() ? stack.undoText() : QString()));
    actUndo_->setEnabled(stack.canUndo());
    actRedo_->setText(StepText(kRedoCaption, stack.canRedo() ? stack.redoText() : QString()));
    actRedo_->setEnabled(stack.canRedo());
}

bool MainWindow::SaveDocument() {
    // A folder that cannot be written is said as such, before anything is built.
    readOnly_ = !CanWriteFolder(document_.folder());
    ShowFolder();
    if (readOnly_) {
        GFnc_ShowMessage(std::string(kCannotWriteFolder) + "\n" + document_.folder().string(), MessageKind::Exclamation,
                         kTitleProcessError);
        return false;
    }
    for (const std::filesystem::path& file : document_.ChangedOnDisk()) {
        const Question question{"「" + file.string() + "」" + kMsgChangedOnDisk, kProgramTitle, Buttons(kOverwriteButtons),
                                kAnswerKeep, kAnswerKeep};
        if (platform_.Ask(question) != kAnswerOverwrite) return false;
    }
    document_.Save();
    status_->ShowAction(QString::fromUtf8(kSavedAt).arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    GFnc_ShowMessage(kMsgSaved, MessageKind::Information, kTitleDone);
    return true;
}

bool MainWindow::MayDropEdits() {
    if (!document_.modified()) return true;
    const Question question{kMsgUnsavedEdits, kProgramTitle, Buttons(kUnsavedButtons), kAnswerSave, kAnswerCancel};
    switch (platform_.Ask(question)) {
        case kAnswerSave: {
            // A failed save is reported; the window and every edit stay.
            bool saved = false;
            RunHandler("btnSave_Click", [&] { saved = SaveDocument(); });
            return saved;
        }
        case kAnswerDrop: return true;
        default: return false;
    }
}

}  // namespace orvel::ui
