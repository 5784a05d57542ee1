// The player, statistics and achievements records through the save manager and real
// files: a full save, a new start that loads them, and the load-time repairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Achievements.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"
#include "engine/nrbf/Nrbf.h"
#include "platform/framework/BrakkenApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/data/save/SaveFolderTest.h"

using Brakken::BrakkenApp;
using Brakken::SaveData::cSaveDataComponent_Achievements;
using Brakken::SaveData::cSaveDataManager;
using Player = cSaveDataComponent_Player::cSaveDataPlayer;
using Stats = cSaveDataComponent_Stats;
namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

namespace {

// Pointers to the components of one start. They belong to the world, which the next Start()
// resets, so a Game must not be used after a later start. Tests then reach the records through
// Main again.
struct Game {
    cSaveDataManager* manager = nullptr;
    cSaveDataComponent_Player* player = nullptr;
    cSaveDataComponent_Stats* stats = nullptr;
    cSaveDataComponent_Achievements* achievements = nullptr;
};

// Start() plays the part of launching the game. It discards everything in memory but leaves the
// files in the test's folder, so calling it twice in a test shows what really survives through the
// files.
class SaveRecordsFileTest : public save_test::SaveFolderTest {
protected:

    // A fresh start: the save object with its manager and three components, then the first frame.
    Game Start() {
        // The world and Main are both cleared before anything is built, so values found afterwards
        // come from the files or the defaults and not from the previous start.
        engine::World::Get().Reset();
        Main::ResetForTests();
        Game g;
        engine::GameObject* go = engine::GameObject::Create("SaveData");
        g.manager = go->AddComponent<cSaveDataManager>();
        g.player = go->AddComponent<cSaveDataComponent_Player>();
        // The key becomes part of the file name, here bksvg01_player.bkg. It is set before the
        // first frame, because the records are loaded by the time that frame has run.
        g.player->m_SaveKey = "player";
        g.stats = go->AddComponent<cSaveDataComponent_Stats>();
        g.stats->m_SaveKey = "stats";
        // Encryption is switched on here for the statistics alone. The player record keeps its
        // default, which lets a test below write that file as plain NRBF bytes.
        g.stats->m_UseEncryption = true;
        g.achievements = go->AddComponent<cSaveDataComponent_Achievements>();
        g.achievements->m_SaveKey = "achievements";
        engine::World::Get().RunFrames(1);
        return g;
    }
};

TEST_F(SaveRecordsFileTest, AFirstStartRepairsTheDefaults) {
    Game g = Start();
    // These compare addresses: Main hands out the component's own record, not a copy, so changes
    // made through Main are what gets saved.
    EXPECT_EQ(Main::SaveDataPlayer(), &g.player->GetSaveData());
    EXPECT_EQ(Main::SaveDataStats(), &g.stats->GetSaveData());
    EXPECT_EQ(Main::SaveDataAchievements(), &g.achievements->GetSaveData());
    // No file: FixSaveData still ran.
    EXPECT_EQ(Main::SaveDataPlayer()->WhatsNewVersion(), "4.0.1");
}

TEST_F(SaveRecordsFileTest, RecordsComeBackFromTheirFiles) {
    Game first = Start();
    Player& p = *Main::SaveDataPlayer();
    p.SetCoins(2500);
    p.SetGems(40);
    p.SetEnteredPlayerName("Kai \"the fast\"");
    p.PutChestInSlot(Enums::eChestSlot::SLOT_2, Enums::eChestType::GOLD, Enums::eIsland::SELVA);
    p.SetJetskiLevel(Enums::eJetski::JETSKI_9, 3);
    p.SetJetskiEquipped(Enums::eJetski::JETSKI_9);
    p.SetJetskiCustomisationLevel(Enums::eJetski::JETSKI_9, Enums::eCustomisationType::WAKE_TRAIL,
                                  Enums::eCutomisationLevel::LEVEL_3);
    p.SetJetskiPopupType(Enums::eJetski::JETSKI_12);
    // With this step complete, the load leaves the what's-new version alone. Otherwise the 3.9 set
    // next would be replaced by the app version at the second start.
    p.SetFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02, true);
    p.SetWhatsNewVersion("3.9");
    p.SetCoinMultiple(1.5f);
    // A marker held in memory only. Its absence after the restart proves that the record was
    // rebuilt and not carried over.
    p.m_AcknowledgedPayload = "only in this run";
    first.stats->SetTempStat(Stats::GLIDER_COLLECTED, 3, false);
    first.stats->CommitStatsToSaveData();  // saves everything
    // Set after the commit, so it stays a temporary value when SaveGame runs. The second start has
    // to drop it while keeping the committed 3.
    first.stats->SetTempStat(Stats::MAGNET_COLLECTED, 2, false);  // a race in progress
    first.achievements->SetAchievementProgress(
        cSaveDataComponent_Achievements::cAchievements::ACHIEVEMENT_2, 0.4f, false);
    first.manager->SaveGame();
    // Flushing first means the files are looked for only once pending writes are done.
    first.manager->Flush();
    const std::int64_t stamp = Main::SaveDataPlayer()->GetTimeStamp();
    // The clock is fixed, so the stamp can be compared exactly.
    EXPECT_EQ(stamp, engine::Clock::Now().ToBinary());
    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_player.bkg"));
    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_stats.bkg"));
    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_achievements.bkg"));

