// Small builders for the window's fixed controls, named as the design names them.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QString>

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

}  // namespace orvel::ui
