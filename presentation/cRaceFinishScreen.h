#pragma once
// The race finish page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cRaceFinishScreen : public engine::Component {
public:
    void Awake() override;
};
