// The editor window against a bare Qt window of the same widget tree,
// offscreen, in one run:
//   start-up to the window shown (the editor loads the game folder too),
//   a scenario switch (GSub_OutAll) against setting the same texts into the
//   bare widgets once,
// with the heap one window holds (window_heap_MiB), the process's resident
// memory after each benchmark (rss_MiB) and its peak (peak_MiB).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <numeric>
#include <unistd.h>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>

#include "document/edit_step.h"
#include "platform/platform.h"
#include "sample_folder.h"
#include "shell/startup.h"

namespace {

using namespace orvel;
using namespace orvel::ui;

constexpr double kMiB = 1024.0 * 1024.0;

// Answers every box at once: a benchmark never waits on a dialog.
class SilentPlatform : public Platform {
public:
    int ShowMessage(const std::string&, MessageKind, const std::string&) override { return kButtonOk; }
    int AskYesNo(const std::string&, MessageKind, const std::string&) override { return kButtonNo; }
    int Ask(const Question& question) override { return question.escapeButton; }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    FileDialogResult OpenFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<std::filesystem::path> ChooseFolder(const std::filesystem::path&) override { return std::nullopt; }
    FileDialogResult SaveFileDialog(const FileDialogRequest&) override { return {}; }
    // Returns without running the dialog: a modal loop would wait for a user who is not there.
    void RunDialog(QDialog&) override {}
    KeyState Keys() const override { return {}; }
    std::filesystem::path ProgramFolder() const override { return bench::SampleFolder(); }
    QSettings& Settings() override { return settings_; }

private:
    // The order of these two members matters. settings_ takes its path from settingsDir_, so the
    // folder must be constructed first; destruction runs in reverse, so QSettings can still write
    // its file before the folder is removed.
    QTemporaryDir settingsDir_;
    QSettings settings_{settingsDir_.filePath(QStringLiteral("orvel.ini")), QSettings::IniFormat};
};

// The first two numbers in statm are the total and the resident size, both in pages. With
// 4096-byte pages, 25600 resident pages give 100 MiB. If the file cannot be read, the result is 0.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / kMiB;
}

// Counts the bytes in live malloc blocks, not the freed memory the allocator holds back, so the
// difference of two readings shows what was allocated and kept between them. Large blocks that
// glibc maps separately are not in this field.
double HeapMiB() { return static_cast<double>(::mallinfo2().uordblks) / kMiB; }

double PeakMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB. The peak belongs to the process and
    // never falls, so a later benchmark also reports the peak of those run before it.
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;
}

void Report(benchmark::State& state) {
    state.counters["rss_MiB"] = ResidentMiB();
    state.counters["peak_MiB"] = PeakMiB();
}

// One platform serves every editor of the run. The sink is built from the platform, so it is
// declared second and destroyed first.
SilentPlatform& ThePlatform() {
    static SilentPlatform platform;
    static PlatformMessageSink sink(platform);
    return platform;
}

// ShowEditor and ShowBare are one start-up each, kept out of line so that
// callgrind can measure one call (--dump-before= and --dump-after= on both).
[[gnu::noinline]] std::unique_ptr<Editor> ShowEditor() {
    std::unique_ptr<Editor> editor = Main(bench::SampleFolder(), ThePlatform());
    editor->window->show();
    // Handles the events that show() left posted, so that the first layout and painting count as
    // part of the start-up.
    QApplication::processEvents();
    return editor;
}

// The editor's widget tree as plain Qt widgets with their captions but no
// data (empty lists, pickers and boxes), placed where the editor's stand;
// and the widgets whose texts a refresh sets.
struct BareWindow {
    std::unique_ptr<QWidget> window;
    std::vector<std::pair<const QListWidget*, QListWidget*>> lists;
    std::vector<std::pair<const QComboBox*, QComboBox*>> combos;
    std::vector<std::pair<const QLineEdit*, QLineEdit*>> boxes;
};

