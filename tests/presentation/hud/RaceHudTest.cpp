// The race HUD, the speedometer, the revive offer and the energy notice in the game scene.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/cPopupManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/utilities/NumberText.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/debug/cGameplayDebugScreen.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/hud/cPickupManager.h"
#include "presentation/hud/cRebirthScreen.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/common/TessarUserPrefs.h"
#include "tests/race/RaceSceneFixture.h"
#include "race/track/TestInfiniteData.h"
#include "race/track/cTrackManager.h"

namespace {

using namespace race_scene;
using Enums::ePowerups;
using eIconStates = cGameplayScreen::eIconStates;

// Tests either race with the scene's own HUD or copy its speedometer and step the copy by hand,
// where exact frame times matter.
class RaceHud : public RaceSceneFixture {
protected:
    static cGameplayScreen& Hud() { return *Main::GameplayScreen; }
    // Gives null for a path that does not exist, so callers that use the result directly need a
    // path that is there.
    static engine::GameObject* HudChild(const std::string& path) {
        engine::Transform* t = Hud().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A missing child and a switched-off one both read as false, so a false result does not tell
    // which of the two it was.
    static bool Shown(const std::string& path) {
        engine::GameObject* g = HudChild(path);
        return g && g->activeSelf();
    }
    // Prepares the record, then runs the scene until the racers are off, so the time a test
    // measures afterwards is racing time.
    void StartRace(std::function<void(Record&)> prepare = Veteran) {
        PrepareRace(std::move(prepare));
        ASSERT_TRUE(RunUntilRacing());
    }
    static cPopupManager& Popups() { return *Main::PopupManager; }
};

// ---------------------------------------------------------------- race start

TEST_F(RaceHud, RaceStartLaysTheHudOutForTheRace) {
    // The first three flags choose the kind of race, the last three say which parts of the HUD it
    // shows. Only the normal race has the mini map, and only infinite mode has the score and time
    // counters.
    struct Case {
        const char* name;
        bool firstRace, boss, infinite;
        bool miniMap, pause, counters;
    };
    const Case cases[] = {
        {"first race", true, false, false, false, false, false},
        {"boss race", false, true, false, false, true, false},
        {"infinite mode", false, false, true, false, true, true},
        {"normal race", false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BootSettled(c.firstRace ? [](Record& r) { r.SetShownIntroScene(); } : std::function<void(Record&)>(Veteran));
        // Mode and boss must be set before the PREPARING_RACE state starts, since the HUD is laid
        // out for them in that step.
        if (c.infinite) Main::TitleScreen->isInfiniteMode = true;
        if (c.boss) Main::RaceManager->m_ActiveBossRace = Enums::eIsland::SELVA;
        // The fade and a power-up icon are switched on beforehand, so the checks below prove that
        // the race start clears them and not merely that they were never on.
        Hud().SetBossTransitionScreenFadeAlpha(0.5f);
        Hud().ActivatePowerupIcon(ePowerups::MAGNET);
        Game().StartState(cGameManager::PREPARING_RACE);
        EXPECT_EQ(Shown("Frame/MiniMap"), c.miniMap);
        EXPECT_EQ(Shown("Frame/Top/Right/PauseOpenButton"), c.pause);
        // The counter objects may be absent; that counts as hidden.
        EXPECT_EQ(Hud().score && Hud().score->activeSelf(), c.counters);
        EXPECT_EQ(Hud().timeRemain && Hud().timeRemain->activeSelf(), c.counters);
        EXPECT_EQ(Shown("Frame/FTUE/Images"), c.firstRace);
        EXPECT_FALSE(Shown("Frame/FTUE/Text"));
        EXPECT_FALSE(Hud().m_bBossTransitionFadeShown);
        EXPECT_FALSE(Shown("BossTransitionFade"));
        EXPECT_EQ(Hud().ActivePowerupBits(), 0);
        if (c.infinite) {
            EXPECT_TRUE(Main::TrackManager->m_bInfiniteTrack);
            const int island = static_cast<int>(Player().IslandSelected());
            // The time for an infinite run is taken from the data of the selected island. The next
            // check makes sure the two values are not equal only because both are 0.
            EXPECT_EQ(Player().TimeRemain(), static_cast<float>(TestInfiniteData::Instance->RemainTime(island)));
            EXPECT_GT(Player().TimeRemain(), 0);
            // The counters sit below the coin counter, 140 and 280 units down.
            const auto* coins = HudChild("Frame/Top/Left/Coin Counter")->GetComponent<engine::ui::RectTransform>();
            // Upwards is positive for the anchored position, so lower on the screen means
            // subtracting.
            EXPECT_EQ(Hud().score->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, coins->anchoredPosition().y - 140);
            EXPECT_EQ(Hud().timeRemain->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, coins->anchoredPosition().y - 280);
        }
        // Opponents and their markers are checked for the normal race only, the one kind here that
        // shows the mini map.
        if (!c.firstRace && !c.boss && !c.infinite) {
            EXPECT_FALSE(Main::TrackManager->m_bInfiniteTrack);
            // Both opponents are tracked, with the alive look.
            EXPECT_NE(Hud().TrackedAI(eAIPlayers::AI_1), nullptr);
            EXPECT_NE(Hud().TrackedAI(eAIPlayers::AI_2), nullptr);
            EXPECT_TRUE(Shown("Frame/MiniMap/IconAI_1"));
            EXPECT_EQ(Hud().AIMarkerMaterial(eAIPlayers::AI_1), Hud().m_AI_Alive.get());
        }
    }
}

TEST_F(RaceHud, MarkersClimbTheProgressLineAndStopAtTheFinish) {
    // The line runs from 80 to 380, so y = 80 + 300 * progress: 0.5 gives 80 + 150 = 230. Progress
    // above 1 is held at 1, so 1.4 also gives 380.
    const std::pair<float, float> cases[] = {{0, 80}, {0.5f, 230}, {1, 380}, {1.4f, 380}};
    for (auto [progress, y] : cases) EXPECT_FLOAT_EQ(cGameplayScreen::MarkerY(progress), y) << progress;

    StartRace();
    // Gives the racers time to leave the start, so the markers are compared at a progress above 0
    // and not at the foot of the line.
    RunSeconds(3);
    const auto* player = HudChild("Frame/MiniMap/IconPlayer")->GetComponent<engine::ui::RectTransform>();
    const auto* ai = HudChild("Frame/MiniMap/IconAI_1")->GetComponent<engine::ui::RectTransform>();
    EXPECT_GT(Race().m_fPlayer_RacePercentage, 0);
    EXPECT_FLOAT_EQ(player->anchoredPosition().y, cGameplayScreen::MarkerY(Race().m_fPlayer_RacePercentage));
    EXPECT_FLOAT_EQ(ai->anchoredPosition().y, cGameplayScreen::MarkerY(Race().m_fAI1_RacePercentage));
    // A dead opponent keeps its marker with the dead look (the authored greyed material).
    ASSERT_NE(Hud().m_AI_Dead, nullptr);
    // The dead material must have less red than the alive one, or a marker would change material
    // without looking different.
    EXPECT_LT(Hud().m_AI_Dead->GetColor("_Color").r, Hud().m_AI_Alive->GetColor("_Color").r);
    Hud().AIDied(eAIPlayers::AI_1);
    EXPECT_EQ(Hud().AIMarkerMaterial(eAIPlayers::AI_1), Hud().m_AI_Dead.get());
    // AI_3 is not one of the two tracked opponents. Its death must not touch the marker of AI_2.
    Hud().AIDied(eAIPlayers::AI_3);
    EXPECT_EQ(Hud().AIMarkerMaterial(eAIPlayers::AI_2), Hud().m_AI_Alive.get());
}

// ---------------------------------------------------------------- power-up slots

TEST_F(RaceHud, PowerupSlotsFadeInAndOutAndAFourthPowerupFindsNoSlot) {
    StartRace();
    cGameplayScreen& hud = Hud();
    // The rest of the test counts on exactly three slots: the first three power-ups fill slots 0,
    // 1 and 2 in order, and the fourth is dropped.
    ASSERT_EQ(hud.m_nPowerupUIIconCount, 3);
    hud.ActivatePowerupIcon(ePowerups::SUBMARINE);
    hud.ActivatePowerupIcon(ePowerups::GLIDER);
    hud.ActivatePowerupIcon(ePowerups::MAGNET);
    hud.ActivatePowerupIcon(ePowerups::DOUBLE_COINS);
    // The bits of the three held power-ups joined together. DOUBLE_COINS is missing because it got
    // no slot, and it is not queued for later.
    EXPECT_EQ(hud.ActivePowerupBits(), Enums::Bits(ePowerups::SUBMARINE) | Enums::Bits(ePowerups::GLIDER) | Enums::Bits(ePowerups::MAGNET));
    EXPECT_EQ(hud.m_PowerupUIIcons[1].m_IconState, eIconStates::TRANS_IN);
    EXPECT_EQ(hud.m_PowerupUIIcons[1].m_PowerupIcon.get()->sprite(), "hud_powerup_glider");
    // Longer than the fade in, so the slot has reached ON and its full alpha.
    RunSeconds(0.6);
    EXPECT_EQ(hud.m_PowerupUIIcons[1].m_IconState, eIconStates::ON);
    EXPECT_FLOAT_EQ(hud.m_PowerupUIIcons[1].m_PowerupIcon.get()->alpha(), hud.m_PowerupUIIcons[1].m_fPowerupIconFullAlpha);
    // The fill follows the racer's time left of that power-up (none here).
    EXPECT_FLOAT_EQ(hud.m_PowerupUIIcons[1].Fill(), Human().GetPowerupTimePercentage(ePowerups::GLIDER));

    hud.DeactivatePowerupIcon(ePowerups::GLIDER);
    EXPECT_EQ(hud.m_PowerupUIIcons[1].m_IconState, eIconStates::TRANS_OUT);
    // The first wait stops in the middle of the fade out, where the alpha lies strictly between 0
    // and full. The next 0.3 s make 0.55 s in all, past its end.
    RunSeconds(0.25);
    const float half = hud.m_PowerupUIIcons[1].m_PowerupIcon.get()->alpha();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, hud.m_PowerupUIIcons[1].m_fPowerupIconFullAlpha);
    RunSeconds(0.3);
    EXPECT_EQ(hud.m_PowerupUIIcons[1].m_IconState, eIconStates::OFF);
    EXPECT_FALSE(Shown("Frame/PowerupIcons/Slot1/Base"));
    // The freed slot takes the next power-up; an instant deactivation is off at once.
    hud.ActivatePowerupIcon(ePowerups::DOUBLE_COINS);
    // Slot 1 is the only free one, as 0 and 2 are still held.
    EXPECT_EQ(hud.m_PowerupUIIcons[1].m_PowerupType, ePowerups::DOUBLE_COINS);
    // The second argument skips TRANS_OUT, so the slot is OFF without a frame having run.
    hud.DeactivatePowerupIcon(ePowerups::SUBMARINE, true);
    EXPECT_EQ(hud.m_PowerupUIIcons[0].m_IconState, eIconStates::OFF);
}

TEST_F(RaceHud, DeactivationFindsTheActiveSlotBeforeAStaleOne) {
    StartRace();
    cGameplayScreen& hud = Hud();
    // Slot 0 keeps MAGNET as its last type after an instant end; slot 1 shows MAGNET again only
    // when another power-up holds slot 0 meanwhile.
    hud.ActivatePowerupIcon(ePowerups::MAGNET);
    hud.DeactivatePowerupIcon(ePowerups::MAGNET, true);
    hud.ActivatePowerupIcon(ePowerups::GLIDER);   // slot 0
    hud.ActivatePowerupIcon(ePowerups::MAGNET);   // slot 1
    hud.DeactivatePowerupIcon(ePowerups::GLIDER, true);
    // An instant end leaves the type in the slot: slot 0 is off but still says GLIDER.
    ASSERT_EQ(hud.m_PowerupUIIcons[0].m_PowerupType, ePowerups::GLIDER);
    hud.m_PowerupUIIcons[0].m_PowerupType = ePowerups::MAGNET;  // a stale slot of the same type first
    // Both slots now say MAGNET, but only slot 1 is on. A search by type alone would stop at slot
    // 0 and leave slot 1 lit.
    hud.DeactivatePowerupIcon(ePowerups::MAGNET);
    RunSeconds(0.6);
    EXPECT_EQ(hud.ActivePowerupBits(), 0);
    EXPECT_EQ(hud.m_PowerupUIIcons[1].m_IconState, eIconStates::OFF);

    // The same power-up twice keeps one slot, so one deactivation ends it.
    hud.ActivatePowerupIcon(ePowerups::SUBMARINE);
    // If the second activation took a slot of its own, the single deactivation below would leave
    // one bit set.
    hud.ActivatePowerupIcon(ePowerups::SUBMARINE);
    hud.DeactivatePowerupIcon(ePowerups::SUBMARINE, true);
    EXPECT_EQ(hud.ActivePowerupBits(), 0);
}

// ---------------------------------------------------------------- texts, effects, the hand

TEST_F(RaceHud, PlacesStartTextsFlashAndFade) {
    StartRace();
    cGameplayScreen& hud = Hud();
    hud.UpdatePlayerPositionText(2);
    EXPECT_FALSE(Shown("Frame/Places/Position1st"));
    EXPECT_TRUE(Shown("Frame/Places/Position2nd"));
    // A place without a label hides the label that was on and is recorded as 0, so no old place
    // stays on screen.
    hud.UpdatePlayerPositionText(7);
    EXPECT_FALSE(Shown("Frame/Places/Position2nd"));
    EXPECT_EQ(hud.m_nPositionShown, 0);

    // Ranks 3 and 4 share one clip. Rank 5 has none and is ignored, which is why the recorded rank
    // is still 4 afterwards.
    const std::pair<int, const char*> ranks[] = {{1, "StartBoost_Great"}, {2, "StartBoost_Good"}, {3, "StartBoost_Bad"}, {4, "StartBoost_Bad"}};
    auto* boost = HudChild("Frame/BoostText")->GetComponent<engine::Animation>();
    for (auto [rank, clip] : ranks) {
        hud.PlayStartBoostText(rank);
        EXPECT_TRUE(boost->IsPlaying(clip)) << rank;
    }
    hud.PlayStartBoostText(5);
    EXPECT_EQ(hud.m_nStartBoostText, 4);

    hud.FlashPowerupIcon(ePowerups::MAGNET);
    EXPECT_EQ(HudChild("Frame/PowerupFlash")->GetComponent<engine::ui::Image>()->sprite(), "hud_powerup_magnet");
    EXPECT_TRUE(HudChild("Frame/PowerupFlash")->GetComponent<engine::Animation>()->IsPlaying("PowerupFlash"));

    hud.ToggleSpeedBoostEffect(true);
    EXPECT_TRUE(Shown("SpeedBoostEffect"));
    hud.ToggleSpeedBoostEffect(false);
    EXPECT_FALSE(Shown("SpeedBoostEffect"));

    hud.SetBossTransitionScreenFadeAlpha(0.5f);
    auto* fade = HudChild("BossTransitionFade")->GetComponent<engine::ui::Image>();
    EXPECT_TRUE(fade->gameObject().activeSelf());
    // The value passed in is scaled down before it reaches the image: 0.5 becomes an alpha of 0.3.
    EXPECT_FLOAT_EQ(fade->alpha(), 0.3f);
    hud.SetBossTransitionScreenFadeAlpha(0);
    // At 0 the object is switched off altogether, not just drawn with no alpha.
    EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(RaceHud, TheHandWaitsThreeSecondsAndSwipesEvery815Seconds) {
    StartRace();
    // The hand is watched for 20 s of racing: the autopilot steers, so the racer's own hand
    // requests (hidden in the air off a ramp) stay out of it, and no hazard ends the race first.
    Human().AddAiComponent();
    Human().m_bPerpetualInvincibility = true;
    cGameplayScreen& hud = Hud();
    // Asks for the hand straight after the start; the request is refused because the race is less
    // than 3 s old.
    hud.UpdatePointer(0.5f, true, true, false, true);
    EXPECT_FALSE(hud.m_bPointerShown);  // the first 3 s of racing
    RunSeconds(3.1);
    hud.UpdatePointer(1.0f, true, true, false, true);
    EXPECT_TRUE(hud.m_bPointerShown);
    EXPECT_TRUE(Shown("Frame/Pointer"));
    // A thumb value of 1 is the far end of the range, and the y of the limits holds that end.
    EXPECT_FLOAT_EQ(hud.m_PointerPosition.x, hud.m_ThumbXPositionLimits.y);
    EXPECT_FLOAT_EQ(hud.m_fTargetFTUEImageAlpha, 1);

    // Swipes: 8.15 s after the timer starts, then every 8.15 s.
    double swipeAt[2] = {0, 0};
    int seen = 0;
    const double start = engine::Time::time();
    // Two swipes need 2 * 8.15 = 16.3 s, so 17 s are enough for both, and a missing one cannot
    // hang the test.
    while (engine::Time::time() - start < 17 && seen < 2) {
        hud.UpdatePointer(0.2f, true, true, true, false);
        RunFrames(1);
        // The swipe counter only goes up, so a value above seen means a new swipe in this frame.
        // Its time since the start is stored and seen moves on.
        if (hud.m_nSwipes > seen) swipeAt[seen++] = engine::Time::time() - start;
    }
    ASSERT_EQ(seen, 2);
    // The first interval is measured from the start of the loop and the second from swipe to
    // swipe, so the second gets the narrower tolerance.
    EXPECT_NEAR(swipeAt[0], 8.15, 0.12);
    EXPECT_NEAR(swipeAt[1] - swipeAt[0], 8.15, 0.05);

    // Paused: nothing changes.
    Race().PauseGame();
    // Asks to hide the hand during the pause. It stays, and the same request hides it once the
    // race has run on.
    hud.UpdatePointer(0.5f, false, false, false, false);
    EXPECT_TRUE(hud.m_bPointerShown);
    Race().ResumeGame();
    RunSeconds(3.5);
    hud.UpdatePointer(0.5f, false, false, false, false);
    EXPECT_FALSE(hud.m_bPointerShown);
    // -1 marks the swipe timer as stopped, so the next showing of the hand starts a full wait
    // again.
    EXPECT_EQ(hud.m_fPointerSwipeTimer, -1);
}

// ---------------------------------------------------------------- time left

TEST_F(RaceHud, TimeRemainCountsScaledTimeSoAPausedRaceKeepsIt) {
    StartRace();
    Player().SetTimeRemain(30);
    RunSeconds(1);
    EXPECT_NEAR(Player().TimeRemain(), 29, 0.05);
    // Enough gems for the price, since with too few the confirmation further down would count as a
    // decline.
    Player().SetGems(100);
    Race().Rebirth();  // the revive offer: time scale 0
    // Two seconds of frames at time scale 0 take nothing off the 29.
    RunSeconds(2);
    EXPECT_NEAR(Player().TimeRemain(), 29, 0.05);
    Race().Rebirth_Confirm();
    RunSeconds(4);  // the 3 s ramp, then full speed
    // Four seconds at full speed would leave 29 - 4 = 25. The ramp makes the game run slower for
    // the first 3 s, so somewhat more is left.
    EXPECT_LT(Player().TimeRemain(), 27);
    EXPECT_GT(Player().TimeRemain(), 24);
    // Less than one frame of 1/60 s, so the next subtraction would go below zero; the time must
    // stop at exactly 0.
    Player().SetTimeRemain(0.01f);
    RunSeconds(0.5);
    EXPECT_EQ(Player().TimeRemain(), 0);
}

// ---------------------------------------------------------------- speedometer

TEST_F(RaceHud, TheNeedleFollowsTheBandsAndTremblesAtTopSpeed) {
    StartRace();
    cSpeedometer& s = Hud().m_Speedometer;
    const float top = Human().GetMaximumSpeed();
    // With a top speed of 0 all the bands would fall together and the comparisons would say
    // nothing.
    ASSERT_GT(top, 0);
    EXPECT_FLOAT_EQ(s.m_MaxSpeed, top * Main::TweakablesManager->m_MaxSpeed);
    // The dial runs from 24 at standstill down to -24 at top speed, so a higher speed is a smaller
    // angle.
    EXPECT_FLOAT_EQ(s.m_SlowAngle, engine::Mathf::Lerp(24, -24, Main::TweakablesManager->m_SlowRatio));
    // The edges of the bands, and one point halfway between the slow and the fast edge, which must
    // give the angle halfway between theirs: within a band the needle moves evenly.
    const struct {
        float speed, angle;
    } bands[] = {{0, 24},
                 {s.m_SlowSpeed, s.m_SlowAngle},
                 {(s.m_SlowSpeed + s.m_FastSpeed) / 2, (s.m_SlowAngle + s.m_FastAngle) / 2},
                 {s.m_FastSpeed, s.m_FastAngle},
                 {s.m_MaxSpeed, -24}};
    for (const auto& b : bands) EXPECT_NEAR(s.TargetAngle(b.speed), b.angle, 1e-4) << b.speed;

    // Standstill: the needle settles at 24; at or above the top edge it trembles between -24 and
    // -26 with the fire on, which goes off below the edge.
    cSpeedometer dial = s;
    // The copy starts away from 24, so the half second of steps has to move the needle there.
    dial.m_PreviousAngle = 0;
    for (int i = 0; i < 30; ++i) dial.Advance(1.0f / 60, 0, 0, false);
    EXPECT_FLOAT_EQ(dial.NeedleAngle(), 24);
    for (int i = 0; i < 60; ++i) {
        dial.Advance(1.0f / 60, s.m_MaxSpeed + 5, s.m_MaxSpeed + 5, false);
        // The first 31 frames are left out, since the needle needs time to travel from 24 to the
        // top before it trembles.
        if (i > 30) {
            EXPECT_LE(dial.NeedleAngle(), -24);
            EXPECT_GE(dial.NeedleAngle(), -26);
        }
    }
    EXPECT_TRUE(dial.m_bFireFXActive);
    dial.Advance(1.0f / 60, s.m_FastSpeed, s.m_FastSpeed, false);
    // The fire goes off in the first step below the top edge, although the needle may still be on
    // its way down.
    EXPECT_FALSE(dial.m_bFireFXActive);
}

TEST_F(RaceHud, TheNumberLagsAndASuddenDropWigglesOnce) {
    StartRace();
    cSpeedometer dial = Hud().m_Speedometer;
    // The number starts at 0 with a factor of 1, so only the lag itself decides how long it takes
    // to reach 280.
    dial.m_PreviousSpeed = 0;
    dial.m_FakeSpeedFactor = 1;
    int frames = 0;
    // The target of 280 is given at once, but the number takes 2 s to get there, about 140 units a
    // second. The cap of 1000 frames ends the loop if it never arrives.
    while (dial.m_PreviousSpeed < 280 && frames < 1000) {
        dial.Advance(1.0f / 60, 280, 0, true);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 2.0, 1.0 / 60);

    // A drop of more than 1 unit within a second, below the fast edge: one wiggle until its end.
    cSpeedometer w = Hud().m_Speedometer;
    // The list of recent changes and its two totals describe the same frames, so they are cleared
    // together; otherwise changes from the race before would count towards the drop.
    w.m_FrameSpeedChanges.clear();
    w.m_fFrameSpeedChangesTotalTime = w.m_fFrameSpeedChangesTotalSpeed = 0;
    w.m_PreviousUnderlyingSpeed = 10;
    const float slow = w.m_SlowSpeed * 0.5f;
    w.Advance(1.0f / 60, slow, 10, false);
    // The first step holds 10, this one falls to 8.5: a drop of 1.5 within two frames, above the
    // limit of 1.
    w.Advance(1.0f / 60, slow, 8.5f, false);
    EXPECT_TRUE(w.m_bNegativeWigglePlaying);
    // A further drop during the wiggle must not start another, so the one completion call after it
    // is enough to end it.
    w.Advance(1.0f / 60, slow, 6, false);
    w.WiggleAnimationComplete();
    EXPECT_FALSE(w.m_bNegativeWigglePlaying);
    // Invincible or past the finish: no wiggle.
    cSpeedometer none = w;
    none.m_bNegativeWigglePlaying = false;
    none.m_PreviousUnderlyingSpeed = 10;
    none.Advance(1.0f / 60, slow, 10, true);
    // The last argument is true here. The drop of 5 is well above the limit, so only that flag can
    // be holding the wiggle back.
    none.Advance(1.0f / 60, slow, 5, true);
    EXPECT_FALSE(none.m_bNegativeWigglePlaying);
}

TEST_F(RaceHud, TheDialWritesItsNumberAgainWhenSomethingElseChangedIt) {
    StartRace();
    cSpeedometer dial = Hud().m_Speedometer;
    engine::ui::Text* number = dial.m_Speed.get();
    ASSERT_NE(number, nullptr);
    const float speed = dial.m_SlowSpeed * 0.5f;
    // The number already stands at its target, so the lag plays no part and the text must be the
    // speed itself.
    dial.m_PreviousSpeed = speed;
    dial.m_FakeSpeedFactor = 1;
    dial.Advance(1.0f / 60, speed, speed, true);
    // The cast drops the fraction, so the dial shows whole units rounded down.
    const std::string shown = std::to_string(static_cast<int>(speed));
    EXPECT_EQ(number->text(), shown);

    // The same number again writes nothing, but what another writer left is put right.
    number->setText("?");
    dial.Advance(1.0f / 60, speed, speed, true);
    EXPECT_EQ(number->text(), shown);
    dial.Advance(1.0f / 60, speed + 2, speed, true);
    // After the speed rises by 2, the text follows the lagging m_PreviousSpeed and not the new
    // speed, which it may not have reached in one frame.
    EXPECT_EQ(number->text(), std::to_string(static_cast<int>(dial.m_PreviousSpeed)));
}

// ---------------------------------------------------------------- the revive offer

TEST_F(RaceHud, TheReviveOfferDeclinesItselfAfterThreeSecondsOfRealTime) {
    StartRace();
    Player().SetNeedGems(0);
    Race().Rebirth();
    ASSERT_TRUE(Popups().IsPopupShown(cPopupManager::REBIRTH));
    // Lets the offer's page run once, so that its price is filled in.
    RunFrames(1);
    cRebirthScreen* offer = UI().TryGetPage(cPage::REBIRTH_SCREEN)->GetComponentInChildren<cRebirthScreen>(true);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->needGems.get()->text(), "2");  // a stored price below 2 shows 2
    // Real time is used because the offer stops game time: a wait on the scaled clock would not
    // end.
    const double start = engine::Time::realtimeSinceStartup();
    double declinedAt = -1;
    float lastBar = 1;
    // Watches for 6 s, twice the life of the offer, so a second decline after the first would be
    // counted.
    while (engine::Time::realtimeSinceStartup() - start < 6) {
        RunFrames(1);
        if (offer->m_nAutoDeclines == 1 && declinedAt < 0) {
            declinedAt = engine::Time::realtimeSinceStartup() - start;
            EXPECT_FLOAT_EQ(offer->slider.get()->value(), 0);
        }
        if (declinedAt < 0) {
            // Until the decline the bar may stand still or fall but not rise; it starts from at
            // most 1.
            EXPECT_LE(offer->Bar(), lastBar);
            lastBar = offer->Bar();
        }
    }
    EXPECT_NEAR(declinedAt, 3.0, 2.0 / 60);
    EXPECT_EQ(offer->m_nAutoDeclines, 1);
    EXPECT_FALSE(Popups().IsPopupShown(cPopupManager::REBIRTH));
    // Declined: the race goes on from the pause, for the racer to die.
    EXPECT_FALSE(Race().m_bIsPaused);
}

TEST_F(RaceHud, AnOfferClosedByAButtonIsNotDeclinedAgainAndShortGemsDecline) {
    StartRace();
    Player().SetGems(100);
    // Read before the revive, so the gems are compared with the price that was on offer.
    const int price = Player().NeedGems();
    Race().Rebirth();
    RunFrames(1);
    cRebirthScreen* offer = UI().TryGetPage(cPage::REBIRTH_SCREEN)->GetComponentInChildren<cRebirthScreen>(true);
    Race().Rebirth_Confirm();
    EXPECT_EQ(Player().Gems(), 100 - price);
    // Longer than the 3 s of the offer, so a countdown that survived the button would have
    // declined by now.
    RunSeconds(4);
    EXPECT_EQ(offer->m_nAutoDeclines, 0);
    EXPECT_TRUE(Race().IsRacing());

    // Too few gems: accepting counts as a decline; nothing is charged.
    Player().SetGems(1);
    RunSeconds(3);
    Race().Rebirth();
    RunFrames(1);
    Race().Rebirth_Confirm();
    EXPECT_EQ(Player().Gems(), 1);
    EXPECT_FALSE(Popups().IsPopupShown(cPopupManager::REBIRTH));
    // The decline came from the accept button, not from the countdown, so the automatic count
    // stays at 0.
    EXPECT_EQ(offer->m_nAutoDeclines, 0);
    EXPECT_FALSE(Race().m_bIsPaused);
}

// ---------------------------------------------------------------- energy notice and page hooks

TEST_F(RaceHud, TheEnergyNoticeShowsTheRacesCostAndTheHudTracksItsShowing) {
    BootSettled();
    // Taken before any page is shown. The final check of exactly one more therefore also says that
    // the two showings of the notice added no banner.
    const int banners = FakeMakerSdk::Count("ShowBanner");
    for (bool infinite : {false, true}) {
        Main::TitleScreen->isInfiniteMode = infinite;
        UI().ShowPage(cPage::REDUCE_VITALITYS_SCREEN);
        RunFrames(2);
        auto* text = UI().TryGetPage(cPage::REDUCE_VITALITYS_SCREEN)->transform().Find("Content/SafeArea/Cost");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->gameObject().GetComponent<engine::ui::Text>()->text(), infinite ? "-3" : "-1");
        // Hidden between the two rounds, so the second one opens the page again and has to write
        // the cost for the other mode.
        UI().HidePage(cPage::REDUCE_VITALITYS_SCREEN);
        RunFrames(2);
    }
    Main::TitleScreen->isInfiniteMode = false;
    UI().ShowPage(cPage::GAMEPLAY_SCREEN);
    RunFrames(2);
    EXPECT_EQ(FakeMakerSdk::Count("ShowBanner"), banners + 1);
    EXPECT_EQ(TessarUserPrefs::GetInt("normalstart", 0), 1);
}

}  // namespace

