#pragma once
// The debug actions page of the debug layouts.
#include "presentation/cDebugPage.h"

class cDebugActionsScreen : public cDebugPage<cDebugActionsScreen> {};
