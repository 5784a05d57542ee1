/*
 * Scrolls a short column of reused panels past a player panel that stays in place, until the
 * player's number reaches the new standing. SetupPlayerLeaguePosition must come before the page is
 * enabled, because OnEnable runs Show, which lays out the panels around the old standing and
 * starts the state machine in Update. Two timed states lead to MovePanels, and the subclass's
 * ArrivalState chooses how it ends. Each panel's standing, height and distance to the player must
 * change together, and the country codes are kept by panel index for the flag manager.
 */
#include "social/leagues/cLeaderboardScreenBase.h"

#include <cmath>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/title/cTitleScreen.h"
#include "social/leagues/cInfiniteLeagueData.h"
#include "social/leagues/cLeaderboardTapToContinue.h"
#include "social/profile/cCountryFlagManager.h"
#include "social/profile/cPlayerSettingsHelper.h"

using State = cLeaderboardScreenBase::eLeaderboardStates;

namespace {
int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Null when the child or its component is absent; the users of these references check for that, so
// a panel may lack a score or a flag.
template <class T>
T* ChildComponent(engine::Transform& panel, std::string_view path) {
    engine::Transform* child = panel.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- panels

void cLeaderboardScreenBase::cPanel::SetLeaguePosition(int position) {
    // The number and its text change together here, so the label cannot fall behind the standing
    // that the scrolling logic compares.
    m_nLeaguePosition = position;
    if (engine::ui::Text* text = m_PositionText.get()) text->setText(std::to_string(position));
}

float cLeaderboardScreenBase::cPanel::Y() const {
    const engine::ui::RectTransform* rect = m_RectTransform.get();
    return rect ? rect->anchoredPosition().y : 0.f;
}

float cLeaderboardScreenBase::cPanel::X() const {
    const engine::ui::RectTransform* rect = m_RectTransform.get();
    return rect ? rect->anchoredPosition().x : 0.f;
}

// Takes x as well because the anchored position is set as a whole; MovePanels passes the panel's
// own x, InitPanels that of the first panel.
void cLeaderboardScreenBase::cPanel::SetY(float x, float y) {
    if (engine::ui::RectTransform* rect = m_RectTransform.get()) rect->setAnchoredPosition({x, y});
}

// ---------------------------------------------------------------- creation

void cLeaderboardScreenBase::Awake() { Initialise(); }
void cLeaderboardScreenBase::OnAwake() { Initialise(); }

// Reached from Awake, OnAwake and OnEnable, whichever comes first. The flag is set before
// Register, so a call coming back in from there returns at once.
void cLeaderboardScreenBase::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Register();
    engine::GameObject& self = gameObject();
    if (engine::GameObject* holder = m_PanelHolder.Get(self)) {
        engine::Transform& column = holder->transform();
        // The children's order becomes the panels' index order. The layout counts on them running
        // from top to bottom at even distances.
        for (int i = 0; i < column.childCount(); ++i) {
            engine::Transform& t = *column.GetChild(i);
            cPanel panel;
            panel.m_bIsPlayerPanel = t.gameObject().name() == "PlayerPanel";
            panel.m_RectTransform = t.gameObject().GetComponent<engine::ui::RectTransform>();
            panel.m_PositionText = ChildComponent<engine::ui::Text>(t, "Position");
            panel.m_NameText = ChildComponent<engine::ui::Text>(t, "Name");
            panel.m_ScoreText = ChildComponent<engine::ui::Text>(t, "Score");
            panel.m_Flag = ChildComponent<engine::ui::Image>(t, "FlagHolder/Flag");
            if (engine::Transform* flagHolder = t.Find("FlagHolder")) panel.m_FlagHolder = &flagHolder->gameObject();
            m_Panels.push_back(panel);
        }
    }
    m_nPanelsArrayLength = static_cast<int>(m_Panels.size());
    // One code per panel; the flag getters index this list without a range check, so it must keep
    // the panels' size.
    m_PanelCountryCodes.assign(m_Panels.size(), HIDDEN_PANEL_CODE);
    for (int i = 0; i < m_nPanelsArrayLength; ++i)
        if (m_Panels[static_cast<size_t>(i)].m_bIsPlayerPanel) {
            m_nPlayerPanelIndex = i;
            break;
        }
    if (m_nPanelsArrayLength >= 2) {
        m_fPanelSpacing = m_Panels[0].Y() - m_Panels[1].Y();
        // The bounds reach half a spacing beyond the outer panels, so their distance is the panel
        // count times the spacing. With 7 panels from y 0 down to -600, the spacing is 100 and the
        // bounds are -650 and 50, 700 apart. MovePanels relies on this to wrap a panel without
        // leaving a gap.
        m_fPanelBounds = {m_Panels.back().Y() - m_fPanelSpacing * 0.5f, m_Panels.front().Y() + m_fPanelSpacing * 0.5f};
    }
    RegisterFlagCluster();
}

// The panels' flag cluster, once the flag manager exists (the game manager makes it at its
// creation, which may come after the pages'): every showing tries again.
void cLeaderboardScreenBase::RegisterFlagCluster() {
    if (m_bFlagClusterRegistered) return;
    cCountryFlagManager* flags = Main::CountryFlags.get();
    if (!flags) return;
    m_bFlagClusterRegistered = true;
    // The callbacks hold an object reference in place of a raw this pointer, because the flag
    // manager keeps them and may outlive the page. Once the page is gone, the getters give empty
    // strings and the setter does nothing.
    const engine::ObjectRef<cLeaderboardScreenBase> page(this);
    cCountryFlagManager::cCluster cluster;
    cluster.count = m_nPanelsArrayLength;
    cluster.owner = engine::ObjectRef<engine::Object>(this);
    cluster.codeGetter = [page](int i) { return page ? page->m_PanelCountryCodes[static_cast<size_t>(i)] : std::string(); };
    cluster.spriteGetter = [page](int i) {
        const engine::ui::Image* flag = page ? page->m_Panels[static_cast<size_t>(i)].m_Flag.get() : nullptr;
        return flag ? flag->sprite() : std::string();
    };
    cluster.spriteSetter = [page](int i, const std::string& sprite) {
        if (engine::ui::Image* flag = page ? page->m_Panels[static_cast<size_t>(i)].m_Flag.get() : nullptr) flag->setSprite(sprite);
    };
    flags->AddCluster(std::move(cluster));
}

// Only stores the values. The panels follow at the next Show, so a call on a page already showing
// does not lay them out again.
void cLeaderboardScreenBase::SetupPlayerLeaguePosition(Enums::eIsland league, int nOldPosition, int nNewPosition) {
    m_League = league;
    m_nOldLeaguePosition = nOldPosition;
    m_nNewLeaguePosition = nNewPosition;
}

// ---------------------------------------------------------------- shown and hidden

void cLeaderboardScreenBase::OnEnable() {
    Initialise();
    RegisterFlagCluster();
    Show();
}

void cLeaderboardScreenBase::Show() {
    ++m_nShowings;
    engine::GameObject& self = gameObject();
    BeforeShowing();
    const auto* record = Main::SaveDataPlayer();
    const bool bossDefeated = record && record->RecentDefeatedBoss() != Enums::eIsland::NONE;
    // Without a save record the page counts as locked. A recently defeated boss locks it too, even
    // with the tutorial step complete, and shows the overlay as well.
    const bool unlocked = record && record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02) && !bossDefeated;
    if (engine::GameObject* locked = m_Locked.Get(self)) locked->SetActive(!unlocked);
    if (engine::GameObject* overlay = m_LockedOverlay.Get(self)) overlay->SetActive(bossDefeated);
    // An earlier showing left the trophy in the centre; it goes back under its panel and its timer
    // restarts, so that the sequence can play again.
    if (m_bPrizeAnimTriggered) {
        m_bPrizeAnimTriggered = false;
        ReparentPrizeTrophyToPanel();
        m_fPrizeTrophyLerpTimer = 0;
    }
    // Must be set before InitPanels, which hides the panels whose standing lies beyond it.
    m_nMaxPosition = LeagueSize();
    InitPanels();
    // The speed depends on the number of places, not the direction: from 10 to 7 and from 7 to 10
    // both evaluate the curve at 3.
    m_fPanelMoveSpeed = m_MoveSpeedFromDistance.Evaluate(static_cast<float>(std::abs(m_nNewLeaguePosition - m_nOldLeaguePosition)));
    if (m_nOldLeaguePosition == m_nNewLeaguePosition) {
        m_State = State::NONE;
    } else {
        m_State = State::INITIAL_DELAY;
        // The delay must be above zero. Update leaves this state only when a running timer reaches
        // zero; with no timer it would go idle and the scroll would not start.
        m_fStateTimer = m_fInitialDelay;
    }
    // Update switches itself idle when nothing moves, so each showing has to wake it.
    SetUpdateIdle(false);
    AfterShowing();
}

