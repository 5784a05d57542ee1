/*
 * Makes the layout settings readable by field name. LayoutGroup::LayoutChildren later takes
 * ignoreLayout and the preferred sizes from an enabled element; a negative preferred size leaves
 * the rectangle's own in use.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::ui::LayoutElement, "LayoutElement")

namespace engine::ui {

void LayoutElement::DeclareFields(FieldTable<LayoutElement>& f) {
    f.Add("ignoreLayout", &LayoutElement::ignoreLayout);
    f.Add("minWidth", &LayoutElement::minWidth);
    f.Add("minHeight", &LayoutElement::minHeight);
    f.Add("preferredWidth", &LayoutElement::preferredWidth);
    f.Add("preferredHeight", &LayoutElement::preferredHeight);
    f.Add("flexibleWidth", &LayoutElement::flexibleWidth);
    f.Add("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine::ui
