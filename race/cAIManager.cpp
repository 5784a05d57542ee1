/*
 * Runs the AI racers by slot: brains enter through RegisterAIPlayer, StartRace sets who takes part
 * and resets the lanes, StartRacing sends the opponents off, and Update steers until StopRacing.
 * Slots 0 and 1 are the opponents and slot 2 the autopilot's; brain and racer share an index.
 * StartRace has to precede StartRacing, because the opponent loops run up to the count it stores.
 */
#include "race/cAIManager.h"

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "race/cAI.h"
#include "race/cPlayerController.h"
#include "race/cRaceManager.h"

using Enums::eAIPlayers;
using Enums::eFTUETypes;

void cAIManager::DeclareFields(engine::FieldTable<cAIManager>& f) {
    f.Add("m_bNoRandomness", &cAIManager::m_bNoRandomness);
    f.Add("m_fMaxDistanceAheadOfHuman", &cAIManager::m_fMaxDistanceAheadOfHuman);
    f.Add("m_StartingXPositions", &cAIManager::m_StartingXPositions);
    f.Add("m_fMaxTiltDistance", &cAIManager::m_fMaxTiltDistance);
    f.Add("m_fSmoothingSpeed", &cAIManager::m_fSmoothingSpeed);
}

void cAIManager::Awake() {
    Main::AIManager = this;
    Main::ClassInitialised(this);
    // Each outcome is added with the same number, so the bag favours none.
    for (int outcome : {GREAT_START, GOOD_START, LATE_START}) m_SpeedStartShuffleBag.Add(outcome, 5);
}

void cAIManager::RegisterAIPlayer(cAI& brain) {
    cPlayerController* racer = brain.m_PlayerController.get();
    if (!racer) return;
    const int slot = Slot(racer->m_AIPlayer);
    // Keeps the array index in range; a racer with another m_AIPlayer value is left out. A second
    // brain for a slot replaces the first.
    if (slot < 0 || slot >= SLOTS) return;
    m_AIPlayers[static_cast<size_t>(slot)] = &brain;
    m_PlayerControllers[static_cast<size_t>(slot)] = racer;
}

cAI* cAIManager::LiveBrain(int slot) const {
    cAI* brain = m_AIPlayers[static_cast<size_t>(slot)].get();
    // A brain due for destruction may still be reachable through its reference, so it counts as
    // absent already.
    return brain && !brain->IsDestroyRequested() ? brain : nullptr;
}

cAI* cAIManager::GetAIPlayer(eAIPlayers player) const {
    const int slot = Slot(player);
    return slot >= 0 && slot < SLOTS ? LiveBrain(slot) : nullptr;
}

cPlayerController* cAIManager::GetAIPlayerController(eAIPlayers player) const {
    const int slot = Slot(player);
    // Unlike GetAIPlayer this tests no destroy request, and it can return a racer whose brain is
    // gone.
    return slot >= 0 && slot < SLOTS ? m_PlayerControllers[static_cast<size_t>(slot)].get() : nullptr;
}

void cAIManager::StartRace(int numberOfEnemies) {
    m_nActivePlayers = numberOfEnemies;
    // With one enemy, slot 0 is activated (1 > 0) and slot 1 deactivated (1 > 1 is false). The
    // autopilot's slot is not touched.
    for (int slot = 0; slot < 2; ++slot)
        if (cAI* brain = LiveBrain(slot)) brain->gameObject().SetActive(numberOfEnemies > slot);
    ResetAI();
}

void cAIManager::ResetAI() {
    for (int slot = 0; slot < SLOTS; ++slot) {
        cAI* brain = LiveBrain(slot);
        if (!brain) continue;
        const float x = m_StartingXPositions[static_cast<size_t>(slot)];
        brain->Reset(x);
        // The cast drops any fraction: -2, 2 and 0 pass unchanged, but 2.5 would put the racer at
        // 2 while its brain kept 2.5.
        if (cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get())
            racer->ResetPlayer(static_cast<int>(x));
    }
}

