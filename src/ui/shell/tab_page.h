// Building blocks of the tab pages: a page is a row of columns (a name list
// with its search box and buttons, then the panel area).
#pragma once

#include <initializer_list>
#include <vector>

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "panels/panel.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

// A row of columns filling `page`.
inline QHBoxLayout* Columns(QWidget* page) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

// The area a panel puts its frames in, top to bottom.
inline QWidget* PanelArea(QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    return area;
}

// The name-list column with buttons under the list.
inline QWidget* ListColumn(QWidget* parent, QWidget* list, std::initializer_list<QWidget*> buttons) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list, 1);
    for (QWidget* button : buttons) layout->addWidget(button);
    return column;
}

// The buttons under a general list that search it and act on its selection:
// btnBSearch, btnClear, btnImport and btnExport of `list`, each created into
// its place in `controls`.
struct GeneralListButtons {
    QPushButton* search;
    QPushButton* clear;
    QPushButton* import;
    QPushButton* exportTo;
};

inline GeneralListButtons MakeGeneralListButtons(ShellControls& controls, QWidget* frame, NameList list) {
    const int exchange = ShellControls::ExchangeIndex(list);
    return {controls.SearchButton(list) = MakeButton(frame, "btnBSearch", ShellControls::SearchIndex(list), "武将抽出"),
            controls.ClearButton(list) = MakeButton(frame, "btnClear", ShellControls::ClearIndex(list), "消去"),
            controls.ImportButton(list) = MakeButton(frame, "btnImport", exchange, "取込"),
            controls.ExportButton(list) = MakeButton(frame, "btnExport", exchange, "出力")};
}

// Tab visits `chain` in its order.
inline void ChainTabOrder(std::initializer_list<std::vector<QWidget*>> parts) {
    QWidget* previous = nullptr;
    for (const std::vector<QWidget*>& part : parts) {
        for (QWidget* next : part) {
            if (previous) QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
}

// Panel P in a new area at the end of `columns`.
template <class P, class Context>
P* AddPanel(Context& context, QHBoxLayout* columns, QWidget* page) {
    QWidget* area = PanelArea(page);
    columns->addWidget(area, 1);
    return new P(context, area);
}

}  // namespace orvel::ui
