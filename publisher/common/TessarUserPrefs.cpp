/*
 * Passes typed reads and writes straight to the engine's preference store. Flags share the integer
 * store, so a flag and an integer under one key are the same entry.
 */
#include "publisher/common/TessarUserPrefs.h"

#include "engine/device/PlayerPrefs.h"

int TessarUserPrefs::GetInt(std::string_view key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void TessarUserPrefs::SetInt(std::string_view key, int value) { engine::PlayerPrefs::SetInt(key, value); }

bool TessarUserPrefs::GetBool(std::string_view key, bool defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) > 0;
}

void TessarUserPrefs::SetBool(std::string_view key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }
