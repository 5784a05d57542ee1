#pragma once
// The update-banner page. Registers itself in Main when created; the behaviour is built on this.
#include "engine/objects/Component.h"

class cUpdateBannerScreen : public engine::Component {
public:
    void Awake() override;
};
