/*
 * Adapts the shared leaderboard page to infinite mode by overriding the base class's hooks. The
 * player's panel shows the run's distance instead of the base score, and the league size comes
 * from the infinite league data. Once the forced positions are set, the best-distance marker is
 * hung on a matching panel and the results screen's coin animation is started; hiding the page
 * takes the marker away again.
 */
#include "social/leagues/cInfiniteLeaderboardScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/cMetagameManager.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/common/TessarUserPrefs.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "social/leagues/cInfiniteLeagueData.h"

void cInfiniteLeaderboardScreen::Register() {
    Main::InfiniteLeaderboardScreen = this;
    Main::ClassInitialised(this);
}

void cInfiniteLeaderboardScreen::SetPlayer100Test(bool last) {
    m_bPlayerAt100OrBeyond = last;
    // The panels may not be built yet when the standing arrives, and PlayerPanel needs them.
    if (m_Panels.empty()) Initialise();
    if (!m_Panels.empty())
        if (engine::ui::Text* position = PlayerPanel().m_PositionText.get()) position->gameObject().SetActive(!last);
    if (engine::GameObject* marker = playerText100.Get(gameObject())) marker->SetActive(last);
}

int cInfiniteLeaderboardScreen::LeagueSize() const {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    // Without a metagame manager or a league the size is 0.
    return metagame && m_League != Enums::eIsland::NONE ? metagame->m_InfiniteLeagueData.GetLeagueSize(m_League) : 0;
}

void cInfiniteLeaderboardScreen::BeforeShowing() {
    if (engine::ui::Canvas* canvas = gameObject().GetComponent<engine::ui::Canvas>()) canvas->setSortingOrder(SORTING_ORDER);
    m_fInitialDelay = INITIAL_DELAY;
}

void cInfiniteLeaderboardScreen::AfterShowing() {
    if (engine::ui::Text* title = m_TitleText.Get(gameObject())) {
        title->setTerm("");
        title->setText(TITLE);
    }
    // The count includes this showing: a stored 0 is reported and saved as 1.
    const int count = TessarUserPrefs::GetInt("speedfinish", 0) + 1;
    TessarSingleton<TessarPluginManage>::Instance().AddTrackingEvent("SpeedMode", "speedfinish", count);
    TessarUserPrefs::SetInt("speedfinish", count);
}

void cInfiniteLeaderboardScreen::FillPlayerPanel(cPanel& panel) {
    // The base fills the panel first, so that the distance replaces its score text.
    cLeaderboardScreenBase::FillPlayerPanel(panel);
    const auto* record = Main::SaveDataPlayer();
    if (engine::ui::Text* score = panel.m_ScoreText.get()) score->setText(std::to_string(record ? record->RaceDistance() : 0));
}

void cInfiniteLeaderboardScreen::AfterForcedPositions() {
    if (!InfiniteMode()) return;
    SetBestOfHistoryPosition();
    if (cResultsScreen* results = Main::ResultsScreen.get()) results->DelayPlayCoinAnim();
}

void cInfiniteLeaderboardScreen::SetBestOfHistoryPosition() {
    const auto* record = Main::SaveDataPlayer();
    const Enums::eIsland island = record ? record->IslandSelected() : m_League;
    const std::string best = std::to_string(cInfiniteLeagueData::BestDistance(island));
    engine::GameObject* marker = bestOfHistory.Get(gameObject());
    // Scores are compared as text. A panel without a score text gives an empty string, which
    // cannot equal the best, as that is a decimal number.
    auto scoreOf = [](const cPanel& p) {
        const engine::ui::Text* score = p.m_ScoreText.get();
        return score ? score->text() : std::string();
    };
    for (const cPanel& panel : m_Panels) {
        if (scoreOf(panel) != best) continue;
        const cPanel& target = scoreOf(PlayerPanel()) == scoreOf(panel) ? PlayerPanel() : panel;
        const engine::ui::Text* position = target.m_PositionText.get();
        if (!marker || !position) return;
        marker->SetActive(true);
        engine::Transform& t = marker->transform();
        // The marker joins the position text's parent, so both local positions share one space:
        // text at (10, 0) puts the marker at (155, 70).
        t.SetParent(position->transform().parent(), false);
        t.setLocalScale({1, 1, 1});
        const engine::Vector3 at = position->transform().localPosition();
        t.setLocalPosition({at.x + BEST_MARKER_X, at.y + BEST_MARKER_Y, 0});
        return;
    }
}

void cInfiniteLeaderboardScreen::AfterHidden() {
    // Hidden here because SetBestOfHistoryPosition leaves the marker untouched when no panel
    // matches.
    if (engine::GameObject* marker = bestOfHistory.Get(gameObject())) marker->SetActive(false);
}

JETRACE_COMPONENT(cInfiniteLeaderboardScreen)
