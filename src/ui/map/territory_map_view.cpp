/*
 * Draws the castle markers on the map and turns clicks on them into list selections. Construction
 * builds the widgets once and then connects them. A redraw clears the markers, gives them the
 * pictures the core picks for the checked view mode, then sets their visibility from the scenario,
 * "全", the current sub-tab and the lists' selections. A click goes the other way: the core answers
 * with a MapClick, which ApplyClick carries out on a list before running that list's click
 * handling. No selection is stored here; lists, tab and check box are read afresh each time.
 */
#include "map/territory_map_view.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "map/map_layout.h"
#include "map/marker_box.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "widgets/control_names.h"
#include "widgets/event_policy.h"
#include "widgets/guard.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

// Paths into the Qt resources. QString::arg puts the flag number in place of %1, so flag 3 is read
// from ":/orvel/flag3.png".
constexpr char kMapPicture[] = ":/orvel/map.png";
constexpr char kFlagPicture[] = ":/orvel/flag%1.png";

// The check box keeps inside its narrow rectangle on the black band. Set on
// those controls alone: a sheet on fraMap would restyle all 214 markers.
constexpr char kBandStyle[] =
    "QCheckBox, QRadioButton { spacing: 2px; }"
    "QCheckBox::indicator { width: 10px; height: 10px; }";

// Captions on the black band are light; the indicators keep their colours.
void LightCaption(QWidget* control) {
    // Starts from a copy of the control's present palette, so that only the caption's role
    // changes.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    control->setPalette(palette);
}

void BandControl(QWidget* control) {
    control->setStyleSheet(QString::fromUtf8(kBandStyle));
    LightCaption(control);
}

// QRect takes a width and height too, but its right() is the last column inside, while
// MapRect::right() is one past it: for the refresh button 347 against 348.
QRect RectOf(const MapRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The one connection of a marker's clicks, wrapped like every other handler.
void OnMarkerClick(MarkerBox* marker, std::function<void(Qt::KeyboardModifiers)> click, Handler doubleClick) {
    // The marker is also the context object, so both connections end when it is destroyed.
    QObject::connect(marker, &MarkerBox::clicked, marker, [click = std::move(click)](Qt::KeyboardModifiers modifiers) {
        RunHandler("picShiro_Click", [&] { click(modifiers); });
    });
    QObject::connect(marker, &MarkerBox::doubleClicked, marker,
                     [doubleClick = std::move(doubleClick)] { RunHandler("picShiro_DblClick", doubleClick); });
}

}  // namespace

// The controls must exist before they are connected. The initial check marks are also set while no
// handler is attached, so building the map starts no redraw.
TerritoryMap::TerritoryMap(PanelContext& context, QFrame* fraMap) : Panel(context, fraMap), fraMap_(fraMap) {
    BuildControls(fraMap);
    ConnectHandlers();
}

void TerritoryMap::BuildControls(QFrame* fraMap) {
    fraMap->setFixedSize(kMapPictureWidth, kMapPictureHeight);
    // Siblings stack in order of creation: the background comes first so that the markers and
    // controls made after it lie on top.
    auto* imgMap = new QLabel(fraMap);
    imgMap->setObjectName(QStringLiteral("imgMap"));
    imgMap->setPixmap(QPixmap(QString::fromUtf8(kMapPicture)));
    imgMap->setGeometry(0, 0, kMapPictureWidth, kMapPictureHeight);
    for (int k = 1; k <= kShiroCount; ++k) {
        MarkerBox* marker = new MarkerBox(fraMap);
        marker->setObjectName(QControlName("picShiro", k));
        const MarkerPosition at = MarkerPixels(k);
        marker->move(at.left, at.top);
        // Castles count from 1 and the array from 0; picShiro(k) takes off the same 1 when
        // reading.
        picShiro_[static_cast<std::size_t>(k - 1)] = marker;
    }
    for (int i = 1; i <= kGundanFlagCount; ++i) {
        auto* flag = new QLabel(fraMap);
        flag->setObjectName(QControlName("picGundan", i));
        flag->setPixmap(QPixmap(QString::fromUtf8(kFlagPicture).arg(i)));
        flag->setGeometry(RectOf(kMapGundanFlagBoxes));
        flag->hide();
        picGundan_[static_cast<std::size_t>(i - 1)] = flag;
    }
    btnMapRefresh_ = new QPushButton(QStringLiteral("再表示"), fraMap);
    btnMapRefresh_->setObjectName(QStringLiteral("btnMapRefresh"));
    btnMapRefresh_->setGeometry(RectOf(kMapRefreshButton));
    chkViewAll_ = new QCheckBox(QStringLiteral("全"), fraMap);
    chkViewAll_->setObjectName(QStringLiteral("chkViewAll"));
    chkViewAll_->setGeometry(RectOf(kMapViewAllCheck));
    chkViewAll_->setChecked(true);
    BandControl(chkViewAll_);
    // Both arrays run parallel to optViewMode_: index i picks the rectangle, the caption and the
    // number in the object name, so they must be reordered together.
    const std::array<MapRect, 2> optionRects{kMapViewDaimyouOption, kMapViewGundanOption};
    const std::array<const char*, 2> optionCaptions{"大名", "軍団"};
    for (std::size_t i = 0; i < optViewMode_.size(); ++i) {
        optViewMode_[i] = new QRadioButton(QString::fromUtf8(optionCaptions[i]), fraMap);
        optViewMode_[i]->setObjectName(QControlName("optViewMode", static_cast<int>(i)));
        optViewMode_[i]->setGeometry(RectOf(optionRects[i]));
        BandControl(optViewMode_[i]);
    }
    optViewMode_[kViewDaimyou]->setChecked(true);
}

