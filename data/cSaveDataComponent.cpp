/*
 * Stores a save record as an NRBF stream, optionally encrypted with AES-256-CBC behind a leading
 * IV. Saving encodes the whole record before it touches the file; loading reads the file, decodes
 * it with the classes the component registers and hands the root to ObjectToSaveData. SaveFile
 * writes directly to the name it is given, so replacing a file atomically takes two steps: save
 * under a second name, then call ReplaceFile. Failures while saving throw, whereas LoadFile
 * returns false with an error text.
 */
#include "data/cSaveDataComponent.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "core/Main.h"
#include "data/cSaveDataManager.h"
#include "engine/utilities/Base64.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Crypto.h"
#include "engine/objects/GameObject.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "platform/BrakkenApp.h"

namespace Brakken::SaveData {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowIo(const std::string& what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Creates or truncates the file, writes every byte and flushes it to the device.
void WriteDurably(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // O_TRUNC empties an existing file at once, so a later failure leaves it incomplete. Mode 0600
    // gives a newly created file to its owner alone.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) ThrowIo("cannot create save file", path, errno);
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered, so the loop continues from done: if 600 of 1000
        // bytes were taken, the next call offers the remaining 400.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before any byte was taken, so the same range is
            // offered again.
            if (errno == EINTR) continue;
            // close can overwrite errno, so the code of the failed write is kept first.
            int e = errno;
            ::close(fd);
            ThrowIo("cannot write save file", path, e);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ThrowIo("cannot flush save file", path, e);
    }
    // close can still report a write error, so its result counts as part of the save.
    if (::close(fd) != 0) ThrowIo("cannot close save file", path, errno);
}

// Makes a rename in the folder durable; folders that cannot be synced are left as they are.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The 32-byte AES key: the Base64-decoded unique game id. Never logged.
std::vector<uint8_t> SaveKeyBytes() {
    auto key = engine::Base64::Decode(BrakkenApp::GetUniqueGameID());
    if (!key || key->size() != engine::Crypto::kAesKeyBytes) {
        // A decoded key of the wrong length is wiped too before it is dropped.
        if (key) OPENSSL_cleanse(key->data(), key->size());
        throw std::runtime_error("the unique game id does not give a 256-bit key");
    }
    return std::move(*key);
}

// Wipes the key on each way out of the scope, exceptions included. It holds a reference, so it
// must be declared after the key it guards.
struct KeyGuard {
    std::vector<uint8_t>& key;
    ~KeyGuard() { OPENSSL_cleanse(key.data(), key.size()); }
};

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& out, std::string& error) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot open " + path.string() + ": " + ec.message();
        return false;
    }
    // Checked before the resize, so an oversized file is refused without allocating memory for it.
    if (size > cSaveDataComponent::MAX_FILE_BYTES) {
        error = path.string() + " is " + std::to_string(size) + " bytes, more than a save file can be";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path.string();
        return false;
    }
    // The size was taken before the file was opened. A file that shrank since then fails the read
    // above, and one that grew still has a byte left here.
    if (in.peek() != std::char_traits<char>::eof()) {
        error = path.string() + " changed while it was read";
        return false;
    }
    return true;
}

}  // namespace

cSaveDataComponent::cSaveDataComponent() = default;
cSaveDataComponent::~cSaveDataComponent() = default;

void cSaveDataComponent::Awake() {
    // The object outlives scene changes only if the save manager is already registered in Main
    // when this runs.
    if (Main::SaveDataManager.get()) engine::DontDestroyOnLoad(&gameObject());
}

std::vector<std::uint8_t> cSaveDataComponent::EncodeRecord(const cSaveData& data) const {
    engine::nrbf::ObjectPtr root = data.ToNrbf();
    if (!root) throw std::runtime_error("the record of save key " + m_SaveKey + " cannot be serialised");
    engine::nrbf::WriteResult stream = engine::nrbf::NrbfWriter().Write(engine::nrbf::Value(root));
    if (!stream.ok()) throw std::runtime_error("the record of save key " + m_SaveKey + " cannot be serialised: " + stream.error);
    if (!m_UseEncryption) return std::move(stream.bytes);

    std::vector<uint8_t> key = SaveKeyBytes();
    KeyGuard guard{key};
    // This vector serves first as the IV for the encryption and then as the start of the file, so
    // the ciphertext may be appended only after the encryption. A fresh IV for each save makes
    // equal records encrypt differently.
    std::vector<uint8_t> file = engine::Crypto::RandomNonZeroBytes(ivSize);
    std::vector<uint8_t> cipher;
    std::string error;
    if (!engine::Crypto::Aes256CbcEncrypt(key, file, stream.bytes, cipher, error))
        throw std::runtime_error("the record of save key " + m_SaveKey + " cannot be encrypted: " + error);
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

bool cSaveDataComponent::DecodeRecord(const std::vector<std::uint8_t>& fileBytes, engine::nrbf::Value& root,
                                      std::string& error) const {
    engine::nrbf::SchemaRegistry registry;
    // The reader is given the classes of this component only, in a registry built anew for each
    // call.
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
        // A file of exactly ivSize bytes passes this test with an empty ciphertext, which is left
        // to the decryption to judge.
        if (fileBytes.size() < static_cast<size_t>(ivSize)) {
            error = "Failed to read IV from stream.";
            return false;
        }
        std::vector<uint8_t> key;
        try {
            key = SaveKeyBytes();
        } catch (const std::exception& e) {
            // SaveKeyBytes reports by throwing; the exception becomes an error text here, as for
            // the other failures of this method.
            error = e.what();
            return false;
        }
        KeyGuard guard{key};
        std::span<const uint8_t> iv(fileBytes.data(), static_cast<size_t>(ivSize));
        std::span<const uint8_t> cipher(fileBytes.data() + ivSize, fileBytes.size() - static_cast<size_t>(ivSize));
        if (!engine::Crypto::Aes256CbcDecrypt(key, iv, cipher, plain, error)) return false;
        stream = plain;
    }
    engine::nrbf::ReadResult r = engine::nrbf::NrbfReader(registry).Read(stream);
    if (!r.ok()) {
        error = r.error;
        return false;
    }
    // Assigned only after a successful read, so a failure leaves the caller's root as it was.
    root = std::move(r.root);
    return true;
}

