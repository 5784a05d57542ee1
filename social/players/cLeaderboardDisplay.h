#pragma once
// A scrollable list of social players of chosen services, one pooled cAvatarDisplay item each,
// sorted by a leaderboard's weekly or all-time score. A refresh waits while a listed service
// is busy (checked every m_TimeBetweenInitialRefreshRequests seconds), then fills the items,
// places the log-in prompts between them and scrolls to the local player.
//
// Scene fields: "m_ItemTemplate" (the item's template path), the links "m_AddItemsToObject"
// (the items' parent; none: this object), "m_ScrollRect", "m_RefreshingDisplay",
// "m_FacebookLoginIncentiveDisplay", "m_GameCenterLoginIncentiveDisplay", and the settings
// below by their names ("m_SocialTypes" by name: ["SOCIAL_NATIVE", "SOCIAL_SELF"]).
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/utilities/Event.h"
#include "social/players/cAvatarDisplay.h"
#include "social/players/eLeaderboardDisplayType.h"
#include "social/players/eSocialType.h"

namespace Brakken::BKSocial {

class cSocialPlayerManager;

class cLeaderboardDisplay : public engine::Component {
public:
    enum class eLeaderboardScrollType : int { SCROLL_VERTICAL = 0, SCROLL_HORIZONTAL = 1 };
    using eLeaderboardDisplayType = BKSocial::eLeaderboardDisplayType;
    static constexpr const char* kItemNamePrefix = "leaderboard_item_";

    // ---- scene settings ----
    eLeaderboardScrollType m_ScrollType = eLeaderboardScrollType::SCROLL_VERTICAL;
    bool m_RefreshOnEnable = true;
    bool m_UpdateFromDatabaseOnRefresh = true;  // a refresh also asks the agent for fresh scores
    engine::ui::ObjectLink<engine::GameObject> m_AddItemsToObject;
    engine::ui::ObjectLink<engine::ui::ScrollRect> m_ScrollRect;  // found among the children when not set
    std::string m_ItemTemplate;
    bool m_UseAutoLayout = false;  // a layout group places the items
    float m_ItemHeight = 100, m_ItemWidth = 100;
    float m_FirstItemPos = 0;
    int m_InitialPoolSize = 20;
    eLeaderboardDisplayType m_DisplayType = eLeaderboardDisplayType::ALL_TIME_HIGHSCORES;
    std::string m_LeaderboardName = "Main";
    int m_HistoryIndex = 0;
    std::vector<eSocialType> m_SocialTypes;  // must not be empty
    bool m_ScrollToMyPosition = true;
    float m_ScrollTime = 1;
    engine::ui::ObjectLink<engine::GameObject> m_RefreshingDisplay;
    float m_TimeBetweenInitialRefreshRequests = 1.5f;
    engine::ui::ObjectLink<engine::GameObject> m_FacebookLoginIncentiveDisplay;
    int m_FacebookLoginIncentivePosition = 1;  // list items before the prompt (0: first)
    engine::ui::ObjectLink<engine::GameObject> m_GameCenterLoginIncentiveDisplay;
    int m_GameCenterLoginIncentivePosition = 1;

    // ---- run-time state ----
    std::vector<engine::ObjectRef<cAvatarDisplay>> m_LeaderboardItems;  // the pool, in creation order
    engine::ObjectRef<engine::GameObject> m_AddItemsToObjectTransform;  // the resolved parent
    engine::ObjectRef<engine::ui::RectTransform> m_RectTransform;       // the parent's rectangle
    int m_NumActiveItems = 0;
    float m_ScrollTimer = 0;
    bool m_IsScrolling = false;
    float m_NormalisedScrollPos = 0;
    bool m_RefreshQueued = false;
    float m_InitalRefreshRequestTimer = 0;
    int m_RefreshCount = 0;  // refreshes since the list was enabled
    bool m_FBLoggedIn = false;
    int m_MyPosition = 0;  // list index of the local player in the last refresh
    engine::Event<> m_BeforeEnable;  // the list is enabled, before its first refresh request
    engine::Event<> m_AfterRefresh;  // the first refresh since the list was enabled

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void DeclareFields(engine::FieldTable<cLeaderboardDisplay>& f) { DeclareListFields(f); }

    virtual void RequestRefresh(bool force);
    virtual void RefreshLeaderboard();
    virtual void PopulateLeaderboard(int numDisplayItemsNeeded);
    virtual void PositionLeaderboardItems();
    virtual void ScrollToPosition(int numDisplayItemsNeeded, int leaderboardItemPosition);

