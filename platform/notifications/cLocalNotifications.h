#pragma once
// The game's own local notifications, scheduled as the game goes to the background: the main
// chest has unlocked, it waits to be opened, chests wait for the main slot, the free chest is
// ready, and a week of general reminders. Each kind has a small set of texts used in turn; the
// position in each set is kept in the player record (and saved at once), so consecutive pauses
// use different texts, also when nothing is scheduled for lack of a push subscription. All go
// through cUserNotificationManager::ScheduleNotification, right-to-left fixed; once the alarm
// bridge refuses a request for lack of room the pass ends (one error line, no further
// requests). Nothing happens on resume (the notification manager cancels everything then).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Component.h"

class cLocalNotifications : public engine::Component {
public:
    using Record = cSaveDataComponent_Player::cSaveDataPlayer;
    static constexpr const char* kTitleTerm = "Notifications/title";

    // The six text sets, each filled at creation with the current language's texts of its terms
    // "<term>1" to "<term><count>".
    std::vector<std::string> m_MainChestEmpty;       // the main slot is empty while chests wait in slots 1 to 3
    std::vector<std::string> m_MainChestUnlocked;    // the main chest finishes unlocking
    std::vector<std::string> m_MainChestWaiting;     // the unlocked main chest waits to be opened
    std::vector<std::string> m_FreeChestUnlocked;    // the free chest becomes available
    std::vector<std::string> m_FreeChestWaiting;     // a free chest waits to be opened
    std::vector<std::string> m_DefaultReengagement;  // a general reminder
    // The reminders reach this far ahead (seven days), checked at the head of each round.
    int m_nNotificationTimeLimit = 604800;

    struct TextSet {
        std::vector<std::string> cLocalNotifications::*texts;
        const char* term;  // the terms are this followed by 1 ... count
        int count;
        std::int32_t (Record::*lastIndex)() const;
        void (Record::*setLastIndex)(std::int32_t);
    };
    static const std::array<TextSet, 6>& TextSets();

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    // The set's text after the one used last (the first after the last or a stored index beyond
    // the set); the new index is stored and the game saved.
    const std::string& NextText(const TextSet& set, Record& record, int* index = nullptr) const;
    void ScheduleAll(Record& record);
};
