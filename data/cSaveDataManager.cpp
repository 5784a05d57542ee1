/*
 * Loads and saves a set of keyed records, one file per record, and announces the results through
 * static events. Awake registers the manager and reads the save version from the preferences;
 * Start then gathers the components, checks their keys and loads them. Saving depends on that
 * order, because m_Loaded is set only after the key check and both save paths refuse to write
 * without it. Components are held as weak references and filtered through LiveComponents before
 * each pass, so a destroyed one drops out.
 */
#include "data/cSaveDataManager.h"

#include <algorithm>
#include <set>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/device/PlayerPrefs.h"
#include "platform/BrakkenApp.h"

namespace Brakken::SaveData {

namespace fs = std::filesystem;

// ---- Event ----

int cSaveDataManager::Event::Subscribe(std::function<void()> handler) {
    // Tokens count up from 0, and the built-in empty handler takes 0, so the first outside
    // subscriber gets 1.
    int token = m_Next++;
    m_Handlers.emplace_back(token, std::move(handler));
    return token;
}

void cSaveDataManager::Event::Unsubscribe(int token) {
    // An unknown or already removed token matches nothing and is ignored.
    std::erase_if(m_Handlers, [token](const auto& h) { return h.first == token; });
}

void cSaveDataManager::Event::Raise() const {
    // Because of the copy, a handler removed during a raise still runs in that raise, and one
    // added during it waits for the next.
    auto handlers = m_Handlers;  // a handler may subscribe or unsubscribe while it runs
    for (const auto& [token, handler] : handlers)
        if (handler) handler();
}

void cSaveDataManager::Event::Reset() {
    m_Handlers.clear();
    // Numbering restarts, so tokens handed out before the reset must not be used afterwards: they
    // may now belong to another subscriber.
    m_Next = 0;
    Subscribe([] {});
}

// ---- the manager ----

cSaveDataManager::cSaveDataManager() { m_StringBuilder.reserve(32); }
cSaveDataManager::~cSaveDataManager() = default;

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
    // A failed key check leaves m_Loaded false, so later saves are refused and neither the loaded
    // nor the start event is raised here.
    if (!CheckForDuplicates()) return;
    m_Loaded = true;
    LoadSaveGame();
    OnGameDataStart.Raise();
}

void cSaveDataManager::RegisterSaveDataComponents() {
    // The set is fixed at the first call; a component added to the object later is neither loaded
    // nor saved by the full passes.
    if (m_RegistrationComplete) return;
    m_SaveDataComponents.clear();
    for (cSaveDataComponent* c : gameObject().GetComponents<cSaveDataComponent>()) m_SaveDataComponents.emplace_back(c);
    m_RegistrationComplete = true;
}

std::vector<cSaveDataComponent*> cSaveDataManager::LiveComponents() const {
    std::vector<cSaveDataComponent*> live;
    for (const auto& ref : m_SaveDataComponents)
        if (cSaveDataComponent* c = ref.get()) live.push_back(c);
    return live;
}

bool cSaveDataManager::CheckForDuplicates() const {
    std::vector<std::string> keys;
    for (cSaveDataComponent* c : LiveComponents()) {
        // The search runs before the empty test, yet two empty keys are still reported as a
        // missing key: the first one ends the loop before it is added to the list.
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

bool cSaveDataManager::KeysAreValid() const {
    std::set<std::string> keys;
    for (cSaveDataComponent* c : LiveComponents())
        if (c->m_SaveKey.empty() || !keys.insert(c->m_SaveKey).second) return false;
    return true;
}

// With the default settings a key of "player" gives "bksvg01_player.bkg". The buffer is shared,
// but callers receive their own copy, so a later call does not change a name already returned.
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
    // The error_code form keeps a folder that cannot be queried from throwing; it counts as not
    // holding the file.
    std::error_code ec;
    dataPath = BrakkenApp::ReliablePersistentDataPath();
    if (fs::is_regular_file(dataPath / fileName, ec)) return true;
    auto legacy = BrakkenApp::LegacyPersistentDataPath();
    dataPath = legacy ? *legacy : fs::path();
    return legacy && fs::is_regular_file(*legacy / fileName, ec);
}

void cSaveDataManager::SetSaveDataVersion(int32_t versionNum, bool commit) {
    m_SaveDataVersion = versionNum;
    engine::PlayerPrefs::SetInt(m_SaveDataVersionKey, versionNum);
    if (commit) engine::PlayerPrefs::Save();
}

// ---- saving ----

void cSaveDataManager::SaveGame() {
    if (!m_RegistrationComplete) return;
    // Keys are checked again because they may have changed since Start, and two equal keys would
    // give two records the same file name.
    if (!m_Loaded || !KeysAreValid()) {
        // Nothing was loaded (or two records would share one file): the records hold defaults
        // that must not replace good save files.
        engine::Log::Error("Save data not written: every save component needs its own non-empty key");
        OnGameDataSaveFailed.Raise();
        return;
    }
    std::vector<cSaveDataComponent*> live = LiveComponents();
    try {
        // All copies are written before the first one replaces a save file, so a write error
        // thrown in this loop leaves the whole previous set in place.
        for (cSaveDataComponent* c : live) c->SaveFile(GetFileName(c) + ".update");
        for (cSaveDataComponent* c : live) {
            std::string name = GetFileName(c);
            c->ReplaceFile(name, name + ".update", false);
        }
        cSaveDataComponent::SyncSaveFolder();  // one folder sync makes every rename durable
    } catch (const fs::filesystem_error& e) {
        engine::Log::Error(e.what());
        OnGameDataSaveFailed.Raise();
    }
    SetSaveDataVersion(m_SaveDataVersion + 1, false);
    if (m_SavePlayerPrefsToo) engine::PlayerPrefs::Save();
    OnGameDataSaved.Raise();
}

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
        engine::Log::Error(m_RegistrationComplete
                               ? "Save data not written: every save component needs its own non-empty key"
                               : "Save data not written: the save files have not been loaded yet");
        OnGameDataSaveFailed.Raise();
        return;
    }
    // Only clashes with this component's own key matter here; a duplicate between two other
    // records does not block it, unlike in the full save.
    bool shared = false;
    for (cSaveDataComponent* c : LiveComponents())
        if (c != component && c->m_SaveKey == component->m_SaveKey) shared = true;
    if (component->m_SaveKey.empty() || shared) {
        engine::Log::Error("Save data not written: every save component needs its own non-empty key");
        OnGameDataSaveFailed.Raise();
        return;
    }
    std::string name = GetFileName(component);
    try {
        component->SaveFile(name + ".update");
        component->ReplaceFile(name, name + ".update");
    } catch (const fs::filesystem_error& e) {
        engine::Log::Error(e.what());
        OnGameDataSaveFailed.Raise();
    }
}

