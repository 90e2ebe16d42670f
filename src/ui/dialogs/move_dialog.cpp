/*
 * Builds one dialog around two lists, of which only the one for the mode given at construction is
 * filled and shown. Form_Load fills it from the document; clicks in it then update the title in
 * move mode or the 決定 button in call mode. Both modes end in the same MoveBushou call with general
 * numbers and one castle number, and differ in which of the two comes from the list. The handlers
 * reach the list through ShownList, so that function alone ties a mode to its list.
 */
#include "dialogs/move_dialog.h"

#include <string>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "document/document.h"
#include "operations/list_lines.h"
#include "operations/stationing.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "widgets/control_names.h"
#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

namespace {

// These two index lstName_, which has two entries, and also number the lists' object names.
constexpr int kShiroList = 0;
constexpr int kBushouList = 1;
constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 420;
constexpr char kMoveArrow[] = " → ";
constexpr char kCallSuffix[] = "へ呼寄";

// The castle number goes into the line with the name, because btnOK_Click takes a castle number
// from the focused line and not a row position.
std::vector<std::string> ShiroLines(const typSCN& scn, const std::vector<int>& castles) {
    std::vector<std::string> lines;
    for (int c : castles) lines.push_back(ListLine(c, GFnc_GetShiroName(scn, c)));
    return lines;
}

std::vector<std::string> BushouLines(const typSCN& scn, const std::vector<int>& generals) {
    std::vector<std::string> lines;
    for (int g : generals) lines.push_back(ListLine(g, GFnc_GetBushouName(scn, g)));
    return lines;
}

}  // namespace

// movingGenerals is kept as a callback and called only by btnOK_Click in move mode; call mode does
// not need one.
MoveDialog::MoveDialog(Document& document, MoveMode mode, int shiro, std::function<std::vector<int>()> movingGenerals,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      document_(document),
      mode_(mode),
      shiro_(shiro),
      movingGenerals_(std::move(movingGenerals)),
      txtSearch_(new QLineEdit(this)),
      btnSearch_(MakeButton(this, "btnSearch", "検索")),
      btnOK_(MakeButton(this, "btnOK", "決定")),
      btnCancel_(MakeButton(this, "btnCancel", "取消")) {
    setObjectName(QStringLiteral("frmORVEL_MOVE"));
    setModal(true);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(txtSearch_, 0, 0);
    grid->addWidget(btnSearch_, 0, 1);
    // Both lists are built whatever the mode is, since Form_Load hides every entry of lstName_ and
    // none may be null.
    for (int i : {kShiroList, kBushouList}) {
        QListWidget* list = new QListWidget(this);
        list->setObjectName(QControlName("lstName", i));
        // A move has one target castle, while several generals can be called at once.
        list->setSelectionMode(i == kShiroList ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
        // Both lists take the same place; only one is shown.
        grid->addWidget(list, 1, 0, 1, 2);
        lstName_[static_cast<std::size_t>(i)] = list;
        OnListClick(list, "lstName_Click", [this] { lstName_Click(); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setFixedSize(kDialogWidth, kDialogHeight);
    // No default button: Enter runs the search from its box and nothing else,
    // so one Enter finds the next match once and never closes the dialog.
    for (QPushButton* button : {btnSearch_, btnOK_, btnCancel_}) button->setAutoDefault(false);
    OnButtonClick(btnSearch_, "btnSearch_Click", [this] { btnSearch_Click(); });
    OnEnterKey(txtSearch_, "txtSearch_KeyPress", [this] { btnSearch_Click(); });
    OnButtonClick(btnOK_, "btnOK_Click", [this] { btnOK_Click(); });
    OnButtonClick(btnCancel_, "btnCancel_Click", [this] { reject(); });
    // Comes last because it uses the lists and btnOK_ created above.
    Form_Load();
}

QListWidget* MoveDialog::ShownList() const {
    return lstName_[static_cast<std::size_t>(mode_ == MoveMode::kMove ? kShiroList : kBushouList)];
}

void MoveDialog::FillList(QListWidget* list, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) list->addItem(ToQt(line));
}

void MoveDialog::Form_Load() {
    // Child widgets appear together with their dialog unless hidden explicitly, so without this
    // both lists would show in the same grid cell.
    for (QListWidget* list : lstName_) list->hide();
    const typSCN& scn = document_.scn();
    QListWidget* list = ShownList();
    if (mode_ == MoveMode::kMove) {
        FillList(list, ShiroLines(scn, OtherShiro(shiro_)));
        // An entry is selected from the start, so 決定 can stay enabled in this mode.
        SelectOnly(list, 1);
    } else {
        FillList(list, BushouLines(scn, CallableGenerals(scn, shiro_)));
        setWindowTitle(ToQt(GFnc_GetShiroName(scn, shiro_) + kCallSuffix));
        // Nothing is selected yet in call mode; lstName_Click enables the button once a general
        // is.
        btnOK_->setEnabled(false);
    }
    list->show();
}

void MoveDialog::lstName_Click() {
    QListWidget* list = ShownList();
    if (mode_ == MoveMode::kCall) {
        // Works both ways: deselecting the last selected general disables the button again.
        btnOK_->setEnabled(!GFnc_GetSelIndexes(list).empty());
        return;
    }
    const std::optional<int> target = FocusedLineNumber(list);
    if (!target) return;
    const typSCN& scn = document_.scn();
    setWindowTitle(ToQt(GFnc_GetShiroName(scn, shiro_) + kMoveArrow + GFnc_GetShiroName(scn, *target)));
}

void MoveDialog::btnSearch_Click() { GSub_SearchList(ShownList(), txtSearch_->text()); }

// The dialog closes once there is something to store, even when storing fails.
void MoveDialog::btnOK_Click() {
    if (mode_ == MoveMode::kMove) {
        const std::vector<int> generals = movingGenerals_();
        const std::optional<int> target = FocusedLineNumber(ShownList());
        // This check stands before the guard, so a press without generals or target leaves the
        // dialog open.
        if (generals.empty() || !target) return;
        // The guard calls accept() when the block is left, also by an exception from MoveBushou.
        const auto close = qScopeGuard([this] { accept(); });
        document_.MoveBushou(generals, *target);
    } else {
        const std::vector<int> generals = SelectedLineNumbers(ShownList());
        if (generals.empty()) return;
        const auto close = qScopeGuard([this] { accept(); });
        // Here the list gives the generals and the target is the castle the dialog was opened for.
        document_.MoveBushou(generals, shiro_);
    }
}

void RunMoveDialog(PanelContext& context, MoveMode mode, int shiro, std::function<std::vector<int>()> movingGenerals,
                   QWidget* parent) {
    // The dialog is a local and is destroyed on return, so RunDialog must be finished with it by
    // then.
    MoveDialog dialog(context.document, mode, shiro, std::move(movingGenerals), parent);
    context.platform.RunDialog(dialog);
}

}  // namespace orvel::ui
