// The numeric text box and its spin button. The box takes digits and
// Backspace only (GSub_CheckTextKey); every change of its text, typed, stepped
// or set by code, is an edit (see event_policy.h). The spin button carries the
// field's minimum, maximum and step: attached to its box it steps the box's
// number within that range, which changes the text like typing does.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace orvel::ui {

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z: the window's undo and redo.
bool IsUndoRedoKey(const QKeyEvent& event);

class NumericBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericBox(QWidget* parent = nullptr);

protected:
    // A keystroke has already stored into the records, so the box's own
    // text undo would show a value they no longer hold: the undo and redo
    // keys go past the box to the window's actions.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Text an input method commits is typed too: its ASCII digits go in one
    // key at a time, everything else (kana, full-width digits) is dropped.
    void inputMethodEvent(QInputMethodEvent* event) override;
};

// Its arrows are the child buttons "up" and "down"; its range and step are
// also Qt properties, for tools that inspect the window.
class SpinButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)
    Q_PROPERTY(int singleStep READ step)
public:
    explicit SpinButton(QWidget* parent = nullptr);

    void SetRange(std::int32_t minimum, std::int32_t maximum, std::int32_t step = 1);
    std::int32_t minimum() const { return minimum_; }
    std::int32_t maximum() const { return maximum_; }
    std::int32_t step() const { return step_; }

    // Attached, the arrows step `box`; unattached they only raise upClicked
    // and downClicked for the panel's own handlers. In the attached box ↑ and
    // ↓ are the arrows, Page Up and Page Down ten steps within the range.
    void SetBuddy(NumericBox* box);
    NumericBox* buddy() const { return buddy_; }

    // What a click on the up or down arrow does.
    void StepUp();
    void StepDown();

signals:
    void upClicked();
    void downClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepBuddy(std::int32_t delta);

    QToolButton* up_;
    QToolButton* down_;
    NumericBox* buddy_ = nullptr;
    // The last number the buddy held: a click while it holds no number (a
    // pasted "12a") steps from there, as the arrows keep their own position.
    std::optional<std::int32_t> lastNumber_;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 0;
    std::int32_t step_ = 1;
};

// GSub_CheckTextKey: the keys a numeric box lets through. Keys that type no
// character (arrows, Delete, Home …) are not typing and pass.
bool GSub_CheckTextKey(int key, const QString& typed);
// The same for a key event: Ctrl shortcuts (select all, copy, paste, undo)
// type nothing either and pass; Ctrl+Alt is AltGr, which types.
bool GSub_CheckTextKey(const QKeyEvent& event);

// True when the text, trimmed, is one or more ASCII digits.
bool IsDecimalText(const QString& text);

// The number of a box's text when it is a decimal number within
// minimum..maximum; a text that is empty, not all digits, or out of range
// (numbers too large for 32 bits included) gives none and is not stored.
std::optional<std::int32_t> CheckedNumber(const QString& text, std::int32_t minimum, std::int32_t maximum);

// Digits of a number too large for a 32-bit integer: a failure of the numeric
// edit rule, after which the record is shown again.
bool TooLargeForInt32(const QString& text);

// GFnc_CheckNumTextBox, and the number it accepted.
std::optional<std::int32_t> CheckedNumber(const QString& text, const SpinButton& spin);
inline bool GFnc_CheckNumTextBox(const QString& text, const SpinButton& spin) {
    return CheckedNumber(text, spin).has_value();
}

}  // namespace orvel::ui
