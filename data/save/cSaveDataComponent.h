#pragma once
// The base of every save component: one record, one file. The manager
// (cSaveDataManager, on the same scene object) drives the file steps; a subclass
// owns its record type and says which classes its file may hold.
//
// A subclass provides:
//   - its record: SetSaveData(std::make_shared<Record>()) at creation;
//   - the record as the file's root object: the record's cSaveData::ToNrbf();
//   - RegisterSaveDataClasses(registry): the record's classes, so the reader accepts them;
//   - ObjectToSaveData(root): takes a root object read from the file as the new record when it
//     is of the record's class and returns true; anything else leaves the record unchanged and
//     returns false (the file then counts as unreadable). Records with an NrbfBinding() implement
//     it, and TakeLoadedObject with the reasons, through TakeRecord<Record>.
//
// File format: the record as an MS-NRBF stream; with m_UseEncryption, 16 non-zero random
// bytes (the IV) in the clear followed by the stream encrypted with AES-256-CBC/PKCS7 under
// the 32-byte key that BrakkenApp::GetUniqueGameID() Base64-decodes to.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/ComponentType.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/ReadNote.h"
#include "engine/nrbf/SchemaRegistry.h"
#include "engine/nrbf/Value.h"

namespace Brakken::SaveData {

class cSaveDataComponent : public engine::Component {
public:
    // The serialisable base of every record; it has no members of its own.
    class cSaveData {
    public:
        virtual ~cSaveData() = default;
        // The record as the root object of its save file (its class and members in order).
        // The base has no class: nullptr, which SaveFile refuses.
        virtual engine::nrbf::ObjectPtr ToNrbf() const { return nullptr; }
    };

    // Declared by the studio framework; nothing uses them.
    enum class eDataSyncType : std::int32_t { NO_SYNC = 0, SERIALIZE_WHOLE_CLASS = 1, MANUALLY_SELECT_DATA = 2 };
    enum class eDataSyncReceivedAction : std::int32_t { IGNORE = 0, REPLACE_DATA_IMMEDIATLY = 1, REPLACE_DATA_WHEN_REQUESTED = 2 };

    static constexpr std::int32_t keySize = 256;  // AES key size, bits
    static constexpr std::int32_t ivSize = 16;    // initialisation vector, bytes
    // The biggest save file that is read (larger ones count as unreadable).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    cSaveDataComponent();
    ~cSaveDataComponent() override;

    // ---- scene settings ----
    std::string m_SaveKey;        // part of the file name; non-empty and unique per manager
    bool m_UseEncryption = false;

    const std::string& SaveKey() const { return m_SaveKey; }
    // The scene fields every save component has; each concrete component's table calls this.
    template <class T>
    static void DeclareSaveFields(engine::FieldTable<T>& f) {
        f.Add("m_SaveKey", &cSaveDataComponent::m_SaveKey);
        f.Add("m_UseEncryption", &cSaveDataComponent::m_UseEncryption);
    }

    // ---- the record ----
    cSaveData* SaveData() const { return m_SaveData.get(); }
    const std::shared_ptr<cSaveData>& SaveDataPtr() const { return m_SaveData; }
    void SetSaveData(std::shared_ptr<cSaveData> data) { m_SaveData = std::move(data); }
    cSaveData* DownloadedSaveData() const { return m_DownloadedSaveData.get(); }
    void SetDownloadedSaveData(std::shared_ptr<cSaveData> data) { m_DownloadedSaveData = std::move(data); }
    bool HasDownloadedSaveData() const { return m_HasDownloadedSaveData; }

    // ---- hooks, in the order the file steps call them (empty here) ----
    virtual void BeforeSave() {}
    virtual void AfterSave() {}
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}
    virtual void BeforeDelete() {}
    virtual void AfterDelete() {}
    // Receives the root object read from the file; stores it as the record when it is of the
    // component's record type and returns true. Another object leaves the record unchanged and
    // returns false. The base takes nothing.
    virtual bool ObjectToSaveData(const engine::nrbf::Value& object) { return false; }

