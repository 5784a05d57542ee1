#pragma once
// A rider model and its template (assets/Characters/<CHARACTER>.json): which character it is, what
// it brings to a race, its store product id stem when it is sold for real money, the four animator
// controllers of the places it is shown (race, home island, character carousel, results page) and
// the props it can show (hammer, fly, crab, sticker, blob shadow, jet-boot effects).
//
// Body and hands draw with shared materials, one per character, so a fade written on one model
// reaches every model of that character; eyes and helmet draw with the model's own copies. The eyes
// follow their rig targets through the "_MainTex" offset while the model is active. The props are
// made at the model's first activation and kept for its life.
#include <memory>
#include <string>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
}  // namespace engine
class cEffect;

class cCharacter : public engine::Component {
public:
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using RendererLink = engine::ui::ObjectLink<engine::MeshRenderer>;

    // How long a summoned fly or crab stays.
    static constexpr float PROP_LIFETIME = 7.0f;

    // --- authored on the template ---
    Enums::eCharacter m_Character = Enums::eCharacter::NONE;
    Enums::eCharacterAbilities m_Ability = Enums::eCharacterAbilities::NONE;
    std::string m_PurchaseIDStem;
    // Animator controllers (resource paths).
    std::string m_RaceAnimator = "Animators/Racer";
    std::string m_HomeAnimator = "Animators/CharacterHome";
    std::string m_CharacterSelectAnimator = "Animators/CharacterSelect";
    std::string m_ResultsAnimator = "Animators/CharacterResults";
    GameObjectLink m_HammerHolder;
    std::string m_HammerPrefab;
    // The portrait sprite.
    std::string m_Icon;
    GameObjectLink m_LeftEyeTarget, m_RightEyeTarget;
    RendererLink m_LeftTargetRenderer, m_RightTargetRenderer;
    GameObjectLink m_LeftBoot, m_RightBoot;  // either may be absent
    RendererLink m_BodyRenderer, m_HandsRenderer, m_HelmetRenderer;  // the helmet may be absent
    std::string m_FlyPrefab, m_CrabPrefab, m_StickerPrefab, m_BlobShadowPrefab;
    // Where the title page places its character call to action.
    GameObjectLink m_TitleCTATarget;
    engine::ObjectRef<engine::Animator> m_Animator;  // on the model's object

    // --- the model's own ---
    engine::ObjectRef<engine::GameObject> m_HammerFX;
    engine::ObjectRef<engine::GameObject> m_Fly, m_Crab, m_Sticker, m_BlobShadow;
    // Body and hands: the shared materials; eyes and helmet: this model's copies.
    std::shared_ptr<engine::Material> m_Material_Default, m_Material_Hands;
    std::shared_ptr<engine::Material> m_Material_LeftEye, m_Material_RightEye, m_Material_Helmet;
    int m_EyeMainTexturePropertyID = 0, m_OpacityPropertyID = 0, m_WhitenessPropertyID = 0;
    // The last eye offsets written.
    engine::Vector2 m_EyeTargetTempVector{0, 0};
    engine::Vector2 m_LeftEyeOffset{0, 0}, m_RightEyeOffset{0, 0};
    engine::ObjectRef<cEffect> m_LeftBootEffect, m_RightBootEffect;
    // The controller set last (a resource path).
    std::string m_CurrentAnimator;

    // Sold for real money: the template has a product id stem.
    bool IsPremium() const { return !m_PurchaseIDStem.empty(); }

    // "_Opacity" / "_WhiteOut" of the body, hands, eyes and (when there is one) helmet materials.
    void SetMaterialOpacity(float fOpacity);
    void SetMaterialWhiteness(float fWhiteness);
    // The race controller; the hammer holder hidden.
    void SetRaceAnimator();
    // The home controller; opacity 1, whiteness 0; the hammer holder shown; the blob shadow shown.
    void SetHomeAnimator();
    // The carousel's controller; opacity 1, whiteness 0; the hammer holder hidden.
    void SetCharacterSelectAnimator();
    // The results page's controller; opacity 1, whiteness 0; the hammer holder hidden.
    void SetResultsAnimator();
    // Stands the character on the current island's character holder (zero local position and
    // rotation, scale 1) and switches the UI event system back on; while an island upgrade is
    // being built it stays where it is unless forced.
    void AttachToIsland(bool bForce);
    void SetHammerPFXVisible(bool bEnabled);
    // The prop shows and goes again PROP_LIFETIME seconds later.
    void SummonFly();
    void SummonCrab();
    void KillFly();
    void KillCrab();
    // The sticker shows, and the title page's character-select pointer with it when hidden.
    void SummonSticker();
    // The sticker goes, and the title page's character-select pointer with it when shown.
    void KillSticker();
    bool StickerActive() const;
    void ToggleShadow(bool isActive);
    // Plays or stops each jet-boot effect the model has.
    void PlayBootEffects(bool play);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void DeclareFields(engine::FieldTable<cCharacter>& f);

private:
    void InitialiseMaterials();
    void MakeProps();
    engine::GameObject* MakeProp(const std::string& prefab, const char* name, const char* what, engine::Transform& parent);
    void SetController(const std::string& path);
    void SetHammerHolderShown(bool shown);
    void TrackEye(GameObjectLink& target, const std::shared_ptr<engine::Material>& material, engine::Vector2& written);

    bool m_bMaterialsInitialised = false;
    bool m_bPropsMade = false;
};
