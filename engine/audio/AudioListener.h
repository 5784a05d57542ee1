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

    static bool pause();
    static void setPause(bool paused);
    static float volume();
    static void setVolume(float volume);  // clamped to 0..1

    // The first active and enabled listener of the loaded scenes, or null.
    static AudioListener* Find();
};

}  // namespace engine
