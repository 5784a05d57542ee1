#pragma once
// The animation-event receiver of the jetski pop-up's progress bar: the page starts no bar
// animation of its own, so the event has no effect.
#include "engine/objects/Component.h"

class cCelebrationProgressBarEvent : public engine::Component {
public:
    void StartProgressBarAnimationEvent() {}
};
