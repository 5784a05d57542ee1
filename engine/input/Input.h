#pragma once
// The frame's input as the game reads it: touches, mouse buttons and keys.
//
// The state is taken once per frame, at the frame's start, from the input device
// (InputInjector on this platform) and stays fixed for the whole frame. "Down" and
// "Up" queries are true only in the frame in which the change happened.
#include <array>
#include <bitset>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/utilities/Math.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    // --- touches, in the order the fingers went down ---
    static int touchCount();
    // Touch `index` of this frame; an index out of range gives a Touch with fingerId -1
    // (and an error line) instead of reading past the list.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Every sample of touch `index` taken since the previous frame, oldest first; the last
    // one is the touch itself. Empty for an index out of range.
    static const std::vector<Touch>& GetTouchSamples(int index);
    // With multi-touch off a finger that goes down while another one touches is ignored.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    // --- mouse: buttons 0 (left), 1 (right), 2 (middle); other indices read as false ---
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels, origin at the bottom left; z is 0

    // --- keys ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();      // a key or mouse button is held
    static bool anyKeyDown();  // a key or mouse button went down this frame

    static constexpr int MouseButtonCount = 3;

private:
    friend class InputInjector;
    struct State {
        std::vector<Touch> touches;
        std::vector<std::vector<Touch>> samples;  // per touch
        bool multiTouch = true;
        std::array<bool, MouseButtonCount> mouseHeld{}, mouseDown{}, mouseUp{};
        Vector3 mousePosition;
        std::bitset<KeyCodeCount> keysHeld, keysDown, keysUp;
    };
    static State& GetState();
};

}  // namespace engine
