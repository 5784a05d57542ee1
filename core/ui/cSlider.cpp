/*
 * Connects the page's slider wrapper to the engine slider on the same object. Each entry point
 * looks the engine slider up when needed, so none depends on Awake having run first.
 */
#include "core/ui/cSlider.h"

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Slider.h"

JETRACE_COMPONENT(cSlider)

void cSlider::FindSlider() {
    if (!m_SliderComponent) m_SliderComponent = GetComponent<engine::ui::Slider>();
}

void cSlider::Awake() {
    FindSlider();
    // The flag keeps a repeated Awake from adding a second listener.
    if (engine::ui::Slider* s = m_SliderComponent.get(); s && !m_Subscribed) {
        m_Subscribed = true;
        // The listener holds an object reference instead of a raw this, so a call after the
        // wrapper is gone does nothing.
        engine::ObjectRef<cSlider> self = this;
        s->onValueChanged.AddListener([self](float v) {
            if (self) self->SliderValueChanged(v);
        });
    }
}

void cSlider::OnEnable() {
    if (m_Slider != GRAPHICS_QUALITY) return;
    FindSlider();
    cQualityManager* quality = Main::QualityManager.get();
    if (engine::ui::Slider* s = m_SliderComponent.get(); s && quality)
        s->setValue(static_cast<float>(quality->GetQualityLevel()));
}

void cSlider::SetInteractable(bool bInteractable) {
    FindSlider();
    if (engine::ui::Slider* s = m_SliderComponent.get()) s->setInteractable(bInteractable);
}

void cSlider::DeclareFields(engine::FieldTable<cSlider>& f) {
    f.Add("m_Slider", &cSlider::m_Slider);
    f.Add("m_bAccessSliderGlobally", &cSlider::m_bAccessSliderGlobally);
}
