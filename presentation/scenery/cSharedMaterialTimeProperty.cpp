#include "presentation/scenery/cSharedMaterialTimeProperty.h"

#include <cmath>

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Texture.h"
#include "engine/utilities/Log.h"

using engine::Material;

// A time value rises by Δ × multiplier and wraps at its maximum. With an interval it rises to
// the maximum, holds there for the interval, then restarts at 0.
void cSharedMaterialTimeProperty::cMaterialSetup::Advance(float dt) {
    if (!m_bUsingInterval) {
        m_CurrentTime = Wrap(m_CurrentTime + dt * m_TimeMultiplier, m_TimeMax);
    } else if (m_fCurrentInterval > 0) {
        m_fCurrentInterval -= dt;
        if (m_fCurrentInterval <= 0) {
            m_CurrentTime = 0;
            m_fCurrentInterval = 0;
        }
    } else if (m_CurrentTime < m_TimeMax) {
        m_CurrentTime += dt * m_TimeMultiplier;
        if (m_CurrentTime >= m_TimeMax) {
            m_CurrentTime = m_TimeMax;
            m_fCurrentInterval = m_TimeInterval;
        }
    }
    if (m_SharedMaterial) m_SharedMaterial->SetFloat(m_PropertyNameID, m_CurrentTime);
}

float cSharedMaterialTimeProperty::Wrap(float time, float max) {
    if (!(max > 0) || !std::isfinite(time)) return 0.0f;
    if (time >= 0 && time <= max) return time;
    const float r = std::fmod(time, max);
    return r < 0 ? r + max : r;
}

void cSharedMaterialTimeProperty::Awake() {
    Main::SharedMaterialTimeProperty = this;
    Main::ClassInitialised(this);
    if (auto doc = engine::Resources::LoadJson(m_MaterialList)) {
        std::vector<std::string> problems;
        LoadLists(*doc, problems);
        for (const std::string& p : problems) engine::Log::Error(m_MaterialList + ": " + p);
    }
}

void cSharedMaterialTimeProperty::LoadLists(const nlohmann::json& doc, std::vector<std::string>& problems) {
    m_SharedMaterials.clear();
    m_MaterialToSwap.clear();
    auto material = [&](const nlohmann::json& j, const char* key, bool required) -> std::shared_ptr<Material> {
        if (j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty()) return Material::Shared(j[key]);
        if (required) problems.push_back(std::string("an entry without \"") + key + "\"");
        return nullptr;
    };
    for (const auto& j : doc.value("m_SharedMaterials", nlohmann::json::array())) {
        cMaterialSetup s;
        s.m_Name = j.value("m_Name", s.m_Name);
        s.m_PropertyName = j.value("m_PropertyName", s.m_PropertyName);
        s.m_TimeMax = j.value("m_TimeMax", s.m_TimeMax);
        s.m_TimeMultiplier = j.value("m_TimeMultiplier", s.m_TimeMultiplier);
        s.m_TimeInterval = j.value("m_TimeInterval", s.m_TimeInterval);
        if (s.m_TimeMax < 0 || s.m_TimeInterval < 0) problems.push_back(s.m_Name + ": negative m_TimeMax or m_TimeInterval");
        s.m_SharedMaterial = material(j, "m_SharedMaterial", true);
        if (s.m_SharedMaterial) m_SharedMaterials.push_back(std::move(s));
    }
    for (const auto& j : doc.value("m_MaterialToSwap", nlohmann::json::array())) {
        cMaterialSwap s;
        s.m_ReferenceMaterial = material(j, "m_ReferenceMaterial", true);
        s.m_LowQualityMaterial = material(j, "m_LowQualityMaterial", false);
        s.m_HighQualityMaterial = material(j, "m_HighQualityMaterial", false);
        if (!s.m_ReferenceMaterial) continue;
        if (j.contains("m_MainTexture") && j["m_MainTexture"].is_string())
            s.m_ReferenceMaterial->setMainTexture(engine::Texture::Load(j["m_MainTexture"]));
        DeriveSkyboxPaths(s);
        if ((!s.m_LowQualityMaterial || !s.m_HighQualityMaterial) && s.m_HighEndSkyboxPath.empty())
            problems.push_back(s.m_ReferenceMaterial->name() + ": a swap without templates must be a skybox with a main texture");
        m_MaterialToSwap.push_back(std::move(s));
    }
    m_nMaterialsCount = static_cast<int>(m_SharedMaterials.size());
}

void cSharedMaterialTimeProperty::DeriveSkyboxPaths(cMaterialSwap& swap) {
    const Material* reference = swap.m_ReferenceMaterial.get();
    if (!reference || reference->name().find("Skybox") == std::string::npos) return;
    const auto texture = reference->mainTexture();
    if (!texture) return;
    std::string name = texture->name();
    static const std::string kLow = "_LOW_END";
    if (name.size() >= kLow.size() && name.compare(name.size() - kLow.size(), kLow.size(), kLow) == 0) name.resize(name.size() - kLow.size());
    swap.m_HighEndSkyboxPath = "SkyboxTextures/" + name;
    swap.m_LowEndSkyboxPath = "SkyboxTextures/" + name + kLow;
}