// Makes the plain Qt counterpart of one widget, without its children, and records lists, combo
// boxes and line edits in `bare`. The order of the tests matters: QListWidget and QLabel derive
// from QFrame, so the QFrame test must come after theirs, or a label would turn into an empty
// frame. A widget that matches no test becomes a plain QWidget.
QWidget* NewLike(const QWidget* source, QWidget* parent, BareWindow& bare) {
    if (auto* list = qobject_cast<const QListWidget*>(source)) {
        auto* copy = new QListWidget(parent);
        bare.lists.emplace_back(list, copy);
        return copy;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(source)) {
        auto* copy = new QComboBox(parent);
        bare.combos.emplace_back(combo, copy);
        return copy;
    }
    if (auto* box = qobject_cast<const QLineEdit*>(source)) {
        auto* copy = new QLineEdit(parent);
        bare.boxes.emplace_back(box, copy);
        return copy;
    }
    if (qobject_cast<const QTabWidget*>(source)) return new QTabWidget(parent);
    if (auto* button = qobject_cast<const QAbstractButton*>(source)) {
        QAbstractButton* copy = nullptr;
        if (qobject_cast<const QCheckBox*>(source)) {
            copy = new QCheckBox(parent);
        } else if (qobject_cast<const QRadioButton*>(source)) {
            copy = new QRadioButton(parent);
        } else if (auto* tool = qobject_cast<const QToolButton*>(source)) {
            auto* toolCopy = new QToolButton(parent);
            toolCopy->setArrowType(tool->arrowType());
            copy = toolCopy;
        } else {
            copy = new QPushButton(parent);
        }
        copy->setText(button->text());
        return copy;
    }
    if (auto* label = qobject_cast<const QLabel*>(source)) {
        auto* copy = new QLabel(label->text(), parent);
        copy->setPixmap(label->pixmap());
        return copy;
    }
    if (auto* group = qobject_cast<const QGroupBox*>(source)) return new QGroupBox(group->title(), parent);
    if (qobject_cast<const QFrame*>(source)) return new QFrame(parent);
    return new QWidget(parent);
}

void CopyTree(const QWidget* source, QWidget* copy, BareWindow& bare);

void CopyChild(const QWidget* source, QWidget* parent, BareWindow& bare) {
    QWidget* copy = NewLike(source, parent, bare);
    copy->setGeometry(source->geometry());
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for
    // everything on a tab page that is not in front, and those copies would then stay hidden when
    // their tab is chosen.
    copy->setVisible(!source->isHidden());
    CopyTree(source, copy, bare);
}

// Fills `copy` with copies of everything below `source`, recursing through CopyChild. `copy` must
// be the counterpart NewLike makes for `source`, since the tab branch casts it unchecked;
// BuildBare passes a plain QWidget for the root, so the root itself must not be a QTabWidget.
void CopyTree(const QWidget* source, QWidget* copy, BareWindow& bare) {
    if (auto* tabs = qobject_cast<const QTabWidget*>(source)) {
        auto* copyTabs = static_cast<QTabWidget*>(copy);
        // The pages are reached through the tab API, because the direct children of a QTabWidget
        // are its own tab bar and page stack, which the new QTabWidget already has. A page starts
        // without a parent and addTab() takes ownership of it.
        for (int i = 0; i < tabs->count(); ++i) {
            auto* page = new QWidget;
            CopyTree(tabs->widget(i), page, bare);
            copyTabs->addTab(page, tabs->tabText(i));
        }
        return;
    }
    // Lists, combo boxes and boxes bring their own inner widgets.
    if (qobject_cast<const QAbstractItemView*>(source) || qobject_cast<const QComboBox*>(source) ||
        qobject_cast<const QLineEdit*>(source)) {
        return;
    }
    // children() also holds layouts and other objects that are not widgets. The isWidgetType()
    // test skips them and makes the static_cast valid.
    for (const QObject* child : source->children()) {
        if (child->isWidgetType()) CopyChild(static_cast<const QWidget*>(child), copy, bare);
    }
}

std::unique_ptr<BareWindow> BuildBare(const QWidget& source) {
    auto bare = std::make_unique<BareWindow>();
    bare->window = std::make_unique<QWidget>();
    bare->window->resize(source.size());
    CopyTree(&source, bare->window.get(), *bare);
    return bare;
}

// The texts the editor shows for one scenario, widget by widget.
struct Texts {
    std::vector<QStringList> lists;
    std::vector<QStringList> combos;
    std::vector<QString> boxes;
};

