/*
 * Fills in the steps that cLeaderboardScreenBase leaves open, for the island leagues and their
 * trophy. During a showing the base asks for LeagueSize, then calls AfterInitPanels and
 * AfterShowing; ArrivalState follows only when a scroll ends. The flag
 * m_b1stPlaceLeaderboardSequence links them: AfterInitPanels reads it and ArrivalState uses it up.
 */
#include "social/leagues/cLeaderboardScreen.h"

#include "core/Main.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "progression/cMetagameManager.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/common/TessarUserPrefs.h"
#include "publisher/plugin/TessarPluginManage.h"

using Enums::eIsland;

void cLeaderboardScreen::Register() {
    Main::LeaderboardScreen = this;
    Main::ClassInitialised(this);
}

const char* cLeaderboardScreen::TitleTerm(eIsland league) {
    switch (league) {
        case eIsland::SELVA: return "UI/RESULTS/SelvasLeague";
        case eIsland::BORUN: return "UI/RESULTS/BorunsLeague";
        case eIsland::PIMLO: return "UI/RESULTS/PimlosLeague";
        case eIsland::TAVI: return "UI/RESULTS/TavisLeague";
        default: return "UI/RESULTS/RukosLeague";
    }
}

// A size of 0 leaves no valid standing, so UpdatePanelData hides the opponents' panels.
int cLeaderboardScreen::LeagueSize() const {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    return metagame && m_League != Enums::eIsland::NONE ? metagame->m_LeagueData.GetLeagueSize(m_League) : 0;
}

void cLeaderboardScreen::AfterShowing() {
    if (engine::ui::Text* title = m_TitleText.Get(gameObject())) title->setTerm(TitleTerm(m_League));
    // Counts showings of this page: with nothing stored the first one reports 1.
    const int count = TessarUserPrefs::GetInt("normalfinish", 0) + 1;
    TessarSingleton<TessarPluginManage>::Instance().AddTrackingEvent("NormalMode", "normalfinish", count);
    TessarUserPrefs::SetInt("normalfinish", count);
}

void cLeaderboardScreen::AfterInitPanels() {
    engine::GameObject& self = gameObject();
    // The player's panel still holds the old standing here. First place without a pending sequence
    // means the trophy was won earlier; otherwise the prize stays visible for the clip.
    const bool held = PlayerPanel().LeaguePosition() == 1 && !m_b1stPlaceLeaderboardSequence;
    if (engine::GameObject* collected = m_CollectedTrophyHolder.Get(self)) collected->SetActive(held);
    if (engine::GameObject* prize = m_PrizePanel.Get(self)) prize->SetActive(!held);
}

cLeaderboardScreenBase::eLeaderboardStates cLeaderboardScreen::ArrivalState() {
    if (!m_b1stPlaceLeaderboardSequence) return eLeaderboardStates::NONE;
    m_b1stPlaceLeaderboardSequence = false;
    // Tells the next Show to bring the trophy back from the centre to its panel.
    m_bPrizeAnimTriggered = true;
    if (engine::Animation* clip = m_PrizeAnimation.Get(gameObject())) clip->Play(PRIZE_CLIP);
    return eLeaderboardStates::PRIZE;
}

JETRACE_COMPONENT(cLeaderboardScreen)
JETRACE_ANIMATION_EVENT(cLeaderboardScreen, ReparentPrizeTrophyToCentre)
JETRACE_ANIMATION_EVENT(cLeaderboardScreen, EnableTapToContinue)
