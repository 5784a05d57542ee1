/*
 * Steers one fish per frame: Update runs the fear and cooldown timers, sums up the neighbours
 * listed by the school, turns toward the resulting direction and moves along the fish's forward
 * axis. ScaredFish only sets state, which the next Update acts on.
 */
#include "presentation/scenery/cFishFlock.h"

#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Random.h"
#include "presentation/scenery/cFishGlobalFlock.h"

JETRACE_COMPONENT(cFishFlock)

void cFishFlock::DeclareFields(engine::FieldTable<cFishFlock>& f) {
    f.Add("speed", &cFishFlock::speed);
    f.Add("rotationSpeed", &cFishFlock::rotationSpeed);
    f.Add("neighborDistance", &cFishFlock::neighborDistance);
    f.Add("spread", &cFishFlock::spread);
}

void cFishFlock::Awake() {
    if (!m_FishGlobalFlock) m_FishGlobalFlock = GetComponentInParent<cFishGlobalFlock>();
}

void cFishFlock::Start() {
    // Each fish draws its own pace, so the school does not move in lockstep: a speed of 1 becomes
    // 0.9 to 1.
    speed = engine::Random::Range(0.9f * speed, speed);
    rotationSpeed = engine::Random::Range(0.7f * rotationSpeed, rotationSpeed);
}

void cFishFlock::ScaredFish() {
    if (m_bScared) {
        // A fresh scare never shortens the fear: with 0.05 s left it becomes 0.2 s, with 0.7 s
        // left it stays.
        m_fFearTimer = std::max(m_fFearTimer, FEAR_TIME_AGAIN);
    } else {
        m_bScared = true;
        m_fFearTimer = FEAR_TIME;
    }
    engine::Vector3 d = cFishGlobalFlock::InsideUnitSphere().normalized();
    d.z = std::fabs(d.z);
    d.y = std::clamp(d.y, -0.1f, 0.6f);
    randomDirection = d;
}

void cFishFlock::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_bScared) {
        m_fFearTimer -= dt;
        if (m_fFearTimer < 0) {
            m_bScared = false;
            m_fCooldownTimer = COOLDOWN_TIME;
        }
    } else if (m_fCooldownTimer > 0) {
        m_fCooldownTimer -= dt;
    }

    engine::Transform& t = transform();
    const engine::Vector3 own = t.position();
    if (const cFishGlobalFlock* flock = m_FishGlobalFlock.get()) {
        engine::Vector3 centre{0, 0, 0}, avoid{0, 0, 0};
        int neighbours = 0;
        for (const auto& ref : flock->allFishFlock) {
            const cFishFlock* other = ref.get();
            if (!other || other == this) continue;
            const engine::Vector3 at = other->transform().position();
            const float d2 = (at - own).sqrMagnitude();
            if (d2 > neighborDistance * neighborDistance) continue;
            centre = centre + at;
            ++neighbours;
            if (d2 < spread * spread) avoid = avoid + (own - at);
        }
        // A fish with no neighbour in range keeps its heading, scared or not.
        if (neighbours > 0) {
            // Sums three pulls: to the centre, to the goal and away from close fish. At x 0, with
            // a neighbour at 1 and the goal at 4: 1 + 4 - 1 - 0 = 4.
            engine::Vector3 direction = centre * (1.0f / static_cast<float>(neighbours)) + (flock->goalPos - own) + avoid - own;
            if (m_bScared) direction = randomDirection;
            // Turns by a share of the remaining angle: speed 6 at 0.016 s gives about a tenth per
            // frame.
            if (direction.sqrMagnitude() > 0) t.setRotation(Slerp(t.rotation(), LookRotation(direction), rotationSpeed * dt));
        }
    }
    const float factor = m_bScared ? SCARED_FACTOR : m_fCooldownTimer > 0 ? COOLDOWN_FACTOR : 1.0f;
    t.setPosition(t.position() + t.forward() * (factor * dt * speed));
}

engine::Quaternion cFishFlock::LookRotation(engine::Vector3 forward) {
    const engine::Vector3 f = forward.normalized();
    // Yaw about y, then pitch about x (the engine applies z, then x, then y).
    const float yaw = std::atan2(f.x, f.z) * 57.2957795f;
    // Positive pitch tilts the nose down, hence the minus.
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 57.2957795f;
    return engine::Quaternion::Euler(pitch, yaw, 0);
}

engine::Quaternion cFishFlock::Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1 - t, wb = t;
    // For nearly equal rotations the sine approaches 0, so the linear weights are kept instead of
    // dividing by it.
    if (dot < 0.9995f) {
        const float angle = std::acos(dot), s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    engine::Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0 ? engine::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}
