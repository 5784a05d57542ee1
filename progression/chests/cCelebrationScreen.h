#pragma once
// The chest-opening page (CELEBRATION_SCREEN) and the contents roll.
//
// OpenChest opens the chest of the slot the metagame manager recorded: it rolls the coins and
// gems in the definition's ranges and draws the jetski cards, grants everything at once and has
// the metagame manager consume the slot (which saves). The draw favours the owned jetskis,
// brings in a new jetski every so many cards, never fills a jetski past its top level and
// keeps the one or two leading jetskis from drawing further ahead. It runs whether or not the
// page is shown (the game opens a waiting leaderboard chest at start-up without it); the page's
// presentation steps run only while the page is shown.
//
// The page: when it is shown it opens the recorded chest (a page shown without one goes back to
// the title); the chest model drops in, a tap opens it (the model's opening state ends in
// ChestAnimationComplete, through cChestAnimationHelper), and the rewards come out one pop-up at
// a time, each dismissed by a tap: coins, gems, then one pop-up per jetski that got cards, with
// its model and card progress. After the last one the page leaves by the game state.
//
// On the page's content object, so it is enabled exactly while the page is shown; it registers in
// Main (CelebrationScreen) when its page is created. Its widgets are paths below that object
// (assets/Pages/CelebrationPage.json, written by tools/make_chest_pages.py).
#include <bitset>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/eChestSource.h"
#include "core/ui/IAwake.h"
#include "engine/animation/Animation.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Event.h"

namespace engine {
class Animator;
class SortingGroup;
namespace ui {
class Canvas;
}
}  // namespace engine
class cCelebrationJetskiOffset;
class cChestInstance;
class cJetski;
class cProgressBar;
class cUIFinger;

class cCelebrationScreen : public engine::Component, public IAwake {
public:
    using eJetski = Enums::eJetski;
    using eChestType = Enums::eChestType;
    using eChestSlot = Enums::eChestSlot;
    using eChestSource = Enums::eChestSource;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;
    static constexpr int JETSKI_COUNT = static_cast<int>(eJetski::COUNT);

    // Set once the new-jetski card index was seeded on this device (a save wipe keeps it).
    static constexpr const char* PREFS_KEY_NEW_JETSKI_INDEX = "prefs_key_new_jetski_index";

    // The page animation's clips, the chest model's triggers and the jetski model's.
    static constexpr const char* ANIM_REWARD_IN = "Celebration_In";
    static constexpr const char* ANIM_REWARD_OUT = "Celebration_Out";
    static constexpr const char* ANIM_CHEST_SHOW_REWARD = "Chest_Cards";
    static constexpr const char* ANIM_CHEST_OPEN = "Chest_Open";
    static constexpr const char* ANIM_CHEST_PFX = "PFX_On";
    static constexpr const char* ANIM_JETSKI_IDLE = "Jetski_Idle_TitleScreen";
    static constexpr float PROGRESS_BAR_MIN_WIDTH = 60.0f, PROGRESS_BAR_MAX_WIDTH = 506.0f;
    // The pointer's wait before it shows: as the chest drops in, and once it has opened.
    static constexpr float POINTER_DELAY_CLOSED = 5.0f, POINTER_DELAY_OPEN = 2.0f;
    // The jetski model holds its first idle pose this long after it is shown.
    static constexpr float JETSKI_ANIMATOR_STOP_DELAY = 0.02f;
    // The publisher preference of the school-opening quiz's prize, and the National Day count's line.
    static constexpr const char* ALREADY_GOT_HAT_KEY = "AlreadyGotHatKey";

    enum class eState : int {
        TAP_TO_OPEN = 0, CHEST_OPENING = 1, READY_TO_SHOW_REWARDS = 2, SHOW_GOLD = 3, SHOW_GEMS = 4, SHOW_JETSKI = 5, FINISHED = 6
    };
    enum class eChestReward : int { NOT_SET = 0, COINS = 1, GEMS = 2, UPGRADE_CARDS = 3, JETSKIS = 4, SPRAY_CANS = 5, COUNT = 6 };