void cLeaderboardScreenBase::OnDisable() {
    if (cLeaderboardTapToContinue* tap = m_TapToContinue.Get(gameObject())) tap->SetEnabled(false);
    // The codes are reset before the flags are synchronised, so the flag manager finds the hidden
    // code for this page's panels. The list keeps its length.
    m_PanelCountryCodes.assign(m_Panels.size(), HIDDEN_PANEL_CODE);
    SynchroniseFlags();
    AfterHidden();
}

void cLeaderboardScreenBase::SynchroniseFlags() {
    if (cCountryFlagManager* flags = Main::CountryFlags.get()) flags->SynchronizeSprites();
}

bool cLeaderboardScreenBase::InfiniteMode() {
    const cTitleScreen* title = Main::TitleScreen.get();
    return title && title->isInfiniteMode;
}

// Fills an opponent's panel from the standing it already holds, so SetLeaguePosition has to come
// first. A standing outside 1 to m_nMaxPosition, such as 0 above the leader, hides the panel and
// leaves its old name and code in place.
void cLeaderboardScreenBase::UpdatePanelData(int index) {
    cPanel& panel = m_Panels[static_cast<size_t>(index)];
    const int position = panel.LeaguePosition();
    const bool shown = position >= 1 && position <= m_nMaxPosition;
    if (engine::ui::RectTransform* rect = panel.m_RectTransform.get())
        if (rect->gameObject().activeSelf() != shown) rect->gameObject().SetActive(shown);
    const cMetagameManager* metagame = Main::MetagameManager.get();
    if (!shown || !metagame) return;
    // The row also depends on the player's current standing, so the player's panel must be up to
    // date before any other panel is filled.
    const int row = RowAt(position, PlayerPanel().LeaguePosition());
    std::string name, code;
    if (InfiniteMode()) {
        const cInfiniteLeagueData& league = metagame->m_InfiniteLeagueData;
        name = league.GetPlayerName(m_League, row);
        code = league.GetPlayerCountryCode(m_League, row);
        if (engine::ui::Text* score = panel.m_ScoreText.get()) score->setText(league.GetPlayerScore(m_League, row));
    } else {
        name = metagame->m_LeagueData.GetPlayerName(m_League, row);
        code = metagame->m_LeagueData.GetPlayerCountryCode(m_League, row);
    }
    if (engine::ui::Text* text = panel.m_NameText.get()) text->setText(name);
    m_PanelCountryCodes[static_cast<size_t>(index)] = code;
}

