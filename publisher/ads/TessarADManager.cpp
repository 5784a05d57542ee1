/*
 * Keeps the latest native-ad record of each tag and hands new ones to the OnADReturn subscribers.
 * Awake makes the component the one Instance returns, and OnDestroy withdraws it.
 */
#include "publisher/ads/TessarADManager.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Object.h"

namespace {

engine::ObjectRef<TessarADManager>& Current() {
    static engine::ObjectRef<TessarADManager> instance;
    return instance;
}

}  // namespace

TessarADManager* TessarADManager::Instance() { return Current().get(); }

void TessarADManager::Awake() { Current() = this; }

void TessarADManager::OnDestroy() {
    // Only the current manager clears the reference; otherwise an older one destroyed late would
    // wipe out its successor.
    if (Current().get() == this) Current().reset();
}

void TessarADManager::getADDataFromPlugin(const std::string& data) { ADData = data; }

void TessarADManager::setADData(const TessarADData& record) {
    // Stored before the event, so a subscriber can already find the record with GetData.
    dicData[record.Tag] = record;
    OnADReturn.Raise(record);
}

const TessarADData* TessarADManager::GetData(const std::string& tag) const {
    const auto it = dicData.find(tag);
    return it == dicData.end() ? nullptr : &it->second;
}

void TessarADManager::StartShowingNativeAd(const std::string& tag, const std::string& adID) {
    (void)adID;
    // Uses find rather than operator[], which would add an empty record for an unknown tag.
    if (auto it = dicData.find(tag); it != dicData.end()) it->second.IsShow = true;
}

JETRACE_COMPONENT(TessarADManager)
