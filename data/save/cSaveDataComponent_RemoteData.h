#pragma once
// The save component of the remote configuration texts: the last accepted app
// configuration, the last accepted table URL list and the last accepted text of each
// remote configuration table, so that the next start applies them before any network
// answer. It stores texts only and never parses them. Registers itself in Main as
// SaveDataComponentRemoteData.
//
// Every setter ends with a full save of the game (every save component), also when a
// table slot was out of range and nothing was written.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save/cSaveDataComponent.h"
#include "engine/nrbf/RecordBinding.h"

class cSaveDataComponent_RemoteData : public Brakken::SaveData::cSaveDataComponent {
public:
    static void DeclareFields(engine::FieldTable<cSaveDataComponent_RemoteData>& f) { DeclareSaveFields(f); }
    // The number of table slots of a new record (one per cCDNData::eType value).
    static inline std::int32_t m_MaxCDNConfigurations = 10;

    class cSaveDataRemoteData : public cSaveData {
    public:
        cSaveDataRemoteData();  // empty texts, m_MaxCDNConfigurations empty slots

        // A text that is none (as a file may hold it) reads as the empty text.
        const std::string& GetAppConfiguration() const { return TextOf(m_AppConfiguration); }
        void SetAppConfiguration(std::string text);
        const std::string& GetCDNURLConfiguration() const { return TextOf(m_CDNURLConfiguration); }
        void SetCDNURLConfiguration(std::string text);
        // The slot's text; empty for a type outside 0 .. slots - 1 (the slot array a file was
        // written with may be shorter or longer than 10).
        std::string GetCDNConfiguration(std::int32_t type) const;
        // Writes the slot when the type is inside 0 .. slots - 1; saves the game either way.
        void SetCDNConfiguration(std::int32_t type, std::string text);
        // Both texts and every slot (whatever their number) become empty.
        void ResetToDefault();
        void FixSaveData() {}

        // The save file's class "cSaveDataComponent_RemoteData+cSaveDataRemoteData".
        static const engine::nrbf::RecordBinding<cSaveDataRemoteData>& NrbfBinding();
        static void RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry);
        engine::nrbf::ObjectPtr ToNrbf() const override;
        static bool FromNrbf(const engine::nrbf::ClassObject& object, cSaveDataRemoteData& record, std::string& error);

        // Texts keep a null of the file (none) through load and save.
        std::optional<std::string> m_AppConfiguration;
        std::optional<std::string> m_CDNURLConfiguration;
        std::vector<std::optional<std::string>> m_CDNConfigurations;

    private:
        static const std::string& TextOf(const std::optional<std::string>& text);
    };

    cSaveDataComponent_RemoteData();
    ~cSaveDataComponent_RemoteData() override;

    void Awake() override;

    cSaveDataRemoteData& GetSaveData();

    // ---- save hooks ----
    void BeforeSave() override {}
    void BeforeDelete() override;  // the record back to its defaults
    void AfterLoad() override;     // the record's FixSaveData (nothing to fix)
    void AfterDelete() override {}
    bool ObjectToSaveData(const engine::nrbf::Value& object) override;
    bool TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) override;
    void RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const override;
};
