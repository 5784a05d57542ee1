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
//   - a file whose bytes were read but do not decode (damaged, truncated, not decryptable,
//     another kind of object) is logged with the offset or member that failed and moved aside
//     as file + ".bad" (then ".bad.1" ... , see cSaveFileStore) before the record goes on with
//     its defaults, so the next save cannot overwrite it; a complete ".update" copy left by an
//     interrupted save is used when the save file itself is missing or does not decode;
//   - a file that is there but cannot be read at all (too many open files, no permission, an
//     I/O error) stays where it is, and its record is not saved until a later load reads it:
//     every save tries that load again first;
//   - something other than a file at a save file's path (a directory, a named pipe) is moved
//     aside once, at the load or at the save that finds it;
//   - duplicate or empty keys: nothing is loaded and nothing is written, so records that hold
//     only their defaults never replace good files; likewise no single record is written
//     before the start-up load;
//   - each copy is flushed to disk before it replaces the save file in one atomic rename, and
//     each record's rename is its own step (cSaveWriter); a save that did not write every record
//     is a failed save: it is logged, counted (FailedSaves), leaves no ".update" copy behind,
//     does not raise the save counter and does not raise OnGameDataSaved;
//   - deleting a save removes every copy of it (legacy and ".update" ones too).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "data/save/cBackgroundSaveWriter.h"
#include "data/save/cSaveDataComponent.h"
#include "data/save/cSaveWriter.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Event.h"

namespace Brakken::SaveData {

class cSaveDataManager : public engine::Component {
public:
    static inline engine::Event<> OnGameDataStart;
    static inline engine::Event<> OnGameDataLoaded;
    static inline engine::Event<> OnGameDataSaved;
    // Raised whenever a save leaves a record unwritten (SaveGame() or SaveGame(component)): an
    // I/O error, or saving refused because the records were never loaded.
    static inline engine::Event<> OnGameDataSaveFailed;
    // Raised for each save file a load could not take up, with the line logged for it: one whose
    // bytes do not decode (moved aside; its record starts from its defaults) or one that cannot be
    // read at all (it stays in place; its record is not saved until it reads).
    static inline engine::Event<const std::string&> OnSaveFileNotRead;

    // ---- scene settings ----
    std::string m_SaveFilePrefix = "bksvg01";
    std::string m_FileExtension = "bkg";
    bool m_SavePlayerPrefsToo = true;

    static constexpr const char* m_SaveDataVersionKey = "savedata_ver";

    cSaveDataManager();
    ~cSaveDataManager() override;

    void Awake() override;
    void Start() override;
    // Takes up the saves the background writer finished: logs them, counts and reports them.
    void Update() override;
    // Going to the background or quitting waits for the saves on their way.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Saves hold the frame only while they serialise the records; the background writer puts
    // them on the disk, and the frames after take up the outcome (counter, events, failures).
    // Off: every save is on the disk, and reported, when SaveGame returns.
    bool m_WriteInBackground = true;
    // Waits until every save handed to the background writer is on the disk, and reports them.
    void Flush();
    // A save was handed to the background writer and is not yet reported.
    bool SaveInFlight() const;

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
    // Saves (full or of one record) that did not write everything they should have, and the
    // reason of the last one (empty when none failed).
    std::int32_t FailedSaves() const { return m_FailedSaves; }
    const std::string& LastSaveError() const { return m_LastSaveError; }
    // True while the component's file could not be read: its record is not saved.
    bool IsWaitingForUnreadFile(const cSaveDataComponent* component) const;
    const std::vector<engine::ObjectRef<cSaveDataComponent>>& SaveDataComponents() const { return m_SaveDataComponents; }

private:
    std::vector<cSaveDataComponent*> LiveComponents() const;
    // The keys check without log lines.
    bool KeysAreValid() const;
    // Loads the newest complete copy of the component's file, moving undecodable ones and
    // non-files aside. False when a copy is there that could not be read at all.
    // `retry`: a later attempt, which does not log a file that still cannot be read.
    bool LoadNewestCopy(cSaveDataComponent& component, const std::string& fileName, bool retry);
    // Loads the component's file again when it could not be read before; true when its record
    // may be saved.
    bool RetryUnreadFile(cSaveDataComponent& component);
    void SetUnreadFile(const cSaveDataComponent& component, bool unread);
    // Writes the records (all live ones for a full save); logs, counts and, for a full save that
    // wrote everything, raises the counter and the event.
    void Write(const std::vector<cSaveDataComponent*>& components, bool full);
    void NoteFailedSave(const std::string& reason);

    // A save on its way: what its outcome is reported against.
    struct PendingSave {
        std::uint64_t ticket = 0;
        bool full = false;
        std::vector<engine::ObjectRef<cSaveDataComponent>> written;  // in the order of the job's files
        std::vector<std::string> refused;                             // records kept back, as log lines
    };
    void Complete(const PendingSave& pending, const cSaveWriter::Outcome& outcome);
    void TakeFinishedSaves();

    std::vector<engine::ObjectRef<cSaveDataComponent>> m_SaveDataComponents;
    bool m_RegistrationComplete = false;
    bool m_Loaded = false;  // the start-up load ran (the keys passed the check)
    int32_t m_SaveDataVersion = 0;
    std::string m_StringBuilder;  // reused to build file names
    std::vector<engine::ObjectRef<cSaveDataComponent>> m_UnreadFiles;
    std::int32_t m_FailedSaves = 0;
    std::string m_LastSaveError;
    std::unique_ptr<cBackgroundSaveWriter> m_Writer;
    std::deque<PendingSave> m_PendingSaves;
};

}  // namespace Brakken::SaveData
