/*
 * Builds five arrays of combo boxes and keeps their item texts current. The texts live in one
 * string list model per kind, while the chosen entry lives in each combo box. The constructor
 * fills models_ first and then hands each model to the combos of its array, so the later methods
 * find model and members by kind alone. An entry's row is its number, which Relabel depends on.
 */
#include "widgets/pickers.h"

#include <string>

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStringList>
#include <QStringListModel>
#include <QWidget>

#include "archive/error.h"
#include "platform/qt_text.h"
#include "widgets/control_names.h"

namespace orvel::ui {

namespace {

// Wide enough for "532 - 長宗我部元親".
constexpr int kPickerChars = 14;

// A member's size comes from kPickerChars, never from measuring its items
// (533 of them in a general picker), and its popup is built only when it
// first opens: a size policy would build the popup of all 33 at once.
class PickerCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Fourteen widths of a capital M and one line of text; the style then adds the room its
        // frame needs around that.
        const QSize text(fontMetrics().horizontalAdvance(QLatin1Char('M')) * kPickerChars, fontMetrics().height());
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    }
};

// The enumerator values index models_, so they must run from 0 without gaps.
std::size_t KindIndex(PickerKind kind) { return static_cast<std::size_t>(kind); }

template <std::size_t N>
void CreateMembers(std::array<QComboBox*, N>& members, PickerKind kind, QStringListModel* model, QWidget* holder) {
    for (std::size_t i = 0; i < N; ++i) {
        auto* combo = new PickerCombo(holder);
        combo->setObjectName(QControlName(PickerArrayName(kind), static_cast<int>(i)));
        combo->setModel(model);
        members[i] = combo;
    }
}

}  // namespace

Pickers::Pickers(QWidget* holder) {
    // The models must exist before the calls below, which read them through Model(); otherwise the
    // combos would be given null.
    for (PickerKind kind : kPickerKinds) models_[KindIndex(kind)] = new QStringListModel(holder);
    CreateMembers(cmbDaimyou, PickerKind::kDaimyou, Model(PickerKind::kDaimyou), holder);
    CreateMembers(cmbGundan, PickerKind::kGundan, Model(PickerKind::kGundan), holder);
    CreateMembers(cmbShiro, PickerKind::kShiro, Model(PickerKind::kShiro), holder);
    CreateMembers(cmbKuni, PickerKind::kKuni, Model(PickerKind::kKuni), holder);
    CreateMembers(cmbBushou, PickerKind::kBushou, Model(PickerKind::kBushou), holder);
}

std::span<QComboBox* const> Pickers::Members(PickerKind kind) const {
    switch (kind) {
        case PickerKind::kDaimyou: return cmbDaimyou;
        case PickerKind::kGundan: return cmbGundan;
        case PickerKind::kShiro: return cmbShiro;
        case PickerKind::kKuni: return cmbKuni;
        case PickerKind::kBushou: return cmbBushou;
    }
    // Reached only with a value that is none of the enumerators, such as a bad cast.
    throw OrvelError("選択肢の種類が不正です", "Pickers");
}

QComboBox* Pickers::Member(PickerKind kind, int index) const {
    // The result is not used. A span does not check its index, so a bad one has to be stopped
    // before the next line.
    PickerMemberOf(kind, index);
    return Members(kind)[static_cast<std::size_t>(index)];
}

QStringListModel* Pickers::Model(PickerKind kind) const { return models_[KindIndex(kind)]; }

void Pickers::Refill(PickerKind kind, const std::vector<std::string>& lines) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) items << ToQt(line);
    Model(kind)->setStringList(items);
    // The selection belongs to the combo and not to the shared model, so it is cleared member by
    // member.
    for (QComboBox* member : Members(kind)) member->setCurrentIndex(-1);
}

void Pickers::Relabel(PickerKind kind, int number, std::string_view name) {
    QStringListModel* model = Model(kind);
    // Row 0 cannot be relabelled. With 4 rows the numbers 1 to 3 pass; before the first Refill the
    // model is empty and every number fails.
    if (number < 1 || number >= model->rowCount()) {
        throw OrvelError(std::string(PickerArrayName(kind)) + " に " + std::to_string(number) + " 番はありません",
                         "GSub_UpdateCmb");
    }
    // Changing one row in place leaves the selections alone, unlike Refill, which replaces the
    // whole list.
    model->setData(model->index(number), ToQt(ListLine(number, name)));
}

}  // namespace orvel::ui
