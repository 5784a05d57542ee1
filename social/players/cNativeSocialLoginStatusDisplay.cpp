/*
 * Polls the native agent's sign-in state on a timer and rewrites the linked texts only when that
 * state changes. Start enables the polling, and m_IsLoggedIn remembers the state the text
 * currently shows.
 */
#include "social/players/cNativeSocialLoginStatusDisplay.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "social/players/cNativeSocial.h"

namespace Brakken::BKSocial {

void cNativeSocialLoginStatusDisplay::DeclareFields(engine::FieldTable<cNativeSocialLoginStatusDisplay>& f) {
    f.Add("m_CheckFrequency", &cNativeSocialLoginStatusDisplay::m_CheckFrequency);
    f.Add("m_NotLoggedInText", &cNativeSocialLoginStatusDisplay::m_NotLoggedInText);
    f.Add("m_LoggedInText", &cNativeSocialLoginStatusDisplay::m_LoggedInText);
    f.Add("m_LoggingInText", &cNativeSocialLoginStatusDisplay::m_LoggingInText);
    f.Add("m_NexoLoginTextComponent", &cNativeSocialLoginStatusDisplay::m_NexoLoginTextComponent);
    f.Add("m_RtxLoginTextComponent", &cNativeSocialLoginStatusDisplay::m_RtxLoginTextComponent);
}

void cNativeSocialLoginStatusDisplay::Start() {
    if (!m_NexoLoginTextComponent.Get(gameObject()) && !m_RtxLoginTextComponent.Get(gameObject())) {
        engine::Log::Error("No Text connected to GameCenter Login Component");
        // Leaves m_bStarted false, so DoUpdate returns at once on every later frame.
        return;
    }
    m_bStarted = true;
    // Text and m_IsLoggedIn are set together to the logged-out state first, because the check that
    // follows writes only on a difference.
    SetupDefault();
    ForceImmediateRefresh();
}

void cNativeSocialLoginStatusDisplay::SetupDefault() {
    SetText(m_NotLoggedInText);
    m_IsLoggedIn = false;
}

void cNativeSocialLoginStatusDisplay::ForceImmediateRefresh() {
    // A full timer passes the test in DoUpdate whatever the frame time, so the check happens
    // within this call once Start has succeeded.
    m_Timer = m_CheckFrequency;
    DoUpdate();
}

void cNativeSocialLoginStatusDisplay::DoUpdate() {
    if (!m_bStarted) return;
    m_Timer += engine::Time::deltaTime();
    if (m_Timer < m_CheckFrequency) return;
    // The excess is dropped: at 0.5 seconds and frames of 0.2, the check comes on the third frame,
    // at 0.6, and counting restarts from 0.
    m_Timer = 0;
    const bool loggedIn = cNativeSocial::Agent().IsLoggedIn();
    if (loggedIn == m_IsLoggedIn) return;
    m_IsLoggedIn = loggedIn;
    SetText(loggedIn ? m_LoggedInText : m_NotLoggedInText);
}

void cNativeSocialLoginStatusDisplay::SetText(const std::string& text) {
    if (engine::ui::Text* plain = m_NexoLoginTextComponent.Get(gameObject())) plain->setText(text);
    if (engine::ui::Text* rich = m_RtxLoginTextComponent.Get(gameObject())) rich->setText(text);
}

JETRACE_COMPONENT(cNativeSocialLoginStatusDisplay)

}  // namespace Brakken::BKSocial
