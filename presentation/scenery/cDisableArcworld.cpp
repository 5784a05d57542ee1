/*
 * Follows the links from the race camera to its arc-world controller and deactivates that whole
 * object; if either link is empty, the call does nothing.
 */
#include "presentation/scenery/cDisableArcworld.h"

#include "core/Main.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/camera/cCamera.h"

JETRACE_COMPONENT(cDisableArcworld)
JETRACE_ANIMATION_EVENT(cDisableArcworld, DeactivateArcworld)

void cDisableArcworld::DeactivateArcworld() {
    if (cCamera* camera = Main::Camera.get())
        if (engine::GameObject* arcworld = camera->m_ArcworldController.get()) arcworld->SetActive(false);
}
