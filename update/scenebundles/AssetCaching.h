#pragma once
// One per-scene bundle's cached assets, by asset name (OneSceneAssetBundles).
#include <map>
#include <string>

#include "update/scenebundles/TempObject.h"

struct AssetCaching {
    std::map<std::string, TempObject> nameAssetDict;
};
