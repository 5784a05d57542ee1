/*
 * Follows one bundle from its request to its arrival or failure and passes the outcome to the
 * receivers. AddReceiver answers at once when the outcome is known and queues in sab otherwise;
 * Arrived and Fail set their flag and then drain that queue.
 */
#include "update/scenebundles/AssetBundleRelation.h"

#include <algorithm>

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

void AssetBundleRelation::AddDependence(const std::string& bundle) { AddOnce(dependenceBundleList, bundle); }

void AssetBundleRelation::AddReference(const std::string& bundle) { AddOnce(referenceBundleList, bundle); }

bool AssetBundleRelation::RemoveReference(const std::string& bundle) {
    return std::erase(referenceBundleList, bundle) > 0;
}

std::shared_ptr<engine::AssetBundle> AssetBundleRelation::Bundle() const {
    return assetBundleLoader && assetBundleLoader->assetLoader ? assetBundleLoader->assetLoader->assetBundle : nullptr;
}

void AssetBundleRelation::Arrived(std::shared_ptr<engine::AssetBundle> bundle) {
    // A relation that read its own file already has an assetLoader, which is kept. A bundle handed
    // over by another scene comes without one, so a loader is built around it.
    if (!assetBundleLoader || !assetBundleLoader->assetLoader)
        assetBundleLoader = std::make_unique<AssetBundleLoader>(bundleName, bundle);
    finish = true;
    // The queue is moved out and the flag already set, so a receiver that calls AddReceiver is
    // answered directly instead of growing the list being walked.
    const std::vector<SendAssetBundle> receivers = std::move(sab);
    sab.clear();
    for (const SendAssetBundle& receiver : receivers) receiver(bundle);
    // Last, on copies: the callback may dispose of this relation.
    if (const AssetBundleLoader::LoadProgress progress = lp) progress(std::string(bundleName), 1.0f, true);
}

// The progress callback is not called here; a failure shows in the flag and in the null given to
// receivers.
void AssetBundleRelation::Fail() {
    failed = true;
    const std::vector<SendAssetBundle> receivers = std::move(sab);
    sab.clear();
    for (const SendAssetBundle& receiver : receivers) receiver(nullptr);
}

void AssetBundleRelation::AddReceiver(SendAssetBundle receiver) {
    if (finish) receiver(Bundle());
    else if (failed) receiver(nullptr);
    else sab.push_back(std::move(receiver));
}
