/*
 * Derives the bundle folder's address and the paths inside it from GetAssetBundleOutPath, so
 * asking for either also creates the folder.
 */
#include "update/scenebundles/PathUtil.h"

#include "engine/objects/Application.h"
#include "update/controller/UpdatePaths.h"

std::string PathUtil::GetAssetBundleOutPath() {
    const std::filesystem::path folder = engine::Application::persistentDataPath() / std::string(kFolderName);
    std::error_code ec;
    // The error code overload reports a failure without throwing; the path is returned either way.
    std::filesystem::create_directories(folder, ec);
    return folder.string();
}

std::string PathUtil::getPlatformPath() { return engine::Application::persistentDataPath().string(); }

std::string PathUtil::GetWWWPath() { return "file://" + GetAssetBundleOutPath(); }

std::optional<std::filesystem::path> PathUtil::FileInside(std::string_view name, std::string& why) {
    return UpdatePaths::Inside(GetAssetBundleOutPath(), name, why);
}
