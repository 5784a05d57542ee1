#pragma once
// The screen's back buffer: what a frame is drawn into when no render texture is active, and what
// a read-back of the screen (Texture::ReadPixels) reads. Nothing is drawn headless, so it holds
// opaque black unless a test or tool paints it. It follows the screen's size (a change of size
// gives a new black buffer); a world reset clears it.
#include "engine/rendering/Texture.h"

namespace engine {

class ScreenBuffer {
public:
    // The buffer, of the screen's current size.
    static Texture& Current();
};

}  // namespace engine
