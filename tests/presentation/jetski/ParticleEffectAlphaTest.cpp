/*
 * Checks that a multiplier given to SetAlpha reaches the live particles of the systems below the
 * component's object. The fixture builds two child systems with different start alphas, then adds
 * the component to their root. Tests set a multiplier, run frames and read particle alphas back as
 * integers, since SetAlpha alone changes no particle.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/ParticleSystem.h"
#include "presentation/jetski/cParticleEffectAlpha.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleEffectAlpha : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Spotlight");
        m_Glow = AddSystem(root, "Glow", 1.0f);
        m_Dust = AddSystem(root, "Dust", 0.5f);
        m_Dust->gameObject().SetActive(false);  // inactive systems fade too
        // Added last: the first test expects both systems and their start alphas to be collected
        // before it runs a frame.
        m_Alpha = root->AddComponent<cParticleEffectAlpha>();
    }
    static ParticleSystem* AddSystem(engine::GameObject* root, const char* name, float startAlpha) {
        auto* p = engine::GameObject::Create(name, &root->transform())->AddComponent<ParticleSystem>();
        p->m_StartColor.a = startAlpha;
        p->Emit(2);
        return p;
    }
    static std::vector<int> Alphas(ParticleSystem* p) {
        std::vector<int> out;
        for (const auto& particle : p->particles()) out.push_back(particle.color.a);
        return out;
    }
    ParticleSystem* m_Glow = nullptr;
    ParticleSystem* m_Dust = nullptr;
    cParticleEffectAlpha* m_Alpha = nullptr;
};

TEST_F(ParticleEffectAlpha, EveryLiveParticleTakesItsSystemsStartAlphaTimesTheMultiplier) {
    ASSERT_EQ(m_Alpha->m_ParticleSystems.size(), 2u);
    EXPECT_EQ(m_Alpha->m_StartAlphas, (std::vector<float>{1.0f, 0.5f}));

    m_Alpha->SetAlpha(0.5f);
    EXPECT_EQ(Alphas(m_Glow), (std::vector<int>{255, 255}));  // from the next frame on
    RunFrames(1);
    // 1.0 * 0.5 * 255 = 127.5 and 0.5 * 0.5 * 255 = 63.75; both drop the fraction, where rounding
    // would give 128 and 64.
    EXPECT_EQ(Alphas(m_Glow), (std::vector<int>{127, 127}));
    EXPECT_EQ(Alphas(m_Dust), (std::vector<int>{63, 63}));

    m_Glow->Emit(1);  // a particle born later is faded in its first frame
    RunFrames(1);
    EXPECT_EQ(Alphas(m_Glow), (std::vector<int>{127, 127, 127}));

    struct Case {
        float alpha;
        int glow;
    } cases[] = {{0.0f, 0}, {1.0f, 255}, {2.0f, 255}, {-1.0f, 0}};
    // Multipliers outside 0 to 1 end at the nearest limit. Going from 0 back to 255 shows that
    // fading starts from the stored alpha, not the particle's current one.
    for (const Case& c : cases) {
        m_Alpha->SetAlpha(c.alpha);
        RunFrames(1);
        EXPECT_EQ(Alphas(m_Glow).front(), c.glow) << c.alpha;
    }
}

TEST_F(ParticleEffectAlpha, ADestroyedSystemIsSkipped) {
    engine::Destroy(&m_Glow->gameObject());
    m_Alpha->SetAlpha(0.0f);
    RunFrames(2);
    // Glow comes first in the list, so Dust reaching 0 shows the loop carries on past the
    // destroyed entry.
    EXPECT_EQ(Alphas(m_Dust), (std::vector<int>{0, 0}));
}

}  // namespace
