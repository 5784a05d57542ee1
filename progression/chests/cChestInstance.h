#pragma once
// A pooled chest model: which chest it shows and whether its chest animations run. The metagame
// manager keeps two pools of them (the chest-opening page's and the results pages'); a model is
// lent by GetChestFromPool and given back with ReturnChestToPool. Nothing is drawn on this
// platform, so the model is its object and these fields.
#include "core/Enums.h"
#include "engine/objects/Component.h"

namespace engine {
class Transform;
}

class cChestInstance : public engine::Component {
public:
    Enums::eChestType m_ChestType = Enums::eChestType::NOT_SET;
    bool m_bChestAnimations = false;

    // Puts the model under `parent` at its origin (scale 1, no rotation), active or not, with its
    // chest animations on or off.
    void Reset(engine::Transform* parent, bool active, bool chestAnimations);
};