// Reads the editor's side of each pair, not the copies, so it gives what the editor shows at the
// time of the call.
Texts Snapshot(const BareWindow& bare) {
    Texts texts;
    for (const auto& [source, copy] : bare.lists) {
        QStringList items;
        for (int row = 0; row < source->count(); ++row) items << source->item(row)->text();
        texts.lists.push_back(items);
    }
    for (const auto& [source, copy] : bare.combos) {
        QStringList items;
        for (int row = 0; row < source->count(); ++row) items << source->itemText(row);
        texts.combos.push_back(items);
    }
    for (const auto& [source, copy] : bare.boxes) texts.boxes.push_back(source->text());
    return texts;
}

void SetOnce(BareWindow& bare, const Texts& texts) {
    for (std::size_t i = 0; i < bare.lists.size(); ++i) {
        // addItems() appends, so without clear() the lists would grow with every pass.
        bare.lists[i].second->clear();
        bare.lists[i].second->addItems(texts.lists[i]);
    }
    for (std::size_t i = 0; i < bare.combos.size(); ++i) {
        bare.combos[i].second->clear();
        bare.combos[i].second->addItems(texts.combos[i]);
    }
    for (std::size_t i = 0; i < bare.boxes.size(); ++i) bare.boxes[i].second->setText(texts.boxes[i]);
}

// Alternates between two scenarios, as a user going back and forth does.
void SwitchTo(Editor& editor, int scenario) {
    auto* chooser = editor.window->findChild<QComboBox*>(QStringLiteral("cmbScenario"));
    chooser->setCurrentIndex(scenario);
    editor.window->cmbScenario_Click();
}

[[gnu::noinline]] std::unique_ptr<BareWindow> ShowBare(const QWidget& model) {
    std::unique_ptr<BareWindow> bare = BuildBare(model);
    bare->window->show();
    QApplication::processEvents();
    return bare;
}

