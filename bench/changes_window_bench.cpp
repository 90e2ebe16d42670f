// The 変更点 window listing 6,000 changed fields: the comparison with the
// originals, the lines in the editor's words and the list filled.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <QApplication>
#include <QListWidget>

#include "dialogs/changes_window.h"
#include "document/document.h"
#include "game/game_session.h"
#include "scenario/field_schema.h"
#include "sample_folder.h"

namespace {

using namespace orvel;
using namespace orvel::ui;

constexpr int kChangedFields = 6000;

constexpr int kFieldsPerGeneral = 11;

// The first one-byte fields of every general, then castles' defense, changed
// until `count` fields differ from the sample.
void ChangeFields(typSCN& scn, int count) {
    int changed = 0;
    for (int n = 1; n <= kBushouCount && changed < count; ++n) {
        int own = 0;
        for (const StoredField<typBSO>& field : Schema<typBSO>().fields) {
            if (field.kind != FieldKind::U8 || own == kFieldsPerGeneral || changed == count) continue;
            field.set(scn.bso(n), 0, field.get(scn.bso(n), 0) ^ 1);
            ++own;
            ++changed;
        }
    }
    for (int n = 1; n <= kShiroCount && changed < count; ++n, ++changed) scn.sro(n).defense ^= 1;
}

void BM_ListSixThousandChanges(benchmark::State& state) {
    // A copy of the sample saved with the changes: its first save keeps the
    // originals as the .bak pair the window compares with.
    const std::filesystem::path folder = bench::SampleFolder().string() + "-changed";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(bench::SampleFolder(), folder);
    GameSession edited = LoadSession(folder);
    ChangeFields(edited.data.scn[0], kChangedFields);
    GSub_SaveSndata(edited);
    Document document(LoadSession(folder));
    ChangesWindow window(document, [](int, const std::string&, int) {}, nullptr);
    for (auto _ : state) {
        window.GSub_OutChanges();
        benchmark::DoNotOptimize(window.findChild<QListWidget*>(QStringLiteral("lstChanges"))->count());
    }
    state.counters["lines"] = window.findChild<QListWidget*>(QStringLiteral("lstChanges"))->count();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ListSixThousandChanges)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return orvel::bench::RunBenchmarks(argc, argv);
}
