#pragma once
// The short notice shown as a race starts (page REDUCE_VITALITYS_SCREEN): the energy the race
// costs, "-3" in infinite mode and "-1" otherwise, as the game flow takes it.
//
// On the page's content object: enabled exactly while the page is shown.
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Text;
}

class cReduceVitalityScreen : public engine::Component, public IAwake {
public:
    engine::ui::ObjectLink<engine::ui::Text> reduceTest;  // the cost

    static void DeclareFields(engine::FieldTable<cReduceVitalityScreen>& f);

    void OnAwake() override {}
    void OnEnable() override;
};
