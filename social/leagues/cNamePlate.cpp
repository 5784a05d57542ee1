#include "social/leagues/cNamePlate.h"

#include <algorithm>

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"

void cNamePlate::Setup(const cMultiplayerManager::cPlayerData& playerData, Enums::eAIPlayers player) {
    ++m_nSetups;
    m_Player = player;
    m_Character = playerData.character;
    m_fAlpha = 1;
    m_bFadingOut = false;
}

void cNamePlate::Update() {
    if (!m_bFadingOut) return;
    m_fAlpha = std::max(0.0f, m_fAlpha - engine::Time::deltaTime());
    if (m_fAlpha <= 0) m_bFadingOut = false;
}

JETRACE_COMPONENT(cNamePlate)
