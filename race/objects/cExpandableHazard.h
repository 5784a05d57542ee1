#pragma once
// A hazard that grows from its start scale to its target scale along a curve over its expand time
// each time it is switched on, breaks the destructible objects it reaches, and switches itself
// off when fully grown.
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

class cExpandableHazard : public engine::Component {
public:
    static void DeclareFields(engine::FieldTable<cExpandableHazard>& f);

    engine::Transform* m_Transform = nullptr;
    engine::Vector3 m_Scale = engine::Vector3::one();
    engine::Vector3 m_StartScale = engine::Vector3::one();
    engine::Vector3 m_TargetScale = engine::Vector3::one();
    engine::AnimationCurve m_ScaleMultiplier;  // over 0..1 of the expand time
    // Seconds to grow; 0 or less grows at once.
    float m_fExpandTime = 1;
    float m_fExpandTimer = 0;
    float m_fNormalisedTimer = 0;

    void Awake() override { m_Transform = &transform(); }
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
