// The player save component: registration, its save hooks and taking the record read
// from the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/nrbf/Nrbf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using Player = cSaveDataComponent_Player::cSaveDataPlayer;
namespace nrbf = engine::nrbf;

namespace {

// Runs the player component with a fixed clock and a known application version, so that what the
// save hooks write into the record can be compared exactly.
class PlayerComponentTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        // BeforeSave and the test's own expectation both read the clock. With a running clock the
        // two readings could differ.
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 8, 0, 0)->Ticks(), 0);
        engine::Application::SetVersion("2.5.0");
        component = engine::GameObject::Create("SaveData")->AddComponent<cSaveDataComponent_Player>();
    }
    void TearDown() override {
        // The clock setting is static and would otherwise stay fixed for later tests.
        engine::Clock::UseSystem();
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
    cSaveDataComponent_Player* component = nullptr;
};

TEST_F(PlayerComponentTest, RegistersItselfAndOwnsADefaultRecord) {
    EXPECT_EQ(Main::SaveDataComponentPlayer.get(), component);
    EXPECT_EQ(Main::SaveDataPlayer(), &component->GetSaveData());
    EXPECT_EQ(component->GetSaveData().Vitalitys(), 20);
    EXPECT_EQ(component->GetSaveData().EnteredPlayerName(), "");
}

TEST_F(PlayerComponentTest, BeforeSaveStampsTheRecord) {
    component->BeforeSave();
    EXPECT_EQ(component->GetSaveData().GetTimeStamp(), engine::Clock::Now().ToBinary());
}

TEST_F(PlayerComponentTest, AfterLoadRepairsTheRecordAlsoWithoutAFile) {
    // No jetski has the number 99. It is written into the raw field, and AfterLoad is called with
    // no record taken from a file before it, so the repair has to work on the default record too.
    // The equipped jetski falls back to JETSKI_1.
    component->GetSaveData().m_nJetskiEquipped = 99;
    component->AfterLoad();
    EXPECT_EQ(component->GetSaveData().WhatsNewVersion(), "2.5.0");
    EXPECT_EQ(component->GetSaveData().JetskiEquipped(), Enums::eJetski::JETSKI_1);
}

TEST_F(PlayerComponentTest, BeforeDeleteResetsToDefaults) {
    Player& p = component->GetSaveData();
    p.SetCoins(500);
    p.SetJetskiViewed(Enums::eJetski::JETSKI_2, true);
    p.m_Vitalitys = 3;
    // The reset is partial: coins go back to 0, while the viewed mark of JETSKI_2 and the 3 in
    // m_Vitalitys stay as they were.
    component->BeforeDelete();
    EXPECT_EQ(component->GetSaveData().Coins(), 0);
    EXPECT_TRUE(component->GetSaveData().GetJetskiViewed(Enums::eJetski::JETSKI_2));
    EXPECT_EQ(component->GetSaveData().m_Vitalitys, 3);
}

TEST_F(PlayerComponentTest, TheRecordReadFromTheFileReplacesTheRecordAsAWhole) {
    Player saved;
    saved.SetCoins(1234);
    saved.SetEnteredPlayerName("Kai");
    // This member is not part of the saved object. The two different texts tell the possible
    // errors apart: this one would turn up if it were written out, the other if the old record
    // were merged into the new one.
    saved.m_AcknowledgedPayload = "never saved";

    Player* before = &component->GetSaveData();
    before->m_AcknowledgedPayload = "acknowledged in this run";
    component->ObjectToSaveData(nrbf::Value(saved.ToNrbf()));
    Player& loaded = component->GetSaveData();
    // Loading installs a new record object. References taken earlier no longer lead to the current
    // one, so before is only compared here and not read.
    EXPECT_NE(&loaded, before);
    // Main looks the record up through the component and so follows the replacement.
    EXPECT_EQ(Main::SaveDataPlayer(), &loaded);
    EXPECT_EQ(loaded.Coins(), 1234);
    EXPECT_EQ(loaded.EnteredPlayerName(), "Kai");
    EXPECT_FALSE(loaded.m_AcknowledgedPayload.has_value());
}

TEST_F(PlayerComponentTest, AnyOtherObjectLeavesTheRecord) {
    Player* before = &component->GetSaveData();
    cSaveDataComponent_Stats::cSaveDataStats stats;
    // Three values that are no player record: an object of another class, an empty value and a
    // bare integer.
    component->ObjectToSaveData(nrbf::Value(stats.ToNrbf()));
    component->ObjectToSaveData(nrbf::Value());
    component->ObjectToSaveData(nrbf::Value(std::int32_t{5}));
    // A player object whose members do not fit: the reason names the member, record kept.
    nrbf::ObjectPtr bad = Player().ToNrbf();
    (*bad)["m_Gems"] = nrbf::Value(1.5f);
    Brakken::SaveData::cSaveDataComponent::LoadReport report;
    // TakeLoadedObject reports the refusal as false and puts the reason into the report. The
    // address check after it covers all four attempts in this test.
    EXPECT_FALSE(component->TakeLoadedObject(nrbf::Value(bad), report));
    EXPECT_EQ(&component->GetSaveData(), before);
    EXPECT_NE(report.error.find("m_Gems"), std::string::npos) << report.error;
}

TEST_F(PlayerComponentTest, TheFileMayHoldThePlayerClassAndItsEnumeration) {
    nrbf::SchemaRegistry registry;
    component->RegisterSaveDataClasses(registry);
    EXPECT_NE(registry.Find("cSaveDataComponent_Player+cSaveDataPlayer"), nullptr);
    EXPECT_NE(registry.Find("Enums+eJetski"), nullptr);
    // The exact count shows that the component admits these two classes and no others.
    EXPECT_EQ(registry.size(), 2u);
}

}  // namespace
