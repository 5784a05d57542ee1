#pragma once
// The publisher's built-in resources: the text of a resource path of the assets folder
// (engine::Resources), as a text asset named after the path's last part.
#include <memory>
#include <string>

#include "engine/bundles/TextAsset.h"

class BuiltInResource {
public:
    BuiltInResource() = delete;

    // Null when the resource does not exist.
    static std::shared_ptr<engine::TextAsset> Load(const std::string& path);
    // The built-in hot-update resource "HotUpdate/" + scene + "/" + folder + "/" + asset.
    static std::shared_ptr<engine::TextAsset> LoadHotUpdate(const std::string& scene, const std::string& folder,
                                                            const std::string& asset);
};
