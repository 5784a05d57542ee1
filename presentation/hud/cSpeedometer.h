#pragma once
// The dial on the race HUD: a number that follows the human racer's speed and a needle that swings
// from m_MinAngle (standstill) to m_MaxAngle (top speed) through three speed bands, trembles and
// lights its fire effects at top speed, and wiggles when the racer loses speed suddenly.
//
// Owned by the race HUD, which sets it up when its page is created (Initialise), tells it when
// the page is shown (OnShown) and runs it in the page's per-frame update (Step). Its widgets are
// links below the HUD's object, authored with the HUD (see assets/README.md, "Race HUD").
#include <deque>

#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/ShownNumber.h"
#include "engine/utilities/RandomGenerator.h"

namespace engine::ui {
class Text;
}
class cPlayerController;

class cSpeedometer {
public:
    struct sFrameSpeedChange {
        float fSpeedChange = 0;  // change of the racer's underlying speed in that frame
        float fDelta = 0;        // that frame's duration in seconds
    };
    static constexpr float WINDOW_SECONDS = 1.0f;

    // --- widgets (links below the HUD's object) ---
    engine::ui::ObjectLink<engine::ui::Text> m_Speed;
    engine::ui::ObjectLink<engine::GameObject> m_Arrow;  // rotated about its z axis
    engine::ui::ObjectLink<engine::Animation> m_Animation;       // fire effects
    engine::ui::ObjectLink<engine::Animation> m_ShakeAnimation;  // shake and wiggle

    float m_MinAngle = 24, m_MaxAngle = -24;
    float m_ArrowSpeed = 192;   // degrees per second
    float m_NumberSpeed = 140;  // speed units per second
    float m_SlowSpeed = 0, m_FastSpeed = 0, m_MaxSpeed = 0;  // band edges, set when shown
    engine::ObjectRef<cPlayerController> m_Player;
    float m_SlowAngle = 0, m_FastAngle = 0;
    float m_PreviousSpeed = 0, m_PreviousAngle = 0;
    float m_TrembleIntensity = -2;
    float m_FakeSpeedFactor = 1;
    bool m_bFireFXActive = false;
    std::deque<sFrameSpeedChange> m_FrameSpeedChanges;
    float m_fFrameSpeedChangesTotalTime = 0, m_fFrameSpeedChangesTotalSpeed = 0;
    bool m_bNegativeWigglePlaying = false;
    float m_fNegativeWiggleThreshold = -1;
    float m_PreviousUnderlyingSpeed = 0;
    // The tuning table's band values (fractions of the racer's maximum speed, and dial positions).
    float m_fSlowSpeedFraction = 0, m_fFastSpeedFraction = 0, m_fMaxSpeedFraction = 0;
    float m_fSlowRatio = 0, m_fFastRatio = 0;

    // The authored part: {"m_Speed": path, "m_Arrow": path, "m_Animation": path,
    // "m_ShakeAnimation": path, and any of the angles and speeds above}.
    static bool Read(cSpeedometer& s, const nlohmann::json& j, std::string& err);

    // At the page's creation: the widgets below `owner`, the human racer, the tuning values and
    // the band angles.
    void Initialise(engine::GameObject& owner);
    // The page is shown: band edges from the racer's maximum speed, the wiggle reset.
    void OnShown();
    // One frame of `dt` seconds for the human racer.
    void Step(float dt);
    // One frame with the racer's forward speed, its underlying speed and whether a wiggle is
    // ruled out (invincible, or past the finish line).
    void Advance(float dt, float target, float underlying, bool bNoWiggle);

    // The wiggle animation's end event.
    void WiggleAnimationComplete() { m_bNegativeWigglePlaying = false; }
    // The race HUD starts to leave: the wiggle resets and the fire effects go off.
    void ScreenTransitionOutStarted();
    void TurnOffEffects();

    // The needle's angle for a speed, before the tremble (which applies at or above the top edge).
    float TargetAngle(float speed) const;
    float NeedleAngle() const { return m_PreviousAngle; }

private:
    cPlayerController* Player();
    static void Play(const engine::ui::ObjectLink<engine::Animation>& link, const char* clip);
    engine::RandomGenerator m_Random{26};   // the tremble; apart from the race's draws
    engine::ui::ShownNumber m_ShownSpeed;  // the number last written
};
