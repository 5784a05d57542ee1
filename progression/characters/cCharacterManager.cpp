#include "progression/characters/cCharacterManager.h"

#include <string>

#include "core/Main.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/EnumNames.h"
#include "presentation/jetski/cJetski.h"
#include "progression/characters/cCharacter.h"

void cCharacterManager::Awake() {
    Main::CharacterManager = this;
    Main::ClassInitialised(this);
}

cCharacter* cCharacterManager::GetCharacterData(Enums::eCharacter character) const {
    for (const auto& ref : m_CharacterTemplates)
        if (cCharacter* c = ref.get(); c && c->m_Character == character) return c;
    return nullptr;
}

std::string cCharacterManager::GetCharacterName(Enums::eCharacter character, bool) const { return engine::EnumToString(character); }

namespace {
// A pooled model waits inactive under the manager.
bool IsFree(const engine::Component& model, const engine::Component& manager) {
    return !model.gameObject().activeSelf() && model.transform().parent() == &manager.transform();
}
}  // namespace

cJetski* cCharacterManager::GetJetskiFromPool(Enums::eJetski jetski) {
    if (jetski == Enums::eJetski::JETSKI_1_SUPER_SLOW) jetski = Enums::eJetski::JETSKI_1;
    for (const auto& ref : m_JetskiPool)
        if (cJetski* model = ref.get(); model && model->m_Type == jetski && IsFree(*model, *this)) return model;
    engine::GameObject* go = engine::GameObject::Create(engine::EnumToString(jetski), &transform());
    go->SetActive(false);
    go->AddComponent<engine::Animator>();
    engine::GameObject::Create("CharacterHolder", &go->transform());
    cJetski* model = go->AddComponent<cJetski>();
    model->m_Type = jetski;
    m_JetskiPool.emplace_back(model);
    return model;
}

void cCharacterManager::ReturnJetskiToPool(cJetski* jetski) {
    if (!engine::IsLive(jetski)) return;
    jetski->PlayAbilityEffect(false);
    jetski->SetMaterialOpacity(1.0f);
    jetski->SetMaterialWhiteness(0.0f);
    jetski->transform().SetParent(&transform(), false);
    jetski->gameObject().SetActive(false);
}

cCharacter* cCharacterManager::GetCharacterFromPool(Enums::eCharacter character) {
    for (const auto& ref : m_CharacterPool)
        if (cCharacter* model = ref.get(); model && model->m_Character == character && IsFree(*model, *this)) return model;
    engine::GameObject* go = engine::GameObject::Create(engine::EnumToString(character), &transform());
    go->SetActive(false);
    go->AddComponent<engine::Animator>();
    cCharacter* model = go->AddComponent<cCharacter>();
    model->m_Character = character;
    if (const cCharacter* data = GetCharacterData(character)) model->m_Ability = data->m_Ability;
    m_CharacterPool.emplace_back(model);
    return model;
}

void cCharacterManager::ReturnCharacterToPool(cCharacter* character) {
    if (!engine::IsLive(character)) return;
    character->transform().SetParent(&transform(), false);
    character->gameObject().SetActive(false);
}
JETRACE_COMPONENT(cCharacterManager)

std::string cCharacterManager::GetCharacterIcon(Enums::eCharacter character) {
    return "CharacterIcons/" + engine::EnumToString(character);
}
