// The remote-data record and component: the three kinds of text, the slot bounds, the
// full save after every setter, the save hooks and a round trip through a real save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_RemoteData.h"
#include "tests/data/RegisteredNeighbours.h"
#include "data/save/cSaveDataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"
#include "platform/framework/BrakkenApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using RemoteData = cSaveDataComponent_RemoteData::cSaveDataRemoteData;
using Brakken::BrakkenApp;
using Brakken::SaveData::cSaveDataManager;

namespace {

// The records on their own, with a registered save manager counting the full saves.
class RemoteDataRecordTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        m_Saves = std::make_unique<data_test::CountedSaves>();
        RunFrames(1);
    }
    void TearDown() override {
        // The counter was created after the world was set up, so it is released before the world
        // is torn down.
        m_Saves.reset();
        WorldFixture::TearDown();
    }
    int Saves() const { return m_Saves->count; }
    std::unique_ptr<data_test::CountedSaves> m_Saves;
};

TEST_F(RemoteDataRecordTest, AFreshRecordHoldsTenEmptySlotsAndEmptyTexts) {
    RemoteData record;
    EXPECT_EQ(record.GetAppConfiguration(), "");
    EXPECT_EQ(record.GetCDNURLConfiguration(), "");
    ASSERT_EQ(record.m_CDNConfigurations.size(), 10u);
    for (int type = 0; type < 10; ++type) EXPECT_EQ(record.GetCDNConfiguration(type), "") << type;
}

TEST_F(RemoteDataRecordTest, EverySetterStoresItsTextAndSavesTheGame) {
    RemoteData record;
    record.SetAppConfiguration("{\"cC\":{}}");
    record.SetCDNURLConfiguration("[]");
    record.SetCDNConfiguration(7, "[{\"jI\":\"JETSKI_1\"}]");
    EXPECT_EQ(record.GetAppConfiguration(), "{\"cC\":{}}");
    EXPECT_EQ(record.GetCDNURLConfiguration(), "[]");
    EXPECT_EQ(record.GetCDNConfiguration(7), "[{\"jI\":\"JETSKI_1\"}]");
    // Three setters, three full saves: calls made one after another are not gathered into one.
    EXPECT_EQ(Saves(), 3);
}

TEST_F(RemoteDataRecordTest, TypesOutsideTheSlotsReadEmptyAndWriteNothingButStillSave) {
    RemoteData record;
    record.SetCDNConfiguration(0, "[0]");
    // Valid slots are 0 to 9, so 10 and -1 are the nearest wrong types, and the two ends of the
    // int range would expose an overflow in the bounds check. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    for (int type : {10, 11, -1, -2147483647 - 1, 2147483647}) {
        record.SetCDNConfiguration(type, "[1]");
        EXPECT_EQ(record.GetCDNConfiguration(type), "") << type;
    }
    // One accepted call and five refused ones make six saves: the save does not depend on whether
    // the text was stored.
    EXPECT_EQ(Saves(), 6);
    // No refused type may land in a real slot. Wrapping or clamping would show here, for example
    // -1 ending up in slot 9 or 10 overwriting the "[0]" in slot 0.
    for (int type = 1; type < 10; ++type) EXPECT_EQ(record.GetCDNConfiguration(type), "") << type;
    EXPECT_EQ(record.GetCDNConfiguration(0), "[0]");
}

TEST_F(RemoteDataRecordTest, TheBoundIsTheLengthOfTheSlotArrayTheRecordHas) {
    RemoteData record;
    record.m_CDNConfigurations.assign(3, "");  // as written by a file with three slots
    record.SetCDNConfiguration(2, "[2]");
    // Type 3 would fit a record of ten slots, but this one has three, 0 to 2. The text is dropped
    // and the array is not extended.
    record.SetCDNConfiguration(3, "[3]");
    EXPECT_EQ(record.GetCDNConfiguration(2), "[2]");
    EXPECT_EQ(record.GetCDNConfiguration(3), "");
    EXPECT_EQ(record.m_CDNConfigurations.size(), 3u);
}

TEST_F(RemoteDataRecordTest, ResetEmptiesEveryTextWhateverTheNumberOfSlots) {
    RemoteData record;
    record.m_AppConfiguration = "a";
    record.m_CDNURLConfiguration = "b";
    // Twelve slots, more than a fresh record has, show that the reset goes by the actual length
    // and not by ten.
    record.m_CDNConfigurations.assign(12, "c");
    record.ResetToDefault();
    EXPECT_EQ(record.m_AppConfiguration, "");
    EXPECT_EQ(record.m_CDNURLConfiguration, "");
    // The slots are optional texts. After a reset they hold an empty text rather than no value,
    // and the length of twelve is kept.
    EXPECT_EQ(record.m_CDNConfigurations, std::vector<std::optional<std::string>>(12, std::string()));
}

