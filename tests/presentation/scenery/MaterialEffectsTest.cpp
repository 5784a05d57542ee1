/*
 * Checks how running time, quality swaps and water dipping change materials that objects share,
 * and when an object gets a material copy of its own. The first tests work on bare setups and
 * swaps, which they fill in and advance by hand without running a frame. The later ones add a
 * component to an object in the fixture's world, call it directly or let frames run, and read the
 * outcome back from shader properties, shaders and the texture loading counters.
 */
#include <gtest/gtest.h>

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "data/save/cSaveDataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/rendering/Texture.h"
#include "presentation/scenery/cMaterialTimeProperty.h"
#include "presentation/scenery/cSharedMaterialDipping.h"
#include "presentation/scenery/cSharedMaterialTimeProperty.h"
#include "tests/support/WorldFixture.h"

namespace {

using TimeSetup = cSharedMaterialTimeProperty::cMaterialSetup;
using Swap = cSharedMaterialTimeProperty::cMaterialSwap;
using engine::Material;
using engine::Texture;

class MaterialEffects : public testing_support::WorldFixture {};

TimeSetup MakeSetup(float max, float interval, float time = 0) {
    TimeSetup s;
    s.m_TimeMax = max;
    s.m_TimeInterval = interval;
    // The hold at the maximum is used only for an interval above zero, so MakeSetup(1, 0) loops
    // and MakeSetup(1, 0.5f) rises and holds.
    s.m_bUsingInterval = interval > 0;
    s.m_CurrentTime = time;
    // Each setup owns a fresh material, so a value written by one setup can't show up in another.
    s.m_SharedMaterial = std::make_shared<Material>("M");
    // The name is left at its default, which the looping test reads back as _MaterialTime.
    s.m_PropertyNameID = engine::Shader::PropertyToID(s.m_PropertyName);
    return s;
}

TEST_F(MaterialEffects, LoopingTimesWrapAndHoldAtZeroWithoutAMaximum) {
    TimeSetup loop = MakeSetup(1, 0, 0.9f);
    // 0.9 + 0.2 = 1.1 passes the maximum of 1 and wraps to 0.1. The same value has to reach the
    // material, not just the field.
    loop.Advance(0.2f);
    EXPECT_NEAR(loop.m_CurrentTime, 0.1f, 1e-6);
    EXPECT_NEAR(loop.m_SharedMaterial->GetFloat("_MaterialTime"), 0.1f, 1e-6);
    loop.Advance(3.25f);  // a long frame wraps by the remainder, not once
    // 0.1 + 3.25 = 3.35 leaves 0.35, whereas taking the maximum off once would leave 2.35.
    EXPECT_NEAR(loop.m_CurrentTime, 0.35f, 1e-5);
    // With a maximum of zero there is no range to wrap into, so the time stays at exactly 0
    // instead of growing or dividing by zero.
    TimeSetup none = MakeSetup(0, 0);
    none.Advance(0.5f);
    EXPECT_EQ(none.m_CurrentTime, 0.0f);
    // A negative time comes back in from the top: -0.25 + 1 = 0.75. A plain floating-point
    // remainder would keep the minus sign.
    EXPECT_EQ(cSharedMaterialTimeProperty::Wrap(-0.25f, 1), 0.75f);
}

TEST_F(MaterialEffects, AnIntervalRisesHoldsAndRestarts) {
    TimeSetup s = MakeSetup(1, 0.5f);
    s.Advance(0.6f);
    // The two steps add up to 1.2, which is cut to the maximum of 1. The hold then starts at its
    // full 0.5; the surplus 0.2 is not taken from it.
    s.Advance(0.6f);
    EXPECT_EQ(s.m_CurrentTime, 1.0f);
    EXPECT_EQ(s.m_fCurrentInterval, 0.5f);
    s.Advance(0.25f);
    EXPECT_EQ(s.m_CurrentTime, 1.0f);
    // 0.5 and 0.25 are exact in binary, so the countdown reaches 0 with no rounding left over and
    // the equality checks hold.
    s.Advance(0.25f);  // the hold lands exactly on 0: restart
    EXPECT_EQ(s.m_CurrentTime, 0.0f);
    EXPECT_EQ(s.m_fCurrentInterval, 0.0f);
    s.Advance(0.5f);
    EXPECT_EQ(s.m_CurrentTime, 0.5f);
}

TEST_F(MaterialEffects, SkyboxPathsDropOrAddTheLowEndEnding) {
    struct Case {
        const char* material;
        const char* texture;
        const char* high;
        const char* low;
    };
    // The first case drops the ending to get the high path and the second adds it to get the low
    // one. The second and third share a texture name, so it is the material's name that leaves
    // both paths empty for Water.
    for (const Case& c : {Case{"Skybox_Ruko", "Sky_Ruko_LOW_END", "SkyboxTextures/Sky_Ruko", "SkyboxTextures/Sky_Ruko_LOW_END"},
                          Case{"Skybox_Ruko", "Sky_Ruko", "SkyboxTextures/Sky_Ruko", "SkyboxTextures/Sky_Ruko_LOW_END"},
                          Case{"Water", "Sky_Ruko", "", ""}}) {
        Swap swap;
        swap.m_ReferenceMaterial = std::make_shared<Material>(c.material);
        swap.m_ReferenceMaterial->setMainTexture(std::make_shared<Texture>(c.texture, 1, 1));
        cSharedMaterialTimeProperty::DeriveSkyboxPaths(swap);
        EXPECT_EQ(swap.m_HighEndSkyboxPath, c.high) << c.texture;
        EXPECT_EQ(swap.m_LowEndSkyboxPath, c.low) << c.texture;
    }
}

TEST_F(MaterialEffects, QualitySwapsLoadSkyboxesAndUnloadOnlyUnusedOnes) {
    auto* materials = engine::GameObject::Create("Materials")->AddComponent<cSharedMaterialTimeProperty>();
    ASSERT_EQ(materials->m_MaterialToSwap.size(), 6u);  // from the content file
    // The swap is held by reference into the vector, so the vector must not grow while the
    // reference is in use.
    Swap& ruko = materials->m_MaterialToSwap[0];
    const auto high = ruko.m_ReferenceMaterial->mainTexture();
    ASSERT_TRUE(high);
    materials->UseForm(ruko, true);  // the texture already shown: nothing unloaded
    EXPECT_EQ(Texture::UnloadCount(), 0);
    EXPECT_EQ(ruko.m_ReferenceMaterial->mainTexture(), high);

    // Another material still shows the high texture: it stays loaded.
    materials->m_MaterialToSwap[1].m_ReferenceMaterial->setMainTexture(high);
    // The low form replaces the texture on this material only. The second swap's material still
    // shows the old one, which is why the unload count stays at 0.
    materials->UseForm(ruko, false);
    EXPECT_EQ(ruko.m_ReferenceMaterial->mainTexture()->name(), "Sky_Ruko_LOW_END");
    EXPECT_EQ(Texture::UnloadCount(), 0);
    EXPECT_TRUE(Texture::IsLoaded("SkyboxTextures/Sky_Ruko"));
    materials->UseForm(ruko, true);
    EXPECT_EQ(Texture::UnloadCount(), 1);  // the low-end one was in no other use
    EXPECT_FALSE(Texture::IsLoaded("SkyboxTextures/Sky_Ruko_LOW_END"));

    // A template swap copies its form's shader and values.
    Swap& water = materials->m_MaterialToSwap.back();
    // The low form gets a shader and a value of its own, so the copy can be told from what the
    // reference material held before.
    water.m_LowQualityMaterial->setShader(engine::Shader::Find("Water/Cheap"));
    water.m_LowQualityMaterial->SetFloat("_Waves", 0.5f);
    materials->UseForm(water, false);
    EXPECT_EQ(water.m_ReferenceMaterial->shader()->name(), "Water/Cheap");
    EXPECT_EQ(water.m_ReferenceMaterial->GetFloat("_Waves"), 0.5f);
}

TEST_F(MaterialEffects, DippingRecoloursTheSelectedIslandsGroupsOnly) {
    auto* dipping = engine::GameObject::Create("Materials")->AddComponent<cSharedMaterialDipping>();
    RunFrames(1);  // start: the two forms are made (no player record: no island selected)
    Material water("Water");
    water.SetColor("_WaterDark", {0.1f, 0.2f, 0.3f, 1});
    water.SetColor("_WaterLight", {0.6f, 0.7f, 0.8f, 1});
    dipping->MimicWaterMaterial(water);
    // With no island selected the group for NONE is the one that takes the water's colours. The
    // SELVA group's dipped form keeps the clear colour of a property never set.
    const auto& all = dipping->m_MaterialGroups[0];
    ASSERT_EQ(all.m_Island, Enums::eIsland::NONE);
    EXPECT_EQ(all.m_SharedMaterials[0].m_DippedMaterial->GetColor("_WaterDark").b, 0.3f);
    const auto& selva = dipping->m_MaterialGroups[2];
    ASSERT_EQ(selva.m_Island, Enums::eIsland::SELVA);
    EXPECT_EQ(selva.m_SharedMaterials[0].m_DippedMaterial->GetColor("_WaterDark"), engine::Color::clear());

    // Dipping rewrites the shared material in place, so this one reference sees both the switch on
    // and the switch off.
    Material& rocks = *all.m_SharedMaterials[0].m_SharedMaterial;
    dipping->EnableDipping();
    EXPECT_EQ(rocks.shader()->name(), "Environment/Dipping");
    EXPECT_EQ(rocks.GetColor("_WaterLight").g, 0.7f);
    dipping->DisableDipping();
    // Switching off puts the plain form back, which here has no shader and no water colour.
    EXPECT_EQ(rocks.shader(), nullptr);
    EXPECT_EQ(rocks.GetColor("_WaterLight"), engine::Color::clear());
}

TEST_F(MaterialEffects, AnObjectsOwnTimeRunsOnItsOwnMaterialInstance) {
    auto* object = engine::GameObject::Create("Flag");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(Material::Shared("Flag"));
    auto* time = object->AddComponent<cMaterialTimeProperty>();
    // 21 frames add about 0.35, less than this maximum, so the time must lie strictly between 0
    // and 0.5 without having wrapped.
    time->m_TimeMax = 0.5f;
    RunFrames(21);  // about 0.35 s after the first frame's start
    EXPECT_TRUE(renderer->HasMaterialInstance());
    const float t = renderer->material()->GetFloat("_MaterialTime");
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(t, 0.5f);
    // The shared material is untouched, so other objects that use it don't start to animate.
    EXPECT_EQ(Material::Shared("Flag")->GetFloat("_MaterialTime"), 0.0f);
}

TEST_F(MaterialEffects, AUIImagesTimeRunsOnItsOwnCopySharedWithARendererBesideIt) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* object = engine::GameObject::Create("Glow", &canvas->transform());
    auto* image = object->AddComponent<engine::ui::Image>();
    image->setMaterial(Material::Shared("Glow"));
    // The renderer gets no material here. It ends up with the image's copy, so one time value
    // drives both.
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* time = object->AddComponent<cMaterialTimeProperty>();
    time->m_TimeMax = 0.5f;
    RunFrames(21);
    ASSERT_NE(image->material(), nullptr);
    EXPECT_NE(image->material(), Material::Shared("Glow"));  // a copy, made once
    EXPECT_EQ(renderer->sharedMaterial(), image->material());
    const float t = image->material()->GetFloat("_MaterialTime");
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(t, 0.5f);
    EXPECT_EQ(Material::Shared("Glow")->GetFloat("_MaterialTime"), 0.0f);
}

}  // namespace
