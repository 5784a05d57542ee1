/*
 * Holds the settings shared by row and column layouts, with the direction fixed by the derived
 * class at construction. Derived classes pass their own field table to DeclareRowFields, which
 * adds the common layout fields and then the ones here; SetLayout reads them all on each pass.
 */
#pragma once
// Places the children in one row or one column, with spacing; optionally sets their sizes
// (their preferred size, or stretched over the free space with force-expand).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    // Marks the layout for rebuild, which assigning the public flags below does not do.
    void setSpacing(float s) { m_Spacing = s; SetDirty(); }
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}
    template <class T>
    static void DeclareRowFields(FieldTable<T>& f) {
        DeclareLayoutFields(f);
        // The cast to this class lets the reader reach the private m_Spacing for any derived T.
        f.Custom("spacing", [](T& c, const nlohmann::json& j, std::string& err) {
            return JsonField<float>::Read(j, static_cast<HorizontalOrVerticalLayoutGroup&>(c).m_Spacing, err);
        });
        auto flag = [&f](const char* name, bool HorizontalOrVerticalLayoutGroup::*m) {
            // The member pointer is captured by value because the reader can outlive this call of
            // flag.
            f.Custom(name, [m](T& c, const nlohmann::json& j, std::string& err) {
                return JsonField<bool>::Read(j, static_cast<HorizontalOrVerticalLayoutGroup&>(c).*m, err);
            });
        };
        flag("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
        flag("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
        flag("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
        flag("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    }

private:
    float m_Spacing = 0;
    bool m_Vertical;
};

}  // namespace engine::ui
