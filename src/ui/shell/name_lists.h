// The ten name lists lstName(0..9) with their search boxes txtSearch(k) and
// buttons btnSearch(k). Every list allows extended selection except
// lstName(3), which holds one selected province.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/list_item.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace orvel::ui {

class NameLists {
public:
    explicit NameLists(QWidget* holder);

    std::array<QListWidget*, kNameListCount> lstName{};
    std::array<QLineEdit*, kNameListCount> txtSearch{};
    std::array<QPushButton*, kNameListCount> btnSearch{};

    QListWidget* List(NameList list) const { return lstName[Index(list)]; }

    // GSub_AddLstName: the list hidden, emptied and filled with `lines`,
    // shown again, and its first entry selected as the focused one, which
    // runs the list's click handling.
    void Refill(NameList list, const std::vector<std::string>& lines);
    // Line `number` − 1 keeps its number prefix and shows `name` after it.
    void Relabel(NameList list, int number, std::string_view name);

    // The search box and its button over the list, as one column.
    QWidget* Column(NameList list, QWidget* parent) const;

private:
    static std::size_t Index(NameList list) { return static_cast<std::size_t>(ListIndex(list)); }
};

}  // namespace orvel::ui
