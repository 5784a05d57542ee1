#pragma once
// A sprite drawn in its rectangle; a filled image shows the part given by fillAmount.
#include <string>

#include "engine/utilities/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& sprite() const { return m_Sprite; }
    void setSprite(std::string name) { m_Sprite = std::move(name); }
    Type type() const { return m_Type; }
    void setType(Type t) { m_Type = t; }
    float fillAmount() const { return m_FillAmount; }
    void setFillAmount(float f) { m_FillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    FillMethod fillMethod() const { return m_FillMethod; }
    void setFillMethod(FillMethod m) { m_FillMethod = m; }
    int fillOrigin() const { return m_FillOrigin; }
    void setFillOrigin(int o) { m_FillOrigin = o; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void setPreserveAspect(bool on) { m_PreserveAspect = on; }

    static void DeclareFields(FieldTable<Image>& f);

private:
    std::string m_Sprite;
    Type m_Type = Type::Simple;
    float m_FillAmount = 1.0f;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    int m_FillOrigin = 0;
    bool m_PreserveAspect = false;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::Image::Type> {
    using E = engine::ui::Image::Type;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::Simple, "Simple"}, {E::Sliced, "Sliced"}, {E::Tiled, "Tiled"}, {E::Filled, "Filled"}};
};
template <>
struct engine::EnumNames<engine::ui::Image::FillMethod> {
    using E = engine::ui::Image::FillMethod;
    static constexpr engine::EnumEntry<E> entries[] = {{E::Horizontal, "Horizontal"}, {E::Vertical, "Vertical"},
                                                       {E::Radial90, "Radial90"}, {E::Radial180, "Radial180"},
                                                       {E::Radial360, "Radial360"}};
};
