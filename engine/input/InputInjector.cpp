/*
 * Turns queued events into the state that Input reports for a frame. Single events and scripted
 * gestures land in a schedule of coming frames; Step takes the front frame, appends it to the
 * events carried over, applies them to the fingers, buttons and keys of one shared Device, and
 * publishes the result. An event whose finger, button or key already changed in this Step is
 * carried again, in its old order. One mutex guards the Device, and a gesture holds it while
 * scheduling so that its frame offsets count from the same Step.
 */
#include "engine/input/InputInjector.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/input/Input.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

enum class EventType { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };

struct Event {
    EventType type;
    int id = 0;  // finger id, mouse button or key code
    Vector2 position;
};

bool IsTouch(EventType t) {
    return t == EventType::TouchDown || t == EventType::TouchMove || t == EventType::TouchUp || t == EventType::TouchCancel;
}

struct Finger {
    int id = 0;
    Vector2 position;       // now
    Vector2 framePosition;  // at the end of the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    double beganAt = 0;
    double lastChange = 0;
    // This frame's progress.
    bool began = false, moved = false, ended = false, canceled = false;
    std::vector<Touch> samples;
};

struct Device {
    std::mutex mutex;
    std::deque<std::vector<Event>> schedule;  // [0] = the next frame
    std::vector<Event> pending;               // events carried over, oldest first
    std::vector<Finger> fingers;              // in the order they went down
    std::array<bool, Input::MouseButtonCount> mouseHeld{};
    std::bitset<KeyCodeCount> keysHeld;
    Vector2 mousePosition;
    // Far enough in the past that the first touch cannot continue a tap and gets tapCount 1.
    double lastTapTime = -1e9;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
};

Device& GetDevice() {
    static Device device;
    return device;
}

// The caller holds the mutex. Missing frames are filled with empty ones, so offset 3 on an empty
// schedule creates four entries. Events of one frame keep the order in which they were added.
void At(Device& d, size_t frameOffset, Event e) {
    while (d.schedule.size() <= frameOffset) d.schedule.emplace_back();
    d.schedule[frameOffset].push_back(e);
}

void Queue(Event e) {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    At(d, 0, e);
}

// Counts up from 0 past ids that are down or still named by a carried or scheduled touch event,
// since such an event would otherwise act on the new gesture's finger. With finger 0 down and a
// swipe scheduled for finger 1 it returns 2. A lifted finger's id is free at once, because Step
// erases that finger before applying new events. The caller holds the mutex.
int FreeId(const Device& d) {
    auto used = [&](int id) {
        for (const Finger& f : d.fingers)
            if (f.id == id && !f.ended && !f.canceled) return true;
        for (const Event& e : d.pending)
            if (IsTouch(e.type) && e.id == id) return true;
        for (const auto& frame : d.schedule)
            for (const Event& e : frame)
                if (IsTouch(e.type) && e.id == id) return true;
        return false;
    };
    int id = 0;
    while (used(id)) ++id;
    return id;
}

Touch Sample(const Finger& f, TouchPhase phase, Vector2 delta) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = delta;
    t.tapCount = f.tapCount;
    t.phase = phase;
    return t;
}

bool ValidKey(int key) { return key >= 0 && key < KeyCodeCount; }

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::FrameStart, [] { InputInjector::Step(); });
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { InputInjector::Reset(); });
    return true;
}();

}  // namespace

void InputInjector::TouchDown(int fingerId, Vector2 position) { Queue({EventType::TouchDown, fingerId, position}); }
void InputInjector::TouchMove(int fingerId, Vector2 position) { Queue({EventType::TouchMove, fingerId, position}); }
void InputInjector::TouchUp(int fingerId) { Queue({EventType::TouchUp, fingerId, {}}); }
void InputInjector::TouchCancel(int fingerId) { Queue({EventType::TouchCancel, fingerId, {}}); }
void InputInjector::MouseMove(Vector2 position) { Queue({EventType::MouseMove, 0, position}); }
void InputInjector::MouseDown(int button) { Queue({EventType::MouseDown, button, {}}); }
void InputInjector::MouseUp(int button) { Queue({EventType::MouseUp, button, {}}); }
void InputInjector::KeyDown(KeyCode key) { Queue({EventType::KeyDown, static_cast<int>(key), {}}); }
void InputInjector::KeyUp(KeyCode key) { Queue({EventType::KeyUp, static_cast<int>(key), {}}); }

