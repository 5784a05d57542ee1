#pragma once
// The panel column that both leaderboard pages share (the island leagues' cLeaderboardScreen and
// the infinite mode's cInfiniteLeaderboardScreen): a column of name panels, one of them the
// player's, scrolls past the player's panel from the old standing to the new one.
//
// States: NONE (nothing to animate) → INITIAL_DELAY → PLAYERPANEL_ANIMATING_UP (the player panel
// lifts, animator bool "Up") → MOVING_PANELS (until the player panel reaches the new standing) →
// NONE, or PRIZE when the island page's first place was just reached. The panels are the children
// of m_PanelHolder in order, top to bottom; the one named "PlayerPanel" is the player's. Each
// panel has the children "Position", "Name", "Score" (texts) and "FlagHolder/Flag" (image).
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

namespace engine {
class Animator;
class Animation;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class cLeaderboardTapToContinue;

class cLeaderboardScreenBase : public engine::Component, public IAwake {
public:
    enum class eLeaderboardStates : int { NONE = 0, INITIAL_DELAY = 1, PLAYERPANEL_ANIMATING_UP = 2, MOVING_PANELS = 3, PRIZE = 4 };
    static constexpr const char* ANIM_PLAYERPANEL_UP = "Up";
    static constexpr const char* PRIZE_CLIP = "LeaderBoardPrize";
    static constexpr const char* HIDDEN_PANEL_CODE = "US";

    class cPanel {
    public:
        bool m_bIsPlayerPanel = false;
        engine::ObjectRef<engine::ui::RectTransform> m_RectTransform;
        float m_fDiffToPlayerPanel = 0;
        engine::ObjectRef<engine::ui::Text> m_PositionText, m_NameText, m_ScoreText;
        engine::ObjectRef<engine::ui::Image> m_Flag;
        engine::ObjectRef<engine::GameObject> m_FlagHolder;
        int LeaguePosition() const { return m_nLeaguePosition; }
        // Also writes the number into the position text.
        void SetLeaguePosition(int position);
        float Y() const;
        void SetY(float x, float y);
        float X() const;

    private:
        int m_nLeaguePosition = 0;
    };

    // --- set in the page template ---
    engine::ui::ObjectLink<engine::ui::Text> m_TitleText;
    engine::ui::ObjectLink<engine::GameObject> m_PanelHolder;
    engine::ui::ObjectLink<engine::Animator> m_PlayerPanelAnimator;
    engine::ui::ObjectLink<engine::GameObject> m_PrizePanel;
    engine::ui::ObjectLink<engine::Animation> m_PrizeAnimation;
    engine::ui::ObjectLink<engine::ui::RectTransform> m_PrizeTrophyHolder, m_PrizeTrophyAwardedHolder, m_PrizeTrophy;
    engine::ui::ObjectLink<engine::GameObject> m_CollectedTrophyHolder;
    engine::ui::ObjectLink<engine::GameObject> m_Locked;
    engine::ui::ObjectLink<engine::GameObject> m_LockedOverlay;
    engine::ui::ObjectLink<cLeaderboardTapToContinue> m_TapToContinue;
    engine::AnimationCurve m_MoveSpeedFromDistance;
    engine::AnimationCurve m_PrizeTrophyLerpCurve;
    float m_fInitialDelay = 2;
    float m_fPlayerPanelAnimateUpDelay = 0.5f;

    // --- state ---
    std::vector<cPanel> m_Panels;
    int m_nPanelsArrayLength = 0;
    std::vector<std::string> m_PanelCountryCodes;
    int m_nPlayerPanelIndex = 0;
    engine::Vector2 m_fPanelBounds;  // x: lower bound, y: upper bound
    float m_fPanelSpacing = 0;
    float m_fPanelMoveSpeed = 1;
    int m_nDirection = 1;
    int m_nMaxPosition = 10;
    int m_nOldLeaguePosition = 0;
    int m_nNewLeaguePosition = 0;
    float m_fStateTimer = 0;
    eLeaderboardStates m_State = eLeaderboardStates::NONE;
    Enums::eIsland m_League = Enums::eIsland::NONE;
    bool m_b1stPlaceLeaderboardSequence = false;
    bool m_bPrizeAnimTriggered = false;
    engine::Vector3 m_PrizeTrophyInitialPosition;
    float m_fPrizeTrophyLerpTimer = 0;
    // Showings of the page (for tools and tests).
    int m_nShowings = 0;

