#pragma once
// The chest model on real save files: the save manager with the player record in a save folder,
// the cloud-save data manager (with the stand-in back end), the metagame manager and the
// chest-opening page, on a fixed clock with a seeded random source. The analytics events sent
// are kept.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Main.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Random.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeUserStateService.h"
#include "platform/sdk/VmSDK.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cCelebrationScreen.h"
#include "tests/data/RegisteredNeighbours.h"
#include "tests/data/save/SaveFolderTest.h"

namespace chest_test {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Enums::eChestSlot;
using Enums::eChestSource;
using Enums::eChestTimer;
using Enums::eChestType;
using Enums::eFTUETypes;
using Enums::eIsland;
using Enums::eJetski;

// Every tutorial step done.
inline void Veteran(Record& record) {
    for (int i = 0; i < static_cast<int>(eFTUETypes::COUNT); ++i) record.SetFTUETypeComplete(static_cast<eFTUETypes>(i), true);
}

class ChestFixture : public save_test::SaveFolderTest {
protected:
    static constexpr int kSeed = 37;

    void SetUp() override {
        SaveFolderTest::SetUp();
        FakeUserStateService::Install();
    }
    void TearDown() override {
        saves.reset();
        SaveFolderTest::TearDown();
    }

    // A launch of the game on the save folder: the records load at the save manager's first
    // frame, then `prepare` adjusts the record before the metagame manager's first frame, which
    // runs last.
    void Start(const std::function<void(Record&)>& prepare = {}) {
        Load();
        if (prepare) prepare(Player());
        engine::Random::InitState(kSeed);
        metagame = data_test::Register<cMetagameManager>("Metagame");
        celebration = data_test::Register<cCelebrationScreen>("Celebration");
        RunFrames(1);
    }
    // The records alone, read from the save folder as a new launch reads them.
    void Load() {
        saves.reset();
        engine::World::Get().Reset();
        Main::ResetForTests();
        FakeUserStateService::Install();
        saves = std::make_unique<data_test::CountedSaves>(true);
        data_test::Register<cCloudSaveDataManager>("Cloud");
        RunFrames(1);
    }

    // The save files gone, as on a new device.
    void Forget() {
        std::filesystem::remove_all(Reliable());
        std::filesystem::create_directories(Reliable());
    }

    static Record& Player() { return *Main::SaveDataPlayer(); }
    static engine::DateTime Date(eChestTimer timer) { return *engine::DateTime::FromBinary(Player().GetChestDate(timer)); }
    static double SecondsFromNow(eChestTimer timer) { return Date(timer).SecondsSince(engine::Clock::Now()); }

    // Opens the chest in the slot with the source as a feature does.
    void Open(eChestSlot slot, eChestSource source = eChestSource::BUY) {
        metagame->SetSlotToOpen(slot, source);
        celebration->OpenChest();
    }

    // The analytics events with that id the SDK stand-in received since the last launch.
    static std::vector<FakeMakerSdk::AnalyticsEvent> Events(const std::string& eid) { return FakeMakerSdk::Events(eid); }

    std::unique_ptr<data_test::CountedSaves> saves;
    cMetagameManager* metagame = nullptr;
    cCelebrationScreen* celebration = nullptr;
};

}  // namespace chest_test
