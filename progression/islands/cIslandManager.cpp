/*
 * Keeps an instance of each island, shows the selected one and keeps pages, ambient sound, scene
 * look and save record in step with it. Awake builds the instances switched off, and
 * SetIslandSelected later swaps which one is shown. Switching on the title takes two steps: a Move
 * method stores the target and starts the colour transition, then TransitionTitleScreenIsland
 * carries the move out. Bought and rewarded levels meet in PerformUpgrade, which records and saves
 * the level before it changes pages and starts the stage's build. The world curve methods work
 * from the settings UpdateSettings last applied.
 */
#include "progression/islands/cIslandManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cTextUpdater.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/device/Localisation.h"
#include "engine/device/RenderSettings.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/RecordFields.h"
#include "engine/rendering/CurvedWorldController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraAnimations.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/scenery/cPhasedRender.h"
#include "presentation/scenery/cSharedMaterialDipping.h"
#include "progression/cMetagameManager.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandUpgradesScreen.h"
#include "progression/islands/cLockedIslandScreen.h"
#include "progression/islands/cUnlockedIslandScreen.h"
#include "progression/jetskis/cCustomisationScreen3D.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "progression/title/cTitleScreen.h"
#include "progression/title/cTitleTransitionScreen.h"

namespace engine {
// An island's look in the scene: {"m_Island": "RUKO", "m_SkyboxMaterial": "Skybox_Ruko", ...,
// "m_FogColor": [r, g, b, a], "m_CurveWorldBendSize": [x, y], "m_CurveWorldBias": [x, y]}; the
// materials by shared-material name.
template <>
struct JsonField<cIslandManager::sIslandSettings> {
    // The materials arrive as names in local strings and are looked up after the whole record has
    // been read, so a record that fails to read returns before any lookup.
    static bool Read(const nlohmann::json& j, cIslandManager::sIslandSettings& out, std::string& err) {
        std::string skybox, shoreline, water;
        if (!ReadRecord(j, err,
                        {{"m_Island", Into(out.m_Island)},
                         {"m_SkyboxMaterial", Into(skybox)},
                         {"m_ShorelineMaterial", Into(shoreline)},
                         {"m_WaterMaterial", Into(water)},
                         {"m_FogColor", Into(out.m_FogColor)},
                         {"m_CurveWorldBendSize", Into(out.m_CurveWorldBendSize)},
                         {"m_CurveWorldBias", Into(out.m_CurveWorldBias)}}))
            return false;
        // An empty name becomes a null material without a lookup; for the water, UpdateSettings
        // takes null to mean there is nothing to mimic.
        const auto material = [](const std::string& name) { return name.empty() ? nullptr : Material::Shared(name); };
        out.m_SkyboxMaterial = material(skybox);
        out.m_ShorelineMaterial = material(shoreline);
        out.m_WaterMaterial = material(water);
        return true;
    }
};
}  // namespace engine

JETRACE_COMPONENT(cIslandManager)

