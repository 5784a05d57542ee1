/*
 * Tests the jetski as a borrower of pooled effects and as the carrier of a glider, a submarine and
 * a magnet. Initialise fills the slots and attachments and has to come before either is used;
 * InitAbilityEffect adds one more effect outside the slots, driven by emission, one-shot or trail
 * width according to its play type. The Play calls switch what is held, and ReturnEffects hands
 * slots and ability effect back so another jetski can borrow them. The attachment tests rely on a
 * race manager and read animator triggers to tell an animated close from an immediate one.
 */
#include "tests/presentation/PresentationFixture.h"

#include "engine/animation/Animator.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/TrailRenderer.h"
#include "presentation/jetski/cBiplaneWings.h"
#include "presentation/jetski/cGlider.h"
#include "presentation/jetski/cMagnetEffect.h"
#include "presentation/jetski/cSubmarine.h"
#include "race/cRaceManager.h"

namespace presentation_test {
namespace {

using Ability = Enums::eJetskiAbilities;
using Slot = cJetski::eSlot;
using Play = cJetski::eAbilityEffectPlayTypes;

class JetskiEffects : public PresentationFixture {
protected:
    // Returns a jetski whose slots are filled. Leaving the racer out is not the same as passing
    // NOT_SET, which the spawn test uses for the human.
    cJetski& Ready(std::optional<Enums::eAIPlayers> racer = std::nullopt) {
        cJetski* j = MakeJetski(racer);
        j->Initialise();
        return *j;
    }
};

TEST_F(JetskiEffects, InitialiseFillsEverySlotSwitchedOff) {
    cJetski& j = Ready();
    for (int i = 0; i < static_cast<int>(Slot::COUNT); ++i) {
        const cEffect* e = j.EffectIn(static_cast<Slot>(i));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->m_Type, j.m_Slots[static_cast<size_t>(i)].m_Type);
        EXPECT_EQ(e->transform().parent(), &j.transform());  // a model without holders
    }
    for (Slot s : {Slot::Wake, Slot::StartLine, Slot::SprayLeft, Slot::Speedboost, Slot::FinishLine, Slot::FinishLine2, Slot::Spawn, Slot::Dizzy}) {
        EXPECT_FALSE(j.IsPlaying(s));
        // The slot's flag and the particle system's own emission are checked separately, since one
        // could be off while the other still runs.
        EXPECT_FALSE(j.EffectIn(s)->m_ParticleSystems.front()->m_bEmission);
    }
    EXPECT_TRUE(j.m_Glider && j.m_SubmarineObject && j.m_MagnetObject);
    EXPECT_FALSE(j.m_Glider->gameObject().activeSelf());
}

TEST_F(JetskiEffects, TogglesTouchTheSystemsOnlyWhenTheStateChanges) {
    cJetski& j = Ready();
    j.PlayWakeEffect(true);
    cEffect& wake = *j.EffectIn(Slot::Wake);
    EXPECT_TRUE(EmissionOn(wake));
    wake.m_ParticleSystems.front()->m_bEmission = false;  // so a second switch would show
    // The slot already counts as playing, so the call must leave the systems alone; had it driven
    // them, emission would be true again.
    j.PlayWakeEffect(true);
    EXPECT_FALSE(wake.m_ParticleSystems.front()->m_bEmission);

    // The return value tells whether this call changed the state, not whether the boost is
    // playing.
    EXPECT_TRUE(j.PlaySpeedboostEffect(true));
    EXPECT_FALSE(j.PlaySpeedboostEffect(true));
    const cEffect& boost = *j.EffectIn(Slot::Speedboost);
    EXPECT_TRUE(boost.m_ParticleSystems[0]->m_bEmission);
    EXPECT_TRUE(boost.m_ParticleSystems[1]->m_bEmission);  // only the first is driven: untouched since creation
    j.PlaySpeedboostEffect(false);
    EXPECT_FALSE(boost.m_ParticleSystems[0]->m_bEmission);
    EXPECT_TRUE(boost.m_ParticleSystems[1]->m_bEmission);

    j.PlayFinishLine2Effect(true);
    EXPECT_TRUE(j.EffectIn(Slot::FinishLine2)->m_ParticleSystems.front()->isPlaying());
    j.PlayTrampolineEffect(false);  // the argument is ignored
    EXPECT_EQ(j.EffectIn(Slot::Trampoline)->m_ParticleSystems.front()->PlayCount(), 1);
    j.PlayGrowEffect(true);
    EXPECT_TRUE(j.EffectIn(Slot::Grow)->IsAlive());
}

// Expected spray for one steering value; a positive direction sprays on the right and a negative
// one on the left.
struct SprayCase {
    float direction;
    bool left, right;
};

TEST_F(JetskiEffects, SprayFollowsTheSteeringOutsideTheDeadZone) {
    // One jetski runs through the cases, so each starts from the state the previous one left:
    // -0.25 turns the left spray on and -0.2499 must turn it off again. The threshold itself
    // counts as steering.
    cJetski& j = Ready();
    // The same side twice keeps spraying (0.6 after 0.25).
    for (const SprayCase& c : {SprayCase{0.25f, false, true}, SprayCase{0.6f, false, true}, SprayCase{0.2499f, false, false},
                               SprayCase{-0.25f, true, false}, SprayCase{-0.2499f, false, false}, SprayCase{0.9f, false, true},
                               SprayCase{0.0f, false, false}}) {
        j.PlaySprayEffect(c.direction);
        EXPECT_EQ(j.IsPlaying(Slot::SprayLeft), c.left) << c.direction;
        EXPECT_EQ(j.IsPlaying(Slot::SprayRight), c.right) << c.direction;
        EXPECT_EQ(EmissionOn(*j.EffectIn(Slot::SprayRight)), c.right) << c.direction;
    }
}

TEST_F(JetskiEffects, TheRaceResetLeavesOnlyTheStartLineOn) {
    cJetski& j = Ready();
    j.InitAbilityEffect(Ability::DRAGSTER);
    j.PlayWakeEffect(true);
    j.PlaySprayEffect(0.9f);
    j.PlaySpeedboostEffect(true);
    j.PlayFinishLineEffect(true);
    j.PlayFinishLine2Effect(true);
    j.PlayAbilityEffect(true);
    j.PlayDizzyEffect(true);
    j.ResetRaceEffects();
    // Nothing above started the start line, so the reset itself must have switched it on.
    EXPECT_TRUE(j.IsPlaying(Slot::StartLine));
    for (Slot s : {Slot::Wake, Slot::SprayLeft, Slot::SprayRight, Slot::Speedboost, Slot::FinishLine, Slot::FinishLine2, Slot::Dizzy})
        EXPECT_FALSE(j.IsPlaying(s)) << static_cast<int>(s);
    EXPECT_FALSE(j.m_bAbilityPlaying);
    // The reset silences the ability effect without giving it back; it is still attached here.
    EXPECT_TRUE(EmissionOff(*j.m_AbilityEffect));
}

struct AbilityCase {
    Ability ability;
    eEffectsType type;  // NONE: no effect
    Play play;
};

TEST_F(JetskiEffects, EachAbilityGetsItsEffectAndPlayType) {
    // JOUSTER takes an effect kind with a different name, JOUSTER_READY. For the two rows with
    // NONE the play type is only a filler, as the loop moves on before comparing it.
    const AbilityCase cases[] = {
        {Ability::DRAGSTER, eEffectsType::DRAGSTER, Play::EMISSION},
        {Ability::PETALS, eEffectsType::PETALS, Play::EMISSION},
        {Ability::MELON_LOVER, eEffectsType::MELON_LOVER, Play::ONE_SHOT},
        {Ability::SUITCASE_LOVER, eEffectsType::SUITCASE_LOVER, Play::ONE_SHOT},
        {Ability::INFLATABLE_LOVER, eEffectsType::INFLATABLE_LOVER, Play::ONE_SHOT},
        {Ability::RAINBOW_POWER, eEffectsType::RAINBOW_POWER, Play::TRAIL},
        {Ability::PREDATOR, eEffectsType::PREDATOR, Play::EMISSION},
        {Ability::BOOSTER_ROCKETS, eEffectsType::BOOSTER_ROCKETS, Play::EMISSION},
        {Ability::PADDED, eEffectsType::PADDED, Play::ONE_SHOT},
        {Ability::DODGEM, eEffectsType::DODGEM, Play::ONE_SHOT},
        {Ability::JOUSTER, eEffectsType::JOUSTER_READY, Play::EMISSION},
        {Ability::RUBBER, eEffectsType::NONE, Play::EMISSION},
        {Ability::BIPLANE, eEffectsType::NONE, Play::EMISSION},
    };
    for (const AbilityCase& c : cases) {
        cJetski& j = Ready();
        j.InitAbilityEffect(c.ability);
        const std::string name = engine::EnumToString(c.ability);
        if (c.type == eEffectsType::NONE) {
            // An ability without an effect is recorded as NONE, not under its own name.
            EXPECT_EQ(j.m_AbilityEffectType, Ability::NONE) << name;
            EXPECT_FALSE(j.m_AbilityEffect) << name;
            continue;
        }
        ASSERT_TRUE(j.m_AbilityEffect) << name;
        EXPECT_EQ(j.m_AbilityEffect->m_Type, c.type) << name;
        EXPECT_EQ(j.m_AbilityEffectPlayType, c.play) << name;
        EXPECT_EQ(j.m_AbilityEffectType, c.ability) << name;
        // Emission effects must arrive silent, or they would show before PlayAbilityEffect asks
        // for them.
        if (c.play == Play::EMISSION) {
            EXPECT_TRUE(EmissionOff(*j.m_AbilityEffect)) << name;
        }
    }
}

TEST_F(JetskiEffects, AnotherAbilityGivesThePreviousEffectBack) {
    cJetski& j = Ready();
    const size_t idle = Pool(eEffectsType::DRAGSTER).m_Pool.size();
    j.InitAbilityEffect(Ability::DRAGSTER);
    cEffect* dragster = j.m_AbilityEffect.get();
    j.InitAbilityEffect(Ability::DRAGSTER);
    EXPECT_EQ(j.m_AbilityEffect.get(), dragster);  // the same ability keeps its effect
    // One below the start: the repeated call borrowed no second effect.
    EXPECT_EQ(Pool(eEffectsType::DRAGSTER).m_Pool.size(), idle - 1);
    j.InitAbilityEffect(Ability::PETALS);
    EXPECT_EQ(Pool(eEffectsType::DRAGSTER).m_Pool.size(), idle);
    // RUBBER has no effect of its own, yet switching to it still hands the petals back.
    j.InitAbilityEffect(Ability::RUBBER);
    EXPECT_EQ(j.m_AbilityEffectType, Ability::NONE);
    EXPECT_EQ(Pool(eEffectsType::PETALS).m_Pool.size(), 3u);
    j.PlayAbilityEffect(true);  // nothing attached: nothing happens
}

TEST_F(JetskiEffects, TheTrailRampsByTwoWidthsPerSecond) {
    cJetski& j = Ready();
    j.InitAbilityEffect(Ability::RAINBOW_POWER);
    ASSERT_EQ(j.m_TrailRenderer_Ability.size(), 2u);
    EXPECT_FLOAT_EQ(j.m_fMaxTrailWidth, 1.2f);
    // The template's 1.2 is remembered as the maximum while the trails themselves start at zero.
    EXPECT_EQ(j.m_TrailRenderer_Ability[1]->widthMultiplier, 0.0f);
    // Two units per second over 0.5 s adds 1.0. The next step would reach 2.0 and stops at 1.2.
    j.PlayAbilityEffect(true, 0.5f);
    EXPECT_FLOAT_EQ(j.m_fCurrentTrailWidth, 1.0f);
    j.PlayAbilityEffect(true, 0.5f);
    EXPECT_FLOAT_EQ(j.m_fCurrentTrailWidth, 1.2f);  // clamped at the template's width
    j.PlayAbilityEffect(true, 0.5f);
    EXPECT_FLOAT_EQ(j.m_TrailRenderer_Ability[0]->widthMultiplier, 1.2f);
    // Shrinking uses the same rate: 1.2 - 2 * 0.25 = 0.7, and the following 0.5 s would give -0.3,
    // which is held at 0.
    j.PlayAbilityEffect(false, 0.25f);
    EXPECT_FLOAT_EQ(j.m_fCurrentTrailWidth, 0.7f);
    j.PlayAbilityEffect(false, 0.5f);
    EXPECT_FLOAT_EQ(j.m_fCurrentTrailWidth, 0.0f);

    // Given back with its trails at full width for the next user.
    engine::TrailRenderer* trail = j.m_TrailRenderer_Ability[0].get();
    // The trail has shrunk to zero width here. The next borrower takes its maximum from the trail,
    // so a return at zero would leave that jetski with no visible trail.
    j.ReturnEffects();
    EXPECT_FLOAT_EQ(trail->widthMultiplier, 1.2f);
    EXPECT_EQ(j.m_AbilityEffectType, Ability::NONE);
}

TEST_F(JetskiEffects, ATrailGivenBackByAnAbilitySwapShowsInFullOnTheNextModel) {
    cJetski& first = Ready();
    first.InitAbilityEffect(Ability::RAINBOW_POWER);
    cEffect* rainbow = first.m_AbilityEffect.get();
    // Leaves the width at 0.5 of 1.2, a value that must not pass for the maximum later on.
    first.PlayAbilityEffect(true, 0.25f);  // half grown when the racer changes jetski ability
    first.InitAbilityEffect(Ability::DRAGSTER);
    cJetski& next = Ready();
    next.InitAbilityEffect(Ability::RAINBOW_POWER);
    ASSERT_EQ(next.m_AbilityEffect.get(), rainbow);
    EXPECT_FLOAT_EQ(next.m_fMaxTrailWidth, 1.2f);
    // The steps reach 0.5, 1.0, then 1.2, where the width stays.
    for (int step = 0; step < 4; ++step) next.PlayAbilityEffect(true, 0.25f);
    for (const auto& trail : next.m_TrailRenderer_Ability) EXPECT_FLOAT_EQ(trail->widthMultiplier, 1.2f);
}

TEST_F(JetskiEffects, TheSpawnEffectShowsOnTheAIRacersModelsOnly) {
    cJetski& human = Ready(Enums::eAIPlayers::NOT_SET);
    EXPECT_FALSE(human.IsPlaying(Slot::Spawn));
    cEffect* spawn = human.EffectIn(Slot::Spawn);
    human.ReturnEffects();  // given back switched off
    cJetski& ai = Ready(Enums::eAIPlayers::AI_2);
    EXPECT_TRUE(ai.IsPlaying(Slot::Spawn));
    EXPECT_EQ(ai.EffectIn(Slot::Spawn), spawn);  // the same pooled effect, now emitting
    EXPECT_TRUE(EmissionOn(*spawn));
    // AI_3 does not get it either, so being an AI racer is not enough on its own.
    EXPECT_FALSE(Ready(Enums::eAIPlayers::AI_3).IsPlaying(Slot::Spawn));
    EXPECT_FALSE(Ready().IsPlaying(Slot::Spawn));
}

TEST_F(JetskiEffects, InitialiseAgainReusesAttachmentsAndGivesEffectsBack) {
    cJetski& j = Ready();
    cGlider* glider = j.m_Glider.get();
    j.Initialise();
    j.Initialise();
    EXPECT_EQ(j.m_Glider.get(), glider);
    EXPECT_EQ(j.GetComponentsInChildren<cGlider>(true).size(), 1u);
    // Three runs of Initialise in all. Each has to return what the one before borrowed, or the
    // pool of three would be empty by now.
    EXPECT_EQ(Pool(eEffectsType::JETSKI_WAKE).m_Pool.size(), 2u);  // one lent, none lost
    j.ReturnEffects();
    EXPECT_EQ(Pool(eEffectsType::JETSKI_WAKE).m_Pool.size(), 3u);
    EXPECT_EQ(j.EffectIn(Slot::Wake), nullptr);
    j.PlayWakeEffect(true);  // an empty slot does nothing
}

TEST_F(JetskiEffects, TenRacesLendNoEffectTwiceAndLoseNone) {
    std::vector<cJetski*> models{MakeJetski(Enums::eAIPlayers::NOT_SET), MakeJetski(Enums::eAIPlayers::AI_1), MakeJetski(Enums::eAIPlayers::AI_2)};
    // Each model moves one ability on per race, and three neighbouring picks out of five never
    // coincide: race 3 gives NONE, JOUSTER and DRAGSTER.
    const Ability abilities[] = {Ability::DRAGSTER, Ability::RAINBOW_POWER, Ability::PADDED, Ability::NONE, Ability::JOUSTER};
    for (int race = 0; race < 10; ++race) {
        for (size_t m = 0; m < models.size(); ++m) {
            models[m]->Initialise();
            models[m]->InitAbilityEffect(abilities[(race + m) % std::size(abilities)]);
            models[m]->PlayWakeEffect(true);
            models[m]->PlayAbilityEffect(true);
        }
        std::set<cEffect*> lent;
        for (cJetski* j : models) {
            // The second member of insert's result is false when an effect is already in the set,
            // that is, held in two places.
            for (int s = 0; s < static_cast<int>(Slot::COUNT); ++s) EXPECT_TRUE(lent.insert(j->EffectIn(static_cast<Slot>(s))).second);
            if (j->m_AbilityEffect) {
                EXPECT_TRUE(lent.insert(j->m_AbilityEffect.get()).second);
            }
        }
        // Equal counts mean that nothing is out on loan that no jetski holds.
        EXPECT_EQ(Effects().LentCount(), static_cast<int>(lent.size()));
        for (cJetski* j : models) j->ReturnEffects();
        EXPECT_EQ(Effects().LentCount(), 0);
    }
    for (const auto& pool : Effects().m_EffectsPools) {
        EXPECT_TRUE(IdleEffectsAreDistinct(*pool)) << engine::EnumToString(pool->m_EffectsType);
        // Three jetskis can make a pool grow to three when it was loaded with fewer. Anything
        // larger would mean effects had gone missing between races and been replaced.
        EXPECT_EQ(pool->m_Pool.size(), std::max<size_t>(pool->m_List.size(), 3u)) << engine::EnumToString(pool->m_EffectsType);
    }
}

TEST_F(JetskiEffects, FadeAndFlashGoToTheBoatsOwnMaterialAndTheWings) {
    cJetski* j = MakeJetski();
    auto* boat = engine::GameObject::Create("Boat", &j->transform())->AddComponent<engine::MeshRenderer>();
    boat->setSharedMaterial(engine::Material::Shared("Jetski"));
    auto* wings = engine::GameObject::Create("Wings", &j->transform())->AddComponent<cBiplaneWings>();
    auto* wing = engine::GameObject::Create("Wing", &wings->transform())->AddComponent<engine::MeshRenderer>();
    // Both Awake calls come after the renderers have been added beneath their components, the
    // wings before the jetski that passes values on to them.
    wings->Awake();
    j->Awake();
    j->SetMaterialOpacity(0.25f);
    j->SetMaterialWhiteness(0.75f);
    // Fading gave the boat a material of its own, so other users of the shared one keep their
    // look.
    EXPECT_TRUE(boat->HasMaterialInstance());
    EXPECT_EQ(boat->material()->GetFloat("_Opacity"), 0.25f);
    EXPECT_EQ(engine::Material::Shared("Jetski")->GetFloat("_Opacity"), 0.0f);  // the shared one untouched
    EXPECT_EQ(wing->material()->GetFloat("_WhiteOut"), 0.75f);
}

// ---------------------------------------------------------------- attachments

class Attachments : public JetskiEffects {
protected:
    void SetUp() override {
        JetskiEffects::SetUp();
        // The submarine's close depends on the race state, so a race manager has to exist.
        m_Race = engine::GameObject::Create("Race")->AddComponent<cRaceManager>();
    }
    // No frames are run in the attachment tests, so a trigger stays set until ResetTrigger clears
    // it.
    static bool Fired(engine::Animator& a, int trigger) { return a.GetTrigger(trigger); }
    cRaceManager* m_Race = nullptr;
};

TEST_F(Attachments, CloseAnimatesForceCloseHidesAndTheCompletionRespectsAReopen) {
    cJetski& j = Ready();
    cGlider& glider = *j.m_Glider;
    engine::Animator& animator = *glider.m_Animator;
    j.CloseGlider();
    EXPECT_FALSE(Fired(animator, cGlider::ANIM_GLIDERCLOSE));  // closed: not even the trigger

    j.OpenGlider();
    EXPECT_TRUE(glider.gameObject().activeSelf());
    EXPECT_TRUE(glider.m_Effects.front()->activeSelf());
    j.CloseGlider();
    EXPECT_TRUE(Fired(animator, cGlider::ANIM_GLIDERCLOSE));
    EXPECT_TRUE(glider.gameObject().activeSelf());  // visible for the close animation
    // The effects go off with the close call, ahead of the glider itself.
    EXPECT_FALSE(glider.m_Effects.front()->activeSelf());
    j.OpenGlider();
    // Called by hand as the end of the close animation; arriving after a reopen, it must not hide
    // the glider.
    glider.GliderCloseAnimationComplete();
    EXPECT_TRUE(glider.gameObject().activeSelf());  // reopened meanwhile
    j.ForceCloseGlider();
    EXPECT_FALSE(glider.gameObject().activeSelf());
}

TEST_F(Attachments, TheSubmarineClosesAtOnceOnlyWhileTheRaceIsCompleting) {
    cJetski& j = Ready();
    cSubmarine& sub = *j.m_SubmarineObject;
    m_Race->m_RaceState = cRaceManager::eRaceStates::RACING;
    j.OpenSubmarine();
    j.ForceCloseSubmarine();
    EXPECT_TRUE(sub.gameObject().activeSelf());  // the close animation, not a forced close
    EXPECT_TRUE(Fired(*sub.m_Animator, cSubmarine::ANIM_SUBMARINECLOSE));
    sub.SubmarineCloseAnimationComplete();
    EXPECT_FALSE(sub.gameObject().activeSelf());

    m_Race->m_RaceState = cRaceManager::eRaceStates::COMPLETING;
    j.OpenSubmarine();
    // The trigger from the first close is still set; uncleared, it would spoil the last check.
    sub.m_Animator->ResetTrigger(cSubmarine::ANIM_SUBMARINECLOSE);
    j.CloseSubmarine();
    EXPECT_FALSE(sub.gameObject().activeSelf());
    EXPECT_FALSE(Fired(*sub.m_Animator, cSubmarine::ANIM_SUBMARINECLOSE));
}

TEST_F(Attachments, TheMagnetRunsOutOncePerOpening) {
    cJetski& j = Ready();
    cMagnetEffect& magnet = *j.m_MagnetObject;
    j.OpenMagnet();
    j.MagnetRunningOut();
    EXPECT_TRUE(Fired(*magnet.m_Animator, cMagnetEffect::ANIM_RUNNINGOUT));
    // Cleared so that a second firing would be visible during the repeated calls.
    magnet.m_Animator->ResetTrigger(cMagnetEffect::ANIM_RUNNINGOUT);
    for (int frame = 0; frame < 180; ++frame) j.MagnetRunningOut();
    EXPECT_FALSE(Fired(*magnet.m_Animator, cMagnetEffect::ANIM_RUNNINGOUT));
    // Closing and opening again rearms the running-out trigger.
    j.CloseMagnet();
    j.OpenMagnet();
    j.MagnetRunningOut();
    EXPECT_TRUE(Fired(*magnet.m_Animator, cMagnetEffect::ANIM_RUNNINGOUT));
}

}  // namespace
}  // namespace presentation_test
