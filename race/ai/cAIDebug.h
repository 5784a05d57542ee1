#pragma once
// A debug overlay of the three racers' speeds: visible while the game is in PLAYING, one line per
// racer that is active ("PLA", "AI1", "AI2"): current speed + current acceleration + boost.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cPlayerController;
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class cAIDebug : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Text> m_TextMesh;
    engine::ObjectRef<engine::ui::CanvasGroup> m_Group;
    engine::ObjectRef<cPlayerController> m_PlayerController, m_AI1Controller, m_AI2Controller;
    float currentSpeed = 0, targetSpeed = 0;
    bool inAir = false;
    float currentAcc = 0, targetAcc = 0, boost = 0;
    std::string text;

    void Awake() override;
    void Start() override;
    void Update() override;

    // "00.0": at least two digits before the point, one after.
    static std::string Format(float value);
};
