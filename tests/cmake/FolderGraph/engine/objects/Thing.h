#pragma once
#include "engine/utilities/Text.h"
