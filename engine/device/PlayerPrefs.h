#pragma once
// The key-value preference store. Values are typed (int, float or text) and
// kept in memory; Save writes every pending change to an SQLite file in one
// transaction. Without Open (or when the file cannot be used) the store works
// in memory only. Main thread only.
//
// Reading a key with another type than it holds gives the default.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Opens (creating when missing) the file and loads its entries, which replace the values kept
    // in memory (unsaved memory-only changes are dropped with a warning); an open store is closed
    // (and saved) first. A file that is not a usable preference database is logged, moved aside as
    // file + ".bad" and replaced by an empty one. Returns false when the store stays in memory.
    static bool Open(const std::filesystem::path& file);
    // Saves the pending changes, closes the file and forgets its values: the store is then empty
    // and in memory only. When the save fails (logged), the values stay readable in memory. A file
    // that this opening's saves changed is then written anew from its values in key order, so its
    // bytes depend on the values alone, not on how the changes were grouped into saves.
    static void Close();
    static bool IsOpen();
    static const std::filesystem::path& FilePath();  // empty when not open

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes all pending changes in one transaction. Returns false (and keeps them pending)
    // when the write fails; true when everything is on disk. In memory only there is nothing to
    // write to: the changes stop being pending and true is returned.
    static bool Save();
    static bool HasPendingChanges();
};

}  // namespace engine
