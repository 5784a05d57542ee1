/*
 * Runs one pooled icon through a timed chain of states, from delay through burst and pause to
 * flight. Spawn stores a launch and zeroes the timer, Step moves on by at most one state per call,
 * and Kill retires the icon and may report its arrival. Until a Spawn, Step does nothing, because
 * Awake leaves the icon dead and inactive. Positions are kept in the space of the transform's
 * position, and visibility follows from the state.
 */
#include "presentation/hud/cPickup.h"

#include <cmath>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/cPickupManager.h"

JETRACE_COMPONENT(cPickup)

void cPickup::DeclareFields(engine::FieldTable<cPickup>& f) {
    // The destination and type that Kill reports are not declared here, so they stay NOT_SET until
    // code assigns them.
    f.Add("m_OverwriteImage", &cPickup::m_OverwriteImage);
    f.Add("m_RotateSpeed", &cPickup::m_RotateSpeed);
    f.Add("m_Rotate", &cPickup::m_Rotate);
    f.Add("m_fStartScale", &cPickup::m_fStartScale);
    f.Add("m_ExplodeMovementCurve", &cPickup::m_ExplodeMovementCurve);
    f.Add("m_ExplodeScaleCurve", &cPickup::m_ExplodeScaleCurve);
    f.Add("m_fExplodeRadius", &cPickup::m_fExplodeRadius);
    f.Add("m_fExplodeScale", &cPickup::m_fExplodeScale);
    f.Add("m_FlightMovementCurve", &cPickup::m_FlightMovementCurve);
    f.Add("m_FlightScaleCurve", &cPickup::m_FlightScaleCurve);
    f.Add("m_fFlightScale", &cPickup::m_fFlightScale);
    f.Add("m_fFlightTime", &cPickup::m_fFlightTime);
    f.Add("m_XBend", &cPickup::m_XBend);
    f.Add("m_YBend", &cPickup::m_YBend);
}

std::vector<std::string> cPickup::Validate() const {
    std::vector<std::string> problems;
    const auto need = [&problems](bool ok, const char* what) {
        if (!ok) problems.emplace_back(what);
    };
    // At 0 the flight test in Step would fail at once and the icon would arrive without flying.
    need(m_fFlightTime > 0, "m_fFlightTime: must be above 0");
    need(m_fExplodeRadius >= 0, "m_fExplodeRadius: must not be negative");
    need(m_fStartScale >= 0 && m_fExplodeScale >= 0 && m_fFlightScale >= 0, "scales: must not be negative");
    need(m_ExplodeMovementCurve.length() > 0, "m_ExplodeMovementCurve: needs keys");
    need(m_ExplodeScaleCurve.length() > 0, "m_ExplodeScaleCurve: needs keys");
    need(m_FlightMovementCurve.length() > 0, "m_FlightMovementCurve: needs keys");
    need(m_FlightScaleCurve.length() > 0, "m_FlightScaleCurve: needs keys");
    // The flight ends on the destination: its movement curve must end at 1 and the bends at 0.
    need(m_FlightMovementCurve.length() == 0 || engine::Mathf::Approximately(m_FlightMovementCurve.Evaluate(1), 1),
         "m_FlightMovementCurve: must reach 1 at 1");
    // A bend may have no keys, unlike the four curves above.
    need(m_XBend.length() == 0 || engine::Mathf::Approximately(m_XBend.Evaluate(1), 0), "m_XBend: must end at 0");
    need(m_YBend.length() == 0 || engine::Mathf::Approximately(m_YBend.Evaluate(1), 0), "m_YBend: must end at 0");
    return problems;
}

void cPickup::CacheParts() {
    // Awake and Spawn both call this; the flag keeps the parts from being listed twice.
    if (m_bCached) return;
    m_bCached = true;
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) m_Renderers.push_back(r);
    for (engine::ui::Graphic* g : GetComponentsInChildren<engine::ui::Graphic>(true)) m_Graphics.push_back(g);
    m_RectTransform = GetComponent<engine::ui::RectTransform>();
    m_OverwriteImage.Get(gameObject());
}

void cPickup::Awake() {
    CacheParts();
    // Each icon draws its own burst points, apart from the race's random draws.
    m_Random.Seed(static_cast<std::int32_t>(GetInstanceID()));
    // Forced, so the parts are switched whatever the flag says.
    SetVisible(false, true);
    Kill(false);
}

void cPickup::SetVisible(bool bValue, bool bForce) {
    // Step calls this on nearly every frame, so an unchanged value costs nothing. A part switched
    // by other code is therefore not corrected unless bForce is set.
    if (bValue == m_bVisible && !bForce) return;
    m_bVisible = bValue;
    for (auto& r : m_Renderers)
        if (engine::Renderer* renderer = r.get()) renderer->SetEnabled(bValue);
    for (auto& g : m_Graphics)
        if (engine::ui::Graphic* graphic = g.get()) graphic->SetEnabled(bValue);
}

void cPickup::OverwriteImage(const std::string& sprite) {
    // An empty name keeps the current sprite, which on a reused icon may come from an earlier
    // launch.
    if (sprite.empty()) return;
    if (engine::ui::Image* image = m_OverwriteImage.get()) image->setSprite(sprite);
}

