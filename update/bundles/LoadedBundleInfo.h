#pragma once
// A loaded bundle of one of the bundle manager's sets, with its reference count.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/bundles/AssetBundle.h"

struct LoadedBundleInfo {
    std::string name;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    std::int32_t count = 0;

    void Retain() { ++count; }
    // One reference less. At the last one (the count was exactly 1) the bundle is unloaded with
    // every asset taken from it and the answer is true: the caller removes the record.
    bool Release() {
        const bool last = count == 1;
        --count;
        if (last && assetBundle) assetBundle->Unload(true);
        return last;
    }
};
