#pragma once
// The privacy settings page (PRIVACY_SETTINGS_SCREEN), on the page's content: each time the page
// is shown it hands the children's-privacy flow and then the e-privacy screen to the maker's
// SDK, disables the buttons of the copyright notice, lets the background gradient catch
// touches and hides the certification panels.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}

class cPrivacySettingsScreen : public engine::Component {
public:
    static constexpr const char* COPYRIGHT_HOLDER = "Frame/Bottom/Center/CopyrightHolder";
    static constexpr const char* BACKGROUND_GRADIENT = "Background/BackgroundGradient_Sprite";

    std::vector<engine::ObjectRef<engine::GameObject>> m_CertificationPanels;

    void OnEnable() override;
};
