#pragma once
// A camera of the scene. Headless nothing is drawn: a camera keeps what it would draw with (field
// of view, culling mask, clear mode and background colour, target texture) and the components
// that work per rendered frame sit on it. Render() runs one rendering of the camera: the
// OnPreCull callbacks of the listeners on its object, then their OnPostRender.
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Math.h"

namespace engine {

class Texture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
template <>
struct EnumNames<CameraClearFlags> {
    static constexpr EnumEntry<CameraClearFlags> entries[] = {{CameraClearFlags::Skybox, "Skybox"}, {CameraClearFlags::SolidColor, "SolidColor"},
                                                              {CameraClearFlags::Depth, "Depth"}, {CameraClearFlags::Nothing, "Nothing"}};
};

// A component on a camera's object that is called around that camera's rendering.
class CameraListener : public Component {
public:
    virtual void OnPreCull() {}
    virtual void OnPostRender() {}
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;  // every layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    std::shared_ptr<Texture> targetTexture;
    bool forceIntoRenderTexture = false;

    // The drawn size in pixels: the target texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The perspective projection's diagonal terms [0,0] and [1,1].
    float ProjectionM00() const;
    float ProjectionM11() const;

    void Render();
    int RenderCount() const { return m_nRenders; }

    // The first camera of the loaded scenes (the active scene, then the persistent one, in
    // hierarchy order, inactive objects included) whose object has that name; null when none.
    static Camera* FindNamed(const std::string& objectName);
    static void DeclareFields(FieldTable<Camera>& f);

private:
    int m_nRenders = 0;
};

}  // namespace engine
