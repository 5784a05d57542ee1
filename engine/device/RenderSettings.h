#pragma once
// The scene's render settings that the game sets: linear fog distances. A world reset puts
// them back to their defaults.
namespace engine {

class RenderSettings {
public:
    static float fogStartDistance();
    static float fogEndDistance();
    static void setFogStartDistance(float distance);
    static void setFogEndDistance(float distance);
    static void Reset();

    static constexpr float DefaultFogStart = 0.0f;
    static constexpr float DefaultFogEnd = 300.0f;
};

}  // namespace engine
