#pragma once
// The localisation debug page of the debug layouts.
#include "presentation/debug/cDebugPage.h"

class cDebugLocalisationScreen : public cDebugPage<cDebugLocalisationScreen> {};
