#pragma once
// The older bar: a plain object over an image and a text; the image's width goes from
// the minimum with the progress (capped at 1 from above only).
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class cProgressBarOld {
public:
    cProgressBarOld(engine::ui::Image* progressBarImage, engine::ui::Text* progressText, float minSize, float maxSize);

    void Update(float progress);
    void Update(float progress, int current, int max);
    // current / max in floating point, capped at 1 (a zero maximum: full for a positive amount).
    void Update(int current, int max);

    engine::ObjectRef<engine::ui::Image> m_ProgressBarImage;
    engine::ObjectRef<engine::ui::Text> m_ProgressText;
    float m_MinSize;
    float m_MaxSize;
};
