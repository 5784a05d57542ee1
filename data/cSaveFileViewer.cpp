/*
 * Prints one save file as JSON for inspection, without needing a running manager or scene. Inspect
 * reads the bytes, decodes them against the registered record classes, first as plain and then as
 * encrypted, and writes the result to out. Failures go to err with a return value of 1; success
 * returns 0.
 */
#include "data/cSaveFileViewer.h"

#include <fstream>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/cSaveDataComponent.h"
#include "engine/nrbf/NrbfJson.h"

namespace Brakken::SaveData {

namespace {

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = ec ? ec.message() : "no such file";
        return false;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly the limit is accepted.
    if (size > cSaveDataComponent::MAX_FILE_BYTES) {
        error = "the file is " + std::to_string(size) + " bytes, more than a save file can be";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    // An empty file skips the read and is returned as zero bytes, leaving the verdict to the
    // decoder.
    if (!in || (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))) {
        error = "the file cannot be read";
        return false;
    }
    return true;
}

}  // namespace

int cSaveFileViewer::Inspect(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFile(file, bytes, error)) {
        err << "jetrace inspect-save: cannot read " << file.string() << ": " << error << "\n";
        return 1;
    }
    engine::nrbf::SchemaRegistry registry;
    cSaveDataComponent::RegisterAllRecordClasses(registry);

    engine::nrbf::Value root;
    bool encrypted = false;
    // Kept apart so that, when both attempts fail, the message can give the reason for each.
    std::string plainError, encryptedError;
    if (!cSaveDataComponent::DecodeFileBytes(bytes, false, registry, root, plainError)) {
        if (!cSaveDataComponent::DecodeFileBytes(bytes, true, registry, root, encryptedError)) {
            err << "jetrace inspect-save: " << file.string() << " is not a readable save file\n"
                << "  as a plain save stream: " << plainError << "\n"
                << "  as an encrypted save file: " << encryptedError << "\n";
            return 1;
        }
        encrypted = true;
    }
    nlohmann::ordered_json doc;
    doc["file"] = file.string();
    doc["encrypted"] = encrypted;
    doc["bytes"] = bytes.size();
    doc["record"] = engine::nrbf::ToJson(root);
    // The replace handler substitutes invalid UTF-8 in strings; the default one would throw and
    // lose the whole dump.
    out << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace Brakken::SaveData
