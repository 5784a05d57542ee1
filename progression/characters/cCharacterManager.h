#pragma once
// The registry of the rider and jetski model templates, and the pools of idle models that every
// page and racer takes from and hands back to. Registers itself in Main when created.
//
// m_Characters lists the rider templates (assets/Characters/<CHARACTER>.json), entry i being
// character i; each is built once, asleep under the manager, as the record of its character
// (ability, store id stem, icon). The jetski templates are the catalogue's m_JetskiPrefab
// ("Jetskis/Jetski_NN"). A model is taken from its pool and handed back when its page or racer is
// done with it. The idle models wait inactive under the manager, oldest returned first; a miss
// builds a new model from the template (inactive: the caller places and activates it). Nothing is
// made in advance and nothing is ever destroyed by the pools.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

class cCharacter;
class cJetski;

class cCharacterManager : public engine::Component {
public:
    // The rider templates, entry i for character i (authored on the game scene).
    std::vector<std::string> m_Characters;

    // The registered rider templates (asleep under the manager) and the jetski templates' paths.
    std::map<Enums::eCharacter, engine::ObjectRef<cCharacter>> m_CharacterPool;
    std::map<Enums::eJetski, std::string> m_JetskiPool;
    // The idle models, oldest returned first.
    std::deque<engine::ObjectRef<cCharacter>> m_CharacterInstances;
    std::deque<engine::ObjectRef<cJetski>> m_JetskiInstances;
    // The localised names, resolved once at registration.
    std::map<Enums::eCharacter, std::string> m_CharacterNames;
    // The store id stems of the characters sold for real money, in template order.
    std::vector<std::string> m_PurchaseIDStems;
    // Models built from the templates (the pools' misses).
    int m_nCharactersMade = 0;
    int m_nJetskisMade = 0;

    static void DeclareFields(engine::FieldTable<cCharacterManager>& f);
    void Awake() override;

    // The registered template of the character; null when it has none.
    cCharacter* GetCharacterData(Enums::eCharacter character) const;
    // The localised name (right-to-left fixed when asked); "Unknown character " and the empty text
    // for a character without one.
    std::string GetCharacterName(Enums::eCharacter character, bool FixForRTL) const;
    // The character's portrait sprite: its template's icon, or "CharacterIcons/<CHARACTER>" while
    // no template is registered.
    static std::string GetCharacterIcon(Enums::eCharacter character);

    // An idle model of the character (the oldest returned), or a new one; null (and an error
    // line) for a character without a template, null for NONE (no rider).
    cCharacter* GetCharacterFromPool(Enums::eCharacter character);
    // Back to the idle models: under the manager, inactive. Null is ignored; a model that is
    // already idle is ignored with a warning (one model never serves two owners).
    void ReturnCharacterToPool(cCharacter* character);
    // As above for jetski models (JETSKI_1_SUPER_SLOW is served as JETSKI_1). A returned model
    // gives its effects back and is fully opaque and not whitened.
    cJetski* GetJetskiFromPool(Enums::eJetski jetski);
    void ReturnJetskiToPool(cJetski* jetski);

    // The terms of the characters' names, in character order.
    static const char* NameTerm(Enums::eCharacter character);

private:
    void RegisterJetskis();
    void RegisterCharacters();
    template <class T>
    static bool IsIdle(const std::deque<engine::ObjectRef<T>>& idle, const T* model);
};
