#pragma once
// The description of one local notification, as the game hands it to LocalNotificationAgent. Only
// the body, the fire date and the user info reach Android; the title shown is the product name.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/utilities/DateTime.h"

class LocalNotification {
public:
    // A user-info value. Booleans, 16-bit characters, signed 8-bit, 32-bit and 64-bit integers,
    // floats, doubles and texts, and arrays of each, become Android bundle entries; the other
    // kinds (unsigned 8-bit, 16-bit and unsigned integers, dates) have no conversion, and a
    // notification carrying one is not scheduled.
    using UserInfoValue =
        std::variant<bool, char16_t, std::int8_t, std::int32_t, std::int64_t, float, double, std::string,
                     std::vector<bool>, std::vector<char16_t>, std::vector<std::int8_t>, std::vector<std::int32_t>,
                     std::vector<std::int64_t>, std::vector<float>, std::vector<double>, std::vector<std::string>,
                     std::uint8_t, std::int16_t, std::uint16_t, std::uint32_t, std::uint64_t, engine::DateTime>;

    // 2001-01-01 00:00 UTC.
    static engine::DateTime DefaultFireDate();

    std::string alertAction;       // the caller's title; not passed to Android
    std::string alertBody;         // the notification's text
    std::string alertLaunchImage;  // not passed to Android
    int applicationIconBadgeNumber = 0;  // not passed to Android
    engine::DateTime fireDate = DefaultFireDate();  // when to show it, a local date-time
    std::string soundName;  // not passed to Android
    std::map<std::string, UserInfoValue> userInfo;
};