void cPickup::Spawn(engine::Vector3 sourcePosition, engine::Vector3 destPosition, float fDelayTime, float fExplodeTime,
                    float fWaitTime, int nPerPickup, bool bWorld, bool bFirst) {
    CacheParts();
    gameObject().SetActive(true);
    // Stays hidden through the delay; Step shows it when the burst begins.
    SetVisible(false);
    engine::Transform& t = transform();
    if (m_Rotate) {
        m_fSpin = static_cast<float>(m_Random.NextDouble()) * 360.0f;
        t.setLocalEulerAngles({0, m_fSpin, 0});
    }
    // With bWorld and a RectTransform, x and y are taken as an anchored position and z is ignored.
    // Reading the position back below puts both cases in one space, which destPosition must share.
    if (bWorld && m_RectTransform) m_RectTransform->setAnchoredPosition({sourcePosition.x, sourcePosition.y});
    else t.setPosition(sourcePosition);
    m_SourcePosition = t.position();
    m_DestPosition = destPosition;
    // A uniform point in the circle of the burst radius.
    float x = 0, y = 0;
    // Draws from the square and repeats outside the unit circle: (0.9, 0.9) gives 1.62 and is
    // redrawn, (0.6, 0.5) gives 0.61 and is kept. A radius of 40 then offsets the icon by (24,
    // 20).
    do {
        x = static_cast<float>(m_Random.NextDouble()) * 2 - 1;
        y = static_cast<float>(m_Random.NextDouble()) * 2 - 1;
    } while (x * x + y * y > 1);
    m_ExplodePosition = m_SourcePosition + engine::Vector3{x * m_fExplodeRadius, y * m_fExplodeRadius, 0};
    m_fDelayTime = fDelayTime;
    m_fExplodeTime = fExplodeTime;
    m_fWaitTime = fWaitTime;
    m_nPerPickup = nPerPickup;
    m_bFirst = bFirst;
    // Spawning an icon still under way restarts it, and the earlier launch reports no arrival.
    m_State = eState::DELAY;
    m_fTimer = 0;
}

void cPickup::Kill(bool bSendEvent) {
    // The manager is called while the state is still the old one; if it spawned this same icon in
    // that call, the lines below would undo it. Without a manager the icon is retired silently.
    if (bSendEvent)
        if (cPickupManager* manager = Main::PickupManager.get())
            manager->PickupKilled(m_PickupDestination, m_PickupType, m_nPerPickup, m_bFirst);
    gameObject().SetActive(false);
    SetVisible(false);
    m_State = eState::DEAD;
}

void cPickup::Update() { Step(engine::Time::deltaTime()); }

void cPickup::Step(float dt) {
    if (m_State == eState::DEAD) return;
    m_fTimer += dt;
    engine::Transform& t = transform();
    const auto scale = [&t](float s) { t.setLocalScale({s, s, s}); };
    switch (m_State) {
        case eState::DELAY:
            if (m_fTimer >= m_fDelayTime) {
                m_State = eState::EXPLODE;
                // The overshoot carries over: a delay of 0.1 passed at 0.12 starts the burst at
                // 0.02.
                m_fTimer -= m_fDelayTime;
            }
            break;
        case eState::EXPLODE:
            // A burst time of 0 goes straight to the else branch, so the division never sees it.
            if (m_fTimer < m_fExplodeTime) {
                const float u = engine::Mathf::Clamp01(m_fTimer / m_fExplodeTime);
                t.setPosition(engine::Vector3::Lerp(m_SourcePosition, m_ExplodePosition, m_ExplodeMovementCurve.Evaluate(u)));
                scale(engine::Mathf::Lerp(m_fStartScale, m_fExplodeScale, m_ExplodeScaleCurve.Evaluate(u)));
            } else {
                // A long frame can jump past the end of the curves, so the exact end values are
                // set here, where the flight starts.
                scale(m_fExplodeScale);
                t.setPosition(m_ExplodePosition);
                m_State = eState::WAIT;
                m_fTimer -= m_fExplodeTime;
            }
            break;
        case eState::WAIT:
            if (m_fTimer >= m_fWaitTime) {
                m_State = eState::FLIGHT;
                m_fTimer -= m_fWaitTime;
            }
            break;
        case eState::FLIGHT:
            if (m_fTimer < m_fFlightTime) {
                // The bends are read at the eased share of the path, the scale at plain time. If
                // the curve gives 0.25 at half time, the bends use 0.25 and the scale curve 0.5.
                const float u = m_FlightMovementCurve.Evaluate(engine::Mathf::Clamp01(m_fTimer / m_fFlightTime));
                t.setPosition(engine::Vector3::Lerp(m_ExplodePosition, m_DestPosition, u) +
                              engine::Vector3{m_XBend.Evaluate(u), m_YBend.Evaluate(u), 0});
                scale(engine::Mathf::Lerp(m_fExplodeScale, m_fFlightScale,
                                          m_FlightScaleCurve.Evaluate(engine::Mathf::Clamp01(m_fTimer / m_fFlightTime))));
            } else {
                Kill(true);
                return;
            }
            break;
        case eState::DEAD:
            return;
    }
    // Uses the state after any change above, so the icon appears in the step that ends its delay,
    // still at its source.
    const bool visible = m_State == eState::EXPLODE || m_State == eState::WAIT || m_State == eState::FLIGHT;
    SetVisible(visible);
    if (visible && m_Rotate) {
        // The spin is kept here rather than read back from the rotation each frame.
        m_fSpin = std::fmod(m_fSpin + m_RotateSpeed * dt, 360.0f);
        t.setLocalEulerAngles({0, m_fSpin, 0});
    }
}
