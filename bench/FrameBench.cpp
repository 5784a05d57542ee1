// The cost of one empty frame of the game scene with the registry filled: the scene
// "Main" is loaded and run for a few frames (every Start has run), then World::Tick is
// measured on its own. The same for a frame of the character carousel standing still: its eight
// riders spawned, the entry over, no move running; of the garage and the title; and for a home
// island with its rider.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScene.h"

#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "progression/characters/cCharacterSelectScreen.h"
#include "progression/islands/cIsland.h"

namespace {

void BM_GameSceneEmptyFrame(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(10);
    for (auto _ : state) world.Tick();
    EndBenchScene();
}
BENCHMARK(BM_GameSceneEmptyFrame);

// Enters the game state, lets its page come in and times the frames that follow, standing still;
// `ready` says whether the page came in.
void StillPageFrames(benchmark::State& state, cGameManager::eState gameState, const char* what, bool (*ready)()) {
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(10);
    Main::GameManager->StartState(gameState);
    world.RunFrames(120);
    if (!ready()) {
        const std::string error = std::string(what) + " did not come in";
        state.SkipWithError(error.c_str());
        EndBenchScene();
        return;
    }
    for (auto _ : state) world.Tick();
    EndBenchScene();
}

void BM_CharacterCarouselFrame(benchmark::State& state) {
    StillPageFrames(state, cGameManager::CHARACTER_SELECT_DISPLAY, "the character carousel", [] {
        const cCharacterSelectScreen* select = Main::CharacterSelectScreen.get();
        return select && select->m_bTransitionedIn && select->m_fTravelProgress >= 1;
    });
}
BENCHMARK(BM_CharacterCarouselFrame);

// A frame of the garage standing still on the equipped jetski.
void BM_JetskiGarageFrame(benchmark::State& state) {
    StillPageFrames(state, cGameManager::JETSKI_SELECT, "the garage", [] {
        cUIManager* ui = Main::UIManager.get();
        return ui && ui->IsPageActive(cPage::JETSKI_SELECT_SCREEN);
    });
}
BENCHMARK(BM_JetskiGarageFrame);

// A frame of the game scene with a home island shown: its rider and jetski on it, the entry over,
// the rider fidgeting now and then.
void BM_HomeIslandFrame(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(10);
    engine::GameObject* root = engine::Prefab::Instantiate(std::string("Houses/Ruko_Home"));
    cIsland* island = root ? root->GetComponent<cIsland>() : nullptr;
    if (!island) {
        state.SkipWithError("the island did not load");
        EndBenchScene();
        return;
    }
    island->SetIslandEnabled(true);
    island->ToggleJetski(true);
    island->ToggleCharacter(true, true, false);
    world.RunFrames(120);
    for (auto _ : state) world.Tick();
    EndBenchScene();
}
BENCHMARK(BM_HomeIslandFrame);

// A frame of the title standing still while it regenerates vitality (its counter and countdown
// written, the chest marker and gift box checked), for a player past the tutorial.
void BM_TitleFrame(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(10);
    if (auto* record = Main::SaveDataPlayer()) {
        record->SetShownIntroScene();
        for (int i = 0; i < static_cast<int>(Enums::eFTUETypes::COUNT); ++i)
            record->SetFTUETypeComplete(static_cast<Enums::eFTUETypes>(i), true);
        record->SetVitalitys(10);
        engine::PlayerPrefs::SetInt("saveVitalitysKey", 10);
    }
    // The session's first title entry brings the one-off pages of the day (offers, gifts): they
    // are put away and the title entered again, as a later entry of the session shows it.
    cUIManager* ui = Main::UIManager.get();
    Main::GameManager->StartState(cGameManager::TITLE_SCREEN);
    world.RunFrames(120);
    for (int id = 0; ui && id < cPage::PAGE_COUNT; ++id) {
        const auto page = static_cast<cPage::ePage>(id);
        if (page != cPage::TITLE_SCREEN && !cUIManager::IsOverlayPage(page) && ui->TryGetPage(page) && ui->IsPageActive(page))
            ui->HidePage(page);
    }
    Main::GameManager->StartState(cGameManager::TITLE_SCREEN);
    world.RunFrames(120);
    if (!ui || !ui->IsPageActive(cPage::TITLE_SCREEN)) {
        state.SkipWithError("the title did not come in");
        EndBenchScene();
        return;
    }
    for (auto _ : state) world.Tick();
    EndBenchScene();
}
BENCHMARK(BM_TitleFrame);

}  // namespace
