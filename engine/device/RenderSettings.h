#pragma once
// The scene's render settings that the game sets: linear fog distances and the fog colour. A
// world reset puts them back to their defaults.
#include "engine/utilities/Math.h"

namespace engine {

class RenderSettings {
public:
    static float fogStartDistance();
    static float fogEndDistance();
    static void setFogStartDistance(float distance);
    static void setFogEndDistance(float distance);
    static Color fogColor();
    static void setFogColor(Color color);
    static void Reset();

    static constexpr float DefaultFogStart = 0.0f;
    static constexpr float DefaultFogEnd = 300.0f;
    static constexpr Color DefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace engine
