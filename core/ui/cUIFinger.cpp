/*
 * Counts down a delay after each enable, then keeps the animation playing by checking it every
 * frame.
 */
#include "core/ui/cUIFinger.h"

#include "engine/animation/Animation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Image.h"

JETRACE_COMPONENT(cUIFinger)

void cUIFinger::OnEnable() {
    m_Animation = GetComponent<engine::Animation>();
    // Restarts the full delay on every enable; Update lets the timer run below zero, so after the
    // delay each frame reaches the play check.
    m_fEnableTimer = m_fEnableTime;
}

void cUIFinger::Update() {
    m_fEnableTimer -= engine::Time::deltaTime();
    if (m_fEnableTimer > 0) return;
    // Asked every frame: a clip that ended starts again.
    if (engine::Animation* a = m_Animation.get(); a && !a->IsPlaying(a->clip())) a->Play();
}

void cUIFinger::OnDisable() {
    if (engine::ui::Image* image = m_FingerImage.Get(gameObject())) image->gameObject().SetActive(false);
}

void cUIFinger::DeclareFields(engine::FieldTable<cUIFinger>& f) {
    f.Add("m_fEnableTime", &cUIFinger::m_fEnableTime);
    f.Add("m_FingerImage", &cUIFinger::m_FingerImage);
}
