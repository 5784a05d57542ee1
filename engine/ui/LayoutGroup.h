#pragma once
// Base of the components that place their children: padding, alignment of the block of
// children, and the list of children that take part (active, with a RectTransform, not
// ignoring layout). A group lays out when marked (children added, removed, toggled or
// resized) before the next geometry read; see LayoutRebuilder.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return m_Padding; }
    void setPadding(RectOffset p) { m_Padding = p; SetDirty(); }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void setChildAlignment(TextAnchor a) { m_ChildAlignment = a; SetDirty(); }

    // Places the children now.
    virtual void SetLayout() = 0;
    // The size the children need (padding included), as of the last layout.
    Vector2 preferredSize() const { return m_PreferredSize; }

    void SetDirty();
    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Child {
        RectTransform* rect;
        Vector2 preferred;  // layout element's preferred size, else the current size
    };
    std::vector<Child> LayoutChildren() const;
    // Fraction of the free space before the block along x (0, 0.5, 1) and y from the top.
    float AlignX() const;
    float AlignY() const;
    // Puts a child's top-left corner at (x, y) from the group's top-left, sized (w, h).
    void Place(RectTransform& child, float x, float y, float w, float h) const;
    // Applies a ContentSizeFitter on this object, if any, with the preferred size.
    void FitContent();

    template <class T>
    static void DeclareLayoutFields(FieldTable<T>& f);

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    Vector2 m_PreferredSize;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::TextAnchor> {
    using E = engine::ui::TextAnchor;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::UpperLeft, "UpperLeft"},   {E::UpperCenter, "UpperCenter"},   {E::UpperRight, "UpperRight"},
        {E::MiddleLeft, "MiddleLeft"}, {E::MiddleCenter, "MiddleCenter"}, {E::MiddleRight, "MiddleRight"},
        {E::LowerLeft, "LowerLeft"},   {E::LowerCenter, "LowerCenter"},   {E::LowerRight, "LowerRight"}};
};

template <>
struct engine::JsonField<engine::ui::RectOffset> {
    static bool Read(const nlohmann::json& j, engine::ui::RectOffset& o, std::string& err) {
        if (j.is_number_integer()) {
            o.left = o.right = o.top = o.bottom = j.get<int>();
            return true;
        }
        if (!j.is_object()) { err = "expected {left, right, top, bottom}"; return false; }
        for (auto& [k, v] : j.items()) {
            if (!v.is_number()) { err = "expected a number for " + k; return false; }
            int n = v.get<int>();
            if (k == "left") o.left = n;
            else if (k == "right") o.right = n;
            else if (k == "top") o.top = n;
            else if (k == "bottom") o.bottom = n;
            else { err = "unknown side '" + k + "'"; return false; }
        }
        return true;
    }
};

namespace engine::ui {
template <class T>
void LayoutGroup::DeclareLayoutFields(FieldTable<T>& f) {
    f.Custom("padding", [](T& c, const nlohmann::json& j, std::string& err) {
        return JsonField<RectOffset>::Read(j, static_cast<LayoutGroup&>(c).m_Padding, err);
    });
    f.Custom("childAlignment", [](T& c, const nlohmann::json& j, std::string& err) {
        return JsonField<TextAnchor>::Read(j, static_cast<LayoutGroup&>(c).m_ChildAlignment, err);
    });
}
}  // namespace engine::ui
