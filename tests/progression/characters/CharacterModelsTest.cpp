// The rider and jetski model templates and their pools on the game scene: the shipped templates,
// the pools' order and their refusals, the shared and per-model materials, the props.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cJetski.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterContentValidator.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/title/cTitleScreen.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Enums::eCharacter;
using Enums::eJetski;

// Boots the game scene before each test, so the manager and its templates are there when the body
// starts. The base SetUp has to run before the boot.
class CharacterModels : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
    }
    static cCharacterManager& Manager() { return *Main::CharacterManager; }
    // A model out of the pool, shown (its props are made at its first activation).
    static cCharacter* TakeShown(eCharacter c) {
        // A null from the pool is passed on, not dereferenced, so the calling test can report it
        // with its own assertion.
        cCharacter* model = Manager().GetCharacterFromPool(c);
        if (model) model->gameObject().SetActive(true);
        return model;
    }
    // A missing material reads as -1. That fails an equality check but would satisfy a check for a
    // different value, so tests that use EXPECT_NE assert the material pointers first.
    static float Read(const std::shared_ptr<engine::Material>& m, const char* property) { return m ? m->GetFloat(property) : -1; }
};

TEST_F(CharacterModels, TheShippedTemplatesAreOnePerCharacterInOrder) {
    cCharacterManager& manager = Manager();
    std::vector<std::string> jetskis;
    for (const auto& [type, path] : manager.m_JetskiPool) jetskis.push_back(path);
    EXPECT_EQ(jetskis.size(), static_cast<size_t>(eJetski::COUNT));
    // The validator returns a list of problems, and comparing it with an empty list prints those
    // problems when the test fails.
    EXPECT_EQ(cCharacterContentValidator::Validate(manager.m_Characters, jetskis), std::vector<std::string>());
    for (int i = 0; i < static_cast<int>(eCharacter::COUNT); ++i) {
        const auto c = static_cast<eCharacter>(i);
        SCOPED_TRACE(engine::EnumToString(c));
        const cCharacter* data = manager.GetCharacterData(c);
        ASSERT_NE(data, nullptr);
        // The lookup has to agree with the template's own field. A template stored under the wrong
        // character would otherwise put another rider on screen without any error.
        EXPECT_EQ(data->m_Character, c);
        EXPECT_FALSE(manager.GetCharacterName(c, false).empty());
    }
    EXPECT_EQ(manager.m_PurchaseIDStems, std::vector<std::string>{"com.brakken.aqua2.unlock.kungfuborun.pack"});
    EXPECT_EQ(manager.GetCharacterData(eCharacter::BORUN_KUNG_FU)->m_Ability, Enums::eCharacterAbilities::BLACK_BELT);
}

TEST_F(CharacterModels, TheValidatorNamesATemplateOfTheWrongCharacterAndAMissingOne) {
    // SELVA's template is checked against index 0, which belongs to another character. The message
    // must contain the path, so that whoever reads it can find the template.
    const std::vector<std::string> problems = cCharacterContentValidator::ValidateCharacter("Characters/SELVA", 0);
    // Has to be an assertion that stops the test: front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("Characters/SELVA"), std::string::npos) << problems.front();
    EXPECT_FALSE(cCharacterContentValidator::ValidateCharacter("Characters/NOBODY", 0).empty());
    EXPECT_FALSE(cCharacterContentValidator::ValidateJetski("Jetskis/Jetski_99").empty());
}

TEST_F(CharacterModels, TheOldestReturnedModelIsReusedFirst) {
    cCharacterManager& manager = Manager();
    cCharacter* first = manager.GetCharacterFromPool(eCharacter::SELVA);
    cCharacter* second = manager.GetCharacterFromPool(eCharacter::SELVA);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The order of the two returns is what is tested. The pool works as a queue, so the model
    // returned first is also the first to go out again.
    manager.ReturnCharacterToPool(first);
    manager.ReturnCharacterToPool(second);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &manager.transform());
    const int made = manager.m_nCharactersMade;
    EXPECT_EQ(manager.GetCharacterFromPool(eCharacter::SELVA), first);
    EXPECT_EQ(manager.GetCharacterFromPool(eCharacter::SELVA), second);
    // An unchanged count shows that both models came from the pool and that no new one was made
    // for either request.
    EXPECT_EQ(manager.m_nCharactersMade, made);
}