void cLeaderboardScreenBase::FillPlayerPanel(cPanel& panel) {
    if (engine::ui::Text* name = panel.m_NameText.get()) name->setText(cPlayerSettingsHelper::PlayerName());
    // The code is written by index beside the panel's name; an unknown country becomes an empty
    // string.
    m_PanelCountryCodes[static_cast<size_t>(m_nPlayerPanelIndex)] = VmSDK::getCurrentCountryCode().value_or(std::string());
}

// Lays the column out around the player's panel, which keeps its height and takes the old
// standing. It goes first because the others derive their height, standing and row from it.
void cLeaderboardScreenBase::InitPanels() {
    if (m_Panels.empty()) return;
    const cPlayerSettingsHelper* settings = Main::PlayerSettings.get();
    const bool flags = settings && settings->CanChooseCountry();
    // Negative for a rise in the league, since a better standing is a smaller number: from 10 to 7
    // gives -1.
    m_nDirection = Sign(m_nNewLeaguePosition - m_nOldLeaguePosition);
    cPanel& player = m_Panels[static_cast<size_t>(m_nPlayerPanelIndex)];
    player.SetLeaguePosition(m_nOldLeaguePosition);
    FillPlayerPanel(player);
    if (engine::GameObject* holder = player.m_FlagHolder.get()) holder->SetActive(flags);
    const float playerY = player.Y(), x = m_Panels.front().X();
    for (int i = 0; i < m_nPanelsArrayLength; ++i) {
        if (i == m_nPlayerPanelIndex) continue;
        cPanel& panel = m_Panels[static_cast<size_t>(i)];
        const float y = playerY - static_cast<float>(i - m_nPlayerPanelIndex) * m_fPanelSpacing;
        panel.SetY(x, y);
        // With the player at index 3 and an old standing of 10, panel 0 gets 7 and panel 5 gets
        // 12, two spacings below the player.
        panel.SetLeaguePosition(i + m_nOldLeaguePosition - m_nPlayerPanelIndex);
        panel.m_fDiffToPlayerPanel = playerY - y;
        if (engine::GameObject* holder = panel.m_FlagHolder.get()) holder->SetActive(flags);
        UpdatePanelData(i);
    }
    AfterInitPanels();
    SynchroniseFlags();
}

