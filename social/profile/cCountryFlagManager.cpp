#include "social/profile/cCountryFlagManager.h"

void cCountryFlagManager::GameWillBeWiped() {}
