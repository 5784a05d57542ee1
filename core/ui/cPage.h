#pragma once
// A page of the UI: the component on the root of a page template. It owns the page's
// content (the root's first child, active exactly while the page is shown or moving),
// drives the root's animator with the triggers "TransitionIn" and "TransitionOut", keeps
// the page's buttons and sliders non-interactive while it moves, refreshes its live texts
// each time it is shown and calls IAwake::OnAwake of the screen scripts on the page when
// the page is created. Pages are shown and hidden only through cUIManager.
//
// A page is hidden (content inactive), coming in, shown, or going out. The animator's
// state behaviours cPageStaticOn and cPageStaticOff report the ends of the in and out
// animations. A page without an animator controller is an error; it then shows and
// hides at once instead of waiting for animations that never end.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/cButton.h"
#include "core/ui/cSlider.h"
#include "engine/animation/Animation.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
class AnimatorController;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

class cGameManager;
class cUIManager;
class cTextUpdater;

class cPage : public engine::Component {
public:
    enum ePage : std::int32_t {
        NOT_SET = 0,
        CHARACTER_SELECT_SCREEN = 1,
        CHARACTER_WON_SCREEN = 2,
        CONTINUE_SCREEN = 3,
        CREDITS_SCREEN = 4,
        DISABLE_ADS_SCREEN = 5,
        FRAMERATE_OVERLAY_SCREEN = 6,
        FREE_GIFT_SCREEN = 7,
        NEWS_SCREEN = 8,
        GENERIC_CREDITS_SCREEN = 9,
        GENERIC_CURRENCY_SCREEN = 10,
        GENERIC_FULL_SCREEN_LAYOUT = 11,
        GENERIC_HUD_BOTTOM_LEFT_SCREEN = 12,
        GENERIC_HUD_BOTTOM_RIGHT_SCREEN = 13,
        GENERIC_ITEM_SCREEN = 14,
        GENERIC_LOCKER_SCREEN = 15,
        GENERIC_POPUP_SCREEN = 16,
        GENERIC_RESULTS_SCREEN = 17,
        GENERIC_SELECT_EQUIP_SCREEN = 18,
        GENERIC_SETTINGS_SCREEN = 19,
        GENERIC_TITLE_SCREEN = 20,
        GENERIC_TRANSITION_SCREEN = 21,
        LOCKER_SCREEN = 22,
        PURCHASE_STARTING_SCREEN = 23,
        RATE_ME_SCREEN = 24,
        RESULTS_SCREEN = 25,
        SETTINGS_SCREEN = 26,
        TITLE_SCREEN = 27,
        TRANSITION_SCREEN = 28,
        VIDEO_LOADING_SCREEN = 29,
        ALLOW_NOTIFICATIONS_SCREEN = 30,
        GAMEPLAY_DEBUG_SCREEN = 31,
        PICKUP_OVERLAY_SCREEN = 32,
        GAMEPLAY_SCREEN = 33,
        COUNTDOWN_SCREEN = 34,
        JETSKI_SELECT_SCREEN = 35,
        RACEENTRY_SCREEN = 36,
        JETSKI_POPUP_SCREEN = 37,
        CHESTS_SCREEN = 38,
        SHOP_SCREEN = 39,
        BUILD_SCREEN = 40,
        NOT_ENOUGH_COINS_SCREEN = 41,
        JETSKI_CUSTOMIZATION_SCREEN = 42,
        LOCKED_ENVIRONMENT_SCREEN = 43,
        CHEST_POPUP_SCREEN = 44,
        CELEBRATION_SCREEN = 45,
        AGE_GATE_SCREEN = 46,
        CHEST_REWARD_SCREEN = 47,
        NOT_ENOUGH_GEMS_SCREEN = 48,
        BOSSRACEENTRY_SCREEN = 49,
        PAUSE_SCREEN = 50,
        E_PRIVACY_SCREEN = 51,
        PRIVACY_SETTINGS_SCREEN = 52,
        DEBUG_SCREEN = 53,
        NOT_ENOUGH_SPANNERS_SCREEN = 54,
        TITLE_TRANSITION_SCREEN = 55,
        TITLE_TRANSITION_REVERSE_SCREEN = 56,
        RESTORE_SAVE_SCREEN = 57,
        TITLE_FTUE_SCREEN = 58,
        UPGRADE_PROMPT_POPUP_SCREEN = 59,
        BUILD_FTUE_POPUP_SCREEN = 60,
        CHEST_FTUE_POPUP_SCREEN = 61,
        TITLE_FTUE_POPUP_SCREEN = 62,
        JETSKI_FTUE_POPUP_SCREEN = 63,
        RETRY_SCREEN = 64,
        RACE_FINISH_SCREEN = 65,
        NAME_ENTRY_POPUP_SCREEN = 66,
        BOSS_BAR_SCREEN = 67,
        ENVIRONMENT_UNLOCK_SCREEN = 68,
        COUNTRY_SETTINGS_SCREEN = 69,
        QUIT_SCREEN = 70,
        CREATE_CLOUD_SAVE_DATA_SCREEN = 71,
        START_NEW_GAME_SCREEN = 72,
        INTERNET_CONNECTION_SCREEN = 73,
        BOSS_BAR_POP_UP_SCREEN = 74,
        LEADER_BOARD_SCREEN = 75,
        G_D_P_R_SETTINGS_SCREEN = 76,
        UPDATE_BANNER_SCREEN = 77,
        DAILY_BONUS_SCREEN = 78,
        PRIVO_SCREEN = 79,
        GEMS_PURCHASE_SCREEN = 80,
        COUPON_CONVERSION_SCREEN = 81,
        COUPON_ENTRY_POPUP_SCREEN = 82,
        RACE_TYPE_POP_UP_SCREEN = 83,
        WHATS_NEW_SCREEN = 84,
        RACE_TYPE_ANNOUNCEMENT_SCREEN = 85,
        NOT_ENOUGH_VITALITYS_SCREEN = 86,
        REDUCE_VITALITYS_SCREEN = 87,
        GIFT_CODE_EXCEPTION_SCREEN = 88,
        FRESHMAN_SCREEN = 89,
        REBIRTH_SCREEN = 90,
        INFINITE_LEADER_BOARD_SCREEN = 91,
        INFINITE_MODE_INTRODUCTION_SCREEN = 92,
        SCHOOL_OPEN_NOTICE_SCREEN = 93,
        COINS_PURCHASE_SCREEN = 94,
        NATIONALDAY_CHEST_SCREEN = 95,
        ORIGINAL_INTERSTITIAL_AD_SCREEN = 96,
        CHRISTMAS_CHEST_SCREEN = 97,
        NEW_YEAR_BORUN_CHEST_SCREEN = 98,
        NEW_YEAR_JETSKI_CHEST_SCREEN = 99,
        SELVA_PRINCESS_CHEST_SCREEN = 100,
        WATCH_VIDEO_AD_SCREEN = 101,
        TAVI_IRON_CHEST_SCREEN = 102,
        LOGIN_SUMMER_GIFT_SCREEN = 103,
        CLEAR_USER_DATA_FIRST_SCREEN = 104,
        CLEAR_USER_DATA_SECOND_SCREEN = 105,
        CLEAR_USER_DATA_ERROR_SCREEN = 106,
        AGE_REMINDER_SCREEN = 107,
    };
    static constexpr int PAGE_COUNT = 108;