// ---------------------------------------------------------------- per frame

void cLeaderboardScreenBase::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_fStateTimer > 0) {
        m_fStateTimer -= dt;
        if (m_fStateTimer <= 0) {
            m_fStateTimer = 0;
            if (m_State == State::INITIAL_DELAY) {
                m_State = State::PLAYERPANEL_ANIMATING_UP;
                if (engine::Animator* animator = m_PlayerPanelAnimator.Get(gameObject())) animator->SetBool(ANIM_PLAYERPANEL_UP, true);
                // Like the initial delay, this must be above zero for the next state to be
                // reached.
                m_fStateTimer = m_fPlayerPanelAnimateUpDelay;
            } else if (m_State == State::PLAYERPANEL_ANIMATING_UP) {
                // The state is tested again below, so the panels start to move in this same frame.
                m_State = State::MOVING_PANELS;
            }
        }
    }
    if (m_State == State::MOVING_PANELS) {
        MovePanels();
    } else if (m_State == State::PRIZE) {
        engine::ui::RectTransform* trophy = m_PrizeTrophy.Get(gameObject());
        // The timer waits until the clip has made the trophy active, so the flight starts from its
        // beginning.
        if (trophy && trophy->gameObject().activeInHierarchy()) {
            m_fPrizeTrophyLerpTimer += dt;
            const float t = m_PrizeTrophyLerpCurve.Evaluate(m_fPrizeTrophyLerpTimer);
            // Unclamped, so the curve may carry the trophy past the centre: from x 200, a curve
            // value of 1.1 gives -20.
            trophy->setAnchoredPosition({engine::Mathf::LerpUnclamped(m_PrizeTrophyInitialPosition.x, 0, t),
                                         engine::Mathf::LerpUnclamped(m_PrizeTrophyInitialPosition.y, 0, t)});
        }
    }
    // Nothing moves until the page is shown again.
    if (!(m_fStateTimer > 0) && m_State != State::MOVING_PANELS && m_State != State::PRIZE) SetUpdateIdle(true);
}

// Moves the opponents by one frame. The distance stored in the previous frame decides whether a
// panel is passing the player, and comparing its sign with the new one shows the moment of
// crossing.
void cLeaderboardScreenBase::MovePanels() {
    if (m_Panels.empty()) return;
    cPanel& player = m_Panels[static_cast<size_t>(m_nPlayerPanelIndex)];
    const float playerY = player.Y(), spacing = m_fPanelSpacing;
    const float dt = engine::Time::deltaTime();
    const int count = m_nPanelsArrayLength;
    for (int i = 0; i < count; ++i) {
        if (i == m_nPlayerPanelIndex) continue;
        cPanel& panel = m_Panels[static_cast<size_t>(i)];
        const bool beside = std::fabs(panel.m_fDiffToPlayerPanel) < spacing;
        // For a rise the direction is -1, so y falls and the better-placed opponents come down
        // towards the player.
        float step = dt * m_fPanelMoveSpeed * static_cast<float>(m_nDirection);
        // A passing panel has to cover two spacings, from one side of the player to the other,
        // while the rest cover one. Double speed brings it into the next slot just as they reach
        // theirs, and the column stays even.
        if (beside) step *= 2;
        float y = panel.Y() + step;
        float d = playerY - y;
        if (beside) {
            if (Sign(d) != Sign(panel.m_fDiffToPlayerPanel)) {
                // Passed the player: the two swap positions.
                const int playerPosition = player.LeaguePosition();
                // With the player at 10 and the panel at 9, the player becomes 9 and the panel 10.
                // The panel's name is not refreshed, as it still shows the same opponent.
                player.SetLeaguePosition(panel.LeaguePosition());
                panel.SetLeaguePosition(playerPosition);
            }
            const bool arrived = (m_nDirection > 0 && player.LeaguePosition() >= m_nNewLeaguePosition) ||
                                 (m_nDirection < 0 && player.LeaguePosition() <= m_nNewLeaguePosition);
            // Reaching the standing is not enough: the panel just passed must also be a full
            // spacing away, or the scroll would stop with it overlapping the player. The state
            // test lets the arrival happen once, even if another panel qualifies in the same
            // frame.
            if (std::fabs(d) >= spacing && arrived && m_State == State::MOVING_PANELS) {
                if (engine::Animator* animator = m_PlayerPanelAnimator.Get(gameObject())) animator->SetBool(ANIM_PLAYERPANEL_UP, false);
                m_State = ArrivalState();
                ReactOnResults();
            }
        } else if (y < m_fPanelBounds.x) {
            // A panel leaving at the bottom returns at the top as the next better standing. With 7
            // panels showing 7 to 13, the one at 13 becomes 6.
            panel.SetLeaguePosition(panel.LeaguePosition() - count);
            UpdatePanelData(i);
            // The overshoot is carried over to keep the spacing: with bounds -650 and 50, a panel
            // at -655 reappears at 45.
            y = m_fPanelBounds.y - (m_fPanelBounds.x - y);
            d = playerY - y;
        } else if (y > m_fPanelBounds.y) {
            // The same wrap upwards, for a fall in the league: with 7 panels, the one at 7 becomes
            // 14 and returns at the bottom.
            panel.SetLeaguePosition(panel.LeaguePosition() + count);
            UpdatePanelData(i);
            y = m_fPanelBounds.x + (y - m_fPanelBounds.y);
            d = playerY - y;
        }
        panel.SetY(panel.X(), y);
        panel.m_fDiffToPlayerPanel = d;
    }
    // The last step usually overshoots by part of a frame; this puts the panels exactly on their
    // slots.
    if (m_State == State::NONE) ForcePanelCorrectPositions();
    SynchroniseFlags();
}

