#pragma once
// The native adverts' loader that reads asset bundles (BundleLoader); LoadAsset reads the
// built-in hot-update resource and never a bundle. The bundle-list downloader adds it.
#include "update/loaders/BundleLoader.h"
#include "update/loaders/BuiltInResource.h"
#include "update/loaders/TessarResourceLoader.h"

class TsrABResourceLoader : public BundleLoader<TessarResourceLoader> {
public:
    std::shared_ptr<engine::TextAsset> LoadAsset(const std::string& scene, const std::string& folder,
                                                 const std::string& asset) override {
        return BuiltInResource::LoadHotUpdate(scene, folder, asset);
    }
};
