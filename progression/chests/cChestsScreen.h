#pragma once
// The chests page (CHESTS_SCREEN): the main chest counting down, the three waiting chests, the
// free chest and the race chest with its flag bar. From it the player moves a waiting chest into
// the empty main slot (its countdown starts; the chest flies in over half a second), opens the
// main chest once it is unlocked, skips a chest for gems, opens the free chest (for free, or for
// a rewarded video) and the race chest once its flags are complete. It runs the chest tutorial,
// counts how often the chests button called for attention, and refuses the first attempt to
// leave while something could be opened.
//
// On the page's content object, so it is enabled exactly while the page is shown; it registers
// in Main (ChestsScreen) when its page is created. Its widgets are paths below that object
// (assets/Pages/ChestsPage.json, written by tools/make_chest_pages.py).
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/eChestSource.h"
#include "core/ui/IAwake.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Math.h"

namespace engine {
class Animator;
}
class cChestSlotUI;
class cProgressBar;

class cChestsScreen : public engine::Component, public IAwake {
public:
    using eChestSlot = Enums::eChestSlot;
    using eChestType = Enums::eChestType;
    using eChestSource = Enums::eChestSource;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using ButtonLink = engine::ui::ObjectLink<engine::ui::Button>;
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;
    using AnimationLink = engine::ui::ObjectLink<engine::Animation>;
    using SlotLink = engine::ui::ObjectLink<cChestSlotUI>;

    // The fly-in of a waiting chest into the main slot: the holder carries the chest's image from
    // the waiting slot's icon to the main slot's icon in half a second, along the position and
    // scale curves (arguments 0 to 1), growing from the one icon's size to the other's.
    struct cChestSlotAssign {
        static constexpr float SPEED = 2;  // of the 0..1 timer per second
        engine::ui::ObjectLink<engine::ui::RectTransform> m_Holder;
        engine::ui::ObjectLink<engine::ui::Image> m_Sprite;
        engine::AnimationCurve m_Scale = engine::AnimationCurve::Constant(0, 1, 1);
        engine::AnimationCurve m_Position = engine::AnimationCurve::Linear(0, 0, 1, 1);
        engine::Vector2 m_TargetPosition{0, 0}, m_SourcePosition{0, 0}, m_SourceSize{0, 0}, m_TargetSize{0, 0};
        float m_fTimer = 0;

        // Shows the holder at the source icon with the chest's sprite, aimed at the target icon.
        void Prepare(engine::ui::RectTransform* source, engine::ui::RectTransform* target, const std::string& sprite);
        bool Flying() const;
        // One frame of the flight; true in the frame it lands (the holder is then hidden).
        bool Advance(float deltaTime);
        void Hide();
    };

    // The chest tutorial's steps (their table is in the source).
    enum class eFTUEStep { NONE, OPEN_SLOT_1, OPEN_SLOT_2, OPEN_SLOT_3, OPEN_MAIN, SKIP_MAIN, RACE_CHEST, FREE_CHEST };

    static constexpr Enums::eTimeFormat FREE_CHEST_TIMER_FORMAT = Enums::eTimeFormat::FREE_CHEST_TIMER;

