/*
 * On enabling, takes the renderer at m_TunnelFade's path, or this object's own when no path is
 * set, and registers it with the track manager. Without a track manager or a renderer, nothing is
 * registered.
 */
#include "presentation/hud/cBossTransitionTunnelFade.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "race/track/cTrackManager.h"

void cBossTransitionTunnelFade::DeclareFields(engine::FieldTable<cBossTransitionTunnelFade>& f) {
    f.Add("m_TunnelFade", &cBossTransitionTunnelFade::m_TunnelFade);
}

void cBossTransitionTunnelFade::OnEnable() {
    engine::MeshRenderer* fade = m_TunnelFade.HasPath() ? m_TunnelFade.Get(gameObject()) : GetComponent<engine::MeshRenderer>();
    if (cTrackManager* track = Main::TrackManager.get(); track && fade) track->SetBossTransitionTunnelFadeRenderer(fade);
}

JETRACE_COMPONENT(cBossTransitionTunnelFade)
