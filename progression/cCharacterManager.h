#pragma once
// The character templates, one per rider. Registers itself in Main when created.
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cCharacter;

class cCharacterManager : public engine::Component {
public:
    // The registered templates; a destroyed one reads as absent.
    std::vector<engine::ObjectRef<cCharacter>> m_CharacterTemplates;

    void Awake() override;

    // The first live template of the character, or null.
    cCharacter* GetCharacterData(Enums::eCharacter character) const;
};
