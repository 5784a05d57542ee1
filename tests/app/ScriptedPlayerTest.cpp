// The scripted player of `jetrace play` in the game scene: what it does when it cannot go on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptedPlayer.h"
#include "app/Story.h"
#include "tests/core/GameSceneFixture.h"

namespace {

class ScriptedPlayerCase : public game_scene::GameSceneFixture {
protected:
    // A player of `races` races that is told of states and page movements, as a session tells it.
    void Start(int races) {
        m_Player = std::make_unique<app::ScriptedPlayer>(m_Story, races);
        m_States = cGameManager::SetStateObserver([this](cGameManager::eState, cGameManager::eState to) { m_Player->StateEntered(to); });
        m_Pages = cGameManager::SetPageObserver([this](cPage::ePage, cGameManager::ePageMove) { m_Player->PageMoved(); });
        m_Player->TitleChainRan();
    }
    // Frames with the player, until it stops or `seconds` of game time have passed.
    void Play(double seconds) {
        for (double t = 0; t < seconds && m_Player->stop() == app::ScriptedPlayer::eStop::NONE; t += 1.0 / 60.0) {
            RunFrames(1);
            m_Player->Frame();
        }
    }

    std::ostringstream m_Out;
    std::ostream m_None{nullptr};
    app::Story m_Story{m_Out, m_None, true};
    std::unique_ptr<app::ScriptedPlayer> m_Player;
    engine::Subscription m_States, m_Pages;
};

// A page it knows nothing of stands where the title was: after 120 s of game time with nothing to
// press it gives up, saying where it stood.
TEST_F(ScriptedPlayerCase, GivesUpWhereNothingCanBePressedAndSaysWhereItStood) {
    BootSettled();
    UI().HidePage(cPage::TITLE_SCREEN);
    UI().HidePage(cPage::BOSS_BAR_SCREEN);
    UI().ShowPage(cPage::QUIT_SCREEN);
    RunFrames(60);
    Start(1);
    Play(app::ScriptedPlayer::kStuckSeconds - 1);
    EXPECT_EQ(m_Player->stop(), app::ScriptedPlayer::eStop::NONE);
    Play(2);
    ASSERT_EQ(m_Player->stop(), app::ScriptedPlayer::eStop::STUCK) << m_Out.str();
    EXPECT_EQ(m_Player->stopReason().rfind("found nothing to press for 120.00 s of game time, in game state TITLE_SCREEN, "
                                           "on screen: ", 0),
              0u)
        << m_Player->stopReason();
    EXPECT_NE(m_Player->stopReason().find("QUIT_SCREEN"), std::string::npos) << m_Player->stopReason();
    EXPECT_EQ(m_Player->racesStarted(), 0);
}

// No energy on the title: with a level affordable it builds it on the build page first and waits
// for the build, then waits on the title, telling the countdown, until the title gives a point
// back (600 s), and races.
TEST_F(ScriptedPlayerCase, BuildsThenWaitsOnTheTitleForEnergy) {
    engine::PlayerPrefs::SetInt(cGlobalData::saveVitalitysKey, 0);
    BootSettled([](game_scene::Record& r) {
        game_scene::Veteran(r);
        r.SetCoins(1350);
    });
    ASSERT_EQ(Player().Vitalitys(), 0);
    Start(1);
    Play(30);
    EXPECT_EQ(m_Player->stop(), app::ScriptedPlayer::eStop::NONE) << m_Out.str();
    EXPECT_NE(m_Out.str().find("presses TITLE_BUILD_ENTER"), std::string::npos) << m_Out.str();
    EXPECT_NE(m_Out.str().find("built HOUSE level 1 on RUKO for 1000 coins (coins "), std::string::npos) << m_Out.str();
    EXPECT_NE(m_Out.str().find("the title shows 0/20, next point in "), std::string::npos) << m_Out.str();
    EXPECT_EQ(m_Out.str().find("presses TITLE_SCREEN_PLAY"), std::string::npos) << m_Out.str();
    Play(600);
    EXPECT_NE(m_Out.str().find("the title shows 1/20: a point came back"), std::string::npos) << m_Out.str();
    EXPECT_NE(m_Out.str().find("presses TITLE_SCREEN_PLAY"), std::string::npos) << m_Out.str();
}

// The tutorial title at its jetski step with a jetski ready to level up leaves only the jetski
// button pressable: the player follows it to the garage, levels the jetski up and goes on.
TEST_F(ScriptedPlayerCase, FollowsTheTutorialTitleToTheGarageAtItsJetskiStep) {
    BootSettled([](game_scene::Record& r) {
        r.SetShownIntroScene();
        game_scene::CompleteTutorialThrough(r, Enums::eFTUETypes::CHEST_PROMPT);
        r.AddJetskiCard(Enums::eJetski::JETSKI_1, 2);
        r.SetCoins(500);
    });
    ASSERT_TRUE(UI().IsPageActive(cPage::TITLE_FTUE_SCREEN));
    Start(1);
    Play(10);
    EXPECT_NE(m_Out.str().find("the tutorial title at step UPGRADE_JETSKI"), std::string::npos) << m_Out.str();
    EXPECT_NE(m_Out.str().find("presses TITLE_TO_JETSKI_UPGRADES_ENTER"), std::string::npos) << m_Out.str();
    EXPECT_NE(m_Out.str().find("levels JETSKI_1 up to level 2"), std::string::npos) << m_Out.str();
    EXPECT_EQ(m_Player->stop(), app::ScriptedPlayer::eStop::NONE) << m_Player->stopReason();
}

}  // namespace
