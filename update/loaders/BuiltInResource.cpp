/*
 * Reads built-in resources as text assets; the hot-update form only builds a path and goes through
 * Load, so a missing resource is null there too.
 */
#include "update/loaders/BuiltInResource.h"

#include "engine/objects/Resources.h"
#include "update/loaders/TessarResourceLoader.h"

std::shared_ptr<engine::TextAsset> BuiltInResource::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    const std::size_t slash = path.rfind('/');
    // The asset's name is the part after the last slash: "ui/common/tsr_a" gives "tsr_a", and a
    // path without a slash is the name itself.
    return std::make_shared<engine::TextAsset>(slash == std::string::npos ? path : path.substr(slash + 1),
                                               engine::BundleAssetKind::Text, std::move(*text));
}

std::shared_ptr<engine::TextAsset> BuiltInResource::LoadHotUpdate(const std::string& scene, const std::string& folder,
                                                                  const std::string& asset) {
    return Load(std::string(TessarResourceLoader::TessarResourceHotUpdatePath) + "/" + scene + "/" + folder + "/" + asset);
}
