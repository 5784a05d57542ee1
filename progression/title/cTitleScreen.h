#pragma once
// The title page: play buttons (race or infinite mode), island switching, calls to action, tutorial
// prompts and the vitality display. Registers itself in Main when created. What the title shows is
// kept in its fields.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/types/cRaceTypeButton.h"

class cTitleScreen : public engine::Component {
public:
    // Main-open videos watched (mirrored in the preference "saveWatchVideoTimesKey").
    static inline int watchVideoADTimes = 0;
    // The race button is in infinite (speed) mode: the next race is an infinite-mode race.
    bool isInfiniteMode = false;
    // Cleared when a race spends vitality, so that the vitality display refreshes on return.
    bool hasRefreshed = false;
    // Whether the new-jetski call to action shows on the jetski button.
    bool m_bDisplayJetskiSelectNEWCTA = false;
    // Whether the upgrade call to action shows on the jetski button (a jetski is ready to upgrade).
    bool m_bDisplayJetskiSelectCTA = false;
    // The infinite-mode and race-mode play buttons (by default the children "InfiniteButton"
    // and "RaceButton").
    engine::ObjectRef<engine::GameObject> m_InfiniteButtonGO;
    engine::ObjectRef<engine::GameObject> m_RaceButtonGO;
    // The race-type button of the title page (when not set: the one on the TITLE_SCREEN page).
    engine::ObjectRef<cRaceTypeButton> m_RaceTypeButton;

    // The title tutorial running (COUNT: none).
    Enums::eFTUETypes m_ActiveFTUE = Enums::eFTUETypes::COUNT;
    bool m_bPlayButtonHighlighted = false;
    bool m_bWorldCTAsShown = true;
    // The play button shows the infinite-mode sprite (else the race sprite).
    bool m_bPlayButtonShowsInfinite = false;
    int m_nRefreshCount = 0;
    // Seconds left of an island switch (the page takes no swipes meanwhile), and its length.
    float m_fTransitionTimer = 0;
    float m_fTimeoutDuration = 1.0f;

    void Awake() override;

    // Ends any title tutorial: no active tutorial, foreground and pointers hidden.
    void ClearFTUE();
    // Starts a switch to the previous island (MoveLeft), the next one (MoveRight) or the nearest
    // owned one at or before the title island (MoveToUnlocked): the island manager's target, the
    // title camera's way out, the world calls to action and the voice-over off, the transition
    // page in, and the switch time-out.
    void MoveLeft();
    void MoveRight();
    void MoveToUnlocked();
    // Hides the character-select call to action shown in the 3D world.
    void TurnOffWorldCTAs();
    // Highlights the play button with the tutorial animator.
    void ShowPlayButtonFTUE();
    // The new-jetski and infinite-mode tutorial prompts of the title page. The page shows no
    // pointers of its own for them: the calls have no effect.
    void ShowNewJetskiFTUE() {}
    void ShowInfiniteButtonFTUE() {}
    // Ends the infinite-mode tutorial and highlights the play button.
    void ClearInfiniteModeButtonFTUEAndPlay();
    // The new-jetski badge of the jetski button: some jetski other than the first is owned and
    // not yet viewed.
    void RecalculateNewJetskiViewedIcon();
    // Shows the infinite or the race sprite on the play button.
    void SetPlayerButtonImage(bool isInfinite);
    // Refreshes the page; brings vitality up to date (Main::InitVitalityData), decides
    // whether the next race is the boss race of the title island, and refreshes the race-type
    // button (hidden with its countdown when the boss race is next).
    void Refresh();
    // The race-type button; null when the title page has none.
    cRaceTypeButton* RaceTypeButton();
    // The character-select tutorial pointer of the title page (on its characters button; by
    // default "CharacterSelectEnterButton/FTUEPointer"); null when the page has none.
    engine::GameObject* CharacterSelectPointer();
    // The Christmas button of the title page; null when the page has none.
    engine::GameObject* ChristmasButton();

private:
    void RefreshRaceTypeButton(bool bossDue);
    engine::GameObject* FindOnPage(engine::ObjectRef<engine::GameObject>& found, const char* path);

    engine::ObjectRef<engine::GameObject> m_CharacterSelectPointer;
    engine::ObjectRef<engine::GameObject> m_ChristmasButton;
};