// Works with the real save manager on a temporary folder, so that a text can be followed from the
// setter to the file and back into a newly created component.
class RemoteDataFileTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        // Preferences are static as well, so leftovers from an earlier test are removed before the
        // manager starts.
        engine::PlayerPrefs::DeleteAll();
        BrakkenApp::SetApplicationIdentifier("com.brakken.aqua2");
        std::filesystem::create_directories(m_Dir.Path() / "files");
        BrakkenApp::SetDataFolders(m_Dir.Path() / "files", std::nullopt);
    }
    void TearDown() override {
        // The components go first, while Main and the data folders they were started with are
        // still in place.
        engine::World::Get().Reset();
        Main::ResetForTests();
        BrakkenApp::ClearDataFolders();
        // The callbacks are static members. Emptying them keeps handlers added during one test
        // from being called in the next.
        cSaveDataManager::OnGameDataStart = {};
        cSaveDataManager::OnGameDataLoaded = {};
        cSaveDataManager::OnGameDataSaved = {};
        WorldFixture::TearDown();
    }
    // A game start: the save object with the remote-data component, then the first frame.
    cSaveDataComponent_RemoteData* Start() {
        // Throws away everything held in memory, including the component of an earlier Start,
        // whose pointer must not be used afterwards. What a second Start finds can therefore only
        // come from what was stored outside the world.
        engine::World::Get().Reset();
        Main::ResetForTests();
        auto* go = engine::GameObject::Create("SaveData");
        go->AddComponent<cSaveDataManager>();
        auto* remote = go->AddComponent<cSaveDataComponent_RemoteData>();
        // The key becomes part of the file name, here bksvg01_RemoteData.bkg. Key and encryption
        // are set before the frame runs, because the record has been loaded by the time Start
        // returns.
        remote->m_SaveKey = "RemoteData";
        remote->m_UseEncryption = true;
        RunFrames(1);
        return remote;
    }
    // Lives as long as the fixture, so the files outlast several Start calls within one test but
    // are not shared between tests.
    testing_support::TempDir m_Dir;
};

TEST_F(RemoteDataFileTest, TheTextsComeBackAtTheNextStart) {
    cSaveDataComponent_RemoteData* first = Start();
    EXPECT_EQ(Main::SaveDataComponentRemoteData.get(), first);
    first->GetSaveData().SetAppConfiguration("{\"gE\":{\"tTL\":900}}");
    first->GetSaveData().SetCDNURLConfiguration("[{\"t\":\"AQUA2_CHESTS_LOOT\",\"u\":\"http://127.0.0.1/x\"}]");
    // Uses slot 9, the last one, so that a list cut short on the way to the file or back would be
    // noticed.
    first->GetSaveData().SetCDNConfiguration(9, "[{\"uG\":0,\"cPJ\":4}]");
    // The file has to be on disk before the check below and before the next start reads it.
    Main::SaveDataManager->Flush();
    EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "files" / "bksvg01_RemoteData.bkg"));

    cSaveDataComponent_RemoteData* second = Start();
    EXPECT_EQ(second->GetSaveData().GetAppConfiguration(), "{\"gE\":{\"tTL\":900}}");
    EXPECT_EQ(second->GetSaveData().GetCDNURLConfiguration(),
              "[{\"t\":\"AQUA2_CHESTS_LOOT\",\"u\":\"http://127.0.0.1/x\"}]");
    EXPECT_EQ(second->GetSaveData().GetCDNConfiguration(9), "[{\"uG\":0,\"cPJ\":4}]");
    EXPECT_EQ(second->GetSaveData().m_CDNConfigurations.size(), 10u);
}

TEST_F(RemoteDataFileTest, DeletingTheSaveEmptiesEveryText) {
    cSaveDataComponent_RemoteData* first = Start();
    first->GetSaveData().SetCDNURLConfiguration("[]");
    first->GetSaveData().SetCDNConfiguration(1, "[]");
    // The deletion also empties the record in memory, so first reads empty without a restart. The
    // second start then shows that the texts do not return from disk either.
    Main::SaveDataManager->DeleteSave();
    EXPECT_EQ(first->GetSaveData().GetCDNURLConfiguration(), "");
    EXPECT_EQ(first->GetSaveData().GetCDNConfiguration(1), "");

    cSaveDataComponent_RemoteData* second = Start();
    EXPECT_EQ(second->GetSaveData().GetCDNURLConfiguration(), "");
    EXPECT_EQ(second->GetSaveData().GetCDNConfiguration(1), "");
}

}  // namespace
