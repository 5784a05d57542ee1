#pragma once
// The three loader operations served from asset bundles through AssetBundleManager::Instance()
// (the loaded dynamic or static bundle, else the bundle loaded on demand from the persistent or
// shipped copy; null without a manager), for either loader family (TsrResourceLoader,
// TessarResourceLoader).
#include "update/bundles/AssetBundleManager.h"

template <class Base>
class BundleLoader : public Base {
public:
    std::shared_ptr<engine::TextAsset> LoadResource(const std::string& bundle, const std::string& asset) override {
        AssetBundleManager* manager = AssetBundleManager::Instance();
        return manager ? manager->LoadResource<engine::TextAsset>(bundle, asset) : nullptr;
    }
    void AsyncLoadResourceByAll(const std::string& bundle, const std::string& asset,
                                typename Base::AssetCallback callback) override {
        if (AssetBundleManager* manager = AssetBundleManager::Instance())
            manager->AsyncLoadResourceByAll<engine::TextAsset>(bundle, asset, std::move(callback));
        else
            callback(nullptr);
    }
    std::shared_ptr<engine::TextAsset> LoadResourceByAll(const std::string& bundle, const std::string& asset) override {
        AssetBundleManager* manager = AssetBundleManager::Instance();
        return manager ? manager->LoadResourceByAll<engine::TextAsset>(bundle, asset) : nullptr;
    }
};
