/*
 * Runs a rider model from creation to display. Awake finds the animator and binds the materials,
 * Start builds the props hidden, and Update turns the eye targets' positions into texture offsets.
 * The four animator setters then dress the model for a place by swapping the controller and
 * showing or hiding the hammer holder. Materials and props are each set up once behind their own
 * flag. The fade methods run the material set-up themselves, so they do not depend on Awake having
 * come first.
 */
#include "progression/characters/cCharacter.h"

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Shader.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/title/cTitleScreen.h"

// Ties template keys to members. The content validator reads many of these keys by the same
// spelling, so a rename has to be made there and in the templates as well. m_Animator is not
// declared here because Awake looks it up on the model's object.
void cCharacter::DeclareFields(engine::FieldTable<cCharacter>& f) {
    using C = cCharacter;
    f.Add("m_Character", &C::m_Character);
    f.Add("m_Ability", &C::m_Ability);
    f.Add("m_PurchaseIDStem", &C::m_PurchaseIDStem);
    f.Add("m_RaceAnimator", &C::m_RaceAnimator);
    f.Add("m_HomeAnimator", &C::m_HomeAnimator);
    f.Add("m_CharacterSelectAnimator", &C::m_CharacterSelectAnimator);
    f.Add("m_ResultsAnimator", &C::m_ResultsAnimator);
    f.Add("m_HammerHolder", &C::m_HammerHolder);
    f.Add("m_HammerPrefab", &C::m_HammerPrefab);
    f.Add("m_Icon", &C::m_Icon);
    f.Add("m_LeftEyeTarget", &C::m_LeftEyeTarget);
    f.Add("m_RightEyeTarget", &C::m_RightEyeTarget);
    f.Add("m_LeftTargetRenderer", &C::m_LeftTargetRenderer);
    f.Add("m_RightTargetRenderer", &C::m_RightTargetRenderer);
    f.Add("m_LeftBoot", &C::m_LeftBoot);
    f.Add("m_RightBoot", &C::m_RightBoot);
    f.Add("m_BodyRenderer", &C::m_BodyRenderer);
    f.Add("m_HandsRenderer", &C::m_HandsRenderer);
    f.Add("m_HelmetRenderer", &C::m_HelmetRenderer);
    f.Add("m_FlyPrefab", &C::m_FlyPrefab);
    f.Add("m_CrabPrefab", &C::m_CrabPrefab);
    f.Add("m_StickerPrefab", &C::m_StickerPrefab);
    f.Add("m_BlobShadowPrefab", &C::m_BlobShadowPrefab);
    f.Add("m_TitleCTATarget", &C::m_TitleCTATarget);
}

namespace {


// A prop from its template (a missing one is an error line of the resources).
engine::GameObject* Instantiate(const std::string& path, engine::Transform& parent) {
    auto doc = engine::Resources::LoadJson(path);
    return doc ? engine::Prefab::Instantiate(*doc, &parent, path) : nullptr;
}

// Null is an ordinary case: a model without a helmet has no helmet material.
void SetFloat(const std::shared_ptr<engine::Material>& material, int id, float value) {
    if (material) material->SetFloat(id, value);
}

}  // namespace

void cCharacter::Awake() {
    // A reference already held is kept. SetController makes the same check, so a controller can be
    // set before Awake has run.
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    InitialiseMaterials();
}

void cCharacter::InitialiseMaterials() {
    // The flag goes up before the lookups, so they happen once even when a renderer is not found.
    // That material then stays null for the model's life, and the fades and eye tracking pass over
    // it.
    if (m_bMaterialsInitialised) return;
    m_bMaterialsInitialised = true;
    engine::GameObject& self = gameObject();
    auto shared = [&](RendererLink& link) -> std::shared_ptr<engine::Material> {
        engine::MeshRenderer* r = link.Get(self);
        return r ? r->sharedMaterial() : nullptr;
    };
    // This model's own copy: the renderer makes it once and draws with it from then on.
    auto own = [&](RendererLink& link) -> std::shared_ptr<engine::Material> {
        engine::MeshRenderer* r = link.Get(self);
        if (!r) return nullptr;
        // The result is dropped on purpose: the call makes the renderer take its own copy, which
        // sharedMaterial() then hands back. Without it, an eye offset written here would move the
        // eyes of other models using the same material.
        r->material();
        return r->sharedMaterial();
    };
    m_Material_Default = shared(m_BodyRenderer);
    m_Material_Hands = shared(m_HandsRenderer);
    m_Material_LeftEye = own(m_LeftTargetRenderer);
    m_Material_RightEye = own(m_RightTargetRenderer);
    m_Material_Helmet = own(m_HelmetRenderer);
    // The ids are looked up once, so the eye update in each frame passes an int instead of a name.
    m_EyeMainTexturePropertyID = engine::Shader::PropertyToID("_MainTex");
    m_OpacityPropertyID = engine::Shader::PropertyToID("_Opacity");
    m_WhitenessPropertyID = engine::Shader::PropertyToID("_WhiteOut");
}

