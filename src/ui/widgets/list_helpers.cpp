/*
 * Translates between a list widget's rows, which count from 0, and record numbers, which count
 * from 1, and reads or changes its selection and focused entry. The selection readers build on
 * GFnc_GetSelIndexes and so share its ascending order. Changing the selection here raises the
 * list's signals, so connected handlers run before the call returns.
 */
#include "widgets/list_helpers.h"

#include <algorithm>
#include <string>

#include <QItemSelectionModel>
#include <QListWidget>

#include "operations/list_lines.h"
#include "operations/list_search.h"
#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

// Also turns away -1, the current row of a list without a focused entry.
bool HasRow(const QListWidget* list, int row) { return row >= 0 && row < list->count(); }

// Position in the result equals the row, so a position found in it can be used as a row again.
std::vector<std::string> Lines(const QListWidget* list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list->count()));
    for (int row = 0; row < list->count(); ++row) lines.push_back(ToStd(list->item(row)->text()));
    return lines;
}

}  // namespace

std::vector<int> GFnc_GetSelIndexes(const QListWidget* list) {
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) rows.push_back(index.row());
    // The selection model promises no row order, and unique drops only neighbouring duplicates, so
    // the sort has to come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int GFnc_GetSelIndex(const QListWidget* list, bool fromEnd) {
    const std::vector<int> rows = GFnc_GetSelIndexes(list);
    if (rows.empty()) return -1;
    return fromEnd ? rows.back() : rows.front();
}

void GSub_ClearSelList(QListWidget* list) { list->clearSelection(); }

std::vector<int> SelectedRecords(const QListWidget* list) {
    std::vector<int> records = GFnc_GetSelIndexes(list);
    for (int& row : records) ++row;
    return records;
}

// The focused entry need not be selected: after clearSelection the current row can still be set.
std::optional<int> FocusedRecord(const QListWidget* list) {
    const int row = list->currentRow();
    if (!HasRow(list, row)) return std::nullopt;
    return row + 1;
}

std::vector<int> SelectedLineNumbers(const QListWidget* list) {
    std::vector<int> numbers;
    for (int row : GFnc_GetSelIndexes(list)) numbers.push_back(LineNumber(ToStd(list->item(row)->text())));
    return numbers;
}

std::optional<int> FocusedLineNumber(const QListWidget* list) {
    const int row = list->currentRow();
    if (!HasRow(list, row)) return std::nullopt;
    return LineNumber(ToStd(list->item(row)->text()));
}

void SelectOnly(QListWidget* list, int number) {
    // Record 1 is row 0. A number of 0 or one beyond the count leaves selection and focus as they
    // were.
    if (!HasRow(list, number - 1)) return;
    list->setCurrentRow(number - 1, QItemSelectionModel::ClearAndSelect);
}

void SelectAlso(QListWidget* list, int number) {
    if (!HasRow(list, number - 1)) return;
    // Select without Clear keeps the entries already selected.
    list->setCurrentRow(number - 1, QItemSelectionModel::Select);
}

void GSub_SearchList(QListWidget* list, const QString& text) {
    // This is -1 when no entry has the focus, and is passed on as it is.
    const int focused = list->currentRow();
    const std::optional<int> found = SearchList(Lines(list), focused, ToStd(text));
    if (found) list->setCurrentRow(*found, QItemSelectionModel::ClearAndSelect);
}

}  // namespace orvel::ui
