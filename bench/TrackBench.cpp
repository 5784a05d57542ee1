// The track on the game scene "Main" with the shipped content, for a returning player with every
// feature unlocked: generating a whole track (clearing the last one, laying the first scenery and
// the start line, composing the set list with its coin groups and power-ups), and one streaming
// frame at race speed (30 units per second at 60 frames per second) on an infinite track, which
// spreads the cost of placing and taking back sets and scenery over the frames as a race does.
// Targets: generation under 1 ms, a streaming frame under 5 us on average.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"

namespace {

// The game scene with three racers and a player record that has seen every tutorial and won
// enough races for every feature; null (and the benchmark skipped) when the scene is missing.
cTrackManager* PrepareRace(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Exception);
    if (!LoadBenchScene(state)) return nullptr;
    engine::World& world = engine::World::Get();
    world.RunFrames(2);
    auto* record = Main::SaveDataPlayer();
    cTrackManager* track = Main::TrackManager.get();
    if (!record || !track) {
        state.SkipWithError("the game scene has no player record or track manager");
        return nullptr;
    }
    for (int i = 0; i < static_cast<int>(Enums::eFTUETypes::COUNT); ++i)
        record->SetFTUETypeComplete(static_cast<Enums::eFTUETypes>(i), true);
    record->SetNumberOfRaceSuccess(20);
    record->SetTrackDifficulty(3);
    for (auto who : {Enums::eAIPlayers::NOT_SET, Enums::eAIPlayers::AI_1, Enums::eAIPlayers::AI_2}) {
        engine::GameObject* racer = engine::GameObject::Create("Racer");
        racer->SetActive(false);
        racer->AddComponent<cPlayerController>()->m_AIPlayer = who;
        racer->SetActive(true);
        racer->GetComponent<cPlayerController>()->m_bRacing = true;
    }
    world.RunFrames(1);
    return track;
}

void Finish() { EndBenchScene(); }

void BM_GenerateTrack(benchmark::State& state) {
    cTrackManager* track = PrepareRace(state);
    if (!track) return;
    for (auto _ : state) {
        track->GenerateInitialTrack();
        benchmark::DoNotOptimize(track->m_TrackSets.data());
    }
    state.counters["sets"] = static_cast<double>(track->m_TrackSets.size());
    Finish();
}
BENCHMARK(BM_GenerateTrack)->Unit(benchmark::kMicrosecond);

void BM_StreamingFrame(benchmark::State& state) {
    cTrackManager* track = PrepareRace(state);
    if (!track) return;
    cRaceManager* race = Main::RaceManager.get();
    std::vector<engine::Transform*> racers;
    for (auto& slot : race->m_PlayerControllers) racers.push_back(&slot->transform());
    constexpr float kStep = 30.0f / 60.0f;
    float z = 0;
    auto restart = [&] {
        z = 0;
        for (auto* t : racers) t->setLocalPosition({0, 0, 0});
        track->GenerateInitialTrack();
        track->m_bInfiniteTrack = true;
    };
    restart();
    for (auto _ : state) {
        z += kStep;
        for (auto* t : racers) t->setLocalPosition({0, 0, z});
        track->Update();
        if (z > 20000.0f) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    Finish();
}
BENCHMARK(BM_StreamingFrame)->Unit(benchmark::kNanosecond);

}  // namespace
