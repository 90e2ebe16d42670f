/*
 * Shows and edits the friendship and the two relation flags between pairs of daimyo taken from two
 * lists. GSub_OutDataGaikou displays one pair, while the edit handlers read both selections and
 * hand them to the document. Friendship is stored as a level but shown as a percentage, so a typed
 * number is replaced by its level's percentage, and rewrite_ remembers the typed digits until the
 * next change or display. The arrows only change the box's text and leave the storing to its
 * change handler.
 */
#include "panels/gaikou_panel.h"

#include <limits>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "operations/diplomacy.h"
#include "operations/shown_values.h"
#include "widgets/control_names.h"
#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"
#include "widgets/numeric_box.h"

namespace orvel::ui {

namespace {

// Bits, captions and check boxes share one index, so the two arrays must keep the same order.
constexpr unsigned kRelationBits[] = {kMarriageBit, kAllianceBit};  // chkDataGaikou(0), (1)
constexpr const char* kRelationCaptions[] = {"婚姻", "同盟"};

}  // namespace

GaikouPanel::GaikouPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataGaikou_(AddFrame("fraDataGaikou", "外交情報")),
      txtDataGaikou_(new NumericBox(fraDataGaikou_)),
      updDataGaikou_(new SpinButton(fraDataGaikou_)) {
    txtDataGaikou_->setObjectName(QControlName("txtDataGaikou", 0));
    updDataGaikou_->setObjectName(QControlName("updDataGaikou", 0));
    // Not attached to the box: its arrows move the percentage a level at a time.
    updDataGaikou_->SetRange(0, kMaxFriendshipPercent);
    auto* grid = new QGridLayout(fraDataGaikou_);
    grid->addWidget(new QLabel(QStringLiteral("友好度"), fraDataGaikou_), 0, 0);
    auto* number = new QHBoxLayout;
    number->addWidget(txtDataGaikou_);
    number->addWidget(updDataGaikou_);
    number->addStretch();
    grid->addLayout(number, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("関係"), fraDataGaikou_), 1, 0);
    auto* relations = new QHBoxLayout;
    for (std::size_t i = 0; i < chkDataGaikou_.size(); ++i) {
        chkDataGaikou_[i] = new QCheckBox(QString::fromUtf8(kRelationCaptions[i]), fraDataGaikou_);
        chkDataGaikou_[i]->setObjectName(QControlName("chkDataGaikou", static_cast<int>(i)));
        relations->addWidget(chkDataGaikou_[i]);
        OnCheckClick(chkDataGaikou_[i], "chkDataGaikou_Click",
                     [this, i](bool checked) { chkDataGaikou_Click(static_cast<int>(i), checked); });
    }
    relations->addStretch();
    grid->addLayout(relations, 1, 1);
    KeepToTheTopLeft(grid);
    // The last callback puts the stored percentage of the focused pair back into the box.
    OnNumberChange(txtDataGaikou_, "txtDataGaikou_Change", [this] { txtDataGaikou_Change(); },
                   [this] { ShowFocusedPair(); });
    OnSpinClick(updDataGaikou_, "updDataGaikou_Click", [this](bool up) { updDataGaikou_Click(up); });
}

void GaikouPanel::GSub_OutDataGaikou(int d4, int d5) {
    const DisplayBusyScope busy(ctx.form);
    // A new display ends any typing in progress; otherwise digits typed for the previous pair
    // could be joined to keys typed for this one.
    rewrite_.reset();
    // A daimyo has no relation with himself, so the same number in both lists disables the
    // controls, though their values are still filled in.
    const bool pair = d4 != d5;
    txtDataGaikou_->setEnabled(pair);
    updDataGaikou_->setEnabled(pair);
    for (QCheckBox* box : chkDataGaikou_) box->setEnabled(pair);
    const typSCN& scn = ctx.document.scn();
    txtDataGaikou_->setText(QString::number(GFnc_GetYuukoudo(GaikouFriendship(scn, d4, d5), false)));
    const unsigned relation = GaikouRelation(scn, d4, d5);
    for (std::size_t i = 0; i < chkDataGaikou_.size(); ++i) chkDataGaikou_[i]->setChecked(relation & kRelationBits[i]);
}

