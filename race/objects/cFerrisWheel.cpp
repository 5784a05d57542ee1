/*
 * Turns the holder and its cars by opposite angles from one stored rotation. Awake resolves the
 * links and disables the component when the holder or all cars are missing; Update then works on
 * the resolved links.
 */
#include "race/objects/cFerrisWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"

void cFerrisWheel::DeclareFields(engine::FieldTable<cFerrisWheel>& f) {
    f.Add("m_MainHolder", &cFerrisWheel::m_MainHolder);
    f.Add("m_AnimatedObjects", &cFerrisWheel::m_AnimatedObjects);
    f.Add("m_fAnimationTime", &cFerrisWheel::m_fAnimationTime);
}

void cFerrisWheel::Awake() {
    bool cars = false;
    // Get stands before the || so that each car is looked up even after one was found; Update
    // reads the links with get(), without a root to search from.
    for (Link& car : m_AnimatedObjects) cars = car.Get(gameObject()) != nullptr || cars;
    if (!m_MainHolder.Get(gameObject()) || !cars) {
        engine::Log::Error("Ferris wheel -> animations list is empty...");
        SetEnabled(false);
        return;
    }
    if (m_fAnimationTime <= 0) engine::Log::Error("Ferris wheel -> animation time " + std::to_string(m_fAnimationTime) + ": it stands still");
}

void cFerrisWheel::Update() {
    if (m_fAnimationTime <= 0) return;
    float x = m_LocalRotation.x - (360.0f / m_fAnimationTime) * engine::Time::deltaTime();
    x = std::fmod(x, 360.0f);
    // fmod keeps the sign, so -2 becomes 358 and x stays within one turn; the cars then get 360 -
    // 358 = 2.
    if (x < 0) x += 360.0f;
    const float y = m_LocalRotation.y, z = m_LocalRotation.z;
    for (Link& car : m_AnimatedObjects)
        if (engine::GameObject* g = car.get()) g->transform().setLocalEulerAngles({360.0f - x, y, z});
    if (engine::GameObject* holder = m_MainHolder.get()) holder->transform().setLocalEulerAngles({x, y, z});
    m_LocalRotation.x = x;
}

void cFerrisWheel::OnDestroyingObjectsForLowQuality(const std::vector<engine::GameObject*>& objects) {
    // Links that resolve to nothing are dropped along with the cars about to be destroyed.
    std::erase_if(m_AnimatedObjects, [&](Link& car) {
        engine::GameObject* g = car.Get(gameObject());
        return !g || std::find(objects.begin(), objects.end(), g) != objects.end();
    });
}

JETRACE_COMPONENT(cFerrisWheel)
