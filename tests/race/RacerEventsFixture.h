#pragma once
// A running race on an empty sea: the game scene's race, started by its countdown, with the track
// taken away so that a test places only the objects it is about in front of the racers. Every
// racer has flat movement values, no ability and a steady speed; the physics runs the race in
// fixed steps of 0.02 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RaceSceneFixture.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/cJetski.h"
#include "presentation/cJetskiSounds.h"
#include "progression/cTitleScreen.h"
#include "race/cTrackManager.h"

namespace race_scene {

class RacerEvents : public RaceSceneFixture {
protected:
    static constexpr float kSpeed = 10;

    void StartOnEmptySea(std::function<void(Record&)> prepare = Veteran) {
        PrepareRace(std::move(prepare));
        ASSERT_TRUE(RunUntilRacing());
        Main::TrackManager->ClearTrack();
        Main::TrackManager->StopGeneratingTrack();
        for (cPlayerController* racer : Racers()) {
            racer->m_JetskiAbility = Enums::eJetskiAbilities::NONE;
            racer->ResolveAbilities();
            racer->m_JetskiMovement = FlatMovement(kSpeed, kSpeed, 0);
            // Sideways the racer slows to rest on its target.
            racer->m_JetskiMovement.m_SimpleVelocityCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
            racer->m_fSpeed = kSpeed;
            racer->m_bSpeedStartBoostApplied = true;
            racer->m_SpeedBoostTimers.clear();
            racer->m_fSpeedBoosts.clear();
            racer->m_SpeedBoostCurveTypes.clear();
            racer->m_fInvincibilityTimer = 0;
            racer->m_TargetPosition.x = racer->transform().position().x;
        }
        RunSteps(5);  // settled on the water
    }
    static std::array<cPlayerController*, 3> Racers() {
        return {&Human(), &Opponent(eAIPlayers::AI_1), &Opponent(eAIPlayers::AI_2)};
    }
    // Runs frames until `steps` more physics steps have run.
    void RunSteps(int steps) {
        const double end = engine::Time::fixedTime() + steps * 0.02 - 0.001;
        while (engine::Time::fixedTime() < end) RunFrames(1);
    }
    // Steps until `done` holds (checked after each frame), at most `seconds` of game time; false
    // when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // A trigger box with a tag at a world position, under `parent` when given.
    static engine::GameObject* Volume(const std::string& tag, engine::Vector3 position, engine::Vector3 size,
                                      engine::GameObject* parent = nullptr) {
        engine::GameObject* volume = engine::GameObject::Create(tag, parent ? &parent->transform() : nullptr);
        volume->setTag(tag);
        volume->transform().setPosition(position);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize(size);
        return volume;
    }
    static cJetski& Jetski(cPlayerController& racer) { return *racer.m_Jetski; }
    static cJetskiSounds& Sounds(cPlayerController& racer) { return *racer.m_JetskiSounds; }
    static float Y(const cPlayerController& racer) { return racer.transform().position().y; }
    static float Z(const cPlayerController& racer) { return racer.transform().position().z; }
    static void SetInfiniteMode(bool on) {
        Main::TitleScreen->isInfiniteMode = on;
        if (on) Main::SaveDataPlayer()->SetTimeRemain(1000);
    }
};

}  // namespace race_scene