// A smaller number is the better standing, so going from 10 to 7 plays the happy reaction.
void cLeaderboardScreenBase::ReactOnResults() const {
    cResultsScreen* results = Main::ResultsScreen.get();
    if (!results) return;
    if (m_nNewLeaguePosition < m_nOldLeaguePosition) results->PlayCharacterHappy();
    else if (m_nNewLeaguePosition > m_nOldLeaguePosition) results->PlayCharacterSad();
    else results->PlayCharacterNeutral();
}

void cLeaderboardScreenBase::ForcePanelCorrectPositions() {
    if (m_Panels.empty()) return;
    const cPanel& player = m_Panels[static_cast<size_t>(m_nPlayerPanelIndex)];
    const float playerY = player.Y();
    for (int i = 0; i < m_nPanelsArrayLength; ++i) {
        if (i == m_nPlayerPanelIndex) continue;
        cPanel& panel = m_Panels[static_cast<size_t>(i)];
        // Derived from the standings, not from the current heights, so no error from the scroll
        // remains. With the player at 7, the panel at 9 lands two spacings below.
        const float y = playerY + static_cast<float>(player.LeaguePosition() - panel.LeaguePosition()) * m_fPanelSpacing;
        panel.SetY(panel.X(), y);
        panel.m_fDiffToPlayerPanel = playerY - y;
    }
    AfterForcedPositions();
}

// ---------------------------------------------------------------- the trophy

void cLeaderboardScreenBase::ReparentPrizeTrophyToPanel() {
    engine::GameObject& self = gameObject();
    engine::ui::RectTransform* trophy = m_PrizeTrophy.Get(self);
    engine::ui::RectTransform* holder = m_PrizeTrophyHolder.Get(self);
    if (!trophy || !holder) return;
    trophy->transform().SetParent(&holder->transform(), false);
    trophy->setAnchoredPosition({0, 0});
}

// Takes the trophy out of its panel for the flight. Its position is read only after the new parent
// is set, because Update moves it from there to 0, 0 in that parent's terms.
void cLeaderboardScreenBase::ReparentPrizeTrophyToCentre() {
    engine::GameObject& self = gameObject();
    engine::ui::RectTransform* trophy = m_PrizeTrophy.Get(self);
    engine::ui::RectTransform* holder = m_PrizeTrophyAwardedHolder.Get(self);
    if (!trophy || !holder) return;
    trophy->transform().SetParent(&holder->transform(), true);
    const engine::Vector2 at = trophy->anchoredPosition();
    m_PrizeTrophyInitialPosition = {at.x, at.y, 0};
}

// OnDisable switches the component off again, so a later showing has to reach this call before a
// tap counts.
void cLeaderboardScreenBase::EnableTapToContinue() {
    if (cLeaderboardTapToContinue* tap = m_TapToContinue.Get(gameObject())) tap->SetEnabled(true);
}
