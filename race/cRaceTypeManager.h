#pragma once
// The special race types and their rules. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cRaceTypeManager : public engine::Component {
public:
    void Awake() override;
};