// Both start-up loops run the deferred deletes of the window they drop while
// the timer is paused, so the next start-up is measured alone.
void BM_BareWindowStartup(benchmark::State& state) {
    const std::unique_ptr<Editor> model = ShowEditor();
    for (auto _ : state) {
        // The timed part covers the walk over the model as well as the creation, showing and first
        // painting of the copies.
        std::unique_ptr<BareWindow> bare = ShowBare(*model->window);
        state.PauseTiming();
        bare.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Measured after the loop, when whatever Qt sets up on first use already exists and is not
    // charged to the window. `kept` must stay alive until the second reading, or the difference
    // would lose the window's memory.
    const double before = HeapMiB();
    const std::unique_ptr<BareWindow> kept = ShowBare(*model->window);
    state.counters["window_heap_MiB"] = HeapMiB() - before;
    Report(state);
}
BENCHMARK(BM_BareWindowStartup)->Unit(benchmark::kMillisecond);

void BM_EditorStartup(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Editor> editor = ShowEditor();
        state.PauseTiming();
        editor.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    const double before = HeapMiB();
    const std::unique_ptr<Editor> kept = ShowEditor();
    state.counters["window_heap_MiB"] = HeapMiB() - before;
    Report(state);
}
BENCHMARK(BM_EditorStartup)->Unit(benchmark::kMillisecond);

void BM_SetSameTextsOnce(benchmark::State& state) {
    const std::unique_ptr<Editor> editor = ShowEditor();
    // The bare window has to be built before Snapshot is called, since building it fills the pairs
    // through which Snapshot reads the editor.
    const std::unique_ptr<BareWindow> bare = BuildBare(*editor->window);
    bare->window->show();
    std::vector<Texts> scenarios;
    // scenarios[0] holds the texts of index 1 and scenarios[1] those of index 0, so the loop below
    // sets them in the same order, 1, 0, 1, as BM_ScenarioSwitch.
    for (int scenario : {1, 0}) {
        SwitchTo(*editor, scenario);
        scenarios.push_back(Snapshot(*bare));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        SetOnce(*bare, scenarios[next]);
        next = 1 - next;
    }
    Report(state);
}
BENCHMARK(BM_SetSameTextsOnce)->Unit(benchmark::kMillisecond);

void BM_ScenarioSwitch(benchmark::State& state) {
    const std::unique_ptr<Editor> editor = ShowEditor();
    int next = 1;
    for (auto _ : state) {
        SwitchTo(*editor, next);
        // Flips between 1 and 0, so each pass after the first leaves the scenario that the
        // previous pass chose.
        next = 1 - next;
    }
    Report(state);
}
BENCHMARK(BM_ScenarioSwitch)->Unit(benchmark::kMillisecond);

// Undo and redo. An edit of 戦才 into every one of the 532 generals, as the
// binder stores it (the window following), then its undo and redo.
std::vector<int> EveryGeneral() {
    std::vector<int> all(kBushouCount);
    std::iota(all.begin(), all.end(), 1);
    return all;
}

void StoreWarTalent(Document& document, const std::vector<int>& generals, int value) {
    document.Store(FieldRef::Of(kBushouRecords, "warTalent"), generals, ValueConversion::kNone, value, {"戦才"});
}

void BM_EditOf532(benchmark::State& state) {
    const std::unique_ptr<Editor> editor = ShowEditor();
    const std::vector<int> all = EveryGeneral();
    int value = 0;
    // The increment comes before the remainder, so the values run 1, 2, up to 99, then 0 and 1
    // again. Two passes in a row never store the same value, so a pass does not repeat the edit
    // before it.
    for (auto _ : state) StoreWarTalent(*editor->document, all, ++value % 100);
    Report(state);
}
BENCHMARK(BM_EditOf532)->Unit(benchmark::kMillisecond);

void BM_UndoRedoOf532(benchmark::State& state) {
    const std::unique_ptr<Editor> editor = ShowEditor();
    // The edit is made once, untimed. Undo and redo then take turns on it, so there is something
    // to undo or redo in every pass, and the reported time is the mean of the two.
    StoreWarTalent(*editor->document, EveryGeneral(), 99);
    bool undo = true;
    for (auto _ : state) {
        if (undo) {
            editor->document->Undo();
        } else {
            editor->document->Redo();
        }
        undo = !undo;
    }
    Report(state);
}
BENCHMARK(BM_UndoRedoOf532)->Unit(benchmark::kMillisecond);

// 1000 steps of one field of one general, and 1000 of one field of all 532:
// the memory their copies take and the heap they add.
void BM_MemoryOf1000Steps(benchmark::State& state) {
    const std::size_t generals = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<Editor> editor = ShowEditor();
        std::vector<int> selected = EveryGeneral();
        // Keeps the first `generals` numbers: an argument of 1 leaves only general 1. An argument
        // above kBushouCount would append zeros, which are not record numbers.
        selected.resize(generals);
        // Read once the window is up, so that heap_added_MiB covers what the steps add and not the
        // editor itself.
        const double heapBefore = HeapMiB();
        state.ResumeTiming();
        for (int step = 0; step < kUndoLimit; ++step) {
            // Sealing before each store keeps it from joining the step before. The values
            // alternate 0, 1, 0, so each store differs from the last one. The `steps` counter
            // shows how many steps the stack ends up holding.
            editor->document->SealLastStep();
            StoreWarTalent(*editor->document, selected, step % 2);
        }
        state.PauseTiming();
        const QUndoStack& stack = editor->document->undoStack();
        std::size_t bytes = 0;
        // The cast is unchecked: every command on this stack has to be an EditStep.
        for (int i = 0; i < stack.count(); ++i) bytes += static_cast<const EditStep*>(stack.command(i))->Bytes();
        state.counters["steps"] = stack.count();
        state.counters["step_copies_MiB"] = static_cast<double>(bytes) / kMiB;
        state.counters["heap_added_MiB"] = HeapMiB() - heapBefore;
        // The timer must be running again when the pass ends, because the library stops it itself
        // after the last one.
        state.ResumeTiming();
    }
    Report(state);
}
// Fixed at one pass per argument, since the memory counters are the main result and each pass
// overwrites them.
BENCHMARK(BM_MemoryOf1000Steps)->Arg(1)->Arg(kBushouCount)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform plugin is loaded by the QApplication constructor, so the variable must be set
    // before it; a value already in the environment is kept. The application must also exist
    // before any benchmark creates a widget, and it removes Qt's own options from argv before the
    // benchmark library reads the rest.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return orvel::bench::RunBenchmarks(argc, argv);
}
