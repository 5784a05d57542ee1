#pragma once
// A brain in a small synthetic scene: the AI manager, one AI_1 racer (a capsule 1 wide and 2 long
// centred on its position, y 0..1) with its brain, and track objects made of one box each, placed
// by hand. The brain is initialised for a track 9 wide and 250 long with a sideways speed of 10,
// draws no random zone offsets (offset 0.5) and ignores nothing (probabilities 0, flat curves).
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "race/ai/cAI.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/track/cSpawnableObject.h"
#include "tests/support/WorldFixture.h"

namespace ai_scene {

using eAINav = cSpawnableObject::eAINav;
using Enums::eAIPlayers;

inline sAIData FlatAIData(float probability = 0) {
    sAIData data;
    for (int k = 0; k < AI_IGNORE_KIND_COUNT; ++k) {
        data.Probability(static_cast<eAIIgnoreKind>(k)) = probability;
        data.Variation(static_cast<eAIIgnoreKind>(k)) = engine::AnimationCurve::Constant(0, 1, 1);
    }
    return data;
}

// One track object: a box from min to max (world space) with its navigation class.
struct sBox {
    eAINav nav;
    engine::Vector3 min, max;
    eObjectTypes type = eObjectTypes::BARREL_01;
};

class AIScene : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        manager = engine::GameObject::Create("Managers")->AddComponent<cAIManager>();
        engine::GameObject* go = engine::GameObject::Create("AI_1");
        go->SetActive(false);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->setCenter({0, 0.5f, 0});
        capsule->setRadius(0.5f);
        capsule->setHeight(2);
        capsule->setDirection(2);
        racer = go->AddComponent<cPlayerController>();
        racer->m_AIPlayer = eAIPlayers::AI_1;
        brain = go->AddComponent<cAI>();
        go->SetActive(true);
        InitializeBrain(250, 10);
    }

    // The brain initialised for a track of that length, 9 wide, with that sideways speed, and
    // reset at x 0 with the flat data.
    void InitializeBrain(float trackLength, float horizontalSpeed) {
        sAIInitializationInfo info;
        info.noMiss = true;
        info.trackLength = trackLength;
        info.trackWidth = 9;
        info.horizontalSpeed = horizontalSpeed;
        info.smoothingSpeed = 15;
        info.onscreenHazards = manager->m_OnscreenHazards;
        info.onscreenRewards = manager->m_OnscreenRewards;
        brain->Initialize(info);
        sAIBrainSettings{}.ApplyTo(*brain);  // the distances of the scenes: 3, 6 and 0.4
        brain->SetAIData(FlatAIData());
        PlaceRacer(0);
    }

    // The racer at x (z 0), reset there.
    void PlaceRacer(float x) {
        racer->transform().setPosition({x, 0, 0});
        brain->Reset(x, 0, 0, 0, 0, 0, 0);
        brain->m_fHazardOffset = 0.5f;
    }

    cSpawnableObject* AddObject(const sBox& box) {
        engine::GameObject* go = engine::GameObject::Create("Object " + std::to_string(objects.size()));
        go->SetActive(false);
        auto* obj = go->AddComponent<cSpawnableObject>();
        obj->m_Type = box.type;
        auto* volume = engine::GameObject::Create("Volume", &go->transform());
        auto* collider = volume->AddComponent<engine::BoxCollider>();
        collider->setIsTrigger(true);
        collider->setCenter((box.min + box.max) * 0.5f);
        collider->setSize(box.max - box.min);
        go->SetActive(true);
        obj->m_AiNavType = box.nav;
        objects.push_back(obj);
        return obj;
    }

    // The scene's objects classified as the manager does each frame, then the brain's decision.
    engine::Vector3 Decide(const std::vector<sBox>& boxes, float speed = 20) {
        for (const sBox& box : boxes) AddObject(box);
        Classify();
        return brain->DecideTarget(speed);
    }
    void Classify() {
        manager->m_OnscreenHazards->clear();
        manager->m_OnscreenRewards->clear();
        for (cSpawnableObject* obj : objects) cAIManager::ClassifyObject(*obj, *manager->m_OnscreenHazards, *manager->m_OnscreenRewards);
    }

    cAIManager* manager = nullptr;
    cPlayerController* racer = nullptr;
    cAI* brain = nullptr;
    std::vector<cSpawnableObject*> objects;
};

}  // namespace ai_scene
