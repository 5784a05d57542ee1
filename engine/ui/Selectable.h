#pragma once
// Base of the widgets a player operates: the interactable switch (also governed by the
// canvas groups above) and the graphic that shows the widget.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {

class Selectable : public Component {
public:
    bool interactable() const { return m_Interactable; }
    void setInteractable(bool on) { m_Interactable = on; }
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic();
    void setTargetGraphic(Graphic* g) { m_TargetGraphic.Set(g); }

protected:
    template <class T>
    static void DeclareSelectableFields(FieldTable<T>& f) {
        f.Custom("interactable", [](T& c, const nlohmann::json& j, std::string& err) {
            return JsonField<bool>::Read(j, static_cast<Selectable&>(c).m_Interactable, err);
        });
        f.Custom("targetGraphic", [](T& c, const nlohmann::json& j, std::string& err) {
            return JsonField<ObjectLink<Graphic>>::Read(j, static_cast<Selectable&>(c).m_TargetGraphic, err);
        });
    }
    bool m_Interactable = true;
    ObjectLink<Graphic> m_TargetGraphic;
};

}  // namespace engine::ui
