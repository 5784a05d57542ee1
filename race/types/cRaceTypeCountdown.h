#pragma once
// The race-type countdown lights beside the race-type button: one light on for each normal race
// run since the last special one, with the icon of the special type on offer. Hidden until the
// player has won enough races for race types, and once the special race is due.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Image.h"

class cRaceTypeCountdown : public engine::Component {
public:
    struct cLight {
        engine::ObjectRef<engine::GameObject> m_On, m_Off;
    };
    // The lights in order (when none are set: the children of "Lights", each with "On" and
    // "Off") and the icon (when none is set: the child "Icon").
    std::vector<cLight> m_Lights;
    engine::ObjectRef<engine::ui::Image> m_Icon;

    void Awake() override;
    // Draws a special type when none is offered, then shows the lights as the race counter
    // stands (see above).
    void Refresh();
};