namespace {
using Enums::eIsland;
using Enums::eIslandUpgrade;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
constexpr const char* kWho = "cIslandManager";

eIsland IslandAt(int i) { return static_cast<eIsland>(i); }
// To be asked before an island's number is used as an index into the per-island arrays.
bool IsIsland(int i) { return i >= 0 && i < cIslandManager::kIslands; }

// The level a track has reached is also the index of the price of its next level: at level 0 the
// first price applies.
int Level(const Record& record, eIsland island, bool house) {
    return house ? record.GetIslandHouseUpgradeLevel(island) : record.GetIslandPropsUpgradeLevel(island);
}

void Save() {
    if (auto* saves = LiveCheck::Need(Main::SaveDataManager, kWho, "SaveDataManager")) saves->SaveGame();
}

// Whether a track at `level` can gain a level; false, logged, at the top level.
bool BelowMaxLevel(bool house, int level) {
    // BuyLevel and RewardLevel ask this before they add 1 to the level, so the level they pass on
    // stays at or below kMaxLevel.
    if (level < cIslandManager::kMaxLevel) return true;
    engine::Log::Error(std::string(house ? "Trying to upgrade island house to level " : "Trying to upgrade island props to level ") +
                       std::to_string(level) + ", when max level is: " + std::to_string(cIslandManager::kMaxLevel));
    return false;
}

// The price of the next level of a track; the built-in price where the tuning's list is too short
// or holds a negative price.
int UpgradePrice(eIsland island, int level, bool house) {
    // Nothing is left to buy at the top level, so the price is 0. A caller comparing coins with
    // prices must rule out the top level itself, as IsUpgradeAffordable does, because any balance
    // covers 0.
    if (level >= cIslandManager::kMaxLevel) return 0;
    const char* track = house ? "house" : "props";
    // The last argument asks for the props list, hence the negated `house`.
    const std::vector<int>* prices = cTweakablesRemoteConfig::IslandPrices(cTweakablesManager::RegisteredOrDefaults(), island, !house);
    if (!prices) {
        engine::Log::Error(std::string(house ? "Trying to get house upgrade price for unknown character -> "
                                             : "Trying to get props upgrade price for unknown character -> ") +
                           std::to_string(static_cast<int>(island)));
        return 0;
    }
    // Tested before the conversion to an unsigned index, where -1 would turn into a huge number
    // and be reported as a list that is too short.
    if (level < 0) {
        engine::Log::Error(std::string("No ") + track + " upgrade price for level " + std::to_string(level) + " of " +
                           engine::EnumToString(island));
        return 0;
    }
    const auto at = static_cast<std::size_t>(level);
    // The fallback checks its own list in the same way and ends at 0 when that list is missing,
    // too short or negative at this level.
    const auto builtIn = [&] {
        const std::vector<int>* defaults = cTweakablesRemoteConfig::IslandPrices(cTweakablesManager::BuiltIn(), island, !house);
        return defaults && at < defaults->size() && (*defaults)[at] >= 0 ? (*defaults)[at] : 0;
    };
    // With three tuned prices and a track at level 3, the index 3 is not below the size 3, so the
    // fourth built-in price is used.
    if (at >= prices->size()) {
        engine::Log::Error(engine::EnumToString(island) + " " + track + " upgrade prices hold " + std::to_string(prices->size()) +
                           " of 4 levels; the built-in price of level " + std::to_string(level) + " is used");
        return builtIn();
    }
    if ((*prices)[at] < 0) {
        engine::Log::Error(engine::EnumToString(island) + " " + track + " upgrade price of level " + std::to_string(level) +
                           " is negative (" + std::to_string((*prices)[at]) + "); the built-in price is used");
        return builtIn();
    }
    return (*prices)[at];
}

int IslandBuyPrice(eIsland island) {
    const auto& prices = cTweakablesManager::RegisteredOrDefaults().m_IslandBuyPrices;
    const int i = static_cast<int>(island);
    // The sign is tested before the conversion to an unsigned index; an island beyond the list
    // gives 0.
    return i >= 0 && static_cast<std::size_t>(i) < prices.size() ? prices[static_cast<std::size_t>(i)] : 0;
}
}  // namespace

void cIslandManager::DeclareFields(engine::FieldTable<cIslandManager>& f) {
    using M = cIslandManager;
    f.Add("m_IslandSettings", &M::m_IslandSettings);
    f.Add("m_BossTransitionCurveWorldBendSize", &M::m_BossTransitionCurveWorldBendSize);
    f.Add("m_BossTransitionCurveWorldBias", &M::m_BossTransitionCurveWorldBias);
}

// ---------------------------------------------------------------- creation

void cIslandManager::Awake() {
    // Registered before the islands are instantiated below, so code that runs while they are being
    // built can already reach the manager through Main.
    Main::IslandManager = this;
    Main::ClassInitialised(this);
    // The order must follow the eIsland values from 0 up, because the position in this list is
    // turned straight into an island.
    static constexpr const char* kNameTerms[] = {"Island Names/ruko", "Island Names/selva", "Island Names/borun",
                                                 "Island Names/pimlo", "Island Names/tavi"};
    for (int i = 0; i < kIslands; ++i) {
        m_IslandNames[IslandAt(i)] = std::string(engine::Localisation::GetTerm(kNameTerms[i]));
        const auto entries = std::count_if(m_IslandSettings.begin(), m_IslandSettings.end(),
                                           [i](const sIslandSettings& s) { return s.m_Island == IslandAt(i); });
        // UpdateSettings takes the first entry that matches, so a second one for the same island
        // would have no effect, and a missing one would leave the previous look in place.
        if (entries != 1)
            engine::Log::Error(gameObject().name() + " (cIslandManager): m_IslandSettings holds " + std::to_string(entries) +
                               " entries for " + engine::EnumToString(IslandAt(i)) + ", not 1");
    }
    for (int i = 0; i < kIslands; ++i) {
        const std::string path = m_ResourcePath[static_cast<std::size_t>(i)];
        engine::GameObject* instance = engine::Prefab::Instantiate(path, &transform());
        cIsland* island = instance ? instance->GetComponent<cIsland>() : nullptr;
        if (instance && !island) engine::Log::Error("Island template " + path + " has no cIsland on its root");
        // Stored even when null, so the array keeps one place per island; SetIslandSelected skips
        // the empty places.
        m_IslandInstances[static_cast<std::size_t>(i)] = island;
        // Switched off even when the root has no cIsland, since SetIslandSelected could not find
        // such an object to hide it later.
        if (instance) instance->SetActive(false);
    }
}

