// Name-list helpers: selection, the focused entry and the list search. Entry
// position p stands for record p + 1.
#pragma once

#include <optional>
#include <vector>

#include <QString>

class QListWidget;

namespace orvel::ui {

// Position of the first selected entry (the last with fromEnd), −1 when none.
int GFnc_GetSelIndex(const QListWidget* list, bool fromEnd);
// Positions of every selected entry, ascending; empty when none.
std::vector<int> GFnc_GetSelIndexes(const QListWidget* list);
void GSub_ClearSelList(QListWidget* list);

// The record numbers of the selected entries, ascending.
std::vector<int> SelectedRecords(const QListWidget* list);
// The record of the focused entry (the one last clicked), none when no entry has the focus.
std::optional<int> FocusedRecord(const QListWidget* list);
// Lists whose lines do not follow record order (a castle's generals, the
// transfer dialog's lists): the numbers their lines start with, of the
// selected lines in list order, and of the focused line.
std::vector<int> SelectedLineNumbers(const QListWidget* list);
std::optional<int> FocusedLineNumber(const QListWidget* list);

// Makes record `number` the focused entry and its only selection, as a click
// on it does; nothing when the list has no such entry.
void SelectOnly(QListWidget* list, int number);
// Adds record `number` to the selection and gives it the focus, as a
// Ctrl+click on an unselected entry does.
void SelectAlso(QListWidget* list, int number);

// The next entry whose name contains `text` becomes the only selection and
// the focused entry (which shows it); nothing when none does. False when
// there was a text and no entry matched it.
bool GSub_SearchList(QListWidget* list, const QString& text);

}  // namespace orvel::ui
