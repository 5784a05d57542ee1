#pragma once
// Places the children in one column, top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void DeclareFields(FieldTable<VerticalLayoutGroup>& f) { DeclareRowFields(f); }
};

}  // namespace engine::ui
