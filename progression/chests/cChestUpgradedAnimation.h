#pragma once
// On the chest reward page's upgrade animator: the upgrade animation's closing event hands over
// to the page, which then gives back the old chest's model.
#include "engine/objects/Component.h"

class cChestUpgradedAnimation : public engine::Component {
public:
    void AnimationComplete();
};
