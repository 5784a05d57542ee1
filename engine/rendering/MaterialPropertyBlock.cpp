#include "engine/rendering/MaterialPropertyBlock.h"

#include "engine/rendering/Shader.h"

namespace engine {

namespace {
template <class M>
std::optional<typename M::mapped_type> Find(const M& map, const std::string& name) {
    auto it = map.find(Shader::PropertyToID(name));
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

void MaterialPropertyBlock::Clear() {
    m_Floats.clear();
    m_Colors.clear();
    m_Textures.clear();
}

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
std::optional<float> MaterialPropertyBlock::GetFloat(const std::string& name) const { return Find(m_Floats, name); }
std::optional<Color> MaterialPropertyBlock::GetColor(const std::string& name) const { return Find(m_Colors, name); }
std::optional<std::shared_ptr<Texture>> MaterialPropertyBlock::GetTexture(const std::string& name) const { return Find(m_Textures, name); }

}  // namespace engine