void cAIManager::StartRacing() {
    m_bRacing = true;
    // The limit of 2 keeps a larger count from reaching the autopilot's slot.
    for (int slot = 0; slot < m_nActivePlayers && slot < 2; ++slot)
        if (cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get()) racer->StartRacing();

    // Until the introduction is complete nobody gets a speed start, the autopilot included.
    if (!GameQueries::FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) return;
    cPlayerController* ai1 = GetAIPlayerController(eAIPlayers::AI_1);
    cPlayerController* ai2 = GetAIPlayerController(eAIPlayers::AI_2);
    if (GameQueries::FTUEComplete(eFTUETypes::SPEED_START) && GameQueries::FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) {
        int first = m_SpeedStartShuffleBag.GetNext();
        int second = m_SpeedStartShuffleBag.GetNext();
        // The two opponents never both get a great start.
        for (int redraw = 0; first == GREAT_START && second == GREAT_START; ++redraw) {
            // Each redraw replaces both outcomes. The check comes before drawing, so after the
            // first pair eight more are drawn; if the last is still great and great, the second
            // becomes good and the loop is sure to end.
            if (redraw == MAX_GREAT_REDRAWS) {
                second = GOOD_START;
                break;
            }
            first = m_SpeedStartShuffleBag.GetNext();
            second = m_SpeedStartShuffleBag.GetNext();
        }
        GiveSpeedStart(ai1, first);
        GiveSpeedStart(ai2, second);
    } else {
        // While either tutorial is open both opponents start alike, and the bag is not drawn from.
        GiveSpeedStart(ai1, GOOD_START);
        GiveSpeedStart(ai2, GOOD_START);
    }
    if (m_bAutoPlay) GiveSpeedStart(GetAIPlayerController(eAIPlayers::AI_3), GREAT_START);
}

void cAIManager::GiveSpeedStart(cPlayerController* racer, int outcome) {
    // Lets callers pass an empty slot's null straight on.
    if (!racer) return;
    if (outcome == GREAT_START) racer->SpeedStart_Great();
    else if (outcome == GOOD_START) racer->SpeedStart_Good();
    else racer->SpeedStart_Late();
}

// Stops the opponents that StartRacing started, as long as m_nActivePlayers has not changed in
// between. The autopilot's racer is not stopped here.
void cAIManager::StopRacing() {
    m_bRacing = false;
    for (int slot = 0; slot < m_nActivePlayers && slot < 2; ++slot)
        if (cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get()) racer->StopRacing();
}

void cAIManager::Update() {
    if (!m_bRacing) return;
    const cRaceManager* race = Main::RaceManager.get();
    // May be null; it is then handed on as null to the opponents' distance calls, and the human's
    // own call is skipped.
    cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    for (int slot = 0; slot < m_nActivePlayers && slot < 2; ++slot) {
        cAI* brain = LiveBrain(slot);
        cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get();
        if (!brain || !racer) continue;
        racer->SetTarget(brain->DecideTarget(racer->GetSpeed()));
        // 1 - slot is the other opponent: 1 for slot 0, 0 for slot 1. It is passed even when only
        // one opponent takes part.
        racer->CalculateDistanceFromOtherPlayers(human, m_PlayerControllers[static_cast<size_t>(1 - slot)].get());
    }
    if (human)
        human->CalculateDistanceFromOtherPlayers(m_PlayerControllers[0].get(), m_PlayerControllers[1].get());
    // Slot 2 gets only a target here, outside the opponents' loop, so the autopilot also steers in
    // a race with no opponents.
    if (m_bAutoPlay) {
        cAI* autopilot = LiveBrain(2);
        cPlayerController* racer = m_PlayerControllers[2].get();
        if (autopilot && racer) racer->SetTarget(autopilot->DecideTarget(racer->GetSpeed()));
    }
}

JETRACE_COMPONENT(cAIManager)
