/*
 * Edits the daimyo records through a binding table and draws the shown daimyo's crest in two
 * sizes. The list click dispatch calls GSub_OutDataDaimyou, which fills the bound controls, draws
 * the crests and sets the clear button. Edits travel the other way, from the binder to the
 * document for the selected daimyo, and come back through OnDocumentChanged, which redraws the
 * crests when a crest number was stored.
 */
#include "panels/daimyou_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "image/kamon.h"
#include "widgets/control_names.h"
#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"
#include "widgets/picture.h"

namespace orvel::ui {

namespace {

constexpr int kCrestScale = 2;
constexpr int kKamonRow = 2;  // txtDataDaimyou(2) "家紋"
constexpr Range kPercent{0, 100};
constexpr Range kWord{0, 65535};

// The crest number ends at kBigKamonCount - 1 because DrawKamon uses it as the index of a big
// crest picture. The post goes through kDaimyouPost, while the corps table shows the same item
// list through kGundanPost.
std::vector<BindingRow> DaimyouRows() {
    const char* txt = "txtDataDaimyou";
    return {
        PickerRow(PickerKind::kBushou, 0),
        PickerRow(PickerKind::kShiro, 0),
        PickerRow(PickerKind::kGundan, 0),
        PickerRow(PickerKind::kBushou, 1),
        NumberRow(txt, 0, "朝廷", "court", kPercent),
        NumberRow(txt, 1, "商人", "merchant", kPercent),
        NumberRow(txt, kKamonRow, "家紋", "kamon", {0, kBigKamonCount - 1}),
        PickerRow(PickerKind::kDaimyou, 0),
        PickerRow(PickerKind::kDaimyou, 1),
        ListRow("cmbDataDaimyou", 0, "役職", "post", Items(kPostItems), ValueConversion::kDaimyouPost),
        CheckRow("chkDataDaimyou", 0, "評定", "councilFlag"),
        CheckRow("chkDataDaimyou", 1, "布教", "missionFlag"),
        NumberRow(txt, 3, "商人", "merchant2", {0, 9}),
        NumberRow(txt, 4, "？2", "extra2", kWord),
        NumberRow(txt, 5, "？3", "extra3", kWord),
        NumberRow(txt, 6, "？4", "extra4", kWord),
    };
}

}  // namespace

// The header declares fraDataDaimyou_ before binder_, so the frame exists when the binder receives
// it. Reversing the two members would pass an unset pointer.
DaimyouPanel::DaimyouPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataDaimyou_(AddFrame("fraDataDaimyou", "大名情報")),
      binder_(ctx.binder(), kDaimyouRecords, ctx.SelectedOf(NameList::kDaimyou), DaimyouRows(), fraDataDaimyou_) {
    auto* grid = new QGridLayout(fraDataDaimyou_);
    binder_.LayOut(grid, 2);
    auto* crests = new QWidget(fraDataDaimyou_);
    auto* row = new QHBoxLayout(crests);
    row->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < picDataDaimyou_.size(); ++i) {
        picDataDaimyou_[i] = new QLabel(crests);
        picDataDaimyou_[i]->setObjectName(QControlName("picDataDaimyou", static_cast<int>(i)));
        picDataDaimyou_[i]->setFixedSize(kKamonWidth * kCrestScale, kBigKamonHeight * kCrestScale);
        row->addWidget(picDataDaimyou_[i]);
    }
    row->addStretch();
    // rowCount() is read after the binder has laid out its rows, so the crests land on a new line
    // below them.
    grid->addWidget(crests, grid->rowCount(), 1);
    KeepToTheTopLeft(grid);
    // Recovery shows the focused daimyo's stored values again, and does nothing when no line has
    // the focus.
    binder_.SetRecovery([this] {
        if (const std::optional<int> d = FocusedRecord(ctx.list(NameList::kDaimyou))) GSub_OutDataDaimyou(*d);
    });
    OnButtonClick(ctx.controls.ClearButton(NameList::kDaimyou), "btnClear_Click", [this] { btnClear_Click(); });
}

void DaimyouPanel::btnClear_Click() { ClearSelectedRecords(ctx, NameList::kDaimyou); }

void DaimyouPanel::GSub_OutDataDaimyou(int d) {
    // The form is marked busy while the controls are filled, so handlers that test gDisplayBusy do
    // not take the display for an edit.
    const DisplayBusyScope busy(ctx.form);
    binder_.Show(d);
    DrawKamon(ctx.document.scn().dmo(d).kamon);
    // The button follows the selection and not d, because a line can be focused while nothing is
    // selected.
    ctx.controls.ClearButton(NameList::kDaimyou)->setEnabled(!SelectedRecords(ctx.list(NameList::kDaimyou)).empty());
}

void DaimyouPanel::DrawKamon(int kamon) {
    const GameSession& session = ctx.document.session();
    picDataDaimyou_[0]->setPixmap(PicturePixmap(session.gKamonBig.Picture(kamon), kCrestScale));
    // A small crest fills 11 × 11 of its 16-pixel-wide picture.
    const std::optional<int> small = SmallKamonIndex(kamon);
    // Not every crest need have a small picture. Without one the pixmap stays null, its copy is
    // null too, and the second label becomes blank instead of keeping the previous crest.
    const QPixmap smallCrest = small ? PicturePixmap(session.gKamonSmall.Picture(*small), kCrestScale) : QPixmap();
    // The crop is measured after scaling: 11 pixels at scale 2 give a square of 22 × 22 from a
    // picture 32 wide.
    picDataDaimyou_[1]->setPixmap(smallCrest.copy(0, 0, kSmallKamonHeight * kCrestScale, kSmallKamonHeight * kCrestScale));
}

// A typed crest number is drawn at once, from the last daimyo it went to.
void DaimyouPanel::OnDocumentChanged(const DocumentChange& change) {
    for (const StoredRecords& stored : change.stored) {
        // The field name must equal the one in the 家紋 row of DaimyouRows, or typed numbers no
        // longer redraw. The check for empty records protects back(), which is undefined on an
        // empty vector.
        if (stored.kind == RecordKind::kDaimyou && stored.field == "kamon" && !stored.records.empty()) {
            DrawKamon(ctx.document.scn().dmo(stored.records.back()).kamon);
        }
    }
}

}  // namespace orvel::ui
