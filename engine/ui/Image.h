#pragma once
// A sprite drawn in its rectangle; a filled image shows the part given by fillAmount.
#include <memory>
#include <string>

#include "engine/rendering/Texture.h"
#include "engine/utilities/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& sprite() const { return m_Sprite; }
    void setSprite(std::string name) {
        m_Sprite = std::move(name);
        m_RuntimeSprite.reset();
    }
    // A sprite made at run time (a downloaded picture, a part of it); the image's sprite name
    // becomes the texture's. Null clears the sprite.
    const std::shared_ptr<const Sprite>& runtimeSprite() const { return m_RuntimeSprite; }
    void setRuntimeSprite(std::shared_ptr<const Sprite> sprite) {
        m_Sprite = sprite ? sprite->texture()->name() : std::string();
        m_RuntimeSprite = std::move(sprite);
    }
    // The texture of the run-time sprite; setting one makes a sprite of the whole texture with
    // its pivot in the centre.
    std::shared_ptr<Texture> spriteTexture() const { return m_RuntimeSprite ? m_RuntimeSprite->texture() : nullptr; }
    void setSpriteTexture(std::shared_ptr<Texture> texture) { setRuntimeSprite(Sprite::Whole(std::move(texture))); }
    // The size the sprite asks for: its rectangle in pixels (0 without a run-time sprite).
    float preferredWidth() const { return m_RuntimeSprite ? m_RuntimeSprite->rect().width : 0.0f; }
    float preferredHeight() const { return m_RuntimeSprite ? m_RuntimeSprite->rect().height : 0.0f; }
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

    // The border of a sliced image (left, bottom, right, top), in the rectangle's units.
    Vector4 sliceBorder() const { return m_SliceBorder; }
    void setSliceBorder(Vector4 border) { m_SliceBorder = border; }

    static void DeclareFields(FieldTable<Image>& f) { DeclareImageFields(f); }
    // The image's fields, for it and the images derived from it.
    template <class T>
    static void DeclareImageFields(FieldTable<T>& f) {
        DeclareGraphicFields(f);
        f.Custom("sprite", [](T& i, const nlohmann::json& j, std::string& err) {
            return JsonField<std::string>::Read(j, static_cast<Image&>(i).m_Sprite, err);
        });
        f.Custom("type", [](T& i, const nlohmann::json& j, std::string& err) {
            return JsonField<Type>::Read(j, static_cast<Image&>(i).m_Type, err);
        });
        f.Custom("fillAmount", [](T& i, const nlohmann::json& j, std::string& err) {
            if (!j.is_number()) { err = "expected a number"; return false; }
            static_cast<Image&>(i).setFillAmount(j.get<float>());
            return true;
        });
        f.Custom("fillMethod", [](T& i, const nlohmann::json& j, std::string& err) {
            return JsonField<FillMethod>::Read(j, static_cast<Image&>(i).m_FillMethod, err);
        });
        f.Custom("fillOrigin", [](T& i, const nlohmann::json& j, std::string& err) {
            return JsonField<int>::Read(j, static_cast<Image&>(i).m_FillOrigin, err);
        });
        f.Custom("preserveAspect", [](T& i, const nlohmann::json& j, std::string& err) {
            return JsonField<bool>::Read(j, static_cast<Image&>(i).m_PreserveAspect, err);
        });
        f.Custom("sliceBorder", [](T& i, const nlohmann::json& j, std::string& err) {
            return JsonField<Vector4>::Read(j, static_cast<Image&>(i).m_SliceBorder, err);
        });
    }

protected:
    // A sliced image is a grid of 4 × 4 vertices (the border's corners inside the rectangle),
    // every other type the rectangle's four corners.
    void OnPopulateMesh(std::vector<UIVertex>& vertices) override;

private:
    std::string m_Sprite;
    std::shared_ptr<const Sprite> m_RuntimeSprite;
    Type m_Type = Type::Simple;
    float m_FillAmount = 1.0f;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    int m_FillOrigin = 0;
    bool m_PreserveAspect = false;
    Vector4 m_SliceBorder{0, 0, 0, 0};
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
