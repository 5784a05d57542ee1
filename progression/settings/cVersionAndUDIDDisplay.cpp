/*
 * Keeps the settings page's line in step with the shared flag g_ShowUDID. OnEnable builds the
 * version text; Update acts when the flag differs from what is shown, fetching the id before it
 * switches the two visibility fields.
 */
#include "progression/settings/cVersionAndUDIDDisplay.h"

#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdk/VmSDK.h"

bool cVersionAndUDIDDisplay::g_ShowUDID = false;

std::string cVersionAndUDIDDisplay::VersionLine(const std::string& format, const std::string& version) {
    const std::string filled = "    " + version;
    // Only the first "{0}" is replaced: "v{0}" with "1.2" gives "v    1.2". A format without it
    // gets the version appended.
    const std::size_t at = format.find("{0}");
    if (at == std::string::npos) return format + filled;
    return format.substr(0, at) + filled + format.substr(at + 3);
}

void cVersionAndUDIDDisplay::OnEnable() {
    m_Version = VersionLine(std::string(engine::Localisation::GetTerm(VERSION_TERM)), VmSDK::getAppVersion());
    if (g_ShowUDID && m_bUDIDShown) TryUDIDRefresh();
    if (engine::Localisation::IsRightToLeft())
        if (engine::ui::RectTransform* copyright = m_Copyright.get()) {
            engine::Vector2 size = copyright->sizeDelta();
            size.x = m_CopyrightRTLWidth;
            copyright->setSizeDelta(size);
        }
}

void cVersionAndUDIDDisplay::Update() {
    if (m_bUDIDShown == g_ShowUDID) return;
    if (g_ShowUDID) TryUDIDRefresh();
    // Read after TryUDIDRefresh, which may have cleared the flag; the version then stays visible.
    m_bVersionShown = !g_ShowUDID;
    m_bUDIDShown = g_ShowUDID;
}

void cVersionAndUDIDDisplay::TryUDIDRefresh() {
    const VmSDK::Text udid = VmSDK::getUDIDHash();
    if (udid)
        m_UDID = *udid;
    else
        g_ShowUDID = false;
}

JETRACE_COMPONENT(cVersionAndUDIDDisplay)
