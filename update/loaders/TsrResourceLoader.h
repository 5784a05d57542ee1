#pragma once
// The resource loader of the publisher layer: it serves a publisher resource id from an asset
// bundle or from the built-in resources. The publisher's resources are assets held as text
// (texts, JSON documents, templates): engine::TextAsset.
//
// Two interchangeable loaders derive from it: ABResourceLoader reads bundles through the
// AssetBundleManager (the start-up update screen puts one on "AssetBundleHub"), and
// EditorResourceLoader reads the built-in resource bundle + "/" + asset. Instance is the loader
// created last and still alive.
//
// BindControll maps a resource id to a bundle asset: the last "/" splits the folder from the
// asset, the asset must start with "tsr_" (case-sensitive) and the folder, lower-cased (ASCII
// letters, whatever the device's language), is the bundle. So "prefab/mainui/common/tsr_btn_Common"
// is the asset "tsr_btn_Common" of the bundle "prefab/mainui/common", "Purchase/tsr_ui_Login" the
// asset "tsr_ui_Login" of "purchase". While updates are switched off (UpdateManager::
// DisableUpdate, this edition), or before an UpdateManager exists, every id gives null: the
// caller then loads the id from the built-in resources.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/TextAsset.h"
#include "engine/objects/Component.h"

class TsrResourceLoader : public engine::Component {
public:
    using AssetCallback = std::function<void(std::shared_ptr<engine::TextAsset>)>;

    static constexpr std::string_view kBundledPrefix = "tsr_";

    static TsrResourceLoader* Instance() { return s_Instance.get(); }

    // The asset of the bundle (a loaded one, else loaded now), or null.
    virtual std::shared_ptr<engine::TextAsset> LoadResource(const std::string& bundle, const std::string& asset) = 0;
    // The same, handed to the callback (later, or at once), null when missing.
    virtual void AsyncLoadResourceByAll(const std::string& bundle, const std::string& asset, AssetCallback callback) = 0;
    // The asset of the bundle loaded on demand, or null.
    virtual std::shared_ptr<engine::TextAsset> LoadResourceByAll(const std::string& bundle, const std::string& asset) = 0;

    // The bundle asset a resource id names, or null (rule above).
    static std::shared_ptr<engine::TextAsset> BindControll(std::string_view id);
    // The bundle and asset names of an id that may be looked up in a bundle (the rule above,
    // without the switch); false for an id that never is.
    static bool SplitResourceId(std::string_view id, std::string& bundle, std::string& asset);
    // The project's root: the assets folder's path without its last seven characters (the
    // separator and the folder name "assets").
    static std::string ProjectRootPath();

    void Awake() override { s_Instance = this; }

private:
    static inline engine::ObjectRef<TsrResourceLoader> s_Instance;
};