TEST_F(CharacterModels, ADoubleReturnOrANullIsIgnoredSoAModelHasOneOwner) {
    cCharacterManager& manager = Manager();
    testing_support::LogCapture log;
    cCharacter* model = manager.GetCharacterFromPool(eCharacter::PIMLO);
    ASSERT_NE(model, nullptr);
    // Taken while the model is out, so the one entry gained below is this model, listed once in
    // spite of three return calls.
    const size_t idle = manager.m_CharacterInstances.size();
    manager.ReturnCharacterToPool(model);
    manager.ReturnCharacterToPool(model);
    manager.ReturnCharacterToPool(nullptr);
    EXPECT_EQ(manager.m_CharacterInstances.size(), idle + 1);
    // Returning an idle model is reported once. The null return is dropped without this message.
    EXPECT_EQ(log.Count("returned while idle"), 1);
    EXPECT_EQ(manager.GetCharacterFromPool(eCharacter::PIMLO), model);
    // With the model out again, the next request has to give a different one. A duplicate entry in
    // the pool would hand the same model to two owners here.
    EXPECT_NE(manager.GetCharacterFromPool(eCharacter::PIMLO), model);

    cJetski* jetski = manager.GetJetskiFromPool(eJetski::JETSKI_3);
    ASSERT_NE(jetski, nullptr);
    manager.ReturnJetskiToPool(jetski);
    manager.ReturnJetskiToPool(jetski);
    manager.ReturnJetskiToPool(nullptr);
    EXPECT_EQ(manager.GetJetskiFromPool(eJetski::JETSKI_3), jetski);
    EXPECT_NE(manager.GetJetskiFromPool(eJetski::JETSKI_3), jetski);
}

TEST_F(CharacterModels, ACharacterWithoutATemplateIsNullWithAnError) {
    testing_support::LogCapture log;
    // COUNT lies one past the last character and NONE stands for no character. Both give null, so
    // callers that may hold such values have to check the result.
    EXPECT_EQ(Manager().GetCharacterFromPool(eCharacter::COUNT), nullptr);
    EXPECT_TRUE(log.Contains("no template of the character"));
    EXPECT_EQ(Manager().GetCharacterFromPool(eCharacter::NONE), nullptr);
    EXPECT_EQ(Manager().GetCharacterName(eCharacter::COUNT, false), "");
    EXPECT_TRUE(log.Contains("Unknown character "));
}

TEST_F(CharacterModels, TheSlowJetskiIsServedAsTheFirstAndAReturnedOneIsClearAndOpaque) {
    cCharacterManager& manager = Manager();
    cJetski* slow = manager.GetJetskiFromPool(eJetski::JETSKI_1_SUPER_SLOW);
    ASSERT_NE(slow, nullptr);
    // The slow variant has no model type of its own. It is handed out as a JETSKI_1 model and goes
    // back to be reused as one.
    EXPECT_EQ(slow->m_Type, eJetski::JETSKI_1);
    slow->gameObject().SetActive(true);
    slow->SetMaterialOpacity(0.25f);
    slow->SetMaterialWhiteness(0.75f);
    manager.ReturnJetskiToPool(slow);
    cJetski* again = manager.GetJetskiFromPool(eJetski::JETSKI_1);
    // Has to be the very model changed above. A newly made one could be opaque already, and the
    // checks below would prove nothing about the return.
    ASSERT_EQ(again, slow);
    engine::MeshRenderer* boat = again->m_Renderer.Get(again->gameObject());
    ASSERT_NE(boat, nullptr);
    EXPECT_FLOAT_EQ(boat->material()->GetFloat("_Opacity"), 1.0f);
    EXPECT_FLOAT_EQ(boat->material()->GetFloat("_WhiteOut"), 0.0f);
}

