/*
 * Drives material animation from one component: Awake turns content into time values and swaps,
 * Start resolves shader property ids and applies the current quality, and Update advances the
 * values each frame. Each time value writes to its own material, while the optional global value
 * and the shoreline offsets go to global shader properties. Swaps stay out of the frame loop; they
 * run from UpdateMaterialsBasedOnQuality, which rewrites the reference material in place. The
 * order matters, since Advance depends on the ids and interval flags that Start sets.
 */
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
#include "presentation/scenery/cMaterialEffectsContent.h"

using engine::Material;

// A time value rises by Δ × multiplier and wraps at its maximum. With an interval it rises to
// the maximum, holds there for the interval, then restarts at 0.
void cSharedMaterialTimeProperty::cMaterialSetup::Advance(float dt) {
    if (!m_bUsingInterval) {
        // Without an interval the part beyond the maximum is carried over, so the loop keeps its
        // pace at uneven frame times.
        m_CurrentTime = Wrap(m_CurrentTime + dt * m_TimeMultiplier, m_TimeMax);
    } else if (m_fCurrentInterval > 0) {
        // A positive m_fCurrentInterval means the value is being held. With maximum 1, multiplier
        // 2, interval 3 and frames of 0.25 s, the value goes 0, 0.5, 1, stays at 1 for 12 frames
        // and then returns to 0.
        m_fCurrentInterval -= dt;
        if (m_fCurrentInterval <= 0) {
            m_CurrentTime = 0;
            m_fCurrentInterval = 0;
        }
    } else if (m_CurrentTime < m_TimeMax) {
        m_CurrentTime += dt * m_TimeMultiplier;
        if (m_CurrentTime >= m_TimeMax) {
            // Overshoot is cut off here, so the material shows exactly the maximum during the
            // hold.
            m_CurrentTime = m_TimeMax;
            m_fCurrentInterval = m_TimeInterval;
        }
    }
    // The value is written during the hold as well, and an entry without a material still keeps
    // its time running.
    if (m_SharedMaterial) m_SharedMaterial->SetFloat(m_PropertyNameID, m_CurrentTime);
}

float cSharedMaterialTimeProperty::Wrap(float time, float max) {
    // Testing !(max > 0) instead of max <= 0 also catches a NaN maximum, and a time that is not
    // finite restarts at 0 instead of spoiling every later frame.
    if (!(max > 0) || !std::isfinite(time)) return 0.0f;
    // The maximum itself is kept, not turned into 0: with max 1, a time of 1 stays 1, while 2.5
    // goes on to fmod and becomes 0.5.
    if (time >= 0 && time <= max) return time;
    const float r = std::fmod(time, max);
    // fmod keeps the sign of the time, so a negative multiplier needs this step: -0.25 with max 1
    // stays -0.25 after fmod and becomes 0.75.
    return r < 0 ? r + max : r;
}

void cSharedMaterialTimeProperty::Awake() {
    Main::SharedMaterialTimeProperty = this;
    Main::ClassInitialised(this);
    TakeLists(cMaterialEffectsContent::Load(m_MaterialList));
}

void cSharedMaterialTimeProperty::LoadLists(const nlohmann::json& doc, std::vector<std::string>& problems) {
    cMaterialEffectsContent content;
    const std::vector<std::string> found = ReadContentJson(m_MaterialList, doc, content);
    problems.insert(problems.end(), found.begin(), found.end());
    if (found.empty()) TakeLists(content);
}

