/*
 * Derives a camera's pixel size and projection terms from its target texture or the screen, and
 * runs its listeners once per Render call. Nothing is cached, so a new target or field of view
 * counts at the next call. Cameras are found by walking the scenes' hierarchies.
 */
#include "engine/rendering/Camera.h"

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/rendering/Texture.h"

JETRACE_COMPONENT_NAMED(engine::Camera, "Camera")

namespace engine {

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
    const int h = pixelHeight();
    // A height of zero gives 1 instead of dividing by it.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}
// The field of view is vertical: 60 degrees gives 1 / tan(30°), about 1.732, and at 16:9
// ProjectionM00 is then about 0.974.
float Camera::ProjectionM11() const { return 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f); }
float Camera::ProjectionM00() const { return ProjectionM11() / aspect(); }

void Camera::Render() {
    ++m_nRenders;
    for (CameraListener* l : gameObject().GetComponents<CameraListener>())
        if (l->isActiveAndEnabled()) l->OnPreCull();
    // Gathered again, so listeners changed during OnPreCull are taken as they now stand.
    for (CameraListener* l : gameObject().GetComponents<CameraListener>())
        if (l->isActiveAndEnabled()) l->OnPostRender();
}

Camera* Camera::FindNamed(const std::string& objectName) {
    World& world = World::Get();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (Camera* camera : root->GetComponentsInChildren<Camera>(true))
                if (camera->gameObject().name() == objectName) return camera;
    return nullptr;
}

void Camera::DeclareFields(FieldTable<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView);
    f.Add("cullingMask", &Camera::cullingMask);
    f.Add("clearFlags", &Camera::clearFlags);
    f.Add("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
