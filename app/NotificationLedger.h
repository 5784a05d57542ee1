#pragma once
// The local notifications of a session, as the device's alarm service (the stand-in
// engine::FakeAndroidServices) holds them: a line when the game's start cancels the alarms the
// last session left, and, once the app has paused at the session's end, the alarms it holds,
// soonest first, each with its id, when it goes off and its text (the text's term: no language is
// loaded in a headless session):
//   notifications: 31 alarms set as the app pauses
//     alarm 1 in 1 min 40 s, at 2024-01-01 00:02:20: Notifications/free_cooldown2
// or "notifications: none (not subscribed)" while the device is not subscribed to push.
#include <cstddef>

namespace app {

class Story;

class NotificationLedger {
public:
    explicit NotificationLedger(Story& story);
    NotificationLedger(const NotificationLedger&) = delete;
    NotificationLedger& operator=(const NotificationLedger&) = delete;

    // The session starts on the alarms the device kept.
    void Start();
    // A frame: alarms gone since the last are told.
    void Frame();
    // The app has paused: the alarms it holds.
    void Paused();

private:
    Story& m_Story;
    std::size_t m_Held = 0;
};

}  // namespace app
