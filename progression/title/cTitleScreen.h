#pragma once
// The title page, the hub between races: vitality with its regeneration and countdown, the boss
// race of a fully built island, island swipes with their one-second block, the call-to-action
// markers, the offer buttons, the mode switch, the publisher's automatic dialogs and the
// rewarded-video gift box. Registers itself in Main when created; what it shows is on the
// TITLE_SCREEN page, found there (and the run-time templates placed there) once the page exists.
#include <string>

#include "core/Enums.h"
#include "engine/animation/Animation.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Text.h"
#include "race/types/cRaceTypeButton.h"

class cPage;

class cTitleScreen : public engine::Component {
public:
    // Gift-box videos watched today (mirrored in the preference "saveWatchVideoTimesKey").
    static inline int watchVideoADTimes = 0;
    static constexpr float eachChangeTime = 30.0f;
    static constexpr const char* savePopupFreshmanDialogKey = "savePopupFreshmanDialogKey";
    static constexpr const char* saveWatchVideoDateTimeKey = "saveWatchVideoDateTimeKey";
    static constexpr const char* saveWatchVideoTimesKey = "saveWatchVideoTimesKey";
    static constexpr int kVitalityPeriod = 600;  // seconds a point
    static constexpr int kVideosADay = 5;

    // The race button is in infinite (speed) mode: the next race is an infinite-mode race.
    bool isInfiniteMode = false;
    // Cleared when a race spends vitality: the next refresh credits the time spent away.
    bool hasRefreshed = false;
    bool m_bDisplayJetskiSelectNEWCTA = false;
    bool m_bDisplayJetskiSelectCTA = false;
    // The two halves of the mode switch (the page's OPEN_INFINITE_MODE and OPEN_RACE_MODE buttons).
    engine::ObjectRef<engine::GameObject> m_InfiniteButtonGO;
    engine::ObjectRef<engine::GameObject> m_RaceButtonGO;
    // The race-type button of the title page (when not set: the one on the TITLE_SCREEN page).
    engine::ObjectRef<cRaceTypeButton> m_RaceTypeButton;
    // The run-time vitality counter and its texts (none on a channel without vitality).
    engine::ObjectRef<engine::GameObject> m_VitalityButtonGO;
    engine::ObjectRef<engine::ui::Text> remainVitalitysText, Timer_Text;
    // The offer buttons (the page's starter-pack, double-day and new-year buttons).
    engine::ObjectRef<engine::GameObject> freshmanGO, m_Christmas_ButtonGO, m_NewYearBorun_ButtonGO, m_NewYearJetski_ButtionGO;
    // The gift box (offered while the page is shown, at most once a showing): its button and the
    // animated balloon.
    engine::ObjectRef<engine::GameObject> tessarVideoAD_ButtonGO, tessarVideoADHolderGO;
    engine::ObjectRef<engine::Animation> videoADAnim;
    bool isPlayingLoop2 = false;
    bool canRefreshAD = false;
    float changeTimer = 0.0f;

    // Seconds left of the block after an island switch starts, and its length.
    float m_fTransitionTimer = 0.0f;
    float m_fTimeoutDuration = 1.0f;
    // Seconds to the next chest-marker check.
    float m_fChestButtonCTATimer = 2.0f;
    // The chest button calls for attention (its marker is shown).
    bool m_bChestButtonCTAShown = false;
    bool m_bShouldShowCharSelectCTA = false;
    float m_fCharSelectCTA_DelayTimer = 3.0f;

    // The title tutorial running (COUNT: none).
    Enums::eFTUETypes m_ActiveFTUE = Enums::eFTUETypes::COUNT;
    bool m_bPlayButtonHighlighted = false;
    bool m_bWorldCTAsShown = true;
    // The play button shows the infinite-mode sprite (else the race sprite).
    bool m_bPlayButtonShowsInfinite = false;
    int m_nRefreshCount = 0;

    void Awake() override;
    void Update() override;

    // Ends any title tutorial: no prompt, foreground and pointers hidden, the jetski and play
    // buttons back to the shared controller with their sorting off.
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
    // Play button sorted on top with the attention controller.
    void ShowPlayButtonFTUE();
    // The new-jetski prompt: with a jetski other than the first equipped the step is done at
    // once (the play button called for); else only the jetski button can be pressed.
    void ShowNewJetskiFTUE();
    // The infinite-mode prompt: the switch on top, the other buttons not pressable.
    void ShowInfiniteButtonFTUE();
    // Ends the infinite-mode prompt and calls for the play button.
    void ClearInfiniteModeButtonFTUEAndPlay();
    // The new-jetski badge: some jetski other than the first is owned and not yet viewed.
    void RecalculateNewJetskiViewedIcon();
    void SetPlayerButtonImage(bool isInfinite);
    // Credits the time away (first refresh after start-up or a race start), withholds or shows
    // the offer buttons, hides the mode switch, arms or disarms the boss race and sets the markers.
    void Refresh();

    // The countdown to the next point after `seconds` of the current period, "mm:ss".
    static std::string CountdownText(float seconds);

    // The race-type button; null when the title page has none.
    cRaceTypeButton* RaceTypeButton();
    // The character-select tutorial pointer (on the characters button); null without one.
    engine::GameObject* CharacterSelectPointer();
    // The double-day (Christmas) button; null when the page has none.
    engine::GameObject* ChristmasButton();
    // The page's button of that id; null when the page has none.
    engine::GameObject* PageButton(int buttonId);

private:
    cPage* Page() const;
    void BuildRunTimeButtons(cPage& page);
    void LoadGiftBoxCount();
    void RefreshOfferButtons();
    void RefreshBossMode();
    void ShowVitality();
    bool RegenerateVitality(float seconds);
    void CheckChestMarker(float seconds);
    void RefreshNewYearButtons(float seconds);
    void RefreshDoubleDayButton();
    void TryOpenAutoDialog();
    void TryOpenNationalDayChest();
    void UpdateGiftBox();
    void SetChestButtonCTA(bool shown, bool attention);
    engine::GameObject* FindOnPage(engine::ObjectRef<engine::GameObject>& found, const char* path);

    bool m_bBuilt = false;
    bool m_bWasActive = false;
    bool m_bChestButtonRaised = false;
    // What the counter and countdown show (the seconds left, -1 full), so they are written on a change.
    int m_nShownSeconds = -2, m_nShownVitality = -1;
    engine::ObjectRef<engine::GameObject> m_CharacterSelectPointer;
    engine::ObjectRef<engine::GameObject> m_PlayButton, m_JetskiButton, m_ChestButton, m_VideoButton;
};