// ---------------------------------------------------------------- the debug overlay

TEST_F(RaceHud, TheDebugOverlayShowsTheRacersValuesAndResetsTheRace) {
    StartRace();
    // Gives the racer some speed and takes it well off the start line; the checks on speed and the
    // reset need both.
    RunSeconds(2);
    UI().ShowPage(cPage::GAMEPLAY_DEBUG_SCREEN);
    RunFrames(2);
    cPage* page = UI().TryGetPage(cPage::GAMEPLAY_DEBUG_SCREEN);
    ASSERT_NE(page, nullptr);
    cGameplayDebugScreen* debug = page->GetComponentInChildren<cGameplayDebugScreen>(true);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->m_PlayerController.get(), &Human());
    // These helpers use the result of Find directly, so each path passed in must exist in the
    // overlay.
    const auto text = [&](const char* path) { return debug->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text(); };
    const auto bar = [&](const char* path) { return debug->transform().Find(path)->gameObject().GetComponent<engine::ui::Image>(); };
    EXPECT_EQ(text("Frame/Objective"), "NOT_SET");
    EXPECT_GT(debug->currentSpeed, 0);  // refreshed each frame

    // The flag is set only around the Refresh, with no frame in between, so the race itself never
    // runs with it. The label stays on until the next Refresh.
    Human().m_bInAir = true;
    debug->Refresh();
    Human().m_bInAir = false;
    EXPECT_TRUE(debug->transform().Find("Frame/InAir")->gameObject().activeSelf());
    EXPECT_EQ(text("Frame/Speed"), "Speed: " + engine::NumberText::FormatFixed(debug->currentSpeed, 2));
    EXPECT_EQ(text("Frame/Acceleration"), "Acceleration\n" + engine::NumberText::FormatFloat(debug->currentAcceleration) + "/" +
                                              engine::NumberText::FormatFloat(debug->targetAcceleration));
    EXPECT_EQ(text("Frame/Boost"), "Boost: +" + engine::NumberText::FormatFloat(debug->currentBoost));
    ASSERT_GT(debug->targetSpeed, 0);
    // The bar counts the boost as part of the speed and is held between 0 and 1, so a boost beyond
    // the target speed fills it but no more.
    EXPECT_FLOAT_EQ(bar("Frame/SpeedBar")->fillAmount(),
                    engine::Mathf::Clamp01((debug->currentSpeed + debug->currentBoost) / debug->targetSpeed));
    debug->Refresh();
    EXPECT_FALSE(debug->transform().Find("Frame/InAir")->gameObject().activeSelf());

    // The boost bar: white at 0, the authored colour at +10 and beyond, red at -10 and below.
    const engine::Color full = debug->m_BoostBkgColor;
    // Between the ends the colours are mixed evenly: +5 is halfway from white to the authored
    // colour, so each channel is 0.5 * (1 + full), and -5 is halfway to red, which leaves green
    // and blue at 0.5.
    const std::pair<float, engine::Color> colours[] = {
        {0, engine::Color::white()}, {10, full}, {25, full},
        {5, {0.5f * (1 + full.r), 0.5f * (1 + full.g), 0.5f * (1 + full.b), 1}},
        {-5, {1, 0.5f, 0.5f, 1}}, {-10, {1, 0, 0, 1}}, {-30, {1, 0, 0, 1}}};
    for (const auto& [boost, colour] : colours) {
        const engine::Color c = debug->BoostColor(boost);
        EXPECT_FLOAT_EQ(c.r, colour.r) << boost;
        EXPECT_FLOAT_EQ(c.g, colour.g) << boost;
        EXPECT_FLOAT_EQ(c.b, colour.b) << boost;
    }

    // Reset: the human racer waits on the start line in lane 0 of a new track.
    ASSERT_GT(Human().transform().localPosition().z, 1);
    // The racer must be well down the track before this call, as the line above demands, or
    // finding it at 0 afterwards would prove nothing.
    debug->Reset();
    EXPECT_FALSE(Human().IsRacing());
    EXPECT_FLOAT_EQ(Human().transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(Human().transform().localPosition().z, 0);
}
