/*
 * Keeps the state of one racer's plate. Setup puts it back to full alpha, FadeOut starts a
 * countdown and wakes the updates, and Update turns the time left into alpha until the plate is
 * hidden, then goes idle.
 */
#include "social/leagues/cNamePlate.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "race/cRaceManager.h"

using Enums::eAIPlayers;

void cNamePlate::Awake() { m_bShown = false; }

void cNamePlate::Setup(const cMultiplayerManager::cPlayerData& playerData, eAIPlayers player) {
    ++m_nSetups;
    m_Player = player;
    m_Character = playerData.character;
    m_bChinaHolderShown = playerData.flag.empty();
    m_bROWHolderShown = !m_bChinaHolderShown;
    m_Flag = playerData.flag;
    m_PlateName = playerData.name;
    m_bFadeOut = false;
    SetBackPlateAlpha(1);
    m_fAlpha = 1;
    m_bShown = true;
    const cRaceManager* race = Main::RaceManager.get();
    const auto* record = Main::SaveDataPlayer();
    const bool human = player != eAIPlayers::AI_1 && player != eAIPlayers::AI_2;
    // Without a race manager no boss race is assumed, but without a save record the plate stays at
    // the lower height.
    const bool high = human && !(race && race->IsBossRaceActive()) && record &&
                      record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_01);
    transform().setLocalPosition({m_Position.x, high ? PLAYER_HEIGHT : OTHER_HEIGHT, m_Position.z});
}

void cNamePlate::FadeOut() {
    m_bFadeOut = true;
    m_fFadeTimer = FADE_TIME;
    SetUpdateIdle(false);
}

void cNamePlate::Update() {
    if (!m_bFadeOut) {
        SetUpdateIdle(true);  // until the next fade
        return;
    }
    m_fFadeTimer -= engine::Time::deltaTime();
    if (m_fFadeTimer <= 0) {
        m_bFadeOut = false;
        m_fFadeTimer = 0;
        m_bShown = false;
    }
    // The seconds left serve directly as alpha because FADE_TIME is 1: 0.25 s left gives 0.25. The
    // reset to 0 above keeps a long last frame from giving a negative alpha.
    m_fAlpha = m_fFadeTimer;
    SetBackPlateAlpha(m_fFadeTimer);
}

JETRACE_COMPONENT(cNamePlate)
