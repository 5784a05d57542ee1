#pragma once
// Labels a log-in button with the native service's sign-in state, checked every
// m_CheckFrequency seconds: m_NotLoggedInText ("Log In") or m_LoggedInText ("Open"). Writes its
// plain text and its rich text, whichever are linked.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

namespace Brakken::BKSocial {

class cNativeSocialLoginStatusDisplay : public engine::Component {
public:
    float m_CheckFrequency = 0.5f;
    std::string m_NotLoggedInText = "Log In";
    std::string m_LoggedInText = "Open";
    std::string m_LoggingInText = "Logging In";
    engine::ui::ObjectLink<engine::ui::Text> m_NexoLoginTextComponent;  // plain text
    engine::ui::ObjectLink<engine::ui::Text> m_RtxLoginTextComponent;   // rich text
    float m_Timer = 0;
    bool m_IsLoggedIn = false;

    void Start() override;
    void Update() override { DoUpdate(); }
    static void DeclareFields(engine::FieldTable<cNativeSocialLoginStatusDisplay>& f);

    void SetupDefault();
    // Checks on the next DoUpdate.
    void ForceImmediateRefresh();
    // Advances the clock; at the check the text follows a change of the agent's state.
    void DoUpdate();
    void SetText(const std::string& text);

private:
    bool m_bStarted = false;  // a text is linked
};

}  // namespace Brakken::BKSocial
