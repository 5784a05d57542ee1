/*
 * Loads bundle files into memory and hands out their assets as shared objects, cached by name key.
 * Blocking and asynchronous file loads run the same AssetBundleCreateRequest::Step, one in a loop
 * and the other once per frame end, and both finish in FromBytes, as does a load from memory.
 * Pending requests and the count of loaded bundles live in one shared state. Unload empties the
 * entries, index and caches, after which lookups find nothing.
 */
#include "engine/bundles/AssetBundle.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace engine {

namespace {

// The queues hold weak pointers, so the caller's shared pointer alone keeps a request going, and
// dropping it cancels the work.
struct BundleState {
    int loaded = 0;
    std::vector<std::weak_ptr<AssetBundleCreateRequest>> bundleLoads;
    std::vector<std::weak_ptr<AssetBundleRequestBase>> assetLoads;
};
BundleState& State() {
    static auto* state = new BundleState();  // never destroyed: bundles alive at exit still reach it
    return *state;
}

[[maybe_unused]] const bool g_Hooks = [] {
    World::Get().AddServiceHook(FramePhase::EndOfFrame, [] { AssetBundle::StepAsyncLoads(); });
    // A reset forgets the pending loads. A request still held by its caller is not stepped any
    // further and does not become done.
    World::Get().AddServiceHook(FramePhase::WorldReset, [] {
        State().bundleLoads.clear();
        State().assetLoads.clear();
    });
    return true;
}();

void LogFault(const std::string& origin, const std::string& reason) {
    Log::Error("Asset bundle " + origin + ": " + reason);
}

}  // namespace

// --- loading ---

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::string_view bytes, const std::string& origin) {
    std::string error;
    std::optional<std::vector<BundleEntry>> entries = BundleFile::Parse(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
    if (!entries) {
        LogFault(origin, error);
        return nullptr;
    }
    return std::make_shared<AssetBundle>(Passkey(), origin, std::move(*entries));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    auto request = std::make_shared<AssetBundleCreateRequest>(file);
    // The request is not queued, so the frame hook cannot step it too. On failure Step also
    // returns true, with m_Bundle still null.
    while (!request->Step()) {
    }
    return request->m_Bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& file) {
    auto request = std::make_shared<AssetBundleCreateRequest>(file);
    // The file is not touched yet: a missing one is reported at the first frame-end step.
    State().bundleLoads.push_back(request);
    return request;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes, std::string origin) {
    return FromBytes(bytes, origin);
}

AssetBundle::AssetBundle(Passkey, std::string name, std::vector<BundleEntry> entries)
    : m_Name(std::move(name)), m_Entries(std::move(entries)) {
    // The index stores positions in m_Entries, so the entries must keep their order until Unload.
    // If two names share a key, emplace keeps the first.
    for (std::size_t i = 0; i < m_Entries.size(); ++i) m_Index.emplace(BundleFile::NameKey(m_Entries[i].name), i);
    ++State().loaded;
}

AssetBundle::~AssetBundle() {
    // Unload has already lowered the count for a bundle it emptied; the check prevents counting it
    // down twice.
    if (m_Loaded) --State().loaded;
}

int AssetBundle::LoadedCount() { return State().loaded; }

void AssetBundle::StepAsyncLoads() {
    BundleState& state = State();
    // Steps may queue new loads: work on the lists as they are now.
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> bundleLoads;
    std::erase_if(state.bundleLoads, [&](const std::weak_ptr<AssetBundleCreateRequest>& weak) {
        auto request = weak.lock();
        if (!request) return true;  // nobody waits for it any more
        // The shared pointer taken here keeps the request alive through its Step, even if its
        // owner lets go meanwhile.
        bundleLoads.push_back(std::move(request));
        return false;
    });
    for (auto& request : bundleLoads)
        if (request->Step()) std::erase_if(state.bundleLoads, [&](const auto& weak) { return weak.lock() == request; });

    std::vector<std::shared_ptr<AssetBundleRequestBase>> assetLoads;
    for (const auto& weak : state.assetLoads)
        if (auto request = weak.lock()) assetLoads.push_back(std::move(request));
    // Cleared before Finish runs, so a request queued during Finish stays in the list for the next
    // frame end.
    state.assetLoads.clear();
    for (auto& request : assetLoads) request->Finish();
}

void AssetBundle::QueueAssetRequest(const std::shared_ptr<AssetBundleRequestBase>& request) {
    State().assetLoads.push_back(request);
}

// --- assets ---

const BundleEntry* AssetBundle::Find(std::string_view asset) const {
    if (!m_Loaded) return nullptr;
    const auto it = m_Index.find(BundleFile::NameKey(asset));
    return it == m_Index.end() ? nullptr : &m_Entries[it->second];
}

bool AssetBundle::Contains(std::string_view asset) const { return Find(asset) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!m_Loaded) return names;
    for (const BundleEntry& entry : m_Entries) names.push_back(entry.name);
    return names;
}

