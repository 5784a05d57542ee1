#pragma once
// Below a quality level, switches a component off (or, without one, hides its own object) when it
// is created.
#include <string>

#include "core/flow/cQualityManager.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

class cDisableBasedOnQuality : public engine::Component {
public:
    // The component to switch off: the first of type m_ScriptType on the linked object (none
    // set: the object itself is hidden).
    engine::ui::ObjectLink<engine::GameObject> m_ScriptToDisable;
    std::string m_ScriptType;
    cQualityManager::eQuality m_DisableBelow = cQualityManager::LOW;

    void Awake() override;
    static void DeclareFields(engine::FieldTable<cDisableBasedOnQuality>& f);
};
