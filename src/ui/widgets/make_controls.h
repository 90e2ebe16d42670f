// Small builders for the window's fixed controls, named as the design names them.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

#include <vector>

#include "widgets/control_names.h"

namespace orvel::ui {

inline QPushButton* MakeButton(QWidget* parent, const char* name, int index, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QControlName(name, index));
    return button;
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    return MakeButton(parent, name, kNoIndex, caption);
}

inline QFrame* MakeFrame(QWidget* parent, const char* name, int index = kNoIndex) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QControlName(name, index));
    return frame;
}

inline QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, int index = kNoIndex) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(QControlName(name, index));
    return group;
}

// Controls side by side on one line of `row`, kept to the left. Controls
// made inside `row` are not moved there one by one (a move costs as much as
// making a small control).
inline QWidget* LayOutRow(QWidget* row, const std::vector<QWidget*>& widgets) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    layout->addStretch();
    return row;
}

inline QWidget* MakeRow(QWidget* parent, const std::vector<QWidget*>& widgets) {
    return LayOutRow(new QWidget(parent), widgets);
}

}  // namespace orvel::ui
