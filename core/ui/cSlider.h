#pragma once
// The game's wrapper of an engine slider on a page. A GRAPHICS_QUALITY slider shows the
// current graphics quality whenever it is enabled.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Slider;
}

class cSlider : public engine::Component {
public:
    enum eSlider : std::int32_t { NOT_SET = 0, GRAPHICS_QUALITY = 1, COUNT = 2 };

    eSlider m_Slider = NOT_SET;
    // The owning page enters the slider in its id-to-slider table (first per id wins).
    bool m_bAccessSliderGlobally = false;
    engine::ObjectRef<engine::ui::Slider> m_SliderComponent;

    void Awake() override;
    void OnEnable() override;
    // Finds the engine slider if it is not known yet and sets its interactable state.
    void SetInteractable(bool bInteractable);
    // Listens to the engine slider's value; does nothing with it.
    void SliderValueChanged(float value) {}

    static void DeclareFields(engine::FieldTable<cSlider>& f);

private:
    void FindSlider();
    bool m_Subscribed = false;
};

template <>
struct engine::EnumNames<cSlider::eSlider> {
    static constexpr engine::EnumEntry<cSlider::eSlider> entries[] = {
        {cSlider::NOT_SET, "NOT_SET"}, {cSlider::GRAPHICS_QUALITY, "GRAPHICS_QUALITY"}, {cSlider::COUNT, "COUNT"}};
};