// Left to Start because the settings are handed to the camera, the phased renderer and others
// through Main, and these may not be registered yet while Awake runs.
void cIslandManager::Start() { UpdateSettings(); }

std::string cIslandManager::GetIslandName(eIsland island, bool FixForRTL) const {
    auto it = m_IslandNames.find(island);
    if (it == m_IslandNames.end()) {
        engine::Log::Error("Unknown island " + engine::EnumToString(island));
        return std::string();
    }
    // The right-to-left form is made for the caller; the stored name stays as it was looked up in
    // Awake.
    return FixForRTL ? engine::Localisation::FixRightToLeft(it->second) : it->second;
}

// ---------------------------------------------------------------- the look

void cIslandManager::UpdateSettings() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // The look follows the record's IslandSelected, whereas the title switching below reads and
    // sets TitleIslandSelected. Keep the two apart when changing either.
    const eIsland island = record->IslandSelected();
    const sIslandSettings* found = nullptr;
    for (const sIslandSettings& s : m_IslandSettings)
        if (s.m_Island == island) {
            found = &s;
            break;
        }
    // Without an entry the method leaves before touching anything, so the scene and
    // m_CurrentIslandSettings both stay as they were.
    if (!found) {
        engine::Log::Error("Failed to find Island Settings for " + engine::EnumToString(island) +
                           ". Please add this island to the IslandManager");
        return;
    }
    const sIslandSettings settings = *found;
    engine::RenderSettings::setFogColor(settings.m_FogColor);
    // The background takes the fog's colour, so that scenery lost in full fog merges with what is
    // behind it.
    if (cPhasedRender* phased = Main::PhasedRender.get()) phased->SetBackgroundColor(settings.m_FogColor);
    if (cCamera* camera = Main::Camera.get())
        if (engine::MeshRenderer* skybox = camera->m_Skybox.Get(camera->gameObject())) skybox->setSharedMaterial(settings.m_SkyboxMaterial);
    if (cSharedMaterialDipping* dipping = Main::SharedMaterialDipping.get(); dipping && settings.m_WaterMaterial)
        dipping->MimicWaterMaterial(*settings.m_WaterMaterial);
    ApplyWorldCurve(settings.m_CurveWorldBendSize, settings.m_CurveWorldBias);
    // This copy is the base for SetWorldCurve and both curve blends, so an island's bend reaches
    // them once UpdateSettings has run for it.
    m_CurrentIslandSettings = settings;
}

// The controller found through the camera is kept in m_CurveWorld, so later calls need not search
// again. While there is none the result is null and ApplyWorldCurve does nothing.
engine::CurvedWorldController* cIslandManager::CurveWorld() {
    // The race camera's world bend, unless the scene names another controller.
    if (!m_CurveWorld.WasAssigned())
        if (const cCamera* camera = Main::Camera.get())
            if (engine::GameObject* arc = camera->m_ArcworldController.get()) m_CurveWorld = arc->GetComponent<engine::CurvedWorldController>();
    return m_CurveWorld.get();
}

void cIslandManager::ApplyWorldCurve(engine::Vector2 bend, engine::Vector2 bias) {
    if (engine::CurvedWorldController* curve = CurveWorld()) {
        // The settings carry x and y alone; the controller's own z is written back unchanged.
        curve->m_Bend = {bend.x, bend.y, curve->m_Bend.z};
        curve->m_Bias = {bias.x, bias.y, curve->m_Bias.z};
    }
}

// Within this class, just UpdateSettings puts the island's fog colour back afterwards.
void cIslandManager::SetTransitionFog() { engine::RenderSettings::setFogColor(engine::Color::black()); }

// Returns to the island's own bend at once, whatever blend was applied last.
void cIslandManager::SetWorldCurve() {
    ApplyWorldCurve(m_CurrentIslandSettings.m_CurveWorldBendSize, m_CurrentIslandSettings.m_CurveWorldBias);
}

namespace {
// From a (t at or below 0) to b (t at or above 1, exactly).
engine::Vector2 Lerp2(engine::Vector2 a, engine::Vector2 b, float t) {
    if (t >= 1) return b;
    if (t <= 0) return a;
    // Reached for t strictly between 0 and 1: from (0, 0) to (2, 4) at 0.5 gives (1, 2). The ends
    // are returned untouched above, so rounding cannot leave a finished blend slightly off its
    // target.
    return {engine::Mathf::Lerp(a.x, b.x, t), engine::Mathf::Lerp(a.y, b.y, t)};
}
}  // namespace

