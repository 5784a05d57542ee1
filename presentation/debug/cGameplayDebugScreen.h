#pragma once
// The development overlay of a race (GAMEPLAY_DEBUG_SCREEN): the human racer's speed against its
// target speed, its acceleration, its boost and whether it is in the air, and the race's
// objective. Reset puts the race back at its start on a new track. Shown only from the debug
// layout.
//
// On the page's content object, so it is enabled exactly while the page is shown; its widgets
// are paths below that object.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

class cPlayerController;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class cGameplayDebugScreen : public engine::Component {
public:
    engine::ui::ObjectLink<engine::ui::Image> m_CurrentSpeedImage, m_CurrentAccelerationImage, m_CurrentBoostImage;
    engine::ui::ObjectLink<engine::ui::Text> m_CurrentSpeedText, m_CurrentAccelerationText, m_CurrentObjectiveText,
        m_CurrentBoostText;
    engine::Color m_BoostBkgColor = engine::Color::white();
    engine::ui::ObjectLink<engine::GameObject> m_InAirHolder;
    engine::ObjectRef<cPlayerController> m_PlayerController;

    // The racer's values read in the last frame.
    float currentSpeed = 0, targetSpeed = 0, currentAcceleration = 0, targetAcceleration = 0, currentBoost = 0;
    bool inAir = false;

    static void DeclareFields(engine::FieldTable<cGameplayDebugScreen>& f);
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Reads the racer and redraws the overlay (each frame).
    void Refresh();
    // A new initial track, the human racer back on the start line in lane 0, the AI racers reset.
    void Reset();

    // The boost bar's colour: from white towards m_BoostBkgColor as the boost reaches 10, towards
    // red as it falls to -10.
    engine::Color BoostColor(float boost) const;

private:
    cPlayerController* Racer();
};
