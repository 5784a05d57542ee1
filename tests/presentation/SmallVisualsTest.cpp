// The small presentation pieces: the race types' name textures, the fish schools of the chest
// models, the quality switches, the normalised image and the two notice pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/scenery/cDisableArcworld.h"
#include "presentation/scenery/cDisableBasedOnQuality.h"
#include "presentation/scenery/cDisableOnQuality.h"
#include "presentation/scenery/cFishFlock.h"
#include "presentation/scenery/cFishGlobalFlock.h"
#include "presentation/scenery/cMaterialTimeProperty.h"
#include "presentation/hud/cNormalisedImage.h"
#include "presentation/hud/cSaveDataConflictScreen.h"
#include "presentation/hud/cSchoolOpenNoticeScreen.h"
#include "presentation/scenery/cTextureGenerationManager.h"
#include "progression/chests/cChestInstance.h"
#include "race/types/cRaceTypeManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

class SmallVisuals : public testing_support::WorldFixture {
protected:
    // A quality manager at that level.
    static void Quality(cQualityManager::eQuality level) {
        // An existing manager is reused, so a test can change the level several times. A new one
        // must register itself in Main when added, since the next line goes through that pointer.
        if (!Main::QualityManager) GameObject::Create("Quality")->AddComponent<cQualityManager>();
        Main::QualityManager->m_CurrentQuality = level;
    }
    // A texture manager with its camera and `names` name objects, created inactive and then
    // switched on (its start renders the names).
    static cTextureGenerationManager* MakeTextureManager(int names) {
        GameObject* root = GameObject::Create("TextureGeneration");
        // The root stays inactive until the camera link and all names are set; otherwise the
        // manager could start with an empty list.
        root->SetActive(false);
        GameObject* camera = GameObject::Create("RenderCamera", &root->transform());
        camera->AddComponent<engine::Camera>();
        auto* manager = root->AddComponent<cTextureGenerationManager>();
        manager->m_RenderCamera = engine::ui::ObjectLink<engine::Camera>(std::string("RenderCamera"));
        for (int i = 0; i < names; ++i) {
            GameObject::Create("Name" + std::to_string(i), &root->transform());
            manager->m_RaceTypeNames.emplace_back("Name" + std::to_string(i));
        }
        root->SetActive(true);
        return manager;
    }
};

// ---------------------------------------------------------------- name textures

TEST_F(SmallVisuals, EachRaceTypeNameIsRenderedOncePerFrame) {
    cTextureGenerationManager* manager = MakeTextureManager(6);
    engine::Camera* camera = manager->m_RenderCamera.get();
    // The camera object is off during the run as well as after it, yet RenderCount reaches 6
    // below: the manager renders by hand, not through the normal camera pass.
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_TRUE(camera->forceIntoRenderTexture);
    RunFrames(1);  // the start: the first name is laid out by this frame's end
    EXPECT_TRUE(manager->m_bIsBusy);
    EXPECT_EQ(engine::RenderTexture::CreatedCount(), 1);
    // While busy, the textures made so far are handed out, and none for the rest.
    RunFrames(2);
    // One name is finished per frame, so three frames give indices 0 to 2. Index 2 has a texture
    // and index 3 gives null instead of reading past the end.
    ASSERT_EQ(manager->m_RaceNameTextures.size(), 3u);
    EXPECT_NE(manager->GetNameTexture(2), nullptr);
    EXPECT_EQ(manager->GetNameTexture(3), nullptr);
    RunFrames(4);
    EXPECT_FALSE(manager->m_bIsBusy);
    ASSERT_EQ(manager->m_RaceNameTextures.size(), 6u);
    EXPECT_EQ(camera->RenderCount(), 6);
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->targetTexture, nullptr);
    // The single render texture of the run is released at the end. The six results are separate
    // textures and outlive it.
    EXPECT_EQ(engine::RenderTexture::CreatedCount(), 0);
    const auto& texture = *manager->m_RaceNameTextures[0];
    EXPECT_EQ(texture.width(), 128);
    EXPECT_EQ(texture.height(), 32);
    EXPECT_TRUE(texture.linear);
    EXPECT_EQ(texture.wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture.GetPixel(5, 5), (engine::Color32{0, 0, 0, 0}));
    // The name objects are only needed while they are rendered, and all of them end up switched
    // off.
    for (const auto& link : manager->m_RaceTypeNames) EXPECT_FALSE(link.get()->activeSelf());

    // The race-type manager hands them out by type; NORMAL and 6 have none.
    auto* types = GameObject::Create("Types")->AddComponent<cRaceTypeManager>();
    // The first texture belongs to GIANT and the sixth to HARDCORE_MODE, so the order of
    // m_RaceTypeNames must follow the enum.
    EXPECT_EQ(types->GetRaceTypeNameTexture(Enums::eRaceTypes::GIANT), manager->m_RaceNameTextures[0]);
    EXPECT_EQ(types->GetRaceTypeNameTexture(Enums::eRaceTypes::HARDCORE_MODE), manager->m_RaceNameTextures[5]);
    EXPECT_EQ(types->GetRaceTypeNameTexture(Enums::eRaceTypes::NORMAL), nullptr);
    EXPECT_EQ(types->GetRaceTypeNameTexture(Enums::eRaceTypes::COUNT), nullptr);
}

