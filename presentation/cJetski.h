#pragma once
// A pooled jetski model: its type, its animator, the holder its rider sits on, and the effects,
// attachments and material values the racer drives. Nothing is drawn on this platform: each
// effect's state and each material value is kept in a field, where the HUD and the tests read it.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

class cBiplaneWings;
namespace engine {
class Animator;
}

class cJetski : public engine::Component {
public:
    Enums::eJetski m_Type = Enums::eJetski::JETSKI_1;
    engine::ObjectRef<engine::Animator> m_Animator;  // on the model's object
    engine::ui::ObjectLink<engine::GameObject> m_CharacterHolder{std::string("CharacterHolder")};
    engine::ObjectRef<cBiplaneWings> m_BiplaneWings;  // on the model or below; none on most models

    // --- what the racer asked of the model ---
    int m_nInitialised = 0;  // Initialise calls
    bool m_bRaceAnimator = false;
    Enums::eJetskiAbilities m_AbilityEffect = Enums::eJetskiAbilities::NONE;
    bool m_bAbilityEffectPlaying = false;
    bool m_bWake = false, m_bSpeedboost = false, m_bStartLine = false, m_bFinishLine = false, m_bFinishLine2 = false;
    bool m_bDizzy = false, m_bShrink = false, m_bGrow = false;
    float m_fSpray = 0;  // signed sideways speed fraction; 0 off
    int m_nLandEffects = 0, m_nTrampolineEffects = 0, m_nJousterEffects = 0;
    float m_fEffectsScale = 1;
    float m_fWhiteness = 0, m_fOpacity = 1;
    bool m_bGliderOpen = false, m_bSubmarineOpen = false, m_bMagnetOpen = false, m_bMagnetRunningOut = false;

    static void DeclareFields(engine::FieldTable<cJetski>& f);
    void Awake() override;

    // Prepares the model's attachments and effects; once each time it is taken for a racer.
    void Initialise() { ++m_nInitialised; }
    // The animator takes the race controller ("Animators/Racer").
    void SetRaceAnimator();
    void InitAbilityEffect(Enums::eJetskiAbilities ability) {
        m_AbilityEffect = ability;
        m_bAbilityEffectPlaying = false;
    }
    // Nothing when the model has no ability effect.
    void PlayAbilityEffect(bool play) { m_bAbilityEffectPlaying = play && m_AbilityEffect != Enums::eJetskiAbilities::NONE; }
    void PlayWakeEffect(bool play) { m_bWake = play; }
    void PlaySprayEffect(float direction) { m_fSpray = direction; }
    void PlaySpeedboostEffect(bool play) { m_bSpeedboost = play; }
    void PlayStartLineEffect(bool play) { m_bStartLine = play; }
    void PlayFinishLineEffect(bool play) { m_bFinishLine = play; }
    void PlayFinishLine2Effect(bool play) { m_bFinishLine2 = play; }
    void PlayDizzyEffect(bool play) { m_bDizzy = play; }
    void PlayShrinkEffect(bool play) { m_bShrink = play; }
    void PlayGrowEffect(bool play) { m_bGrow = play; }
    void PlayLandEffect() { ++m_nLandEffects; }
    void PlayTrampolineEffect(bool play) { m_nTrampolineEffects += play ? 1 : 0; }
    void PlayJouster() { ++m_nJousterEffects; }
    void SetEffectsScale(float scale) { m_fEffectsScale = scale; }
    void SetMaterialWhiteness(float fWhiteness) { m_fWhiteness = fWhiteness; }
    void SetMaterialOpacity(float fOpacity) { m_fOpacity = fOpacity; }
    void OpenGlider() { m_bGliderOpen = true; }
    void CloseGlider() { m_bGliderOpen = false; }
    void ForceCloseGlider() { m_bGliderOpen = false; }
    void OpenSubmarine() { m_bSubmarineOpen = true; }
    void CloseSubmarine() { m_bSubmarineOpen = false; }
    void ForceCloseSubmarine() { m_bSubmarineOpen = false; }
    void OpenMagnet() { m_bMagnetOpen = true; m_bMagnetRunningOut = false; }
    void MagnetRunningOut() { m_bMagnetRunningOut = true; }
    void CloseMagnet() { m_bMagnetOpen = false; m_bMagnetRunningOut = false; }
};