    ePage m_Page = NOT_SET;
    engine::ObjectRef<engine::GameObject> m_PageObject;
    engine::ObjectRef<engine::Animator> m_Animator;
    std::shared_ptr<const engine::AnimatorController> m_AnimatorController;
    bool m_bIsTransitioningIN = false;
    bool m_bIsTransitioningOUT = false;
    int m_nShownCount = 0;
    std::vector<engine::ObjectRef<cSlider>> m_Sliders;
    std::vector<engine::ObjectRef<engine::ui::Button>> m_ButtonComponents;
    std::vector<engine::ObjectRef<engine::Animation>> m_Animations;
    std::vector<engine::ObjectRef<cTextUpdater>> m_TextToUpdate;
    std::map<cButton::eButton, engine::ObjectRef<cButton>> m_ButtonReferences;
    std::map<cSlider::eSlider, engine::ObjectRef<cSlider>> m_SliderReferences;
    engine::ObjectRef<cGameManager> m_GameManager;
    engine::ObjectRef<cUIManager> m_UIManager;
    int m_TransitionInTrigger;
    int m_TransitionOutTrigger;
    std::string m_TransitionOutStateName;
    int m_TransitionOutStateHash = -1;

    cPage();

    void Show();
    void Hide();
    void ForceHide();
    void TransitionInComplete();
    void TransitionOutComplete();