int InputInjector::Tap(Vector2 position) { return Hold(position, 1); }

// The lock spans FreeId and both events, so two threads cannot be given the same id. A count below
// 1 becomes 1, which keeps the lift out of the touch's own frame; with frames = 3 the touch is at
// offset 0 and the lift at offset 3.
int InputInjector::Hold(Vector2 position, int frames) {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    int id = FreeId(d);
    size_t n = static_cast<size_t>(std::max(1, frames));
    At(d, 0, {EventType::TouchDown, id, position});
    At(d, n, {EventType::TouchUp, id, {}});
    return id;
}

int InputInjector::Swipe(Vector2 from, Vector2 to, int frames) {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    int id = FreeId(d);
    int n = std::max(1, frames);
    At(d, 0, {EventType::TouchDown, id, from});
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        // From x = 0 to 100 in 4 frames this gives 25, 50, 75 and 100 at offsets 1 to 4. The last
        // step uses `to` itself, so float rounding cannot leave the finger short of it.
        Vector2 p = i == n ? to : from + (to - from) * t;
        At(d, static_cast<size_t>(i), {EventType::TouchMove, id, p});
    }
    At(d, static_cast<size_t>(n + 1), {EventType::TouchUp, id, {}});
    return id;
}

void InputInjector::PressKey(KeyCode key, int frames) {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    At(d, 0, {EventType::KeyDown, static_cast<int>(key), {}});
    At(d, static_cast<size_t>(std::max(1, frames)), {EventType::KeyUp, static_cast<int>(key), {}});
}

void InputInjector::Click(int button, Vector2 position) {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    At(d, 0, {EventType::MouseMove, 0, position});
    At(d, 0, {EventType::MouseDown, button, {}});
    At(d, 1, {EventType::MouseUp, button, {}});
}

void InputInjector::ReleaseAll() {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    d.schedule.clear();
    d.pending.clear();
    // Releases are built from what the device holds now, so a touch or press that was only
    // scheduled vanishes without one. A finger already ended or canceled needs none, as the next
    // Step erases it.
    for (const Finger& f : d.fingers)
        if (!f.ended && !f.canceled) At(d, 0, {EventType::TouchUp, f.id, {}});
    for (int b = 0; b < Input::MouseButtonCount; ++b)
        if (d.mouseHeld[static_cast<size_t>(b)]) At(d, 0, {EventType::MouseUp, b, {}});
    for (int k = 0; k < KeyCodeCount; ++k)
        if (d.keysHeld.test(static_cast<size_t>(k))) At(d, 0, {EventType::KeyUp, k, {}});
}

// Unlike ReleaseAll, this reports nothing as lifted: held fingers, buttons and keys just vanish.
// Replacing the whole Input state also returns multiTouch to its initial value.
void InputInjector::Reset() {
    Device& d = GetDevice();
    {
        std::lock_guard lock(d.mutex);
        d.schedule.clear();
        d.pending.clear();
        d.fingers.clear();
        d.mouseHeld = {};
        d.keysHeld.reset();
        d.mousePosition = {};
        d.lastTapTime = -1e9;
        d.lastTapPosition = {};
        d.lastTapCount = 0;
    }
    Input::GetState() = Input::State{};
}

// The schedule can hold empty frames, as between the touch and lift of a long Hold, so its size
// alone proves nothing. Something merely held down does not count.
bool InputInjector::Idle() {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    if (!d.pending.empty()) return false;
    for (const auto& frame : d.schedule)
        if (!frame.empty()) return false;
    return true;
}

