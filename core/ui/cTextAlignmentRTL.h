#pragma once
// Mirrors left-aligned texts of its object and children for right-to-left languages.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Text;
}

class cTextAlignmentRTL : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::ui::Text>> m_Texts;

    void Awake() override;
    // Left becomes right (vertical bits kept) when the current language reads right to left.
    void Apply();
};