    bool IsInTransition() const { return m_bIsTransitioningIN || m_bIsTransitioningOUT; }
    bool IsInTransitionOUT() const { return m_bIsTransitioningOUT; }
    // False when the content is gone; else whether it is active (also while going out).
    bool IsPageActive() const;
    int GetShownCount() const { return m_nShownCount; }
    engine::Animator* GetAnimator() const;
    cButton* TryGetButton(cButton::eButton id) const;
    cSlider* TryGetSlider(cSlider::eSlider id) const;
    void SetButtonsInteractable(bool interactable);
    void SetSlidersInteractable(bool interactable);
    void SetAnimationsCulling(engine::AnimationCullingType type);
    // Replaces the button list with every button now under the root and returns the old list.
    std::vector<engine::ObjectRef<engine::ui::Button>> InstantiatedButtonsIn();
    void InstantiatedButtonsOut(std::vector<engine::ObjectRef<engine::ui::Button>> buttons);
    // Appends the rectangle of every button of the page.
    void GetButtonsRectTransforms(std::vector<engine::ObjectRef<engine::ui::RectTransform>>& out) const;

    // The page's name as the analytics events send it ("TITLE_SCREEN").
    static std::string PageName(ePage page);

    void Awake() override;
    void Start() override;

    static void DeclareFields(engine::FieldTable<cPage>& f);

private:
    void SetupButtonReferences();
    void SetupSlidersReferences();
    void SetupAnimationReferences();
    void SetupTextToUpdate();
    void AwakeScripts();
    // Without a controller nothing would ever report the end of an animation.
    bool Animated() const;
};

