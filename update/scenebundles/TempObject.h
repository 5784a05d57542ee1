#pragma once
// The objects cached under one asset name of a per-scene bundle (OneSceneAssetBundles).
#include <memory>
#include <vector>

#include "engine/bundles/TextAsset.h"

struct TempObject {
    std::vector<std::shared_ptr<engine::TextAsset>> assetList;
};
