// The results page in the game scene: the button table, the coin and flag count-ups (normal,
// infinite in its two phases), the chest flights, the hand-off to the leaderboard page and the
// race's results booked once however often the page is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ui/cProgressBar.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "engine/animation/Animator.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "progression/cMetagameManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/characters/cCharacter.h"
#include "progression/chests/cChestInstance.h"
#include "progression/chests/cChestRewardScreen.h"
#include "progression/title/cTitleScreen.h"
#include "tests/race/RaceSceneFixture.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace race_scene;
using eAnimState = cResultsScreen::eAnimState;
using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eIsland;

constexpr double kFrame = 1.0 / 60.0;

class ResultsScreen : public RaceSceneFixture {
protected:
    static cResultsScreen& Results() { return *Main::ResultsScreen; }
    // The race's coins and flags as the completion leaves them, then the page shown.
    void Show() {
        UI().ShowPage(cPage::RESULTS_SCREEN);
        // The first showing lays the page out in its second frame.
        RunFrames(2);
    }
    void Hide() {
        UI().HidePage(cPage::RESULTS_SCREEN);
        UI().HidePage(cPage::LEADER_BOARD_SCREEN);
        RunFrames(40);
    }
    static bool Active(const cResultsScreen::Link& link) { return link.get() && link.get()->activeSelf(); }
    // Runs frames until `done` holds (at most `seconds`); the game time it took.
    template <class F>
    double RunUntil(F done, double seconds = 10) {
        double t = 0;
        while (!done() && t < seconds) {
            RunFrames(1);
            t += kFrame;
        }
        return t;
    }
};

TEST_F(ResultsScreen, TheButtonsFollowTheTutorialStepAndTheBossOutcome) {
    const struct {
        const char* name;
        Enums::eFTUETypes step;
        bool bossDefeated, bossActive;
        bool play, chests, build, jetski, close, continue_, retry;
    } cases[] = {
        {"after the first tutorial race", eFTUETypes::RACING_INTRODUCTION, false, false, 1, 0, 0, 0, 0, 0, 0},
        {"after the first competitive race", eFTUETypes::COMPETITIVE_RACING_01, false, false, 1, 1, 1, 0, 0, 0, 0},
        {"a boss beaten", eFTUETypes::COUNT, true, false, 0, 0, 0, 0, 0, 1, 0},
        {"an ordinary race", eFTUETypes::COUNT, false, false, 1, 1, 1, 1, 1, 0, 0},
        {"a boss race lost", eFTUETypes::COUNT, false, true, 0, 1, 1, 1, 1, 0, 1},
    };
    BootSettled();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Results().m_LastCompletedRaceFTUE = c.step;
        Player().SetRecentDefeatedBoss(c.bossDefeated ? eIsland::SELVA : eIsland::NONE);
        Race().m_ActiveBossRace = c.bossActive ? eIsland::BORUN : eIsland::NONE;
        Show();
        cResultsScreen& r = Results();
        EXPECT_EQ(Active(r.m_PlayButton), c.play);
        EXPECT_EQ(Active(r.m_ChestButton), c.chests);
        EXPECT_EQ(Active(r.m_BuildButton), c.build);
        EXPECT_EQ(Active(r.m_JetskiButton), c.jetski);
        EXPECT_EQ(Active(r.m_CloseButton), c.close);
        EXPECT_EQ(Active(r.m_ContinueButton), c.continue_);
        EXPECT_EQ(Active(r.m_RetryButton), c.retry);
        if (c.step == eFTUETypes::RACING_INTRODUCTION) {
            EXPECT_TRUE(Active(r.m_BuildButton_CTA));
            // The character looks down at once and every 6 s.
            EXPECT_EQ(r.m_nLastCharacterTrigger, r.m_nFTUEAnimation);
            const int looks = r.m_nCharacterTriggers;
            RunFrames(6 * 60 + 2);
            EXPECT_EQ(r.m_nCharacterTriggers, looks + 1);
        }
        if (c.bossActive) {
            EXPECT_EQ(r.m_BossFace.get()->sprite(), "CharacterIcons/BORUN");
        }
        if (c.continue_) {
            EXPECT_FALSE(r.m_RaceTypeButton.get()->gameObject().activeSelf());
        }
        // The tutorial step is consumed by the refresh.
        EXPECT_EQ(r.m_LastCompletedRaceFTUE, eFTUETypes::COUNT);
        // The character stands on the page, on the UI layer, with the results controller.
        cCharacter* model = r.m_CharacterObject.get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->transform().parent(), &r.m_CharacterHolder.get()->transform());
        EXPECT_EQ(model->gameObject().layer(), engine::World::Get().NameToLayer("UI"));
        Hide();
        // Hidden, the model is back in its pool on the default layer.
        EXPECT_FALSE(model->gameObject().activeSelf());
        EXPECT_NE(model->transform().parent(), &r.m_CharacterHolder.get()->transform());
        EXPECT_EQ(model->gameObject().layer(), engine::World::Get().NameToLayer("Default"));
        Race().m_ActiveBossRace = eIsland::NONE;
        Player().SetRecentDefeatedBoss(eIsland::NONE);
    }
    EXPECT_EQ(Results().m_nRefreshes, static_cast<int>(std::size(cases)));
}