// The blend starts from the stored island settings, not from what the controller holds now, so
// repeated calls do not add up and the same t gives the same bend.
void cIslandManager::LerpWorldCurveToTransitionCurve(float t) {
    m_CurveWorldBendSizeLerp = Lerp2(m_CurrentIslandSettings.m_CurveWorldBendSize, m_BossTransitionCurveWorldBendSize, t);
    m_CurveWorldBiasLerp = Lerp2(m_CurrentIslandSettings.m_CurveWorldBias, m_BossTransitionCurveWorldBias, t);
    ApplyWorldCurve(m_CurveWorldBendSizeLerp, m_CurveWorldBiasLerp);
}

// The mirror of the blend above: its t = 0 is the other's t = 1, so running one after the other
// causes no jump in the bend.
void cIslandManager::LerpWorldCurveFromTransitionCurve(float t) {
    m_CurveWorldBendSizeLerp = Lerp2(m_BossTransitionCurveWorldBendSize, m_CurrentIslandSettings.m_CurveWorldBendSize, t);
    m_CurveWorldBiasLerp = Lerp2(m_BossTransitionCurveWorldBias, m_CurrentIslandSettings.m_CurveWorldBias, t);
    ApplyWorldCurve(m_CurveWorldBendSizeLerp, m_CurveWorldBiasLerp);
}

// ---------------------------------------------------------------- the island shown

cIsland* cIslandManager::CurrentIsland() const { return m_CurrentIsland.get(); }

// Null both without a manager and while no island has been selected, so callers need a single
// test.
cIsland* cIslandManager::ShownIsland() {
    const cIslandManager* islands = Main::IslandManager.get();
    return islands ? islands->CurrentIsland() : nullptr;
}

cIslandUpgradesScreen* cIslandManager::BuildScreen() { return cIsland::UpgradesScreen(); }

bool cIslandManager::IsCurrentlyUpgrading() const { return m_IslandsUpgradeScreen.m_bCurrentlyUpgrading; }

eIsland cIslandManager::CurrentIslandType() const {
    // The shown island's authored type wins over the record. The two can differ for a moment
    // during a switch, when the record already names the next island.
    if (const cIsland* island = m_CurrentIsland.get()) return island->m_IslandType;
    const Record* record = Main::SaveDataPlayer();
    return record ? record->TitleIslandSelected() : eIsland::NONE;
}