    // What taking a loaded object found: why it was refused, and what was repaired or skipped on
    // the way (members another version of the class has or lacks or holds as another type, grids
    // of another shape), each at its level.
    struct LoadReport {
        std::string error;
        std::vector<engine::nrbf::ReadNote> notes;
    };
    // ObjectToSaveData with the reasons; the base hands the object to ObjectToSaveData.
    virtual bool TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report);
    // The classes the component's file may hold (the record's class and the classes it refers to).
    virtual void RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const {}

    // ---- file steps (the manager calls them; paths are folder + "/" + file name) ----
    // Writes the record to reliable folder/fileName (created or truncated), flushed to disk.
    // Throws std::filesystem::filesystem_error on an I/O error, std::runtime_error when the
    // record cannot be serialised; AfterSave runs only after a complete write.
    void SaveFile(const std::string& fileName);

    enum class eLoad {
        Loaded,       // the record now holds the file's
        Missing,      // no file
        NotAFile,     // something else is at the path (`reason`: "a directory", ...)
        Unreadable,   // the file is there but its bytes could not be read (`reason`: the OS reason)
        Undecodable,  // its bytes were read and are no record of this component (`reason`: offset or member)
    };
    struct LoadResult {
        eLoad status = eLoad::Missing;
        std::string reason;              // never holds key material
        std::vector<engine::nrbf::ReadNote> notes;  // see LoadReport
    };
    // Reads dataPath/fileName and hands its root object to TakeLoadedObject; the record is
    // unchanged unless the result is Loaded. BeforeLoad runs when there is a file to read.
    LoadResult LoadFile(const std::filesystem::path& dataPath, const std::string& fileName);
    // Deletes the file in the reliable and the legacy folder, and its ".update" copy.
    void DeleteFile(const std::string& fileName);
    // Moves reliable/replacementFileName over reliable/fileName in one atomic rename, syncs
    // the folder, then removes an older copy in the legacy folder. Throws filesystem_error.
    // syncFolder false: the caller syncs the folder once after several renames.
    void ReplaceFile(const std::string& fileName, const std::string& replacementFileName, bool syncFolder = true);
    static void SyncSaveFolder();

    // The record as Base64 of its MS-NRBF bytes; nullopt when it cannot be serialised.
    std::optional<std::string> SerializeObjectToString(const cSaveData& data) const;
    // Base64 decode, then read a root object of the component's classes; a null value on failure.
    engine::nrbf::Value DeserializeObjectFromString(const std::string& text) const;
    std::string GetXMLSerialisationString() const;

    // The record's stream bytes (with encryption when set) and back; used by the file steps.
    std::vector<std::uint8_t> EncodeRecord(const cSaveData& data) const;
    bool DecodeRecord(const std::vector<std::uint8_t>& fileBytes, engine::nrbf::Value& root, std::string& error) const;
    // The bytes of a save file (encrypted or not) to its root object, reading only the classes of
    // `registry`; false with the reason.
    static bool DecodeFileBytes(const std::vector<std::uint8_t>& fileBytes, bool encrypted,
                                const engine::nrbf::SchemaRegistry& registry, engine::nrbf::Value& root,
                                std::string& error);
    // The classes of every registered save component type ("cSaveDataComponent..." names), for
    // tools that read any save file.
    static void RegisterAllRecordClasses(engine::nrbf::SchemaRegistry& registry);

    // Creation step of the base: when a save data manager is registered, the scene object
    // survives scene changes. Subclasses replace it with their own.
    void Awake() override;

protected:
    // ObjectToSaveData for a record class R with an NrbfBinding(): a new R (its defaults) takes
    // the object's members and becomes the record.
    template <class R>
    bool TakeRecord(const engine::nrbf::Value& object, LoadReport& report) {
        const engine::nrbf::ClassObject* root = object.AsObject();
        const auto& binding = R::NrbfBinding();
        if (!root || root->schema().name != binding.className()) {
            report.error = "it holds " + (root ? "a " + root->schema().name : std::string("no object")) +
                           ", not the record of save key " + m_SaveKey;
            return false;
        }
        auto record = std::make_shared<R>();
        if (!binding.FromObject(*root, *record, report.error, &report.notes)) return false;
        SetSaveData(std::move(record));
        return true;
    }
    template <class R>
    bool TakeRecord(const engine::nrbf::Value& object) {
        LoadReport ignored;
        return TakeRecord<R>(object, ignored);
    }

private:
    std::shared_ptr<cSaveData> m_SaveData;
    std::shared_ptr<cSaveData> m_DownloadedSaveData;
    bool m_HasDownloadedSaveData = false;
};

}  // namespace Brakken::SaveData
