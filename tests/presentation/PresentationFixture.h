#pragma once
// A deterministic world with the effects manager holding the shared effect pools, and helpers to
// make jetski models, racers and effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Main.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/ParticleSystem.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "presentation/jetski/cJetski.h"
#include "race/racer/cPlayerController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace presentation_test {

class PresentationFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        m_Effects = engine::GameObject::Create("Effects")->AddComponent<cEffectsManager>();
        m_Effects->LoadEffectsFromResources("Effects/Island_All");
    }

    cEffectsManager& Effects() { return *m_Effects; }
    cEffectsPool& Pool(eEffectsType type) { return *m_Effects->FindPool(type); }

    // A jetski model, under a racer of that slot when one is given.
    cJetski* MakeJetski(std::optional<Enums::eAIPlayers> racer = std::nullopt) {
        engine::Transform* parent = nullptr;
        if (racer) {
            auto* controller = engine::GameObject::Create("Racer")->AddComponent<cPlayerController>();
            controller->m_AIPlayer = *racer;
            parent = &controller->transform();
        }
        return engine::GameObject::Create("Jetski", parent)->AddComponent<cJetski>();
    }

    // Every effect made by a pool, idle or lent, counted once: idle ones must be distinct.
    static bool IdleEffectsAreDistinct(const cEffectsPool& pool) {
        std::set<const cEffect*> seen;
        for (const auto& ref : pool.m_Pool)
            if (!seen.insert(ref.get()).second) return false;
        return true;
    }

    static bool EmissionOn(const cEffect& effect) {
        return std::all_of(effect.m_ParticleSystems.begin(), effect.m_ParticleSystems.end(),
                           [](const auto& p) { return p->m_bEmission; });
    }
    static bool EmissionOff(const cEffect& effect) {
        return std::none_of(effect.m_ParticleSystems.begin(), effect.m_ParticleSystems.end(),
                            [](const auto& p) { return p->m_bEmission; });
    }

    cEffectsManager* m_Effects = nullptr;
};

}  // namespace presentation_test
