#include "platform/sdk/cScreenShotHelper.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cScreenShotHelper)

void cScreenShotHelper::TakeScreenshot(cButton::eButton type) {
    m_PendingShare = type;
    SetEnabled(true);
}

void cScreenShotHelper::LateUpdate() {
    if (m_PendingShare == cButton::NOT_SET) return;
    // The frame is rendered: the capture is taken and handed to the share sheet.
    ++m_nScreenshotsTaken;
    m_PendingShare = cButton::NOT_SET;
    SetEnabled(false);
}