void cSharedMaterialTimeProperty::TakeLists(const cMaterialEffectsContent& content) {
    m_SharedMaterials.clear();
    m_MaterialToSwap.clear();
    // An empty name gives a null material, which Advance and UseForm both check for before use.
    auto material = [](const std::string& name) { return name.empty() ? nullptr : Material::Shared(name); };
    for (const cMaterialEffectsContent::sTimeValue& v : content.m_SharedMaterials) {
        cMaterialSetup s;
        s.m_Name = v.m_Name;
        s.m_PropertyName = v.m_PropertyName;
        s.m_TimeMax = v.m_TimeMax;
        s.m_TimeMultiplier = v.m_TimeMultiplier;
        s.m_TimeInterval = v.m_TimeInterval;
        s.m_SharedMaterial = material(v.m_SharedMaterial);
        m_SharedMaterials.push_back(std::move(s));
    }
    for (const cMaterialEffectsContent::sSwap& w : content.m_MaterialToSwap) {
        cMaterialSwap s;
        s.m_ReferenceMaterial = material(w.m_ReferenceMaterial);
        s.m_LowQualityMaterial = material(w.m_LowQualityMaterial);
        s.m_HighQualityMaterial = material(w.m_HighQualityMaterial);
        if (!w.m_MainTexture.empty()) s.m_ReferenceMaterial->setMainTexture(engine::Texture::Load(w.m_MainTexture));
        // This has to come after the main texture is set, because the paths are built from that
        // texture's name.
        DeriveSkyboxPaths(s);
        m_MaterialToSwap.push_back(std::move(s));
    }
    m_nMaterialsCount = static_cast<int>(m_SharedMaterials.size());
}

void cSharedMaterialTimeProperty::DeriveSkyboxPaths(cMaterialSwap& swap) {
    const Material* reference = swap.m_ReferenceMaterial.get();
    // A swap that leaves early here keeps both paths empty, and UseForm takes an empty path to
    // mean there is no texture to change.
    if (!reference || reference->name().find("Skybox") == std::string::npos) return;
    const auto texture = reference->mainTexture();
    if (!texture) return;
    std::string name = texture->name();
    static const std::string kLow = "_LOW_END";
    // Removing the suffix first makes both forms of a name give the same pair: "Beach" and
    // "Beach_LOW_END" both lead to "SkyboxTextures/Beach" and "SkyboxTextures/Beach_LOW_END". The
    // size check keeps the subtraction from wrapping on a name shorter than the suffix.
    if (name.size() >= kLow.size() && name.compare(name.size() - kLow.size(), kLow.size(), kLow) == 0) name.resize(name.size() - kLow.size());
    swap.m_HighEndSkyboxPath = "SkyboxTextures/" + name;
    swap.m_LowEndSkyboxPath = "SkyboxTextures/" + name + kLow;
}

void cSharedMaterialTimeProperty::Start() {
    m_nGlobalMaterialTimeID = engine::Shader::PropertyToID(m_GlobalPropertyName);
    for (cMaterialSetup& s : m_SharedMaterials) {
        // TakeLists leaves the id at 0 and the interval flag off, so both are worked out here for
        // Advance.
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
    // With no quality manager the high-quality forms are used.
    const bool high = !quality || quality->GetQualityLevel() == cQualityManager::HIGH;
    for (cMaterialSwap& swap : m_MaterialToSwap) UseForm(swap, high);
}

void cSharedMaterialTimeProperty::UseForm(cMaterialSwap& swap, bool high) {
    Material* reference = swap.m_ReferenceMaterial.get();
    if (!reference) return;
    // A material form takes precedence over the skybox paths: its shader and properties are copied
    // in and no texture is loaded here.
    if (const auto& form = high ? swap.m_HighQualityMaterial : swap.m_LowQualityMaterial) {
        reference->setShader(form->shader());
        reference->CopyPropertiesFromMaterial(*form);
        return;
    }
    const std::string& path = high ? swap.m_HighEndSkyboxPath : swap.m_LowEndSkyboxPath;
    if (path.empty()) return;
    const auto loaded = engine::Texture::Load(path);
    // A failed load is logged and the material keeps the texture it has, as nothing has been
    // unloaded yet.
    if (!loaded) {
        engine::Log::Error("Missing skybox texture " + path);
        return;
    }
    const auto current = reference->mainTexture();
    // When the names match, the wanted texture is already on show and must not be unloaded.
    if (current && current->name() != loaded->name()) {
        // The shown texture is unloaded unless another listed material still shows it.
        bool inUse = false;
        // The reference material is left out of the search because it is about to receive the new
        // texture. Both lists are searched, since a material with a time value may show the same
        // texture.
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
        // The global value loops without a hold, and it neither advances nor is published while
        // m_UseGlobalValue is off.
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
