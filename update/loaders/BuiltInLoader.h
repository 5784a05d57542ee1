#pragma once
// The three loader operations served from the built-in resources (bundle + "/" + asset; the
// asynchronous form answers at once), for either loader family (TsrResourceLoader,
// TessarResourceLoader).
#include "update/loaders/BuiltInResource.h"

template <class Base>
class BuiltInLoader : public Base {
public:
    std::shared_ptr<engine::TextAsset> LoadResource(const std::string& bundle, const std::string& asset) override {
        return BuiltInResource::Load(bundle + "/" + asset);
    }
    void AsyncLoadResourceByAll(const std::string& bundle, const std::string& asset,
                                typename Base::AssetCallback callback) override {
        callback(LoadResource(bundle, asset));
    }
    std::shared_ptr<engine::TextAsset> LoadResourceByAll(const std::string& bundle, const std::string& asset) override {
        return LoadResource(bundle, asset);
    }
};
