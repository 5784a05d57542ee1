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
    if (Current().get() == this) Current().reset();
}

void TessarADManager::getADDataFromPlugin(const std::string& data) { ADData = data; }

JETRACE_COMPONENT(TessarADManager)