void cIslandManager::SetIslandSelected(eIsland newIsland, bool justUnlocked) {
    if (cIsland* shown = m_CurrentIsland.get(); shown && shown->m_IslandType != eIsland::NONE) {
        const eIsland from = shown->m_IslandType;
        // The islands form a ring, so TAVI to RUKO is a step forward and RUKO to TAVI a step back.
        // The plain comparison below would give the opposite side for these two moves.
        if (from == eIsland::TAVI && newIsland == eIsland::RUKO)
            m_bCharacterAppearsFromLeft = true;
        else if (from == eIsland::RUKO && newIsland == eIsland::TAVI)
            m_bCharacterAppearsFromLeft = false;
        else
            m_bCharacterAppearsFromLeft = from < newIsland;
        // The old island gives its character and jetski back to the pools before it is switched
        // off and before the new island asks for the equipped ones.
        shown->ToggleCharacter(false, true, false);
        shown->gameObject().SetActive(false);
        m_CurrentIsland = nullptr;
    }
    for (int i = 0; i < kIslands; ++i) {
        cIsland* instance = m_IslandInstances[static_cast<std::size_t>(i)].get();
        if (!instance) continue;
        // The loop runs to its end even after a match, so that any other island still active is
        // switched off too.
        if (IslandAt(i) == newIsland)
            m_CurrentIsland = instance;
        else if (instance->gameObject().activeSelf())
            instance->gameObject().SetActive(false);
    }
    // The range test keeps the template path from being read with an index outside the array; a
    // value that is no island simply leaves nothing shown.
    if (!m_CurrentIsland && IsIsland(static_cast<int>(newIsland)))
        engine::Log::Error("No island object for " + engine::EnumToString(newIsland) + " (template " +
                           m_ResourcePath[static_cast<std::size_t>(newIsland)] + ")");
    cIsland* island = m_CurrentIsland.get();
    if (island) m_CameraHolder = island->m_CameraHolder.Get(island->gameObject());
    // Comes after m_CurrentIsland is set, because the ambient sound is chosen by
    // CurrentIslandType.
    SetIslandEnabled(true);

    const Record* record = Main::SaveDataPlayer();
    // Without a record the island is treated as locked.
    if (record && record->GetIslandOwned(newIsland)) {
        PageCalls::Hide(kWho, cPage::LOCKED_ENVIRONMENT_SCREEN);
        // The title pages stay away while the intro is due, right after a purchase, which brings
        // up its own page, and until the jetski upgrade tutorial is complete. They are refreshed
        // before they are shown, so they come up with the new island's state.
        if (!cIntroScene::ShouldShow() && !justUnlocked && record->IsFTUETypeComplete(Enums::eFTUETypes::UPGRADE_JETSKI)) {
            if (cTitleScreen* title = LiveCheck::Need(Main::TitleScreen, kWho, "TitleScreen")) title->Refresh();
            if (cBossBarScreen* bossBar = LiveCheck::Need(Main::BossBarScreen, kWho, "BossBarScreen")) bossBar->Refresh();
            PageCalls::Show(kWho, cPage::TITLE_SCREEN);
            PageCalls::Show(kWho, cPage::BOSS_BAR_SCREEN);
        }
        if (island) {
            island->ToggleJetski(true);
            // After a purchase the character is held back, but the last argument still keeps the
            // jetski on the island.
            island->ToggleCharacter(!justUnlocked, m_bCharacterAppearsFromLeft, true);
        }
    } else {
        PageCalls::Hide(kWho, cPage::TITLE_SCREEN);
        PageCalls::Hide(kWho, cPage::BOSS_BAR_SCREEN);
        if (island) {
            island->ToggleCharacter(false, true, false);
            island->ToggleJetski(false);
        }
        PageCalls::Show(kWho, cPage::LOCKED_ENVIRONMENT_SCREEN);
        if (cLockedIslandScreen* locked = LiveCheck::Need(Main::LockedIslandScreen, kWho, "LockedIslandScreen")) locked->Refresh();
    }
    // During the intro the island is hidden again at the very end, after its pages, character and
    // jetski have been set up. Moving this up would let the steps above run on a hidden island.
    if (const cGameManager* game = Main::GameManager.get(); game && game->m_State == cGameManager::INTRO_SCENE) SetIslandEnabled(false);
}

void cIslandManager::SetIslandEnabled(bool bEnabled) {
    cIsland* island = m_CurrentIsland.get();
    if (island) island->SetIslandEnabled(bEnabled);
    // Hiding leaves the ambient sound alone. Showing changes it even when no island object exists,
    // as the type then comes from the record.
    if (!bEnabled) return;
    if (cAudioManager* audio = Main::AudioManager.get())
        audio->ChangeAmbient(cAudioManager::GetAmbient(CurrentIslandType()), 0.0f, cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
}

// ---------------------------------------------------------------- title switching

void cIslandManager::ColourTransition(bool forward) const {
    const Record* record = Main::SaveDataPlayer();
    cTitleTransitionScreen* page = forward ? Main::TitleTransitionScreen.get() : Main::TitleTransitionReverseScreen.get();
    if (!record || !page) return;
    // TitleIslandSelected still names the island being left, because the record changes later in
    // TransitionTitleScreenIsland; the page thus starts from the look of the old island.
    if (record->GetIslandOwned(record->TitleIslandSelected()))
        page->TransitionFromUnlockedIsland();
    else
        page->TransitionFromLockedIsland();
}

void cIslandManager::MoveToNextTitleScreenIsland() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // Adding 6 modulo 5 is one step forward around the ring: island 1 gives 7 % 5 = 2, and island
    // 4 gives 10 % 5 = 0.
    m_TransitioningToTitleScreenIsland = (static_cast<int>(record->TitleIslandSelected()) + 6) % kIslands;
    ColourTransition(false);
}

void cIslandManager::MoveToPreviousTitleScreenIsland() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // Adding 4 modulo 5 steps back without a negative operand: island 3 gives 7 % 5 = 2, and
    // island 0 gives 4, where 0 - 1 would have left the range.
    m_TransitioningToTitleScreenIsland = (static_cast<int>(record->TitleIslandSelected()) + 4) % kIslands;
    ColourTransition(true);
}

void cIslandManager::MoveToPreviousUnlockedIsland() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // Starts at the selected island itself, so an owned one is its own target, and counts down
    // without wrapping. With the title at 3 and islands 0 and 1 owned, it passes 3 and 2 and stops
    // at 1; with none owned it ends at 0.
    for (int i = static_cast<int>(record->TitleIslandSelected()); i >= 0; --i) {
        m_TransitioningToTitleScreenIsland = i;
        if (record->GetIslandOwned(IslandAt(i))) break;
    }
    ColourTransition(true);
}

