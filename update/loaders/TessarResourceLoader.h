#pragma once
// The resource loader of the publisher's native advert screens: the operations of
// TsrResourceLoader, and LoadAsset of a built-in hot-update resource by scene, folder and asset
// ("HotUpdate/" + scene + "/" + folder + "/" + asset; never a bundle). TsrABResourceLoader reads
// bundles (the bundle-list downloader adds it), TsrEditorResourceLoader the built-in resources.
// Instance is the loader created last and still alive.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/TextAsset.h"
#include "engine/objects/Component.h"

class TessarResourceLoader : public engine::Component {
public:
    using AssetCallback = std::function<void(std::shared_ptr<engine::TextAsset>)>;

    // The folder of the built-in hot-update resources.
    static constexpr std::string_view TessarABHotUpdatePath = "HotUpdate";
    static constexpr std::string_view TessarResourceHotUpdatePath = "HotUpdate";

    static TessarResourceLoader* Instance() { return s_Instance.get(); }

    virtual std::shared_ptr<engine::TextAsset> LoadResource(const std::string& bundle, const std::string& asset) = 0;
    virtual void AsyncLoadResourceByAll(const std::string& bundle, const std::string& asset, AssetCallback callback) = 0;
    virtual std::shared_ptr<engine::TextAsset> LoadResourceByAll(const std::string& bundle, const std::string& asset) = 0;
    virtual std::shared_ptr<engine::TextAsset> LoadAsset(const std::string& scene, const std::string& folder,
                                                         const std::string& asset) = 0;

    void Awake() override { s_Instance = this; }

private:
    static inline engine::ObjectRef<TessarResourceLoader> s_Instance;
};