TEST_F(ResultsScreen, CoinsCountUpThenTheLeaderboardOpens) {
    BootSettled();
    Race().SetCoins(250);
    Player().SetFlags(3);
    Results().m_nPreviousFlags = 3;  // second place: no flags gained
    testing_support::AudioFeed feed;
    Show();
    cResultsScreen& r = Results();
    ASSERT_EQ(r.m_CoinAnimState, eAnimState::IDLE);
    EXPECT_EQ(r.m_CoinsText.get()->text(), "0");

    // The count runs from 0.5 s to 1.5 s after the refresh, growing every frame; the short tick
    // (0.08 s) is heard in every frame of it, never twice at once, and stops with it.
    std::vector<int> shown;
    double t = 0;
    int countFrames = 0, tickFrames = 0, doubled = 0;
    while (r.m_CoinAnimState != eAnimState::DONE && t < 5) {
        const bool counting = r.m_CoinAnimState == eAnimState::IN_PROGRESS;
        RunFrames(1);
        t += kFrame;
        shown.push_back(r.m_nCoinsShown);
        if (t < r.m_fCoinsStart - 2 * kFrame) {
            EXPECT_EQ(r.m_nCoinsShown, 0);
        }
        const int ticks = feed.Playing(cAudioManager::TICKUP);
        if (counting && r.m_CoinAnimState == eAnimState::IN_PROGRESS) {
            ++countFrames;
            tickFrames += ticks == 1;
        }
        doubled += ticks > 1;
    }
    EXPECT_GT(countFrames, 50);
    EXPECT_EQ(tickFrames, countFrames);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(feed.Playing(cAudioManager::TICKUP), 0);
    // A tick lasts about five frames: a 1 s count starts about a dozen.
    EXPECT_GE(feed.Count(cAudioManager::TICKUP), 10);
    EXPECT_NEAR(t, r.m_fCoinsEnd, 3 * kFrame);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 250);
    EXPECT_EQ(r.m_CoinsText.get()->text(), "250");
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 250; }), 30);
    // The fidget fires at the count's end.
    EXPECT_EQ(r.m_nLastCharacterTrigger, engine::Animator::StringToHash("Result_Screen_Ruko"));
    // No flags gained: the flags were done at their start, so the leaderboard opens with the coins.
    EXPECT_EQ(r.m_FlagAnimState, eAnimState::DONE);
    RunFrames(1);
    EXPECT_TRUE(UI().IsPageActive(cPage::LEADER_BOARD_SCREEN));
    EXPECT_EQ(r.m_nLeaderboardOpenings, 1);
    // Its reaction lets the character fidget every 10 s.
    r.PlayCharacterHappy();
    EXPECT_EQ(r.m_nLastCharacterTrigger, r.m_nHappyAnim);
    EXPECT_TRUE(r.m_bFidgetEnabled);
}