void cIslandManager::TransitionTitleScreenIsland() {
    // -1 means no move is pending. It is set again at the end of a move, so a second call without
    // a new target changes nothing.
    if (m_TransitioningToTitleScreenIsland == -1) {
        engine::Log::Error("TransitioningTo island has not been set");
        return;
    }
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const eIsland c = record->TitleIslandSelected();
    const eIsland t = IslandAt(m_TransitioningToTitleScreenIsland);
    const cCamera* camera = Main::Camera.get();
    if (cCameraAnimations* animations = camera ? camera->m_TitleCameraAnimation.get() : nullptr) {
        // The two wrap-around moves come first, because a plain comparison would send the camera
        // the long way round. When both islands are the same, no animation plays.
        if (c == eIsland::TAVI && t == eIsland::RUKO)
            animations->PlayTitleTransitionRightIn();
        else if (c == eIsland::RUKO && t == eIsland::TAVI)
            animations->PlayTitleTransitionLeftIn();
        else if (c < t)
            animations->PlayTitleTransitionRightIn();
        else if (t < c)
            animations->PlayTitleTransitionLeftIn();
    }
    // The record is changed before the island, so whatever reads it during the switch, such as the
    // refreshed title pages, finds the new island.
    record->SetTitleIslandSelected(t);
    SetIslandSelected(t, false);
    m_TransitioningToTitleScreenIsland = -1;
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::ISLAND_CHANGE);
}

// ---------------------------------------------------------------- levels

int cIslandManager::GetHouseUpgradePrice(eIsland island, int level) { return UpgradePrice(island, level, true); }
int cIslandManager::GetPropsUpgradePrice(eIsland island, int level) { return UpgradePrice(island, level, false); }

bool cIslandManager::IsUpgradeAffordable(eIsland island, int house, int props, int coins) {
    // The top level is excluded by name because its price of 0 would always look affordable. With
    // 100 coins, the house at the top and the next props level at 150, the answer is false.
    return (house != kMaxLevel && coins >= GetHouseUpgradePrice(island, house)) ||
           (props != kMaxLevel && coins >= GetPropsUpgradePrice(island, props));
}

bool cIslandManager::IsCurrentIslandUpgradeAvailable() const {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return false;
    const eIsland island = record->TitleIslandSelected();
    return IsUpgradeAffordable(island, record->GetIslandHouseUpgradeLevel(island), record->GetIslandPropsUpgradeLevel(island),
                               record->Coins());
}

void cIslandManager::TryPurchaseHouseUpgrade() { BuyLevel(true); }
void cIslandManager::TryPurchasePropsUpgrade() { BuyLevel(false); }

void cIslandManager::BuyLevel(bool house) {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // The level is bought for the island on show, the same one whose stage PerformUpgrade will
    // build.
    const eIsland island = CurrentIslandType();
    const int level = Level(*record, island, house);
    if (!BelowMaxLevel(house, level)) return;
    const int price = house ? GetHouseUpgradePrice(island, level) : GetPropsUpgradePrice(island, level);
    // With 300 coins and a price of 500 the balance is -200, and the popup is told that 200 are
    // missing. Nothing has been taken from the record at this point.
    const int balance = record->Coins() - price;
    if (balance < 0) {
        engine::ObjectRef<cIslandManager> self = this;
        if (cNotEnoughCoinsPopup* popup = LiveCheck::Need(Main::NotEnoughCoinsPopup, kWho, "NotEnoughCoinsPopup"))
            popup->Show(-balance, [self, house] {
                // The purchase starts again from the top, so level, price and coins are read
                // afresh. The object reference, unlike a bare `this`, lets the callback do nothing
                // if the manager is gone by then.
                if (cIslandManager* islands = self.get()) islands->BuyLevel(house);
            });
        return;
    }
    // Taken before PerformUpgrade, whose save then stores the lower balance and the new level
    // together.
    record->SetCoins(balance);
    if (cUIManager* ui = PageCalls::UI(kWho)) ui->UpdateText(cTextUpdater::OVERALL_COINS, balance, false);
    // The price and the balance are copied into the callback, which runs near the end of
    // PerformUpgrade, after the build event has been sent.
    PerformUpgrade(house, island, static_cast<eIslandUpgrade>(level + 1),
                   [price, balance](const std::string& islandText, const std::string& upgradeText) {
                       VmSDK::addEvent("building", "gc", std::string("coins"), upgradeText, price, balance, islandText, std::nullopt,
                                       std::nullopt, false);
                   });
}

