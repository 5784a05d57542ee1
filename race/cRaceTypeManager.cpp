/*
 * Registers the manager in Main on waking and looks up a race type's track length factor.
 */
#include "race/cRaceTypeManager.h"

#include "core/Main.h"
#include "data/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"

void cRaceTypeManager::Awake() {
    Main::RaceTypeManager = this;
    Main::ClassInitialised(this);
}

float cRaceTypeManager::GetTargetTrackLengthMultiplier(Enums::eRaceTypes type) const {
    // Read on each call, so a tuning table registered later still takes effect.
    const cTweakablesManager* tuning = Main::TweakablesManager.get();
    if (!tuning) return 1.0f;
    if (type == Enums::eRaceTypes::SURVIVAL_RACE) return tuning->m_fSurvivalModeLengthMultiplier;
    if (type == Enums::eRaceTypes::MARATHON_MODE) return tuning->m_fMarathonModeLengthMultiplier;
    return 1.0f;
}

JETRACE_COMPONENT(cRaceTypeManager)
