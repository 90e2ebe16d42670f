// The shell state every display and edit handler shares: gDisplayBusy, which
// keeps control events raised by display code from writing back, and the
// search window with gSearchMode.
#pragma once

#include <QPointer>
#include <QWidget>

namespace orvel::ui {

struct FormState {
    bool gDisplayBusy = false;
    // 0 closed, 1 searching generals, 2 searching not-yet-appeared generals.
    int gSearchMode = 0;
    // The search window once it was opened (open while gSearchMode is not
    // 0); the shell closes it on a scenario or main-tab change and at the end.
    QPointer<QWidget> searchWindow;
};

// Sets gDisplayBusy for a display procedure and puts back what it was, so a
// display that runs inside another (a list refill showing record 1) does not
// clear the flag early.
class DisplayBusyScope {
public:
    explicit DisplayBusyScope(FormState& form) : form_(form), previous_(form.gDisplayBusy) { form_.gDisplayBusy = true; }
    ~DisplayBusyScope() { form_.gDisplayBusy = previous_; }
    DisplayBusyScope(const DisplayBusyScope&) = delete;
    DisplayBusyScope& operator=(const DisplayBusyScope&) = delete;

private:
    FormState& form_;
    bool previous_;
};

// Closes the search window if it is open.
inline void CloseSearchWindow(FormState& form) {
    if (form.searchWindow) form.searchWindow->close();
    form.gSearchMode = 0;
}

}  // namespace orvel::ui
