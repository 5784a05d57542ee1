#pragma once
// The update-banner page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cUpdateBannerScreen : public engine::Component {
public:
    void Awake() override;
};