std::shared_ptr<TextAsset> AssetBundle::LoadText(std::string_view asset) {
    const BundleEntry* entry = Find(asset);
    // Any kind but a clip is served as text, JSON included. The check comes before the cache
    // lookup because operator[] would add an empty slot for an unknown name.
    if (!entry || entry->kind == BundleAssetKind::AudioClip) return nullptr;
    std::shared_ptr<TextAsset>& slot = m_Texts[BundleFile::NameKey(asset)];
    if (!slot) slot = std::make_shared<TextAsset>(entry->name, entry->kind, entry->data);
    return slot;
}

std::shared_ptr<AudioClip> AssetBundle::LoadClip(std::string_view asset) {
    const BundleEntry* entry = Find(asset);
    if (!entry || entry->kind != BundleAssetKind::AudioClip) return nullptr;
    std::shared_ptr<AudioClip>& slot = m_Clips[BundleFile::NameKey(asset)];
    if (!slot) {
        // The reader checked the clip's length.
        const float length = nlohmann::json::parse(entry->data)["length"].get<float>();
        slot = AudioClip::Create(entry->name, length);
    }
    return slot;
}

std::shared_ptr<AssetBundleManifest> AssetBundle::LoadManifest(std::string_view asset) {
    const BundleEntry* entry = Find(asset);
    if (!entry || entry->kind != BundleAssetKind::Json) return nullptr;
    std::shared_ptr<AssetBundleManifest>& slot = m_Manifests[BundleFile::NameKey(asset)];
    if (!slot) {
        std::string error;
        slot = AssetBundleManifest::Parse(entry->data, error);
        if (!slot) {
            LogFault(m_Name, "asset '" + entry->name + "' is no manifest: " + error);
            // Removes the empty slot that operator[] made. The slot reference is dead after this,
            // hence the plain nullptr; asking again parses and logs again.
            m_Manifests.erase(BundleFile::NameKey(asset));
            return nullptr;
        }
    }
    return slot;
}

// With false the caches merely let go, and assets live on with whoever holds them. The objects are
// found through the caches, so Unload(true) after Unload(false) no longer reaches them.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!m_Loaded) return;
    if (unloadAllLoadedObjects) {
        for (auto& [key, text] : m_Texts) text->Unload();
        for (auto& [key, clip] : m_Clips) AudioClip::Unload(*clip);
    }
    m_Texts.clear();
    m_Clips.clear();
    m_Manifests.clear();
    m_Entries.clear();
    m_Index.clear();
    m_Loaded = false;
    --State().loaded;
}

// --- the load over frames ---

float AssetBundleCreateRequest::progress() const {
    // Must come first: a finished request has given up its bytes and would otherwise show 0.
    if (m_Done) return 1.0f;
    // The size is 0 until the first step has opened the file, so this also avoids dividing by
    // zero.
    if (m_Size == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(m_Bytes.size()) / static_cast<double>(m_Size));
}

// A done request with a null bundle is how the caller learns of the failure.
void AssetBundleCreateRequest::Fail(const std::string& reason) {
    LogFault(m_File.string(), reason);
    m_Bytes.clear();
    m_In.close();
    m_Done = true;
}

bool AssetBundleCreateRequest::Step() {
    if (m_Done) return true;
    if (!m_Opened) {
        m_Opened = true;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m_File, ec)) {
            Fail("no such file");
            return true;
        }
        m_Size = std::filesystem::file_size(m_File, ec);
        m_In.open(m_File, std::ios::binary);
        // Checked before the size is used, since file_size returns the largest possible value on
        // error.
        if (ec || !m_In) {
            Fail("cannot be read");
            return true;
        }
        m_Bytes.reserve(static_cast<std::size_t>(m_Size));
    }
    // A file of 10 MiB is read in parts of 4, 4 and 2 MiB, so it is done in the third step. An
    // empty file has no part to read and goes straight to the parser.
    const std::uintmax_t part = std::min<std::uintmax_t>(kBytesPerFrame, m_Size - m_Bytes.size());
    if (part > 0) {
        const std::size_t at = m_Bytes.size();
        m_Bytes.resize(at + static_cast<std::size_t>(part));
        if (!m_In.read(m_Bytes.data() + at, static_cast<std::streamsize>(part))) {
            Fail("cannot be read");
            return true;
        }
    }
    if (m_Bytes.size() < m_Size) return false;
    m_In.close();
    m_Bundle = AssetBundle::FromBytes(m_Bytes, m_File.string());
    // Swapping with a temporary frees the buffer; clear could keep its capacity for as long as the
    // caller holds the request.
    std::string().swap(m_Bytes);
    m_Done = true;
    return true;
}

}  // namespace engine
