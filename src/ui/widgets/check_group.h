// Check boxes that act as one-of-n (season, aptitude grades): exactly one box
// stays checked, and the index of the checked box is the stored value.
#pragma once

#include <vector>

class QCheckBox;

namespace orvel::ui {

class CheckGroup {
public:
    explicit CheckGroup(std::vector<QCheckBox*> boxes) : boxes_(std::move(boxes)) {}

    int size() const { return static_cast<int>(boxes_.size()); }
    QCheckBox* box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    // The checked box, or -1 when none is.
    int checked() const;

    // Display: checks box `value`, whose click handling unchecks the others;
    // a value that has no box (a two-bit aptitude holding 3) shows no box
    // checked and stays stored as it is.
    void Show(int value);

private:
    std::vector<QCheckBox*> boxes_;
};

// Unchecks every box of the group but `index`; the boxes it changes raise no
// events of their own.
void UncheckOthers(CheckGroup& group, int index);

// Run first by the click handling of every box of a group. True when box
// `index` is now checked (the others are unchecked; the caller stores index);
// false when it was unchecked, and then it is checked again if no box of the
// group is, so one always stays checked. The boxes it changes raise no
// events of their own.
bool GFnc_SetSingleSelChk(CheckGroup& group, int index);

}  // namespace orvel::ui
