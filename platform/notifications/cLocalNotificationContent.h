#pragma once
// The authored local notifications ("Notifications/LocalNotifications.json", assets/README.md):
// the allowed hours, the schedules and the definitions of cUserNotificationManager, with the
// Part's field names.
//
// Read field by field by the content reader and checked entry by entry: an unknown rule or time
// name, an hour limit outside 0..23 (or -1, no limit), a delay below zero or beyond a year, a
// window whose DONT_SHOW_AFTER does not come after its DONT_SHOW_BEFORE, a group no definition
// has, a definition without text options or with a text term the reference language (English)
// lacks: each is an error line naming the file and the entry's field path, and that entry (or
// limit) is left out; the others stay.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notifications/cUserNotificationManager.h"

namespace Brakken {

class cLocalNotificationContent {
public:
    static constexpr const char* kPath = "Notifications/LocalNotifications";
    // The language whose file every text term must be in.
    static constexpr const char* kReferenceLanguage = "en";
    using Terms = std::set<std::string, std::less<>>;

    int m_EarliestHourToShow = -1;
    int m_LatestHourToShow = -1;
    std::vector<cUserNotificationManager::cLocalNotificationSchedule> m_LocalNotificationSchedule;
    std::vector<cUserNotificationManager::cLocalNotification> m_LocalNotifications;

    // The file at kPath, its terms checked against the reference language's; a missing or
    // unreadable file is an error line and gives no schedules.
    static cLocalNotificationContent Load();
    // The text of `source`, read and checked; every problem is logged.
    static cLocalNotificationContent Read(const std::string& source, std::string_view text, const Terms& knownTerms);
};

}  // namespace Brakken