void TerritoryMap::ConnectHandlers() {
    OnButtonClick(btnMapRefresh_, "btnMapRefresh_Click", [this] { btnMapRefresh_Click(); });
    OnCheckClick(chkViewAll_, "chkViewAll_Click", [this](bool) { chkViewAll_Click(); });
    for (QRadioButton* option : optViewMode_) {
        OnOptionClick(option, "optViewMode_Click", [this] { optViewMode_Click(); });
    }
    for (int k = 1; k <= kShiroCount; ++k) {
        // k is captured by value, so each marker's handlers keep their own castle number after the
        // loop has moved on.
        OnMarkerClick(
            picShiro(k), [this, k](Qt::KeyboardModifiers modifiers) { picShiro_Click(k, modifiers); },
            [this, k] { picShiro_DblClick(k); });
    }
}

// The frame does not repaint until every marker has its picture and its
// visibility, so no half-drawn map is ever seen.
void TerritoryMap::GSub_OutImageMap() {
    fraMap_->setUpdatesEnabled(false);
    // DrawMarkers skips castles without a picture, so without this clearing they would keep the
    // picture of the previous drawing or view mode.
    for (MarkerBox* marker : picShiro_) marker->Clear();
    // The two options share a parent and are therefore exclusive: checking one unchecks the other,
    // and one set of pictures is drawn.
    if (optViewMode_[kViewDaimyou]->isChecked()) Sub_OutImageMap_DMO();
    if (optViewMode_[kViewGundan]->isChecked()) Sub_OutImageMap_GND();
    ShowMarkers(MarkerVisibility(ctx.document.scn(), ViewAll(), CurrentTab(), Selection()));
    fraMap_->setUpdatesEnabled(true);
}

void TerritoryMap::Sub_OutImageMap_DMO() {
    DrawMarkers(OutImageMap_DMO(ctx.document.scn()), ctx.document.session().gKamonSmall);
}

void TerritoryMap::Sub_OutImageMap_GND() {
    DrawMarkers(OutImageMap_GND(ctx.document.scn()), ctx.document.session().gGundanFlag);
}

// A picture that was never loaded draws nothing.
void TerritoryMap::DrawMarkers(const MarkerPictures& pictures, const clsN6IMG& images) {
    // An empty entry means the castle has no picture in this mode; its marker stays at the plain
    // background. The marker refers to the pixels in `images` without copying them.
    for (int k = 1; k <= kShiroCount; ++k) {
        if (!pictures(k)) continue;
        if (const N6Picture* picture = images.Picture(*pictures(k))) picShiro(k)->Draw(*picture);
    }
}

