#pragma once
// The debug actions page of the debug layouts.
#include "presentation/debug/cDebugPage.h"

class cDebugActionsScreen : public cDebugPage<cDebugActionsScreen> {};
