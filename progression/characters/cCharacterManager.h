#pragma once
// The character templates, one per rider, and the pools of rider and jetski models. Registers
// itself in Main when created.
//
// A model is taken from its pool when a racer needs one and handed back when the racer changes
// model or leaves the race; a pool grows by one model when none of its type is free. The models
// are plain objects under the manager carrying a cJetski or cCharacter and an animator (nothing
// is drawn on this platform); a jetski model has a "CharacterHolder" child that its rider sits on.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cCharacter;
class cJetski;

class cCharacterManager : public engine::Component {
public:
    // The registered templates; a destroyed one reads as absent.
    std::vector<engine::ObjectRef<cCharacter>> m_CharacterTemplates;
    // Every model the pools made, free or in use.
    std::vector<engine::ObjectRef<cJetski>> m_JetskiPool;
    std::vector<engine::ObjectRef<cCharacter>> m_CharacterPool;
    // The store id stems of the characters sold for real money, in template order (none yet: the
    // character pages fill them).
    std::vector<std::string> m_PurchaseIDStems;

    void Awake() override;

    // The first live template of the character, or null.
    cCharacter* GetCharacterData(Enums::eCharacter character) const;

    // A free model of the type (JETSKI_1_SUPER_SLOW is shown as JETSKI_1), made when none is free.
    cJetski* GetJetskiFromPool(Enums::eJetski jetski);
    // Back to the pool: opacity 1, whiteness 0, under the manager, inactive. A missing model is ignored.
    void ReturnJetskiToPool(cJetski* jetski);
    // A free rider model of the character (with its template's ability), made when none is free.
    cCharacter* GetCharacterFromPool(Enums::eCharacter character);
    void ReturnCharacterToPool(cCharacter* character);
    // The character's portrait sprite, named after the character: "CharacterIcons/RUKO".
    static std::string GetCharacterIcon(Enums::eCharacter character);
};