// Only the markers that change: a marker never hidden is shown with the
// frame anyway, and setVisible polishes it and queues events each time.
void TerritoryMap::ShowMarkers(const MarkerSet& shown) {
    for (int k = 1; k <= kShiroCount; ++k) {
        MarkerBox* marker = picShiro(k);
        // isVisibleTo asks whether the marker would show if the frame did. isVisible would be
        // false for all of them while the frame itself is hidden, and the comparison would be
        // wrong.
        if (marker->isVisibleTo(fraMap_) != shown(k)) marker->setVisible(shown(k));
    }
}

void TerritoryMap::Sub_SetPicShiroToolTipText() {
    const typSCN& scn = ctx.document.scn();
    // A full pass over the current scenario's names; between passes OnDocumentChanged replaces the
    // tips of renamed castles alone.
    for (int k = 1; k <= kShiroCount; ++k) picShiro(k)->setToolTip(ToQt(GFnc_GetShiroName(scn, k)));
}

void TerritoryMap::SelectOf(DetailTab tab) {
    if (ViewAll()) return;
    // Changes visibility only; the pictures stay as last drawn. "全" is known to be off here, hence
    // the fixed false.
    ShowMarkers(MarkerVisibility(ctx.document.scn(), false, tab, Selection()));
}

void TerritoryMap::btnMapRefresh_Click() { GSub_OutImageMap(); }

// A full redraw, because SelectOf returns at once while "全" is checked and could not bring the
// hidden markers back.
void TerritoryMap::chkViewAll_Click() { GSub_OutImageMap(); }

void TerritoryMap::optViewMode_Click() { GSub_OutImageMap(); }

// The keys as the click carried them, or as the platform reports them now.
void TerritoryMap::picShiro_Click(int castle, Qt::KeyboardModifiers modifiers) {
    const KeyState keys = ctx.platform.Keys();
    const bool shift = keys.shift || modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = keys.ctrl || modifiers.testFlag(Qt::ControlModifier);
    ApplyClick(PicShiroClick(ctx.document.scn(), CurrentTab(), castle, shift, ctrl));
}

void TerritoryMap::picShiro_DblClick(int castle) {
    // The first press and release of the double click have already run picShiro_Click on the old
    // sub-tab.
    const MapClick click = PicShiroDblClick(castle);
    // Sub-tab numbers start at kTabDaimyou and widget indexes at 0. The tab changes first, so that
    // CurrentTab() names the new one when ApplyClick runs the list's handling.
    ctx.controls.tabDetail->setCurrentIndex(click.tab - kTabDaimyou);
    ApplyClick(click);
}

// The list changes quietly, then its click handling runs once, as for a
// user's selection: the entity is shown and the map follows the selection.
// That also holds when the entry chosen was already selected.
void TerritoryMap::ApplyClick(const MapClick& click) {
    // With neither flag nor entry the click means nothing, and lists and map stay untouched.
    // Clearing without an entry still goes on, leaving an empty selection to be handled.
    if (!click.clearFirst && !click.select) return;
    QListWidget* list = ctx.list(click.list);
    {
        // The inner block ends the blocking before runListClick, so the handling runs with the
        // list's signals restored.
        const QSignalBlocker quiet(list);
        if (click.clearFirst) GSub_ClearSelList(list);
        if (click.select) SelectAlso(list, *click.select);
    }
    ctx.controls.runListClick(click.list);
}

void TerritoryMap::OnDocumentChanged(const DocumentChange& change) {
    for (const Relabel& relabel : change.relabels) {
        // The range test must come first: picShiro() subtracts 1 and indexes the array unchecked.
        if (relabel.kind == LabelKind::kShiro && MarkerSet::Contains(relabel.item.number)) {
            picShiro(relabel.item.number)->setToolTip(ToQt(relabel.item.name));
        }
    }
}

MapSelection TerritoryMap::Selection() const {
    MapSelection selection;
    // The same number serves as NameList value and as index, so the lists the map reads must be
    // the first kMapListCount values of that enum.
    for (int k = 0; k < kMapListCount; ++k) selection[static_cast<std::size_t>(k)] = SelectedRecords(ctx.list(static_cast<NameList>(k)));
    return selection;
}

// Inverse of the subtraction in picShiro_DblClick: index 0 is kTabDaimyou.
DetailTab TerritoryMap::CurrentTab() const {
    return static_cast<DetailTab>(ctx.controls.tabDetail->currentIndex() + kTabDaimyou);
}

bool TerritoryMap::ViewAll() const { return chkViewAll_->isChecked(); }

}  // namespace orvel::ui
