#pragma once
// The entry-button controller of one publisher activity (the school-opening notice keeps the
// one that opened it). The button's behaviour is built on this.
#include "engine/objects/Component.h"

class TessarGameBtnController : public engine::Component {};
