#pragma once
// A rider model and its template: which character it is, what it brings to a race, its animator
// and, for a character sold for real money, the product id stem of its pack. The racer drives
// its boot effects and material values; nothing is drawn on this platform, so they are kept in
// fields.
#include <string>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
}

class cCharacter : public engine::Component {
public:
    Enums::eCharacter m_Character = Enums::eCharacter::NONE;
    Enums::eCharacterAbilities m_Ability = Enums::eCharacterAbilities::NONE;
    std::string m_PurchaseIDStem;
    engine::ObjectRef<engine::Animator> m_Animator;  // on the model's object

    bool m_bRaceAnimator = false;
    bool m_bBootEffects = false;
    float m_fWhiteness = 0, m_fOpacity = 1;

    // Sold for real money: the template has a product id stem.
    bool IsPremium() const { return !m_PurchaseIDStem.empty(); }

    // The animator takes the race controller ("Animators/Racer").
    void SetRaceAnimator();
    // The animator takes the results page's controller ("Animators/CharacterResults"); opacity 1,
    // whiteness 0.
    void SetResultsAnimator();
    void PlayBootEffects(bool play) { m_bBootEffects = play; }
    void SetMaterialWhiteness(float fWhiteness) { m_fWhiteness = fWhiteness; }
    void SetMaterialOpacity(float fOpacity) { m_fOpacity = fOpacity; }
    // Stands the character on the current island's character holder (zero local position and
    // rotation, scale 1) and switches the UI event system back on; while an island upgrade is
    // being built it stays where it is unless forced.
    void AttachToIsland(bool bForce);

    void Awake() override;
    static void DeclareFields(engine::FieldTable<cCharacter>& f);
};
