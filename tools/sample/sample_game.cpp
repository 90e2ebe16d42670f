#include "sample/sample_game.h"

#include <system_error>

#include "archive/error.h"
#include "archive/files.h"
#include "game/game_folder.h"
#include "operations/relation.h"
#include "sample/sample_crests.h"
#include "sample/sample_records.h"

namespace orvel {

namespace {

// The tables hold six scenarios; the editor names them.
constexpr int kSampleScenarios = 6;

void BuildScenario(const sample::Catalog& catalog, int index, SampleGame& game) {
    const sample::ScenarioPlan plan = sample::MakeScenarioPlan(catalog, index);
    typSCN scn;
    sample::FillLands(catalog, plan, scn);
    sample::FillHouses(catalog, plan, scn);
    sample::FillBushou(catalog, plan, scn);
    // After the generals, whose values the treasures and ranks raise.
    sample::FillItems(catalog, plan, scn);
    typTIK tik = sample::BuildAppearances(catalog, plan);
    sample::FillHeader(plan, tik.count(), scn);
    // As a save would leave them, so the model equals what loading the files gives.
    Sub_UpdateRelation(scn);
    game.scn.push_back(std::move(scn));
    game.tik.push_back(std::move(tik));
}

}  // namespace

SampleGame BuildSampleGame() {
    const sample::Catalog& catalog = sample::GetCatalog();
    SampleGame game;
    for (int index = 0; index < kSampleScenarios; ++index) BuildScenario(catalog, index, game);
    game.kamon = sample::BuildSampleKamon();
    return game;
}

void WriteSampleGame(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw OrvelError("フォルダを作成できません: " + dir.string() + " (" + error.message() + ")", "WriteSampleGame");
    SampleGame game = BuildSampleGame();
    GSub_SaveSndata(game.scn, game.tik, dir);
    GSub_SaveFile(game.kamon, ProgramPath(dir, kKamonFile));
}

}  // namespace orvel
