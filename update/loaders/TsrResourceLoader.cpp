/*
 * Turns a publisher resource id into bundle and asset names and asks the current loader for the
 * asset; null tells the caller to look elsewhere.
 */
#include "update/loaders/TsrResourceLoader.h"

#include "engine/objects/Application.h"
#include "update/controller/UpdateManager.h"

bool TsrResourceLoader::SplitResourceId(std::string_view id, std::string& bundle, std::string& asset) {
    const std::size_t slash = id.rfind('/');
    // A slash in first place is refused too, since the bundle name would be empty. On false,
    // neither output has been touched.
    if (slash == std::string_view::npos || slash == 0) return false;
    const std::string_view name = id.substr(slash + 1);
    if (!name.starts_with(kBundledPrefix)) return false;
    asset = std::string(name);
    bundle.clear();
    for (const char c : id.substr(0, slash)) bundle += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return true;
}

std::shared_ptr<engine::TextAsset> TsrResourceLoader::BindControll(std::string_view id) {
    if (!UpdateManager::INSTANCE() || UpdateManager::DisableUpdate()) return nullptr;
    std::string bundle;
    std::string asset;
    if (!SplitResourceId(id, bundle, asset)) return nullptr;
    TsrResourceLoader* loader = Instance();
    return loader ? loader->LoadResource(bundle, asset) : nullptr;
}

std::string TsrResourceLoader::ProjectRootPath() {
    const std::string data = engine::Application::AssetsPath().string();
    // "/app/assets" gives "/app"; a path of seven characters or fewer gives an empty string.
    return data.size() > 7 ? data.substr(0, data.size() - 7) : std::string();
}
