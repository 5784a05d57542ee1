#pragma once
// A pooled 3D chest model: the chest type it shows, its animation state machine and, in some
// models, a school of fish. The metagame manager keeps two pools of them (the chest-opening
// page's and the results pages'); a model is lent by GetChestFromPool and given back with
// ReturnChestToPool. Nothing is drawn on this platform, so the model is its object tree.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class cFishGlobalFlock;

class cChestInstance : public engine::Component {
public:
    // The animator's bool that switches the chest's own animations on.
    static constexpr const char* USE_CHEST_ANIMATIONS = "UseChestAnimations";

    Enums::eChestType m_Type = Enums::eChestType::NOT_SET;
    // Found on the model when it is created (null when the model has none).
    engine::ObjectRef<engine::Animator> m_Animator;
    engine::ObjectRef<cFishGlobalFlock> m_FishFlock;
    // The chest animations were last switched on (Reset).
    bool m_bChestAnimations = false;

    void Awake() override;
    // Every enable puts the model back in its resting pose.
    void OnEnable() override { ResetTransform(); }
    // Activates or deactivates the model under `parent` in its resting pose; when active, the
    // animator's "UseChestAnimations" takes bUseChestAnimations.
    void Reset(engine::Transform* parent, bool bActive, bool bUseChestAnimations);
    // Local position (0, 0, 0), rotation (-90, 0, 0), scale (1, 1, 1).
    void ResetTransform();
};
