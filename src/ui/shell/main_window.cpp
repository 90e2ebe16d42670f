/*
 * Builds the main window around one document, and handles changing folders and closing. The
 * constructor creates the widgets first, then connects handlers and document signals, and finally
 * fills the scenario chooser and shows the first scenario. Opening another folder loads it
 * completely before the current one is given up, then replaces the document's session and
 * refreshes title, status bar and chooser. Both closing and the open-folder action first ask
 * MayDropEdits, so unsaved edits are not dropped without consent.
 */
#include "shell/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "archive/files.h"
#include "archive/messages.h"
#include "dialogs/move_dialog.h"
#include "map/territory_map_view.h"
#include "platform/qt_text.h"
#include "scenario/scenario_titles.h"
#include "shell/bushou_tab.h"
#include "shell/change_actions.h"
#include "shell/list_buttons.h"
#include "shell/others_tab.h"
#include "shell/recent_folders.h"
#include "shell/startup.h"
#include "shell/status_bar.h"
#include "shell/tbushou_tab.h"
#include "shell/territory_tab.h"
#include "widgets/event_policy.h"
#include "widgets/guard.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

namespace {

constexpr char kWindowIcon[] = ":/orvel/orvel.png";
// The order fixes the tab indexes: BuildRows gives pages[0] to pages[3] to the four tabs in this
// order, and the appearance import jumps to index 2.
constexpr const char* kTabCaptions[] = {"勢力", "武将", "未登場武将", "その他"};
constexpr char kReadOnlyCaption[] = " - 読み取り専用";
// Qt shows this part of a window title as the modified mark when setWindowModified is on, and
// hides it otherwise.
constexpr char kModifiedPlaceholder[] = "[*]";
// The window never asks for more than a 1024 × 768 screen leaves it.
constexpr QSize kMinimumSize{1000, 660};
constexpr int kRowMargin = 6;
// Every tab page whole, where the screen is large enough: measuring the
// pages instead would lay out the three hidden ones at start-up.
constexpr QSize kPreferredSize{1210, 820};

// A tab page that scrolls when the window is smaller than the page. Its
// hint is its own: the tab strip asks every page for one, and asking the
// page would lay out the hidden ones at start-up; each is laid out when it
// is first shown.
class PageScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override { return kPageHint; }

private:
    static constexpr QSize kPageHint{640, 480};
};

QScrollArea* Scrolling(QWidget* page) {
    auto* area = new PageScrollArea;
    // The page grows with the area and scrolls only once the area is smaller than the page's
    // minimum. setWidget makes the area the page's owner.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

}  // namespace

// Members are initialised in the order of their declaration, so context_ has to be declared after
// the form, lists, pickers and controls it is built from.
MainWindow::MainWindow(Document& document, Platform& platform)
    : document_(document),
      platform_(platform),
      pickerHolder_(new QWidget(this)),
      lists_(this),
      pickers_(pickerHolder_),
      context_{document_, platform_, form_, pickers_, lists_.lstName, controls_} {
    setObjectName(QStringLiteral("frmORVEL"));
    presence_.emplace(JoinFolder(document_.folder()));
    setWindowIcon(QIcon(QString::fromUtf8(kWindowIcon)));
    pickerHolder_->hide();
    // BuildRows creates the chooser, the tabs and the buttons, so it must come before
    // ConnectHandlers and before ListButtons, which connects to those buttons.
    setCentralWidget(BuildRows());
    status_ = std::make_unique<EditorStatus>(statusBar());
    controls_.runListClick = [this](NameList list) { lstName_Click(ListIndex(list)); };
    context_.runMoveDialog = [this](MoveMode mode, int shiro, std::function<std::vector<int>()> movingGenerals) {
        RunMoveDialog(context_, mode, shiro, std::move(movingGenerals), this);
    };
    ConnectHandlers();
    listButtons_ = std::make_unique<ListButtons>(*this, context_);
    changeActions_ = std::make_unique<ChangeActions>(
        *this, context_, [this](int scenario, const std::string& table, int record) { ShowChangedRecord(scenario, table, record); });
    BuildMenuBar();
    connect(&document_, &Document::changed, this, &MainWindow::OnDocumentChanged);
    // ShowFolder reads readOnly_, so the flag is set first.
    readOnly_ = !CanWriteFolder(document_.folder());
    ShowFolder();
    connect(&document_, &Document::modifiedChanged, this, &MainWindow::SetUnsaved);
    // GSub_AddCmbInit: the scenario names (the panels filled their fixed
    // lists when they were built).
    FillScenarioChooser();
    // Filling the chooser sends no signal, so the first scenario has to be shown by an explicit
    // call.
    cmbScenario_Click();
    form_.gSearchMode = 0;
    setMinimumSize(kMinimumSize);
    FitToScreen();
}

// Defined here because the unique_ptr members need the complete tab and helper types, which the
// header only declares.
MainWindow::~MainWindow() = default;

void MainWindow::FillScenarioChooser() {
    // Clearing and refilling would otherwise emit index changes and run the scenario handler on a
    // half-filled list.
    const QSignalBlocker quiet(cmbScenario_);
    cmbScenario_->clear();
    // The shorter of the two counts wins: a folder with three scenarios gets three entries, and
    // more scenarios than titles never read past the titles.
    for (int i = 0; i < document_.scenarioCount() && i < static_cast<int>(kScenarioTitles.size()); ++i) {
        cmbScenario_->addItem(ToQt(kScenarioTitles[static_cast<std::size_t>(i)]));
    }
    cmbScenario_->setCurrentIndex(0);
}

