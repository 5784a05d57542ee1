#pragma once
// A marker some page templates carry; it has no behaviour.
#include "engine/objects/Component.h"

class cIPhoneXScreen : public engine::Component {};
