#pragma once
// A home island (the template "Houses/<Island>_Home", instantiated once by the island manager):
// the equipped character and jetski shown on it (taken from the model pools and given back), the
// character's entry from the left or the right with its footsteps, its idle fidgets drawn from a
// shuffle bag (alternating with the call-to-action fidget while the character-select button asks
// for attention), the league trophy at first place, and the five house and five props stages.
//
// The island also watches each stage build it starts until the build has ended (UI input back
// on and the build page no longer upgrading): a build that cannot animate (no stage, no clip, no
// character) ends at the next frame, after the caller has booked the level; one whose animator
// never reaches its end is ended BUILD_SAFETY_MARGIN seconds after its clip's length, with a
// warning. Ending a build re-attaches the character, switches UI input on and lets the build page
// close or stay (cIslandUpgradesScreen::CloseIfCannotUpgrade).
#include <array>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "progression/islands/cIslandUpgradeStage.h"

class cCharacter;
class cIslandUpgradesScreen;
class cJetski;

class cIsland : public engine::Component {
public:
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using StageLink = engine::ui::ObjectLink<cIslandUpgradeStage>;
    using Track = std::array<StageLink, static_cast<size_t>(Enums::eIslandUpgrade::COUNT)>;

    // Seconds past its build clip's length after which a build its animator has not ended is
    // ended anyway.
    static constexpr float BUILD_SAFETY_MARGIN = 4.0f;
    // The footsteps of the character's entry from the left and from the right.
    static constexpr float FOOTSTEP_DELAY_LEFT = 0.4f;
    static constexpr float FOOTSTEP_DELAY_RIGHT = 0.7f;
    // The fidgets that summon the character's fly and crab.
    static constexpr int FIDGET_FLY = 6;
    static constexpr int FIDGET_CRAB = 7;

    // --- authored on the template ---
    Track m_HouseStage, m_PropsStage;  // stage i shows level i
    Enums::eIsland m_IslandType = Enums::eIsland::NONE;
    GameObjectLink m_CharacterHolder, m_JetskiHolder, m_CameraHolder, m_RopeHolder;
    GameObjectLink m_LeaderboardTrophy;  // optional

    // --- shown now ---
    engine::ObjectRef<cCharacter> m_Character;
    engine::ObjectRef<cJetski> m_Jetski;
    int m_nFidgetCount = 0;
    float m_fFidgetTimeMin = 0, m_fFidgetTimeMax = 0, m_fFidgetTimer = 0, m_fFidgetTime = 0;
    bool m_ForceCTAFidgetToggle = false;
    // The character animator's parameters.
    const int CTA_FIDGET, CTA_FIDGET_END, FIDGET, FIDGET_BLEND, FIDGET_COUNT, FIDGET_TIME_MIN, FIDGET_TIME_MAX,
        TRANSITION_LEFT, TRANSITION_RIGHT;
    cShuffleBag<int> m_FidgetShuffleBag;

    // --- the build being watched ---
    engine::ObjectRef<cIslandUpgradeStage> m_BuildingStage;
    bool m_bBuildRunning = false;
    float m_fBuildTimer = 0;
    // 0: the build does not animate and ends at the next frame.
    float m_fBuildTimeout = 0;

    cIsland();
    static void DeclareFields(engine::FieldTable<cIsland>& f);
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Shows or hides the island; shown, its jetski takes the home controller. The trophy shows
    // exactly at league standing 1 on this island.
    void SetIslandEnabled(bool bEnabled);
    // Enabling: the equipped character (when none is shown) enters from the left or the right,
    // the jetski is shown, and the footsteps follow (not during the intro). Disabling: the
    // character goes back to its pool; the jetski stays (created when missing) with
    // forceShowJetski, else it goes back too.
    void ToggleCharacter(bool bEnabled, bool bLeft, bool forceShowJetski);
    // Shows the equipped jetski, replacing a model of another jetski.
    void UpdateJetskiModel();
    // Shows or hides the jetski holder and the rope.
    void ToggleJetski(bool bEnabled);
    // The build page came up: a character wearing its sticker ends the call-to-action fidget.
    void EnteredIslandUpgradeScreen();
    // Builds the stage of that level of the house or props track with the shown character.
    void StartHouseUpgrade(Enums::eIslandUpgrade upgradeLevel);
    void StartPropsUpgrade(Enums::eIslandUpgrade upgradeLevel);

    // The build page's screen, reached through the island manager (null without one): what the
    // end of a build tells.
    static cIslandUpgradesScreen* UpgradesScreen();

    // The stage of a level (null when the template has none there).
    cIslandUpgradeStage* HouseStage(int level) { return Stage(m_HouseStage, level); }
    cIslandUpgradeStage* PropsStage(int level) { return Stage(m_PropsStage, level); }

private:
    cIslandUpgradeStage* Stage(Track& track, int level);
    void StartUpgrade(Track& track, Enums::eIslandUpgrade upgradeLevel, const char* trackName);
    void Fidget();
    void WatchBuild();
    bool BuildEnded() const;
    // The end of a build: character back on the island, UI input on, the build page's decision.
    void EndBuild();
    void PlaceOn(engine::GameObject* holder, engine::Transform& model) const;
    void RefreshUpdateIdle();
};
