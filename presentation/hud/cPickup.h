#pragma once
// One flying pickup icon (the root component of an icon template): after its delay it bursts out
// from where it was launched to a random point nearby, pauses, and flies along its curves into
// its destination, where it reports its arrival to the pickup manager and goes back to the pool.
// It is visible exactly while bursting, pausing and flying; while visible it may spin.
//
// The template's look and motion (curves of a 0..1 argument, scales, radius, flight time) are
// authored in assets/Pickups/ and checked by Validate when the pool is filled.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "presentation/hud/PickupIds.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"
#include "engine/utilities/RandomGenerator.h"

namespace engine {
class Renderer;
namespace ui {
class Graphic;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class cPickup : public engine::Component {
public:
    enum class eState : int { DELAY = 0, EXPLODE = 1, WAIT = 2, FLIGHT = 3, DEAD = 4 };

    PickupIds::ePickupDestination m_PickupDestination = PickupIds::ePickupDestination::NOT_SET;
    PickupIds::ePickupType m_PickupType = PickupIds::ePickupType::NOT_SET;
    engine::ObjectRef<engine::ui::RectTransform> m_RectTransform;
    eState m_State = eState::DEAD;

    // --- look and motion (authored) ---
    engine::ui::ObjectLink<engine::ui::Image> m_OverwriteImage;
    float m_RotateSpeed = 0;  // degrees per second about the vertical axis
    bool m_Rotate = false;
    float m_fStartScale = 1;
    engine::AnimationCurve m_ExplodeMovementCurve, m_ExplodeScaleCurve;
    float m_fExplodeRadius = 0, m_fExplodeScale = 1;
    engine::AnimationCurve m_FlightMovementCurve, m_FlightScaleCurve;
    float m_fFlightScale = 1, m_fFlightTime = 0.5f;
    engine::AnimationCurve m_XBend, m_YBend;

    // --- cached ---
    std::vector<engine::ObjectRef<engine::Renderer>> m_Renderers;
    std::vector<engine::ObjectRef<engine::ui::Graphic>> m_Graphics;

    // --- this launch ---
    engine::Vector3 m_SourcePosition, m_ExplodePosition, m_DestPosition;
    float m_fDelayTime = 0, m_fExplodeTime = 0, m_fWaitTime = 0;
    int m_nPerPickup = 0;
    bool m_bFirst = false;
    bool m_bVisible = true;
    float m_fTimer = 0;
    float m_fSpin = 0;  // degrees about the vertical axis

    static void DeclareFields(engine::FieldTable<cPickup>& f);
    void Awake() override;
    void Update() override;

    void Spawn(engine::Vector3 sourcePosition, engine::Vector3 destPosition, float fDelayTime, float fExplodeTime,
               float fWaitTime, int nPerPickup, bool bWorld, bool bFirst);
    void OverwriteImage(const std::string& sprite);
    void SetVisible(bool bValue, bool bForce = false);
    // Back to the pool; with the event the manager hears of the arrival first.
    void Kill(bool bSendEvent);
    // One frame of `dt` seconds.
    void Step(float dt);

    // The template's values that cannot work, as "field: problem" lines (none when it is sound).
    std::vector<std::string> Validate() const;

private:
    void CacheParts();
    bool m_bCached = false;
    engine::RandomGenerator m_Random;
};
