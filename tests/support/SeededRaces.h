#pragma once
// Whole races of the game scene on generated tracks, one per seed, to measure how often the AI
// racers finish: the player's racer is driven by the autopilot, both opponents race at the
// default difficulty (offsets 0, loadout score 0), and the completing time is stretched so that
// everybody races to the line after the first finish. A racer that touches an indestructible
// hazard head-on (its x strictly inside the hazard, not invincible) counts as crashed, which is
// the contact that kills a racer; a racer that dies counts as crashed as well. When the player's
// racer dies the track grows no further, so the race ends there: an opponent still racing then
// counts as stopped.
//
// Header only: the benchmark and the race tests include it, with the game scene already booted
// at the title (the record is the registered player's).
#include <array>
#include <functional>
#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider.h"
#include "engine/utilities/Random.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"
#include "data/tuning/cTweakablesManager.h"

namespace testing_support {

struct sSeededRace {
    // The autopilot (the player's racer) and the two opponents.
    std::array<bool, 3> finished{};
    std::array<bool, 3> crashed{};
    std::array<bool, 3> stopped{};
    std::array<float, 3> finishTime{};
    int trackLength = 0;
};

// What a seeded race is: a veteran's race of a type, or one of the two competitive tutorial
// races (COMPETITIVE_RACING_01 or _02, with the tutorial's opponents).
struct sRaceKind {
    Enums::eFTUETypes tutorialRace = Enums::eFTUETypes::COUNT;
    Enums::eRaceTypes raceType = Enums::eRaceTypes::NORMAL;
};

struct sFinishRates {
    int races = 0;
    int autopilotFinished = 0;
    int opponentRaces = 0;
    int opponentsFinished = 0;
    void Add(const sSeededRace& race) {
        ++races;
        autopilotFinished += race.finished[0] ? 1 : 0;
        opponentRaces += 2;
        opponentsFinished += (race.finished[1] ? 1 : 0) + (race.finished[2] ? 1 : 0);
    }
    double Autopilot() const { return races ? static_cast<double>(autopilotFinished) / races : 0; }
    double Opponents() const { return opponentRaces ? static_cast<double>(opponentsFinished) / opponentRaces : 0; }
};

class SeededRaces {
public:
    static constexpr double MAX_RACE_SECONDS = 150;

    // One race with this seed; the scene must be at rest at the title. `eachFrame` runs after
    // every frame of the race.
    static sSeededRace Run(int seed, sRaceKind kind = {}, const std::function<void()>& eachFrame = {}) {
        engine::World& world = engine::World::Get();
        PrepareRecord(seed, kind);
        engine::Random::InitState(seed);
        cGameManager* game = Main::GameManager.get();
        cRaceManager* race = Main::RaceManager.get();
        if (!game || !race) return {};
        game->StartState(cGameManager::PREPARING_RACE);
        race->m_fCompletingTime_Success = race->m_fCompletingTime_Fail = race->m_fCompletingTime_Survival =
            static_cast<float>(MAX_RACE_SECONDS);
        std::array<cPlayerController*, 3> racers{race->Racer(Enums::eAIPlayers::NOT_SET),
                                                 race->Racer(Enums::eAIPlayers::AI_1),
                                                 race->Racer(Enums::eAIPlayers::AI_2)};
        if (racers[0]) racers[0]->AddAiComponent();

        sSeededRace result;
        result.trackLength = race->m_nTrackLength;
        for (double t = 0; t < 10 && !race->IsRacing(); t += 1.0 / 60.0) world.RunFrames(1);
        for (double t = 0; t < MAX_RACE_SECONDS && race->m_RaceState != cRaceManager::eRaceStates::FINISHED; t += 1.0 / 60.0) {
            world.RunFrames(1);
            if (eachFrame) eachFrame();
            bool anyRacing = false;
            for (size_t i = 0; i < racers.size(); ++i) {
                cPlayerController* racer = racers[i];
                if (!racer) continue;
                if (racer->m_bRacing && !result.crashed[i] && HitsIndestructibleHazard(*racer)) result.crashed[i] = true;
                if (racer->GetFinishPosition() == 0) result.crashed[i] = true;
                anyRacing = anyRacing || (racer->m_bRacing && !result.crashed[i]);
            }
            if (!anyRacing || (racers[0] && racers[0]->GetFinishPosition() == 0)) break;
        }
        for (size_t i = 0; i < racers.size(); ++i) {
            result.finished[i] = racers[i] && racers[i]->m_bCrossedFinishLine && !result.crashed[i];
            result.stopped[i] = racers[i] && !result.finished[i] && !result.crashed[i];
            result.finishTime[i] = racers[i] && racers[i]->m_bCrossedFinishLine ? race->GetFinalRaceTime(static_cast<Enums::eAIPlayers>(static_cast<int>(i) - 1)) : 0;
        }
        if (race->m_RaceState != cRaceManager::eRaceStates::FINISHED) race->RaceQuit();
        for (int f = 0; f < 120 && game->m_State != cGameManager::TITLE_SCREEN; ++f) world.RunFrames(1);
        if (game->m_State != cGameManager::TITLE_SCREEN) game->StartState(cGameManager::TITLE_SCREEN);
        world.RunFrames(90);
        return result;
    }

