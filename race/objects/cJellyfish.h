#pragma once
// A jellyfish: a trampoline that drifts sideways along the tuning table's movement curve and bobs
// along its wobble curve, one wobble lasting a time drawn from the wobble range, and jumps when a
// racer lands on it. Jellyfish of one set start out of step.
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"
#include "race/objects/cTrampoline.h"

namespace engine {
class Animator;
}

class cJellyfish : public cTrampoline {
public:
    // The shortest wobble drawn: a range of zero or less would bob with no period.
    static constexpr float MIN_WOBBLE_TIME = 0.1f;

    static void DeclareFields(engine::FieldTable<cJellyfish>& f);

    engine::ui::ObjectLink<engine::GameObject> m_Jellyfish;  // the moving body
    engine::ObjectRef<engine::Animator> m_Animator;
    engine::AnimationCurve m_Movement;
    engine::AnimationCurve m_Wobbble;
    engine::Vector2 m_WobbleTimeRange;
    float m_fMovementTime = 0;
    float m_fMovementTimer = 0;
    float m_fWobbleTime = 1;
    float m_fWobbleTimer = 0;

    void OnEnable() override;
    void Update() override;
    // A racer landed on it: the body jumps.
    void OnPlayerLand();

protected:
    void SetUp() override;

private:
    float DrawWobbleTime() const;
    void PlaceBody();
};
