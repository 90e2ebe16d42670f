#include "widgets/numeric_box.h"

#include <algorithm>
#include <limits>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace orvel::ui {

namespace {

constexpr int kArrowWidth = 14;
constexpr int kPageSteps = 10;
constexpr int kArrowHeight = 11;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setObjectName(arrow == Qt::UpArrow ? QStringLiteral("up") : QStringLiteral("down"));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kArrowWidth, kArrowHeight);
    return button;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

bool GSub_CheckTextKey(int key, const QString& typed) {
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return true;
    // Return and Escape type nothing into a box: they go to the window.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
    if (typed.isEmpty()) return true;
    return typed.size() == 1 && IsAsciiDigit(typed.front());
}

bool GSub_CheckTextKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool shortcut = modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
    return shortcut || GSub_CheckTextKey(event.key(), event.text());
}

bool IsUndoRedoKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Z) return modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    return event.key() == Qt::Key_Y && modifiers == Qt::ControlModifier;
}

bool NumericBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsUndoRedoKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

NumericBox::NumericBox(QWidget* parent) : QLineEdit(parent) {
    // Digits only: an input method would commit text past the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhDigitsOnly);
}

void NumericBox::keyPressEvent(QKeyEvent* event) {
    if (!GSub_CheckTextKey(*event) || IsUndoRedoKey(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericBox::inputMethodEvent(QInputMethodEvent* event) {
    // The composition ends without text of its own; its digits are typed
    // one key at a time, as a keyboard types them.
    QInputMethodEvent ended;
    QLineEdit::inputMethodEvent(&ended);
    for (const QChar c : event->commitString()) {
        if (IsAsciiDigit(c)) insert(QString(c));
    }
    event->accept();
}

// The two arrows one above the other, placed by hand: a layout in each of
// the window's hundred spin buttons is measured and activated at start-up
// for a size that never changes.
SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    down_->move(0, kArrowHeight);
    setFixedSize(kArrowWidth, 2 * kArrowHeight);
    connect(up_, &QToolButton::clicked, this, &SpinButton::StepUp);
    connect(down_, &QToolButton::clicked, this, &SpinButton::StepDown);
}

void SpinButton::SetRange(std::int32_t minimum, std::int32_t maximum, std::int32_t step) {
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
}

void SpinButton::StepUp() {
    if (buddy_) StepBuddy(step_);
    emit upClicked();
}

void SpinButton::StepDown() {
    if (buddy_) StepBuddy(-step_);
    emit downClicked();
}

namespace {

std::optional<std::int32_t> AnyNumber(const QString& text) {
    return CheckedNumber(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace

void SpinButton::SetBuddy(NumericBox* box) {
    buddy_ = box;
    box->installEventFilter(this);
    lastNumber_ = AnyNumber(box->text());
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const std::optional<std::int32_t> number = AnyNumber(text)) lastNumber_ = number;
    });
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != buddy_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up: StepUp(); return true;
        case Qt::Key_Down: StepDown(); return true;
        case Qt::Key_PageUp: StepBuddy(kPageSteps * step_); return true;
        case Qt::Key_PageDown: StepBuddy(-kPageSteps * step_); return true;
        default: return QWidget::eventFilter(watched, event);
    }
}

// From the box's number brought into the range (the last number it held
// when it holds none, the minimum before any), one step, kept within the range.
void SpinButton::StepBuddy(std::int32_t delta) {
    const std::optional<std::int32_t> typed = AnyNumber(buddy_->text());
    const std::int64_t from = std::clamp<std::int64_t>(typed.value_or(lastNumber_.value_or(minimum_)), minimum_, maximum_);
    const std::int64_t to = std::clamp<std::int64_t>(from + delta, minimum_, maximum_);
    buddy_->setText(QString::number(to));
}

bool IsDecimalText(const QString& text) {
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), IsAsciiDigit);
}

std::optional<std::int32_t> CheckedNumber(const QString& text, std::int32_t minimum, std::int32_t maximum) {
    if (!IsDecimalText(text)) return std::nullopt;
    bool fits = false;
    const qlonglong value = text.trimmed().toLongLong(&fits);
    if (!fits || value < minimum || value > maximum) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool TooLargeForInt32(const QString& text) {
    bool fits = false;
    return IsDecimalText(text) && (text.trimmed().toInt(&fits), !fits);
}

std::optional<std::int32_t> CheckedNumber(const QString& text, const SpinButton& spin) {
    return CheckedNumber(text, spin.minimum(), spin.maximum());
}

}  // namespace orvel::ui
