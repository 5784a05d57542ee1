// The cloud copy and the service's replies: an input is a reply body of the cloud-save service,
// delivered as the reply to a request in flight (the codes 200, 406 and 409 are in the body;
// the SDK's HTTP code only says whether an answer came). The back end's copy a conflict reply
// carries is read for the conflict page and restored over a player record; the input itself is
// also restored as a back-end JSON save. The restored record must make a payload and a save
// file that read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzScene.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/nrbf/Nrbf.h"

using Player = cSaveDataComponent_Player::cSaveDataPlayer;

namespace {

void Restore(const std::string& json) {
    Player record;
    record.OverwriteSaveData(json);
    const std::string payload = record.PreparePayloadForTransmission(record.BuildPayloadWithSeparators());
    Player again;
    again.OverwriteSaveData(payload);
    engine::nrbf::SchemaRegistry registry;
    Player::RegisterNrbfClasses(registry);
    const engine::nrbf::WriteResult written = engine::nrbf::NrbfWriter().Write(engine::nrbf::Value(again.ToNrbf()));
    if (!written.ok()) std::abort();
    const engine::nrbf::ReadResult read = engine::nrbf::NrbfReader(registry).Read(written.bytes);
    Player loaded;
    std::string error;
    if (!read.ok() || !Player::FromNrbf(*read.root.AsObject(), loaded, error)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadGameSceneOnce();
    const std::string body(reinterpret_cast<const char*>(data), size);
    cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get();
    if (!cloud) std::abort();
    cloud->SetResponseExpected(true);
    cloud->OnResponse(200, body);  // the reply's own "responseCode" decides
    std::int32_t coins = 0, gems = 0;
    cloud->GetCloudData(coins, gems);
    if (cloud->IsWaitingForSaveDataConflictPopup()) {
        Restore(cloud->GetBackEndData());
        cloud->UserStateRestored();
    }
    Restore(body);
    return 0;
}

// JETRACE_FUZZ_SEEDS=<player save file>:<folder> writes the seeds made from a real player file
// into the folder and ends: the record's payload as the back end keeps it, and the service's
// replies that carry it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("JETRACE_FUZZ_SEEDS");
    if (!seeds) return 0;
    const std::string spec = seeds;
    const auto colon = spec.find(':');
    if (colon == std::string::npos) std::abort();
    const std::filesystem::path file = spec.substr(0, colon), folder = spec.substr(colon + 1);
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::nrbf::SchemaRegistry registry;
    Player::RegisterNrbfClasses(registry);
    const engine::nrbf::ReadResult read = engine::nrbf::NrbfReader(registry).Read(bytes);
    Player record;
    std::string error;
    if (!read.ok() || !Player::FromNrbf(*read.root.AsObject(), record, error)) {
        std::fprintf(stderr, "%s is no player save file: %s%s\n", file.c_str(), read.error.c_str(), error.c_str());
        std::exit(1);
    }
    const std::string payload = record.PreparePayloadForTransmission(record.BuildPayloadWithSeparators());
    std::filesystem::create_directories(folder);
    auto put = [&folder](const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; };
    put("payload.json", payload);
    put("reply-409.json", "{\"responseCode\":\"409\",\"u\":" + payload + "}");
    put("reply-406.json", "{\"responseCode\":406,\"u\":" + payload + "}");
    put("reply-200.json", "{\"responseCode\":\"200\"}");
    put("reply-offline.json", "{\"success\":false}");
    std::exit(0);
}
