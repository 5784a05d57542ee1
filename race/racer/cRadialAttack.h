#pragma once
// A racer's shock wave (the ANVIL ability): a collision volume under the racer that grows along a
// curve while the wave's effect plays. The race manager switches it on and off; once the effect
// has died the wave asks the race manager to stop it.
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

class cEffect;
class cPlayerController;

class cRadialAttack : public engine::Component {
public:
    static void DeclareFields(engine::FieldTable<cRadialAttack>& f);

    engine::ui::ObjectLink<engine::GameObject> m_Collider;  // the volume the curve scales
    engine::AnimationCurve m_ScaleAnimation;                 // uniform scale over seconds
    engine::ObjectRef<cPlayerController> m_Player;
    engine::ObjectRef<cEffect> m_Effect;
    float m_fTimer = 0;

    void Awake() override;
    void Update() override;
    void SetActive(bool active);
    bool IsActive() const;

private:
    void ScaleVolume(float scale);
};
