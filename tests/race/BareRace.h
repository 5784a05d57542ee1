#pragma once
// A race without the game scene: a race manager and an AI manager on one object and the three
// racers (the AI racers with their brains), each with a rider model whose animator runs the race
// controller, so that the gestures the race plays can be read back.
#include <array>

#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "progression/characters/cCharacter.h"
#include "race/ai/cAI.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "tests/support/WorldFixture.h"

namespace race_scene {

class BareRace : public testing_support::WorldFixture {
protected:
    using eAIPlayers = Enums::eAIPlayers;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::GameObject* managers = engine::GameObject::Create("RaceManager");
        race = managers->AddComponent<cRaceManager>();
        ai = managers->AddComponent<cAIManager>();
        const eAIPlayers who[] = {eAIPlayers::NOT_SET, eAIPlayers::AI_1, eAIPlayers::AI_2};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = engine::GameObject::Create(i == 0 ? "Player" : i == 1 ? "AI_1" : "AI_2");
            go->SetActive(false);
            cPlayerController* racer = go->AddComponent<cPlayerController>();
            racer->m_AIPlayer = who[i];
            if (i > 0) go->AddComponent<cAI>();
            engine::GameObject* model = engine::GameObject::Create("Rider", &go->transform());
            model->AddComponent<engine::Animator>();
            cCharacter* rider = model->AddComponent<cCharacter>();
            go->SetActive(true);
            rider->SetRaceAnimator();
            racer->m_Character = rider;
            racers[static_cast<size_t>(i)] = racer;
        }
    }

    // Puts the racers at these z (human, AI_1, AI_2) and runs one frame of the running race.
    void PlaceAndCheck(float human, float ai1, float ai2) {
        const float z[] = {human, ai1, ai2};
        for (int i = 0; i < 3; ++i) {
            racers[static_cast<size_t>(i)]->transform().setLocalPosition({0, 0, z[i]});
            racers[static_cast<size_t>(i)]->m_PlayerPosition = {static_cast<float>(i), 0, z[i]};
        }
        race->m_RaceState = cRaceManager::eRaceStates::RACING;
        race->m_fPositionChangeCheckTimer = 0;
        RunFrames(1);
    }
    // Whether the racer's rider was given the overtake gesture (and forget it).
    bool Overtook(int slot) {
        cPlayerController* racer = racers[static_cast<size_t>(slot)];
        engine::Animator* animator = racer->m_Character->m_Animator.get();
        const bool played = animator->GetTrigger(racer->ANIM_OVERTAKE);
        animator->ResetTrigger(racer->ANIM_OVERTAKE);
        return played;
    }

    cRaceManager* race = nullptr;
    cAIManager* ai = nullptr;
    std::array<cPlayerController*, 3> racers{};
};

}  // namespace race_scene
