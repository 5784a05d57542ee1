/*
 * Puts a screenshot off until the camera has rendered, so that the shared picture shows a finished
 * frame. Arming enables the component, and the first render with nothing armed disables it again.
 */
#include "platform/sdk/cScreenShotHelper.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "platform/framework/BrakkenApp.h"

JETRACE_COMPONENT(cScreenShotHelper)

void cScreenShotHelper::TakeScreenshot(cButton::eButton type) {
    m_bTakeScreenshot = true;
    m_Type = type;
    SetEnabled(true);
}

void cScreenShotHelper::OnPostRender() {
    if (!m_bTakeScreenshot) {
        m_Type = cButton::COUNT;
        SetEnabled(false);
        return;
    }
    m_bTakeScreenshot = false;
    if (m_Type == cButton::GAME_RESULT_SHARE) shareScreenshot(std::string());
}

void cScreenShotHelper::shareScreenshot(const std::string& shareText) {
    const Brakken::BrakkenApp* app = Main::BrakkenApp.get();
    // Without an app object the subject is empty, and the share sheet is still shown.
    const std::string subject = app ? app->m_GameName : std::string();
    const auto texture = Brakken::BrakkenApp::TakeScreenshot();
    Brakken::BrakkenApp::ShowShareSheet(shareText, subject, texture, Brakken::BrakkenApp::SHARE_APP_URL());
}
