/*
 * Takes the game-wipe call and changes nothing in response to it.
 */
#include "social/cCountryFlagManager.h"

void cCountryFlagManager::GameWillBeWiped() {}
