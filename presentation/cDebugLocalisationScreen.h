#pragma once
// The localisation debug page of the debug layouts.
#include "presentation/cDebugPage.h"

class cDebugLocalisationScreen : public cDebugPage<cDebugLocalisationScreen> {};