TEST_F(SmallVisuals, ARestartReleasesItsRenderTextureAndStartsTheListAgain) {
    cTextureGenerationManager* manager = MakeTextureManager(6);
    RunFrames(3);
    ASSERT_EQ(manager->m_RaceNameTextures.size(), 3u);
    // Holding a second reference keeps the old render texture readable after the manager has
    // replaced it.
    const std::shared_ptr<engine::RenderTexture> first = manager->m_RenderTexture;
    manager->GenerateNameTextures();
    EXPECT_FALSE(first->IsCreated());
    EXPECT_TRUE(first->destroyed());
    // Restarting halfway must not leave two render textures alive: the old one is released before
    // the count is taken.
    EXPECT_EQ(engine::RenderTexture::CreatedCount(), 1);  // the new run's own
    EXPECT_TRUE(manager->m_RaceNameTextures.empty());
    // The three finished names are not kept, so the new run again needs its full seven frames for
    // six names.
    RunFrames(7);
    EXPECT_EQ(manager->m_RaceNameTextures.size(), 6u);
    EXPECT_EQ(engine::RenderTexture::CreatedCount(), 0);
}

// ---------------------------------------------------------------- fish

TEST_F(SmallVisuals, AFishScaredTwiceStaysScaredAtLeastAFifthOfASecond) {
    auto* fish = GameObject::Create("Fish")->AddComponent<cFishFlock>();
    fish->ScaredFish();
    EXPECT_TRUE(fish->m_bScared);
    EXPECT_FLOAT_EQ(fish->m_fFearTimer, 1.0f);
    // The flight direction is random, so only its limits are checked: never backwards in z, and
    // mostly level or upwards in y.
    EXPECT_GE(fish->randomDirection.z, 0.0f);
    EXPECT_GE(fish->randomDirection.y, -0.1f);
    EXPECT_LE(fish->randomDirection.y, 0.6f);
    // Late in its fear a second scare keeps at least 0.2 s, never less than what was left.
    fish->m_fFearTimer = 0.05f;
    fish->ScaredFish();
    EXPECT_FLOAT_EQ(fish->m_fFearTimer, 0.2f);
    fish->m_fFearTimer = 0.7f;
    fish->ScaredFish();
    EXPECT_FLOAT_EQ(fish->m_fFearTimer, 0.7f);
}

