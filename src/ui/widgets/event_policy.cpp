/*
 * Connects controls to the signals that count as their events and runs each handler through
 * RunHandler under the given procedure name. The control is also the context object of its
 * connections, so they and the handlers they hold go away with it. Where a signal says too little,
 * an event filter owned by a Qt parent sees the input before the widget acts on it and keeps what
 * the connected lambda asks for later. Connecting a control twice adds a second handler and does
 * not replace the first.
 */
#include "widgets/event_policy.h"

#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QInputEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "widgets/guard.h"
#include "widgets/numeric_box.h"

namespace orvel::ui {

namespace {

// Counts the selection changes of a list and notes the count when a mouse
// button goes down on it, so a click can tell whether it changed anything.
class ListClicks : public QObject {
public:
    // The viewport is watched because a scroll area's mouse events arrive there, not at the list
    // itself.
    explicit ListClicks(QListWidget* list) : QObject(list) { list->viewport()->installEventFilter(this); }

    void SelectionChanged() { ++changes_; }
    bool ClickChangedNothing() const { return changes_ == changesAtPress_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the list handles the press, so the count noted here does not yet
        // include a selection change this press causes.
        if (event->type() == QEvent::MouseButtonPress) changesAtPress_ = changes_;
        return QObject::eventFilter(watched, event);
    }

private:
    int changes_ = 0;
    // Differs from the starting count of 0, so an itemClicked that no press came before is not
    // taken for a click that changed nothing.
    int changesAtPress_ = -1;
};

// Notes the keyboard modifiers of the mouse or key event that is about to
// click a button; a click from code carries none.
class ClickKeys : public QObject {
public:
    explicit ClickKeys(QAbstractButton* button) : QObject(button) { button->installEventFilter(this); }

    // Reading also clears, so the modifiers of one click are not handed to a later click() from
    // code.
    Qt::KeyboardModifiers Take() { return std::exchange(modifiers_, Qt::NoModifier); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            // The latest event wins: a mouse click comes on release, so with Ctrl down at the
            // press but let go before the release the handler gets no modifier.
            case QEvent::KeyRelease: modifiers_ = static_cast<QInputEvent*>(event)->modifiers(); break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
};

}  // namespace

namespace {

// The wheel goes to the control with the keyboard focus, as on the original
// platform: over any other picker or list it changes nothing.
class WheelOnlyWithFocus : public QObject {
public:
    // The control is kept apart from the watched receiver because a list has the focus itself
    // while its viewport gets the wheel.
    WheelOnlyWithFocus(QObject* parent, QWidget* control) : QObject(parent), control_(control) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel || control_->hasFocus()) return false;
        // Returning true keeps the receiver from scrolling or changing its choice; the ignored
        // event can still pass to the parent widget, such as a scroll area around it.
        event->ignore();
        return true;
    }

private:
    QWidget* control_;
};

void GuardWheel(QWidget* control, QWidget* receiver) { receiver->installEventFilter(new WheelOnlyWithFocus(receiver, control)); }

}  // namespace

// One click runs the handler once, though it can raise both signals. With 3 changes counted at the
// press, a click on another entry raises the count to 4 and runs the handler from
// itemSelectionChanged; itemClicked then finds 4 against 3 and stays quiet. On the entry already
// selected the count stays 3, so itemClicked runs it.
void OnListClick(QListWidget* list, std::string procedure, Handler handler) {
    GuardWheel(list, list->viewport());
    auto* clicks = new ListClicks(list);
    auto run = [procedure = std::move(procedure), handler = std::move(handler)] { RunHandler(procedure.c_str(), handler); };
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [clicks, run] {
        clicks->SelectionChanged();
        run();
    });
    // A click on the entry that already is the whole selection changes
    // nothing, and is still a click that shows it again.
    QObject::connect(list, &QListWidget::itemClicked, list, [clicks, run] {
        if (clicks->ClickChangedNothing()) run();
    });
}

void OnListDoubleClick(QListWidget* list, std::string procedure, Handler handler) {
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [procedure = std::move(procedure), handler = std::move(handler)] { RunHandler(procedure.c_str(), handler); });
}

