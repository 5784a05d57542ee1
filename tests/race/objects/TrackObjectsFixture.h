#pragma once
// The track's scene (TrackFixture) with the neighbours the track objects reach: the effect pools,
// the island manager and the race HUD. Small scenes are built from inline templates; physics runs
// with the fixed step.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/utilities/EnumNames.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "presentation/hud/cGameplayScreen.h"
#include "progression/islands/cIslandManager.h"
#include "tests/race/track/TrackFixture.h"
#include "race/objects/cFurnitureEffects.h"

namespace track_test {

class TrackObjectsFixture : public TrackFixture {
protected:
    void BuildObjects(const std::function<void(Record&)>& prepare = [](Record&) {}) {
        engine::GameObject::Create("Effects")->AddComponent<cEffectsManager>();
        // The islands' look: each island its own fog colour and bend.
        nlohmann::json settings = nlohmann::json::array();
        for (int i = 0; i < cIslandManager::kIslands; ++i) {
            const float f = 0.1f * static_cast<float>(i + 1);
            settings.push_back({{"m_Island", engine::EnumToString(static_cast<Enums::eIsland>(i))},
                                {"m_FogColor", {f, f, f, 1}},
                                {"m_CurveWorldBendSize", {-f, f}},
                                {"m_CurveWorldBias", {10, 10}}});
        }
        engine::Prefab::Instantiate(nlohmann::json{
            {"name", "Islands"},
            {"components", {{{"type", "cIslandManager"},
                             {"fields", {{"m_IslandSettings", settings}, {"m_BossTransitionCurveWorldBendSize", {0, 3}}}}}}}});
        engine::GameObject::Create("HUD")->AddComponent<cGameplayScreen>();
        Build(prepare);
    }
    static cEffectsManager& Effects() { return *Main::EffectsManager; }
    static int EffectsOut() { return Effects().LentCount(); }
    // An object from an inline template (JSON text), placed at `position`.
    static engine::GameObject* Make(const std::string& tree, engine::Vector3 position = {}) {
        engine::GameObject* g = engine::Prefab::Instantiate(nlohmann::json::parse(tree));
        g->transform().setLocalPosition(position);
        return g;
    }
    template <class T>
    static T& Of(engine::GameObject* g) {
        T* c = g->GetComponentInChildren<T>(true);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Drives all three racers forward at `speed` for `seconds`, calling `each` after every frame.
    void Drive(float seconds, const std::function<void()>& each = {}, float speed = 30) {
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            m_Z += speed / 60;
            PlaceRacers(m_Z);
            RunFrames(1);
            if (each) each();
        }
    }
    void StartRace() {
        m_Z = 0;
        PlaceRacers(0);
        Track().GenerateInitialTrack();
    }
    float m_Z = 0;

    static void SetHumanAbility(Enums::eJetskiAbilities ability) { Racer(0).m_JetskiAbility = ability; }
};

}  // namespace track_test
