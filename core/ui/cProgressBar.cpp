#include "core/ui/cProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

JETRACE_COMPONENT(cProgressBar)

void cProgressBar::Initialise(float fEmptyWidth, float fFullWidth) {
    m_EmptyWidth = fEmptyWidth;
    m_FullWidth = fFullWidth;
    Initialise();
}

void cProgressBar::Initialise() {
    m_Transform = GetComponent<engine::ui::RectTransform>();
    m_Width = m_FullWidth - m_EmptyWidth;
    if (engine::ui::RectTransform* rt = m_Transform.get()) m_Size = rt->sizeDelta();
}

void cProgressBar::UpdateBar(float progress) {
    // NaN (0 / 0) counts as no progress.
    const float p = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    const float width = m_EmptyWidth + m_Width * p;
    m_Size.x = width;
    if (engine::ui::RectTransform* rt = m_Transform.get()) rt->setSizeDelta({width, m_Size.y});
}

void cProgressBar::UpdateBar(float progress, int currentAmount, int maxAmount) {
    UpdateBar(progress);
    if (engine::ui::Text* t = m_ProgressText.Get(gameObject()))
        t->setText(std::to_string(currentAmount) + "/" + std::to_string(maxAmount));
}

void cProgressBar::UpdateBar(int currentAmount, int maxAmount) {
    // In floating point, never an integer division; a zero maximum counts as full for a
    // positive amount and as empty otherwise (what the clamp makes of +inf, -inf and NaN).
    const float progress = maxAmount != 0 ? static_cast<float>(currentAmount) / static_cast<float>(maxAmount)
                                          : (currentAmount > 0 ? 1.0f : 0.0f);
    UpdateBar(progress, currentAmount, maxAmount);
}

void cProgressBar::DeclareFields(engine::FieldTable<cProgressBar>& f) {
    f.Add("m_EmptyWidth", &cProgressBar::m_EmptyWidth);
    f.Add("m_FullWidth", &cProgressBar::m_FullWidth);
    f.Add("m_ProgressText", &cProgressBar::m_ProgressText);
}
