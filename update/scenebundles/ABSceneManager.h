#pragma once
// One scene of the per-scene bundles: its record file maps its folders to bundle names, its
// bundles and asset cache are a OneSceneAssetBundles.
//
// The record file is the output folder's "<scene>Record.txt": line 1 the number N of entries
// (decimal), then N lines each holding a folder name, one space and a bundle name; lines after
// the N-th are ignored, a "\r" ending a line is dropped. A missing or malformed file (a bad
// count, a missing or short line, a folder listed twice, a bundle name that would lead outside
// the output folder) is one error line naming the file and the line, and no scene.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "update/scenebundles/OneSceneAssetBundles.h"

class ABSceneManager {
public:
    explicit ABSceneManager(const std::string& scene) : sceneAssetBundles(scene) {}

    // The scene of its record file, or null with the error line.
    static std::unique_ptr<ABSceneManager> Read(const std::string& scene);
    static std::string RecordFile(const std::string& scene);

    // The folder's bundle name; none for a folder that the record file does not list.
    std::optional<std::string> BundleOf(const std::string& folder) const;

    OneSceneAssetBundles sceneAssetBundles;
    std::map<std::string, std::string> folderBundleDict;
};
