#include "shell/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "archive/messages.h"
#include "dialogs/move_dialog.h"
#include "map/territory_map_view.h"
#include "platform/qt_text.h"
#include "scenario/scenario_titles.h"
#include "shell/bushou_tab.h"
#include "shell/list_buttons.h"
#include "shell/others_tab.h"
#include "shell/tbushou_tab.h"
#include "shell/territory_tab.h"
#include "widgets/event_policy.h"
#include "widgets/guard.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

namespace {

constexpr char kWindowIcon[] = ":/orvel/orvel.png";
constexpr const char* kTabCaptions[] = {"勢力", "武将", "未登場武将", "その他"};

}  // namespace

MainWindow::MainWindow(Document& document, Platform& platform)
    : document_(document),
      platform_(platform),
      pickerHolder_(new QWidget(this)),
      lists_(this),
      pickers_(pickerHolder_),
      context_{document_, platform_, form_, pickers_, lists_.lstName, controls_} {
    setObjectName(QStringLiteral("frmORVEL"));
    setWindowTitle(QString::fromUtf8(kWindowCaption) + QStringLiteral("[*]"));
    setWindowIcon(QIcon(QString::fromUtf8(kWindowIcon)));
    pickerHolder_->hide();
    BuildRows();
    controls_.runListClick = [this](NameList list) { lstName_Click(ListIndex(list)); };
    context_.runMoveDialog = [this](MoveMode mode, int shiro, std::function<std::vector<int>()> movingGenerals) {
        RunMoveDialog(context_, mode, shiro, std::move(movingGenerals), this);
    };
    ConnectHandlers();
    listButtons_ = std::make_unique<ListButtons>(*this, context_);
    connect(&document_, &Document::changed, this, &MainWindow::OnDocumentChanged);
    connect(&document_, &Document::modifiedChanged, this, &MainWindow::setWindowModified);
    BuildEditMenu(MenuBar());
    // GSub_AddCmbInit: the scenario names (the panels filled their fixed
    // lists when they were built). A folder may hold fewer scenarios.
    for (int i = 0; i < document_.scenarioCount() && i < static_cast<int>(kScenarioTitles.size()); ++i) {
        cmbScenario_->addItem(ToQt(kScenarioTitles[static_cast<std::size_t>(i)]));
    }
    cmbScenario_->setCurrentIndex(0);
    cmbScenario_Click();
    form_.gSearchMode = 0;
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildRows() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("シナリオ"), this);
    label->setObjectName(QControlName("lblORVEL", 0));
    cmbScenario_ = new QComboBox(this);
    cmbScenario_->setObjectName(QStringLiteral("cmbScenario"));
    controls_.btnClear[0] = MakeButton(this, "btnClear", 0, "消去");
    controls_.btnImport[0] = MakeButton(this, "btnImport", 0, "取込");
    controls_.btnExport[0] = MakeButton(this, "btnExport", 0, "出力");
    top->addWidget(label);
    top->addWidget(cmbScenario_);
    top->addWidget(controls_.btnClear[0]);
    top->addWidget(controls_.btnImport[0]);
    top->addWidget(controls_.btnExport[0]);
    top->addStretch();
    layout->addLayout(top);

    controls_.tabORVEL = new QTabWidget(this);
    controls_.tabORVEL->setObjectName(QStringLiteral("tabORVEL"));
    std::array<QFrame*, std::size(kTabCaptions)> pages{};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i] = MakeFrame(controls_.tabORVEL, "fraORVEL", static_cast<int>(i) + 1);
        controls_.tabORVEL->addTab(pages[i], QString::fromUtf8(kTabCaptions[i]));
    }
    territory_ = std::make_unique<TerritoryTab>(context_, lists_, pages[0]);
    bushou_ = std::make_unique<BushouTab>(context_, lists_, pages[1]);
    tbushou_ = std::make_unique<TBushouTab>(context_, lists_, pages[2]);
    others_ = std::make_unique<OthersTab>(context_, lists_, pages[3]);
    const QList<Panel*> panels = findChildren<Panel*>();
    panels_.assign(panels.begin(), panels.end());
    layout->addWidget(controls_.tabORVEL, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(MakeButton(this, "btnSave", "保存"));
    bottom->addWidget(MakeButton(this, "btnExit", "終了"));
    layout->addLayout(bottom);
}

void MainWindow::cmbScenario_Click() {
    CloseSearchWindow(form_);
    document_.SetScenario(cmbScenario_->currentIndex());
}

void MainWindow::tabORVEL_Click() {
    CloseSearchWindow(form_);
    if (panelsStale_) ShowRecordsAgain();
}

// The sub-tab's frame is shown by the tab strip itself; the map then shows
// the new sub-tab's selection, unless "全" is checked.
void MainWindow::tabDetail_Click() {
    if (panelsStale_) ShowRecordsAgain();
    territory_->map->SelectOf(static_cast<DetailTab>(controls_.tabDetail->currentIndex() + kTabDaimyou));
}

// The completion message only after both files were written; a failure is
// reported by the handler's box and the window stays, so nothing is lost.
void MainWindow::btnSave_Click() { SaveDocument(); }

void MainWindow::btnExit_Click() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    bool drop = false;
    RunHandler("Form_QueryUnload", [&] { drop = MayDropEdits(); });
    if (!drop) {
        event->ignore();
        return;
    }
    GSub_End();
    event->accept();
}

void MainWindow::GSub_End() {
    try {
        CloseSearchWindow(form_);
    } catch (...) {
        // The end carries on whatever fails.
    }
}

}  // namespace orvel::ui