void cSharedMaterialTimeProperty::Start() {
    m_nGlobalMaterialTimeID = engine::Shader::PropertyToID(m_GlobalPropertyName);
    for (cMaterialSetup& s : m_SharedMaterials) {
        s.m_PropertyNameID = engine::Shader::PropertyToID(s.m_PropertyName);
        s.m_bUsingInterval = s.m_TimeInterval > 0;
    }
    m_ShorelineWakeOffsetProperty = engine::Shader::PropertyToID("_ShorelineWakeOffsetXY");
    m_ShorelineWetSandOffsetProperty = engine::Shader::PropertyToID("_ShorelineWetSandOffsetXY");
    m_ShorelineCausticsOffsetProperty = engine::Shader::PropertyToID("_ShorelineWaterCausticsOffsetXY");
    UpdateMaterialsBasedOnQuality();
}

void cSharedMaterialTimeProperty::UpdateMaterialsBasedOnQuality() {
    const cQualityManager* quality = Main::QualityManager.get();
    const bool high = !quality || quality->GetQualityLevel() == cQualityManager::HIGH;
    for (cMaterialSwap& swap : m_MaterialToSwap) UseForm(swap, high);
}

void cSharedMaterialTimeProperty::UseForm(cMaterialSwap& swap, bool high) {
    Material* reference = swap.m_ReferenceMaterial.get();
    if (!reference) return;
    if (const auto& form = high ? swap.m_HighQualityMaterial : swap.m_LowQualityMaterial) {
        reference->setShader(form->shader());
        reference->CopyPropertiesFromMaterial(*form);
        return;
    }
    const std::string& path = high ? swap.m_HighEndSkyboxPath : swap.m_LowEndSkyboxPath;
    if (path.empty()) return;
    const auto loaded = engine::Texture::Load(path);
    if (!loaded) {
        engine::Log::Error("Missing skybox texture " + path);
        return;
    }
    const auto current = reference->mainTexture();
    if (current && current->name() != loaded->name()) {
        // The shown texture is unloaded unless another listed material still shows it.
        bool inUse = false;
        for (const cMaterialSwap& other : m_MaterialToSwap)
            if (other.m_ReferenceMaterial.get() != reference && other.m_ReferenceMaterial && other.m_ReferenceMaterial->UsesTexture(current.get()))
                inUse = true;
        for (const cMaterialSetup& s : m_SharedMaterials)
            if (s.m_SharedMaterial.get() != reference && s.m_SharedMaterial && s.m_SharedMaterial->UsesTexture(current.get())) inUse = true;
        if (!inUse) engine::Texture::Unload(current);
    }
    reference->setMainTexture(loaded);
}

void cSharedMaterialTimeProperty::Update() {
    const float dt = engine::Time::deltaTime();
    for (cMaterialSetup& s : m_SharedMaterials) s.Advance(dt);
    if (m_UseGlobalValue) {
        m_fGlobalCurrentTime = Wrap(m_fGlobalCurrentTime + dt * m_GlobalTimeMultiplier, m_GlobalMaxTime);
        engine::Shader::SetGlobalFloat(m_nGlobalMaterialTimeID, m_fGlobalCurrentTime);
    }
    const std::pair<engine::ui::ObjectLink<engine::GameObject>*, int> shoreline[] = {
        {&m_WakeMaskTransform, m_ShorelineWakeOffsetProperty},
        {&m_WetSandMaskTransform, m_ShorelineWetSandOffsetProperty},
        {&m_CausticsTransform, m_ShorelineCausticsOffsetProperty},
    };
    for (const auto& [link, id] : shoreline)
        if (engine::GameObject* g = link->Get(gameObject())) {
            const engine::Vector3 p = g->transform().localPosition();
            engine::Shader::SetGlobalVector(id, {p.x, p.y, 0, 0});
        }
}

void cSharedMaterialTimeProperty::DeclareFields(engine::FieldTable<cSharedMaterialTimeProperty>& f) {
    f.Add("m_MaterialList", &cSharedMaterialTimeProperty::m_MaterialList);
    f.Add("m_UseGlobalValue", &cSharedMaterialTimeProperty::m_UseGlobalValue);
    f.Add("m_GlobalPropertyName", &cSharedMaterialTimeProperty::m_GlobalPropertyName);
    f.Add("m_GlobalTimeMultiplier", &cSharedMaterialTimeProperty::m_GlobalTimeMultiplier);
    f.Add("m_GlobalMaxTime", &cSharedMaterialTimeProperty::m_GlobalMaxTime);
    f.Add("m_WakeMaskTransform", &cSharedMaterialTimeProperty::m_WakeMaskTransform);
    f.Add("m_WetSandMaskTransform", &cSharedMaterialTimeProperty::m_WetSandMaskTransform);
    f.Add("m_CausticsTransform", &cSharedMaterialTimeProperty::m_CausticsTransform);
}

JETRACE_COMPONENT(cSharedMaterialTimeProperty)
