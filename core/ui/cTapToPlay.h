#pragma once
// A tap anywhere on the title starts the race: a touch that ends this frame counts when
// no page lies on top of the listed pages, it ends off their buttons, and it began away
// from the top and bottom sixteenths of the screen. Taps are ignored for an input delay
// after the component is enabled (unscaled time) and while any page moves.
#include <vector>

#include "core/ui/cPage.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

namespace engine::ui {
class RectTransform;
}

class cTapToPlay : public engine::Component {
public:
    std::vector<cPage::ePage> m_Pages;
    // Button rectangles of the listed pages; built on first use (absent until then).
    std::vector<engine::ObjectRef<engine::ui::RectTransform>> m_Buttons;
    bool m_bButtonsBuilt = false;
    float m_fInputDelayTime = 0;
    float m_fDelayTimer = 0;
    engine::Vector2 m_InputStart{0, 0};
    int m_nPageCount = 0;

    void OnEnable() override;
    void Update() override;
    // The tap test of one frame (the delay, a touch that ended, its position).
    bool TapTest();
    // Whether a touch from `start` to `end` counts, given the pages on screen.
    bool TapPositionCheck(engine::Vector2 start, engine::Vector2 end);

    static void DeclareFields(engine::FieldTable<cTapToPlay>& f);
};
