/*
 * Builds the name lists with their search fields and buttons, fills them and renames single lines.
 * The three arrays run in parallel: one index gives a list, its field and its button. The
 * constructor creates them all under one holder, and Column later moves a trio into its place in
 * the window. Row r holds record r + 1, so lines must be given in record order and without gaps.
 */
#include "shell/name_lists.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include "archive/error.h"
#include "operations/list_lines.h"
#include "platform/qt_text.h"
#include "widgets/control_names.h"

namespace orvel::ui {

namespace {

constexpr char kSearchCaption[] = "検索";
constexpr int kListWidth = 190;

}  // namespace

NameLists::NameLists(QWidget* holder) {
    for (int k = 0; k < kNameListCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        lstName[i] = new QListWidget(holder);
        lstName[i]->setObjectName(QControlName("lstName", k));
        lstName[i]->setUniformItemSizes(true);
        lstName[i]->setMinimumWidth(kListWidth);
        // Provinces are edited one at a time, so their list takes a single selection.
        lstName[i]->setSelectionMode(k == ListIndex(NameList::kKuni) ? QAbstractItemView::SingleSelection
                                                                     : QAbstractItemView::ExtendedSelection);
        txtSearch[i] = new QLineEdit(holder);
        txtSearch[i]->setObjectName(QControlName("txtSearch", k));
        btnSearch[i] = new QPushButton(QString::fromUtf8(kSearchCaption), holder);
        btnSearch[i]->setObjectName(QControlName("btnSearch", k));
    }
}

// Signals are blocked while the lines are replaced, so no handler sees a half-filled list. The
// first row is chosen after the block ends, which lets its change signal through. An empty list
// gets no current row.
void NameLists::Refill(NameList which, const std::vector<std::string>& lines) {
    QListWidget* list = List(which);
    {
        const QSignalBlocker blocker(list);
        list->setUpdatesEnabled(false);
        list->clear();
        QStringList items;
        items.reserve(static_cast<qsizetype>(lines.size()));
        for (const std::string& line : lines) items << ToQt(line);
        list->addItems(items);
        list->setUpdatesEnabled(true);
    }
    if (list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

// Records count from 1 and rows from 0. item() gives null for a row that does not exist, and that
// becomes an error.
void NameLists::Relabel(NameList which, int number, std::string_view name) {
    QListWidget* list = List(which);
    QListWidgetItem* item = list->item(number - 1);
    if (!item) {
        throw OrvelError("lstName(" + std::to_string(ListIndex(which)) + ") に " + std::to_string(number) +
                             " 番はありません",
                         "RelabelLine");
    }
    item->setText(ToQt(RelabelLine(ToStd(item->text()), name)));
}

// The layouts reparent the widgets to the column, so call this once for each list. The stretch of
// 1 gives the list the spare height.
QWidget* NameLists::Column(NameList which, QWidget* parent) const {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    search->addWidget(txtSearch[Index(which)]);
    search->addWidget(btnSearch[Index(which)]);
    layout->addLayout(search);
    layout->addWidget(List(which), 1);
    return column;
}

}  // namespace orvel::ui
