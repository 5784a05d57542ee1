#pragma once
// The game scene with a race prepared: a returning player (every tutorial step done unless the
// test says otherwise) presses nothing; the test enters race preparation directly, and helpers
// run the countdown, reach the racers and script the player's finger.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/core/GameSceneFixture.h"
#include "core/input/cInputManager.h"
#include "engine/animation/Animation.h"
#include "engine/utilities/Clock.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/objects/Time.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Random.h"
#include "race/ai/cAIManager.h"
#include "race/cCountdownAnimationTrigger.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

namespace race_scene {

using namespace game_scene;
using Enums::eAIPlayers;
using RaceState = cRaceManager::eRaceStates;

// A movement model whose curves are all flat: the speed grows by the acceleration until the
// maximum, steering costs no speed, and the start line does not hold the racer back.
inline sJetskiMovement FlatMovement(float minimumSpeed, float maximumSpeed, float acceleration) {
    using engine::AnimationCurve;
    sJetskiMovement m;
    m.m_SimpleVelocityCurve = AnimationCurve::Linear(0, 0, 1, 1);
    m.m_fMaxHorizontalSpeed = 8;
    m.m_fMinimumSpeed = minimumSpeed;
    m.m_fMaximumSpeed = maximumSpeed;
    m.m_fAcceleration = acceleration;
    m.m_AccelerationCurve = AnimationCurve::Constant(0, 1, 1);
    m.m_SteeringMaxSpeedLossCurve = AnimationCurve::Constant(0, 1, 0);
    m.m_SteeringSpeedLossZSpeedMultiplier = AnimationCurve::Constant(0, 1, 0);
    m.m_SteeringMinNormalisedAccCurve = AnimationCurve::Constant(0, 1, 1);
    m.m_SteeringInAirMultiplier = 1;
    m.m_SteeringInAirAfterWaterslideMultiplier = 1;
    m.m_WobbleCurve = AnimationCurve::Constant(0, 1, 0);
    m.m_fWobbleDuration = 1;
    m.m_StartLineMovementDampening = AnimationCurve::Constant(0, 1, 1);
    return m;
}

class RaceSceneFixture : public GameSceneFixture {
protected:
    static cRaceManager& Race() { return *Main::RaceManager; }
    static cPlayerController& Human() { return *Main::RaceManager->m_PlayerController; }
    static cPlayerController& Opponent(eAIPlayers who) { return *Main::AIManager->GetAIPlayerController(who); }

    // Boots the scene for the player `prepare` leaves (a veteran by default) and prepares a race.
    // The game seeds its draws from the clock at start; with a `seed` they are seeded again
    // before the race is prepared, so its track and draws are the same on every run.
    void PrepareRace(std::function<void(Record&)> prepare = Veteran, std::optional<int> seed = std::nullopt) {
        BootSettled(std::move(prepare));
        if (seed) engine::Random::InitState(*seed);
        Game().StartState(cGameManager::PREPARING_RACE);
    }
    // Frames until the race runs (the countdown's end); false when it does not within `seconds`.
    bool RunUntilRacing(double seconds = 6.0) {
        for (double t = 0; t < seconds && !Race().IsRacing(); t += 1.0 / 60.0) RunFrames(1);
        return Race().IsRacing();
    }
    // From the title, a race the player wins alone: play pressed, the player invincible and the
    // opponents left at the start line, frames until the race is finished; false when it does not
    // start or finish.
    bool WinRaceAlone() {
        if (!PressWhenShown(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY) || !RunUntilRacing(10)) return false;
        Human().m_bPerpetualInvincibility = true;
        for (eAIPlayers who : {eAIPlayers::AI_1, eAIPlayers::AI_2})
            if (Main::AIManager->GetAIPlayerController(who)) Opponent(who).gameObject().SetActive(false);
        for (double t = 0; t < 240 && Race().m_RaceState != cRaceManager::eRaceStates::FINISHED; t += 1.0 / 60.0) RunFrames(1);
        return Race().m_RaceState == cRaceManager::eRaceStates::FINISHED;
    }
    // Seconds of the countdown clip played so far.
    static float CountdownTime() {
        cPlayerController& human = Human();
        cCountdownAnimationTrigger* countdown = human.m_CountdownAnimationTrigger.get();
        if (!countdown || !countdown->m_Animation) return -1;
        const engine::AnimationState* s = countdown->m_Animation->GetState(countdown->m_Animation->clip());
        return s ? s->time : -1;
    }
    // A finger at a fraction of the screen's width, half way up.
    static engine::Vector2 At(float fraction) {
        return {fraction * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())};
    }
};

// The wall clock fixed, so every bag seeded from the date (the track's set bags among them)
// draws alike in every boot: a seeded race is then the same on every run.
class FixedClockRaceScene : public RaceSceneFixture {
protected:
    void SetUp() override {
        RaceSceneFixture::SetUp();
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12)->Ticks(), 0);
    }
    void TearDown() override {
        RaceSceneFixture::TearDown();
        engine::Clock::UseSystem();
    }
};

}  // namespace race_scene
