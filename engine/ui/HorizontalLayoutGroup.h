#pragma once
// Places the children in one row, left to right.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void DeclareFields(FieldTable<HorizontalLayoutGroup>& f) { DeclareRowFields(f); }
};

}  // namespace engine::ui
