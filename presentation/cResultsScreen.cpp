#include "presentation/cResultsScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "race/cRaceManager.h"

void cResultsScreen::Awake() {
    Main::ResultsScreen = this;
    Main::ClassInitialised(this);
}

void cResultsScreen::Shown() {
    cRaceManager* race = Main::RaceManager.get();
    // Only the page shown for a race that has just finished reports it.
    if (!race || race->m_RaceState != cRaceManager::eRaceStates::FINISHED) return;
    race->ProcessTelemetryEvents(race->HumanFinishPlace() > 0);
    race->ProcessCloudSaveCriteria();
}

JETRACE_COMPONENT(cResultsScreen)
