#pragma once
// The scene's audio listener: pausing it pauses everything that is heard. A world reset
// unpauses it.
namespace engine {

class AudioListener {
public:
    static bool pause();
    static void setPause(bool paused);
};

}  // namespace engine
