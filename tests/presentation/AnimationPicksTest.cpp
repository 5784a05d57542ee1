/*
 * Checks which list index the animation manager returns for a death or a stunt. Each test fills
 * the manager's public lists directly, then calls Setup, which the later picks depend on, and
 * compares the returned index. Since draws come in no fixed order, the expectations hold for every
 * order.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "presentation/cAnimationManager.h"
#include "support/WorldFixture.h"

namespace {

using Enums::eDeathAnimationSide;
using Enums::eDeathAnimationType;
using Enums::eStuntSwipeDirections;

class AnimationPicks : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        m_Manager = engine::GameObject::Create("Animations")->AddComponent<cAnimationManager>();
    }
    cAnimationManager* m_Manager = nullptr;
};

TEST_F(AnimationPicks, DeathPicksMatchTypeSideAndPlayer) {
    m_Manager->m_DeathAnimations = {{eDeathAnimationType::GENERAL, eDeathAnimationSide::EITHER, false},
                                    {eDeathAnimationType::FLAT, eDeathAnimationSide::LEFT, false},
                                    {eDeathAnimationType::FLAT, eDeathAnimationSide::RIGHT, true}};
    m_Manager->Setup();
    const int flat = static_cast<int>(eDeathAnimationType::FLAT);
    struct Case {
        int types;
        bool left, player;
        int pick;
    };
    // Picks are indices into the list above. Flat, left, not the player fits entry 1; the same on
    // the right gives 0, because entry 2 is for the player.
    const Case cases[] = {
        {flat, true, false, 1},
        {flat, false, false, 0},  // none fits
        {flat, false, true, 2},
        {flat | static_cast<int>(eDeathAnimationType::GENERAL), false, false, 0},
    };
    for (int round = 0; round < 4; ++round)  // whatever order a freshly filled bag draws in
        for (const Case& c : cases) {
            // Setup runs before each pick, so an earlier case's draw cannot change this one.
            m_Manager->Setup();
            EXPECT_EQ(m_Manager->GetDeathAnimation(c.types, c.left, c.player), c.pick) << c.types << c.left << c.player;
        }
    m_Manager->m_DeathAnimations.clear();
    m_Manager->Setup();
    // An empty list also gives 0, so 0 alone does not prove a match.
    EXPECT_EQ(m_Manager->GetDeathAnimation(flat, true, true), 0);
}

TEST_F(AnimationPicks, TwoStuntsOfOneDirectionComeInTurnBeforeTheBagRefills) {
    m_Manager->m_StuntAnimations = {{eStuntSwipeDirections::UP}, {eStuntSwipeDirections::LEFT}, {eStuntSwipeDirections::UP},
                                    {eStuntSwipeDirections::DOWN}};
    m_Manager->Setup();
    for (int round = 0; round < 5; ++round) {
        const int a = m_Manager->GetStuntAnimation(eStuntSwipeDirections::UP);
        const int b = m_Manager->GetStuntAnimation(eStuntSwipeDirections::UP);
        // UP stands at indices 0 and 2. Either may come first, but both must come before one
        // repeats.
        EXPECT_TRUE((a == 0 && b == 2) || (a == 2 && b == 0)) << a << " " << b;
        m_Manager->Setup();
    }
    EXPECT_EQ(m_Manager->GetStuntAnimation(eStuntSwipeDirections::RIGHT), 0);
}

}  // namespace
