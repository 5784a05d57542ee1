#pragma once
// The publisher's typed wrapper over the preference store.
#include <string_view>

class TessarUserPrefs {
public:
    TessarUserPrefs() = delete;

    // The stored integer, or `defaultValue` when the key is missing.
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    // A flag stored as an integer: above 0 reads as true; true is stored as 1, false as 0.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
};