    // --- the free chest ---
    ButtonLink m_FreeChestOpenButton, m_FreeChestOpenWithVideoButton;
    TextLink m_FreeChestTimerText;
    GameObjectLink m_FreeChestChestHolder, m_FreeChestUnavailableHolder, m_FreeChestComingSoonHolder;
    GameObjectLink m_FreeChestOneSprite, m_FreeChestTwoSprite;
    // --- the race chest ---
    GameObjectLink m_RaceChestAvailableHolder, m_RaceChestUnavailableHolder, m_RaceChestNotEnoughFlagsHolder;
    ButtonLink m_RaceChestOpenButton;
    TextLink m_RaceChestTimerText;
    GameObjectLink m_RaceChestProgressBarHolder;
    engine::ui::ObjectLink<cProgressBar> m_ProgressBar;
    GameObjectLink m_RaceChestOneSprite, m_RaceChestTwoSprite;
    // --- the main chest and the waiting chests (m_ChestSlots[slot - 1]) ---
    AnimationLink m_MainChestKeyAnimation, m_MainChestPulseAnimation;
    SlotLink m_MainChestSlot;
    GameObjectLink m_MainChestUnlockedEffect, m_MainChestSilhouette;
    std::array<SlotLink, 3> m_ChestSlots;
    // The waiting slot chosen last (NOT_AVAILABLE: none).
    eChestSlot m_ChestSlotPreview = eChestSlot::NOT_AVAILABLE;
    // The chests button's calls for attention in a row (DisplayChestButtonCTA).
    int m_nConsecutiveCTADisplays = 0;
    // --- the tutorial ---
    ButtonLink m_ChestSlot1OpenButton, m_ChestSlot2OpenButton, m_ChestSlot3OpenButton, m_MainChestOpenButton,
        m_MainChestSkipButton;
    GameObjectLink m_FreeChestOpenFTUEPointer, m_RaceChestOpenFTUEPointer;
    GameObjectLink m_Foreground;  // the dimming layer
    engine::ObjectRef<engine::ui::Canvas> m_HighlightedObjectCanvas;
    engine::ObjectRef<engine::Animator> m_CurrentFTUEAnimator;
    eFTUEStep m_ShownFTUEStep = eFTUEStep::NONE;
    // --- the fly-in and leaving ---
    cChestSlotAssign m_ChestSlotAssign;
    bool m_bExitAttempted = false;
    std::vector<AnimationLink> m_ExitWobbleAnimations;
    int m_nWobbleAnimationsPlayed = 0;
    // RefreshElements calls.
    int m_nRefreshes = 0;

    static void DeclareFields(engine::FieldTable<cChestsScreen>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Records the slot and source of the chest to open, hides the chests page and shows the
    // chest-opening page: the way every feature opens a chest.
    void OpenChest(eChestSlot slot, eChestSource source);
    // The slots, the main chest, the free chest and the race chest.
    void RefreshElements();
    void RefreshChestSlots();
    void RefreshMainChest();
    void RefreshFreeChest();
    void RefreshRaceChest();
    // The plain or the video open button of the free chest, by whether a video is ready.
    void UpdateFreeChestOpenButton();

    // Something on the page can be opened or started: a race chest with its flags complete or a
    // free chest (both once COMPETITIVE_RACING_02 is complete), a waiting chest while the main
    // slot is empty, or the main chest unlocked. Counts nothing.
    bool ChestButtonCTADue() const;
    // Whether the chests button on the title and results pages should call for attention
    // (ChestButtonCTADue), counting the answers in a row that were true.
    bool DisplayChestButtonCTA();
    // Allowed once an exit was attempted since the page was shown, or while nothing is due;
    // otherwise the attempt is noted, the wobble animations play and the exit is refused.
    bool TryExitScreen();
    // SLOT_1, SLOT_2 and SLOT_3 all hold a chest.
    bool AllChestSlotsFull() const;
    // The chest in the waiting slot chosen last.
    eChestType GetChestToPreview() const;

    // A waiting chest was chosen: it flies into the empty main slot and starts its countdown.
    void ShowChestInfo(eChestSlot slot);
    // Moves the chosen waiting chest into the empty main slot (its countdown starts there),
    // empties the waiting slot and saves; the tutorial goes on with the skip step.
    void StartChestTimer();
    // Opens the free chest of SLOT_FREE_1; without one (a late video reward) the page stays.
    void OpenFreeChest();
    // The page's buttons: the free chest, the free chest for a video, the race chest.
    void FreeChestOpenPressed();
    void FreeChestVideoPressed();
    void RaceChestOpenPressed();
    // Ends the main chest icon's own sorting (bound to an animation of the page).
    void DisableMainChestSlotCanvas();

    // The chest tutorial: its chest while the CHEST step is not complete, or the prompt once the
    // chests button called for attention the tuning's number of times in a row.
    bool HasActiveFTUE() const;
    bool CheckForFTUE();
    void ShowFTUE();

private:
    void Initialise();
    cChestSlotUI* Slot(eChestSlot slot) const;
    bool RaceChestOpenable() const;
    // The prompt is not due: CHEST_PROMPT is complete or the chests button called for attention
    // fewer times in a row than the tuning's maximum.
    bool PromptHeldBack() const;
    void ShowFTUEStep(eFTUEStep step);
    void SetButtonFTUEController(engine::ui::Button* button);
    void Highlight(engine::GameObject* element);
    void ShowRaceChestSprites(engine::GameObject* holder, bool two);
    void UpdateTimerText(engine::ui::Text* text, float seconds, int& shown);

    bool m_bInitialised = false;
    int m_nFreeTimerShown = -1, m_nRaceTimerShown = -1;
};
