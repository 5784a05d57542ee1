/*
 * Registers Camera as a component type and finds cameras by their object's name. Nothing is
 * cached: each call walks the scenes again, and on duplicate names the active scene wins over the
 * persistent one.
 */
#include "engine/objects/Camera.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

JETRACE_COMPONENT_NAMED(engine::Camera, "Camera")

namespace engine {

Camera* Camera::FindNamed(const std::string& objectName) {
    World& world = World::Get();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (Camera* camera : root->GetComponentsInChildren<Camera>(true))
                if (camera->gameObject().name() == objectName) return camera;
    return nullptr;
}

}  // namespace engine
