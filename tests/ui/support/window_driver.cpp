/*
 * Starts the editor on a throwaway copy of the sample game and turns test steps into Qt events on
 * its controls. The sample is written once and copied for each harness, so a test may change its
 * files freely. Most steps find a control by object name, which throws if it is missing, and mouse
 * steps on the editor window first bring its tab page to the front. Events are delivered
 * synchronously, so a test can check the result right after a step.
 */
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

#include "dialogs/search_window.h"
#include "document/field_ref.h"
#include "document/record_source.h"
#include "platform/qt_text.h"
#include "sample/sample_game.h"

namespace orvel::ui::test {

namespace {

constexpr const char* kGameFiles[] = {"sndata.n6p", "taiki.n6p", "kamon2.n6p"};

}  // namespace

const std::filesystem::path& SampleFolder() {
    // Static, so the folder lasts until the program ends; it must be made before the path below,
    // whose initializer writes the sample into it.
    static QTemporaryDir dir;
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = PathFromQt(dir.path());
        WriteSampleGame(path);
        return path;
    }();
    return folder;
}

// path_ is read from dir_, so dir_ has to stay declared first. A failed copy throws.
GameFolderCopy::GameFolderCopy() : path_(PathFromQt(dir_.path())) {
    for (const char* name : kGameFiles) std::filesystem::copy_file(SampleFolder() / name, path_ / name);
}

// The folder is prepared before Main reads it. Main may return null, which started() reports;
// window() and document() must not be used then. platform is declared before sink_ and editor_, so
// it outlives both.
EditorHarness::EditorHarness(const std::function<void(const std::filesystem::path&)>& prepare)
    : sink_(std::make_unique<PlatformMessageSink>(platform)) {
    platform.programFolder = folder_.path();
    if (prepare) prepare(folder_.path());
    editor_ = Main(folder_.path(), platform);
    if (editor_) {
        editor_->window->show();
        if (!QTest::qWaitForWindowExposed(editor_->window.get())) throw std::runtime_error("the window is not shown");
    }
}

EditorHarness::~EditorHarness() = default;

QListWidget* EditorHarness::List(NameList list) const {
    return Find<QListWidget>(QStringLiteral("lstName_%1").arg(ListIndex(list)));
}

void EditorHarness::Reveal(QWidget* widget) const {
    // Climbs from the widget to the window and turns each tab widget on the way to the page that
    // holds it, so nested tabs are handled too.
    for (QWidget* child = widget; child; child = child->parentWidget()) {
        QWidget* parent = child->parentWidget();
        if (!parent) break;
        // A tab page's parent is the tab widget's stack, whose parent is the tab widget.
        if (auto* tabs = qobject_cast<QTabWidget*>(parent->parentWidget())) {
            const int page = tabs->indexOf(child);
            if (page >= 0 && tabs->currentIndex() != page) tabs->setCurrentIndex(page);
        }
    }
    // Lets pending layout and show events run, since the callers compute click positions next.
    QApplication::processEvents();
}

void EditorHarness::ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers) const {
    Reveal(list);
    QListWidgetItem* item = list->item(row);
    if (!item) throw std::runtime_error("no row " + std::to_string(row));
    // Scrolling comes first because visualItemRect gives viewport coordinates, which are of no use
    // for a row out of view.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

void EditorHarness::DoubleClickRow(NameList which, int row) const {
    QListWidget* list = List(which);
    // A real double click starts with a full single click. This call also reveals the list and
    // throws for a missing row, so item(row) is not null below.
    ClickRow(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

void EditorHarness::Choose(const QString& combo, int position) const {
    auto* box = Find<QComboBox>(combo);
    box->setCurrentIndex(position);
    // setCurrentIndex does not raise activated, which Qt sends only for a user's choice, so it is
    // raised by hand.
    emit box->activated(position);
}

void EditorHarness::ClearBox(const QString& box) const {
    auto* edit = Find<QLineEdit>(box);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void EditorHarness::TypeKeys(const QString& box, const QString& keys) const {
    QTest::keyClicks(Find<QLineEdit>(box), keys);
}

void EditorHarness::TypeText(const QString& box, const QString& text) const {
    auto* edit = Find<QLineEdit>(box);
    QInputMethodEvent event;
    // Committed text goes in at the cursor and replaces a selection; other text in the box stays.
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

void EditorHarness::Paste(const QString& box, const QString& text) const {
    auto* edit = Find<QLineEdit>(box);
    QApplication::clipboard()->setText(text);
    edit->paste();
}

void EditorHarness::Press(const QString& button) const {
    auto* widget = Find<QAbstractButton>(button);
    Reveal(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

SearchWindow* EditorHarness::OpenSearchWindow(int index) const {
    Press(QStringLiteral("btnBSearch_%1").arg(index));
    // Null when the form holds no SearchWindow after the click.
    return qobject_cast<SearchWindow*>(window().form().searchWindow.data());
}

void PressIn(const QWidget* window, const QString& button) {
    QTest::mouseClick(FindIn<QAbstractButton>(window, button), Qt::LeftButton);
}

void Retype(EditorHarness& editor, const QString& box, const QString& keys) {
    editor.ClearBox(box);
    editor.TypeKeys(box, keys);
}

void StoreRaw(EditorHarness& editor, const char* field, int n, std::int32_t value) {
    const int one[] = {n};
    editor.document().Store(FieldRef::Of(kBushouRecords, field), one, ValueConversion::kNone, value);
}

void EditorHarness::Tick(const QString& box) const {
    auto* check = Find<QCheckBox>(box);
    Reveal(check);
    // On the box itself: a wide check box does not take clicks right of its caption.
    QStyleOptionButton option;
    // Gives the option the check box's rectangle and state, from which the style places the
    // indicator.
    option.initFrom(check);
    const QRect indicator = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

}  // namespace orvel::ui::test
