/*
 * Gathers the conditions set in the window's controls, runs the search over the document's records
 * and turns the record numbers found into a selection in the main window's list. results_ ties the
 * steps together: a row of lstName_ is used as an index into it, so the two are emptied and
 * refilled together. The controls are built before they are wired, because the wiring finds
 * buttons by name and walks the check groups. Form_Load must run before each showing, since it
 * sets the mode that picks both the records searched and the main list acted on. btnBSearch_Click
 * does this and uses an existing window again.
 */
#include "dialogs/search_window.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "operations/list_lines.h"
#include "platform/qt_text.h"
#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"
#include "widgets/make_controls.h"
#include "widgets/numeric_box.h"

namespace orvel::ui {

namespace {

constexpr char kBushouCaption[] = "武将抽出";
constexpr char kTBushouCaption[] = "未登場武将抽出";
// Beside the main window: 4500 twips right and 2400 twips below its corner.
constexpr int kTwipsPerPixel = 15;
// At 15 twips to a pixel this is 4500 / 15 = 300 pixels right and 2400 / 15 = 160 pixels down.
const QPoint kOffsetFromMainWindow{4500 / kTwipsPerPixel, 2400 / kTwipsPerPixel};
constexpr int kAnyPosition = 0;  // "-"
constexpr char kAnyItem[] = "-";
// The order must match SearchCompareOp, because Conditions casts the position in the combo box
// straight to that type.
constexpr const char* kCompareItems[] = {"=", ">", "<"};
constexpr int kComboContentsLength = 12;
constexpr int kSkillColumns = 4;

constexpr Range kTalentRange{1, 110};
constexpr Range kYearRange{kYearBase, kLastYear};

// The lowest grade comes first, since the index here is also the index of the box in its group and
// of the flag in the search conditions. AddGroup reverses the order for display only.
const std::vector<std::string> kAptCaptions{"C", "B", "A"};
const std::vector<std::string> kUnitCaptions{"E", "D", "C", "B", "A", "S"};
// Entry i labels chkGinou(i), whose state becomes flag i of the skills condition, so reordering
// the captions alone would make a box search for another skill.
const std::vector<std::string> kSkillCaptions{"挑発", "焼討", "弁舌", "流言", "煽動", "流出", "暗殺", "一喝"};

// The window's check boxes look like buttons that stay pressed while ticked.
constexpr char kButtonStyle[] =
    "QCheckBox { border: 1px solid palette(mid); border-radius: 2px; padding: 2px 5px; background: palette(button); }"
    "QCheckBox:checked { background: palette(highlight); color: palette(highlighted-text); }"
    "QCheckBox::indicator { width: 0px; height: 0px; border: none; image: none; background: none; }";

// A check box drawn as a button: the whole button takes the click.
class ButtonCheck : public QCheckBox {
public:
    ButtonCheck(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Copies the boxes by index: in a group C, B, A with only A ticked the result is false, false,
// true. The loop stops at the shorter of group and array, so flags without a box stay false.
template <std::size_t N>
std::array<bool, N> Ticked(const CheckGroup& group) {
    std::array<bool, N> ticked{};
    for (int i = 0; i < group.size() && i < static_cast<int>(N); ++i) ticked[static_cast<std::size_t>(i)] = group.box(i)->isChecked();
    return ticked;
}

// Unticking does not set off the exclusive groups, whose handler acts only when a box becomes
// checked.
void UntickAll(const CheckGroup& group) {
    for (int i = 0; i < group.size(); ++i) group.box(i)->setChecked(false);
}

// A box of the window holds a plain 32-bit number or nothing.
std::optional<std::int32_t> BoxNumber(const QLineEdit* box) {
    // The range runs from 0 to 2147483647. An empty box and an unusable text both give no value,
    // so a caller that must tell them apart looks at the text too, as Conditions does.
    return CheckedNumber(box->text(), 0, std::numeric_limits<std::int32_t>::max());
}


}  // namespace

// The main window is the Qt parent and so owns this window, while the Qt::Window flag keeps it a
// separate top-level one. The context is held by reference and must outlive it.
SearchWindow::SearchWindow(PanelContext& context, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      ctx(context),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmORVEL_SEARCH"));
    Build();
    ConnectHandlers();
    // The size hint comes from the layouts, so it can be taken only after Build. The combo boxes
    // are still empty here; their size policy keeps later items from mattering.
    setFixedSize(sizeHint());
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::Build() {
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    lstName_ = new QListWidget(this);
    lstName_->setObjectName(QStringLiteral("lstName"));
    lstName_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(lstName_, 1);
    auto* selection = new QHBoxLayout;
    // These buttons are stored in no member. ConnectHandlers looks them up by the object names
    // given here, so the names must agree in both places.
    selection->addWidget(MakeButton(this, "btnSelectAll", "全選択"));
    selection->addWidget(MakeButton(this, "btnSelectPart", "個別選択"));
    left->addLayout(selection);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(this, "btnSearch", "検索"));
    buttons->addWidget(MakeButton(this, "btnClear", "消去"));
    buttons->addStretch();
    right->addLayout(buttons);
    right->addWidget(BuildConditions());
    right->addStretch();
    columns->addLayout(right);
}

// The grid has four columns, a caption and its control twice over. The helpers take the line and
// the caption's column and put the control one column to the right: 政才 at 4, 0 has its boxes at 4,
// 1.
QGroupBox* SearchWindow::BuildConditions() {
    QGroupBox* frame = MakeGroup(this, "fraSBushou", "武将抽出条件", 0);
    // A style sheet set on the frame also applies to its descendants, so it reaches the skill
    // boxes in the nested group.
    frame->setStyleSheet(QString::fromUtf8(kButtonStyle));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("名前"), frame), 0, 0);
    txtSName_ = new QLineEdit(frame);
    txtSName_->setObjectName(QStringLiteral("txtSName"));
    grid->addWidget(txtSName_, 0, 1);
    // Number boxes 0 and 1, 顔番号 here and 血筋 below, have no operator; Conditions reads them by
    // these fixed indexes, apart from the compared ones.
    AddNumberBox(grid, 0, "顔番号", {0, 65535}, 0, 2);
    cmbDaimyou_ = AddList(grid, "cmbDaimyou", 0, "大名", 1, 0);
    cmbGundan_ = AddList(grid, "cmbGundan", 0, "軍団", 2, 0);
    cmbShiro_ = AddList(grid, "cmbShiro", 0, "居城", 3, 0);
    cmbSData_[0] = AddList(grid, "cmbSData", 0, "状態", 1, 2);
    cmbSData_[1] = AddList(grid, "cmbSData", 1, "身分", 2, 2);
    AddNumberBox(grid, 1, "血筋", {0, 255}, 3, 2);
    AddCompared(grid, kSearchPoliticsTalent, "政才", kTalentRange, 4, 0);
    AddCompared(grid, kSearchWarTalent, "戦才", kTalentRange, 5, 0);
    AddCompared(grid, kSearchIntellectTalent, "智才", kTalentRange, 6, 0);
    AddCompared(grid, kSearchCharisma, "魅力", kTalentRange, 7, 0);
    AddCompared(grid, kSearchAmbition, "野望", kTalentRange, 8, 0);
    AddCompared(grid, kSearchAppearanceYear, "登場年", kYearRange, 7, 2);
    // AddNumberBox creates the caption without returning it, so it is fetched from its cell. The
    // position must be the one given to AddCompared just above; if only one of them moves, this
    // picks up another widget or a null pointer.
    lblAppearanceYear_ = qobject_cast<QLabel*>(grid->itemAtPosition(7, 2)->widget());
    lblAppearanceYear_->setObjectName(QControlName("lblSBushou", 16));
    AddCompared(grid, kSearchBirthYear, "生年", kYearRange, 8, 2);
    // AddGroup returns a bare new object, which the unique_ptr takes over. The check boxes
    // themselves are children of Qt widgets.
    chkSeiteki_.reset(AddGroup(grid, "chkSeiteki", "政適", kAptGradeCount, 4, 2));
    chkSenteki_.reset(AddGroup(grid, "chkSenteki", "戦適", kAptGradeCount, 5, 2));
    chkChiteki_.reset(AddGroup(grid, "chkChiteki", "智適", kAptGradeCount, 6, 2));
    chkAshigaru_.reset(AddGroup(grid, "chkAshigaru", "足軽", kUnitGradeCount, 9, 0));
    chkKiba_.reset(AddGroup(grid, "chkKiba", "騎馬", kUnitGradeCount, 9, 2));
    chkTeppou_.reset(AddGroup(grid, "chkTeppou", "鉄砲", kUnitGradeCount, 10, 0));
    chkSuigun_.reset(AddGroup(grid, "chkSuigun", "水軍", kUnitGradeCount, 10, 2));

