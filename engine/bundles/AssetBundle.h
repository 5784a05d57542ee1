#pragma once
// An asset bundle: a file of named assets (BundleFile.h) loaded into memory, from which the game
// takes texts, JSON documents, bytes (TextAsset), audio clips (AudioClip) and the manifest of a
// set of bundles (AssetBundleManifest). Asset names ignore letter case.
//
//   auto bundle = engine::AssetBundle::LoadFromFile(folder / "texture/ui/common");
//   if (bundle) {
//       std::shared_ptr<engine::TextAsset> layout = bundle->LoadAsset<engine::TextAsset>("layout");
//       bundle->Unload(false);   // the bundle's data goes; `layout` stays usable
//   }
//
// A file that is missing, unreadable or not a valid bundle gives null and one error line naming
// it and the fault; nothing a file holds can crash the reader. Taking the same asset twice gives
// the same object. Unload(true) also empties every asset taken from the bundle (texts lose their
// data, clips are unloaded); a manifest is a copy and stays readable.
//
// Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/bundles/AssetBundleCreateRequest.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/AssetBundleRequest.h"
#include "engine/bundles/BundleFile.h"
#include "engine/bundles/TextAsset.h"

namespace engine {

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    // The same load spread over frames, with its progress.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file);
    // A bundle from bytes in memory (a downloaded manifest bundle); `origin` names it in errors.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view bytes, std::string origin = "memory");

    AssetBundle(Passkey, std::string name, std::vector<BundleEntry> entries);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The file (or origin) it was loaded from.
    const std::string& name() const { return m_Name; }
    bool loaded() const { return m_Loaded; }
    bool Contains(std::string_view asset) const;
    std::vector<std::string> GetAllAssetNames() const;

    // The asset of that name and type, or null: T is TextAsset (text, JSON and bytes assets),
    // AudioClip or AssetBundleManifest (a JSON asset that is a manifest; one that is not is an
    // error line).
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view asset);
    // Every asset of type T (TextAsset or AudioClip), in file order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets();
    // The same as LoadAsset, done at the end of a later frame.
    template <class T>
    std::shared_ptr<AssetBundleRequest<T>> LoadAssetAsync(std::string_view asset);

    // Releases the bundle's data; with true also every asset taken from it. Later loads give null.
    void Unload(bool unloadAllLoadedObjects);

    // Bundles alive and loaded.
    static int LoadedCount();
    // The frame-end step of the pending asynchronous loads (the frame loop runs it).
    static void StepAsyncLoads();

private:
    friend class AssetBundleCreateRequest;
    static std::shared_ptr<AssetBundle> FromBytes(std::string_view bytes, const std::string& origin);
    static void QueueAssetRequest(const std::shared_ptr<AssetBundleRequestBase>& request);
    const BundleEntry* Find(std::string_view asset) const;
    std::shared_ptr<TextAsset> LoadText(std::string_view asset);
    std::shared_ptr<AudioClip> LoadClip(std::string_view asset);
    std::shared_ptr<AssetBundleManifest> LoadManifest(std::string_view asset);

    std::string m_Name;
    std::vector<BundleEntry> m_Entries;
    std::unordered_map<std::string, std::size_t> m_Index;  // name key -> entry
    std::unordered_map<std::string, std::shared_ptr<TextAsset>> m_Texts;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> m_Clips;
    std::unordered_map<std::string, std::shared_ptr<AssetBundleManifest>> m_Manifests;
    bool m_Loaded = true;
};

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(std::string_view asset) {
    if constexpr (std::is_same_v<T, TextAsset>) {
        return LoadText(asset);
    } else if constexpr (std::is_same_v<T, AudioClip>) {
        return LoadClip(asset);
    } else {
        static_assert(std::is_same_v<T, AssetBundleManifest>, "bundles hold TextAsset, AudioClip and AssetBundleManifest");
        return LoadManifest(asset);
    }
}

template <class T>
std::vector<std::shared_ptr<T>> AssetBundle::LoadAllAssets() {
    static_assert(std::is_same_v<T, TextAsset> || std::is_same_v<T, AudioClip>, "all assets of TextAsset or AudioClip");
    std::vector<std::shared_ptr<T>> assets;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (std::shared_ptr<T> found = LoadAsset<T>(m_Entries[i].name)) assets.push_back(std::move(found));
    return assets;
}

template <class T>
std::shared_ptr<AssetBundleRequest<T>> AssetBundle::LoadAssetAsync(std::string_view asset) {
    auto request = std::make_shared<AssetBundleRequest<T>>(shared_from_this(), std::string(asset));
    QueueAssetRequest(request);
    return request;
}

template <class T>
void AssetBundleRequest<T>::Finish() {
    if (m_Bundle) m_Asset = m_Bundle->template LoadAsset<T>(m_Name);
    m_Bundle.reset();
    m_Done = true;
}

}  // namespace engine
