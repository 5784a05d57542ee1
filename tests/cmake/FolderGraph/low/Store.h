#pragma once
#include "engine/objects/Thing.h"
#include "high/Screen.h"
