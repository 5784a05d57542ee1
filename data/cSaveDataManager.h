#pragma once
// The save framework's manager: one per game, on the scene object that carries the
// save components. At its first frame it gathers the components, checks their keys
// and loads every record; SaveGame() writes them all again through ".update" copies
// that are moved over the save files only after every copy was written.
//
// Save file of a component: m_SaveFilePrefix + "_" + key + "." + m_FileExtension in
// BrakkenApp::ReliablePersistentDataPath() (read also from the legacy folder).
//
// Beyond the studio framework's behaviour:
//   - a file that cannot be read (damaged, truncated, not decryptable, another kind of
//     object) is logged and moved aside as file + ".bad" before the record goes on with its
//     defaults, so the next save cannot overwrite it; a complete ".update" copy left by an
//     interrupted save is used when the save file itself is missing or unreadable;
//   - duplicate or empty keys: nothing is loaded and nothing is written, so records that hold
//     only their defaults never replace good files; likewise no single record is written
//     before the start-up load;
//   - each copy is flushed to disk before it replaces the save file in one atomic rename;
//   - deleting a save removes every copy of it (legacy and ".update" ones too).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/cSaveDataComponent.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Brakken::SaveData {

class cSaveDataManager : public engine::Component {
public:
    // A static multicast event without arguments. It starts with one empty handler, so
    // raising it never finds it empty.
    class Event {
    public:
        Event() { Subscribe([] {}); }
        int Subscribe(std::function<void()> handler);
        void Unsubscribe(int token);
        void Raise() const;
        size_t size() const { return m_Handlers.size(); }
        void Reset();  // tests: back to the one empty handler

    private:
        std::vector<std::pair<int, std::function<void()>>> m_Handlers;
        int m_Next = 0;
    };

    static inline Event OnGameDataStart;
    static inline Event OnGameDataLoaded;
    static inline Event OnGameDataSaved;
    // Raised whenever a save leaves a record unwritten (SaveGame() or SaveGame(component)): an
    // I/O error, or saving refused because the records were never loaded.
    static inline Event OnGameDataSaveFailed;

    // ---- scene settings ----
    std::string m_SaveFilePrefix = "bksvg01";
    std::string m_FileExtension = "bkg";
    bool m_SavePlayerPrefsToo = true;

    static constexpr const char* m_SaveDataVersionKey = "savedata_ver";

    cSaveDataManager();
    ~cSaveDataManager() override;

    void Awake() override;
    void Start() override;

    // Writes every record (see the top of this file); nothing before the components were gathered.
    void SaveGame();
    // Saves the first component with this key alone (SaveGame(component)).
    void SaveGame(const std::string& key);
    // Writes this component's file through its ".update" copy and swaps it in at once; I/O errors
    // are logged. No counter, no preference commit, no event.
    void SaveGame(cSaveDataComponent* component);
    // Loads every live component in order, then raises OnGameDataLoaded.
    void LoadSaveGame();
    void LoadSaveGame(const std::string& key);
    // Loads the component's file (if any), then calls its AfterLoad.
    void LoadSaveGame(cSaveDataComponent* component);
    // Deletes every live component's save file, its legacy copy and its ".update" copy (any of
    // them would otherwise be loaded at the next start).
    void DeleteSave();

    cSaveDataComponent* GetSaveDataComponent(const std::string& key) const;
    std::string GetFileName(const cSaveDataComponent* component);

    int32_t GetSaveDataVersion() const { return m_SaveDataVersion; }
    void SetSaveDataVersion(int32_t versionNum, bool commit);

    // True with `dataPath` = the reliable folder when the file is there; else `dataPath` = the
    // legacy folder, true only when that folder is known and holds the file.
    static bool TryGetDataPathForExistingFile(const std::string& fileName, std::filesystem::path& dataPath);

    // The components gathered from the manager's own scene object (once).
    void RegisterSaveDataComponents();
    // Every live component has a non-empty key that no other one has; logs the first fault.
    bool CheckForDuplicates() const;
    bool RegistrationComplete() const { return m_RegistrationComplete; }
    bool Loaded() const { return m_Loaded; }
    const std::vector<engine::ObjectRef<cSaveDataComponent>>& SaveDataComponents() const { return m_SaveDataComponents; }

private:
    std::vector<cSaveDataComponent*> LiveComponents() const;
    // The keys check without log lines.
    bool KeysAreValid() const;
    // Loads the newest complete copy of the component's file, moving unreadable ones aside.
    void LoadNewestCopy(cSaveDataComponent& component, const std::string& fileName);

    std::vector<engine::ObjectRef<cSaveDataComponent>> m_SaveDataComponents;
    bool m_RegistrationComplete = false;
    bool m_Loaded = false;  // the start-up load ran (the keys passed the check)
    int32_t m_SaveDataVersion = 0;
    std::string m_StringBuilder;  // reused to build file names
};

}  // namespace Brakken::SaveData
