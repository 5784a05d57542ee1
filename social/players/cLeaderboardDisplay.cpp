/*
 * Shows the social players of the chosen services as a ranked list of avatar items taken from a
 * pool that grows on demand. RequestRefresh only queues a refresh; Update polls until none of the
 * listed services is still refreshing and then runs RefreshLeaderboard. That sorts the players in
 * the social player manager, fills and places the items, offers the login prompts and may start a
 * scroll to the local player, which Update then animates. The steps depend on their order, since
 * filling sets the item count used for placing and the position used for scrolling.
 */
#include "social/players/cLeaderboardDisplay.h"

#include <algorithm>
#include <cmath>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "social/players/cNativeSocial.h"
#include "social/players/cSocialPlayerManager.h"

namespace Brakken::BKSocial {

// Looked up on each use and not kept; it can be null, which the callers check for.
cSocialPlayerManager* cLeaderboardDisplay::Manager() { return Main::SocialPlayerManager.get(); }

void cLeaderboardDisplay::Awake() {
    // At least one type is a precondition for filling items, as PopulateLeaderboard falls back on
    // the first entry.
    if (m_SocialTypes.empty())
        engine::Log::Warning("Leaderboard " + gameObject().name() + " must have a list of social types to use");
    GetItemParent();
    // These items are made in advance and stay hidden; GrowPool adds more when a refresh needs
    // them.
    for (int i = 0; i < m_InitialPoolSize; ++i) AddNewAvatarItem();
}

void cLeaderboardDisplay::OnEnable() {
    // Starting again from 0 lets m_AfterRefresh be raised once more for this showing.
    m_RefreshCount = 0;
    SetScrollRect();
    ResetLeaderboardItems();
    ShowRefreshDisplay(true);
    ShowFacebookLoginIncentive(false);
    ShowGameCenterLoginIncentive(false);
    // Raised before the refresh is requested, so whatever a listener changes is already in place
    // when RequestRefresh reads the settings.
    m_BeforeEnable.Raise();
    if (m_RefreshOnEnable) RequestRefresh(true);
    m_FBLoggedIn = false;
}

// Drops a refresh that is still waiting, so enabling the display again does not run it unless a
// new one is requested.
void cLeaderboardDisplay::OnDisable() {
    m_RefreshCount = 0;
    m_RefreshQueued = false;
}

void cLeaderboardDisplay::Update() {
    if (m_RefreshQueued) {
        m_InitalRefreshRequestTimer += engine::Time::deltaTime();
        if (m_InitalRefreshRequestTimer >= m_TimeBetweenInitialRefreshRequests) {
            // The timer restarts whether or not the services are ready, so a request that has to
            // wait is tried again one interval later. With an interval of 0.5 s, the services are
            // asked about twice a second at most, not every frame.
            m_InitalRefreshRequestTimer = 0;
            const cSocialPlayerManager* manager = Manager();
            // Without a manager nothing counts as waiting: the refresh runs and RefreshLeaderboard
            // just clears the items.
            const bool waiting = manager && std::any_of(m_SocialTypes.begin(), m_SocialTypes.end(), [&](eSocialType t) {
                                     return manager->WaitingForServiceRefresh(t);
                                 });
            if (!waiting) {
                ShowRefreshDisplay(false);
                RefreshLeaderboard();
                m_RefreshQueued = false;
            }
        }
    }
    if (m_IsScrolling && m_ScrollToMyPosition) {
        // Capping the timer at m_ScrollTime makes t end at exactly 1, so the last step lands on
        // the target. With a target of 0.4 and a time of 2 s, 0.5 s gives t = 0.25 and position
        // 0.1. A scroll time of 0 avoids the division and jumps straight to the target.
        m_ScrollTimer = std::min(m_ScrollTimer + engine::Time::deltaTime(), m_ScrollTime);
        const float t = m_ScrollTime > 0 ? m_ScrollTimer / m_ScrollTime : 1.0f;
        if (engine::ui::ScrollRect* scroll = m_ScrollRect.get()) {
            const float position = m_NormalisedScrollPos * t;
            if (m_ScrollType == eLeaderboardScrollType::SCROLL_VERTICAL) scroll->setVerticalNormalizedPosition(position);
            else scroll->setHorizontalNormalizedPosition(position);
        }
        if (m_ScrollTimer >= m_ScrollTime) m_IsScrolling = false;
    }
}

// ---------------------------------------------------------------- parts

engine::GameObject* cLeaderboardDisplay::GetItemParent() {
    // Resolved once and then kept; the display's own object stands in when no parent is linked.
    if (!m_AddItemsToObjectTransform) {
        engine::GameObject* parent = m_AddItemsToObject.Get(gameObject());
        m_AddItemsToObjectTransform = parent ? parent : &gameObject();
    }
    return m_AddItemsToObjectTransform.get();
}

void cLeaderboardDisplay::SetRectTransform() {
    engine::GameObject* parent = GetItemParent();
    if (!parent) return;
    m_RectTransform = parent->GetComponent<engine::ui::RectTransform>();
    if (!m_RectTransform) engine::Log::Error("Can not find Rect Transform on " + parent->name());
}

void cLeaderboardDisplay::SetScrollRect() {
    // A linked scroll rect wins; only without one are the children searched.
    if (!m_ScrollRect.Get(gameObject())) m_ScrollRect.Set(GetComponentInChildren<engine::ui::ScrollRect>(true));
}

void cLeaderboardDisplay::AddNewAvatarItem() {
    engine::GameObject* parent = GetItemParent();
    if (m_ItemTemplate.empty() || !parent) {
        engine::Log::Warning("Item Template is null. You must have an avatar item template");
        return;
    }
    engine::GameObject* item = engine::Prefab::Instantiate(m_ItemTemplate, &parent->transform());
    if (!item) {
        engine::Log::Warning("Item Template is null. You must have an avatar item template");
        return;
    }
    // Named by the pool size before the item joins it, so the first one gets the suffix 0.
    item->setName(kItemNamePrefix + std::to_string(m_LeaderboardItems.size()));
    item->transform().SetParent(&parent->transform(), false);
    item->transform().setLocalScale(engine::Vector3::one());
    item->transform().setPosition(engine::Vector3::zero());
    item->transform().setLocalPosition(engine::Vector3::zero());
    // Only an object with a cAvatarDisplay joins the pool; otherwise the pool size stays the same,
    // which GrowPool relies on to stop.
    if (cAvatarDisplay* display = item->GetComponent<cAvatarDisplay>()) {
        m_LeaderboardItems.emplace_back(display);
        display->SetVisible(false);
    }
}

// Adds items until the pool holds n and never shrinks it: what a longer list left over stays
// hidden after ResetLeaderboardItems. Comparing the size before and after each attempt prevents an
// endless loop when AddNewAvatarItem returns without adding anything.
void cLeaderboardDisplay::GrowPool(int n) {
    while (static_cast<int>(m_LeaderboardItems.size()) < n) {
        const size_t before = m_LeaderboardItems.size();
        AddNewAvatarItem();
        if (m_LeaderboardItems.size() == before) return;  // no template: nothing to grow with
    }
}

void cLeaderboardDisplay::ResetLeaderboardItems() {
    for (const auto& item : m_LeaderboardItems) {
        if (cAvatarDisplay* display = item.get()) {
            display->ResetToDefault();
            display->SetVisible(false);
        }
    }
}

void cLeaderboardDisplay::ShowRefreshDisplay(bool show) {
    if (engine::GameObject* refreshing = m_RefreshingDisplay.Get(gameObject())) refreshing->SetActive(show);
}

void cLeaderboardDisplay::ShowFacebookLoginIncentive(bool show) {
    ShowLoginIncentive(m_FacebookLoginIncentiveDisplay, m_FacebookLoginIncentivePosition,
                       eSocialType::SOCIAL_FACEBOOK, show);
}

void cLeaderboardDisplay::ShowGameCenterLoginIncentive(bool show) {
    ShowLoginIncentive(m_GameCenterLoginIncentiveDisplay, m_GameCenterLoginIncentivePosition,
                       eSocialType::SOCIAL_NATIVE, show);
}

void cLeaderboardDisplay::ShowLoginIncentive(engine::ui::ObjectLink<engine::GameObject>& link, int position,
                                             eSocialType service, bool show) {
    engine::GameObject* prompt = link.Get(gameObject());
    if (!prompt) return;
    const cSocialPlayerManager* manager = Manager();
    // With the service already connected the prompt is left as it is; RequestRefresh has hidden
    // both prompts before a refresh gets here.
    if (show && manager && manager->IsConnectedToSocialService(service)) return;
    prompt->SetActive(show);
    if (!show) return;
    if (position <= 0) {
        prompt->transform().SetAsFirstSibling();
        return;
    }
    engine::GameObject* parent = GetItemParent();
    // Counting children only makes sense among siblings, so a prompt placed under another parent
    // is shown where it is.
    if (!parent || prompt->transform().parent() != &parent->transform()) return;
    // After the position-th active child (the prompt itself not counted), else last.
    int active = 0, index = 0;
    // index counts all other children passed so far, active only the visible ones. With A visible,
    // B hidden and C visible, position 2 is reached at C with index 3, which puts the prompt right
    // after C. Leaving the prompt out of the count gives the same result wherever it stood before.
    for (engine::Transform* child : parent->transform().children()) {
        if (child == &prompt->transform()) continue;
        ++index;
        if (child->gameObject().activeSelf() && ++active == position) {
            prompt->transform().SetSiblingIndex(index);
            return;
        }
    }
    prompt->transform().SetAsLastSibling();
}

int cLeaderboardDisplay::GetNumberOfActiveChildren() {
    engine::GameObject* parent = GetItemParent();
    if (!parent) return 0;
    const auto& children = parent->transform().children();
    return static_cast<int>(
        std::count_if(children.begin(), children.end(), [](engine::Transform* c) { return c->gameObject().activeSelf(); }));
}

void cLeaderboardDisplay::AfterRefresh() {
    // Only the first refresh since the display was enabled raises the event; later ones just count
    // up.
    if (++m_RefreshCount == 1) m_AfterRefresh.Raise();
}

// ---------------------------------------------------------------- refreshing

void cLeaderboardDisplay::RequestRefresh(bool force) {
    ResetLeaderboardItems();
    ShowFacebookLoginIncentive(false);
    ShowGameCenterLoginIncentive(false);
    ShowRefreshDisplay(true);
    // A full timer makes the next Update check the services at once instead of after an interval.
    // It does not skip the wait for a service that is still refreshing.
    if (force) m_InitalRefreshRequestTimer = m_TimeBetweenInitialRefreshRequests;
    m_RefreshQueued = true;
    if (m_UpdateFromDatabaseOnRefresh) {
        // Asks the platform's agent for new scores as well; a name it has no leaderboard for is
        // passed over.
        NativeSocialAgent& agent = cNativeSocial::Agent();
        if (auto leaderboard = agent.GetLeaderboardWithName(
                m_LeaderboardName, false, cNativeSocialManager::eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY))
            agent.GetLeaderboardScores(leaderboard);
    }
}

void cLeaderboardDisplay::RefreshLeaderboard() {
    cSocialPlayerManager* manager = Manager();
    if (!manager) {
        ResetLeaderboardItems();
        return;
    }
    // Sorting comes first because the items are filled by index in the manager's order. Both sorts
    // pass ME_FIRST for equal results.
    if (m_DisplayType == eLeaderboardDisplayType::WEEKLY_SCORES)
        manager->SortListByScore(m_LeaderboardName, m_HistoryIndex, eEqualResult::ME_FIRST);
    else
        manager->SortListByAllTimeHighScore(m_LeaderboardName, eEqualResult::ME_FIRST);
    const int n = manager->GetNumberOfSocialPlayersForSocialService(m_SocialTypes);
    GrowPool(n);
    // Clears the whole pool, new items included, so items beyond the new player count do not keep
    // showing earlier players.
    ResetLeaderboardItems();
    PopulateLeaderboard(n);
    PositionLeaderboardItems();
    ShowFacebookLoginIncentive(true);
    ShowGameCenterLoginIncentive(true);
    AfterRefresh();
    if (m_ScrollToMyPosition) ScrollToPosition(n, m_MyPosition);
}

void cLeaderboardDisplay::PopulateLeaderboard(int numDisplayItemsNeeded) {
    m_NumActiveItems = 0;
    const cSocialPlayerManager* manager = Manager();
    if (!manager) return;
    for (int i = 0; i < numDisplayItemsNeeded && i < static_cast<int>(m_LeaderboardItems.size()); ++i) {
        cAvatarDisplay* item = m_LeaderboardItems[static_cast<size_t>(i)].get();
        const std::shared_ptr<cSocialPlayer> player = manager->GetPlayerAtIndexForSocialService(i, m_SocialTypes);
        // A skipped index leaves its item hidden and is not counted in m_NumActiveItems; the items
        // after it keep their own index and rank.
        if (!item || !player) continue;
        // The first listed service but SOCIAL_SELF that the player has; else the first listed.
        eSocialType shown = m_SocialTypes.front();
        // With SOCIAL_SELF, SOCIAL_FACEBOOK and SOCIAL_NATIVE listed, a player who has only the
        // native service is shown with SOCIAL_NATIVE, and one with neither of the last two with
        // SOCIAL_SELF.
        for (eSocialType t : m_SocialTypes) {
            if (t != eSocialType::SOCIAL_SELF && player->IsConnectedToSocialService(t)) {
                shown = t;
                break;
            }
        }
        item->SetVisible(true);
        // The rank shown is the index plus one, counted among the players of the listed services
        // only.
        item->ChangeSocialPlayer(player, shown, i + 1, m_DisplayType, m_LeaderboardName, m_HistoryIndex);
        ++m_NumActiveItems;
        if (player == manager->GetMe()) m_MyPosition = i;
    }
}

void cLeaderboardDisplay::PositionLeaderboardItems() {
    if (m_UseAutoLayout) return;
    engine::GameObject* parent = GetItemParent();
    if (!m_RectTransform) SetRectTransform();
    engine::ui::RectTransform* rect = m_RectTransform.get();
    if (!parent || !rect) return;
    // Uses the count PopulateLeaderboard has just set, so the content is sized for the items shown
    // and not for the whole pool.
    const float active = static_cast<float>(m_NumActiveItems);
    const engine::Vector2 size = rect->sizeDelta();
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 step{0, 0, 0};
    if (m_ScrollType == eLeaderboardScrollType::SCROLL_HORIZONTAL) {
        rect->setSizeDelta({m_ItemWidth * active + m_FirstItemPos, size.y});
        step.x = m_ItemWidth;
    } else {
        // Five items of height 80 with a first position of 10 give 5 * 80 + 2 * 10 = 420.
        rect->setSizeDelta({size.x, m_ItemHeight * active + 2 * m_FirstItemPos});
        // Moves the first item down by half its height when the vertical anchors coincide, and not
        // at all when they span the full height. With height 80 and first position 10 that is 10 -
        // 40 = -30 or 10; each further child sits 80 lower.
        position.y = m_FirstItemPos +
                     (1 - std::fabs(rect->anchorMax().y - rect->anchorMin().y)) * m_ItemHeight * -0.5f;
        step.y = -m_ItemHeight;
    }
    // Each child takes a step in sibling order, hidden ones included.
    for (engine::Transform* child : parent->transform().children()) {
        child->setLocalScale(engine::Vector3::one());
        child->setLocalPosition(position);
        position += step;
    }
}

void cLeaderboardDisplay::ScrollToPosition(int numDisplayItemsNeeded, int leaderboardItemPosition) {
    // The last item maps to exactly 1, which the plain ratio would not reach: of 10 items, index 9
    // gives 1 and not 0.9, index 4 gives 0.4 and index 0 gives 0. A single item is also the last
    // one and gives 1.
    if (numDisplayItemsNeeded == leaderboardItemPosition + 1) m_NormalisedScrollPos = 1;
    else if (numDisplayItemsNeeded > 0 && leaderboardItemPosition > 0)
        m_NormalisedScrollPos = static_cast<float>(leaderboardItemPosition) / static_cast<float>(numDisplayItemsNeeded);
    else m_NormalisedScrollPos = 0;
    m_ScrollTimer = 0;
    m_IsScrolling = true;
}

JETRACE_COMPONENT(cLeaderboardDisplay)

}  // namespace Brakken::BKSocial
