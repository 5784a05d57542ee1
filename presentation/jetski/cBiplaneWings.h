#pragma once
// The biplane model's own wings: four animator triggers (charging on and off, wings out and in)
// and the boat's fade and flash on every wing renderer's own material.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

class cBiplaneWings : public engine::Component {
public:
    static const int ANIM_PLANE_DEACTIVATE, ANIM_PLANE_ACTIVATE, ANIM_PLANE_TIMER_ACTIVATE, ANIM_PLANE_TIMER_DEACTIVATE;
    engine::ObjectRef<engine::Animator> m_Animator;
    std::vector<engine::ObjectRef<engine::MeshRenderer>> m_Renderers;
    int m_nRenderersLength = 0;
    int m_OpacityPropertyID = 0, m_WhitenessPropertyID = 0;

    void Awake() override;
    void TriggerTimerActivate() { Trigger(ANIM_PLANE_TIMER_ACTIVATE); }
    void TriggerTimerDeactivate() { Trigger(ANIM_PLANE_TIMER_DEACTIVATE); }
    void TriggerActivate() { Trigger(ANIM_PLANE_ACTIVATE); }
    void TriggerDeactivate() { Trigger(ANIM_PLANE_DEACTIVATE); }
    void SetMaterialOpacity(float fOpacity) { SetFloat(m_OpacityPropertyID, fOpacity); }
    void SetMaterialWhiteness(float fWhiteness) { SetFloat(m_WhitenessPropertyID, fWhiteness); }

private:
    void Trigger(int id);
    void SetFloat(int id, float value);
};
