// frmORVEL_CHANGES, the 変更点 window: a modeless window beside the main
// window listing every field changed against the folder's original files
// (its .bak pair, or the files as loaded), one line per field in the words of
// orvel-tool diff --text, unsaved ones marked. It follows the document's
// edits while open; a double click shows the line's record in its tab.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "operations/patch_text.h"

class QListWidget;

namespace orvel::ui {

class Document;

// The mark after a line whose value is not saved yet.
inline constexpr char kUnsavedLineMark[] = " （未保存）";
// The one line shown when nothing differs.
inline constexpr char kNoChangesLine[] = "変更はありません";

class ChangesWindow : public QWidget {
    Q_OBJECT
public:
    // Shows record `record` of `table` in scenario `scenario` (from 1) as a
    // click in its list does; record 0 shows the table's tab only.
    using ShowRecord = std::function<void(int scenario, const std::string& table, int record)>;

    ChangesWindow(Document& document, ShowRecord showRecord, QWidget* mainWindow);

    // GSub_OutChanges: the list anew from the document.
    void GSub_OutChanges();
    void lstChanges_DblClick();

private:
    Document& document_;
    ShowRecord showRecord_;
    QListWidget* lstChanges_;
    GameData originals_;
    std::vector<patch::ChangeListLine> lines_;
};

}  // namespace orvel::ui
