#pragma once
// A race on the bare race scene with the neighbours its completion books into: the save manager
// with the player and statistics records (in a temporary folder), the tuning table, the
// metagame manager, the results and infinite leaderboard pages, the title page and the race
// types. The record is prepared by each test; Finish ends the race as the human's place says.
#include <memory>
#include <vector>

#include "core/Main.h"
#include "tests/data/RegisteredNeighbours.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/title/cTitleScreen.h"
#include "tests/race/BareRace.h"
#include "race/types/cRaceTypeManager.h"
#include "social/leagues/cInfiniteLeaderboardScreen.h"
#include "tests/support/TempDir.h"

namespace race_scene {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eFTUETypes;
using Enums::eIsland;
using Enums::eRaceTypes;

// Every tutorial step done and the intro seen.
inline void VeteranRecord(Record& r) {
    for (int i = 0; i < static_cast<int>(eFTUETypes::COUNT); ++i) r.SetFTUETypeComplete(static_cast<eFTUETypes>(i), true);
}

class CompletionFixture : public BareRace {
protected:
    void SetUp() override {
        BareRace::SetUp();
        engine::Application::SetDataPath(m_Dir.Path());
        Brakken::BrakkenApp::SetDataFolders(m_Dir.Path() / "files", std::nullopt);
        engine::PlayerPrefs::DeleteAll();
        saves = std::make_unique<data_test::CountedSaves>(true);
        tuning = data_test::Register<cTweakablesManager>("Tweakables");
        metagame = data_test::Register<cMetagameManager>("Metagame");
        results = data_test::Register<cResultsScreen>("Results");
        leaderboard = data_test::Register<cInfiniteLeaderboardScreen>("InfiniteLeaderboard");
        title = data_test::Register<cTitleScreen>("Title");
        types = data_test::Register<cRaceTypeManager>("RaceTypes");
        RunFrames(1);
        VeteranRecord(Player());
        ai->m_nActivePlayers = 2;
        FakeMakerSdk::ClearJournal();  // the events of the race to come
    }
    void TearDown() override {
        saves.reset();
        BareRace::TearDown();
        engine::PlayerPrefs::DeleteAll();
        Brakken::BrakkenApp::ClearDataFolders();
    }

    static Record& Player() { return *Main::SaveDataPlayer(); }

    // Ends a running race with the human at `place` (0: not finished) and `coins` collected.
    void Finish(int place, bool success, int coins = 0) {
        race->m_RaceState = cRaceManager::eRaceStates::RACING;
        racers[0]->m_nFinishPosition = place;
        race->SetCoins(coins);
        race->RaceComplete(success);
    }

    // The events sent with this id.
    static std::vector<FakeMakerSdk::AnalyticsEvent> Events(const std::string& eid) { return FakeMakerSdk::Events(eid); }

    testing_support::TempDir m_Dir;
    std::unique_ptr<data_test::CountedSaves> saves;
    cTweakablesManager* tuning = nullptr;
    cMetagameManager* metagame = nullptr;
    cResultsScreen* results = nullptr;
    cInfiniteLeaderboardScreen* leaderboard = nullptr;
    cTitleScreen* title = nullptr;
    cRaceTypeManager* types = nullptr;
};

}  // namespace race_scene
