#pragma once
// The entry-button controller of one publisher activity (the school-opening notice keeps the one
// that opened it)..
#include "engine/objects/Component.h"

class TessarGameBtnController : public engine::Component {};
