// The asset-bundle reader: an input is a bundle file's bytes. A file that reads is written again,
// and the writing must read back to the same assets; then the bundle is taken apart as the bundle
// manager does: every text, JSON, bytes and clip asset, each JSON asset as a manifest with its
// bundles, hashes and dependencies, and an unload with its assets.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleFile.h"
#include "engine/utilities/Log.h"

namespace {

bool SameAssets(const std::vector<engine::BundleEntry>& a, const std::vector<engine::BundleEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].name != b[i].name || a[i].data != b[i].data) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);  // a finding is a crash, not a log line
        return true;
    }();
    (void)quiet;
    std::string error;
    const auto entries = engine::BundleFile::Parse(std::span<const std::uint8_t>(data, size), error);
    if (entries) {
        const std::string written = engine::BundleFile::Write(*entries);
        std::string again;
        const auto reread = engine::BundleFile::Parse(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()), again);
        if (!reread || !SameAssets(*entries, *reread)) std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }

    auto bundle = engine::AssetBundle::LoadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (static_cast<bool>(bundle) != entries.has_value()) std::abort();
    if (!bundle) return 0;
    for (const auto& text : bundle->LoadAllAssets<engine::TextAsset>()) (void)text->bytes().size();
    for (const auto& clip : bundle->LoadAllAssets<engine::AudioClip>()) (void)clip->length();
    for (const std::string& name : bundle->GetAllAssetNames()) {
        auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>(name);
        if (!manifest) continue;
        for (const std::string& listed : manifest->GetAllAssetBundles()) {
            if (!manifest->Contains(listed) || manifest->GetAssetBundleHash(listed).ToString().size() != 32) std::abort();
            (void)manifest->GetAllDependencies(listed);
        }
    }
    bundle->Unload(true);
    return 0;
}
