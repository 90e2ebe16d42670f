// The five picker arrays cmbDaimyou, cmbGundan, cmbShiro, cmbKuni and
// cmbBushou. Every member of an array shows the one item model of its
// array, so a refill or a relabel touches one model, not every member. The
// members are created here, all 33 of them; each panel places its own.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "operations/picker_members.h"

class QComboBox;
class QStringListModel;
class QWidget;

namespace orvel::ui {

class Pickers {
public:
    // Members are children of `holder` until a panel lays them out.
    explicit Pickers(QWidget* holder);

    std::array<QComboBox*, kCmbDaimyouMembers> cmbDaimyou{};
    std::array<QComboBox*, kCmbGundanMembers> cmbGundan{};
    std::array<QComboBox*, kCmbShiroMembers> cmbShiro{};
    std::array<QComboBox*, kCmbKuniMembers> cmbKuni{};
    std::array<QComboBox*, kCmbBushouMembers> cmbBushou{};

    std::span<QComboBox* const> Members(PickerKind kind) const;
    QComboBox* Member(PickerKind kind, int index) const;
    QStringListModel* Model(PickerKind kind) const;

    // Sub_AddCmbDaimyou … Sub_AddCmbBushou: "000 - なし" and every record's
    // line, for every member at once. No entry is chosen by this.
    void Refill(PickerKind kind, const std::vector<std::string>& lines);
    // GSub_UpdateCmb…: entry `number` of every member becomes the line of
    // that number with `name`.
    void Relabel(PickerKind kind, int number, std::string_view name);

private:
    std::array<QStringListModel*, std::size(kPickerKinds)> models_{};
};

}  // namespace orvel::ui
