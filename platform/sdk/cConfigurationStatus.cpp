#include "platform/sdk/cConfigurationStatus.h"

#include "engine/objects/ComponentType.h"
#include "engine/device/NativeMessages.h"

namespace VmSDKResponse {

int cConfigurationStatus::Event::Subscribe(std::function<void()> handler) {
    const int token = m_Next++;
    m_Handlers.emplace_back(token, std::move(handler));
    return token;
}

void cConfigurationStatus::Event::Unsubscribe(int token) {
    for (auto it = m_Handlers.begin(); it != m_Handlers.end(); ++it)
        if (it->first == token) {
            m_Handlers.erase(it);
            return;
        }
}

void cConfigurationStatus::Event::Raise() const {
    // A copy: a handler may subscribe or unsubscribe while the event is raised.
    const auto handlers = m_Handlers;
    for (const auto& [token, handler] : handlers)
        if (handler) handler();
}

void cConfigurationStatus::Awake() {
    engine::NativeMessages::RegisterHandler(this, "BackendConfiguration",
                                            [this](const std::string& text) { BackendConfiguration(text); });
}

void cConfigurationStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

void cConfigurationStatus::BackendConfiguration(const std::string& message) {
    if (!message.empty() && message[0] == '0')
        onBackendConfigurationReady.Raise();
    else
        onBackendConfigurationError.Raise();
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cConfigurationStatus, "cConfigurationStatus")
