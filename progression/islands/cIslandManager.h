#pragma once
// The home islands: which one is shown, title island switching and the island settings (fog,
// background, skybox, water, world bend). Registers itself in Main when created. Which island is
// shown and how is kept in the fields.
#include <map>
#include <string>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "progression/islands/cIslandUpgradesScreen.h"

class cIslandManager : public engine::Component {
public:
    Enums::eIsland m_SelectedIsland = Enums::eIsland::NONE;
    bool m_bIslandEnabled = false;
    // The island a title switch is heading for (NONE: none pending).
    Enums::eIsland m_TransitioningTo = Enums::eIsland::NONE;
    // The island whose settings were applied last.
    Enums::eIsland m_SettingsApplied = Enums::eIsland::NONE;
    // The jetski customisation scene is loaded (the camera is there), and its stage.
    static constexpr const char* kCustomisationScene = "Scenes/CustomisationScreen";
    bool m_bCustomisationSceneEnabled = false;
    engine::ObjectRef<engine::GameObject> m_CustomisationScene;
    // Purchases asked for by the build and locked-island pages.
    int m_nHouseUpgradeRequests = 0;
    int m_nPropsUpgradeRequests = 0;
    int m_nIslandPurchaseRequests = 0;
    // Where the camera is parked on the current island and in the customisation scene, and
    // where the character stands on the current island (null: they stay where they are).
    engine::ObjectRef<engine::GameObject> m_CameraHolder;
    engine::ObjectRef<engine::GameObject> m_CustomisationCameraHolder;
    engine::ObjectRef<engine::GameObject> m_CharacterHolder;
    // The island upgrades part of the build page.
    cIslandUpgradesScreen m_IslandsUpgradeScreen;

    void Awake() override;

    // Shows the island and hides the others. An owned island brings up the title and boss-bar
    // pages, unless the intro is still to be shown, the island was just unlocked or the
    // UPGRADE_JETSKI tutorial step is incomplete; a locked one shows the locked-island page.
    // During the intro the island is disabled again.
    void SetIslandSelected(Enums::eIsland newIsland, bool justUnlocked);
    // Enables or disables the current island object.
    void SetIslandEnabled(bool bEnabled);
    // Applies the selected island's fog, background, skybox, water and world bend.
    void UpdateSettings();
    // Targets the next or the previous island (wrapping) for the title transition.
    void MoveToNextTitleScreenIsland();
    void MoveToPreviousTitleScreenIsland();
    // Called when the title transition page has arrived, to complete the switch toward
    // m_TransitioningTo. The manager shows no island scenery to move: no effect.
    void TransitionTitleScreenIsland() {}
    // Loads the jetski customisation scene and moves the camera there (true), or removes it.
    void SetCustomisationSceneEnabled(bool bEnabled);
    // Buy the next house or props level of the title island for coins (the not-enough-coins popup
    // with this purchase as its retry when the coins are short); counted in the request fields.
    void TryPurchaseHouseUpgrade();
    void TryPurchasePropsUpgrade();
    // Buys the current island for gems, or opens not-enough-gems with retry.
    void TryPurchaseIsland();
    // A free upgrade of the selected island's house or props to the next level (none beyond 4),
    // saved.
    void RewardWithHouseUpgrade();
    void RewardWithPropsUpgrade();

    // The island's localised name (right-to-left fixed when asked), read once at creation;
    // "Unknown island " and the empty text for an island without one.
    std::string GetIslandName(Enums::eIsland island, bool FixForRTL) const;
    std::map<Enums::eIsland, std::string> m_IslandNames;
    // The current island's character shows (true) or steps aside (false), as the character
    // carousel asks. The islands have no objects of their own yet: whether the character is shown,
    // and how many times it was asked, are kept here.
    void ToggleCurrentIslandCharacter(bool bEnabled, bool bLeft, bool forceShowJetski);
    bool m_bIslandCharacterShown = true;
    int m_nIslandCharacterToggles = 0;

    // --- the boss race's island transition ---
    // How far the world bend and bias stand from the selected island's (0) toward the
    // transition curve's (1).
    float m_fTransitionCurveAmount = 0;
    // The fog is the transition's black until the island's settings are applied again.
    bool m_bTransitionFog = false;
    // Bends the world from the island's curve toward the transition curve by t (0..1).
    void LerpWorldCurveToTransitionCurve(float t);
    // Brings it back from the transition curve by t (1 = fully the island's).
    void LerpWorldCurveFromTransitionCurve(float t);
    // The fog colour goes black for the transition.
    void SetTransitionFog();

    // The coin price of the island's next house or props level (`level` the level held, 0..4):
    // 0 for the finished level 4; an island outside RUKO..TAVI is logged and costs 0.
    static int GetHouseUpgradePrice(Enums::eIsland island, int level);
    static int GetPropsUpgradePrice(Enums::eIsland island, int level);
    // One of the owned islands RUKO to TAVI, drawn from a bag refilled with them at each call;
    // RUKO when none is owned.
    Enums::eIsland GetRandomUnlockedIsland();
    // An upgrade of the title island is affordable now (house or props not finished and the
    // coins reach its price).
    bool IsCurrentIslandUpgradeAvailable() const;

private:
    cShuffleBag<Enums::eIsland> m_IslandBag;
};