    engine::GameObject* GetItemParent();
    void SetRectTransform();
    void SetScrollRect();
    void AddNewAvatarItem();
    void AfterRefresh();
    void ResetLeaderboardItems();
    void ShowRefreshDisplay(bool show);
    void ShowFacebookLoginIncentive(bool show);
    void ShowGameCenterLoginIncentive(bool show);
    int GetNumberOfActiveChildren();
    void ScrollToMyPosition(int numDisplayItemsNeeded) { ScrollToPosition(numDisplayItemsNeeded, m_MyPosition); }
    const std::vector<eSocialType>& GetSocialTypes() const { return m_SocialTypes; }
    void SetHistoryIndex(int index) { m_HistoryIndex = index; }
    bool IsScrollBox() const { return true; }

protected:
    template <class T>
    static void DeclareListFields(engine::FieldTable<T>& f);
    // Grows the pool to at least n items.
    void GrowPool(int n);
    // Shows or hides a prompt; one for a service the local player has is not shown.
    void ShowLoginIncentive(engine::ui::ObjectLink<engine::GameObject>& prompt, int position, eSocialType service,
                            bool show);
    static cSocialPlayerManager* Manager();
};

}  // namespace Brakken::BKSocial

template <>
struct engine::EnumNames<Brakken::BKSocial::cLeaderboardDisplay::eLeaderboardScrollType> {
    using E = Brakken::BKSocial::cLeaderboardDisplay::eLeaderboardScrollType;
    static constexpr engine::EnumEntry<E> entries[] = {{E::SCROLL_VERTICAL, "SCROLL_VERTICAL"},
                                                       {E::SCROLL_HORIZONTAL, "SCROLL_HORIZONTAL"}};
};

namespace Brakken::BKSocial {

template <class T>
void cLeaderboardDisplay::DeclareListFields(engine::FieldTable<T>& f) {
    f.Add("m_ScrollType", &cLeaderboardDisplay::m_ScrollType);
    f.Add("m_RefreshOnEnable", &cLeaderboardDisplay::m_RefreshOnEnable);
    f.Add("m_UpdateFromDatabaseOnRefresh", &cLeaderboardDisplay::m_UpdateFromDatabaseOnRefresh);
    f.Add("m_AddItemsToObject", &cLeaderboardDisplay::m_AddItemsToObject);
    f.Add("m_ScrollRect", &cLeaderboardDisplay::m_ScrollRect);
    f.Add("m_ItemTemplate", &cLeaderboardDisplay::m_ItemTemplate);
    f.Add("m_UseAutoLayout", &cLeaderboardDisplay::m_UseAutoLayout);
    f.Add("m_ItemHeight", &cLeaderboardDisplay::m_ItemHeight);
    f.Add("m_ItemWidth", &cLeaderboardDisplay::m_ItemWidth);
    f.Add("m_FirstItemPos", &cLeaderboardDisplay::m_FirstItemPos);
    f.Add("m_InitialPoolSize", &cLeaderboardDisplay::m_InitialPoolSize);
    f.Add("m_DisplayType", &cLeaderboardDisplay::m_DisplayType);
    f.Add("m_LeaderboardName", &cLeaderboardDisplay::m_LeaderboardName);
    f.Add("m_HistoryIndex", &cLeaderboardDisplay::m_HistoryIndex);
    f.Add("m_SocialTypes", &cLeaderboardDisplay::m_SocialTypes);
    f.Add("m_ScrollToMyPosition", &cLeaderboardDisplay::m_ScrollToMyPosition);
    f.Add("m_ScrollTime", &cLeaderboardDisplay::m_ScrollTime);
    f.Add("m_RefreshingDisplay", &cLeaderboardDisplay::m_RefreshingDisplay);
    f.Add("m_TimeBetweenInitialRefreshRequests", &cLeaderboardDisplay::m_TimeBetweenInitialRefreshRequests);
    f.Add("m_FacebookLoginIncentiveDisplay", &cLeaderboardDisplay::m_FacebookLoginIncentiveDisplay);
    f.Add("m_FacebookLoginIncentivePosition", &cLeaderboardDisplay::m_FacebookLoginIncentivePosition);
    f.Add("m_GameCenterLoginIncentiveDisplay", &cLeaderboardDisplay::m_GameCenterLoginIncentiveDisplay);
    f.Add("m_GameCenterLoginIncentivePosition", &cLeaderboardDisplay::m_GameCenterLoginIncentivePosition);
}

}  // namespace Brakken::BKSocial