    // The cards of one jetski that a chest granted, for the card pop-ups.
    struct sJetskiCard {
        eJetski type = eJetski::NOT_SET;
        bool isNew = false;  // not owned before this chest
        int amount = 0;
        bool operator==(const sJetskiCard&) const = default;
    };
    // A reward pop-up: its object, the balance after the reward and the reward.
    struct cPopup {
        GameObjectLink m_PopupHolder;
        eChestReward m_RewardType = eChestReward::NOT_SET;
        TextLink m_OverallAmountText, m_AwardedAmountText;
        int m_Amount = 0;
    };
    // What one opening granted; raised with OnChestOpened once the chest was consumed.
    struct sOpenedChest {
        eChestSlot slot = eChestSlot::NOT_AVAILABLE;
        eChestType type = eChestType::NOT_SET;
        eChestSource source = eChestSource::NOT_SET;
        int coins = 0;
        int gems = 0;
        std::vector<sJetskiCard> cards;  // in the order they were granted
    };
    static engine::Event<const sOpenedChest&> OnChestOpened;

    // The working lists of one opening.
    std::vector<eJetski> m_JetskiCardsDrawn;   // the cards to grant; NOT_SET: no card
    std::vector<eJetski> m_JetskiVariations;   // the distinct jetskis already in this chest
    std::vector<eJetski> m_PotentialRewards;   // the candidates of the current draw step
    std::bitset<JETSKI_COUNT> m_ForbiddenJetski;  // may not receive random cards from this chest
    std::vector<sJetskiCard> m_JetskiCardsAwarded;
    // The card total at which a jetski is full: 1 + the cards of levels 0 to 6 (computed at the
    // first opening).
    int m_CardsForMaxJetskiLevel = 0;
    cPopup m_GoldPopup, m_GemPopup;

    // --- the presentation (links below the page content) ---
    engine::ui::ObjectLink<engine::Animation> m_Animation;  // the page animation (ANIM_REWARD_IN / OUT)
    GameObjectLink m_ChestHolder;
    engine::ui::ObjectLink<cCelebrationJetskiOffset> m_JetskiDuplicateOffset;
    GameObjectLink m_JetskiPopupHolder;  // the pop-up of a jetski already owned
    GameObjectLink m_NewJetskiHolder;
    engine::ui::ObjectLink<engine::Animator> m_NewJetskiHolderAnimator;
    std::vector<TextLink> m_JetskiNameText;
    GameObjectLink m_JetskiPrefabHolderDuplicate, m_JetskiPrefabHolderNew;
    TextLink m_JetskiLevelText, m_JetskiProgressText;
    engine::ui::ObjectLink<cProgressBar> m_JetskiGreenProgressBar, m_JetskiProgressBar;
    TextLink m_CardsAmountText;
    GameObjectLink m_JetskiUpgradeAvaialbleText, m_JetskiUpgradeAvailableIcon;
    GameObjectLink m_NewJetskiCommonText, m_NewJetskiRareText, m_NewJetskiEpicText;
    GameObjectLink m_StarImage;
    GameObjectLink m_JetskiCommonFrame, m_JetskiRareFrame, m_JetskiEpicFrame;
    engine::ui::ObjectLink<cUIFinger> m_Pointer;
    eState m_State = eState::TAP_TO_OPEN, m_TargetState = eState::TAP_TO_OPEN;
    bool m_bShowGoldPopup = true, m_bShowGemsPopup = true;
    bool m_CardIncoming = false;        // a pop-up is animating in
    bool m_NonFTUEChestOpened = false;  // a chest was opened outside the chest tutorial in this run
    engine::ObjectRef<cJetski> m_JetskiInstance;
    engine::ObjectRef<cChestInstance> m_ChestInstance;
    std::vector<engine::ObjectRef<engine::ui::Canvas>> celebrationChildrenCanvas;
    std::vector<engine::ObjectRef<engine::SortingGroup>> celebrationSortingGroup;
    // The chest of this showing (NOT_SET: none opened).
    eChestType m_OpenedChestType = eChestType::NOT_SET;

