// The main window's menu bar: ファイル, 編集, 検索 and ヘルプ, every entry an action
// named act… so that it can be triggered by name.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtGlobal>

#include <unicode/uversion.h>

#include "shell/main_window.h"
#include "shell/change_actions.h"
#include "shell/recent_folders.h"
#include "widgets/event_policy.h"
#include "platform/qt_text.h"

#ifndef ORVEL_VERSION
// Used when the build does not define the version. It has to be a string, because AboutText
// appends it to one.
#define ORVEL_VERSION "0"
#endif

namespace orvel::ui {

namespace {

// These indexes must follow the order of the tabs in tabORVEL. The search entry is enabled only on
// these two.
constexpr int kBushouTab = 1;   // tabORVEL "武将"
constexpr int kTBushouTab = 2;  // tabORVEL "未登場武将"
constexpr char kAboutTitle[] = "バージョン情報";

// The name is read as Latin-1 and must stay plain ASCII, while the caption is UTF-8. Without keys
// the action gets an empty sequence, which means no shortcut.
QAction* AddAction(QMenu* menu, const char* name, const char* caption, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

// qVersion() gives the Qt library loaded at run time, whereas U_ICU_VERSION is fixed by the
// headers used in the build.
std::string AboutText(const std::filesystem::path& folder) {
    return std::string("ORVEL ") + ORVEL_VERSION + "\n" +
           "信長の野望 天翔記 with パワーアップキット シナリオエディタ\n\n" +
           "フォルダ: " + folder.string() + "\n\n" +
           "使用しているライブラリ:\n" +
           "Qt " + qVersion() + " (GNU LGPL v3)\n" +
           "ICU " + U_ICU_VERSION + " (Unicode License V3)\n";
}

}  // namespace

// The order of the calls is the order of the menus. changeActions_ and the tab controls must exist
// already, since the file and search menus use them.
void MainWindow::BuildMenuBar() {
    menuBar()->setObjectName(QStringLiteral("mnuORVEL"));
    AddFileMenu();
    BuildEditMenu(menuBar());
    AddSearchMenu();
    AddHelpMenu();
}

// The folder entries, 保存, then the entries about the changes, then 終了.
QMenu* MainWindow::AddFileMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    menu->setObjectName(QStringLiteral("mnuFile"));
    OnAction(AddAction(menu, "actOpenFolder", "フォルダを開く…", QKeySequence::Open), "actOpenFolder_Click",
             [this] { actOpenFolder_Click(); });
    recentFolders_ = menu->addMenu(QStringLiteral("最近使ったフォルダ"));
    recentFolders_->setObjectName(QStringLiteral("mnuRecentFolders"));
    // A submenu appears in its parent through its menuAction, which needs an object name of its
    // own to be found.
    recentFolders_->menuAction()->setObjectName(QStringLiteral("actRecentFolders"));
    FillRecentFolders();
    menu->addSeparator();
    // Shares handler and procedure name with the save button, so both behave alike.
    OnAction(AddAction(menu, "actSave", "保存", QKeySequence::Save), "btnSave_Click", [this] { btnSave_Click(); });
    menu->addSeparator()->setObjectName(QStringLiteral("sepChanges"));
    menu->addActions({changeActions_->actChanges, changeActions_->actExportPatch, changeActions_->actApplyPatch});
    menu->addSeparator();
    OnAction(AddAction(menu, "actQuit", "終了", QKeySequence(Qt::CTRL | Qt::Key_Q)), "btnExit_Click",
             [this] { btnExit_Click(); });
    return menu;
}

// 武将抽出 as its button on the tab shown: opens (or closes) the search window.
QMenu* MainWindow::AddSearchMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("検索(&S)"));
    menu->setObjectName(QStringLiteral("mnuSearch"));
    actSearch_ = AddAction(menu, "actSearch", "武将抽出", QKeySequence::Find);
    OnAction(actSearch_, "btnBSearch_Click", [this] {
        const int tab = controls_.tabORVEL->currentIndex();
        // The two search buttons are stored from 0: tab 1 clicks button 0 and tab 2 clicks button
        // 1. Other tabs do nothing.
        if (tab == kBushouTab || tab == kTBushouTab) controls_.btnBSearch[tab == kBushouTab ? 0 : 1]->click();
    });
    // Sets the first state. It must follow the creation of actSearch_, which it uses.
    EnableSearchAction();
    return menu;
}

QMenu* MainWindow::AddHelpMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    menu->setObjectName(QStringLiteral("mnuHelp"));
    OnAction(AddAction(menu, "actAbout", kAboutTitle), "actAbout_Click", [this] { actAbout_Click(); });
    return menu;
}

// The entries go later: the one chosen may be the one that runs this.
void MainWindow::FillRecentFolders() {
    // actions() returns a copy of the list, so removing entries does not disturb the loop.
    for (QAction* action : recentFolders_->actions()) {
        recentFolders_->removeAction(action);
        action->deleteLater();
    }
    const std::vector<std::filesystem::path> folders = RecentFolders(platform_.Settings());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        QAction* action = recentFolders_->addAction(PathToQt(folders[i]));
        action->setObjectName(QStringLiteral("actRecentFolder_%1").arg(i));
        // The folder is captured by value because the vector ends with this method. Unsaved edits
        // are asked about first, and if the user cancels or the save fails, the current folder
        // stays open.
        OnAction(action, "actRecentFolder_Click", [this, folder = folders[i]] {
            if (MayDropEdits()) OpenFolder(folder);
        });
    }
    recentFolders_->setEnabled(!folders.empty());
}

// Run when the menu is built and again on each click on a main tab, so that the entry follows the
// tab shown.
void MainWindow::EnableSearchAction() {
    const int tab = controls_.tabORVEL->currentIndex();
    actSearch_->setEnabled(tab == kBushouTab || tab == kTBushouTab);
}

void MainWindow::actAbout_Click() {
    platform_.ShowMessage(AboutText(document_.folder()), MessageKind::Information, kAboutTitle);
}

}  // namespace orvel::ui
