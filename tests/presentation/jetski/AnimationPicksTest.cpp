/*
 * Checks how the animation manager picks deaths and stunts, and how an animator state carrying
 * cAttachToIsland moves a character. The pick tests write tables straight into the manager, call
 * Setup so its bags match them, and compare the returned table indices. The attach test builds
 * input, islands, a holder and a character, then fires triggers on a controller parsed from inline
 * JSON and looks at the transform a few frames later. The last test feeds the parser a field the
 * behaviour does not know.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/input/cInputManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/EventSystem.h"
#include "presentation/jetski/cAnimationManager.h"
#include "progression/characters/cCharacter.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cIslandUpgradesScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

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
    // The index in this list is what a pick returns. Entry 2 is kept for the player by its last
    // field, entry 1 suits a left-side flat death, and entry 0 accepts either side but is of the
    // general type.
    m_Manager->m_DeathAnimations = {{eDeathAnimationType::GENERAL, eDeathAnimationSide::EITHER, false},
                                    {eDeathAnimationType::FLAT, eDeathAnimationSide::LEFT, false},
                                    {eDeathAnimationType::FLAT, eDeathAnimationSide::RIGHT, true}};
    m_Manager->Setup();
    const int flat = static_cast<int>(eDeathAnimationType::FLAT);
    struct Case {
        // A bit mask: several death types can be asked for at once, as in the last case, where
        // GENERAL lets entry 0 match.
        int types;
        bool left, player;
        int pick;
    };
    const Case cases[] = {
        {flat, true, false, 1},
        {flat, false, false, 0},  // none fits
        {flat, false, true, 2},
        {flat | static_cast<int>(eDeathAnimationType::GENERAL), false, false, 0},
    };
    for (int round = 0; round < 4; ++round)  // whatever order a freshly filled bag draws in
        for (const Case& c : cases) {
            // Refilling before each pick keeps an earlier draw from having used up the one entry
            // that fits.
            m_Manager->Setup();
            EXPECT_EQ(m_Manager->GetDeathAnimation(c.types, c.left, c.player), c.pick) << c.types << c.left << c.player;
        }
    m_Manager->m_DeathAnimations.clear();
    m_Manager->Setup();
    // An empty table still yields 0, so the result is not proof that an entry exists.
    EXPECT_EQ(m_Manager->GetDeathAnimation(flat, true, true), 0);
}

TEST_F(AnimationPicks, TwoStuntsOfOneDirectionComeInTurnBeforeTheBagRefills) {
    // UP sits at indices 0 and 2, so two draws in a row must return both of them, in either order.
    m_Manager->m_StuntAnimations = {{eStuntSwipeDirections::UP}, {eStuntSwipeDirections::LEFT}, {eStuntSwipeDirections::UP},
                                    {eStuntSwipeDirections::DOWN}};
    m_Manager->Setup();
    for (int round = 0; round < 5; ++round) {
        const int a = m_Manager->GetStuntAnimation(eStuntSwipeDirections::UP);
        const int b = m_Manager->GetStuntAnimation(eStuntSwipeDirections::UP);
        EXPECT_TRUE((a == 0 && b == 2) || (a == 2 && b == 0)) << a << " " << b;
        m_Manager->Setup();
    }
    // No entry swipes RIGHT, so the pick falls back to index 0 although that entry is an UP stunt.
    EXPECT_EQ(m_Manager->GetStuntAnimation(eStuntSwipeDirections::RIGHT), 0);
}

// An animator state carrying cAttachToIsland sends the character to the island's holder, but
// not while an island upgrade is being built unless the state forces it; the UI event system
// comes back on with the attach.
TEST_F(AnimationPicks, AttachToIslandWaitsForAnUpgradeUnlessForced) {
    engine::GameObject* inputObject = engine::GameObject::Create("Input");
    auto* events = inputObject->AddComponent<engine::ui::EventSystem>();
    inputObject->AddComponent<cInputManager>();
    auto* islands = engine::GameObject::Create("Islands")->AddComponent<cIslandManager>();
    cIslandUpgradesScreen* build = &islands->m_IslandsUpgradeScreen;
    engine::GameObject* holder = engine::GameObject::Create("CharacterHolder");
    holder->transform().setPosition({10, 0, 4});
    islands->m_CharacterHolder = holder;

    engine::GameObject* model = engine::GameObject::Create("Character");
    model->AddComponent<cCharacter>();
    auto* animator = model->AddComponent<engine::Animator>();
    // Both transitions start from Any, so a trigger works from whichever state is current. The
    // behaviour is written as a bare name in Home and as an object with fields in Forced; the
    // parser takes both forms.
    animator->setRuntimeAnimatorController(engine::AnimatorController::Parse(nlohmann::json::parse(R"({
      "parameters": {"Home": "Trigger", "Force": "Trigger"},
      "defaultState": "Idle",
      "states": [{"name": "Idle", "loop": true},
                 {"name": "Home", "loop": true, "behaviours": ["cAttachToIsland"]},
                 {"name": "Forced", "loop": true, "behaviours": [{"name": "cAttachToIsland", "fields": {"m_bForce": true}}]}],
      "transitions": [{"from": "Any", "to": "Home", "conditions": [{"parameter": "Home", "mode": "If"}]},
                      {"from": "Any", "to": "Forced", "conditions": [{"parameter": "Force", "mode": "If"}]}]})"),
                                                                             "Character"));
    // Undoes an attach: parent, position and scale get values that attached() rejects, and the
    // event system goes off so its return can be seen.
    auto away = [&] {
        model->transform().SetParent(nullptr);
        model->transform().setLocalPosition({-3, 1, 0});
        model->transform().setLocalScale({2, 2, 2});
        events->SetEnabled(false);
    };
    auto attached = [&] {
        return model->transform().parent() == &holder->transform() && model->transform().localPosition() == engine::Vector3::zero() &&
               model->transform().localRotation() == engine::Quaternion::identity() &&
               model->transform().localScale() == engine::Vector3(1, 1, 1) && events->enabled();
    };
    RunFrames(1);

    away();
    build->m_bCurrentlyUpgrading = true;
    animator->SetTrigger("Home");
    RunFrames(2);
    EXPECT_EQ(model->transform().parent(), nullptr);
    EXPECT_FALSE(events->enabled());

    // The upgrade flag is still set here, so a success can only be due to m_bForce.
    animator->SetTrigger("Force");
    RunFrames(2);
    EXPECT_TRUE(attached());

    away();
    build->m_bCurrentlyUpgrading = false;
    animator->SetTrigger("Home");
    RunFrames(2);
    EXPECT_TRUE(attached());
}

TEST_F(AnimationPicks, AttachToIslandTakesOnlyItsForceField) {
    testing_support::LogCapture log;
    // One unknown field rejects the whole controller: Parse returns null even though m_bForce
    // beside it is a known field.
    EXPECT_EQ(engine::AnimatorController::Parse(nlohmann::json::parse(R"({"states": [{"name": "A",
        "behaviours": [{"name": "cAttachToIsland", "fields": {"m_bForce": true, "m_bLater": true}}]}]})"), "Bad"), nullptr);
    EXPECT_TRUE(log.Contains("behaviour 'cAttachToIsland': unknown field 'm_bLater'"));
}

}  // namespace
