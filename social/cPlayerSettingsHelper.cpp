/*
 * Start does nothing, so the object is complete once constructed.
 */
#include "social/cPlayerSettingsHelper.h"

void cPlayerSettingsHelper::Start() {}
