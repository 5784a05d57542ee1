#pragma once
// The build's secrets for the maker's SDK and the publisher, read from the configuration file
// "Configurations/MakerSdk" (assets/README.md): the two 36-character UUID texts that the
// SDK's back end expects as request signatures (cloud save, coupons) and the publisher's app
// key (32 lower-case hexadecimal characters). They are handed to the calls that need them and
// never written to a log: a missing file or a value of the wrong form is an error line that
// names the key only, and gives the empty text.
//
// Read on first use and again after every World reset (a new launch).
#include <string>

class VmSDKSettings {
public:
    VmSDKSettings() = delete;

    static constexpr const char* RESOURCE = "Configurations/MakerSdk";

    static const std::string& CloudSaveSignature();
    static const std::string& CouponSignature();
    static const std::string& PublisherAppKey();

    // A 36-character UUID text (8-4-4-4-12 hexadecimal digits).
    static bool IsUuid(const std::string& text);
};
