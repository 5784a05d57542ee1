#pragma once
// Per-renderer overrides of material properties (floats, colours and textures), set by property
// id or by name. A renderer keeps a copy of the block last applied to it.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/utilities/Math.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
public:
    void Clear();
    bool isEmpty() const { return m_Floats.empty() && m_Colors.empty() && m_Textures.empty(); }

    void SetFloat(int id, float value) { m_Floats[id] = value; }
    void SetFloat(const std::string& name, float value);
    void SetColor(int id, Color value) { m_Colors[id] = value; }
    void SetColor(const std::string& name, Color value);
    void SetTexture(int id, std::shared_ptr<Texture> texture) { m_Textures[id] = std::move(texture); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    // nullopt when the block does not set the property.
    std::optional<float> GetFloat(const std::string& name) const;
    std::optional<Color> GetColor(const std::string& name) const;
    std::optional<std::shared_ptr<Texture>> GetTexture(const std::string& name) const;

private:
    std::map<int, float> m_Floats;
    std::map<int, Color> m_Colors;
    std::map<int, std::shared_ptr<Texture>> m_Textures;
};

}  // namespace engine
