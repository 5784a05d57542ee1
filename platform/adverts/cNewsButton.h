#pragma once
// The cross-promotion news button of the title page: shown while the SDK has manual news ready,
// with the news' own picture when the SDK gives one, and refreshed whenever the cross-promotion
// monitor reports a change.
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace VmSDKResponse {
class cCrossPromoMonitor;
}

class cNewsButton : public engine::Component {
public:
    // The button's own picture, kept at its first frame.
    std::string initialSprite;

    void Start() override;
    void OnDestroy() override;
    void OnManualNewsReady(bool ready);
    void RefreshImage();

private:
    engine::ObjectRef<VmSDKResponse::cCrossPromoMonitor> m_Monitor;
    int m_Token = 0;
};
