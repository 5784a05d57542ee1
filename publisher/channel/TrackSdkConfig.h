#pragma once
// The publisher's tracking configuration of the running app, as the Android host reports it
// (the field names are the keys of the host's JSON answer). Until the host is asked, every field
// holds its default; "null" is the four-letter text, not an absent value.
#include <string>

struct TrackSdkConfig {
    std::string single = "1";
    std::string app_id = "9";
    std::string app_key;
    std::string platform_id = "6";
    std::string channel_id = "-1";
    std::string store_name = "null";
    std::string appKey = "null";
    std::string channel = "null";
};