void cIslandManager::RewardWithHouseUpgrade() { RewardLevel(true); }
void cIslandManager::RewardWithPropsUpgrade() { RewardLevel(false); }

void cIslandManager::RewardLevel(bool house) {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const eIsland island = CurrentIslandType();
    const int level = Level(*record, island, house);
    if (!BelowMaxLevel(house, level)) return;
    // The empty callback marks a level that cost nothing: the build event is sent, the coin event
    // is not.
    PerformUpgrade(house, island, static_cast<eIslandUpgrade>(level + 1), {});
}

void cIslandManager::PerformHouseUpgrade(eIsland island, eIslandUpgrade upgradeLevel, const FinalTelemetry& finalTelemetry) {
    PerformUpgrade(true, island, upgradeLevel, finalTelemetry);
}

void cIslandManager::PerformPropsUpgrade(eIsland island, eIslandUpgrade upgradeLevel, const FinalTelemetry& finalTelemetry) {
    PerformUpgrade(false, island, upgradeLevel, finalTelemetry);
}

// `upgradeLevel` is the level reached, not the one left. The public entry points pass it on
// unchecked, whereas buying and rewarding test the limit beforehand.
void cIslandManager::PerformUpgrade(bool house, eIsland island, eIslandUpgrade upgradeLevel, const FinalTelemetry& finalTelemetry) {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    if (house)
        record->SetIslandHouseUpgrade(island, upgradeLevel);
    else
        record->SetIslandPropsUpgrade(island, upgradeLevel);
    // Saved before any page or animation starts, so a build cut short does not cost the player the
    // level.
    Save();

    // A build that ends at once (a stage without clips) asks the build page to close while this
    // runs: the page answers once the level is booked.
    cIslandUpgradesScreen* screen = &m_IslandsUpgradeScreen;
    // Paired with EndBooking at the end. An early return added between the two would leave the
    // booking open.
    screen->BeginBooking();
    screen->FTUEComplete();
    screen->m_bCurrentlyUpgrading = true;
    // Has to follow the change of level above and precede the build event below, which reports the
    // new multiplier.
    if (cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, kWho, "MetagameManager")) metagame->RecalculateScoreMultiplier();

    const auto showBossBar = [] {
        PageCalls::Hide(kWho, cPage::BUILD_SCREEN);
        if (!PageCalls::Active(kWho, cPage::BOSS_BAR_SCREEN)) PageCalls::Show(kWho, cPage::BOSS_BAR_SCREEN);
    };
    // The tracks differ in order: the house shows the boss bar and then asks for the unlock
    // animation, the props ask first and show the bar afterwards.
    if (house) {
        showBossBar();
        TryPlayBossUnlockAnimation(island);
    } else {
        TryPlayBossUnlockAnimation(island);
        showBossBar();
    }
    // The stage's build starts once the pages have changed: a page shown clears the UI input
    // blockers and would switch input back on in the middle of the build.
    if (cIsland* shown = m_CurrentIsland.get()) {
        if (house)
            shown->StartHouseUpgrade(upgradeLevel);
        else
            shown->StartPropsUpgrade(upgradeLevel);
    }

    const std::string islandText = engine::EnumToString(island);
    // The label names the step just completed by the level it started from, so reaching level 1 is
    // reported under the name of level 0.
    const std::string upgradeText =
        std::string(house ? "HOUSE_" : "PROPS_") + engine::EnumToString(static_cast<eIslandUpgrade>(static_cast<int>(upgradeLevel) - 1));
    const cMetagameManager* metagame = Main::MetagameManager.get();
    const bool finished = record->GetIslandHouseUpgradeLevel(island) == kMaxLevel && record->GetIslandPropsUpgradeLevel(island) == kMaxLevel;
    // The next island is reported when both tracks are at the top and there is one: for TAVI the
    // number passes the last island and the field stays empty.
    const int next = static_cast<int>(island) + 1;
    const VmSDK::Text nextIsland = finished && next <= static_cast<int>(eIsland::TAVI) ? VmSDK::Text(engine::EnumToString(IslandAt(next)))
                                                                                          : std::nullopt;
    VmSDK::addEvent("building", "build", islandText, upgradeText, static_cast<int>(upgradeLevel),
                    metagame ? metagame->GetScoreMultiplier() : 1, nextIsland, std::nullopt, std::nullopt, false);
    if (finalTelemetry) finalTelemetry(islandText, upgradeText);
    screen->EndBooking();
}