TEST_F(CharacterModels, FadingOneBodyFadesTheOtherModelsBodyButNotItsEyesOrHelmet) {
    // The iron rider has a helmet; both models are of one character.
    cCharacter* a = TakeShown(eCharacter::TAVI_IRON);
    cCharacter* b = TakeShown(eCharacter::TAVI_IRON);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(b->m_Material_Default && b->m_Material_Hands && b->m_Material_LeftEye && b->m_Material_RightEye);
    // Both models point to one body material, so a fade on either shows on both. The eye materials
    // belong to the single model, because each pair of eyes moves by itself.
    EXPECT_EQ(a->m_Material_Default, b->m_Material_Default);
    EXPECT_NE(a->m_Material_LeftEye, b->m_Material_LeftEye);
    a->SetMaterialOpacity(0.5f);
    a->SetMaterialWhiteness(0.3f);
    EXPECT_FLOAT_EQ(Read(b->m_Material_Default, "_Opacity"), 0.5f);
    EXPECT_FLOAT_EQ(Read(b->m_Material_Hands, "_WhiteOut"), 0.3f);
    // The fade does reach the eyes of the model it was called on. It is the other model's eyes and
    // helmet that keep their values.
    EXPECT_FLOAT_EQ(Read(a->m_Material_LeftEye, "_Opacity"), 0.5f);
    EXPECT_NE(Read(b->m_Material_LeftEye, "_Opacity"), 0.5f);
    EXPECT_NE(Read(b->m_Material_RightEye, "_WhiteOut"), 0.3f);
    ASSERT_TRUE(b->m_Material_Helmet);
    EXPECT_NE(Read(b->m_Material_Helmet, "_Opacity"), 0.5f);
}

TEST_F(CharacterModels, TheEyesFollowTheirTargetsThroughTheTextureOffset) {
    cCharacter* model = TakeShown(eCharacter::RUKO);
    ASSERT_NE(model, nullptr);
    engine::GameObject* target = model->m_LeftEyeTarget.Get(model->gameObject());
    ASSERT_NE(target, nullptr);
    // The target's x becomes the texture's x offset, and its z is taken from 1 for the y offset:
    // 0.2 stays 0.2, and 1 - 0.1 gives 0.9. The copy is made during a frame, so one has to run
    // before the offset is read.
    target->transform().setLocalPosition({0.2f, 0, 0.1f});
    RunFrames(1);
    const engine::Vector2 offset = model->m_Material_LeftEye->GetTextureOffset("_MainTex");
    EXPECT_FLOAT_EQ(offset.x, 0.2f);
    EXPECT_FLOAT_EQ(offset.y, 0.9f);
}

TEST_F(CharacterModels, PropsAreMadeOnceAndTheFlyAndCrabLeaveAfterSevenSeconds) {
    cCharacter* model = TakeShown(eCharacter::BORUN);
    ASSERT_NE(model, nullptr);
    RunFrames(1);
    ASSERT_TRUE(model->m_Fly && model->m_Crab && model->m_Sticker && model->m_BlobShadow);
    EXPECT_EQ(model->m_Fly->name(), "Fly");
    // Props are made hidden along with the model and wait for their Summon call.
    EXPECT_FALSE(model->m_Fly->activeSelf());
    EXPECT_TRUE(model->m_HammerFX);
    model->SummonFly();
    model->SummonCrab();
    // Checks on both sides of the seven seconds: at 6.5 s the fly is still there, and at 7.5 s
    // both visitors have gone by themselves.
    RunSeconds(6.5);
    EXPECT_TRUE(model->m_Fly->activeSelf());
    RunSeconds(1.0);
    EXPECT_FALSE(model->m_Fly->activeSelf());
    EXPECT_FALSE(model->m_Crab->activeSelf());
    // Taken again: the props it has are kept, none made twice.
    engine::GameObject* fly = model->m_Fly.get();
    Manager().ReturnCharacterToPool(model);
    ASSERT_EQ(TakeShown(eCharacter::BORUN), model);
    RunFrames(1);
    EXPECT_EQ(model->m_Fly.get(), fly);
    int flies = 0;
    // The comparison adds 1 for a child named "Fly" and 0 for others. Counting the children also
    // finds a second fly that the model's own reference would not show.
    for (engine::Transform* child : model->transform().children()) flies += child->gameObject().name() == "Fly";
    EXPECT_EQ(flies, 1);
}

