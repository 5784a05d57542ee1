#pragma once
// The race-type button of the title and results pages: shown with the current special type's
// icon once that type was announced, hidden for a normal race and until the player has won
// enough races for race types. Its countdown lights are refreshed with it.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Image.h"
#include "race/types/cRaceTypeCountdown.h"

class cRaceTypeButton : public engine::Component {
public:
    // The icon (when none is set: the child "Icon") and the countdown lights (when none are set:
    // the first countdown among the parent's children).
    engine::ObjectRef<engine::ui::Image> m_Icon;
    engine::ObjectRef<cRaceTypeCountdown> m_Countdown;

    void Awake() override;
    void Refresh();
    // Finds the icon and the countdown when not set (Awake does; so does a refresh before it).
    void FindParts();
};
