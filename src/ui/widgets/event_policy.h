// Which Qt signal each kind of control listens to, decided once. The
// original platform raised its Click and Change events for changes made by
// code as well as by the user; Qt does so only for some signals. Display code
// runs under gDisplayBusy, and every edit handler returns at once while it is
// set, so choosing a signal that code changes also raise never writes back.
//
// | Control                            | Listens to             | Why |
// |------------------------------------|------------------------|-----|
// | name list lstName(k)               | itemSelectionChanged   | Selection made by code is a click too: a refill selects entry 1 and so shows record 1; the search and map clicks select through the list. |
// |                                    | itemClicked            | Only when the click changed no selection: clicking the entry already selected shows it again. |
// | name list, double click            | itemDoubleClicked      | A user's double click only. |
// | numeric box txt…                   | textChanged            | Every text change is an edit: each key, the spin arrows, and setText by code outside display ("登録" and "削除" write the entry count into "未登場武将数", which stores it). |
// | spin button upd…                   | its arrows' clicked    | Attached, it sets the box's text (an edit as above); unattached (diplomacy) it raises upClicked / downClicked. |
// | check box chk… (one bit)           | toggled                | Raised for code changes too, as the original did; display is guarded. |
// | check box of a one-of-n group      | toggled                | Display checks one box by code, and GFnc_SetSingleSelChk must still run to uncheck the others. |
// | option button opt…                 | toggled, when it turns on | The option chosen, by the user or by code; the one turned off raises nothing. |
// | combo box: picker, fixed list      | activated              | Every user choice, also of the entry already shown, stores into every selected record; display's setCurrentIndex raises nothing. |
// | cmbScenario                        | activated              | The user's choice; start-up and a whole-scenario import call cmbScenario_Click themselves. |
// | tab strips tabORVEL, tabDetail     | currentChanged         | User and code (GSub_SelectBushou switches to "武将") alike. |
// | search box txtSearch(k)            | returnPressed          | Enter runs the search; other keys type. |
// | command button                     | clicked                | User clicks and click() from code. |
// | command button that reads Ctrl     | clicked                | The handler gets the modifiers of the mouse or key event that clicked it (none from click()), besides what the platform reports. |
// | menu action act…                   | triggered              | The menu entry, its shortcut and trigger() from code alike. |
//
// The wheel over a name list or a combo box without the keyboard focus does
// nothing (a numeric box never takes the wheel): it goes to the focused
// control, as on the original platform.
//
// Every connector wraps the handler in RunHandler under the handler's
// procedure name, so nothing escapes into Qt's event loop.
#pragma once

#include <functional>
#include <string>

#include <Qt>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QObject;
class QRadioButton;
class QTabWidget;

namespace orvel::ui {

class NumericBox;
class SpinButton;

using Handler = std::function<void()>;

void OnListClick(QListWidget* list, std::string procedure, Handler handler);
void OnListDoubleClick(QListWidget* list, std::string procedure, Handler handler);
// `recover` shows the record again after a failure (the numeric edit rule).
void OnNumberChange(NumericBox* box, std::string procedure, Handler handler, Handler recover);
void OnCheckClick(QCheckBox* box, std::string procedure, std::function<void(bool checked)> handler);
void OnOptionClick(QRadioButton* option, std::string procedure, Handler handler);
void OnChoice(QComboBox* combo, std::string procedure, std::function<void(int position)> handler);
void OnTabClick(QTabWidget* tabs, std::string procedure, std::function<void(int position)> handler);
void OnEnterKey(QLineEdit* box, std::string procedure, Handler handler);
void OnButtonClick(QAbstractButton* button, std::string procedure, Handler handler);
// A menu action: `triggered`.
void OnAction(QAction* action, std::string procedure, Handler handler);
// A button whose handler depends on the keys held during the click ("↑" with Ctrl).
void OnButtonClickWithKeys(QAbstractButton* button, std::string procedure,
                           std::function<void(Qt::KeyboardModifiers)> handler);
void OnAction(QAction* action, std::string procedure, Handler handler);
// An unattached spin button's arrows (`up` true for the up arrow).
void OnSpinClick(SpinButton* spin, std::string procedure, std::function<void(bool up)> handler);

}  // namespace orvel::ui
