/*
 * Turns a record into the bytes of its save file and back, and performs the save, load, replace
 * and delete steps around that. Saving runs BeforeSave, encodes the whole record in memory, then
 * writes it; loading reads the bytes, decodes them to a root object and offers that to the virtual
 * TakeLoadedObject. Encoding and writing report failure by exception, whereas decoding and loading
 * return a status with a reason. The subclass supplies the record and the classes the reader may
 * accept.
 */
#include "data/save/cSaveDataComponent.h"

#include <openssl/crypto.h>

#include <stdexcept>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveFileStore.h"
#include "engine/utilities/Base64.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Crypto.h"
#include "engine/objects/GameObject.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "platform/framework/BrakkenApp.h"

namespace Brakken::SaveData {

namespace fs = std::filesystem;

namespace {

// Keeps the path and the error number in the exception, so its message names both the folder or
// file and the cause.
[[noreturn]] void ThrowIo(const std::string& what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// The 32-byte AES key: the Base64-decoded unique game id. Never logged.
std::vector<uint8_t> SaveKeyBytes() {
    auto key = engine::Base64::Decode(BrakkenApp::GetUniqueGameID());
    // A key of the wrong length is wiped here, because no KeyGuard covers it yet when the
    // exception leaves.
    if (!key || key->size() != engine::Crypto::kAesKeyBytes) {
        if (key) OPENSSL_cleanse(key->data(), key->size());
        throw std::runtime_error("the unique game id does not give a 256-bit key");
    }
    // The move matters: returning *key would copy the bytes and leave a second key in freed memory
    // that nothing wipes.
    return std::move(*key);
}

// Wipes the key on every way out of the scope, exceptions included. It holds a reference, so
// declare it after the vector: locals are destroyed in reverse order, and the wipe must come
// before the memory is released. OPENSSL_cleanse is used because a plain memset on dying memory
// may be optimised away.
struct KeyGuard {
    std::vector<uint8_t>& key;
    ~KeyGuard() { OPENSSL_cleanse(key.data(), key.size()); }
};

}  // namespace

cSaveDataComponent::cSaveDataComponent() = default;
cSaveDataComponent::~cSaveDataComponent() = default;

void cSaveDataComponent::Awake() {
    if (Main::SaveDataManager.get()) engine::DontDestroyOnLoad(&gameObject());
}

// Throws instead of returning partial bytes, so a caller can write whatever it gets. The messages
// name the save key, which is part of the file name and not the encryption key.
std::vector<std::uint8_t> cSaveDataComponent::EncodeRecord(const cSaveData& data) const {
    engine::nrbf::ObjectPtr root = data.ToNrbf();
    if (!root) throw std::runtime_error("the record of save key " + m_SaveKey + " cannot be serialised");
    engine::nrbf::WriteResult stream = engine::nrbf::NrbfWriter().Write(engine::nrbf::Value(root));
    if (!stream.ok()) throw std::runtime_error("the record of save key " + m_SaveKey + " cannot be serialised: " + stream.error);
    if (!m_UseEncryption) return std::move(stream.bytes);

    std::vector<uint8_t> key = SaveKeyBytes();
    KeyGuard guard{key};
    // The output starts out as just the IV and serves as the IV argument below; the cipher text is
    // appended only after encryption. A 100-byte stream is padded to 112, which makes a 128-byte
    // file. A new random IV makes two saves of the same record differ.
    std::vector<uint8_t> file = engine::Crypto::RandomNonZeroBytes(ivSize);
    std::vector<uint8_t> cipher;
    std::string error;
    if (!engine::Crypto::Aes256CbcEncrypt(key, file, stream.bytes, cipher, error))
        throw std::runtime_error("the record of save key " + m_SaveKey + " cannot be encrypted: " + error);
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

// The registry holds only this component's classes, so a file with a record of another component
// is not decoded as if it belonged here.
bool cSaveDataComponent::DecodeRecord(const std::vector<std::uint8_t>& fileBytes, engine::nrbf::Value& root,
                                      std::string& error) const {
    engine::nrbf::SchemaRegistry registry;
    RegisterSaveDataClasses(registry);
    return DecodeFileBytes(fileBytes, m_UseEncryption, registry, root, error);
}

bool cSaveDataComponent::DecodeFileBytes(const std::vector<std::uint8_t>& fileBytes, bool encrypted,
                                         const engine::nrbf::SchemaRegistry& registry, engine::nrbf::Value& root,
                                         std::string& error) {
    // Declared outside the encrypted branch because stream may point into it until the reader has
    // finished.
    std::vector<uint8_t> plain;
    std::span<const uint8_t> stream(fileBytes);
    if (encrypted) {
        // Must come before the subtraction below: the sizes are unsigned, so a 10-byte file would
        // give a huge cipher length. Exactly 16 bytes passes and leaves an empty cipher text for
        // the decryption to judge.
        if (fileBytes.size() < static_cast<size_t>(ivSize)) {
            error = "Failed to read IV from stream.";
            return false;
        }
        std::vector<uint8_t> key;
        // SaveKeyBytes throws, but this function reports through its return value, so the
        // exception is turned into the error text.
        try {
            key = SaveKeyBytes();
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        KeyGuard guard{key};
        std::span<const uint8_t> iv(fileBytes.data(), static_cast<size_t>(ivSize));
        std::span<const uint8_t> cipher(fileBytes.data() + ivSize, fileBytes.size() - static_cast<size_t>(ivSize));
        if (!engine::Crypto::Aes256CbcDecrypt(key, iv, cipher, plain, error)) return false;
        stream = plain;
    }
    // Files of another build of a record class are read too (the record takes them by member name).
    engine::nrbf::ReaderLimits limits;
    limits.acceptOtherMemberLists = true;
    engine::nrbf::ReadResult r = engine::nrbf::NrbfReader(registry, limits).Read(stream);
    if (!r.ok()) {
        error = r.error;
        return false;
    }
    // Assigned on success only; after a failure the caller's value is as it was.
    root = std::move(r.root);
    return true;
}

void cSaveDataComponent::RegisterAllRecordClasses(engine::nrbf::SchemaRegistry& registry) {
    for (const engine::ComponentType* type : engine::ComponentRegistry::All()) {
        // rfind with position 0 tests for a prefix, so the registered name decides whether a type
        // is considered here.
        if (!type || type->name.rfind("cSaveDataComponent", 0) != 0 || !type->create) continue;
        // RegisterSaveDataClasses is a virtual member and needs an object, so a temporary instance
        // is made and destroyed within the loop step.
        std::unique_ptr<engine::Component> instance = type->create();
        if (auto* save = dynamic_cast<cSaveDataComponent*>(instance.get())) save->RegisterSaveDataClasses(registry);
    }
}

bool cSaveDataComponent::TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) {
    // ObjectToSaveData gives no reason for a refusal, so one is made from the class name found.
    // Subclasses that override this method can report details and notes.
    if (ObjectToSaveData(object)) return true;
    const engine::nrbf::ClassObject* root = object.AsObject();
    report.error = "it holds " + (root ? "a " + root->schema().name : std::string("no object")) +
                   ", not the record of save key " + m_SaveKey;
    return false;
}

void cSaveDataComponent::SaveFile(const std::string& fileName) {
    fs::path folder = BrakkenApp::ReliablePersistentDataPath();
    // Runs before the null check and the encoding, so what the hook changes in the record still
    // reaches the file.
    BeforeSave();
    if (!m_SaveData) throw std::runtime_error("save key " + m_SaveKey + " has no record");
    // Encoding finishes before the disk is touched, so a record that cannot be serialised leaves
    // the existing file as it was.
    std::vector<uint8_t> bytes = EncodeRecord(*m_SaveData);
    std::error_code ec;
    // An existing folder is not an error here; ec is set only when the folder cannot be made.
    fs::create_directories(folder, ec);
    if (ec) ThrowIo("cannot create the save folder", folder, ec.value());
    std::vector<std::string> notes;
    std::string reason;
    if (!cSaveFileStore::WriteDurably(folder / fileName, bytes, notes, reason))
        throw fs::filesystem_error(reason, folder / fileName, std::make_error_code(std::errc::io_error));
    AfterSave();
}

// A missing file or something that is not a file returns before BeforeLoad; every other outcome
// runs it once. AfterLoad is not called by this step.
cSaveDataComponent::LoadResult cSaveDataComponent::LoadFile(const fs::path& dataPath, const std::string& fileName) {
    LoadResult result;
    cSaveFileStore::ReadResult file = cSaveFileStore::Read(dataPath / fileName, MAX_FILE_BYTES);
    switch (file.status) {
        case cSaveFileStore::eRead::Missing: result.status = eLoad::Missing; return result;
        case cSaveFileStore::eRead::NotAFile:
            result.status = eLoad::NotAFile;
            result.reason = file.reason;
            return result;
        case cSaveFileStore::eRead::Failed:
            BeforeLoad();
            result.status = eLoad::Unreadable;
            result.reason = file.reason;
            return result;
        // Anything above 67108864 bytes (64 shifted left by 20) lands here and is refused without
        // decoding.
        case cSaveFileStore::eRead::TooLarge:
            BeforeLoad();
            result.status = eLoad::Undecodable;
            result.reason = file.reason;
            return result;
        case cSaveFileStore::eRead::Read: break;
    }
    BeforeLoad();
    engine::nrbf::Value root;
    // Set in advance, so both early returns below carry it; it becomes Loaded only once the record
    // was taken.
    result.status = eLoad::Undecodable;
    if (!DecodeRecord(file.bytes, root, result.reason)) return result;
    LoadReport report;
    if (!TakeLoadedObject(root, report)) {
        result.reason = report.error;
        return result;
    }
    result.status = eLoad::Loaded;
    result.notes = std::move(report.notes);
    return result;
}

void cSaveDataComponent::DeleteFile(const std::string& fileName) {
    BeforeDelete();
    // Every copy goes: a copy left in the legacy folder, or an unfinished ".update" copy, would
    // otherwise be loaded at the next start and bring the deleted record back.
    std::error_code ec;
    // The error_code overloads do not throw, so a copy that does not exist does not stop the
    // remaining removals or AfterDelete.
    fs::path reliable = BrakkenApp::ReliablePersistentDataPath();
    fs::remove(reliable / fileName, ec);
    fs::remove(reliable / (fileName + ".update"), ec);
    // The legacy folder may be absent or the same as the reliable one; in both cases there is no
    // second copy to remove.
    if (auto legacy = BrakkenApp::LegacyPersistentDataPath(); legacy && *legacy != reliable) fs::remove(*legacy / fileName, ec);
    AfterDelete();
}

void cSaveDataComponent::SyncSaveFolder() { cSaveFileStore::SyncFolder(BrakkenApp::ReliablePersistentDataPath()); }

void cSaveDataComponent::ReplaceFile(const std::string& fileName, const std::string& replacementFileName,
                                     bool syncFolder) {
    fs::path folder = BrakkenApp::ReliablePersistentDataPath();
    // rename() replaces the old file atomically: at every moment one complete copy exists.
    std::vector<std::string> notes;
    std::string reason;
    // A failed replacement throws here, before the legacy copy is touched, so that copy goes only
    // after the new file is in place.
    if (!cSaveFileStore::Replace(folder / replacementFileName, folder / fileName, notes, reason))
        throw fs::filesystem_error(reason, folder / fileName, std::make_error_code(std::errc::io_error));
    if (syncFolder) SyncSaveFolder();
    if (auto legacy = BrakkenApp::LegacyPersistentDataPath(); legacy && *legacy != folder)
        cSaveFileStore::RemoveFile(*legacy / fileName);  // an older copy left by an earlier build
}

// The text is not encrypted even when m_UseEncryption is set. Unlike EncodeRecord, a failure gives
// nullopt, not an exception.
std::optional<std::string> cSaveDataComponent::SerializeObjectToString(const cSaveData& data) const {
    engine::nrbf::ObjectPtr root = data.ToNrbf();
    if (!root) return std::nullopt;
    engine::nrbf::WriteResult stream = engine::nrbf::NrbfWriter().Write(engine::nrbf::Value(root));
    if (!stream.ok()) return std::nullopt;
    return engine::Base64::Encode(stream.bytes);
}

// Reverse of SerializeObjectToString, so it expects unencrypted bytes. It keeps the reader's
// default limits and does not set acceptOtherMemberLists as DecodeFileBytes does. Bad Base64 and a
// failed read both give the same null value, without a reason.
engine::nrbf::Value cSaveDataComponent::DeserializeObjectFromString(const std::string& text) const {
    auto bytes = engine::Base64::Decode(text);
    if (!bytes) return {};
    engine::nrbf::SchemaRegistry registry;
    RegisterSaveDataClasses(registry);
    engine::nrbf::ReadResult r = engine::nrbf::NrbfReader(registry).Read(*bytes);
    return r.ok() ? r.root : engine::nrbf::Value();
}

std::string cSaveDataComponent::GetXMLSerialisationString() const {
    return "Can't get xml serialsation in non editor builds";
}

}  // namespace Brakken::SaveData