int InputInjector::FreeFingerId() {
    Device& d = GetDevice();
    std::lock_guard lock(d.mutex);
    return FreeId(d);
}

void InputInjector::Step() {
    Device& d = GetDevice();
    Input::State& s = Input::GetState();
    std::lock_guard lock(d.mutex);
    const double now = Time::realtimeSinceStartup();
    const float frameSeconds = Time::unscaledDeltaTime();

    // Fingers lifted in the previous frame are gone now.
    std::erase_if(d.fingers, [](const Finger& f) { return f.ended || f.canceled; });
    // Lifted fingers had to go first, so that a carried TouchDown with the same id starts a new
    // finger. For the others lastChange stays, so deltaTime keeps growing while a finger rests.
    for (Finger& f : d.fingers) {
        f.framePosition = f.position;
        f.began = f.moved = false;
        f.samples.clear();
    }
    s.mouseDown = {};
    s.mouseUp = {};
    s.keysDown.reset();
    s.keysUp.reset();

    if (!d.schedule.empty()) {
        auto& frame = d.schedule.front();
        // Carried events stay in front because they are older than this frame's.
        d.pending.insert(d.pending.end(), frame.begin(), frame.end());
        d.schedule.pop_front();
    }

    // Consume the events; a device that changed waits with its later events for the next frame.
    std::vector<Event> carried;
    // One list per kind of device, because finger 0, button 0 and key 0 are unrelated.
    std::vector<int> waitingFingers, waitingButtons, waitingKeys;
    auto waits = [](const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    auto finger = [&](int id) -> Finger* {
        for (Finger& f : d.fingers)
            if (f.id == id) return &f;
        return nullptr;
    };
    for (const Event& e : d.pending) {
        switch (e.type) {
            case EventType::TouchDown:
            case EventType::TouchMove:
            case EventType::TouchUp:
            case EventType::TouchCancel: {
                // Moves wait too, so a finger's events are never reordered: of down, move, up in
                // one batch, the down shows now, the move and up in the next frame.
                if (waits(waitingFingers, e.id)) {
                    carried.push_back(e);
                    break;
                }
                Finger* f = finger(e.id);
                if (e.type == EventType::TouchDown && !f) {
                    // The touch is dropped, not carried, so its later moves and lift find no
                    // finger and are dropped as well. A finger lifted in this same frame still
                    // counts as present.
                    if (!s.multiTouch && !d.fingers.empty()) break;  // a single-touch screen ignores a second finger
                    Finger nf;
                    nf.id = e.id;
                    nf.position = nf.framePosition = e.position;
                    nf.began = true;
                    nf.beganAt = nf.lastChange = now;
                    // lastTapTime is when the previous finger lifted. After a first tap lifted at
                    // 10.0 s, a touch at 10.3 s within 50 pixels gets count 2; at 10.6 s it starts
                    // again at 1.
                    bool continues = now - d.lastTapTime <= MultiTapSeconds &&
                                     (e.position - d.lastTapPosition).magnitude() <= MultiTapDistance;
                    nf.tapCount = continues ? d.lastTapCount + 1 : 1;
                    nf.samples.push_back(Sample(nf, TouchPhase::Began, {}));
                    d.fingers.push_back(std::move(nf));
                    waitingFingers.push_back(e.id);
                    break;
                }
                if (!f) break;  // moves and lifts of a finger that is not down are dropped
                // A TouchDown for a finger already down acts as a move. Moves do not make the
                // finger wait, so several can apply in one frame, and a lift after them: going
                // from x = 10 to 14 to 20 leaves samples of 4 and 6 and a frame delta of 10.
                if (e.type == EventType::TouchDown || e.type == EventType::TouchMove) {
                    Vector2 before = f->position;
                    f->position = e.position;
                    f->moved = true;
                    f->samples.push_back(Sample(*f, TouchPhase::Moved, f->position - before));
                } else {
                    (e.type == EventType::TouchUp ? f->ended : f->canceled) = true;
                    TouchPhase phase = e.type == EventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                    f->samples.push_back(Sample(*f, phase, {}));
                    waitingFingers.push_back(e.id);
                }
                break;
            }
            case EventType::MouseMove:
                d.mousePosition = e.position;
                break;
            case EventType::MouseDown:
            case EventType::MouseUp: {
                if (e.id < 0 || e.id >= Input::MouseButtonCount) break;
                if (waits(waitingButtons, e.id)) {
                    carried.push_back(e);
                    break;
                }
                size_t b = static_cast<size_t>(e.id);
                bool down = e.type == EventType::MouseDown;
                // Repeating the present state sets no down or up flag and does not make the button
                // wait.
                if (d.mouseHeld[b] == down) break;
                d.mouseHeld[b] = down;
                (down ? s.mouseDown : s.mouseUp)[b] = true;
                waitingButtons.push_back(e.id);
                break;
            }
            case EventType::KeyDown:
            case EventType::KeyUp: {
                if (!ValidKey(e.id)) break;
                if (waits(waitingKeys, e.id)) {
                    carried.push_back(e);
                    break;
                }
                size_t k = static_cast<size_t>(e.id);
                bool down = e.type == EventType::KeyDown;
                if (d.keysHeld.test(k) == down) break;
                d.keysHeld.set(k, down);
                (down ? s.keysDown : s.keysUp).set(k);
                waitingKeys.push_back(e.id);
                break;
            }
        }
    }
    d.pending = std::move(carried);

    // The frame's touches.
    s.touches.clear();
    // Kept parallel to touches: samples[i] belongs to touches[i], both in the order of d.fingers.
    s.samples.resize(d.fingers.size());
    size_t i = 0;
    for (Finger& f : d.fingers) {
        Touch t = Sample(f, TouchPhase::Stationary, {});
        if (f.began) {
            t.phase = TouchPhase::Began;
            t.deltaTime = 0;
        } else {
            t.deltaPosition = f.position - f.framePosition;
            // Measured before lastChange is updated below: a finger put down at 5.00 s that first
            // moves at 5.08 s reports 0.08, and the next interval starts at 5.08.
            t.deltaTime = static_cast<float>(now - f.lastChange);
            if (f.ended || f.canceled) {
                t.phase = f.ended ? TouchPhase::Ended : TouchPhase::Canceled;
            } else if (f.moved && !(f.position == f.framePosition)) {
                t.phase = TouchPhase::Moved;
            }
            if (!(f.position == f.framePosition)) f.lastChange = now;
        }
        f.phase = t.phase;
        if (f.ended) {
            // A touch held longer than MultiTapSeconds is no tap: it stores count 0, so a quick
            // touch after it gets 0 + 1 = 1. A canceled finger leaves the record unchanged.
            bool quick = now - f.beganAt <= MultiTapSeconds;
            d.lastTapTime = now;
            d.lastTapPosition = f.position;
            d.lastTapCount = quick ? f.tapCount : 0;
        }
        // Sub-frame samples share the frame's time evenly; the last one is the touch itself.
        std::vector<Touch>& samples = s.samples[i];
        samples = f.samples;
        // A resting finger has no samples; adding the touch itself guarantees that back() below is
        // valid.
        if (samples.empty()) samples.push_back(t);
        float share = samples.size() > 0 ? frameSeconds / static_cast<float>(samples.size()) : 0.0f;
        for (Touch& sample : samples) sample.deltaTime = sample.phase == TouchPhase::Began ? 0.0f : share;
        samples.back().phase = t.phase;
        s.touches.push_back(t);
        ++i;
    }
    s.samples.resize(s.touches.size());

    for (size_t b = 0; b < s.mouseHeld.size(); ++b) s.mouseHeld[b] = d.mouseHeld[b];
    s.mousePosition = Vector3(d.mousePosition.x, d.mousePosition.y, 0.0f);
    s.keysHeld = d.keysHeld;
}

}  // namespace engine
