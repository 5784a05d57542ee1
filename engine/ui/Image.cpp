#include "engine/ui/Image.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::ui::Image, "Image")

namespace engine::ui {

void Image::DeclareFields(FieldTable<Image>& f) {
    DeclareGraphicFields(f);
    f.Add("sprite", &Image::m_Sprite);
    f.Add("type", &Image::m_Type);
    f.Custom("fillAmount", [](Image& i, const nlohmann::json& j, std::string& err) {
        if (!j.is_number()) { err = "expected a number"; return false; }
        i.setFillAmount(j.get<float>());
        return true;
    });
    f.Add("fillMethod", &Image::m_FillMethod);
    f.Add("fillOrigin", &Image::m_FillOrigin);
    f.Add("preserveAspect", &Image::m_PreserveAspect);
}

}  // namespace engine::ui