void cIslandManager::TryPlayBossUnlockAnimation(eIsland island) {
    const Record* record = Main::SaveDataPlayer();
    // Needs the new level in the record already. Both tracks must be at the top, so whichever
    // track is completed last sets off the animation.
    if (!record || record->GetIslandHouseUpgradeLevel(island) != kMaxLevel || record->GetIslandPropsUpgradeLevel(island) != kMaxLevel) return;
    if (cBossBarScreen* bossBar = LiveCheck::Need(Main::BossBarScreen, kWho, "BossBarScreen")) bossBar->RequestBossBarUnlockAnimation();
}

// ---------------------------------------------------------------- the island for gems

void cIslandManager::TryPurchaseIsland() {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const eIsland island = CurrentIslandType();
    // CurrentIslandType can be NONE, which must not reach the price, the character or the
    // ownership below.
    if (!IsIsland(static_cast<int>(island))) {
        engine::Log::Error("Trying to buy the island " + engine::EnumToString(island));
        return;
    }
    // A function rather than a number, because the popup is given the means to ask for the price
    // and not a fixed amount.
    const auto price = [island] { return IslandBuyPrice(island); };
    if (record->Gems() - price() < 0) {
        engine::ObjectRef<cIslandManager> self = this;
        if (cNotEnoughGemsPopup* popup = LiveCheck::Need(Main::NotEnoughGemsPopup, kWho, "NotEnoughGemsPopup"))
            popup->Show(price, [self] {
                // Once the popup calls back, the whole purchase is tried again, with gems and
                // price read anew.
                if (cIslandManager* islands = self.get()) islands->TryPurchaseIsland();
            });
        return;
    }
    record->SetGems(record->Gems() - price());
    if (cUIManager* ui = PageCalls::UI(kWho)) ui->UpdateText(cTextUpdater::OVERALL_GEMS, record->Gems(), false);
    // The character with the same number as the island comes with it, so eCharacter and eIsland
    // must keep the same order.
    record->SetCharacterOwned(true, static_cast<Enums::eCharacter>(static_cast<int>(island)));
    record->SetIslandOwned(true, island);
    record->SetIslandUnlockShown(true, island);
    // Must come after the ownership is set, or the island would be shown as locked. The second
    // argument holds back the title pages and the character.
    SetIslandSelected(island, true);
    // One save covers the gems, the character, the island and its unlock mark, all of which are
    // set by now.
    record->LocalAndCloudSave();
    PageCalls::Show(kWho, cPage::ENVIRONMENT_UNLOCK_SCREEN);
    if (cUnlockedIslandScreen* unlocked = LiveCheck::Need(Main::UnlockedIslandScreen, kWho, "UnlockedIslandScreen")) unlocked->Refresh();
}

// ---------------------------------------------------------------- others

eIsland cIslandManager::GetRandomUnlockedIsland() {
    // Refilled from the record on each call, so an island bought since the last draw takes part.
    m_Bag.Clear();
    if (const Record* record = Main::SaveDataPlayer())
        for (int i = 0; i < kIslands; ++i)
            if (record->GetIslandOwned(IslandAt(i))) m_Bag.Add(IslandAt(i));
    return m_Bag.GetNext();
}

void cIslandManager::SetCustomisationSceneEnabled(bool bEnabled) {
    cCustomisationScreen3D* scene = m_CustomisationSceneInstance.get();
    if (bEnabled) {
        // Enabling twice keeps the scene that is there and does not move the camera again.
        if (scene) return;
        engine::GameObject* instance = engine::Prefab::Instantiate(std::string(kCustomisationScene));
        scene = instance ? instance->GetComponent<cCustomisationScreen3D>() : nullptr;
        if (instance && !scene) {
            engine::Log::Error(std::string("The customisation scene ") + kCustomisationScene + " has no cCustomisationScreen3D");
            // An instance without the component could not be found again through
            // m_CustomisationSceneInstance, so it is removed here.
            engine::Destroy(instance);
            return;
        }
        m_CustomisationSceneInstance = scene;
        // Set before the camera is told to move, so the holder is in place if the camera asks for
        // it.
        m_CustomisationCameraHolder = scene ? scene->m_CameraHolder.Get(scene->gameObject()) : nullptr;
        if (cCamera* camera = LiveCheck::Need(Main::Camera, kWho, "Camera")) camera->MoveToCustomisation();
    } else if (scene) {
        // The scene gives its jetski back as it goes.
        scene->gameObject().SetActive(false);
        engine::Destroy(&scene->gameObject());
        // Cleared so that the next enabling builds a new scene and does not return early for the
        // old one.
        m_CustomisationSceneInstance = nullptr;
        m_CustomisationCameraHolder = nullptr;
    }
}
