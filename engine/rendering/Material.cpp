#include "engine/rendering/Material.h"

#include <unordered_map>

#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Texture.h"
#include "engine/utilities/Log.h"

namespace engine {

namespace {
template <class M, class V>
V Lookup(const M& map, int id, V fallback) {
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}
int MainTex() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
}  // namespace

Material::Material(std::string name, std::shared_ptr<Shader> shader) : m_Name(std::move(name)), m_Shader(std::move(shader)) {}

void Material::SetFloat(const std::string& name, float v) { SetFloat(Shader::PropertyToID(name), v); }
float Material::GetFloat(int id) const { return Lookup(m_Floats, id, 0.0f); }
float Material::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
void Material::SetColor(const std::string& name, Color c) { SetColor(Shader::PropertyToID(name), c); }
Color Material::GetColor(int id) const { return Lookup(m_Colors, id, Color::clear()); }
Color Material::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
Vector4 Material::GetVector(int id) const { return Lookup(m_Vectors, id, Vector4{}); }
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) { SetTexture(Shader::PropertyToID(name), std::move(t)); }
std::shared_ptr<Texture> Material::GetTexture(int id) const { return Lookup(m_Textures, id, std::shared_ptr<Texture>()); }
std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }
std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(MainTex()); }
void Material::setMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTex(), std::move(t)); }

void Material::SetTextureScale(const std::string& name, Vector2 scale) { SetTextureScale(Shader::PropertyToID(name), scale); }
Vector2 Material::GetTextureScale(int id) const { return Lookup(m_TextureScales, id, Vector2::one()); }
Vector2 Material::GetTextureScale(const std::string& name) const { return GetTextureScale(Shader::PropertyToID(name)); }
void Material::SetTextureOffset(const std::string& name, Vector2 offset) { SetTextureOffset(Shader::PropertyToID(name), offset); }
Vector2 Material::GetTextureOffset(int id) const { return Lookup(m_TextureOffsets, id, Vector2()); }
Vector2 Material::GetTextureOffset(const std::string& name) const { return GetTextureOffset(Shader::PropertyToID(name)); }

bool Material::UsesTexture(const Texture* texture) const {
    for (const auto& [id, t] : m_Textures)
        if (texture && t.get() == texture) return true;
    return false;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_Floats = other.m_Floats;
    m_Colors = other.m_Colors;
    m_Vectors = other.m_Vectors;
    m_Textures = other.m_Textures;
    m_TextureScales = other.m_TextureScales;
    m_TextureOffsets = other.m_TextureOffsets;
}

namespace {
std::unordered_map<std::string, std::shared_ptr<Material>>& Loaded() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> loaded;
    static const bool hooked = [] {
        World::Get().AddServiceHook(FramePhase::WorldReset, [] { loaded.clear(); });
        return true;
    }();
    (void)hooked;
    return loaded;
}

void ReadMaterial(Material& m, const std::string& path, const nlohmann::json& doc) {
    if (!doc.is_object()) return;
    if (doc.contains("shader") && doc["shader"].is_string()) m.setShader(Shader::Find(doc["shader"]));
    if (auto f = doc.find("floats"); f != doc.end() && f->is_object())
        for (auto& [k, v] : f->items())
            if (v.is_number()) m.SetFloat(k, v.get<float>());
    if (auto c = doc.find("colors"); c != doc.end() && c->is_object())
        for (auto& [k, v] : c->items())
            if (v.is_array() && v.size() == 4) m.SetColor(k, Color{v[0], v[1], v[2], v[3]});
    if (auto t = doc.find("textures"); t != doc.end() && t->is_object())
        for (auto& [k, v] : t->items()) {
            std::shared_ptr<Texture> texture = v.is_string() ? Texture::Load(v.get<std::string>()) : nullptr;
            if (texture) m.SetTexture(k, std::move(texture));
            else Log::Error("Material " + path + ": the texture of " + k + " is not a texture resource");
        }
}
}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& path) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    if (!Resources::Exists(path)) return nullptr;
    const size_t slash = path.find_last_of('/');
    auto m = std::make_shared<Material>(slash == std::string::npos ? path : path.substr(slash + 1));
    if (auto doc = Resources::LoadJson(path)) ReadMaterial(*m, path, *doc);
    loaded[path] = m;
    return m;
}

std::shared_ptr<Material> Material::Shared(const std::string& name) {
    const std::string path = "Materials/" + name;
    if (auto m = Load(path)) return m;
    auto m = std::make_shared<Material>(name);
    Loaded()[path] = m;
    return m;
}

}  // namespace engine
