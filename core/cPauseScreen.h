#pragma once
// Marker component of the pause page; it has no behaviour.
#include "engine/Component.h"

class cPauseScreen : public engine::Component {};
