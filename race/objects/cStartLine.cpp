/*
 * Dresses the start line each time it is enabled beyond the title screen. Awake prepares the flag
 * material and remembers its own texture; Dress then applies the race type's look through a
 * property block and takes a banner effect from the pool when the race is not a normal one. The
 * banner is held in m_Effect until the line is disabled or dressed for a normal race.
 */
#include "race/objects/cStartLine.h"

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Texture.h"
#include "engine/utilities/Log.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "race/types/cRaceTypeManager.h"

void cStartLine::DeclareFields(engine::FieldTable<cStartLine>& f) { f.Add("m_PFXHolder", &cStartLine::m_PFXHolder); }

void cStartLine::Awake() {
    m_Renderer = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = m_Renderer.get();
    if (!renderer || renderer->sharedMaterials().size() < 2 || !renderer->sharedMaterials()[1]) {
        engine::Log::Error("The start line " + transform().Path() + " needs a renderer with two materials: it is not dressed");
        return;
    }
    // Called for its side effect: it gives the renderer its own copy of the material, which the
    // next line picks up. Without it the tiling set in Dress would change the material shared with
    // other renderers.
    renderer->material(1);
    m_ChequeredFlagMaterial = renderer->sharedMaterials()[1];
    m_DefaultChequeredFlagTexture = m_ChequeredFlagMaterial->GetTexture(m_MainTextureName);
}

void cStartLine::OnEnable() {
    const cGameManager* game = Main::GameManager.get();
    if (game && game->m_State > cGameManager::TITLE_SCREEN) Dress();
}

void cStartLine::Dress() {
    engine::MeshRenderer* renderer = m_Renderer.get();
    // Also covers an Awake that gave up early, since the flag material is then still null.
    if (!renderer || !m_ChequeredFlagMaterial) return;
    const auto* record = Main::SaveDataPlayer();
    const Enums::eRaceTypes type = record ? record->CurrentRaceType() : Enums::eRaceTypes::NORMAL;
    const cRaceTypeManager* types = Main::RaceTypeManager.get();
    const engine::Color tint = types ? types->GetRaceTypeChequeredFlagTint(type) : engine::Color::white();
    const std::string flag = types ? types->GetRaceTypeChequeredFlagTexture(type) : std::string();
    std::shared_ptr<engine::Texture> texture = flag.empty() ? nullptr : engine::Texture::Load(flag);
    if (!flag.empty() && !texture) engine::Log::Error("The race type's flag texture " + flag + " is missing: the start line keeps its own");
    std::shared_ptr<engine::Texture> name;
    engine::Vector2 tiling = engine::Vector2::one();
    // The line's own texture goes with a tiling of one and no name. In the other branch types
    // cannot be null, because a texture is loaded only from a path it supplied.
    if (!texture) {
        texture = m_DefaultChequeredFlagTexture;
    } else {
        name = types->GetRaceTypeNameTexture(type);
        tiling = types->GetRaceTypeChequeredFlagTile(type);
    }
    m_ChequeredFlagMaterial->SetTextureScale(m_MainTextureName, tiling);
    // Clearing drops the name texture of an earlier race type, which would otherwise stay when the
    // new one has none.
    m_PropertyBlock.Clear();
    m_PropertyBlock.SetTexture(m_MainTextureName, texture);
    m_PropertyBlock.SetColor(m_TintColourName, tint);
    if (name) m_PropertyBlock.SetTexture(m_NameTextureName, name);
    renderer->SetPropertyBlock(m_PropertyBlock);
    if (type == Enums::eRaceTypes::NORMAL) {
        PushEffect();
        return;
    }
    cEffectsManager* effects = Main::EffectsManager.get();
    // A banner already held is kept, so dressing twice does not take a second one from the pool.
    if (!effects || m_Effect) return;
    const int island = record ? static_cast<int>(record->IslandSelected()) : 0;
    if (island < 0 || island >= static_cast<int>(Enums::eIsland::COUNT)) {
        engine::Log::Error("The start line has no banner for island " + std::to_string(island));
        return;
    }
    // Relies on the banner effects being listed one after another in island order: island 2 gives
    // the first banner's value plus 2. The range check above keeps the sum within the banners.
    const auto banner = static_cast<eEffectsType>(static_cast<int>(eEffectsType::RACE_TYPE_BANNER_RUKO) + island);
    cEffect* effect = effects->Pop(banner);
    m_Effect = effect;
    if (!effect) return;
    engine::GameObject* holder = m_PFXHolder.Get(gameObject());
    effect->transform().SetParent(holder ? &holder->transform() : &transform(), false);
    effect->Play();
}

void cStartLine::PushEffect() {
    cEffect* effect = m_Effect.get();
    // The reference is dropped before the effect is returned, so a second call finds nothing to
    // push.
    m_Effect = nullptr;
    if (effect)
        if (cEffectsManager* effects = Main::EffectsManager.get()) effects->Push(effect);
}

JETRACE_COMPONENT(cStartLine)
