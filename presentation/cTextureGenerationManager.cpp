/*
 * Publishes itself in Main on waking, so other code can reach its textures.
 */
#include "presentation/cTextureGenerationManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cTextureGenerationManager::Awake() {
    Main::TexGenManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cTextureGenerationManager)
