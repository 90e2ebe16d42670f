/*
 * Shows lasting state in three labels and passing action messages in the bar's own text area. Each
 * Show method overwrites its own part alone, so callers may update them in any order.
 */
#include "shell/status_bar.h"

#include <QLabel>
#include <QStatusBar>

#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

constexpr int kActionShownMs = 8000;

QLabel* AddLabel(QStatusBar* bar, const char* name) {
    auto* label = new QLabel(bar);
    label->setObjectName(QString::fromLatin1(name));
    // Permanent widgets stay visible while showMessage displays its temporary text.
    bar->addPermanentWidget(label);
    return label;
}

}  // namespace

EditorStatus::EditorStatus(QStatusBar* bar)
    : bar_(bar),
      lblStatusSelection_(AddLabel(bar, "lblStatusSelection")),
      lblStatusUnsaved_(AddLabel(bar, "lblStatusUnsaved")),
      lblStatusFolder_(AddLabel(bar, "lblStatusFolder")) {
    bar_->setObjectName(QStringLiteral("staORVEL"));
}

void EditorStatus::ShowFolder(const std::filesystem::path& folder, bool readOnly) {
    QString text = PathToQt(folder);
    if (readOnly) text += QStringLiteral("（%1）").arg(QString::fromUtf8(kReadOnlyMark));
    lblStatusFolder_->setText(text);
}

void EditorStatus::ShowUnsaved(bool unsaved) {
    lblStatusUnsaved_->setText(unsaved ? QString::fromUtf8(kUnsavedMark) : QString());
}

void EditorStatus::ShowSelection(int records) {
    // Counts of 0 and 1 blank the label; 3 shows "選択: 3件".
    lblStatusSelection_->setText(records > 1 ? QStringLiteral("選択: %1件").arg(records) : QString());
}

void EditorStatus::ShowAction(const QString& text) { bar_->showMessage(text, kActionShownMs); }

}  // namespace orvel::ui
