#pragma once
// Renders the name textures of the special race types. Registers itself in Main when created.
#include <memory>
#include <vector>

#include "engine/objects/Component.h"

namespace engine {
class Texture;
}

class cTextureGenerationManager : public engine::Component {
public:
    // The rendered name texture of each special race type (index = eRaceTypes value); none are
    // rendered headless.
    std::vector<std::shared_ptr<engine::Texture>> m_RaceNameTextures;

    void Awake() override;
};