TEST_F(SmallVisuals, ALoneFishKeepsItsHeadingAndOnlyChangesItsSpeed) {
    GameObject* school = GameObject::Create("School");
    auto* flock = school->AddComponent<cFishGlobalFlock>();
    // With no fish to spawn, the one added by hand is the whole school, and no neighbours can turn
    // it.
    flock->numFish = 0;
    GameObject* one = GameObject::Create("Fish", &school->transform());
    auto* fish = one->AddComponent<cFishFlock>();
    flock->allFishFlock.emplace_back(fish);
    RunFrames(1);
    const float speed = fish->speed;
    // The speed is drawn at random when the fish starts, so the distances below are worked out
    // from the value read here.
    EXPECT_GE(speed, 0.9f);
    EXPECT_LE(speed, 1.0f);
    const engine::Quaternion heading = one->transform().rotation();
    const double dt = engine::Time::deltaTime();
    float z = one->transform().position().z;
    RunFrames(1);
    // The fish moves along z only, by its speed times the frame time.
    EXPECT_NEAR(one->transform().position().z - z, dt * speed, 1e-4);
    fish->ScaredFish();
    z = one->transform().position().z;
    RunFrames(1);
    // Fear triples the step: at a speed of 0.9 the fish covers 2.7 times the frame time. The
    // heading must still be the one it had before the scare.
    EXPECT_NEAR(one->transform().position().z - z, 3 * dt * speed, 1e-4);
    EXPECT_EQ(one->transform().rotation(), heading);
    // Calm again, it swims 1.2 times as fast while it cools down.
    RunSeconds(1.1);
    EXPECT_FALSE(fish->m_bScared);
    EXPECT_GT(fish->m_fCooldownTimer, 0);
    z = one->transform().position().z;
    RunFrames(1);
    EXPECT_NEAR(one->transform().position().z - z, 1.2 * dt * speed, 1e-4);
}

TEST_F(SmallVisuals, ASchoolInAChestModelSpawnsOnlyWhileTheCelebrationPageShows) {
    GameObject* chest = GameObject::Create("Chest");
    // The chest component on the parent is what marks the school as part of a chest model. No
    // celebration page is open here, so the school switches itself off and spawns nothing.
    chest->AddComponent<cChestInstance>();
    GameObject* schoolObject = GameObject::Create("School", &chest->transform());
    auto* school = schoolObject->AddComponent<cFishGlobalFlock>();
    school->fishPrefab = "Effects/Fish";
    RunFrames(1);
    EXPECT_FALSE(school->enabled());
    EXPECT_TRUE(school->allFish.empty());

    // Outside a chest model the school spawns within its tank and moves the goal near the goal object.
    GameObject* free = GameObject::Create("FreeSchool");
    auto* open = free->AddComponent<cFishGlobalFlock>();
    open->fishPrefab = "Effects/Fish";
    open->numFish = 4;
    RunFrames(2);
    ASSERT_EQ(open->allFish.size(), 4u);
    ASSERT_EQ(open->allFishFlock.size(), 4u);
    for (const auto& f : open->allFish) {
        const engine::Vector3 at = f->transform().localPosition();
        EXPECT_LE(std::fabs(at.x), 1.0f + 0.1f);
    }
    EXPECT_LE(std::fabs(open->goalPos.x), 0.5f);
    // Scaring the school passes the scare on to every fish in it.
    open->FishAway();
    for (const auto& f : open->allFishFlock) EXPECT_TRUE(f->m_bScared);
}

// ---------------------------------------------------------------- quality switches

