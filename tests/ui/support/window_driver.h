// Drives the editor window in-process as a user does: the window built on a
// fresh copy of the sample game folder with the fake platform, controls
// found by their design names, rows clicked with Shift and Ctrl, pickers
// chosen, keys typed (Japanese text included), buttons pressed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include "shell/main_window.h"
#include "shell/startup.h"
#include "support/fake_platform.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace orvel::ui {
class SearchWindow;
}

namespace orvel::ui::test {

// The sample game folder (WriteSampleGame), written once per test program.
const std::filesystem::path& SampleFolder();

// A temporary game folder holding a copy of the sample.
class GameFolderCopy {
public:
    GameFolderCopy();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path File(const char* name) const { return path_ / name; }

private:
    QTemporaryDir dir_;
    std::filesystem::path path_;
};

class EditorHarness {
public:
    // The editor on a copy of the sample; `prepare` may change the folder
    // first. The window is shown; the messages go to `platform`.
    explicit EditorHarness(const std::function<void(const std::filesystem::path&)>& prepare = {});
    ~EditorHarness();

    bool started() const { return editor_ != nullptr; }
    MainWindow& window() const { return *editor_->window; }
    Document& document() const { return *editor_->document; }
    const typSCN& scn() const { return document().scn(); }
    const typTIK& tik() const { return document().tik(); }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // The control named `name` ("txtDataDaimyou_2", "btnSave"); fails the
    // test (throws) when there is none.
    template <class W>
    W* Find(const QString& name) const {
        W* widget = window().findChild<W*>(name);
        if (!widget) throw std::runtime_error("no control " + name.toStdString());
        return widget;
    }
    QListWidget* List(NameList list) const;

    // Brings the tab and sub-tab holding `widget` to the front.
    void Reveal(QWidget* widget) const;
    // A mouse click on entry `row` of a list (Shift and Ctrl as given), and a double click.
    void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void ClickRow(NameList list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        ClickRow(List(list), row, modifiers);
    }
    void DoubleClickRow(NameList list, int row) const;
    // A user's choice of entry `position`: the entry shown, then the signal a choice raises.
    void Choose(const QString& combo, int position) const;
    // Empties a box the way a user does: select all, Backspace.
    void ClearBox(const QString& box) const;
    // Keys typed one by one (ASCII keys).
    void TypeKeys(const QString& box, const QString& keys) const;
    // Text committed by an input method, as Japanese is typed.
    void TypeText(const QString& box, const QString& text) const;
    // Text put into a box at once (a paste).
    void Paste(const QString& box, const QString& text) const;
    void Press(const QString& button) const;
    // A click on a check box.
    void Tick(const QString& box) const;

    FakePlatform platform;

    // The search window opened by btnBSearch(index) (mode index + 1).
    SearchWindow* OpenSearchWindow(int index) const;

private:
    GameFolderCopy folder_;
    std::unique_ptr<PlatformMessageSink> sink_;
    std::unique_ptr<Editor> editor_;
};

// A control of another window (the search window, a dialog) by its name;
// fails the test (throws) when there is none.
template <class W>
W* FindIn(const QWidget* window, const QString& name) {
    W* widget = window->findChild<W*>(name);
    if (!widget) throw std::runtime_error("no control " + name.toStdString());
    return widget;
}
void PressIn(const QWidget* window, const QString& button);

// Empties `box` and types `keys` into it, key by key.
void Retype(EditorHarness& editor, const QString& box, const QString& keys);
// Stores `value` into field `field` of general n as it is, past every check
// of the panel (values no control would store).
void StoreRaw(EditorHarness& editor, const char* field, int n, std::int32_t value);

}  // namespace orvel::ui::test