    // The veteran player of a normal race (or the kind's) on a track of difficulty seed modulo
    // the patterns, with no recent results and the loadout score 0.
    static void PrepareRecord(int seed, sRaceKind kind = {}) {
        auto* record = Main::SaveDataPlayer();
        if (!record) return;
        using Enums::eFTUETypes;
        for (int i = 0; i < static_cast<int>(eFTUETypes::COUNT); ++i)
            record->SetFTUETypeComplete(static_cast<eFTUETypes>(i), true);
        if (kind.tutorialRace == eFTUETypes::COMPETITIVE_RACING_01)
            record->SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01, false);
        if (kind.tutorialRace == eFTUETypes::COMPETITIVE_RACING_01 || kind.tutorialRace == eFTUETypes::COMPETITIVE_RACING_02)
            record->SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02, false);
        const cTweakablesManager* tuning = Main::TweakablesManager.get();
        // The race type comes once enough normal races have been run since the last other one.
        const bool typed = kind.raceType != Enums::eRaceTypes::NORMAL;
        record->SetRacesSinceNonNormalRaceType(typed ? cTweakablesManager::RegisteredOrDefaults().m_NormalRacesBeforeRaceType : 0);
        if (typed) record->SetNextRaceType(kind.raceType);
        const int patterns = tuning ? static_cast<int>(tuning->m_TrackDifficultyPatterns.size()) : 1;
        record->SetTrackDifficulty(patterns > 0 ? seed % patterns : 0);
        for (auto& result : record->GetRaceResults()) result = -1;
        record->SetAIJetskiLoadoutOffset(0);
        if (cAIDifficultyManager* difficulty = Main::AIDifficultyManager.get()) difficulty->CalculateOffsets();
    }

    // The racer's body overlaps an indestructible hazard's volume with its x strictly inside it
    // (at the edge it would be a side bump), and the racer is not invincible.
    static bool HitsIndestructibleHazard(const cPlayerController& racer) {
        const engine::Collider* body = racer.GetComponent<engine::Collider>();
        const cTrackManager* track = Main::TrackManager.get();
        if (!body || !track || racer.IsInvinsible()) return false;
        const engine::Bounds me = body->bounds();
        const float x = racer.transform().position().x;
        for (const auto& ref : track->m_ActiveFurnitureObjects) {
            const cSpawnableObject* obj = ref.get();
            if (!obj || !obj->IsActive()) continue;
            for (const auto& c : obj->m_Colliders) {
                const engine::Collider* collider = c.get();
                if (!collider || !collider->enabled() || !collider->gameObject().activeInHierarchy() ||
                    !collider->gameObject().CompareTag("Collision_Indestructable"))
                    continue;
                const engine::Bounds box = collider->bounds();
                if (box.Intersects(me) && x > box.min().x && x < box.max().x) return true;
            }
        }
        return false;
    }
};

}  // namespace testing_support