TEST_F(SmallVisuals, QualitySwitchesActOnlyBelowTheirLevel) {
    // Switching off at medium also covers low, as the first case shows. At high neither flag has
    // an effect, so the object stays active in the second and fourth cases.
    const struct {
        const char* name;
        cQualityManager::eQuality level;
        bool onLow, onMedium;
        bool active;
    } cases[] = {
        {"medium only, at low", cQualityManager::LOW, false, true, false},
        {"medium only, at high", cQualityManager::HIGH, false, true, true},
        {"low only, at low", cQualityManager::LOW, true, false, false},
        {"low only, at high", cQualityManager::HIGH, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quality(c.level);
        GameObject* g = GameObject::Create("Prop");
        // The switch decides when its object becomes active, so both flags must be set before
        // that.
        g->SetActive(false);
        auto* sw = g->AddComponent<cDisableOnQuality>();
        sw->m_bDisableOnLow = c.onLow;
        sw->m_bDisableOnMedium = c.onMedium;
        g->SetActive(true);
        EXPECT_EQ(g->activeSelf(), c.active);
        // The switch turns itself off whether or not it hid the object: the quality is looked at
        // once.
        EXPECT_FALSE(sw->enabled());
    }
}

TEST_F(SmallVisuals, ALowEndDeviceSwapsTheSharedShaderAndDropsShadows) {
    Quality(cQualityManager::LOW);
    GameObject* g = GameObject::Create("Prop");
    g->SetActive(false);
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    // The renderer shares this material instead of copying it, so the swapped shader can be read
    // from the local pointer, and other users of the material would get it too.
    auto material = std::make_shared<engine::Material>("Water", engine::Shader::Find("Standard"));
    renderer->setSharedMaterial(material);
    auto* time = g->AddComponent<cMaterialTimeProperty>();
    auto* sw = g->AddComponent<cDisableOnQuality>();
    sw->m_ShaderToSwap = "Mobile/Unlit";
    sw->m_bDisableShadowsOnLowEnd = true;
    g->SetActive(true);
    ASSERT_NE(material->shader(), nullptr);
    EXPECT_EQ(material->shader()->name(), "Mobile/Unlit");
    // Swapping the shader also stops the script that animates the material's time property.
    EXPECT_FALSE(time->enabled());
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_FALSE(renderer->receiveShadows);
}

TEST_F(SmallVisuals, DisableBasedOnQualityHidesItsObjectOrSwitchesOffItsScript) {
    Quality(cQualityManager::LOW);
    auto make = [](cQualityManager::eQuality below, bool script) {
        GameObject* g = GameObject::Create("Prop");
        g->SetActive(false);
        auto* sw = g->AddComponent<cDisableBasedOnQuality>();
        sw->m_DisableBelow = below;
        if (script) {
            g->AddComponent<cDisableArcworld>();
            // The link "." means the object that holds the switch, so the script to disable sits
            // beside it.
            sw->m_ScriptToDisable = engine::ui::ObjectLink<GameObject>(std::string("."));
            sw->m_ScriptType = "cDisableArcworld";
        }
        g->SetActive(true);
        return g;
    };
    EXPECT_FALSE(make(cQualityManager::HIGH, false)->activeSelf());
    // The limit itself is not below the limit: with LOW as the level and LOW as the threshold, the
    // object stays visible.
    EXPECT_TRUE(make(cQualityManager::LOW, false)->activeSelf());
    GameObject* scripted = make(cQualityManager::HIGH, true);
    // When a script is named, only that script is switched off and the object stays active.
    EXPECT_TRUE(scripted->activeSelf());
    EXPECT_FALSE(scripted->GetComponent<cDisableArcworld>()->enabled());
}

TEST_F(SmallVisuals, ANineSlicedNormalisedImageSpansZeroToOne) {
    GameObject* g = GameObject::Create("Gradient");
    auto* rect = g->AddComponent<engine::ui::RectTransform>();
    rect->setSizeDelta({200, 100});
    g->SetActive(false);
    auto* image = g->AddComponent<cNormalisedImage>();
    image->setType(engine::ui::Image::Type::Sliced);
    image->setSliceBorder({20, 10, 20, 10});
    g->SetActive(true);
    const auto& mesh = image->mesh();
    // Nine slices share a grid of 4 by 4 vertices, stored row by row from the lower left. Index 1
    // is therefore the next column and index 4 the start of the next row.
    ASSERT_EQ(mesh.size(), 16u);
    EXPECT_EQ(mesh.front().uv1, (engine::Vector2{0, 0}));
    EXPECT_EQ(mesh.back().uv1, (engine::Vector2{1, 1}));
    EXPECT_NEAR(mesh[1].uv1.x, 0.1f, 1e-5);   // 20 of 200 across
    EXPECT_NEAR(mesh[4].uv1.y, 0.1f, 1e-5);   // 10 of 100 up
    // No extent on an axis gives 0 there; no vertices stay none.
    std::vector<engine::ui::UIVertex> flat{{{5, 1, 0}}, {{5, 3, 0}}};
    // Both points have x = 5, so the width is 0 and dividing by it must be avoided. In y the range
    // is 1 to 3, which maps to 0 and 1.
    cNormalisedImage::Normalise(flat);
    EXPECT_EQ(flat[0].uv1, (engine::Vector2{0, 0}));
    EXPECT_EQ(flat[1].uv1, (engine::Vector2{0, 1}));
    std::vector<engine::ui::UIVertex> none;
    cNormalisedImage::Normalise(none);
    EXPECT_TRUE(none.empty());
}

// ---------------------------------------------------------------- notice pages

TEST_F(SmallVisuals, TheConflictPageShowsTheCloudCopysCoinsAndGems) {
    auto* cloud = GameObject::Create("Cloud")->AddComponent<cCloudSaveDataManager>();
    // One amount is a JSON string and the other a number; the page has to show both forms.
    cloud->m_BackEndRestoreData = R"({"cs": "1250", "gs": 37})";
    GameObject* page = GameObject::Create("Content");
    // The labels and the cloud data must be in place before the page is switched on, because it
    // fills the labels at that moment.
    page->SetActive(false);
    GameObject* panel = GameObject::Create("Panel", &page->transform());
    auto* coins = GameObject::Create("CloudCoins", &panel->transform())->AddComponent<engine::ui::Text>();
    auto* gems = GameObject::Create("CloudGems", &panel->transform())->AddComponent<engine::ui::Text>();
    page->AddComponent<cSaveDataConflictScreen>();
    page->SetActive(true);
    EXPECT_EQ(coins->text(), "1250");
    EXPECT_EQ(gems->text(), "37");
}

TEST_F(SmallVisuals, TheSchoolNoticeRunsTheActivitysButtonAndShowsTheBanner) {
    GameObject* page = GameObject::Create("Content");
    page->SetActive(false);
    auto* panel = GameObject::Create("Panel", &page->transform())->AddComponent<engine::ui::RectTransform>();
    auto* notice = page->AddComponent<cSchoolOpenNoticeScreen>();
    auto* controller = GameObject::Create("SchoolOpen")->AddComponent<TessarGameBtnController>();
    controller->m_bHasCallback = true;
    notice->TessarGameBtnCtl = controller;
    // The count is taken first and only the increase is compared, so banners shown before do not
    // matter.
    const int banners = FakeMakerSdk::Count("ShowBanner");
    page->SetActive(true);
    EXPECT_EQ(Main::SchoolOpenNoticeScreen.get(), notice);
    // Opening the page runs the callback once and hands it the page's panel.
    EXPECT_EQ(controller->m_nCallBacks, 1);
    EXPECT_EQ(controller->m_LastData.get(), panel);
    EXPECT_FALSE(controller->BtnAuto);
    EXPECT_EQ(FakeMakerSdk::Count("ShowBanner"), banners + 1);
    // Without a controller only the banner comes up.
    page->SetActive(false);
    // Reopening the page repeats its opening steps. The callback count stays at 1 while the banner
    // count rises again, so the banner does not depend on the controller.
    notice->TessarGameBtnCtl = nullptr;
    page->SetActive(true);
    EXPECT_EQ(controller->m_nCallBacks, 1);
    EXPECT_EQ(FakeMakerSdk::Count("ShowBanner"), banners + 2);
}

}  // namespace