TEST_F(ResultsScreen, ARaceWithoutCoinsCountsNothing) {
    BootSettled();
    Race().SetCoins(0);
    testing_support::AudioFeed feed;
    Show();
    const int triggers = Results().m_nCharacterTriggers;
    RunUntil([] { return Results().m_CoinAnimState == eAnimState::DONE; });
    EXPECT_EQ(Results().m_nCoinsShown, 0);
    EXPECT_EQ(feed.Count(cAudioManager::TICKUP), 0);
    EXPECT_EQ(Results().m_nCharacterTriggers, triggers);
}

TEST_F(ResultsScreen, FlagsCompletingTheRaceChestFlyItToTheChestsButton) {
    BootSettled();
    const int forChest = Main::TweakablesManager->m_RaceChestFlagsForChest;
    Player().PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, eIsland::RUKO);
    Player().SetFlags(forChest);
    Race().SetCoins(40);
    Results().m_nPreviousFlags = forChest - 1;
    Show();
    cResultsScreen& r = Results();
    EXPECT_EQ(r.m_RaceChestAnimState, eAnimState::NONE);
    EXPECT_TRUE(Active(r.m_RaceChestFlagImage));
    // At the flags' start the finish page's flags are sent off; the first to arrive starts the fill.
    RunUntil([&] { return r.m_FlagAnimState != eAnimState::IDLE; });
    ASSERT_EQ(r.m_FlagAnimState, eAnimState::WAITING);
    RunFrames(10);
    EXPECT_EQ(r.m_FlagAnimState, eAnimState::WAITING);
    r.OnFlagExit(1);
    EXPECT_EQ(r.m_FlagAnimState, eAnimState::IN_PROGRESS);
    const double fill = RunUntil([&] { return r.m_FlagAnimState == eAnimState::DONE; });
    EXPECT_NEAR(fill, r.m_fFlagsDuration, 2 * kFrame);
    EXPECT_EQ(r.m_ProgressBar.get()->m_ProgressText.get()->text(), std::to_string(forChest) + "/" + std::to_string(forChest));
    // The race chest grows at the centre for 1 s, waits 0.25 s, flies for 1 s.
    ASSERT_NE(r.m_RaceChestInstance.get(), nullptr);
    EXPECT_EQ(r.m_RaceChestInstance->m_Type, eChestType::RACE);
    const int bounces = r.m_nChestButtonAnimations;
    const double grow = RunUntil([&] { return r.m_RaceChestAnimState == eAnimState::WAITING; });
    EXPECT_NEAR(grow, 1.0, 3 * kFrame);
    EXPECT_EQ(r.m_RotatingRaceChestHolder.get()->transform().parent(), &r.m_FinalChestHolder.get()->transform());
    const double pause = RunUntil([&] { return r.m_RaceChestAnimState != eAnimState::WAITING; });
    EXPECT_NEAR(pause, 0.25, 2 * kFrame);
    EXPECT_EQ(r.m_nChestButtonAnimations, bounces);
    const double fly = RunUntil([&] { return r.m_RaceChestAnimState == eAnimState::DONE; });
    EXPECT_NEAR(fly, 1.0, 2 * kFrame);
    EXPECT_EQ(r.m_nChestButtonAnimations, bounces + 1);
    // Both chest flights done: within 2 s the chests button calls for attention and wobbles.
    RunFrames(2 * 60 + 2);
    EXPECT_TRUE(Active(r.m_ChestButton_CTA));
    EXPECT_TRUE(r.m_bChestButtonTutorialAnimator);
}

