#pragma once
// Marker component of the pause page; it has no behaviour.
#include "engine/objects/Component.h"

class cPauseScreen : public engine::Component {};
