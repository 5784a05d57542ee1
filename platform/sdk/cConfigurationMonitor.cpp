#include "platform/sdk/cConfigurationMonitor.h"

#include <string>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"

namespace VmSDKResponse {

void cConfigurationMonitor::Awake() {
    cConfigurationStatus::Awake();
    SetMonitor(gameObject().name().c_str());
}

void cConfigurationMonitor::OnDestroy() {
    SetMonitor(nullptr);
    cConfigurationStatus::OnDestroy();
}

void cConfigurationMonitor::SetMonitor(const char* objectName) {
    engine::JavaClass relay = engine::JavaClass::Find(RELAY_CLASS);
    if (!relay) return;
    try {
        relay.CallStatic("setMonitor", objectName);
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("cConfigurationMonitor: setMonitor failed: ") + e.what());
    }
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cConfigurationMonitor, "cConfigurationMonitor")