TEST_F(ResultsScreen, TheChestWonFliesFromTheRewardPage) {
    BootSettled();
    Race().m_AwardedChestType = eChestType::SILVER;
    UI().ShowPage(cPage::CHEST_REWARD_SCREEN);
    RunFrames(30);
    cChestRewardScreen& reward = *Main::ChestRewardScreen;
    ASSERT_EQ(reward.GetChest(), eChestType::SILVER);
    cChestInstance* chest = reward.m_ChestInstance.get();
    ASSERT_NE(chest, nullptr);
    UI().HidePage(cPage::CHEST_REWARD_SCREEN);
    Show();
    cResultsScreen& r = Results();
    EXPECT_EQ(r.m_ChestInstance.get(), chest);
    EXPECT_EQ(reward.GetChest(), eChestType::NOT_SET);
    EXPECT_EQ(reward.m_ChestInstance.get(), nullptr);
    EXPECT_EQ(chest->transform().parent(), &r.m_RotatingChestHolder.get()->transform());
    EXPECT_EQ(r.m_ChestAnimState, eAnimState::IDLE);
    const double start = RunUntil([&] { return r.m_ChestAnimState == eAnimState::IN_PROGRESS; });
    EXPECT_NEAR(start, r.m_fChestStart, 2 * kFrame);
    EXPECT_EQ(r.m_RotatingChestHolder.get()->transform().parent(), &r.m_FinalChestHolder.get()->transform());
    const double flight = RunUntil([&] { return r.m_ChestAnimState == eAnimState::DONE; });
    EXPECT_NEAR(start + flight, r.m_fChestEnd, 3 * kFrame);
    EXPECT_EQ(r.m_nChestButtonAnimations, 1);
    // At the end the holder sits in the chests button (the curves end at 0 and their additions too).
    const engine::Vector3 at = r.m_RotatingChestHolder.get()->transform().localPosition();
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 0, 1e-3);
    // Hidden, the model goes back to the results pool.
    Hide();
    EXPECT_FALSE(chest->gameObject().activeSelf());
    EXPECT_EQ(chest->transform().parent(), &Main::MetagameManager->transform());
}

TEST_F(ResultsScreen, InfiniteModeCountsInTwoPhasesWithTheBadge) {
    BootSettled();
    testing_support::LogCapture log;
    Main::TitleScreen->isInfiniteMode = true;
    Player().SetRaceDistance(1234);
    Player().SetPreviousCoins(100);
    Player().SetCoinMultiple(2.5f);
    Race().SetCoins(250);
    Show();
    cResultsScreen& r = Results();
    // The score panel shows the run; its line is information, never an error.
    ASSERT_NE(r.InfiniteScoreGO.get(), nullptr);
    EXPECT_EQ(r.InfiniteScoreGO->transform().Find("GoldCount_Text")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "得分: 1234");
    EXPECT_FALSE(r.CoinMultipleGO->activeSelf());
    const std::string line = "N，单次极速模式结算界面分数===1234";
    EXPECT_TRUE(log.Contains(line));
    for (const auto& error : log.Lines(engine::LogType::Error)) EXPECT_EQ(error.find(line), std::string::npos);

    // Until the leaderboard lets it, nothing counts.
    if (!r.canPlayCoinAnim) {
        RunFrames(120);
        EXPECT_EQ(r.m_nCoinsShown, 0);
        r.DelayPlayCoinAnim();
    }
    const float start = r.m_fCoinsStart, end = r.m_fCoinsEnd;
    // Phase 1 to the coins before the multiplier.
    RunUntil([&] { return r.m_nCoinsShown == 100; });
    EXPECT_EQ(r.m_nCoinsShown, 100);
    EXPECT_FALSE(r.coinTimerAdd);
    // The pause: the count stays until phase 2 passes the coins before the multiplier.
    RunFrames(50);
    EXPECT_EQ(r.m_nCoinsShown, 100);
    EXPECT_FALSE(r.CoinMultipleGO->activeSelf());
    RunUntil([&] { return r.coinTimerAdd; });
    EXPECT_FLOAT_EQ(r.m_fCoinsStart, 2 * start + r.waitTime);
    RunUntil([&] { return r.m_nCoinsShown > 100; });
    EXPECT_TRUE(r.CoinMultipleGO->activeSelf());
    EXPECT_EQ(r.m_BadgeSprite, "Tessar/Textures/x25");
    RunUntil([&] { return r.m_CoinAnimState == eAnimState::DONE; });
    EXPECT_EQ(r.m_nCoinsShown, 250);
    EXPECT_FALSE(r.canPlayCoinAnim);
    EXPECT_FLOAT_EQ(r.m_fCoinsStart, start);
    EXPECT_FLOAT_EQ(r.m_fCoinsEnd, end);
}

