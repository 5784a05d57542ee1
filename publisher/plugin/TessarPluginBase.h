#pragma once
// The plug-in behind the publisher's plug-in bridge. This base form does nothing; a
// distribution channel's plug-in derives from it.
#include <cstdint>
#include <string>

class TessarPluginBase {
public:
    virtual ~TessarPluginBase() = default;
    // Loads the publisher's paid-user flag.
    virtual void LoadTessarPaidUser() {}
    // A tracking event with a numeric value.
    virtual void AddTrackingEvent(const std::string& group, const std::string& eventId, std::int64_t value) {
        (void)group;
        (void)eventId;
        (void)value;
    }
};
