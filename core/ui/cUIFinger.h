#pragma once
// The animated tutorial finger: its animation's default clip starts after the enable time
// (scaled) and play is asked for again every frame after; disabling hides the finger.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Animation;
namespace ui {
class Image;
}
}  // namespace engine

class cUIFinger : public engine::Component {
public:
    engine::ObjectRef<engine::Animation> m_Animation;
    float m_fEnableTime = 2.0f;
    float m_fEnableTimer = 0;
    engine::ui::ObjectLink<engine::ui::Image> m_FingerImage;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void DeclareFields(engine::FieldTable<cUIFinger>& f);
};