    template <class T>
    static void DeclareBaseFields(engine::FieldTable<T>& f) {
        f.Add("m_TitleText", &T::m_TitleText);
        f.Add("m_PanelHolder", &T::m_PanelHolder);
        f.Add("m_PlayerPanelAnimator", &T::m_PlayerPanelAnimator);
        f.Add("m_PrizePanel", &T::m_PrizePanel);
        f.Add("m_PrizeAnimation", &T::m_PrizeAnimation);
        f.Add("m_PrizeTrophyHolder", &T::m_PrizeTrophyHolder);
        f.Add("m_PrizeTrophyAwardedHolder", &T::m_PrizeTrophyAwardedHolder);
        f.Add("m_PrizeTrophy", &T::m_PrizeTrophy);
        f.Add("m_CollectedTrophyHolder", &T::m_CollectedTrophyHolder);
        f.Add("m_Locked", &T::m_Locked);
        f.Add("m_LockedOverlay", &T::m_LockedOverlay);
        f.Add("m_TapToContinue", &T::m_TapToContinue);
        f.Add("m_MoveSpeedFromDistance", &T::m_MoveSpeedFromDistance);
        f.Add("m_PrizeTrophyLerpCurve", &T::m_PrizeTrophyLerpCurve);
        f.Add("m_fInitialDelay", &T::m_fInitialDelay);
        f.Add("m_fPlayerPanelAnimateUpDelay", &T::m_fPlayerPanelAnimateUpDelay);
    }

    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The league shown and the standings before and after the race.
    void SetupPlayerLeaguePosition(Enums::eIsland league, int nOldPosition, int nNewPosition);
    void InitPanels();
    // Shows the row at the panel's position (the island league's, or in infinite mode the
    // infinite league's with its score on a panel that has a score text), or hides a panel
    // outside 1..m_nMaxPosition.
    void UpdatePanelData(int index);
    void MovePanels();
    void ForcePanelCorrectPositions();
    void ReparentPrizeTrophyToPanel();
    void ReparentPrizeTrophyToCentre();
    // The prize clip's last event: the tap may lead on to the chest.
    void EnableTapToContinue();

    const cPanel& PlayerPanel() const { return m_Panels[static_cast<size_t>(m_nPlayerPanelIndex)]; }

protected:
    // Once: registers in Main, finds the panels and registers their flag cluster.
    void Initialise();
    virtual void Register() = 0;
    // The page's own steps of a showing, before and after the shared ones.
    virtual void BeforeShowing() {}
    virtual void AfterShowing() = 0;
    virtual int LeagueSize() const = 0;
    // The player panel's own texts (name, code and, in infinite mode, the score).
    virtual void FillPlayerPanel(cPanel& panel);
    virtual void AfterInitPanels() {}
    // The player panel reached the new standing: the state after it.
    virtual eLeaderboardStates ArrivalState() { return eLeaderboardStates::NONE; }
    virtual void AfterForcedPositions() {}
    virtual void AfterHidden() {}
    // The row shown at league position P (1-based) with the player at S: P − 1 when P ≤ S, else P − 2.
    static int RowAt(int position, int playerPosition) { return position <= playerPosition ? position - 1 : position - 2; }
    // The title screen is in infinite mode.
    static bool InfiniteMode();
    void SynchroniseFlags();

private:
    void Show();
    void ReactOnResults() const;
    void RegisterFlagCluster();
    bool m_bInitialised = false;
    bool m_bFlagClusterRegistered = false;
};
