/*
 * Finds the racer first, then registers, because RegisterAIPlayer reads the slot from
 * m_PlayerController and ignores a brain without one.
 */
#include "race/cAI.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "race/cAIManager.h"
#include "race/cPlayerController.h"

void cAI::Awake() {
    m_PlayerController = GetComponent<cPlayerController>();
    if (cAIManager* ai = Main::AIManager.get()) ai->RegisterAIPlayer(*this);
}

JETRACE_COMPONENT(cAI)
