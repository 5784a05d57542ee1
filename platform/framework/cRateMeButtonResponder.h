#pragma once
// Connects UI buttons to the rate-me manager: rate it, or deny. Without a manager either logs
// "[cRateMeButtonResponder] Trying to access cRateMeManager, but it's null!" and does nothing else.
#include "engine/objects/Component.h"

namespace Brakken {

class cRateMeButtonResponder : public engine::Component {
public:
    void DoRateMe();
    void DontRateMe();
};

}  // namespace Brakken
