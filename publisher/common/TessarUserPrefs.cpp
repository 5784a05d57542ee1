#include "publisher/common/TessarUserPrefs.h"

#include "engine/device/PlayerPrefs.h"

int TessarUserPrefs::GetInt(std::string_view key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void TessarUserPrefs::SetInt(std::string_view key, int value) { engine::PlayerPrefs::SetInt(key, value); }
