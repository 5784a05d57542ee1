#pragma once
// The status of the age gate: its relay's flag word, read by cAgeGateMonitor when the native side
// sends "AgeGateUpdate", raises the events.
// Field 0: onAgeGatePassed(false) for no, (true) for yes, nothing for nothing new.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"
#include "platform/sdk/sFlagWord.h"

namespace VmSDKResponse {

class cAgeGateStatus : public engine::Component, public sFlagWord {
public:
    static constexpr const char* UPDATE_MESSAGE = "AgeGateUpdate";

    engine::Event<bool> onAgeGatePassed;

    void OnDestroy() override;
    void DispatchFlagWord(std::int32_t word);
};

}  // namespace VmSDKResponse