TEST_F(CharacterModels, BootsGetTheirJetBootEffectsFromTheEffectPools) {
    cCharacter* booted = TakeShown(eCharacter::TAVI_IRON);
    cCharacter* plain = TakeShown(eCharacter::RUKO);
    ASSERT_TRUE(booted && plain);
    RunFrames(1);
    ASSERT_TRUE(booted->m_LeftBootEffect && booted->m_RightBootEffect);
    // The effect hangs under the boot itself and so follows its movement. A rider without boots
    // has no effect at all.
    EXPECT_EQ(booted->m_LeftBootEffect->transform().parent(), &booted->m_LeftBoot.get()->transform());
    EXPECT_FALSE(plain->m_LeftBootEffect);
    booted->PlayBootEffects(true);
    // Has to be harmless for a rider without boot effects, so callers need not ask which kind of
    // rider they hold.
    plain->PlayBootEffects(true);
    EXPECT_TRUE(booted->m_LeftBootEffect->IsAlive());
    EXPECT_TRUE(booted->m_RightBootEffect->IsAlive());
    booted->PlayBootEffects(false);
    // Stopping does not remove the effect at once. The five seconds give what is still alive time
    // to run out.
    RunSeconds(5);
    EXPECT_FALSE(booted->m_LeftBootEffect->IsAlive());
}

TEST_F(CharacterModels, TheStickerTakesTheTitlesCharacterPointerWithIt) {
    engine::GameObject* pointer = Main::TitleScreen->CharacterSelectPointer();
    ASSERT_NE(pointer, nullptr);
    cCharacter* model = TakeShown(eCharacter::RUKO);
    ASSERT_NE(model, nullptr);
    RunFrames(1);
    // Hidden first, so that finding it active afterwards can be put down to the sticker.
    pointer->SetActive(false);
    model->SummonSticker();
    EXPECT_TRUE(model->StickerActive());
    EXPECT_TRUE(pointer->activeSelf());
    model->KillSticker();
    EXPECT_FALSE(model->StickerActive());
    EXPECT_FALSE(pointer->activeSelf());
}

TEST_F(CharacterModels, EachPlaceSetsItsControllerAndTheHammerShowsOnlyAtHome) {
    cCharacter* model = TakeShown(eCharacter::SELVA);
    ASSERT_NE(model, nullptr);
    RunFrames(1);
    engine::GameObject* hammer = model->m_HammerHolder.Get(model->gameObject());
    ASSERT_NE(hammer, nullptr);
    // Leaves the body nearly transparent, as a fade might. Going home has to restore full opacity,
    // and since riders of one character share the body material, the value would otherwise stay
    // for all of them.
    model->SetMaterialOpacity(0.2f);
    model->SetHomeAnimator();
    EXPECT_EQ(model->m_CurrentAnimator, model->m_HomeAnimator);
    EXPECT_TRUE(hammer->activeSelf());
    EXPECT_FLOAT_EQ(Read(model->m_Material_Default, "_Opacity"), 1.0f);
    model->SetCharacterSelectAnimator();
    EXPECT_EQ(model->m_CurrentAnimator, model->m_CharacterSelectAnimator);
    EXPECT_FALSE(hammer->activeSelf());
    model->SetRaceAnimator();
    EXPECT_EQ(model->m_CurrentAnimator, model->m_RaceAnimator);
    model->SetResultsAnimator();
    EXPECT_EQ(model->m_CurrentAnimator, model->m_ResultsAnimator);
}

}  // namespace
