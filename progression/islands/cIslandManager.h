#pragma once
// The home islands: the five island objects (instantiated once, one shown at a time), the title
// island's switching left and right, the island's look (fog, skybox, water, world bend), the house
// and props levels bought for coins or given for a video, the island bought for gems, and random
// owned islands for other parts. Registers itself in Main when created.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"
#include "progression/islands/cIslandUpgradesScreen.h"

namespace engine {
class CurvedWorldController;
class Material;
}  // namespace engine
class cIsland;
class cCustomisationScreen3D;

class cIslandManager : public engine::Component {
public:
    using eIsland = Enums::eIsland;
    using eIslandUpgrade = Enums::eIslandUpgrade;
    static constexpr int kIslands = static_cast<int>(eIsland::COUNT);
    static constexpr int kMaxLevel = static_cast<int>(eIslandUpgrade::UPGRADE_5);

    // The look of one island, authored in the scene.
    struct sIslandSettings {
        eIsland m_Island = eIsland::NONE;
        std::shared_ptr<engine::Material> m_SkyboxMaterial, m_ShorelineMaterial, m_WaterMaterial;
        engine::Color m_FogColor{0, 0, 0, 1};
        engine::Vector2 m_CurveWorldBendSize{}, m_CurveWorldBias{};
    };

    // The scene's world bend (the race camera's controller when the scene sets none).
    engine::ObjectRef<engine::CurvedWorldController> m_CurveWorld;
    std::vector<sIslandSettings> m_IslandSettings;
    sIslandSettings m_CurrentIslandSettings;
    // The island object shown now (none at start).
    engine::ObjectRef<cIsland> m_CurrentIsland;
    // The build page's screen (bound to its page when the page is created).
    cIslandUpgradesScreen m_IslandsUpgradeScreen;
    engine::Vector2 m_BossTransitionCurveWorldBendSize{}, m_BossTransitionCurveWorldBias{};
    engine::Vector2 m_CurveWorldBendSizeLerp{}, m_CurveWorldBiasLerp{};
    // The jetski customisation scene while it exists.
    engine::ObjectRef<cCustomisationScreen3D> m_CustomisationSceneInstance;
    std::map<eIsland, std::string> m_IslandNames;
    // The island a title switch is heading for; -1 when none.
    int m_TransitioningToTitleScreenIsland = -1;
    cShuffleBag<eIsland> m_Bag;
    // The side the character enters from at the next switch.
    bool m_bCharacterAppearsFromLeft = true;
    // The five island objects, by island.
    std::array<engine::ObjectRef<cIsland>, kIslands> m_IslandInstances;
    static constexpr std::array<const char*, kIslands> m_ResourcePath = {
        "Houses/Ruko_Home", "Houses/Selva_Home", "Houses/Borun_Home", "Houses/Pimlo_Home", "Houses/Tavi_Home"};
    static constexpr const char* kCustomisationScene = "Scenes/CustomisationScreen";

    // Where the camera parks on the island (the shown island's) and in the customisation scene,
    // and where a character stands that no shown island holds (null: nothing moves).
    engine::ObjectRef<engine::GameObject> m_CameraHolder;
    engine::ObjectRef<engine::GameObject> m_CustomisationCameraHolder;
    engine::ObjectRef<engine::GameObject> m_CharacterHolder;

    static void DeclareFields(engine::FieldTable<cIslandManager>& f);
    void Awake() override;
    void Start() override;

    // The island's localised name (right-to-left fixed when asked); "Unknown island " and the
    // empty text for an island without one.
    std::string GetIslandName(eIsland island, bool FixForRTL) const;

    // --- the look ---
    // Applies the look of the record's IslandSelected; an island without settings is logged and
    // the look stays.
    void UpdateSettings();
    void SetTransitionFog();
    void SetWorldCurve();
    void LerpWorldCurveToTransitionCurve(float fInverseLerp);
    void LerpWorldCurveFromTransitionCurve(float fInverseLerp);

    // --- the island shown ---
    // Shows that island and hides the others; an owned one brings the title pages (unless the
    // intro is due, it was just unlocked or the jetski tutorial is not done) and its jetski, and
    // its character unless just unlocked; a locked one shows the locked-island page.
    void SetIslandSelected(eIsland newIsland, bool justUnlocked);
    // Shows or hides the current island; on show, the island's ambience.
    void SetIslandEnabled(bool bEnabled);
    // The shown island object; null when none.
    cIsland* CurrentIsland() const;
    // The same, and the build page's screen, of the registered manager; null when none.
    static cIsland* ShownIsland();
    static cIslandUpgradesScreen* BuildScreen();
    // A bought or rewarded level is being built (the build page's flag).
    bool IsCurrentlyUpgrading() const;

    // --- title switching ---
    void MoveToNextTitleScreenIsland();
    void MoveToPreviousTitleScreenIsland();
    void MoveToPreviousUnlockedIsland();
    // Completes the switch toward m_TransitioningToTitleScreenIsland once the transition page is in.
    void TransitionTitleScreenIsland();

    // --- levels ---
    void TryPurchaseHouseUpgrade();
    void TryPurchasePropsUpgrade();
    void RewardWithHouseUpgrade();
    void RewardWithPropsUpgrade();
    // Called with the island's and the level's analytics texts once the level is booked.
    using FinalTelemetry = std::function<void(const std::string& island, const std::string& upgrade)>;
    void PerformHouseUpgrade(eIsland island, eIslandUpgrade upgradeLevel, const FinalTelemetry& finalTelemetry);
    void PerformPropsUpgrade(eIsland island, eIslandUpgrade upgradeLevel, const FinalTelemetry& finalTelemetry);
    void TryPlayBossUnlockAnimation(eIsland island);
    // The coin price of the island's next level from `level` (0..4): 0 at 4; an island outside
    // RUKO..TAVI is logged and costs 0. A price list too short for the level, or a negative
    // price, is logged and the built-in price is used.
    static int GetHouseUpgradePrice(eIsland island, int level);
    static int GetPropsUpgradePrice(eIsland island, int level);
    // A level of the title island is affordable now.
    bool IsCurrentIslandUpgradeAvailable() const;
    // The same for a given island, house and props levels and coins.
    static bool IsUpgradeAffordable(eIsland island, int house, int props, int coins);

    // --- the island for gems ---
    void TryPurchaseIsland();

    // --- others ---
    // Creates (true) or destroys the jetski customisation scene.
    void SetCustomisationSceneEnabled(bool bEnabled);
    // One owned island drawn uniformly; RUKO when none is owned.
    eIsland GetRandomUnlockedIsland();

private:
    engine::CurvedWorldController* CurveWorld();
    void ApplyWorldCurve(engine::Vector2 bend, engine::Vector2 bias);
    void BuyLevel(bool house);
    void RewardLevel(bool house);
    void PerformUpgrade(bool house, eIsland island, eIslandUpgrade upgradeLevel, const FinalTelemetry& finalTelemetry);
    void ColourTransition(bool forward) const;
    eIsland CurrentIslandType() const;
};
