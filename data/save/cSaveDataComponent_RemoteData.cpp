/*
 * Holds the remote configuration texts in one record and writes them through to the save. Each Set
 * method changes the record in memory and then asks the save manager registered in Main for a full
 * save, while ResetToDefault changes memory only. Reads go through TextOf, which turns a missing
 * text into an empty one. One static binding describes the three stored fields and serves writing,
 * reading and schema registration alike.
 */
#include "data/save/cSaveDataComponent_RemoteData.h"

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "engine/nrbf/Nrbf.h"

using RemoteData = cSaveDataComponent_RemoteData::cSaveDataRemoteData;

namespace {
// The limit is the array's present length, not m_MaxCDNConfigurations, because a loaded record can
// bring an array of another size. With 10 slots, 9 passes while 10 and -1 fail.
bool SlotInRange(std::int32_t type, const std::vector<std::optional<std::string>>& slots) {
    return type >= 0 && static_cast<std::size_t>(type) < slots.size();
}

// Every record saved through the registered save manager.
void SaveGame() {
    // With no manager registered the change stays in memory and nothing is reported.
    if (auto* manager = Main::SaveDataManager.get()) manager->SaveGame();
}
}  // namespace

RemoteData::cSaveDataRemoteData() {
    // The clamp matters because a negative maximum cast to size_t would become a huge count. The
    // slots must exist before ResetToDefault, which fills slots but adds none.
    m_CDNConfigurations.assign(static_cast<std::size_t>(m_MaxCDNConfigurations > 0 ? m_MaxCDNConfigurations : 0),
                               std::string());
    ResetToDefault();
}

void RemoteData::SetAppConfiguration(std::string text) {
    m_AppConfiguration = std::move(text);
    SaveGame();
}

void RemoteData::SetCDNURLConfiguration(std::string text) {
    m_CDNURLConfiguration = std::move(text);
    SaveGame();
}

std::string RemoteData::GetCDNConfiguration(std::int32_t type) const {
    if (!SlotInRange(type, m_CDNConfigurations)) return std::string();
    return TextOf(m_CDNConfigurations[static_cast<std::size_t>(type)]);
}

void RemoteData::SetCDNConfiguration(std::int32_t type, std::string text) {
    if (SlotInRange(type, m_CDNConfigurations)) m_CDNConfigurations[static_cast<std::size_t>(type)] = std::move(text);
    SaveGame();
}

void RemoteData::ResetToDefault() {
    m_AppConfiguration = std::string();
    m_CDNURLConfiguration = std::string();
    // Slots end up holding an empty text, not none, and the array keeps its length.
    for (std::optional<std::string>& slot : m_CDNConfigurations) slot = std::string();
}

const std::string& RemoteData::TextOf(const std::optional<std::string>& text) {
    // The static gives the returned reference something that outlives the call.
    static const std::string empty;
    return text ? *text : empty;
}

const engine::nrbf::RecordBinding<RemoteData>& RemoteData::NrbfBinding() {
    // Built once, at the first call. The quoted names belong to the save file, so renaming a
    // member must leave its string alone.
    static const engine::nrbf::RecordBinding<RemoteData> binding = [] {
        engine::nrbf::RecordBinding<RemoteData> b("cSaveDataComponent_RemoteData+cSaveDataRemoteData",
                                                  engine::nrbf::kGameLibraryName);
        b.Field("m_AppConfiguration", &RemoteData::m_AppConfiguration)
            .Field("m_CDNURLConfiguration", &RemoteData::m_CDNURLConfiguration)
            .Field("m_CDNConfigurations", &RemoteData::m_CDNConfigurations);
        return b;
    }();
    return binding;
}

void RemoteData::RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry) { NrbfBinding().RegisterIn(registry); }

engine::nrbf::ObjectPtr RemoteData::ToNrbf() const { return NrbfBinding().ToObject(*this); }

bool RemoteData::FromNrbf(const engine::nrbf::ClassObject& object, RemoteData& record, std::string& error) {
    // Reading into a copy keeps the record untouched when FromObject fails partway.
    RemoteData copy = record;
    if (!NrbfBinding().FromObject(object, copy, error)) return false;
    record = std::move(copy);
    return true;
}

// ------------------------------------------------------------------ the component

cSaveDataComponent_RemoteData::cSaveDataComponent_RemoteData() { SetSaveData(std::make_shared<RemoteData>()); }

cSaveDataComponent_RemoteData::~cSaveDataComponent_RemoteData() = default;

void cSaveDataComponent_RemoteData::Awake() {
    Main::SaveDataComponentRemoteData = this;
    Main::ClassInitialised(this);
}

RemoteData& cSaveDataComponent_RemoteData::GetSaveData() { return *static_cast<RemoteData*>(SaveData()); }

// Clears the record directly and not through the setters, each of which would start a full save
// during the delete.
void cSaveDataComponent_RemoteData::BeforeDelete() { GetSaveData().ResetToDefault(); }

void cSaveDataComponent_RemoteData::AfterLoad() { GetSaveData().FixSaveData(); }

// The record read from the file keeps the slot array it was written with.
bool cSaveDataComponent_RemoteData::ObjectToSaveData(const engine::nrbf::Value& object) {
    return TakeRecord<RemoteData>(object);
}

bool cSaveDataComponent_RemoteData::TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) {
    return TakeRecord<RemoteData>(object, report);
}

void cSaveDataComponent_RemoteData::RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const {
    RemoteData::RegisterNrbfClasses(registry);
}

JETRACE_COMPONENT(cSaveDataComponent_RemoteData)