// Both lists need a focused line; with one missing the box keeps its present text.
void GaikouPanel::ShowFocusedPair() {
    const std::optional<int> d4 = FocusedRecord(ctx.list(NameList::kGaikouFirst));
    const std::optional<int> d5 = FocusedRecord(ctx.list(NameList::kGaikouSecond));
    if (d4 && d5) GSub_OutDataGaikou(*d4, *d5);
}

// The box then shows the percentage of the level stored, which stores the
// same level once more and settles. Without the continuation a second key
// would land behind the shown percentage: 5 shows 10, and 1 more would be
// 101 instead of 51.
void GaikouPanel::txtDataGaikou_Change() {
    if (ctx.form.gDisplayBusy) return;
    // The typed text must be read before the reset, since TypedText depends on rewrite_.
    const QString typed = TypedText();
    rewrite_.reset();
    // A number beyond 32 bits is not stored; the box returns to the focused pair's stored
    // percentage.
    if (TooLargeForInt32(typed)) {
        ShowFocusedPair();
        return;
    }
    const std::optional<std::int32_t> percent = CheckedNumber(typed, *updDataGaikou_);
    // Text that yields no number leaves both the document and the box alone, so the user can go on
    // typing.
    if (!percent) return;
    const std::vector<int> first = SelectedRecords(ctx.list(NameList::kGaikouFirst));
    const std::vector<int> second = SelectedRecords(ctx.list(NameList::kGaikouSecond));
    if (first.empty() || second.empty()) return;
    ctx.document.StoreFriendship(first, second, *percent);
    // The inner call turns the percentage into a level and the outer one turns that level back,
    // which gives the text the box has to settle on.
    const QString shown = QString::number(GFnc_GetYuukoudo(GFnc_GetYuukoudo(*percent, true), false));
    if (shown == txtDataGaikou_->text()) return;
    // Setting the text runs this handler again. That inner run finds shown equal to the text and
    // returns, which ends the recursion.
    txtDataGaikou_->setText(shown);
    // This must follow setText, because the inner run clears rewrite_.
    rewrite_ = Rewrite{shown, typed};
}

// The box's text, or what was typed when keys were added behind the
// percentage the box was given.
QString GaikouPanel::TypedText() const {
    const QString text = txtDataGaikou_->text();
    // Only text that extends the shown percentage counts as continued typing. With shown 10 and
    // typed 5, a box reading 101 gives 5 followed by 1, so 51. A shortened or replaced text fails
    // the test and is taken as it stands.
    if (rewrite_ && text.size() > rewrite_->shown.size() && text.startsWith(rewrite_->shown)) {
        return rewrite_->typed + text.mid(rewrite_->shown.size());
    }
    return text;
}

// An empty box counts as 0.
void GaikouPanel::updDataGaikou_Click(bool up) {
    const std::int32_t shown =
        CheckedNumber(txtDataGaikou_->text(), 0, std::numeric_limits<std::int32_t>::max()).value_or(0);
    // The new text goes through txtDataGaikou_Change like a typed one, so the step is stored for
    // the selected pairs and not just for the focused one.
    txtDataGaikou_->setText(QString::number(up ? FriendshipStepUp(shown) : FriendshipStepDown(shown)));
}

void GaikouPanel::chkDataGaikou_Click(int index, bool checked) {
    // Filling the boxes for display must not write the shown pair's flags into the whole
    // selection.
    if (ctx.form.gDisplayBusy) return;
    const std::vector<int> first = SelectedRecords(ctx.list(NameList::kGaikouFirst));
    const std::vector<int> second = SelectedRecords(ctx.list(NameList::kGaikouSecond));
    // One bit is passed with its new state, so the other relation need not be known here, even
    // where the selected pairs differ in it.
    ctx.document.StoreRelation(first, second, kRelationBits[index], checked);
}

}  // namespace orvel::ui