// If `recover` sets the box's text, textChanged is raised again from inside it, so it has to do
// that with gDisplayBusy set or the shown value is handled as a new edit.
void OnNumberChange(NumericBox* box, std::string procedure, Handler handler, Handler recover) {
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [procedure = std::move(procedure), handler = std::move(handler), recover = std::move(recover)] {
                         RunHandler(procedure.c_str(), handler, recover);
                     });
}

void OnCheckClick(QCheckBox* box, std::string procedure, std::function<void(bool)> handler) {
    QObject::connect(box, &QCheckBox::toggled, box, [procedure = std::move(procedure), handler = std::move(handler)](bool checked) {
        // The inner lambda can hold its captures by reference because RunHandler calls it before
        // returning.
        RunHandler(procedure.c_str(), [&] { handler(checked); });
    });
}

void OnOptionClick(QRadioButton* option, std::string procedure, Handler handler) {
    QObject::connect(option, &QRadioButton::toggled, option, [procedure = std::move(procedure), handler = std::move(handler)](bool on) {
        // Choosing another option in an exclusive group toggles two buttons, one off and one on;
        // only the second runs a handler. Choosing the option already on toggles nothing.
        if (on) RunHandler(procedure.c_str(), handler);
    });
}

void OnChoice(QComboBox* combo, std::string procedure, std::function<void(int)> handler) {
    // A combo box takes the wheel itself, so it is both the control and the receiver.
    GuardWheel(combo, combo);
    QObject::connect(combo, &QComboBox::activated, combo, [procedure = std::move(procedure), handler = std::move(handler)](int position) {
        RunHandler(procedure.c_str(), [&] { handler(position); });
    });
}

// The position is -1 when the last tab is removed. Adding the first tab to an empty widget also
// changes the current one, so a handler connected before the tabs are added runs then.
void OnTabClick(QTabWidget* tabs, std::string procedure, std::function<void(int)> handler) {
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [procedure = std::move(procedure), handler = std::move(handler)](int position) {
        RunHandler(procedure.c_str(), [&] { handler(position); });
    });
}

void OnEnterKey(QLineEdit* box, std::string procedure, Handler handler) {
    QObject::connect(box, &QLineEdit::returnPressed, box,
                     [procedure = std::move(procedure), handler = std::move(handler)] { RunHandler(procedure.c_str(), handler); });
}

void OnButtonClick(QAbstractButton* button, std::string procedure, Handler handler) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [procedure = std::move(procedure), handler = std::move(handler)] { RunHandler(procedure.c_str(), handler); });
}

void OnAction(QAction* action, std::string procedure, Handler handler) {
    QObject::connect(action, &QAction::triggered, action,
                     [procedure = std::move(procedure), handler = std::move(handler)] { RunHandler(procedure.c_str(), handler); });
}

void OnButtonClickWithKeys(QAbstractButton* button, std::string procedure,
                           std::function<void(Qt::KeyboardModifiers)> handler) {
    auto* keys = new ClickKeys(button);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [keys, procedure = std::move(procedure), handler = std::move(handler)] {
                         // Taken before the handler starts, so the stored modifiers are cleared
                         // even when the handler fails.
                         const Qt::KeyboardModifiers modifiers = keys->Take();
                         RunHandler(procedure.c_str(), [&] { handler(modifiers); });
                     });
}

// Both arrows share one handler, each connection with its own copy. On an attached spin button
// StepUp and StepDown change the box first and then raise these signals, also for the Up and Down
// keys in the box; Page Up and Page Down raise neither.
void OnSpinClick(SpinButton* spin, std::string procedure, std::function<void(bool)> handler) {
    const auto run = [procedure = std::move(procedure), handler = std::move(handler)](bool up) {
        RunHandler(procedure.c_str(), [&] { handler(up); });
    };
    QObject::connect(spin, &SpinButton::upClicked, spin, [run] { run(true); });
    QObject::connect(spin, &SpinButton::downClicked, spin, [run] { run(false); });
}

}  // namespace orvel::ui
