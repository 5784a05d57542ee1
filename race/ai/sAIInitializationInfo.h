#pragma once
// What the AI manager hands a brain when it registers: whether it draws no random zone offsets,
// the track's length and width, the largest sideways speed, the smoothing speed of the aim, and
// the manager's shared lists of on-screen hazards and rewards (shared, so a brain never reads a
// list whose manager is gone).
#include <memory>
#include <vector>

#include "race/ai/sFastBounds.h"

struct sAIInitializationInfo {
    using BoundsList = std::shared_ptr<const std::vector<sFastBounds>>;

    bool noMiss = false;
    float trackLength = 250;
    float trackWidth = 9;
    float horizontalSpeed = 10;
    float smoothingSpeed = 15;
    BoundsList onscreenHazards;
    BoundsList onscreenRewards;
};
