/*
 * Loads the save records of the components on one scene object and writes them back, either within
 * the frame or through a background writer. Start gathers the components, checks their keys and
 * loads; the m_Loaded flag it sets is what lets later saves through. A save passes through Write,
 * which encodes the records into a job, and ends in Complete, which reports the outcome at once or
 * when Update or Flush collects it from the writer. Records whose file could not be read are
 * remembered in m_UnreadFiles and held back from saves until a retry reads them.
 */
#include "data/save/cSaveDataManager.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "data/save/cBackgroundSaveWriter.h"
#include "data/save/cSaveFileStore.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/device/PlayerPrefs.h"
#include "platform/framework/BrakkenApp.h"

namespace Brakken::SaveData {

namespace fs = std::filesystem;

// ---- the manager ----

cSaveDataManager::cSaveDataManager() { m_StringBuilder.reserve(32); }
cSaveDataManager::~cSaveDataManager() {
    // Flushes the writer without TakeFinishedSaves, so the jobs reach the disk but no AfterSave,
    // counter or event runs during destruction. OnDestroy is the place where the last outcomes are
    // reported.
    if (m_Writer) m_Writer->Flush();  // nothing handed over is dropped
}

// Publishes the manager through Main, where the player record looks it up to save itself. The
// first run stores version 0 under the key; later runs take up the stored number, which full saves
// then count on from.
void cSaveDataManager::Awake() {
    Main::SaveDataManager = this;
    Main::ClassInitialised(this);
    // (The runtime's serialiser needed a process-wide mode switch here; ours needs none.)
    if (!engine::PlayerPrefs::HasKey(m_SaveDataVersionKey))
        engine::PlayerPrefs::SetInt(m_SaveDataVersionKey, 0);
    else
        m_SaveDataVersion = engine::PlayerPrefs::GetInt(m_SaveDataVersionKey);
}

void cSaveDataManager::Start() {
    RegisterSaveDataComponents();
    // A failed key check leaves m_Loaded false while registration is complete. Nothing is loaded,
    // neither start-up event is raised, and both kinds of save refuse to write from then on.
    if (!CheckForDuplicates()) return;
    m_Loaded = true;
    // OnGameDataLoaded is raised inside this call, so its handlers run before those of
    // OnGameDataStart.
    LoadSaveGame();
    OnGameDataStart.Raise();
}

void cSaveDataManager::RegisterSaveDataComponents() {
    // The list is built once. A component added to the object afterwards is not picked up, and it
    // is neither loaded nor written by the calls that go through the whole list.
    if (m_RegistrationComplete) return;
    m_SaveDataComponents.clear();
    for (cSaveDataComponent* c : gameObject().GetComponents<cSaveDataComponent>()) m_SaveDataComponents.emplace_back(c);
    m_RegistrationComplete = true;
}

// A reference yields null once its component is gone, so the live pointers are collected afresh
// for each call. Use the result within that call and do not store it.
std::vector<cSaveDataComponent*> cSaveDataManager::LiveComponents() const {
    std::vector<cSaveDataComponent*> live;
    for (const auto& ref : m_SaveDataComponents)
        if (cSaveDataComponent* c = ref.get()) live.push_back(c);
    return live;
}

bool cSaveDataManager::CheckForDuplicates() const {
    std::vector<std::string> keys;
    for (cSaveDataComponent* c : LiveComponents()) {
        // Searching before the empty test is harmless, because an empty key returns below before
        // it can enter the list. Keys "a", "b", "a" stop at the third component with the duplicate
        // error.
        if (std::find(keys.begin(), keys.end(), c->m_SaveKey) != keys.end()) {
            engine::Log::Error("A duplicate save game component with game key " + c->m_SaveKey + " has been found");
            return false;
        }
        if (c->m_SaveKey.empty()) {
            engine::Log::Error("Save Data must have a key set");
            return false;
        }
        keys.push_back(c->m_SaveKey);
    }
    return true;
}

// Applies the same rule as CheckForDuplicates, but silently. SaveGame asks again because keys can
// change after the start-up check; insert reports false in its second member when the key is
// already in the set.
bool cSaveDataManager::KeysAreValid() const {
    std::set<std::string> keys;
    for (cSaveDataComponent* c : LiveComponents())
        if (c->m_SaveKey.empty() || !keys.insert(c->m_SaveKey).second) return false;
    return true;
}

// With the default settings a component with key "player" gets "bksvg01_player.bkg". The shared
// buffer is returned by value, so a result stays valid when the next call rebuilds the buffer.
std::string cSaveDataManager::GetFileName(const cSaveDataComponent* component) {
    m_StringBuilder.clear();
    m_StringBuilder += m_SaveFilePrefix;
    m_StringBuilder += '_';
    m_StringBuilder += component->m_SaveKey;
    m_StringBuilder += '.';
    m_StringBuilder += m_FileExtension;
    return m_StringBuilder;
}

bool cSaveDataManager::TryGetDataPathForExistingFile(const std::string& fileName, fs::path& dataPath) {
    // The error_code overloads report a file system error as "not a regular file" instead of
    // throwing, so such an error looks the same as a missing file here.
    std::error_code ec;
    dataPath = BrakkenApp::ReliablePersistentDataPath();
    if (fs::is_regular_file(dataPath / fileName, ec)) return true;
    auto legacy = BrakkenApp::LegacyPersistentDataPath();
    dataPath = legacy ? *legacy : fs::path();
    return legacy && fs::is_regular_file(*legacy / fileName, ec);
}

// Without commit the new number is set in the preferences but not saved by this call. Complete
// uses that to leave the saving to m_SavePlayerPrefsToo.
void cSaveDataManager::SetSaveDataVersion(int32_t versionNum, bool commit) {
    m_SaveDataVersion = versionNum;
    engine::PlayerPrefs::SetInt(m_SaveDataVersionKey, versionNum);
    if (commit) engine::PlayerPrefs::Save();
}

// ---- saving ----

void cSaveDataManager::NoteFailedSave(const std::string& reason) {
    // Count and reason are stored before the event is raised, so a handler can already read
    // FailedSaves and LastSaveError for this failure.
    ++m_FailedSaves;
    m_LastSaveError = reason;
    OnGameDataSaveFailed.Raise();
}

// Encodes the records on the calling thread, so the job carries finished contents and file names
// and the writing step does not go back to the components. PendingSave keeps what is needed to
// report the outcome later.
void cSaveDataManager::Write(const std::vector<cSaveDataComponent*>& components, bool full) {
    PendingSave pending;
    pending.full = full;
    cSaveWriter::Job job;
    job.folder = BrakkenApp::ReliablePersistentDataPath();
    job.legacy = BrakkenApp::LegacyPersistentDataPath();
    for (cSaveDataComponent* c : components) {
        // A record still waiting for its file is left out while the others go ahead. Its line in
        // refused makes Complete treat the whole save as failed, even if the remaining files were
        // written.
        if (!RetryUnreadFile(*c)) {
            pending.refused.push_back("Save data of " + c->m_SaveKey +
                                      " not written: its save file could not be read, and it is kept until it can be");
            continue;
        }
        try {
            // BeforeSave comes before the record is encoded, so changes a component makes to its
            // record there are part of this save.
            c->BeforeSave();
            if (!c->SaveData()) throw std::runtime_error("save key " + c->m_SaveKey + " has no record");
            // job.files and pending.written grow in step, so index i means the same record in
            // both. Complete relies on this to match outcome.saved[i] with its component.
            job.files.push_back({GetFileName(c), c->EncodeRecord(*c->SaveData())});
            pending.written.emplace_back(c);
        } catch (const std::exception& e) {
            // A record that cannot be written stops the save before any file is replaced.
            engine::Log::Error(std::string("Save data not written: ") + e.what());
            // The job is dropped here before it is submitted or run. Components handled earlier in
            // the loop have had BeforeSave by then, but no AfterSave follows for them.
            NoteFailedSave(e.what());
            return;
        }
    }
    if (m_WriteInBackground) {
        if (!m_Writer) m_Writer = std::make_unique<cBackgroundSaveWriter>();
        // The ticket ties the queued PendingSave to the outcome the writer hands back later. The
        // job is moved away, so it must not be used after this line.
        pending.ticket = m_Writer->Submit(std::move(job));
        m_PendingSaves.push_back(std::move(pending));
        return;
    }
    Flush();  // an earlier save still on its way goes first
    Complete(pending, cSaveWriter::Run(job));
}

void cSaveDataManager::Complete(const PendingSave& pending, const cSaveWriter::Outcome& outcome) {
    for (const std::string& note : outcome.notes) engine::Log::Warning(note);
    for (const std::string& error : outcome.errors) engine::Log::Error(error);
    for (const std::string& line : pending.refused) engine::Log::Error(line);
    // AfterSave goes to the records that were written, even when others failed. With saved =
    // {true, false, true} the first and third component get it, and the save is still noted as
    // failed below. A component destroyed in the meantime is skipped.
    for (std::size_t i = 0; i < pending.written.size(); ++i)
        if (cSaveDataComponent* c = pending.written[i].get(); c && i < outcome.saved.size() && outcome.saved[i])
            c->AfterSave();
    if (!outcome.ok() || !pending.refused.empty()) {
        // When both kinds of failure occurred, a write error is reported as the reason ahead of a
        // refused record.
        NoteFailedSave(!outcome.errors.empty() ? outcome.errors.front() : pending.refused.front());
        return;
    }
    // A save of a single record ends here. The version counts full saves that wrote everything, so
    // 41 becomes 42 after the next one.
    if (!pending.full) return;
    SetSaveDataVersion(m_SaveDataVersion + 1, false);
    if (m_SavePlayerPrefsToo) engine::PlayerPrefs::Save();
    OnGameDataSaved.Raise();
}

void cSaveDataManager::TakeFinishedSaves() {
    if (!m_Writer) return;
    // Pending saves are queued in the order they were submitted, and entries ahead of the finished
    // ticket are discarded unreported. With tickets 4, 5 and 6 queued and 5 finished, 4 is
    // dropped, 5 is completed and 6 stays.
    for (cBackgroundSaveWriter::Finished& done : m_Writer->TakeFinished()) {
        while (!m_PendingSaves.empty() && m_PendingSaves.front().ticket != done.ticket) m_PendingSaves.pop_front();
        if (m_PendingSaves.empty()) continue;
        // The entry leaves the queue before Complete runs, because AfterSave or an event handler
        // may start another save or flush and must not find this one still pending.
        PendingSave pending = std::move(m_PendingSaves.front());
        m_PendingSaves.pop_front();
        Complete(pending, done.outcome);
    }
}

// Waiting alone would leave the outcomes uncollected; taking them up here means that callbacks and
// events run inside this call, before it returns.
void cSaveDataManager::Flush() {
    if (!m_Writer) return;
    m_Writer->Flush();
    TakeFinishedSaves();
}

bool cSaveDataManager::SaveInFlight() const { return !m_PendingSaves.empty(); }

void cSaveDataManager::Update() { TakeFinishedSaves(); }

void cSaveDataManager::OnApplicationPause(bool paused) {
    if (paused) Flush();  // the system may end a paused app without a further frame
}

void cSaveDataManager::OnDestroy() { Flush(); }

void cSaveDataManager::SaveGame() {
    // A call before registration returns silently and does not count as a failed save, unlike the
    // refusal below.
    if (!m_RegistrationComplete) return;
    if (!m_Loaded || !KeysAreValid()) {
        // Nothing was loaded (or two records would share one file): the records hold defaults
        // that must not replace good save files.
        engine::Log::Error("Save data not written: every save component needs its own non-empty key");
        NoteFailedSave("every save component needs its own non-empty key");
        return;
    }
    Write(LiveComponents(), true);
}

// An unknown key does nothing: no file is written, no line is logged and no failure is counted.
void cSaveDataManager::SaveGame(const std::string& key) {
    for (cSaveDataComponent* c : LiveComponents()) {
        if (c->m_SaveKey == key) {
            SaveGame(c);
            return;
        }
    }
}

void cSaveDataManager::SaveGame(cSaveDataComponent* component) {
    if (!engine::IsLive(component)) return;
    if (!m_Loaded) {
        // Registration without loading means that the key check stopped Start, which tells the two
        // reasons apart.
        const char* why = m_RegistrationComplete ? "every save component needs its own non-empty key"
                                                 : "the save files have not been loaded yet";
        engine::Log::Error(std::string("Save data not written: ") + why);
        NoteFailedSave(why);
        return;
    }
    // Looks for a clash with this component's key alone, so two other components sharing a key do
    // not hold this save back.
    bool shared = false;
    for (cSaveDataComponent* c : LiveComponents())
        if (c != component && c->m_SaveKey == component->m_SaveKey) shared = true;
    if (component->m_SaveKey.empty() || shared) {
        engine::Log::Error("Save data not written: every save component needs its own non-empty key");
        NoteFailedSave("every save component needs its own non-empty key");
        return;
    }
    Write({component}, false);
}

// ---- loading ----

namespace {

std::string Text(const fs::path& p) { return p.string(); }

// Keeps a file whose bytes do not decode out of the way of the next save.
void MoveAside(const fs::path& file, const std::string& reason) {
    std::string why;
    // An empty result means that the move failed and why holds the reason. The event is raised in
    // both cases, with the line that was logged.
    std::optional<fs::path> aside = cSaveFileStore::MoveAside(file, why);
    const std::string line = aside ? "Save file " + Text(file) + " cannot be read (" + reason + "); kept as " +
                                         Text(*aside) + ", the record starts from its defaults"
                                   : "Save file " + Text(file) + " cannot be read (" + reason +
                                         ") and could not be moved aside: " + why;
    engine::Log::Error(line);
    cSaveDataManager::OnSaveFileNotRead.Raise(line);
}

// Something that is not a file where a save file belongs: moved aside once, so that saves can
// put the file there.
void MoveNonFileAside(const fs::path& file, const std::string& kind) {
    std::string why;
    // Unlike an undecodable save file, a non-file does not raise OnSaveFileNotRead: it is a
    // warning when moved and an error when it could not be.
    std::optional<fs::path> aside = cSaveFileStore::MoveAside(file, why);
    if (!aside)
        engine::Log::Error("Save file " + Text(file) + " is " + kind + ", not a save file, and could not be moved aside: " + why);
    else
        engine::Log::Warning("Save file " + Text(file) + " is " + kind + ", not a save file; moved aside as " + Text(*aside));
}

// A file that is there but cannot be read at all: it stays where it is.
void NotReadInPlace(const fs::path& file, const std::string& reason, const std::string& key) {
    const std::string line = "Save file " + Text(file) + " cannot be read (" + reason +
                             "); it stays in place, and the record of " + key + " is not saved until it can be read";
    engine::Log::Error(line);
    cSaveDataManager::OnSaveFileNotRead.Raise(line);
}

// What another build's file held differently: the members the record does not take are
// warnings, the rest information.
void LogNotes(const fs::path& file, const std::vector<engine::nrbf::ReadNote>& notes) {
    for (const engine::nrbf::ReadNote& note : notes) {
        const std::string line = "Save file " + Text(file) + ": " + note.text;
        if (note.level == engine::nrbf::ReadNote::Level::Warning) engine::Log::Warning(line);
        else engine::Log::Info(line);
    }
}

}  // namespace

// Tries the save file, then its ".update" copy, then the legacy folder. True means the record may
// be saved, also when nothing was found and it keeps its present values. False means that the save
// file or the legacy file is there but could not be read.
bool cSaveDataManager::LoadNewestCopy(cSaveDataComponent& component, const std::string& fileName, bool retry) {
    using eLoad = cSaveDataComponent::eLoad;
    const fs::path reliable = BrakkenApp::ReliablePersistentDataPath();
    // The file itself first: read, kept in place when it cannot be read, moved aside when it does
    // not decode or is no file at all.
    cSaveDataComponent::LoadResult main = component.LoadFile(reliable, fileName);
    switch (main.status) {
        case eLoad::Loaded: LogNotes(reliable / fileName, main.notes); return true;
        case eLoad::Unreadable:
            // Leaving here also keeps the other two copies from being loaded in place of a file
            // that may read later.
            if (retry) return false;  // the save that retried says so
            NotReadInPlace(reliable / fileName, main.reason, component.m_SaveKey);
            return false;
        case eLoad::Undecodable: MoveAside(reliable / fileName, main.reason); break;
        case eLoad::NotAFile: MoveNonFileAside(reliable / fileName, main.reason); break;
        case eLoad::Missing: break;
    }
    // A save that stopped before its copy replaced the file leaves a complete ".update" copy.
    const std::string update = fileName + ".update";
    cSaveDataComponent::LoadResult copy = component.LoadFile(reliable, update);
    if (copy.status == eLoad::Loaded) {
        engine::Log::Warning("Save data of " + component.m_SaveKey + " read from the unfinished copy " +
                             Text(reliable / update));
        LogNotes(reliable / update, copy.notes);
        return true;
    }
    if (copy.status == eLoad::Undecodable || copy.status == eLoad::Unreadable)
        engine::Log::Warning("Unfinished save copy " + Text(reliable / update) + " ignored (" + copy.reason + ")");
    // After an undecodable save file the legacy folder is not consulted and the record keeps its
    // present values. A missing file or a non-file goes on to the legacy copy.
    if (main.status == eLoad::Undecodable) return true;

    auto legacy = BrakkenApp::LegacyPersistentDataPath();
    // When both paths are the same folder, the lookup would only repeat the first attempt.
    if (!legacy || *legacy == reliable) return true;
    cSaveDataComponent::LoadResult old = component.LoadFile(*legacy, fileName);
    switch (old.status) {
        case eLoad::Loaded: LogNotes(*legacy / fileName, old.notes); return true;
        case eLoad::Unreadable:
            // The next save would replace it and delete this copy: wait until it reads.
            if (retry) return false;
            NotReadInPlace(*legacy / fileName, old.reason, component.m_SaveKey);
            return false;
        case eLoad::Undecodable: MoveAside(*legacy / fileName, old.reason); return true;
        case eLoad::NotAFile:
        case eLoad::Missing: return true;
    }
    return true;
}

bool cSaveDataManager::IsWaitingForUnreadFile(const cSaveDataComponent* component) const {
    return std::any_of(m_UnreadFiles.begin(), m_UnreadFiles.end(),
                       [component](const auto& ref) { return ref.get() == component; });
}

void cSaveDataManager::SetUnreadFile(const cSaveDataComponent& component, bool unread) {
    // Clears dead references and the component's own entry first, so a component is listed once at
    // most and passing false simply removes it.
    std::erase_if(m_UnreadFiles, [&component](const auto& ref) { return !ref.get() || ref.get() == &component; });
    if (unread) m_UnreadFiles.emplace_back(const_cast<cSaveDataComponent*>(&component));
}

// A successful retry replaces what the record held in memory with the file's contents, and the
// save that asked for it then writes those. The waiting mark is cleared before AfterLoad, so code
// run there sees the record as savable.
bool cSaveDataManager::RetryUnreadFile(cSaveDataComponent& component) {
    if (!IsWaitingForUnreadFile(&component)) return true;
    if (!LoadNewestCopy(component, GetFileName(&component), /*retry=*/true)) return false;
    SetUnreadFile(component, false);
    engine::Log::Warning("Save data of " + component.m_SaveKey +
                         " read at a later attempt; the record now holds what its file held");
    component.AfterLoad();
    return true;
}

void cSaveDataManager::LoadSaveGame(cSaveDataComponent* component) {
    if (!engine::IsLive(component)) return;
    Flush();  // the files as the last save left them
    // A false result marks the component as waiting. AfterLoad follows in either case, so a
    // component without a readable file gets the same call after its load attempt.
    SetUnreadFile(*component, !LoadNewestCopy(*component, GetFileName(component), /*retry=*/false));
    component->AfterLoad();
}

void cSaveDataManager::LoadSaveGame() {
    for (cSaveDataComponent* c : LiveComponents()) LoadSaveGame(c);
    OnGameDataLoaded.Raise();
}

void cSaveDataManager::LoadSaveGame(const std::string& key) {
    for (cSaveDataComponent* c : LiveComponents()) {
        if (c->m_SaveKey == key) {
            LoadSaveGame(c);
            return;
        }
    }
}

// Leaves the records in memory untouched, so a later save writes them out again.
void cSaveDataManager::DeleteSave() {
    Flush();  // no save on its way may bring a file back
    for (cSaveDataComponent* c : LiveComponents()) {
        c->DeleteFile(GetFileName(c));
        // Lifts the wait for an unread file, so the next save may write the record without a
        // retry.
        SetUnreadFile(*c, false);
    }
}

cSaveDataComponent* cSaveDataManager::GetSaveDataComponent(const std::string& key) const {
    for (cSaveDataComponent* c : LiveComponents())
        if (c->m_SaveKey == key) return c;
    // Null tells the caller that no live component has this key.
    return nullptr;
}

}  // namespace Brakken::SaveData

JETRACE_COMPONENT_NAMED(Brakken::SaveData::cSaveDataManager, "cSaveDataManager")
