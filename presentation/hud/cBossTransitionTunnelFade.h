#pragma once
// The fade plane of the boss race's tunnel: when enabled it hands its renderer to the track,
// which fades it out as the racer leaves the tunnel.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/rendering/MeshRenderer.h"

class cBossTransitionTunnelFade : public engine::Component {
public:
    static void DeclareFields(engine::FieldTable<cBossTransitionTunnelFade>& f);

    engine::ui::ObjectLink<engine::MeshRenderer> m_TunnelFade;  // none: this object's renderer

    void OnEnable() override;
};
