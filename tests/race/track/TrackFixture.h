#pragma once
// The track's part of the game scene, built in a fresh deterministic world: the player record
// and statistics, the tuning table from its shipped template, the race manager with the race-type
// and AI managers, three racers (the human and two AI opponents), the phased renderer, the
// infinite-mode data, and the track manager with the object pools on the shipped content. The
// wall clock and the shared random generator are fixed, so a test sees the same draws every run.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Random.h"
#include "presentation/scenery/cPhasedRender.h"
#include "race/ai/cAIManager.h"
#include "race/track/cObjectPool.h"
#include "race/track/cObjectPooling.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/types/cRaceTypeManager.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"
#include "tests/support/WorldFixture.h"

namespace track_test {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Enums::eFTUETypes;
using Enums::eIsland;
using Enums::eRaceTypes;

inline void SetTutorialDone(Record& record, bool done = true) {
    for (int i = 0; i < static_cast<int>(eFTUETypes::COUNT); ++i) record.SetFTUETypeComplete(static_cast<eFTUETypes>(i), done);
}

inline void SetRaceType(Record& record, eRaceTypes type) {
    record.SetRacesSinceNonNormalRaceType(1000);
    record.SetNextRaceType(type);
}

class TrackFixture : public testing_support::WorldFixture {
protected:
    // 2024-03-10 12:00:00 local time.
    static constexpr int kSeed = 1234;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0)->Ticks(), 0);
        engine::Random::InitState(kSeed);
    }
    void TearDown() override {
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }

    // The scene, with the record prepared by `prepare` before any manager's first frame.
    void Build(const std::function<void(Record&)>& prepare) {
        auto* save = engine::GameObject::Create("SaveData");
        save->AddComponent<cSaveDataComponent_Player>();
        save->AddComponent<cSaveDataComponent_Stats>();
        SetTutorialDone(Player());
        prepare(Player());
        engine::Prefab::Instantiate(std::string(cTweakablesManager::PREFAB_PATH));
        auto* race = engine::GameObject::Create("RaceManager");
        race->AddComponent<cRaceManager>();
        race->AddComponent<cRaceTypeManager>();
        race->AddComponent<cAIManager>();
        for (auto who : {Enums::eAIPlayers::NOT_SET, Enums::eAIPlayers::AI_1, Enums::eAIPlayers::AI_2}) {
            auto* g = engine::GameObject::Create("Racer " + engine::EnumToString(who));
            g->SetActive(false);
            g->AddComponent<cPlayerController>()->m_AIPlayer = who;
            g->SetActive(true);
        }
        engine::GameObject::Create("Camera")->AddComponent<cPhasedRender>();
        engine::Prefab::Instantiate(std::string("Track/InfiniteModeData"));
        auto* track = engine::GameObject::Create("TrackManager");
        track->AddComponent<cTrackManager>();
        track->AddComponent<cObjectPooling>();
        RunFrames(1);
    }
    void Build() {
        Build([](Record&) {});
    }

    static Record& Player() { return *Main::SaveDataPlayer(); }
    static cTrackManager& Track() { return *Main::TrackManager; }
    static cObjectPooling& Pools() { return *Main::ObjectPooling; }
    static cRaceManager& Race() { return *Main::RaceManager; }
    static cPhasedRender& Phased() { return *Main::PhasedRender; }
    static cPlayerController& Racer(int slot) { return *Race().m_PlayerControllers[static_cast<size_t>(slot)]; }

    // The names of the track's sets, in track order.
    static std::vector<std::string> SetNames() {
        std::vector<std::string> names;
        for (const auto& entry : Track().m_TrackSets) names.push_back(Track().m_SetData.m_Sets[static_cast<size_t>(entry.m_nSetIndex)].m_Name);
        return names;
    }

    // Every pool holds every object it made: nothing is out on loan.
    static std::map<std::string, int> LentObjects() {
        std::map<std::string, int> lent;
        for (auto* list : {&Pools().m_IslandObjectPools, &Pools().m_BossIslandObjectPools})
            for (const auto& pool : *list)
                if (pool->LentCount() != 0) lent[ObjectTypes::Name(pool->m_ObjectType)] = pool->LentCount();
        return lent;
    }

    // Moves all three racers to z (and the AI racers' racing state).
    static void PlaceRacers(float z, bool aiRacing = true) {
        for (int slot = 0; slot < 3; ++slot) {
            Racer(slot).transform().setLocalPosition({0, 0, z});
            Racer(slot).m_bRacing = slot == 0 || aiRacing;
        }
    }
};

}  // namespace track_test