TEST_F(ResultsScreen, TheShippedTimingsAreSoundAndBadOnesAreNamed) {
    BootSettled();
    cResultsScreen& r = Results();
    EXPECT_TRUE(r.CheckConfiguration().empty());
    r.m_fCoinsEnd = r.m_fCoinsStart - 0.1f;
    r.m_RaceChestDuration = -1;
    const auto problems = r.CheckConfiguration();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].rfind("m_fCoinsEnd:", 0), 0u);
    EXPECT_EQ(problems[1].rfind("m_RaceChestDuration:", 0), 0u);
}

TEST_F(ResultsScreen, TheMultiplierBadgeSprites) {
    const struct {
        float multiple;
        const char* sprite;
    } cases[] = {{1, "Tessar/Textures/x1"}, {1.5f, "Tessar/Textures/x15"}, {1.7f, "Tessar/Textures/x2"},
                 {2.5f, "Tessar/Textures/x25"}, {3, "Tessar/Textures/x3"}, {4, ""}};
    for (const auto& c : cases) EXPECT_STREQ(cResultsScreen::MultiplierSprite(c.multiple), c.sprite) << c.multiple;
}

TEST_F(ResultsScreen, AuthoredValuesOfNoLengthEndTheCountsAtOnce) {
    BootSettled();
    cResultsScreen& r = Results();
    r.m_fCoinsStart = r.m_fCoinsEnd = 0.5f;  // no coin window
    r.m_fFlagsDuration = 0;                  // no fill time
    r.m_fCoinEffectFrequency = 0;            // no pulse
    Player().PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, eIsland::RUKO);
    Player().SetFlags(2);
    Main::TweakablesManager->m_RaceChestFlagsForChest = 0;  // after the flags: the record caps them by it
    r.m_nPreviousFlags = 1;
    Race().SetCoins(77);
    Show();
    RunUntil([&] { return r.m_CoinAnimState == eAnimState::DONE; }, 2);
    EXPECT_EQ(r.m_nCoinsShown, 77);
    const engine::Vector3 pulse = r.m_Coin.get()->transform().localScale();
    EXPECT_TRUE(std::isfinite(pulse.x));
    EXPECT_FLOAT_EQ(pulse.x, 1);
    RunUntil([&] { return r.m_FlagAnimState == eAnimState::WAITING; }, 2);
    ASSERT_EQ(r.m_FlagAnimState, eAnimState::WAITING);
    r.OnFlagExit(1);
    RunFrames(2);
    EXPECT_EQ(r.m_FlagAnimState, eAnimState::DONE);
    EXPECT_EQ(r.m_ProgressBar.get()->m_ProgressText.get()->text(), "2/0");
    EXPECT_TRUE(std::isfinite(r.CountProgress(1, 1, 1)));
}

TEST_F(ResultsScreen, ARaceIsBookedOnceHoweverOftenThePageShows) {
    BootSettled();
    FakeMakerSdk::ClearJournal();
    auto count = [](const char* eid) { return FakeMakerSdk::Events(eid).size(); };
    const int races = Player().NumberOfRaces();
    int saves = 0;
    const int token = Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Subscribe([&] { ++saves; });
    Race().m_bResultsBookingDue = true;  // as the race completion leaves it
    Show();
    EXPECT_EQ(count("finish"), 1u);
    EXPECT_EQ(count("race"), 2u);
    EXPECT_EQ(Player().NumberOfRaces(), races + 1);
    // The automatic cloud save (every race by default) saved locally too.
    EXPECT_GT(saves, 0);
    Hide();
    Show();
    UI().ShowPage(cPage::RESULTS_SCREEN);
    RunFrames(5);
    EXPECT_EQ(count("finish"), 1u);
    EXPECT_EQ(count("race"), 2u);
    EXPECT_EQ(Player().NumberOfRaces(), races + 1);
    Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Unsubscribe(token);
}

}  // namespace
