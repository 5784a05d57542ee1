#pragma once
// One fish of a school (cFishGlobalFlock among its parents): it turns toward its neighbours'
// centre and the school's goal, keeps its distance from close neighbours and swims forward; a
// scared fish darts off in a random direction for a moment, then swims a little faster while it
// calms down.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"

class cFishGlobalFlock;

class cFishFlock : public engine::Component {
public:
    static constexpr float FEAR_TIME = 1, FEAR_TIME_AGAIN = 0.2f, COOLDOWN_TIME = 1;
    static constexpr float SCARED_FACTOR = 3, COOLDOWN_FACTOR = 1.2f;

    float speed = 1;
    float rotationSpeed = 6;
    engine::Vector3 averageHeading{0, 0, 0}, averagePosition{0, 0, 0};
    float neighborDistance = 250;
    engine::ObjectRef<cFishGlobalFlock> m_FishGlobalFlock;
    float spread = 2;  // distance kept from close neighbours
    bool m_bScared = false;
    float m_fFearTimer = 0, m_fCooldownTimer = 0;
    engine::Vector3 randomDirection{0, 0, 1};

    void Awake() override;
    void Start() override;
    void Update() override;
    void ScaredFish();
    static void DeclareFields(engine::FieldTable<cFishFlock>& f);

    // The rotation whose forward axis is `forward` (up kept toward world y), and the spherical
    // interpolation between two rotations (t clamped to 0..1).
    static engine::Quaternion LookRotation(engine::Vector3 forward);
    static engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t);
};
