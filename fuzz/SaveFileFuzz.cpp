// The save reader with every record: an input is a save file's bytes, read as the file of each
// save component of the game scene. A file that loads is loaded as the game does (the record
// taken member by member, its repairs after load), encoded again, and that encoding must read
// back to a record that encodes to the same bytes. The stream is also shown as JSON, as the
// save viewer does.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzScene.h"
#include "data/save/cSaveDataComponent.h"
#include "engine/nrbf/NrbfJson.h"

using Brakken::SaveData::cSaveDataComponent;

namespace {

// The component's record after loading `bytes`, encoded; empty when the bytes are no record of it.
std::vector<std::uint8_t> LoadAndEncode(cSaveDataComponent& component, const std::vector<std::uint8_t>& bytes) {
    engine::nrbf::Value root;
    std::string error;
    if (!component.DecodeRecord(bytes, root, error)) return {};
    (void)engine::nrbf::ToJson(root);
    cSaveDataComponent::LoadReport report;
    if (!component.TakeLoadedObject(root, report)) return {};
    component.AfterLoad();
    return component.EncodeRecord(*component.SaveData());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadGameSceneOnce();
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const auto& ref : Main::SaveDataManager->SaveDataComponents()) {
        cSaveDataComponent* component = ref.get();
        if (!component) continue;
        const bool encrypted = component->m_UseEncryption;
        component->m_UseEncryption = false;  // the stream itself (an encrypted copy only fails its padding)
        const std::vector<std::uint8_t> first = LoadAndEncode(*component, bytes);
        if (!first.empty()) {
            const std::vector<std::uint8_t> second = LoadAndEncode(*component, first);
            if (second != first) std::abort();  // a record we wrote does not read back as written
        }
        component->m_UseEncryption = encrypted;
    }
    return 0;
}
