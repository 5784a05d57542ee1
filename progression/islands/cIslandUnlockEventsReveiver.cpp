/*
 * Turns the unlock reveal's animation event into a ToggleCharacter call on the island the
 * registered manager currently shows; with no manager or no shown island the event does nothing.
 */
#include "progression/islands/cIslandUnlockEventsReveiver.h"

#include "core/Main.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"

JETRACE_COMPONENT(cIslandUnlockEventsReveiver)
JETRACE_ANIMATION_EVENT(cIslandUnlockEventsReveiver, ShowCharacter)

void cIslandUnlockEventsReveiver::ShowCharacter() {
    const cIslandManager* islands = Main::IslandManager.get();
    if (cIsland* island = islands ? islands->CurrentIsland() : nullptr) island->ToggleCharacter(true, true, false);
}