template <>
struct engine::EnumNames<cPage::ePage> {
    static constexpr engine::EnumEntry<cPage::ePage> entries[] = {
        {cPage::NOT_SET, "NOT_SET"},
        {cPage::CHARACTER_SELECT_SCREEN, "CHARACTER_SELECT_SCREEN"},
        {cPage::CHARACTER_WON_SCREEN, "CHARACTER_WON_SCREEN"},
        {cPage::CONTINUE_SCREEN, "CONTINUE_SCREEN"},
        {cPage::CREDITS_SCREEN, "CREDITS_SCREEN"},
        {cPage::DISABLE_ADS_SCREEN, "DISABLE_ADS_SCREEN"},
        {cPage::FRAMERATE_OVERLAY_SCREEN, "FRAMERATE_OVERLAY_SCREEN"},
        {cPage::FREE_GIFT_SCREEN, "FREE_GIFT_SCREEN"},
        {cPage::NEWS_SCREEN, "NEWS_SCREEN"},
        {cPage::GENERIC_CREDITS_SCREEN, "GENERIC_CREDITS_SCREEN"},
        {cPage::GENERIC_CURRENCY_SCREEN, "GENERIC_CURRENCY_SCREEN"},
        {cPage::GENERIC_FULL_SCREEN_LAYOUT, "GENERIC_FULL_SCREEN_LAYOUT"},
        {cPage::GENERIC_HUD_BOTTOM_LEFT_SCREEN, "GENERIC_HUD_BOTTOM_LEFT_SCREEN"},
        {cPage::GENERIC_HUD_BOTTOM_RIGHT_SCREEN, "GENERIC_HUD_BOTTOM_RIGHT_SCREEN"},
        {cPage::GENERIC_ITEM_SCREEN, "GENERIC_ITEM_SCREEN"},
        {cPage::GENERIC_LOCKER_SCREEN, "GENERIC_LOCKER_SCREEN"},
        {cPage::GENERIC_POPUP_SCREEN, "GENERIC_POPUP_SCREEN"},
        {cPage::GENERIC_RESULTS_SCREEN, "GENERIC_RESULTS_SCREEN"},
        {cPage::GENERIC_SELECT_EQUIP_SCREEN, "GENERIC_SELECT_EQUIP_SCREEN"},
        {cPage::GENERIC_SETTINGS_SCREEN, "GENERIC_SETTINGS_SCREEN"},
        {cPage::GENERIC_TITLE_SCREEN, "GENERIC_TITLE_SCREEN"},
        {cPage::GENERIC_TRANSITION_SCREEN, "GENERIC_TRANSITION_SCREEN"},
        {cPage::LOCKER_SCREEN, "LOCKER_SCREEN"},
        {cPage::PURCHASE_STARTING_SCREEN, "PURCHASE_STARTING_SCREEN"},
        {cPage::RATE_ME_SCREEN, "RATE_ME_SCREEN"},
        {cPage::RESULTS_SCREEN, "RESULTS_SCREEN"},
        {cPage::SETTINGS_SCREEN, "SETTINGS_SCREEN"},
        {cPage::TITLE_SCREEN, "TITLE_SCREEN"},
        {cPage::TRANSITION_SCREEN, "TRANSITION_SCREEN"},
        {cPage::VIDEO_LOADING_SCREEN, "VIDEO_LOADING_SCREEN"},
        {cPage::ALLOW_NOTIFICATIONS_SCREEN, "ALLOW_NOTIFICATIONS_SCREEN"},
        {cPage::GAMEPLAY_DEBUG_SCREEN, "GAMEPLAY_DEBUG_SCREEN"},
        {cPage::PICKUP_OVERLAY_SCREEN, "PICKUP_OVERLAY_SCREEN"},
        {cPage::GAMEPLAY_SCREEN, "GAMEPLAY_SCREEN"},
        {cPage::COUNTDOWN_SCREEN, "COUNTDOWN_SCREEN"},
        {cPage::JETSKI_SELECT_SCREEN, "JETSKI_SELECT_SCREEN"},
        {cPage::RACEENTRY_SCREEN, "RACEENTRY_SCREEN"},
        {cPage::JETSKI_POPUP_SCREEN, "JETSKI_POPUP_SCREEN"},
        {cPage::CHESTS_SCREEN, "CHESTS_SCREEN"},
        {cPage::SHOP_SCREEN, "SHOP_SCREEN"},
        {cPage::BUILD_SCREEN, "BUILD_SCREEN"},
        {cPage::NOT_ENOUGH_COINS_SCREEN, "NOT_ENOUGH_COINS_SCREEN"},
        {cPage::JETSKI_CUSTOMIZATION_SCREEN, "JETSKI_CUSTOMIZATION_SCREEN"},
        {cPage::LOCKED_ENVIRONMENT_SCREEN, "LOCKED_ENVIRONMENT_SCREEN"},
        {cPage::CHEST_POPUP_SCREEN, "CHEST_POPUP_SCREEN"},
        {cPage::CELEBRATION_SCREEN, "CELEBRATION_SCREEN"},
        {cPage::AGE_GATE_SCREEN, "AGE_GATE_SCREEN"},
        {cPage::CHEST_REWARD_SCREEN, "CHEST_REWARD_SCREEN"},
        {cPage::NOT_ENOUGH_GEMS_SCREEN, "NOT_ENOUGH_GEMS_SCREEN"},
        {cPage::BOSSRACEENTRY_SCREEN, "BOSSRACEENTRY_SCREEN"},
        {cPage::PAUSE_SCREEN, "PAUSE_SCREEN"},
        {cPage::E_PRIVACY_SCREEN, "E_PRIVACY_SCREEN"},
        {cPage::PRIVACY_SETTINGS_SCREEN, "PRIVACY_SETTINGS_SCREEN"},
        {cPage::DEBUG_SCREEN, "DEBUG_SCREEN"},
        {cPage::NOT_ENOUGH_SPANNERS_SCREEN, "NOT_ENOUGH_SPANNERS_SCREEN"},
        {cPage::TITLE_TRANSITION_SCREEN, "TITLE_TRANSITION_SCREEN"},
        {cPage::TITLE_TRANSITION_REVERSE_SCREEN, "TITLE_TRANSITION_REVERSE_SCREEN"},
        {cPage::RESTORE_SAVE_SCREEN, "RESTORE_SAVE_SCREEN"},
        {cPage::TITLE_FTUE_SCREEN, "TITLE_FTUE_SCREEN"},
        {cPage::UPGRADE_PROMPT_POPUP_SCREEN, "UPGRADE_PROMPT_POPUP_SCREEN"},
        {cPage::BUILD_FTUE_POPUP_SCREEN, "BUILD_FTUE_POPUP_SCREEN"},
        {cPage::CHEST_FTUE_POPUP_SCREEN, "CHEST_FTUE_POPUP_SCREEN"},
        {cPage::TITLE_FTUE_POPUP_SCREEN, "TITLE_FTUE_POPUP_SCREEN"},
        {cPage::JETSKI_FTUE_POPUP_SCREEN, "JETSKI_FTUE_POPUP_SCREEN"},
        {cPage::RETRY_SCREEN, "RETRY_SCREEN"},
        {cPage::RACE_FINISH_SCREEN, "RACE_FINISH_SCREEN"},
        {cPage::NAME_ENTRY_POPUP_SCREEN, "NAME_ENTRY_POPUP_SCREEN"},
        {cPage::BOSS_BAR_SCREEN, "BOSS_BAR_SCREEN"},
        {cPage::ENVIRONMENT_UNLOCK_SCREEN, "ENVIRONMENT_UNLOCK_SCREEN"},
        {cPage::COUNTRY_SETTINGS_SCREEN, "COUNTRY_SETTINGS_SCREEN"},
        {cPage::QUIT_SCREEN, "QUIT_SCREEN"},
        {cPage::CREATE_CLOUD_SAVE_DATA_SCREEN, "CREATE_CLOUD_SAVE_DATA_SCREEN"},
        {cPage::START_NEW_GAME_SCREEN, "START_NEW_GAME_SCREEN"},
        {cPage::INTERNET_CONNECTION_SCREEN, "INTERNET_CONNECTION_SCREEN"},
        {cPage::BOSS_BAR_POP_UP_SCREEN, "BOSS_BAR_POP_UP_SCREEN"},
        {cPage::LEADER_BOARD_SCREEN, "LEADER_BOARD_SCREEN"},
        {cPage::G_D_P_R_SETTINGS_SCREEN, "G_D_P_R_SETTINGS_SCREEN"},
        {cPage::UPDATE_BANNER_SCREEN, "UPDATE_BANNER_SCREEN"},
        {cPage::DAILY_BONUS_SCREEN, "DAILY_BONUS_SCREEN"},
        {cPage::PRIVO_SCREEN, "PRIVO_SCREEN"},
        {cPage::GEMS_PURCHASE_SCREEN, "GEMS_PURCHASE_SCREEN"},
        {cPage::COUPON_CONVERSION_SCREEN, "COUPON_CONVERSION_SCREEN"},
        {cPage::COUPON_ENTRY_POPUP_SCREEN, "COUPON_ENTRY_POPUP_SCREEN"},
        {cPage::RACE_TYPE_POP_UP_SCREEN, "RACE_TYPE_POP_UP_SCREEN"},
        {cPage::WHATS_NEW_SCREEN, "WHATS_NEW_SCREEN"},
        {cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN, "RACE_TYPE_ANNOUNCEMENT_SCREEN"},
        {cPage::NOT_ENOUGH_VITALITYS_SCREEN, "NOT_ENOUGH_VITALITYS_SCREEN"},
        {cPage::REDUCE_VITALITYS_SCREEN, "REDUCE_VITALITYS_SCREEN"},
        {cPage::GIFT_CODE_EXCEPTION_SCREEN, "GIFT_CODE_EXCEPTION_SCREEN"},
        {cPage::FRESHMAN_SCREEN, "FRESHMAN_SCREEN"},
        {cPage::REBIRTH_SCREEN, "REBIRTH_SCREEN"},
        {cPage::INFINITE_LEADER_BOARD_SCREEN, "INFINITE_LEADER_BOARD_SCREEN"},
        {cPage::INFINITE_MODE_INTRODUCTION_SCREEN, "INFINITE_MODE_INTRODUCTION_SCREEN"},
        {cPage::SCHOOL_OPEN_NOTICE_SCREEN, "SCHOOL_OPEN_NOTICE_SCREEN"},
        {cPage::COINS_PURCHASE_SCREEN, "COINS_PURCHASE_SCREEN"},
        {cPage::NATIONALDAY_CHEST_SCREEN, "NATIONALDAY_CHEST_SCREEN"},
        {cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN, "ORIGINAL_INTERSTITIAL_AD_SCREEN"},
        {cPage::CHRISTMAS_CHEST_SCREEN, "CHRISTMAS_CHEST_SCREEN"},
        {cPage::NEW_YEAR_BORUN_CHEST_SCREEN, "NEW_YEAR_BORUN_CHEST_SCREEN"},
        {cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, "NEW_YEAR_JETSKI_CHEST_SCREEN"},
        {cPage::SELVA_PRINCESS_CHEST_SCREEN, "SELVA_PRINCESS_CHEST_SCREEN"},
        {cPage::WATCH_VIDEO_AD_SCREEN, "WATCH_VIDEO_AD_SCREEN"},
        {cPage::TAVI_IRON_CHEST_SCREEN, "TAVI_IRON_CHEST_SCREEN"},
        {cPage::LOGIN_SUMMER_GIFT_SCREEN, "LOGIN_SUMMER_GIFT_SCREEN"},
        {cPage::CLEAR_USER_DATA_FIRST_SCREEN, "CLEAR_USER_DATA_FIRST_SCREEN"},
        {cPage::CLEAR_USER_DATA_SECOND_SCREEN, "CLEAR_USER_DATA_SECOND_SCREEN"},
        {cPage::CLEAR_USER_DATA_ERROR_SCREEN, "CLEAR_USER_DATA_ERROR_SCREEN"},
        {cPage::AGE_REMINDER_SCREEN, "AGE_REMINDER_SCREEN"},
    };
};