// ---- loading ----

namespace {

// Keeps an unreadable save file out of the way of the next save.
void MoveAside(const fs::path& file, const std::string& reason) {
    fs::path aside = file;
    aside += ".bad";
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        engine::Log::Error("Save file " + file.string() + " cannot be read (" + reason +
                           ") and could not be moved aside: " + ec.message());
    else
        engine::Log::Error("Save file " + file.string() + " cannot be read (" + reason + "); kept as " + aside.string() +
                           ", the record starts from its defaults");
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// Tries the save file, then its ".update" copy, then the legacy folder, and stops at the first
// that loads. If none does, it returns without an error and the caller carries on.
void cSaveDataManager::LoadNewestCopy(cSaveDataComponent& component, const std::string& fileName) {
    const fs::path reliable = BrakkenApp::ReliablePersistentDataPath();
    std::string error;
    bool mainFound = IsFile(reliable / fileName);
    if (mainFound) {
        if (component.LoadFile(reliable, fileName, error)) return;
        MoveAside(reliable / fileName, error);
    }
    // A save that stopped before its copy replaced the file leaves a complete ".update" copy.
    const std::string update = fileName + ".update";
    if (IsFile(reliable / update)) {
        std::string updateError;
        if (component.LoadFile(reliable, update, updateError)) {
            engine::Log::Warning("Save data of " + component.m_SaveKey + " read from the unfinished copy " +
                                 (reliable / update).string());
            return;
        }
        engine::Log::Warning("Unfinished save copy " + (reliable / update).string() + " ignored (" + updateError + ")");
    }
    // The legacy copy stands in only for a save file that was absent. One that was present but
    // unreadable does not fall back to it, so old progress is not brought back silently.
    if (mainFound) return;
    auto legacy = BrakkenApp::LegacyPersistentDataPath();
    // When both folders are the same path, the file was already looked for above.
    if (legacy && *legacy != reliable && IsFile(*legacy / fileName)) {
        if (component.LoadFile(*legacy, fileName, error)) return;
        MoveAside(*legacy / fileName, error);
    }
}

void cSaveDataManager::LoadSaveGame(cSaveDataComponent* component) {
    if (!engine::IsLive(component)) return;
    LoadNewestCopy(*component, GetFileName(component));
    // Runs even when no file was found or readable, so AfterLoad must cope with a record that
    // holds its defaults.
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

void cSaveDataManager::DeleteSave() {
    // Only files are removed. The records in memory keep their values, and a later save writes
    // them out again.
    for (cSaveDataComponent* c : LiveComponents()) c->DeleteFile(GetFileName(c));
}

cSaveDataComponent* cSaveDataManager::GetSaveDataComponent(const std::string& key) const {
    // Returns the first match in registration order, or null when no live component has the key.
    for (cSaveDataComponent* c : LiveComponents())
        if (c->m_SaveKey == key) return c;
    return nullptr;
}

}  // namespace Brakken::SaveData

JETRACE_COMPONENT_NAMED(Brakken::SaveData::cSaveDataManager, "cSaveDataManager")
