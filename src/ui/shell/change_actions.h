// The main window's three actions on what was changed: 変更点… (the changes
// window), パッチを書き出す… (the changes against the originals as the
// JSON patch orvel-tool diff writes) and パッチを適用… (a patch applied to the
// model, nothing written until 保存). They are actions of the main window
// (actChanges, actExportPatch, actApplyPatch), for its menu to hold.
#pragma once

#include <QPointer>

#include "dialogs/changes_window.h"
#include "panels/panel.h"

class QAction;
class QWidget;

namespace orvel::ui {

class ChangeActions {
public:
    ChangeActions(QWidget& mainWindow, PanelContext& context, ChangesWindow::ShowRecord showRecord);

    QAction* actChanges = nullptr;
    QAction* actExportPatch = nullptr;
    QAction* actApplyPatch = nullptr;

    void actChanges_Click();
    void actExportPatch_Click();
    void actApplyPatch_Click();

private:
    QWidget& mainWindow_;
    PanelContext& ctx;
    ChangesWindow::ShowRecord showRecord_;
    QPointer<ChangesWindow> changesWindow_;
};

}  // namespace orvel::ui
