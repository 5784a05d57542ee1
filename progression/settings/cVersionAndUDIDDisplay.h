#pragma once
// The settings page's version line: the application version, or for support the hashed device
// id in its place (g_ShowUDID, flipped by the line's tap control and cleared whenever the
// settings page is shown). In right-to-left languages the legal notice takes its authored width.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class RectTransform;
}

class cVersionAndUDIDDisplay : public engine::Component {
public:
    static constexpr const char* VERSION_TERM = "UI/SETTINGS/version";

    float m_CopyrightRTLWidth = 0.0f;
    // The two texts and which one is shown.
    std::string m_Version;
    std::string m_UDID;
    bool m_bVersionShown = true;
    bool m_bUDIDShown = false;
    engine::ObjectRef<engine::ui::RectTransform> m_Copyright;

    static bool g_ShowUDID;

    void OnEnable() override;
    void Update() override;

    static void ToggleVersionAndUDID() { g_ShowUDID = !g_ShowUDID; }
    // The device-id text shows the SDK's hashed id; without one the version stays (g_ShowUDID
    // is cleared).
    void TryUDIDRefresh();
    // The term's format text with "{0}" filled by four spaces and the version.
    static std::string VersionLine(const std::string& format, const std::string& version);
};
