// The chest reward page in the game scene: the won chest's quality, and its upgrade for a video,
// through the upgrade button, the advert manager's reward and the upgrade animation's end.
#include <gtest/gtest.h>

#include "platform/adverts/cAdvertsManager.h"
#include "tests/platform/adverts/RewardedVideoScript.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/chests/cChestInstance.h"
#include "progression/chests/cChestRewardScreen.h"
#include "race/cRaceManager.h"
#include "tests/progression/chests/ChestPageFixture.h"

namespace chest_pages {
namespace {

class ChestRewardPage : public ChestPageFixture {
protected:
    static cChestRewardScreen& Reward() { return *Main::ChestRewardScreen; }
    // The page as a won race shows it, after the race tutorial step `race` (COUNT: none).
    void ShowWon(eChestType chest, Enums::eFTUETypes race = Enums::eFTUETypes::COUNT) {
        Main::RaceManager->m_AwardedChestType = chest;
        Main::ResultsScreen->m_LastCompletedRaceFTUE = race;
        UI().ShowPage(cPage::CHEST_REWARD_SCREEN);
        Settle();
    }
    static bool UpgradeOffered() { return Shown(Reward().m_UpgradeButton.get()); }
};

TEST_F(ChestRewardPage, TheQualityOfTheChestShowsItsTextAndBackground) {
    const struct {
        eChestType chest;
        int level;
    } cases[] = {{eChestType::WOODEN, 1}, {eChestType::BRONZE, 1}, {eChestType::FTUE, 1}, {eChestType::SILVER, 2},
                 {eChestType::GOLD, 3},   {eChestType::PLATINUM, 4}, {eChestType::RACE, 1}, {eChestType::FREE, 1}};
    BootEmpty();
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.chest));
        EXPECT_EQ(cChestRewardScreen::QualityLevel(c.chest), c.level);
        ShowWon(c.chest);
        cChestRewardScreen& r = Reward();
        EXPECT_EQ(r.m_nChestQualityLevel, c.level);
        EXPECT_EQ(Shown(r.m_Common_Text.get()), c.level == 1);
        EXPECT_EQ(Shown(r.m_Rare_Text.get()), c.level == 2);
        EXPECT_EQ(Shown(r.m_Epic_Text.get()), c.level == 3);
        EXPECT_EQ(Shown(r.m_Legendary_Text.get()), c.level == 4);
        EXPECT_EQ(Shown(r.m_Common_Rare_Background.get()), c.level <= 2);
        EXPECT_EQ(Shown(r.m_Epic_Background.get()), c.level == 3);
        EXPECT_EQ(Shown(r.m_Legendary_Background.get()), c.level == 4);
        // The model of the chest stands in its holder.
        ASSERT_NE(r.m_ChestInstance.get(), nullptr);
        EXPECT_EQ(r.m_ChestInstance.get()->m_Type, c.chest);
        EXPECT_EQ(r.m_ChestInstance.get()->transform().parent(), &r.m_ChestHolder.get()->transform());
        UI().HidePage(cPage::CHEST_REWARD_SCREEN);
        Settle();
    }
}

