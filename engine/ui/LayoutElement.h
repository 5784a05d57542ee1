#pragma once
// Sizes a layout group uses for this object instead of its own rectangle (−1: not set),
// or keeps the object out of the layout.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace engine::ui {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    static void DeclareFields(FieldTable<LayoutElement>& f);
};

}  // namespace engine::ui
