#pragma once
// The scene's ears, a component (on the camera). Pausing the listener pauses everything that
// is heard except sources that ignore the pause; its volume scales every source that does not
// ignore it. A world reset unpauses it and sets the volume back to 1.
#include "engine/objects/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    // Read by every sounding source each frame, so kept where a read is a load.
    static bool pause() { return s_Paused; }
    static void setPause(bool paused) { s_Paused = paused; }
    static float volume() { return s_Volume; }
    static void setVolume(float volume);  // clamped to 0..1

    // The first active and enabled listener of the loaded scenes, or null.
    static AudioListener* Find();

private:
    static inline bool s_Paused = false;
    static inline float s_Volume = 1.0f;
};

}  // namespace engine