void cCharacter::Start() { MakeProps(); }

// Gives back the prop hidden, or null when the path is empty or the template yields no object.
// Only the empty path is logged here, with `what` as the label. A null `name` leaves the object
// with the name it was instantiated with.
engine::GameObject* cCharacter::MakeProp(const std::string& prefab, const char* name, const char* what, engine::Transform& parent) {
    if (prefab.empty()) {
        engine::Log::Warning(std::string(what) + " prefab was not assigned -> " + engine::EnumToString(m_Character));
        return nullptr;
    }
    engine::GameObject* prop = Instantiate(prefab, parent);
    if (!prop) return nullptr;
    if (name) prop->setName(name);
    prop->SetActive(false);
    return prop;
}

void cCharacter::MakeProps() {
    if (m_bPropsMade) return;
    m_bPropsMade = true;
    engine::GameObject& self = gameObject();
    engine::GameObject* hammerHolder = m_HammerHolder.Get(self);
    // The hammer does not go through MakeProp because it is not hidden itself: its holder decides
    // whether it is seen, and only its particle effect starts switched off. The one warning covers
    // both an empty prefab path and a holder that was not found.
    if (m_HammerPrefab.empty() || !hammerHolder) {
        engine::Log::Warning("Hammer prefab was not assigned -> " + engine::EnumToString(m_Character));
    } else if (engine::GameObject* hammer = Instantiate(m_HammerPrefab, hammerHolder->transform())) {
        hammer->setName("Hammer");
        if (auto* fx = hammer->GetComponentInChildren<engine::ParticleSystem>(true)) {
            m_HammerFX = &fx->gameObject();
            fx->gameObject().SetActive(false);
        }
    }
    m_Fly = MakeProp(m_FlyPrefab, "Fly", "Fly", transform());
    m_Crab = MakeProp(m_CrabPrefab, "Crab", "Crab", transform());
    m_Sticker = MakeProp(m_StickerPrefab, "Sticker", "Sticker", transform());
    m_BlobShadow = MakeProp(m_BlobShadowPrefab, nullptr, "Shadow", transform());
    cEffectsManager* effects = Main::EffectsManager.get();
    // A boot is left without an effect when its holder is absent, there is no effects manager or
    // Pop returns null. The reference then stays null and PlayBootEffects skips it.
    auto boot = [&](GameObjectLink& link, engine::ObjectRef<cEffect>& effect) {
        engine::GameObject* holder = link.Get(self);
        if (!holder || !effects) return;
        cEffect* e = effects->Pop(eEffectsType::JET_BOOTS);
        if (!e) return;
        engine::Transform& t = e->transform();
        t.SetParent(&holder->transform(), false);
        // These three writes put the effect exactly on its holder, whatever local position, scale
        // and rotation it had before.
        t.setLocalPosition(engine::Vector3::zero());
        t.setLocalScale(engine::Vector3::one());
        t.setLocalRotation(engine::Quaternion::identity());
        effect = e;
    };
    boot(m_LeftBoot, m_LeftBootEffect);
    boot(m_RightBoot, m_RightBootEffect);
}

// The target's local x and z become the offset (x, 1 - z): a target at x 0.25, z 0.25 gives (0.25,
// 0.75). `written` is the caller's record for that eye, which is why left and right each keep
// their own.
void cCharacter::TrackEye(GameObjectLink& target, const std::shared_ptr<engine::Material>& material, engine::Vector2& written) {
    engine::GameObject* t = target.get();
    if (!t || !material) return;
    const engine::Vector3 p = t->transform().localPosition();
    const engine::Vector2 offset{p.x, 1.0f - p.z};
    // The comparison is exact, so the smallest movement is written while a still eye costs no
    // material call.
    if (offset.x == written.x && offset.y == written.y) return;
    written = offset;
    m_EyeTargetTempVector = offset;
    material->SetTextureOffset(m_EyeMainTexturePropertyID, offset);
}

void cCharacter::Update() {
    engine::GameObject& self = gameObject();
    // TrackEye reads the links with get(), which takes no owner, so both are resolved against this
    // object first.
    m_LeftEyeTarget.Get(self);
    m_RightEyeTarget.Get(self);
    TrackEye(m_LeftEyeTarget, m_Material_LeftEye, m_LeftEyeOffset);
    TrackEye(m_RightEyeTarget, m_Material_RightEye, m_RightEyeOffset);
}

// Puts the passing props away so that they do not show again when the model is next enabled.
// KillSticker also hides the title page's pointer if it is on.
void cCharacter::OnDisable() {
    KillFly();
    KillCrab();
    KillSticker();
}

void cCharacter::SetMaterialOpacity(float fOpacity) {
    InitialiseMaterials();
    for (const auto* m : {&m_Material_Default, &m_Material_Hands, &m_Material_LeftEye, &m_Material_RightEye, &m_Material_Helmet})
        SetFloat(*m, m_OpacityPropertyID, fOpacity);
}

