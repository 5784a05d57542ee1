/*
 * Sets an image's width by linear interpolation between two sizes; the overloads with amounts add
 * a text and end in the same width update.
 */
#include "core/ui/cProgressBarOld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

cProgressBarOld::cProgressBarOld(engine::ui::Image* progressBarImage, engine::ui::Text* progressText, float minSize, float maxSize)
    : m_ProgressBarImage(progressBarImage), m_ProgressText(progressText), m_MinSize(minSize), m_MaxSize(maxSize) {}

void cProgressBarOld::Update(float progress) {
    engine::ui::Image* image = m_ProgressBarImage.get();
    engine::ui::RectTransform* rt = image ? image->GetComponent<engine::ui::RectTransform>() : nullptr;
    // NaN leaves the old width in place, though the overload with amounts still writes its text.
    if (!rt || std::isnan(progress)) return;
    // With sizes 20 and 220, a progress of 0.5 gives 120 and 1.5 gives 220.
    const float width = m_MinSize + std::min(progress, 1.0f) * (m_MaxSize - m_MinSize);
    rt->setSizeDelta({width, rt->sizeDelta().y});
}

void cProgressBarOld::Update(float progress, int current, int max) {
    Update(progress);
    if (engine::ui::Text* t = m_ProgressText.get()) t->setText(std::to_string(current) + "/" + std::to_string(max));
}

void cProgressBarOld::Update(int current, int max) {
    // The zero test avoids dividing by zero.
    const float progress = max != 0 ? std::min(static_cast<float>(current) / static_cast<float>(max), 1.0f) : (current > 0 ? 1.0f : 0.0f);
    Update(progress, current, max);
}
