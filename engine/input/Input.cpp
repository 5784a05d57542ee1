/*
 * Answers input queries from one shared State, which the code here only reads, apart from the
 * multi-touch switch. InputInjector, as a friend, can reach the same State to fill it. Key, button
 * and touch indices are checked before they are used, so a bad one gives false, an empty list or a
 * default Touch.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/utilities/Log.h"

namespace engine {
namespace {

// Must come before a bitset test, which throws std::out_of_range for a position past the end.
// KeyCodeCount itself is already out of range.
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    return k >= 0 && k < KeyCodeCount;
}

bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtonCount; }

}  // namespace

Input::State& Input::GetState() {
    static State state;
    return state;
}

int Input::touchCount() { return static_cast<int>(GetState().touches.size()); }

Touch Input::GetTouch(int index) {
    const State& s = GetState();
    // The size is cast to int so that a negative index is compared as signed. With no touches,
    // index 0 fails too.
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(s.touches.size()) + " touches)");
        return Touch{};
    }
    return s.touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return GetState().touches; }

// The empty list is static because the result is a reference that must outlive the call.
const std::vector<Touch>& Input::GetTouchSamples(int index) {
    static const std::vector<Touch> none;
    const State& s = GetState();
    if (index < 0 || index >= static_cast<int>(s.samples.size())) return none;
    return s.samples[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() { return GetState().multiTouch; }
void Input::setMultiTouchEnabled(bool enabled) { GetState().multiTouch = enabled; }

// The check runs first and short-circuits, since the array's operator[] does no bounds check.
bool Input::GetMouseButton(int button) { return ValidButton(button) && GetState().mouseHeld[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && GetState().mouseDown[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && GetState().mouseUp[static_cast<size_t>(button)]; }
Vector3 Input::mousePosition() { return GetState().mousePosition; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && GetState().keysHeld.test(static_cast<size_t>(key)); }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && GetState().keysDown.test(static_cast<size_t>(key)); }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && GetState().keysUp.test(static_cast<size_t>(key)); }

bool Input::anyKey() {
    const State& s = GetState();
    if (s.keysHeld.any()) return true;
    for (bool held : s.mouseHeld)
        if (held) return true;
    return false;
}

bool Input::anyKeyDown() {
    const State& s = GetState();
    if (s.keysDown.any()) return true;
    for (bool down : s.mouseDown)
        if (down) return true;
    return false;
}

}  // namespace engine
