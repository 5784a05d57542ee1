#include "platform/sdk/cUserStateMonitor.h"

#include <optional>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/device/NativeMessages.h"
#include "engine/utilities/NumberText.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "platform/sdk/VmSDK.h"

namespace VmSDKResponse {

void cUserStateMonitor::Awake() {
    engine::NativeMessages::RegisterHandler(this, "RestoreResponse",
                                            [this](const std::string& text) { RestoreResponse(text); });
    SetMonitor(gameObject().name().c_str());
}

void cUserStateMonitor::OnDestroy() {
    SetMonitor(nullptr);
    engine::NativeMessages::UnregisterHandlers(this);
}

void cUserStateMonitor::RestoreResponse(const std::string& message) {
    const std::size_t colon = message.find(':');
    const std::string codeText = message.substr(0, colon);
    const std::string body = colon == std::string::npos ? std::string() : message.substr(colon + 1);
    std::optional<int> code = engine::NumberText::ParseInt(codeText);
    if (!code) {
        engine::Log::Error("cUserStateMonitor: the answer's HTTP code does not read as a number: " + codeText);
        code = 0;
    }
    onRestoreResponse.Raise(*code, body);
}

void cUserStateMonitor::SetMonitor(const char* objectName) {
    engine::JavaClass service = engine::JavaClass::Find(VmSDK::USER_STATE_CLASS);
    if (!service) return;
    try {
        service.CallStatic("setMonitor", objectName);
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("cUserStateMonitor: setMonitor failed: ") + e.what());
    }
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cUserStateMonitor, "cUserStateMonitor")