void cCharacter::SetMaterialWhiteness(float fWhiteness) {
    InitialiseMaterials();
    for (const auto* m : {&m_Material_Default, &m_Material_Hands, &m_Material_LeftEye, &m_Material_RightEye, &m_Material_Helmet})
        SetFloat(*m, m_WhitenessPropertyID, fWhiteness);
}

void cCharacter::SetController(const std::string& path) {
    // The path is recorded even when no animator is found, so m_CurrentAnimator tells what was
    // asked for, not what is playing.
    m_CurrentAnimator = path;
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = m_Animator.get()) animator->setRuntimeAnimatorController(engine::AnimatorController::Load(path));
}

void cCharacter::SetHammerHolderShown(bool shown) { engine::SetActive(m_HammerHolder.Get(gameObject()), shown); }

// Unlike the other three setters, this one leaves opacity and whiteness as they are.
void cCharacter::SetRaceAnimator() {
    SetController(m_RaceAnimator);
    SetHammerHolderShown(false);
}

// The fade is reset because body and hands use shared materials: a value left by another model of
// this character would otherwise show on this one. The carousel and results setters reset it for
// the same reason.
void cCharacter::SetHomeAnimator() {
    SetController(m_HomeAnimator);
    SetMaterialOpacity(1);
    SetMaterialWhiteness(0);
    SetHammerHolderShown(true);
    ToggleShadow(true);
}

void cCharacter::SetCharacterSelectAnimator() {
    SetController(m_CharacterSelectAnimator);
    SetMaterialOpacity(1);
    SetMaterialWhiteness(0);
    SetHammerHolderShown(false);
}

void cCharacter::SetResultsAnimator() {
    SetController(m_ResultsAnimator);
    SetMaterialOpacity(1);
    SetMaterialWhiteness(0);
    SetHammerHolderShown(false);
}

void cCharacter::AttachToIsland(bool bForce) {
    cIslandManager* islands = Main::IslandManager.get();
    // Leaving here also skips switching the event system on. Without an island manager there is no
    // upgrade to wait for, and the method carries on.
    if (!bForce && islands && islands->IsCurrentlyUpgrading()) return;
    // The holder of the shown island when it shows this character; else the manager's own.
    engine::GameObject* holder = islands ? islands->m_CharacterHolder.get() : nullptr;
    if (cIsland* island = islands ? islands->CurrentIsland() : nullptr; island && island->m_Character.get() == this)
        holder = island->m_CharacterHolder.Get(island->gameObject());
    if (holder) {
        engine::Transform& t = transform();
        t.SetParent(&holder->transform(), false);
        t.setLocalPosition(engine::Vector3::zero());
        t.setLocalRotation(engine::Quaternion::identity());
        t.setLocalScale(engine::Vector3(1, 1, 1));
    }
    // Reached even when no holder was found, so input comes back although the model has not moved.
    if (cInputManager* input = Main::InputManager.get()) input->SetEventSystemEnabled(true);
}

void cCharacter::SetHammerPFXVisible(bool bEnabled) { engine::SetActive(m_HammerFX.get(), bEnabled); }

// The delayed KillFly may find the fly already put away by OnDisable; hiding it again changes
// nothing. SummonCrab works the same way.
void cCharacter::SummonFly() {
    engine::SetActive(m_Fly.get(), true);
    Invoke("KillFly", [this] { KillFly(); }, PROP_LIFETIME);
}

void cCharacter::SummonCrab() {
    engine::SetActive(m_Crab.get(), true);
    Invoke("KillCrab", [this] { KillCrab(); }, PROP_LIFETIME);
}

void cCharacter::KillFly() { engine::SetActive(m_Fly.get(), false); }
void cCharacter::KillCrab() { engine::SetActive(m_Crab.get(), false); }

// Without a title page or pointer, only the sticker changes. KillSticker undoes both steps.
void cCharacter::SummonSticker() {
    engine::SetActive(m_Sticker.get(), true);
    cTitleScreen* title = Main::TitleScreen.get();
    engine::GameObject* pointer = title ? title->CharacterSelectPointer() : nullptr;
    if (pointer && !pointer->activeSelf()) pointer->SetActive(true);
}

void cCharacter::KillSticker() {
    engine::SetActive(m_Sticker.get(), false);
    cTitleScreen* title = Main::TitleScreen.get();
    engine::GameObject* pointer = title ? title->CharacterSelectPointer() : nullptr;
    if (pointer && pointer->activeSelf()) pointer->SetActive(false);
}

bool cCharacter::StickerActive() const {
    const engine::GameObject* sticker = m_Sticker.get();
    // Asks about the whole hierarchy, so a sticker switched on under a hidden model counts as not
    // active, as does one that was never made.
    return sticker && sticker->activeInHierarchy();
}

void cCharacter::ToggleShadow(bool isActive) { engine::SetActive(m_BlobShadow.get(), isActive); }

void cCharacter::PlayBootEffects(bool play) {
    for (cEffect* effect : {m_LeftBootEffect.get(), m_RightBootEffect.get()})
        if (effect) play ? effect->Play() : effect->Stop();
}

JETRACE_COMPONENT(cCharacter)
