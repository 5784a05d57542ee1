#pragma once
// A camera of the scene. Headless nothing is drawn: a camera is the object the game finds by
// name (the UI camera, "UICamera") and the components that work per rendered frame sit on.
#include "engine/objects/Component.h"

namespace engine {

class Camera : public Component {
public:
    // The first camera of the loaded scenes (the active scene, then the persistent one, in
    // hierarchy order, inactive objects included) whose object has that name; null when none.
    static Camera* FindNamed(const std::string& objectName);
};

}  // namespace engine