    static void DeclareFields(engine::FieldTable<cCelebrationScreen>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    // Shown: opens the recorded chest.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Opens the chest of the recorded slot. A slot of -1, an empty slot or a type without a
    // definition is logged, and nothing is granted or consumed.
    void OpenChest();

    // The chest model's opening state has ended: the rewards come out.
    void ChestAnimationComplete();
    // A tap: at least one touch, and touch 0 has just begun.
    static bool InputDetected();
    // Moves the target to the next reward that can be shown.
    void GoToNextReward();
    void ActivatePopupsBasedOnState();
    void TogglePopup(cPopup& popup, eState state);
    void PrepareJetskiPopup();
    void ReleaseJetskiInstance();
    void DisableJetskiInstanceAnimator();
    // The page's leaving once every reward was shown, by the game state.
    void Leave();

    // The cards between new jetskis in the unlock group that comes next: the highest group of
    // the owned jetskis, or the one after it once no unowned jetski is left in it (clamped to the
    // catalogue's list; the tuning's m_NewJetskiAfterCards, logged, when the list is empty).
    int GetNumberOfCardsForNewJetski() const;
    // The jetski's cards, those it spent on its levels, those already drawn for it and one more
    // reach m_CardsForMaxJetskiLevel.
    bool ReachedMaxCardsLimit(eJetski jetski) const;
    // Draws n cards into m_JetskiCardsDrawn.
    void DrawJetskiCards(int n);
    // The analytics name of a source: "not set", "buy" (also SKIP), "timeout", "free", "race".
    static const char* ChestSourceToString(eChestSource source);

private:
    void Initialise();
    void ResolveLinks();
    bool PageShown() const;
    // OpenChest's work: false when nothing could be opened.
    bool Open();
    // The owned jetskis that lead the collection, unless the rule would hold back too many.
    void FindForbiddenJetskis();
    bool IsOwned(eJetski jetski) const;
    void SendChestRewardEvent(const char* currency, int change, int balance, eChestSource source) const;
    void Grant(eJetski jetski, eChestType chest);

    // The page's presentation steps inside the opening.
    void SetUpPage();
    void ShowChestModel(eChestType type);
    void SetUpPopup(cPopup& popup, int balance);
    void StartPresentation();
    void SortCanvases();
    void FireChestTrigger(const char* trigger);
    void ScatterFish();
    void ShowPointer(float delay);
    void HidePointer();
    void ShowPopupState();

    bool m_bInitialised = false;
    bool m_bNothingToOpen = false;  // shown without a chest: back to the title
    bool m_bLeft = false;           // the page has left (once per showing)
};

template <>
struct engine::EnumNames<cCelebrationScreen::eChestReward> {
    using E = cCelebrationScreen::eChestReward;
    static constexpr engine::EnumEntry<E> entries[] = {{E::NOT_SET, "NOT_SET"}, {E::COINS, "COINS"},
                                                       {E::GEMS, "GEMS"},       {E::UPGRADE_CARDS, "UPGRADE_CARDS"},
                                                       {E::JETSKIS, "JETSKIS"}, {E::SPRAY_CANS, "SPRAY_CANS"},
                                                       {E::COUNT, "COUNT"}};
};

template <>
struct engine::EnumNames<cCelebrationScreen::eState> {
    using E = cCelebrationScreen::eState;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::TAP_TO_OPEN, "TAP_TO_OPEN"}, {E::CHEST_OPENING, "CHEST_OPENING"}, {E::READY_TO_SHOW_REWARDS, "READY_TO_SHOW_REWARDS"},
        {E::SHOW_GOLD, "SHOW_GOLD"},     {E::SHOW_GEMS, "SHOW_GEMS"},         {E::SHOW_JETSKI, "SHOW_JETSKI"},
        {E::FINISHED, "FINISHED"}};
};