void MainWindow::FitToScreen() {
    QSize wanted = kPreferredSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) wanted = wanted.boundedTo(screen->availableSize());
    // The minimum wins over the screen: an available 1920 × 1040 gives 1210 × 820, 1024 × 768
    // gives 1024 × 768, and 800 × 600 gives 1000 × 660. The minimum size must therefore be set
    // before this call.
    resize(wanted.expandedTo(minimumSize()));
}

QWidget* MainWindow::BuildRows() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(kRowMargin, kRowMargin, kRowMargin, 0);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("シナリオ"), central);
    label->setObjectName(QControlName("lblORVEL", 0));
    cmbScenario_ = new QComboBox(central);
    cmbScenario_->setObjectName(QStringLiteral("cmbScenario"));
    // Slot 0 of each button array belongs to the whole scenario, the index ListButtons tests for.
    controls_.btnClear[0] = MakeButton(central, "btnClear", 0, "消去");
    controls_.btnImport[0] = MakeButton(central, "btnImport", 0, "取込");
    controls_.btnExport[0] = MakeButton(central, "btnExport", 0, "出力");
    top->addWidget(label);
    top->addWidget(cmbScenario_);
    top->addWidget(controls_.btnClear[0]);
    top->addWidget(controls_.btnImport[0]);
    top->addWidget(controls_.btnExport[0]);
    top->addStretch();
    layout->addLayout(top);

    controls_.tabORVEL = new QTabWidget(central);
    controls_.tabORVEL->setObjectName(QStringLiteral("tabORVEL"));
    std::array<QFrame*, std::size(kTabCaptions)> pages{};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i] = MakeFrame(controls_.tabORVEL, "fraORVEL", static_cast<int>(i) + 1);
        controls_.tabORVEL->addTab(Scrolling(pages[i]), QString::fromUtf8(kTabCaptions[i]));
    }
    territory_ = std::make_unique<TerritoryTab>(context_, lists_, pages[0]);
    bushou_ = std::make_unique<BushouTab>(context_, lists_, pages[1]);
    tbushou_ = std::make_unique<TBushouTab>(context_, lists_, pages[2]);
    others_ = std::make_unique<OthersTab>(context_, lists_, pages[3]);
    // The search goes through all descendants of the window, so it has to follow the four tabs. It
    // finds the panels because central already has the window as its parent.
    const QList<Panel*> panels = findChildren<Panel*>();
    panels_.assign(panels.begin(), panels.end());
    layout->addWidget(controls_.tabORVEL, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(MakeButton(central, "btnSave", "保存"));
    bottom->addWidget(MakeButton(central, "btnExit", "終了"));
    layout->addLayout(bottom);
    return central;
}

void MainWindow::SetUnsaved(bool unsaved) {
    // This flag is also what unsaved() reads back, so title mark and state cannot differ.
    setWindowModified(unsaved);
    status_->ShowUnsaved(unsaved);
}

void MainWindow::ShowFolder() {
    QString title = QString::fromUtf8(kWindowCaption);
    if (readOnly_) title += QString::fromUtf8(kReadOnlyCaption);
    setWindowTitle(title + QString::fromLatin1(kModifiedPlaceholder));
    status_->ShowFolder(document_.folder(), readOnly_);
}

void MainWindow::actOpenFolder_Click() {
    // The question about unsaved edits comes before the folder chooser; cancelling either one
    // leaves the current folder open.
    if (!MayDropEdits()) return;
    if (const std::optional<std::filesystem::path> folder = AskForFolder(platform_, document_.folder())) {
        OpenFolder(*folder);
    }
}

bool MainWindow::OpenFolder(const std::filesystem::path& folder) {
    std::optional<GameSession> session = LoadFolderAsking(folder, platform_);
    // Nothing has been changed up to here, so a folder that does not load leaves the window and
    // the document as they were.
    if (!session) return false;
    CloseSearchWindow(form_);
    presence_.reset();
    presence_.emplace(JoinFolder(session->folder));
    readOnly_ = !CanWriteFolder(session->folder);
    RememberFolder(platform_.Settings(), session->folder);
    FillRecentFolders();
    // The session is moved away here, so the uses of session->folder stand above. The chooser and
    // the title read the document and must come after.
    document_.Open(std::move(*session));
    FillScenarioChooser();
    SetUnsaved(false);
    ShowFolder();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Starting from false keeps the window open if the handler ends without an answer from
    // MayDropEdits.
    bool drop = false;
    RunHandler("Form_QueryUnload", [&] { drop = MayDropEdits(); });
    if (!drop) {
        event->ignore();
        return;
    }
    GSub_End();
    event->accept();
}

// closeEvent calls this outside RunHandler, so an exception let through here would escape into
// Qt's event handling and the close would not be accepted.
void MainWindow::GSub_End() {
    try {
        CloseSearchWindow(form_);
    } catch (...) {
        // The end carries on whatever fails.
    }
}

}  // namespace orvel::ui
