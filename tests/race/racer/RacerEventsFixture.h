#pragma once
// A running race on an empty sea: the game scene's race, started by its countdown, with the track
// taken away so that a test places only the objects it is about in front of the racers. Every
// racer has flat movement values, no ability and a steady speed; the physics runs the race in
// fixed steps of 0.02 s. The audio feed records what the racers' sounds start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/race/RaceSceneFixture.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/audio/cAudioSources.h"
#include "presentation/audio/cJetskiEngineSound.h"
#include "presentation/audio/cJetskiSounds.h"
#include "progression/title/cTitleScreen.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"
#include "tests/support/AudioFeed.h"

namespace race_scene {

class RacerEvents : public RaceSceneFixture {
protected:
    static constexpr float kSpeed = 10;
    static constexpr float kAhead = 4;  // where a placed object stands, ahead of the racer

    // Seeded, so that the opponents' drawn riders and jetskis are the same on every run.
    void StartOnEmptySea(std::function<void(Record&)> prepare = Veteran) {
        PrepareRace(std::move(prepare), 1);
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
            racer->ClearSpeedBoosts();
            racer->m_fInvincibilityTimer = 0;
            racer->m_TargetPosition.x = racer->transform().position().x;
        }
        RunSteps(5);  // settled on the water
    }
    // Room to lose and gain speed: from 5 to `maximum`, at 15 now.
    static void GiveSpeedRoom(float maximum) {
        for (cPlayerController* racer : Racers()) {
            racer->m_JetskiMovement.m_fMinimumSpeed = 5;
            racer->m_JetskiMovement.m_fMaximumSpeed = maximum;
            racer->m_fSpeed = 15;
        }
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
    static engine::Vector3 InFront(const cPlayerController& r, float y = 0.5f) {
        return {r.transform().position().x, y, Z(r) + kAhead};
    }
    // A track object in front of the racer: its root with a spawnable of the type (and furniture
    // effects of that strength when given), and a tagged volume on a layer below it.
    static engine::GameObject* Object(const cPlayerController& r, eObjectTypes type, const std::string& tag,
                                      const std::string& layer = "Default", float strength = -1) {
        engine::GameObject* root = engine::GameObject::Create(ObjectTypes::Name(type));
        root->transform().setPosition(InFront(r));
        if (strength >= 0) {
            auto* fx = root->AddComponent<cFurnitureEffects>();
            fx->m_fFurnitureCollisionStrength = strength;
        }
        root->AddComponent<cSpawnableObject>()->m_Type = type;
        engine::GameObject* volume = Volume(tag, InFront(r), {2, 2, 1}, root);
        volume->setLayer(engine::World::Get().NameToLayer(layer));
        return volume;
    }
    // A pickup: the spawnable and its trigger on one object, on a layer.
    static cSpawnableObject* Pickup(const cPlayerController& r, eObjectTypes type, int layer) {
        engine::GameObject* g = Volume("Untagged", InFront(r), {2, 2, 1});
        g->setName(ObjectTypes::Name(type));
        g->setLayer(layer);
        cSpawnableObject* obj = g->AddComponent<cSpawnableObject>();
        obj->m_Type = type;
        return obj;
    }
    static cJetski& Jetski(cPlayerController& racer) { return *racer.m_Jetski; }
    static cJetskiSounds& Sounds(cPlayerController& racer) { return *racer.m_JetskiSounds; }
    // How often the racer's jetski started the sound since the test began.
    int Played(const cPlayerController& racer, cJetskiSounds::eSounds sound) const { return feed.Count(sound, racer); }
    static float Y(const cPlayerController& racer) { return racer.transform().position().y; }
    static float Z(const cPlayerController& racer) { return racer.transform().position().z; }
    static void SetInfiniteMode(bool on) {
        Main::TitleScreen->isInfiniteMode = on;
        if (on) Main::SaveDataPlayer()->SetTimeRemain(1000);
    }

    testing_support::AudioFeed feed;
};

}  // namespace race_scene
