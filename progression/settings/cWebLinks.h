#pragma once
// The web addresses of the settings page, read from the configuration file
// "Configurations/WebLinks" (assets/README.md): the publisher's back-end host of the gift
// endpoint, the maker's web site (contact page) and its terms site. Each must be an https
// address without a trailing slash; a missing file or a value of another form is an error line
// naming the key, and gives the empty text (nothing is fetched or opened then).
//
// Read on first use and again after every World reset (a new launch).
#include <string>

class cWebLinks {
public:
    cWebLinks() = delete;

    static constexpr const char* RESOURCE = "Configurations/WebLinks";
    static constexpr const char* GIFT_PATH = "/v2/gift/verify";
    static constexpr const char* CONTACT_PATH = "/contact/android/";
    static constexpr const char* EULA_PATH = "/eula/";

    static const std::string& GiftHost();
    static const std::string& MakerSite();
    static const std::string& TermsSite();

    // "https://" followed by a host (and port), no path, query or white space.
    static bool IsHttpsOrigin(const std::string& text);
};