    // Moving the clock an hour on separates a stamp read from the file from one made at the second
    // start.
    engine::Clock::Advance(3600);
    Start();
    Player& q = *Main::SaveDataPlayer();
    EXPECT_EQ(q.Coins(), 2500);
    EXPECT_EQ(q.Gems(), 40);
    EXPECT_EQ(q.EnteredPlayerName(), "Kai \"the fast\"");
    EXPECT_EQ(q.GetChestTypeFromSlot(Enums::eChestSlot::SLOT_2), Enums::eChestType::GOLD);
    EXPECT_EQ(q.GetChestIslandFromSlot(Enums::eChestSlot::SLOT_2), Enums::eIsland::SELVA);
    EXPECT_EQ(q.JetskiEquipped(), Enums::eJetski::JETSKI_9);
    // Levels are stored from zero, so LEVEL_3 comes back as 2.
    EXPECT_EQ(q.GetJestkiCustomisationLevel(Enums::eJetski::JETSKI_9, Enums::eCustomisationType::WAKE_TRAIL), 2);
    EXPECT_EQ(q.JetskiPopupType(), Enums::eJetski::JETSKI_12);
    EXPECT_EQ(q.WhatsNewVersion(), "3.9");  // tutorial done: left as it was
    EXPECT_EQ(q.CoinMultiple(), 1.5f);
    EXPECT_EQ(q.GetTimeStamp(), stamp);
    EXPECT_FALSE(q.m_AcknowledgedPayload.has_value());

    Stats::cSaveDataStats& s = *Main::SaveDataStats();
    EXPECT_EQ(s.GetStatAsInt(Stats::GLIDER_COLLECTED, Stats::SAVE_STAT), 3);
    EXPECT_EQ(s.GetStatAsInt(Stats::MAGNET_COLLECTED, Stats::TEMP_STAT), 0);  // cleared at load
    EXPECT_EQ(s.GetStatAsInt(Stats::GLIDER_COLLECTED, Stats::PREVIOUS_TEMP_STAT), 0);
    // Progress goes in as a fraction and is kept as a percentage: 0.4 becomes 40, at index 1 for
    // the second achievement.
    EXPECT_EQ(Main::SaveDataAchievements()->m_AchievementProgressData[1], 40.0f);
}

TEST_F(SaveRecordsFileTest, ASettingSavesThePlayerFileAloneAndTheIntroSavesAll) {
    Game g = Start();
    // The version is noted first because the two kinds of save differ in it: a single-file save
    // leaves it alone, a full save raises it by one.
    const int counter = g.manager->GetSaveDataVersion();
    Main::SaveDataPlayer()->SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX, true);
    g.manager->Flush();
    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_player.bkg"));
    // The missing statistics file shows that the setting did not trigger a full save. This has to
    // be checked before the intro call below creates it.
    EXPECT_FALSE(fs::exists(Reliable() / "bksvg01_stats.bkg"));
    EXPECT_EQ(g.manager->GetSaveDataVersion(), counter);

    Main::SaveDataPlayer()->SetShownIntroScene();
    g.manager->Flush();
    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_stats.bkg"));
    EXPECT_EQ(g.manager->GetSaveDataVersion(), counter + 1);

    Start();
    EXPECT_TRUE(Main::SaveDataPlayer()->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX));
    EXPECT_TRUE(Main::SaveDataPlayer()->HasShownIntroScene());
}

