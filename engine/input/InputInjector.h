#pragma once
// The input device of this platform: tests and the scripted player queue touch,
// mouse and key events here, and at the start of every frame the queued events
// become the frame's Input state, advancing phases the way a touch screen does:
//   a finger put down is Began in that frame; held, it is Stationary; moved, it is
//   Moved with the movement in deltaPosition; lifted, it is Ended for one frame
//   (Canceled when cancelled) and gone in the next.
// A finger, button or key changes at most once per frame: a down followed by
// moves or an up in the same batch shows the down now and the rest in the next
// frame, so no phase is lost. Several moves in one frame collapse to the last
// position; each is kept as a sub-frame sample (Input::GetTouchSamples).
//
// Every call may come from any thread; gestures are scripted frame by frame from
// the next frame on.
#include "engine/input/KeyCode.h"
#include "engine/utilities/Math.h"

namespace engine {

class InputInjector {
public:
    // --- single events, applied at the start of the next frame ---
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId);     // where the finger is
    static void TouchCancel(int fingerId);
    static void MouseMove(Vector2 position);
    static void MouseDown(int button);
    static void MouseUp(int button);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);

    // --- scripted gestures; each returns the finger id it uses (the lowest free one) ---
    // Began in the next frame, Ended in the one after.
    static int Tap(Vector2 position);
    // Began in the next frame, Stationary for frames - 1 more frames, then Ended.
    static int Hold(Vector2 position, int frames);
    // Began at `from`; Moved in each of the next `frames` frames by an equal step,
    // reaching `to` in the last; Ended at `to` in the frame after.
    static int Swipe(Vector2 from, Vector2 to, int frames);
    // Down in the next frame, up `frames` frames later.
    static void PressKey(KeyCode key, int frames = 1);
    // The pointer moves to `position` and the button is down in the next frame, up in the one after.
    static void Click(int button, Vector2 position);

    // Drops every queued and scripted event and lifts every finger, button and key in the next frame.
    static void ReleaseAll();
    // Forgets the device and the frame's input at once (a World reset does this).
    static void Reset();
    // True when nothing is queued or scripted.
    static bool Idle();
    // The lowest finger id not touching and not used by a queued or scripted event.
    static int FreeFingerId();

    // Seconds and pixels within which a new touch continues the previous tap's count.
    static constexpr double MultiTapSeconds = 0.5;
    static constexpr float MultiTapDistance = 50.0f;

    // The frame-start step (the frame loop runs it; tools may call it between frames).
    static void Step();
};

}  // namespace engine
