/*
 * Keeps one box ticked by mixing two kinds of change: Show ticks with signals on, so click
 * handling runs, and the clearing that follows is silent, so handlers do not trigger each other.
 */
#include "widgets/check_group.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace orvel::ui {

namespace {

void SetQuietly(QCheckBox* box, bool checked) {
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

}  // namespace

int CheckGroup::checked() const {
    for (int i = 0; i < size(); ++i) {
        if (box(i)->isChecked()) return i;
    }
    return -1;
}

void CheckGroup::Show(int value) {
    if (value >= 0 && value < size()) {
        box(value)->setChecked(true);
        return;
    }
    for (QCheckBox* box : boxes_) SetQuietly(box, false);
}

void UncheckOthers(CheckGroup& group, int index) {
    for (int i = 0; i < group.size(); ++i) {
        if (i != index) SetQuietly(group.box(i), false);
    }
}

bool GFnc_SetSingleSelChk(CheckGroup& group, int index) {
    if (group.box(index)->isChecked()) {
        UncheckOthers(group, index);
        return true;
    }
    // If another box is still ticked, this one stays cleared.
    if (group.checked() < 0) SetQuietly(group.box(index), true);
    return false;
}

}  // namespace orvel::ui
