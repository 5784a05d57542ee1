/*
 * Registers the component and declares the fit mode of each axis as a field; no resizing is done
 * here.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::ui::ContentSizeFitter, "ContentSizeFitter")

namespace engine::ui {

void ContentSizeFitter::DeclareFields(FieldTable<ContentSizeFitter>& f) {
    f.Add("horizontalFit", &ContentSizeFitter::horizontalFit);
    f.Add("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine::ui