void cSaveDataComponent::RegisterAllRecordClasses(engine::nrbf::SchemaRegistry& registry) {
    for (const engine::ComponentType* type : engine::ComponentRegistry::All()) {
        // rfind with position 0 matches only at the start of the name, which makes this a prefix
        // test.
        if (!type || type->name.rfind("cSaveDataComponent", 0) != 0 || !type->create) continue;
        std::unique_ptr<engine::Component> instance = type->create();
        // The name alone does not prove the type, hence the cast. The instance exists just to
        // register its classes and is destroyed at the end of each pass.
        if (auto* save = dynamic_cast<cSaveDataComponent*>(instance.get())) save->RegisterSaveDataClasses(registry);
    }
}

void cSaveDataComponent::SaveFile(const std::string& fileName) {
    fs::path folder = BrakkenApp::ReliablePersistentDataPath();
    fs::path path = folder / fileName;
    // Runs before the record is checked and encoded, so changes it makes to the record reach the
    // file.
    BeforeSave();
    if (!m_SaveData) throw std::runtime_error("save key " + m_SaveKey + " has no record");
    // Encoding comes before the file is opened, so a record that cannot be encoded leaves the
    // existing file untouched.
    std::vector<uint8_t> bytes = EncodeRecord(*m_SaveData);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) ThrowIo("cannot create the save folder", folder, ec.value());
    // Flushes the contents of the file but not its folder entry; SyncSaveFolder does that
    // separately.
    WriteDurably(path, bytes);
    AfterSave();
}

bool cSaveDataComponent::LoadFile(const fs::path& dataPath, const std::string& fileName, std::string& error) {
    BeforeLoad();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(dataPath / fileName, bytes, error)) return false;
    engine::nrbf::Value root;
    if (!DecodeRecord(bytes, root, error)) return false;
    // The stream may decode well and still hold another kind of object, so the error names the
    // class that was found.
    if (!ObjectToSaveData(root)) {
        const engine::nrbf::ClassObject* object = root.AsObject();
        error = "it holds " + (object ? "a " + object->schema().name : std::string("no object")) +
                ", not the record of save key " + m_SaveKey;
        return false;
    }
    return true;
}

void cSaveDataComponent::DeleteFile(const std::string& fileName) {
    BeforeDelete();
    // Every copy goes: a copy left in the legacy folder, or an unfinished ".update" copy, would
    // otherwise be loaded at the next start and bring the deleted record back.
    std::error_code ec;
    fs::path reliable = BrakkenApp::ReliablePersistentDataPath();
    // A file that does not exist is no error for remove, and ec is not examined, so each removal
    // is attempted whatever happened to the one before.
    fs::remove(reliable / fileName, ec);
    fs::remove(reliable / (fileName + ".update"), ec);
    if (auto legacy = BrakkenApp::LegacyPersistentDataPath(); legacy && *legacy != reliable) fs::remove(*legacy / fileName, ec);
    AfterDelete();
}

void cSaveDataComponent::SyncSaveFolder() { SyncFolder(BrakkenApp::ReliablePersistentDataPath()); }

void cSaveDataComponent::ReplaceFile(const std::string& fileName, const std::string& replacementFileName,
                                     bool syncFolder) {
    fs::path folder = BrakkenApp::ReliablePersistentDataPath();
    // rename() replaces the old file atomically: at every moment one complete copy exists.
    fs::rename(folder / replacementFileName, folder / fileName);
    // A caller that replaces several files can pass false and call SyncSaveFolder once at the end.
    if (syncFolder) SyncFolder(folder);
    // Reached only after the rename succeeded, since a failed rename throws; until then the legacy
    // copy stays.
    if (auto legacy = BrakkenApp::LegacyPersistentDataPath(); legacy && *legacy != folder) {
        std::error_code ec;
        fs::remove(*legacy / fileName, ec);  // an older copy left by an earlier build; errors ignored
    }
}

// Gives the plain stream as Base64 text; m_UseEncryption plays no part here or in
// DeserializeObjectFromString.
std::optional<std::string> cSaveDataComponent::SerializeObjectToString(const cSaveData& data) const {
    engine::nrbf::ObjectPtr root = data.ToNrbf();
    if (!root) return std::nullopt;
    engine::nrbf::WriteResult stream = engine::nrbf::NrbfWriter().Write(engine::nrbf::Value(root));
    if (!stream.ok()) return std::nullopt;
    return engine::Base64::Encode(stream.bytes);
}

engine::nrbf::Value cSaveDataComponent::DeserializeObjectFromString(const std::string& text) const {
    auto bytes = engine::Base64::Decode(text);
    if (!bytes) return {};
    engine::nrbf::SchemaRegistry registry;
    RegisterSaveDataClasses(registry);
    engine::nrbf::ReadResult r = engine::nrbf::NrbfReader(registry).Read(*bytes);
    // Text that is not Base64 and a stream that does not read both give an empty value, without a
    // reason.
    return r.ok() ? r.root : engine::nrbf::Value();
}

std::string cSaveDataComponent::GetXMLSerialisationString() const {
    return "Can't get xml serialsation in non editor builds";
}

}  // namespace Brakken::SaveData
