#pragma once
// Takes the share screenshot of a share button: armed by TakeScreenshot, it captures the next
// rendered frame. Sits on the UI manager's camera (the UI manager's object or below).
#include "core/ui/cButton.h"
#include "engine/objects/Component.h"

class cScreenShotHelper : public engine::Component {
public:
    // The share button whose screenshot is due (NOT_SET: none).
    cButton::eButton m_PendingShare = cButton::NOT_SET;
    int m_nScreenshotsTaken = 0;

    // Arms a screenshot for the next rendered frame and enables the component.
    void TakeScreenshot(cButton::eButton type);
    void LateUpdate() override;
};
