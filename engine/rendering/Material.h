#pragma once
// A material: a shader and its property values (floats, colours, vectors, textures), set by
// property id or by name. A material is shared by every renderer that refers to it; copying one
// makes an independent material with the same shader and values.
#include <map>
#include <memory>
#include <string>

#include "engine/utilities/Math.h"

namespace engine {

class Shader;
class Texture;

class Material {
public:
    explicit Material(std::string name, std::shared_ptr<Shader> shader = nullptr);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return m_Shader; }
    void setShader(std::shared_ptr<Shader> shader) { m_Shader = std::move(shader); }

    void SetFloat(int id, float v) { m_Floats[id] = v; }
    void SetFloat(const std::string& name, float v);
    float GetFloat(int id) const;  // 0 when unset
    float GetFloat(const std::string& name) const;
    bool HasFloat(int id) const { return m_Floats.count(id) != 0; }
    void SetColor(int id, Color c) { m_Colors[id] = c; }
    void SetColor(const std::string& name, Color c);
    Color GetColor(int id) const;  // clear when unset
    Color GetColor(const std::string& name) const;
    void SetVector(int id, Vector4 v) { m_Vectors[id] = v; }
    Vector4 GetVector(int id) const;
    void SetTexture(int id, std::shared_ptr<Texture> t) { m_Textures[id] = std::move(t); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    // "_MainTex".
    std::shared_ptr<Texture> mainTexture() const;
    void setMainTexture(std::shared_ptr<Texture> t);
    // True when any texture property holds that texture.
    bool UsesTexture(const Texture* texture) const;
    // A texture property's tiling (one when unset).
    void SetTextureScale(int id, Vector2 scale) { m_TextureScales[id] = scale; }
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureScale(int id) const;
    Vector2 GetTextureScale(const std::string& name) const;
    // A texture property's offset (zero when unset).
    void SetTextureOffset(int id, Vector2 offset) { m_TextureOffsets[id] = offset; }
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(int id) const;
    Vector2 GetTextureOffset(const std::string& name) const;

    // Takes every property value of `other` (its shader is left alone).
    void CopyPropertiesFromMaterial(const Material& other);

    // The shared material at a resource path ({"shader": name, "floats": {prop: v}, "colors":
    // {prop: [r,g,b,a]}, "textures": {prop: texture path}}), named after the path's last segment;
    // null when there is no such resource. One object per path until a world reset.
    static std::shared_ptr<Material> Load(const std::string& path);
    // The shared material of that name: "Materials/<name>" when authored, else an empty one.
    // One object per name until a world reset.
    static std::shared_ptr<Material> Shared(const std::string& name);

private:
    std::string m_Name;
    std::shared_ptr<Shader> m_Shader;
    std::map<int, float> m_Floats;
    std::map<int, Color> m_Colors;
    std::map<int, Vector4> m_Vectors;
    std::map<int, std::shared_ptr<Texture>> m_Textures;
    std::map<int, Vector2> m_TextureScales;
    std::map<int, Vector2> m_TextureOffsets;
};

}  // namespace engine
