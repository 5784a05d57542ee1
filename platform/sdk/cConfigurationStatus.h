#pragma once
// The configuration status of the maker's SDK: the native side's message "BackendConfiguration"
// (one character: '0' the back-end configuration is ready, anything else an error) raises the
// matching event on the main thread; an empty text is refused with an error. cConfigurationMonitor
// adds the registration with the Java relay class.
#include <string>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"

namespace VmSDKResponse {

class cConfigurationStatus : public engine::Component {
public:
    engine::Event<> onBackendConfigurationReady;
    engine::Event<> onBackendConfigurationError;

    // Registers the message handler with the engine's native message delivery.
    void Awake() override;
    void OnDestroy() override;

    void BackendConfiguration(const std::string& message);
};

}  // namespace VmSDKResponse
