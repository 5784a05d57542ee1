/*
 * Switches the camera between an island and a race state by setting flags and toggling the
 * curvature object, and picks a field of view from the screen's shape. MoveToIsland and MoveToRace
 * set the same five things to opposite values, so either can follow the other. A new setting that
 * differs between the two states belongs in both.
 */
#include "presentation/cCamera.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/objects/Transform.h"
#include "presentation/cCameraAnimations.h"

void cCamera::Awake() {
    // A reference that is already set is kept. The search may find nothing, which is why later
    // uses check for null.
    if (!m_ArcworldController) {
        if (engine::Transform* t = transform().Find("ArcworldController")) m_ArcworldController = &t->gameObject();
    }
    if (!m_TitleCameraAnimation) m_TitleCameraAnimation = GetComponentInChildren<cCameraAnimations>(true);
    Main::Camera = this;
    Main::ClassInitialised(this);
}

void cCamera::MoveToIsland() {
    m_bShadowsEnabled = true;
    if (engine::GameObject* arc = m_ArcworldController.get()) arc->SetActive(false);
    m_bInRace = false;
    m_bFollowTarget = false;
    UpdateFOV(false);
}

void cCamera::MoveToRace() {
    if (engine::GameObject* arc = m_ArcworldController.get()) arc->SetActive(true);
    m_bInRace = true;
    m_bShadowsEnabled = false;
    UpdateFOV(true);
    m_bFollowTarget = true;
}

void cCamera::PlayStartLineAnimation() { m_bStartLineAnimationPlaying = true; }

void cCamera::AttachPlayer(engine::Transform& player, engine::Vector3 target) {
    // The parent must be set first, because the local position below is meant relative to the
    // camera.
    player.SetParent(&transform(), true);
    m_AttachedPlayer = &player.gameObject();
    m_AttachedPlayerTarget = target;
    // Headless, the move to the target takes no time.
    player.setLocalPosition(target);
}

void cCamera::ResetCamera() {
    // The pause and follow flags are left alone; only animation flags are cleared.
    ++m_nResets;
    m_bStartLineAnimationPlaying = m_bFinishLineAnimationPlaying = m_bDeathAnimationPlaying = false;
}

void cCamera::UpdateFOV(bool ingame) {
    // The comparison is strict: 1080 x 2160 is exactly twice as tall and gets the normal values,
    // 1080 x 2340 gets the notch ones.
    const bool notch = engine::Screen::height() > 2 * engine::Screen::width();
    if (ingame)
        m_fFieldOfView = notch ? m_NotchInGameFieldOfView : m_InGameFieldOfView;
    else
        m_fFieldOfView = notch ? m_NotchMenuFieldOfView : m_MenuFieldOfView;
}

void cCamera::SetCameraEnabled(bool bEnabled) { m_bCameraEnabled = bEnabled; }

void cCamera::DeclareFields(engine::FieldTable<cCamera>& f) {
    f.Add("m_MenuFieldOfView", &cCamera::m_MenuFieldOfView);
    f.Add("m_InGameFieldOfView", &cCamera::m_InGameFieldOfView);
    f.Add("m_NotchMenuFieldOfView", &cCamera::m_NotchMenuFieldOfView);
    f.Add("m_NotchInGameFieldOfView", &cCamera::m_NotchInGameFieldOfView);
    f.Add("m_FinishLineOffsetTransitionTime", &cCamera::m_FinishLineOffsetTransitionTime);
}

JETRACE_COMPONENT(cCamera)
