#pragma once
// The shared material dipping effect. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cSharedMaterialDipping : public engine::Component {
public:
    void Awake() override;
};
