/*
 * Keeps the list of table addresses, starts the downloads and hands the tables' rows to the game.
 * Awake collects the table components, then Start takes the built-in and stored lists and lets
 * each table load its stored configuration. When the SDK's event reaches UpdateConfigurations, a
 * new list may replace the one in force, usable entries start a coroutine on their table, and the
 * consumers are refreshed. Two members link these steps: m_URLConfiguration holds the list and
 * m_CDNDatas turns a type name into a component, so Awake has to run before the rest.
 */
#include "data/remote/cCDNManager.h"

#include <optional>

#include "core/Main.h"
#include "data/remote/cCDNAiBehaviour.h"
#include "data/remote/cCDNChestsLoot.h"
#include "data/remote/cCDNDailyPlayRewards.h"
#include "data/remote/cCDNDecksConfiguration.h"
#include "data/remote/cCDNIslandUpgrades.h"
#include "data/remote/cCDNJetskiAbilities.h"
#include "data/remote/cCDNJetskiAwards.h"
#include "data/remote/cCDNJetskiStats.h"
#include "data/remote/cCDNTrackDifficultyPattern.h"
#include "data/remote/cCDNUpgradeLevels.h"
#include "data/catalogue/cJetskiDataRemoteUpdate.h"
#include "data/save/cSaveDataComponent_RemoteData.h"
#include "data/tuning/cTweakablesManager.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Resources.h"
#include "platform/sdk/VmSDK.h"
#include "progression/cMetagameManager.h"

namespace {

// The table component of that class on the object; one is added (and the scene fault
// reported) when the object has none, so that every table can be downloaded and stored.
template <class T>
T* FindOrAddTable(engine::GameObject& object, const char* className) {
    if (T* table = object.GetComponent<T>()) return table;
    engine::Log::Warning(std::string("cCDNManager: the object ") + object.name() + " has no " + className +
                         "; one was added");
    return object.AddComponent<T>();
}

}  // namespace

void cCDNManager::DeclareFields(engine::FieldTable<cCDNManager>& f) {
    f.Add("m_DownloadTimeoutSeconds", &cCDNManager::m_DownloadTimeoutSeconds);
    f.Add("m_MaxDownloadBytes", &cCDNManager::m_MaxDownloadBytes);
}

void cCDNManager::Awake() {
    // The switch starts out set and is cleared last, so remote cells begin to write into their
    // targets only once the tables have been found.
    Main::CDNManager = this;
    Main::ClassInitialised(this);
    FindTables();
    m_OnlyUseLocalConfigurations = false;
}

void cCDNManager::FindTables() {
    engine::GameObject& object = gameObject();
    ChestsLoot = FindOrAddTable<cCDNChestsLoot>(object, "cCDNChestsLoot");
    IslandUpgrades = FindOrAddTable<cCDNIslandUpgrades>(object, "cCDNIslandUpgrades");
    UpgradeLevels = FindOrAddTable<cCDNUpgradeLevels>(object, "cCDNUpgradeLevels");
    DecksConfiguration = FindOrAddTable<cCDNDecksConfiguration>(object, "cCDNDecksConfiguration");
    AIBehaviour = FindOrAddTable<cCDNAiBehaviour>(object, "cCDNAiBehaviour");
    TrackDifficultyPattern = FindOrAddTable<cCDNTrackDifficultyPattern>(object, "cCDNTrackDifficultyPattern");
    JetskiAbilities = FindOrAddTable<cCDNJetskiAbilities>(object, "cCDNJetskiAbilities");
    JetskiStats = FindOrAddTable<cCDNJetskiStats>(object, "cCDNJetskiStats");
    DailyPlayRewards = FindOrAddTable<cCDNDailyPlayRewards>(object, "cCDNDailyPlayRewards");
    JetskiAwards = FindOrAddTable<cCDNJetskiAwards>(object, "cCDNJetskiAwards");
    // Collected after the ten lookups above, so a table that was just added is in the list too.
    // Clearing first keeps a second call from listing a table twice.
    m_CDNDatas.clear();
    for (cCDNData* table : object.GetComponents<cCDNData>()) m_CDNDatas.emplace_back(table);
}

void cCDNManager::Start() { LoadConfigurations(); }

void cCDNManager::LoadConfigurations() {
    // The order gives the priority: the stored list is processed second and replaces the built-in
    // one when it is accepted. Both pass false for save, because neither is news to the save data.
    if (std::optional<std::string> builtIn = engine::Resources::LoadText(BUILT_IN_URL_CONFIGURATION))
        ProcessCDNURLConfiguration(*builtIn, false);
    std::string stored;
    if (cSaveDataComponent_RemoteData* remote = Main::SaveDataComponentRemoteData.get())
        stored = remote->GetSaveData().GetCDNURLConfiguration();
    ProcessCDNURLConfiguration(stored, false);
    // Each table loads its own stored text here, whether or not a URL list was accepted above.
    for (const engine::ObjectRef<cCDNData>& table : m_CDNDatas)
        if (cCDNData* data = table.get()) data->LoadConfiguration();
}

