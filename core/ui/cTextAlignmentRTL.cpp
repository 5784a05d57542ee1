/*
 * Gathers its texts once in Awake and flips their horizontal alignment in place.
 */
#include "core/ui/cTextAlignmentRTL.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/device/Localisation.h"
#include "engine/ui/Text.h"

JETRACE_COMPONENT(cTextAlignmentRTL)

void cTextAlignmentRTL::Awake() {
    for (engine::ui::Text* t : GetComponentsInChildren<engine::ui::Text>(true)) m_Texts.push_back(t);
    Apply();
}

void cTextAlignmentRTL::Apply() {
    if (!engine::Localisation::IsRightToLeft()) return;
    namespace A = engine::ui::TextAlignment;
    for (auto& ref : m_Texts) {
        engine::ui::Text* t = ref.get();
        // Null references are skipped, and a flipped text has lost its Left bit, so calling Apply
        // again leaves it alone.
        if (!t || !(t->alignment() & A::Left)) continue;
        t->setAlignment((t->alignment() & ~A::Left) | A::Right);
    }
}
