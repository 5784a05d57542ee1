#pragma once
// Renders the name textures of the special race types. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cTextureGenerationManager : public engine::Component {
public:
    void Awake() override;
};