TEST_F(SaveRecordsFileTest, AnImpossibleEquippedJetskiIsRepairedAtLoad) {
    Game first = Start();
    // Written straight to the field, bypassing the setter, so that the impossible number really
    // reaches the file.
    Main::SaveDataPlayer()->m_nJetskiEquipped = 200;
    first.manager->SaveGame();
    // The capture starts after the save and before the restart, so the message found is the one
    // from loading.
    testing_support::LogCapture log;
    Start();
    // Valid numbers are 0 to 63. With 200 the load falls back to the first jetski instead of
    // clamping to the last.
    EXPECT_EQ(Main::SaveDataPlayer()->JetskiEquipped(), Enums::eJetski::JETSKI_1);
    EXPECT_TRUE(log.Contains("equipped jetski 200 is out of range 0-63"));
}

TEST_F(SaveRecordsFileTest, AGridOfAnotherShapeIsRepairedAndACloudCopyRestoresOverIt) {
    // A crafted file: the customisation grid is int[0, 2147483647], which holds no item.
    Start();
    // The crafted file starts from a complete default record and has two members replaced, so the
    // grid is the only thing wrong with it.
    nrbf::ObjectPtr crafted = Main::SaveDataPlayer()->ToNrbf();
    (*crafted)["m_JetskiCustomisationLevel"] = nrbf::Value(std::make_shared<nrbf::ArrayValue>(
        nrbf::MemberType::Int32(), std::vector<std::int32_t>{0, 2147483647}));
    (*crafted)["m_Coins"] = nrbf::Value(std::int32_t{321});
    // The stream itself is well formed: 0 times 2147483647 is 0 items, which matches the empty
    // array. Reading therefore succeeds, and the shape has to be caught when the record takes the
    // member.
    nrbf::WriteResult bytes = nrbf::NrbfWriter().Write(nrbf::Value(crafted));
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    std::ofstream(Reliable() / "bksvg01_player.bkg", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.bytes.data()), static_cast<std::streamsize>(bytes.bytes.size()));

    testing_support::LogCapture log;
    Start();
    Player& p = *Main::SaveDataPlayer();
    // The changed coin count proves that this file was loaded. Had the whole record been rejected,
    // the coins would be at their default.
    EXPECT_EQ(p.Coins(), 321) << "the rest of the record is taken";
    EXPECT_EQ(p.m_JetskiCustomisationLevel.rows, 64);
    EXPECT_EQ(p.m_JetskiCustomisationLevel.cols, 3);
    // The grid returns to its full size with zeros: 64 rows of 3 make 192 items.
    EXPECT_EQ(p.m_JetskiCustomisationLevel.items, std::vector<std::int32_t>(192, 0));
    EXPECT_TRUE(log.Contains("member m_JetskiCustomisationLevel is a 0 x 2147483647 grid, the class keeps 64 x 3"));

    // Restoring a cloud copy over it reads the grid as usual.
    Player cloud;
    // One non-zero cell in an otherwise default record, so the check below can tell a restored
    // grid from the zeros left by the repair.
    cloud.m_JetskiCustomisationLevel.at(5, 2) = 2;
    p.OverwriteSaveData(cloud.PreparePayloadForTransmission(cloud.BuildPayloadWithSeparators()));
    EXPECT_EQ(p.m_JetskiCustomisationLevel.items.size(), 192u);
    EXPECT_EQ(p.m_JetskiCustomisationLevel.at(5, 2), 2);
}

TEST_F(SaveRecordsFileTest, DeletingTheSaveResetsTheRecords) {
    Game g = Start();
    Main::SaveDataPlayer()->SetCoins(99);
    Main::SaveDataPlayer()->m_Vitalitys = 5;
    g.stats->SetTempStat(Stats::RACE_COINS, 4, true);
    g.manager->SaveGame();
    // There is no restart after this, so the checks below read the live records: deleting removes
    // the file and also resets what is in memory.
    g.manager->DeleteSave();
    EXPECT_FALSE(fs::exists(Reliable() / "bksvg01_player.bkg"));
    EXPECT_EQ(Main::SaveDataPlayer()->Coins(), 0);
    EXPECT_EQ(Main::SaveDataPlayer()->m_Vitalitys, 5);  // not one of the reset fields
    EXPECT_EQ(g.stats->GetStatAsInt(Stats::RACE_COINS, Stats::SAVE_STAT), 0);
}

}  // namespace
