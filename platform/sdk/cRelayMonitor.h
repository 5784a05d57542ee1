#pragma once
// What every SDK monitor adds to its status component: while it exists, its Java relay class
// knows the name of the object it sits on ("setMonitor" with that name at creation, with null
// when it is destroyed), and the native side addresses its messages there.
#include <optional>

#include "engine/objects/GameObject.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/VmSDKJava.h"

namespace VmSDKResponse {

template <class Status, VmSDKJava::eClass Relay>
class cRelayMonitor : public Status {
public:
    void Awake() override {
        Status::Awake();
        VmSDK::setMonitor(Relay, this->gameObject().name());
    }
    void OnDestroy() override {
        Status::OnDestroy();
        VmSDK::setMonitor(Relay, std::nullopt);
    }
};

}  // namespace VmSDKResponse
