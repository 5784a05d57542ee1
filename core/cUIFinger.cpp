/*
 * Plays the object's animation after a delay and keeps it running while the component is enabled.
 * OnEnable looks the animation up and reloads the timer, so each enable waits the full delay
 * again. Update counts down and then restarts the clip whenever it stops, and OnDisable switches
 * the finger image off.
 */
#include "core/cUIFinger.h"

#include "engine/Animation.h"
#include "engine/ComponentType.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

JETRACE_COMPONENT(cUIFinger)

void cUIFinger::OnEnable() {
    m_Animation = GetComponent<engine::Animation>();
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
