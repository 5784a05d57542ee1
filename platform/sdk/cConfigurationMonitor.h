#pragma once
// The configuration monitor: the configuration status component that also tells the SDK's
// configuration relay class (com.brakken.vmbridge.CFC, "setMonitor") the name of the object
// it sits on while it exists, so that the native side addresses its messages there. Without
// the relay class (no SDK on this platform) the registration is skipped; tools and tests
// deliver the message themselves (engine::NativeMessages::Send(object, "BackendConfiguration", "0")).
#include "platform/sdk/cConfigurationStatus.h"

namespace VmSDKResponse {

class cConfigurationMonitor : public cConfigurationStatus {
public:
    static constexpr const char* RELAY_CLASS = "com.brakken.vmbridge.CFC";

    void Awake() override;
    void OnDestroy() override;

private:
    void SetMonitor(const char* objectName);
};

}  // namespace VmSDKResponse