TEST_F(ChestRewardPage, AnUpgradedSilverChestTurnsTheLastSilverWaitingChestGoldInTheSaveFile) {
    BootEmpty();
    // The race put the won SILVER chest in SLOT_3; another SILVER waits in SLOT_1.
    Player().PutChestInSlot(eChestSlot::SLOT_1, eChestType::SILVER, eIsland::RUKO);
    Player().PutChestInSlot(eChestSlot::SLOT_3, eChestType::SILVER, eIsland::PIMLO);
    rewarded_video::Loaded();
    ShowWon(eChestType::SILVER);
    ASSERT_TRUE(UpgradeOffered());
    cChestInstance* won = Reward().m_ChestInstance.get();

    // The upgrade button starts the video; its reward upgrades the chest.
    ASSERT_TRUE(FindButton(cPage::CHEST_REWARD_SCREEN, cButton::UPGRADE_CHEST)->m_ButtonComponent->Press());
    ASSERT_TRUE(rewarded_video::Plays());
    for (int frame = 0; frame < 240 && Reward().GetChest() == eChestType::SILVER; ++frame) RunFrames(1);
    cChestRewardScreen& r = Reward();
    ASSERT_EQ(r.GetChest(), eChestType::GOLD);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_3), eChestType::GOLD);
    EXPECT_EQ(Player().GetChestIslandFromSlot(eChestSlot::SLOT_3), eIsland::PIMLO);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), eChestType::SILVER);
    // The new model comes in above the old one, which goes back once the animation has ended.
    ASSERT_NE(r.m_UpgradedChestInstance.get(), nullptr);
    EXPECT_EQ(r.m_UpgradedChestInstance.get()->m_Type, eChestType::GOLD);
    EXPECT_EQ(r.m_UpgradedChestInstance.get()->transform().parent(), &r.m_UpgradedChestHolder.get()->transform());
    EXPECT_TRUE(Shown(r.m_UpgradedEpic_Text.get()));
    EXPECT_FALSE(Shown(r.m_Rare_Text.get()));
    EXPECT_TRUE(Shown(r.m_Epic_Background.get()));
    RunFrames(90);
    EXPECT_EQ(r.m_ChestInstance.get(), nullptr);
    EXPECT_FALSE(won->gameObject().activeSelf());
    // Once only: the button stays hidden while videos are ready.
    EXPECT_FALSE(UpgradeOffered());
    r.UpgradeChest();
    EXPECT_EQ(r.GetChest(), eChestType::GOLD);
    // The results take the upgraded model over.
    EXPECT_EQ(r.GetChestHolderRotation(), r.m_UpgradedChestHolder.get()->transform().eulerAngles());
    cChestInstance* upgraded = r.m_UpgradedChestInstance.get();
    EXPECT_EQ(r.PassThroughChestInstance(), upgraded);
    EXPECT_EQ(r.m_UpgradedChestInstance.get(), nullptr);

    // The upgrade was saved: a new launch reads the GOLD chest.
    engine::World::Get().Reset();
    Boot();
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_3), eChestType::GOLD);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), eChestType::SILVER);
}

TEST_F(ChestRewardPage, NoUpgradeIsOfferedWithoutAVideoPastTheTopQualityOrAfterTheTutorialRaces) {
    BootEmpty();
    ShowWon(eChestType::BRONZE);
    EXPECT_FALSE(UpgradeOffered()) << "no video ready";
    rewarded_video::Loaded();
    RunFrames(1);
    EXPECT_TRUE(UpgradeOffered()) << "a video became ready";
    UI().HidePage(cPage::CHEST_REWARD_SCREEN);
    Settle();

    const struct {
        const char* name;
        eChestType chest;
        Enums::eFTUETypes race;
    } cases[] = {{"a PLATINUM chest", eChestType::PLATINUM, Enums::eFTUETypes::COUNT},
                 {"the first tutorial race's chest", eChestType::BRONZE, Enums::eFTUETypes::COMPETITIVE_RACING_01},
                 {"the second tutorial race's chest", eChestType::BRONZE, Enums::eFTUETypes::COMPETITIVE_RACING_02}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player().PutChestInSlot(eChestSlot::SLOT_1, c.chest, eIsland::RUKO);
        ShowWon(c.chest, c.race);
        EXPECT_FALSE(UpgradeOffered());
        // Even a reward that arrives changes nothing.
        Reward().UpgradeChest();
        EXPECT_EQ(Reward().GetChest(), c.chest);
        EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), c.chest);
        UI().HidePage(cPage::CHEST_REWARD_SCREEN);
        Settle();
    }
}

}  // namespace
}  // namespace chest_pages
