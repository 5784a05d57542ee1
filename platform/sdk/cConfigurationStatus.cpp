/*
 * Turns the first character of the back-end configuration message into one of two events; the
 * handler lives from Awake to OnDestroy.
 */
#include "platform/sdk/cConfigurationStatus.h"

#include <stdexcept>

#include "engine/device/NativeMessages.h"
#include "engine/objects/ComponentType.h"

namespace VmSDKResponse {

void cConfigurationStatus::Awake() {
    engine::NativeMessages::RegisterHandler(this, "BackendConfiguration",
                                            [this](const std::string& text) { BackendConfiguration(text); });
}

void cConfigurationStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

void cConfigurationStatus::BackendConfiguration(const std::string& message) {
    // Without this check an empty text would read as a null character and raise the error event.
    if (message.empty()) throw std::invalid_argument("Backend configuration message is empty");
    // Only the first character counts, so "01" is still ready.
    if (message[0] == '0')
        onBackendConfigurationReady.Raise();
    else
        onBackendConfigurationError.Raise();
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cConfigurationStatus, "cConfigurationStatus")