    QGroupBox* skills = MakeGroup(frame, "fraSBushou", "技能", 1);
    auto* skillGrid = new QGridLayout(skills);
    std::vector<QCheckBox*> boxes;
    for (std::size_t i = 0; i < kSkillCaptions.size(); ++i) {
        auto* box = new ButtonCheck(ToQt(kSkillCaptions[i]), skills);
        box->setObjectName(QControlName("chkGinou", static_cast<int>(i)));
        // Fills rows of four: box 5 goes to row 5 / 4 = 1, column 5 % 4 = 1.
        skillGrid->addWidget(box, static_cast<int>(i) / kSkillColumns, static_cast<int>(i) % kSkillColumns);
        boxes.push_back(box);
    }
    chkGinou_ = std::make_unique<CheckGroup>(std::move(boxes));
    grid->addWidget(skills, 11, 0, 1, 4);
    return frame;
}

// k is the slot in txtSData_ and updSData_ and the number in both object names. The grid must
// already be installed on a widget, because that widget becomes the parent of the new controls.
void SearchWindow::AddNumberBox(QGridLayout* grid, int k, const char* caption, Range range, int line, int column) {
    QWidget* frame = grid->parentWidget();
    const auto i = static_cast<std::size_t>(k);
    txtSData_[i] = new NumericBox(frame);
    txtSData_[i]->setObjectName(QControlName("txtSData", k));
    // Room for six digits, one more than the 65535 of 顔番号 needs.
    txtSData_[i]->setFixedWidth(txtSData_[i]->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    updSData_[i] = new SpinButton(frame);
    updSData_[i]->setObjectName(QControlName("updSData", k));
    updSData_[i]->SetRange(range.min, range.max, range.step);
    updSData_[i]->SetBuddy(txtSData_[i]);
    grid->addWidget(new QLabel(QString::fromUtf8(caption), frame), line, column);
    grid->addWidget(MakeRow(frame, {txtSData_[i], updSData_[i]}), line, column + 1);
}

// Extends a cell that AddNumberBox has made, so that call has to come first. Slots of cmbCompare_
// for boxes without an operator stay null, which btnClear_Click allows for.
void SearchWindow::AddCompared(QGridLayout* grid, int k, const char* caption, Range range, int line, int column) {
    AddNumberBox(grid, k, caption, range, line, column);
    QWidget* frame = grid->parentWidget();
    auto* compare = new QComboBox(frame);
    compare->setObjectName(QControlName("cmbCompare", k));
    for (const char* item : kCompareItems) compare->addItem(QString::fromUtf8(item));
    cmbCompare_[static_cast<std::size_t>(k)] = compare;
    auto* cell = grid->itemAtPosition(line, column + 1)->widget();
    // The cast is unchecked and relies on MakeRow laying out its widget with a QHBoxLayout.
    // Position 0 puts the operator left of the number.
    static_cast<QHBoxLayout*>(cell->layout())->insertWidget(0, compare);
    QWidget::setTabOrder(compare, txtSData_[static_cast<std::size_t>(k)]);  // the operator stands first
}

QComboBox* SearchWindow::AddList(QGridLayout* grid, const char* name, int index, const char* caption, int line,
                                 int column) {
    QWidget* frame = grid->parentWidget();
    auto* combo = new QComboBox(frame);
    combo->setObjectName(QControlName(name, index));
    // The width follows the fixed contents length and not the items, which are filled in only by
    // Form_Load, after the window's size has been fixed.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kComboContentsLength);
    grid->addWidget(new QLabel(QString::fromUtf8(caption), frame), line, column);
    grid->addWidget(combo, line, column + 1);
    return combo;
}

// Boxes from the highest grade on the left (A B C, S A B C D E).
CheckGroup* SearchWindow::AddGroup(QGridLayout* grid, const char* name, const char* caption, int boxes, int line,
                                   int column) {
    QWidget* frame = grid->parentWidget();
    // Every count other than kAptGradeCount takes the unit captions, so boxes must not exceed the
    // six entries there.
    const std::vector<std::string>& captions = boxes == kAptGradeCount ? kAptCaptions : kUnitCaptions;
    // Sized in advance because the loop fills it from the end: for three boxes it adds A (2), B
    // (1), C (0) to the layout, while group[i] still holds grade i.
    std::vector<QCheckBox*> group(static_cast<std::size_t>(boxes));
    auto* cell = new QWidget(frame);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = boxes - 1; i >= 0; --i) {
        auto* box = new ButtonCheck(ToQt(captions[static_cast<std::size_t>(i)]), cell);
        box->setObjectName(QControlName(name, i));
        layout->addWidget(box);
        group[static_cast<std::size_t>(i)] = box;
    }
    layout->addStretch();
    grid->addWidget(new QLabel(QString::fromUtf8(caption), frame), line, column);
    grid->addWidget(cell, line, column + 1);
    return new CheckGroup(std::move(group));
}

void SearchWindow::ConnectHandlers() {
    OnButtonClick(findChild<QPushButton*>(QStringLiteral("btnSearch")), "btnSearch_Click", [this] { btnSearch_Click(); });
    OnButtonClick(findChild<QPushButton*>(QStringLiteral("btnClear")), "btnClear_Click", [this] { btnClear_Click(); });
    OnButtonClick(findChild<QPushButton*>(QStringLiteral("btnSelectAll")), "btnSelectAll_Click",
                  [this] { btnSelectAll_Click(); });
    OnButtonClick(findChild<QPushButton*>(QStringLiteral("btnSelectPart")), "btnSelectPart_Click",
                  [this] { btnSelectPart_Click(); });
    OnListClick(lstName_, "lstName_Click", [this] { lstName_Click(); });
    for (int k = 0; k < kSearchNumberBoxes; ++k) {
        // Each box gets its own handler with k captured by value, so the handler knows which box
        // changed.
        OnNumberChange(txtSData_[static_cast<std::size_t>(k)], "txtSData_Change", [this, k] { txtSData_Change(k); },
                       {});
    }
    // chkGinou_ is not in this table, so several skills can be ticked together.
    const std::pair<CheckGroup*, const char*> groups[] = {
        {chkSeiteki_.get(), "chkSeiteki_Click"}, {chkSenteki_.get(), "chkSenteki_Click"},
        {chkChiteki_.get(), "chkChiteki_Click"}, {chkAshigaru_.get(), "chkAshigaru_Click"},
        {chkKiba_.get(), "chkKiba_Click"},       {chkTeppou_.get(), "chkTeppou_Click"},
        {chkSuigun_.get(), "chkSuigun_Click"}};
    // Ticking a grade unticks the others of its group; unticking is free.
    for (const auto& [groupOf, procedure] : groups) {
        CheckGroup* group = groupOf;  // clang 14 cannot capture a structured binding
        for (int i = 0; i < group->size(); ++i) {
            // The handler keeps a plain pointer to the group. This holds because the groups are
            // set once in Build; replacing one later would leave its handlers with a dangling
            // pointer.
            OnCheckClick(group->box(i), procedure, [group, i](bool checked) {
                if (checked) UncheckOthers(*group, i);
            });
        }
    }
}

// A number too large for 32 bits empties the box; one outside the spin range
// stays and is searched for as typed, and so does a text that is no number
// (a paste), which then finds nothing.
void SearchWindow::txtSData_Change(int k) {
    NumericBox* box = txtSData_[static_cast<std::size_t>(k)];
    // For example, 2147483648 is decimal text but beyond BoxNumber's range, so the box is emptied.
    // 200 in a talent box fits 32 bits and stays, although its spin range ends at 110.
    if (IsDecimalText(box->text()) && !BoxNumber(box)) box->clear();
}

// Runs at every opening and not just the first, so a window used again shows the names the
// document holds now.
void SearchWindow::Form_Load(int mode) {
    mode_ = mode;
    setWindowTitle(QString::fromUtf8(mode == kSearchTBushouMode ? kTBushouCaption : kBushouCaption));
    const bool appearance = mode == kSearchTBushouMode;
    const auto year = static_cast<std::size_t>(kSearchAppearanceYear);
    for (QWidget* control : std::initializer_list<QWidget*>{lblAppearanceYear_, cmbCompare_[year], txtSData_[year],
                                                            updSData_[year]}) {
        // In mode 1 the 登場年 controls are disabled. The reset below also empties the box, so a year
        // left from mode 2 does not remain as a hidden condition.
        control->setEnabled(appearance);
    }
    // The combo boxes are filled before the reset, which moves them to position 0 and needs an
    // item there.
    GSub_AddCmbSearchInit();
    btnClear_Click();
}

void SearchWindow::GSub_AddCmbSearchInit() {
    const typSCN& scn = ctx.document.scn();
    const std::pair<QComboBox*, PickerKind> references[] = {
        {cmbDaimyou_, PickerKind::kDaimyou}, {cmbGundan_, PickerKind::kGundan}, {cmbShiro_, PickerKind::kShiro}};
    for (const auto& [combo, kind] : references) {
        // Without this a second opening would append the lines to the old ones.
        combo->clear();
        // The "-" item takes position 0, so the first picker line stands at position 1.
        // SearchRefCondition is given this position, not a record number.
        combo->addItem(QString::fromUtf8(kAnyItem));
        for (const std::string& line : PickerLines(scn, kind)) combo->addItem(ToQt(line));
    }
    // A generic lambda, so that it accepts item arrays of different lengths. btnClear_Click resets
    // these two combo boxes to position 0 as well, so their first item has to be the one that sets
    // no condition.
    const auto fill = [](QComboBox* combo, const auto& items) {
        combo->clear();
        for (const char* item : items) combo->addItem(QString::fromUtf8(item));
    };
    fill(cmbSData_[0], kSearchStatusItems);
    fill(cmbSData_[1], kSearchRankItems);
}

void SearchWindow::btnClear_Click() {
    // Resets the results along with the conditions. results_ is emptied before the list, so an
    // lstName_Click arriving while the list clears finds no record and returns.
    results_.clear();
    lstName_->clear();
    txtSName_->clear();
    for (NumericBox* box : txtSData_) box->clear();
    for (QComboBox* combo : {cmbDaimyou_, cmbGundan_, cmbShiro_, cmbSData_[0], cmbSData_[1]}) {
        combo->setCurrentIndex(kAnyPosition);
    }
    for (QComboBox* compare : cmbCompare_) {
        // Only the compared boxes have an operator; the other entries are null.
        if (compare) compare->setCurrentIndex(kCompareEqual);
    }
    for (const auto* group : {chkSeiteki_.get(), chkSenteki_.get(), chkChiteki_.get(), chkAshigaru_.get(),
                              chkKiba_.get(), chkTeppou_.get(), chkSuigun_.get(), chkGinou_.get()}) {
        UntickAll(*group);
    }
}

// Reads the controls without changing them. An empty box leaves its condition unset, and the
// positions of the combo boxes are translated by the SearchRefCondition and SearchCodeCondition
// helpers.
std::optional<SearchConditions> SearchWindow::Conditions() const {
    // Checked before anything is read: the tests below would skip an unusable text as if the box
    // were empty, and the search would find too much.
    for (const NumericBox* box : txtSData_) {
        if (!box->text().isEmpty() && !BoxNumber(box)) return std::nullopt;
    }
    SearchConditions c;
    c.name = txtSName_->text().toStdString();
    if (const auto face = BoxNumber(txtSData_[0])) c.faceNo = *face;
    if (const auto lineage = BoxNumber(txtSData_[1])) c.lineage = *lineage;
    c.daimyou = SearchRefCondition(cmbDaimyou_->currentIndex());
    c.gundan = SearchRefCondition(cmbGundan_->currentIndex());
    c.shiro = SearchRefCondition(cmbShiro_->currentIndex());
    c.status = SearchCodeCondition(cmbSData_[0]->currentIndex());
    c.rank = SearchCodeCondition(cmbSData_[1]->currentIndex());
    for (int k = kSearchFirstCompared; k < kSearchNumberBoxes; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (const auto value = BoxNumber(txtSData_[i])) {
            // The operator counts only together with a number. With ">" at position 1 and 80 in
            // the box, the condition becomes operator 1 with value 80; with the box empty, the
            // chosen operator has no effect.
            c.compare(k) = SearchCompare{static_cast<SearchCompareOp>(cmbCompare_[i]->currentIndex()), *value};
        }
    }
    c.politicsApt = Ticked<kAptGradeCount>(*chkSeiteki_);
    c.warApt = Ticked<kAptGradeCount>(*chkSenteki_);
    c.intellectApt = Ticked<kAptGradeCount>(*chkChiteki_);
    c.ashigaruApt = Ticked<kUnitGradeCount>(*chkAshigaru_);
    c.cavalryApt = Ticked<kUnitGradeCount>(*chkKiba_);
    c.gunApt = Ticked<kUnitGradeCount>(*chkTeppou_);
    c.navyApt = Ticked<kUnitGradeCount>(*chkSuigun_);
    c.skills = Ticked<bso_bits::kSkillCount>(*chkGinou_);
    return c;
}

void SearchWindow::btnSearch_Click() {
    // The old result goes before the conditions are checked, so a search that cannot run leaves an
    // empty list and not the previous hits.
    results_.clear();
    lstName_->clear();
    const std::optional<SearchConditions> conditions = Conditions();
    if (!conditions) return;
    // The mode decides which records are searched. The numbers found refer to that set, so the
    // lines and the main list must be chosen by the same mode.
    results_ = mode_ == kSearchTBushouMode ? GFnc_SearchBushou(*conditions, ctx.document.tik())
                                           : GFnc_SearchBushou(*conditions, ctx.document.scn());
    GSub_AddLstNameSearch();
}

void SearchWindow::GSub_AddLstNameSearch() {
    const std::vector<std::string> lines = mode_ == kSearchTBushouMode
                                               ? SearchResultLines(results_, ctx.document.tik())
                                               : SearchResultLines(results_, ctx.document.scn());
    // Blocks the list's signals until the function returns; otherwise a change of current row
    // during the refill could reach lstName_Click and alter the main window's selection.
    const QSignalBlocker blocker(lstName_);
    lstName_->clear();
    for (const std::string& line : lines) lstName_->addItem(ToQt(line));
}

NameList SearchWindow::MainListName() const {
    return mode_ == kSearchTBushouMode ? NameList::kTBushou : NameList::kBushou;
}

QListWidget* SearchWindow::MainList() const { return ctx.list(MainListName()); }

// Under gDisplayBusy the editor is not refilled: it keeps showing its
// general, and the next edit goes to every selected one. Only the list's
// buttons follow the new selection, which they act on.
void SearchWindow::SelectInMainList(const std::vector<int>& records) {
    // An empty result or choice leaves the main list's selection as it was, instead of clearing
    // it.
    if (records.empty()) return;
    QListWidget* list = MainList();
    // Repainting is held back until the whole selection is in place, since each setSelected call
    // could redraw the list.
    list->setUpdatesEnabled(false);
    {
        // The inner block limits the busy state to the selection changes; it has ended when the
        // buttons are updated below.
        const DisplayBusyScope busy(ctx.form);
        list->clearSelection();
        for (const int record : records) {
            // Records count from 1 and rows from 0, so record 1 is row 0. item() returns null for
            // a row that does not exist, and such a record is skipped.
            if (QListWidgetItem* item = list->item(record - 1)) item->setSelected(true);
        }
    }
    list->setUpdatesEnabled(true);
    EnableSelectionButtons(ctx, MainListName());
}

void SearchWindow::btnSelectAll_Click() { SelectInMainList(results_); }

void SearchWindow::btnSelectPart_Click() {
    std::vector<int> chosen;
    // Translates selected rows into record numbers: with results 4, 9, 12, selecting rows 0 and 2
    // gives 4 and 12. at() throws if a row has no entry in results_.
    for (const int position : GFnc_GetSelIndexes(lstName_)) chosen.push_back(results_.at(static_cast<std::size_t>(position)));
    SelectInMainList(chosen);
}

void SearchWindow::lstName_Click() {
    const int position = lstName_->currentRow();
    // currentRow() is -1 when no row is current, and the upper bound covers a list and results_
    // that do not match for a moment.
    if (position < 0 || position >= static_cast<int>(results_.size())) return;
    QListWidget* list = MainList();
    const int record = results_[static_cast<std::size_t>(position)];
    // Selecting what already is the whole selection changes nothing, and the
    // click still shows that record.
    const bool selectedAlone = SelectedRecords(list) == std::vector<int>{record} && FocusedRecord(list) == record;
    // selectedAlone must be computed before this call, because afterwards the record would be the
    // whole selection in either case. When the selection does not change, the main list's click
    // procedure is run by hand below.
    SelectOnly(list, record);
    if (selectedAlone) ctx.controls.runListClick(MainListName());
}

// Setting the mode to 0 makes the next press of a search button open the window again. Closing
// only hides it, as WA_DeleteOnClose is not set, so the object remains for reuse.
void SearchWindow::closeEvent(QCloseEvent* event) {
    ctx.form.gSearchMode = 0;
    results_.clear();
    lstName_->clear();
    event->accept();
}

void btnBSearch_Click(PanelContext& context, int index, QWidget* mainWindow) {
    FormState& form = context.form;
    // While the window is open, either button closes it; pressing the other one does not switch
    // modes but takes a second press to open.
    if (form.gSearchMode != 0) {
        CloseSearchWindow(form);
        return;
    }
    // Null when no search window exists yet; one that was merely closed is found here and used
    // again.
    auto* window = qobject_cast<SearchWindow*>(form.searchWindow.data());
    if (!window) {
        window = new SearchWindow(context, mainWindow);
        form.searchWindow = window;
    }
    form.gSearchMode = index == 0 ? kSearchBushouMode : kSearchTBushouMode;
    window->Form_Load(form.gSearchMode);
    // Placed anew at each opening, so a position the user dragged it to is not kept. A main window
    // at 100, 50 puts this one at 400, 210.
    window->move(mainWindow->pos() + kOffsetFromMainWindow);
    window->show();
    window->raise();
}

}  // namespace orvel::ui
