/*
 * Stages the search for opponents and then starts the race. OnEnable fills in the objective,
 * resets the rows and picks the first state; Step then reveals one opponent per interval, waits,
 * and hands over to the game manager. Row 0 is the player, and rows 1 and 2 match the AI slots. A
 * boss race or a race without opponents goes straight to the final wait. m_fTimer is shared by all
 * the states and starts again from 0 at each reveal.
 */
#include "presentation/hud/cRaceEntryScreen.h"

#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/hud/cRaceEntryPlayerList.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "social/leagues/cMultiplayerManager.h"

JETRACE_COMPONENT(cRaceEntryScreen)

using Enums::eAIPlayers;

void cRaceEntryScreen::DeclareFields(engine::FieldTable<cRaceEntryScreen>& f) {
    using S = cRaceEntryScreen;
    f.Add("m_PlayerList", &S::m_PlayerList);
    f.Add("m_SearchingText", &S::m_SearchingText);
    f.Add("m_RaceObjectiveText", &S::m_RaceObjectiveText);
    f.Add("m_ObjectiveDescription", &S::m_ObjectiveDescription);
    f.Add("m_RewardAmount", &S::m_RewardAmount);
    f.Add("m_ObjectiveReward", &S::m_ObjectiveReward);
    f.Add("m_ObjectiveIcon", &S::m_ObjectiveIcon);
    f.Add("m_fWaitDurationAfterMatchComplete", &S::m_fWaitDurationAfterMatchComplete);
}

// Resolves the links that the other methods read with get(). OnEnable calls it too, so the page
// works even if it is enabled first.
void cRaceEntryScreen::OnAwake() {
    engine::GameObject& self = gameObject();
    for (auto& row : m_PlayerList) row.Get(self);
    for (auto* link : {&m_SearchingText, &m_ObjectiveReward}) link->Get(self);
    for (auto* link : {&m_RaceObjectiveText, &m_ObjectiveDescription, &m_RewardAmount}) link->Get(self);
    m_ObjectiveIcon.Get(self);
}

cRaceEntryPlayerList* cRaceEntryScreen::Row(size_t i) const { return i < m_PlayerList.size() ? m_PlayerList[i].get() : nullptr; }

// All rows are emptied before row 0 is filled, so no opponent from the last race remains. NOT_SET
// asks for the player's own data.
void cRaceEntryScreen::ResetNames() {
    for (auto& row : m_PlayerList)
        if (cRaceEntryPlayerList* r = row.get()) r->SetInactive();
    if (cRaceEntryPlayerList* player = Row(0))
        if (const cMultiplayerManager* mp = Main::MultiplayerManager.get()) player->SetActive(mp->GetPlayerData(eAIPlayers::NOT_SET));
}

void cRaceEntryScreen::OnEnable() {
    OnAwake();
    ResetNames();
    m_fTimer = 0;
    m_State = eState::GET_AI_1_DATA;
    const auto show = [](engine::ui::ObjectLink<engine::GameObject>& link, bool on) {
        if (engine::GameObject* g = link.get()) g->SetActive(on);
    };
    show(m_SearchingText, true);
    const cRaceManager* race = Main::RaceManager.get();
    if (race) {
        const Enums::eRaceObjective objective = race->GetRaceObjective();
        if (engine::ui::Text* t = m_RaceObjectiveText.get()) t->setText(race->GetObjectiveName(objective));
        if (engine::ui::Text* t = m_ObjectiveDescription.get()) t->setText(race->GetObjectiveDescription(objective));
        if (engine::ui::Image* i = m_ObjectiveIcon.get()) i->setSprite(race->GetObjectiveIcon(objective));
        const int reward = race->GetObjectiveReward(objective);
        if (engine::ui::Text* t = m_RewardAmount.get()) t->setText(std::to_string(reward));
        // A reward of 0 hides the whole reward element instead of showing a zero.
        show(m_ObjectiveReward, reward != 0);
    }
    const cAIManager* ai = Main::AIManager.get();
    // Without an AI manager the count is 0, which is handled like a race without opponents.
    const int active = ai ? ai->m_nActivePlayers : 0;
    // The boss is shown at once in row 1 and the search is skipped; the early return keeps the row
    // logic below from showing further rows again.
    if (race && race->IsBossRaceActive()) {
        Reveal(1);
        for (size_t i = 2; i < m_PlayerList.size(); ++i)
            if (cRaceEntryPlayerList* r = Row(i)) r->gameObject().SetActive(false);
        show(m_SearchingText, false);
        m_State = eState::STARTING_RACE;
        return;
    }
    // Row i needs at least i opponents: with 1 active row 2 is hidden, with 2 it is shown. This
    // also brings back rows that a boss race hid.
    for (size_t i = 2; i < m_PlayerList.size(); ++i)
        if (cRaceEntryPlayerList* r = Row(i)) r->gameObject().SetActive(active >= static_cast<int>(i));
    if (active == 0) {
        show(m_SearchingText, false);
        m_State = eState::STARTING_RACE;
    }
}

// Makes the racer visible in the race and fills its row together, so page and track agree. Slot 1
// is AI_1 and any other value AI_2.
void cRaceEntryScreen::Reveal(int slot) {
    const eAIPlayers who = slot == 1 ? eAIPlayers::AI_1 : eAIPlayers::AI_2;
    if (const cAIManager* ai = Main::AIManager.get())
        if (cPlayerController* racer = ai->GetAIPlayerController(who)) racer->SetPlayerVisible(true);
    if (cRaceEntryPlayerList* row = Row(static_cast<size_t>(slot)))
        if (const cMultiplayerManager* mp = Main::MultiplayerManager.get()) row->SetActive(mp->GetPlayerData(who));
}

void cRaceEntryScreen::Update() {
    // Time spent in a page transition does not count, so the first reveal is not used up before
    // the page can be seen.
    if (const cUIManager* ui = Main::UIManager.get(); ui && ui->IsTransitioning()) return;
    Step(engine::Time::deltaTime());
}

void cRaceEntryScreen::Step(float dt) {
    m_fTimer += dt;
    if (m_State == eState::GET_AI_1_DATA || m_State == eState::GET_AI_2_DATA) {
        if (m_fTimer <= REVEAL_INTERVAL) return;
        const int slot = m_State == eState::GET_AI_1_DATA ? 1 : 2;
        Reveal(slot);
        m_fTimer = 0;
        const cAIManager* ai = Main::AIManager.get();
        // With 2 opponents, slot 1 passes (1 < 2) and slot 2 does not, so the wait follows the
        // second reveal; with 1 opponent it follows the first.
        if (ai && slot < ai->m_nActivePlayers) {
            m_State = eState::GET_AI_2_DATA;
        } else {
            // The timer was cleared just above, so the wait is measured from the last reveal.
            m_State = eState::STARTING_RACE;
            if (engine::GameObject* g = m_SearchingText.get()) g->SetActive(false);
        }
    } else if (m_State == eState::STARTING_RACE && m_fTimer > m_fWaitDurationAfterMatchComplete) {
        if (cGameManager* game = Main::GameManager.get()) game->StartState(cGameManager::LEVEL_STARTING);
        // No branch handles DONE, so the race is started once and Step stays idle until OnEnable
        // sets a new state.
        m_State = eState::DONE;
    }
}
