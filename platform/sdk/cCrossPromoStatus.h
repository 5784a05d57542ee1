#pragma once
// The status of the cross-promotion news: its relay's flag word, read by cCrossPromoMonitor when the native side
// sends "CrossPromoUpdate", raises the events.
// In field order: 0 onAutoNewsReady(no/yes), 1 onManualNewsReady(no/yes), 2 onAutoNewsClosed
// when yes, 3 onManualNewsClosed when yes; nothing new raises nothing.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"
#include "platform/sdk/sFlagWord.h"

namespace VmSDKResponse {

class cCrossPromoStatus : public engine::Component, public sFlagWord {
public:
    static constexpr const char* UPDATE_MESSAGE = "CrossPromoUpdate";

    engine::Event<bool> onAutoNewsReady;
    engine::Event<bool> onManualNewsReady;
    engine::Event<> onAutoNewsClosed;
    engine::Event<> onManualNewsClosed;

    void OnDestroy() override;
    void DispatchFlagWord(std::int32_t word);
};

}  // namespace VmSDKResponse
