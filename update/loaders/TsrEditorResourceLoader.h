#pragma once
// The native adverts' loader that reads the built-in resources (BuiltInLoader) and the built-in
// hot-update resources.
#include "update/loaders/BuiltInLoader.h"
#include "update/loaders/TessarResourceLoader.h"

class TsrEditorResourceLoader : public BuiltInLoader<TessarResourceLoader> {
public:
    std::shared_ptr<engine::TextAsset> LoadAsset(const std::string& scene, const std::string& folder,
                                                 const std::string& asset) override {
        return BuiltInResource::LoadHotUpdate(scene, folder, asset);
    }
};