void cCDNManager::UpdateConfigurations(bool downloadError) {
    std::string text;
    // After a download error the text stays empty, and so it does when the SDK returns nothing.
    // ProcessCDNURLConfiguration ignores an empty text, so the downloads below then use the list
    // already in force.
    if (!downloadError) text = VmSDK::getCDNItemsConfiguration().value_or(std::string());
    ProcessCDNURLConfiguration(text, !downloadError);
    DownloadConfigurations();
    // The downloads refresh the consumers again when they land.
    RefreshConsumers();
}

// Each consumer is looked up on its own, so one that is not registered is skipped and the others
// still get their rows.
void cCDNManager::RefreshConsumers() {
    if (cMetagameManager* metagame = Main::MetagameManager.get()) metagame->UpdateChestData();
    if (cTweakablesManager* tweakables = Main::TweakablesManager.get()) {
        cTweakablesRemoteConfig::UpdateIslandData(*tweakables);
        cTweakablesRemoteConfig::UpdateTrackDifficultyData(*tweakables);
    }
    if (cJetskiData* jetskis = cMetagameManager::RegisteredJetskiData()) {
        cJetskiDataRemoteUpdate::UpdateUpgradeLevels(*jetskis);
        cJetskiDataRemoteUpdate::UpdateAbilityModifiers(*jetskis);
        cJetskiDataRemoteUpdate::UpdateJetskiStats(*jetskis);
    }
}

void cCDNManager::ProcessCDNURLConfiguration(const std::string& text, bool save) {
    // No text is an ordinary case, such as no remote save component or a failed SDK event, so it
    // returns without logging an error.
    if (text.empty()) return;
    engine::JsonReader root = engine::JsonReader::Parse(text);
    if (!root) {
        engine::Log::Error("Parsing CDN Items Configuration failed...");
        engine::Log::Warning("The CDN items configuration was not taken: " + root.Error());
        return;
    }
    engine::Log::Info("CDN Items Configuration:\n\n" + text);
    if (!root.IsArray()) {
        engine::Log::Warning("The CDN items configuration was not taken: the text is not a list");
        return;
    }
    // Reached only by a parsed array. A rejected text returns earlier and leaves the previous list
    // and the stored copy as they were.
    m_URLConfiguration = root;
    // Stores the text as it was received, so the next start parses the same list again in
    // LoadConfigurations.
    if (save) {
        if (cSaveDataComponent_RemoteData* remote = Main::SaveDataComponentRemoteData.get())
            remote->GetSaveData().SetCDNURLConfiguration(text);
    }
}

void cCDNManager::DownloadConfigurations() {
    // Until a list has been accepted the reader is not an array, and nothing is downloaded.
    if (!m_URLConfiguration.IsArray()) return;
    // A copy: a download applied at once must not change the list being walked.
    const engine::JsonReader list = m_URLConfiguration;
    for (const engine::JsonReader& entry : list.Elements()) DownloadCDNConfiguration(entry);
}

void cCDNManager::DownloadCDNConfiguration(const engine::JsonReader& entry) {
    if (!entry) {
        engine::Log::Error("Parsing CDN Items Configuration failed -> nodeData is null");
        return;
    }
    std::optional<std::string> type = entry.GetText("t");
    std::optional<std::string> address = entry.GetText("u");
    // An entry without a type, or with one that no table carries, is passed over silently. A known
    // table without an address is logged, since that table would otherwise keep its old rows
    // unnoticed.
    if (!type) return;
    cCDNData* table = GetCDNData(*type);
    if (!table) return;
    if (!address || address->empty()) {
        engine::Log::Warning("CDN configuration " + *type + " is listed without an address; nothing is downloaded");
        return;
    }
    // The coroutine is started on the table and not on this manager, so the download belongs to
    // the component whose rows it replaces.
    table->StartCoroutine(table->DoDownload(*address));
}

cCDNData* cCDNManager::GetCDNData(std::string_view typeName) const {
    // References whose component is gone give null and are skipped. If two components share a
    // type, the earlier one in component order gets the downloads.
    for (const engine::ObjectRef<cCDNData>& table : m_CDNDatas)
        if (cCDNData* data = table.get(); data && data->IsType(typeName)) return data;
    return nullptr;
}

JETRACE_COMPONENT(cCDNManager)
