/*
 * Shows a document's changes as a list and passes the double-clicked line's scenario, table and
 * record to a callback. Each refresh rebuilds lines_ and the widget's rows together in the same
 * order, because a double click uses the row number as an index into lines_.
 */
#include "dialogs/changes_window.h"

#include <QListWidget>
#include <QStringList>
#include <QVBoxLayout>

#include "document/document.h"
#include "widgets/event_policy.h"
#include "widgets/guard.h"
#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

constexpr char kCaption[] = "変更点";
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;

}  // namespace

// Qt::Window makes this a separate window although mainWindow is its parent and deletes it.
ChangesWindow::ChangesWindow(Document& document, ShowRecord showRecord, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window),
      document_(document),
      showRecord_(std::move(showRecord)),
      lstChanges_(new QListWidget(this)),
      // Read once: the backups change only with the first save, which keeps
      // them as they were.
      originals_(document.Originals()) {
    setObjectName(QStringLiteral("frmORVEL_CHANGES"));
    setWindowTitle(QString::fromUtf8(kCaption));
    lstChanges_->setObjectName(QStringLiteral("lstChanges"));
    lstChanges_->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstChanges_);
    resize(kInitialWidth, kInitialHeight);
    OnListDoubleClick(lstChanges_, "lstChanges_DblClick", [this] { lstChanges_DblClick(); });
    const auto follow = [this] { RunHandler("GSub_OutChanges", [this] { GSub_OutChanges(); }); };
    connect(&document_, &Document::changed, this, follow);
    // Saving needs its own refresh, since the unsaved marks depend on document_.saved().
    connect(&document_, &Document::wasSaved, this, follow);
    GSub_OutChanges();
}

void ChangesWindow::GSub_OutChanges() {
    lines_ = patch::ChangeListLines(originals_, document_.saved(), document_.session().data);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines_.size()));
    for (const patch::ChangeListLine& line : lines_) {
        texts << ToQt(line.unsaved ? line.text + kUnsavedLineMark : line.text);
    }
    // This row has no entry in lines_: with no changes the widget has one row while lines_ is
    // empty.
    if (texts.isEmpty()) texts << QString::fromUtf8(kNoChangesLine);
    lstChanges_->clear();
    lstChanges_->addItems(texts);
}

void ChangesWindow::lstChanges_DblClick() {
    const int row = lstChanges_->currentRow();
    // Row is -1 without a current item. On the no-changes row, 0 >= 0 returns here too.
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) return;
    const patch::ChangeListLine& line = lines_[static_cast<std::size_t>(row)];
    showRecord_(line.scenario, line.table, line.record);
}

}  // namespace orvel::ui
