/*
 * Builds rider and jetski models from template files and lends them out, so that a model handed
 * back is used again instead of built anew. On Awake the jetski paths are collected, the templates
 * are checked, and the riders' sleeping records are built and registered. A request then searches
 * the idle list and falls back to BuildModel; a return puts the hidden model at the end of that
 * list. A model is listed as idle only between its return and the next request, and the lists hold
 * object handles, so a model destroyed elsewhere is dropped, not handed out.
 */
#include "progression/characters/cCharacterManager.h"

#include <algorithm>
#include <cstdio>

#include "core/Main.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "presentation/jetski/cJetski.h"
#include "progression/cMetagameManager.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterContentValidator.h"

using Enums::eCharacter;
using Enums::eJetski;

namespace {

constexpr const char* kNameTerms[] = {"Characters/ruko",    "Characters/selva",    "Characters/borun",
                                      "Characters/pimlo",   "Characters/tavi",     "Characters/Kungfu",
                                      "Characters/princess", "Characters/IronTavi"};
// Checks the count, not the order: a new character without a term stops the build, but two swapped
// terms would compile and swap the names.
static_assert(std::size(kNameTerms) == static_cast<size_t>(eCharacter::COUNT));

// A model of the template, built asleep under `parent` and woken inactive (`awake`: woken active
// first, so that its components have run their Awake). Null for a missing template.
engine::GameObject* BuildModel(const std::string& path, engine::Transform& parent, bool awake) {
    auto doc = path.empty() ? nullptr : engine::Resources::LoadJson(path);
    if (!doc) return nullptr;
    engine::GameObject* g = engine::Prefab::Build(*doc, &parent, path);
    if (!g) return nullptr;
    if (!awake) g->SetActive(false);
    // Wakes the model, so the two SetActive calls have to stay on their own sides of this line.
    // Either way the caller receives an inactive model.
    engine::World::Get().EndBuild(*g);
    if (awake) g->SetActive(false);
    return g;
}

}  // namespace

void cCharacterManager::DeclareFields(engine::FieldTable<cCharacterManager>& f) { f.Add("m_Characters", &cCharacterManager::m_Characters); }

const char* cCharacterManager::NameTerm(eCharacter character) {
    const int i = static_cast<int>(character);
    return i >= 0 && i < static_cast<int>(std::size(kNameTerms)) ? kNameTerms[i] : nullptr;
}

// RegisterJetskis runs first because the validator needs its paths. Problems are only logged, and
// registration goes on with the templates that work. Without a rider list the jetski paths are
// still registered, but nothing is validated and no names are resolved.
void cCharacterManager::Awake() {
    Main::CharacterManager = this;
    Main::ClassInitialised(this);
    RegisterJetskis();
    if (m_Characters.empty()) return;
    std::vector<std::string> jetskis;
    // The map is sorted by jetski and holds every number from 0, so entry i of this list is jetski
    // i, as the validator expects.
    for (const auto& [type, path] : m_JetskiPool) jetskis.push_back(path);
    for (const std::string& problem : cCharacterContentValidator::Validate(m_Characters, jetskis))
        engine::Log::Error("cCharacterManager: " + problem);
    RegisterCharacters();
}

void cCharacterManager::RegisterJetskis() {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    for (int i = 0; i < static_cast<int>(eJetski::COUNT); ++i) {
        const auto jetski = static_cast<eJetski>(i);
        std::string path;
        if (metagame) path = metagame->GetJetskiSetup(jetski).GetJetskiPrefab();
        if (path.empty()) {
            char name[32];
            // File numbers start at 1: i = 0 gives Jetskis/Jetski_01 and i = 11 gives
            // Jetskis/Jetski_12.
            std::snprintf(name, sizeof name, "Jetskis/Jetski_%02d", i + 1);
            path = name;
        }
        m_JetskiPool[jetski] = std::move(path);
    }
}

void cCharacterManager::RegisterCharacters() {
    // The templates sleep under an inactive holder: they are records, never shown.
    engine::GameObject* holder = engine::GameObject::Create("Templates", &transform());
    holder->SetActive(false);
    // The position in the list decides which character is expected. A template that fails either
    // check leaves a gap: GetCharacterData returns null for that character and
    // GetCharacterFromPool refuses it, while the others keep their numbers.
    for (size_t i = 0; i < m_Characters.size(); ++i) {
        const std::string& path = m_Characters[i];
        const auto expected = static_cast<eCharacter>(i);
        engine::GameObject* g = BuildModel(path, holder->transform(), false);
        cCharacter* data = g ? g->GetComponent<cCharacter>() : nullptr;
        if (!data) {
            engine::Log::Error("cCharacterManager: m_Characters[" + std::to_string(i) + "] (" + path +
                               ") is no character template; " + engine::EnumToString(expected) + " has none");
            continue;
        }
        if (data->m_Character != expected) {
            engine::Log::Error("cCharacterManager: m_Characters[" + std::to_string(i) + "] (" + path + ") is " +
                               engine::EnumToString(data->m_Character) + ", not " + engine::EnumToString(expected) +
                               "; it is not registered");
            continue;
        }
        m_CharacterPool[expected] = data;
        if (data->IsPremium()) m_PurchaseIDStems.push_back(data->m_PurchaseIDStem);
    }
    // Runs over all characters, not over the templates, so a rider whose template was rejected
    // still has a name.
    for (int i = 0; i < static_cast<int>(eCharacter::COUNT); ++i)
        m_CharacterNames[static_cast<eCharacter>(i)] = std::string(engine::Localisation::GetTerm(kNameTerms[i]));
}

cCharacter* cCharacterManager::GetCharacterData(eCharacter character) const {
    auto it = m_CharacterPool.find(character);
    return it == m_CharacterPool.end() ? nullptr : it->second.get();
}

std::string cCharacterManager::GetCharacterName(eCharacter character, bool FixForRTL) const {
    auto it = m_CharacterNames.find(character);
    if (it == m_CharacterNames.end()) {
        engine::Log::Error("Unknown character " + engine::EnumToString(character));
        return std::string();
    }
    return FixForRTL ? engine::Localisation::FixRightToLeft(it->second) : it->second;
}

std::string cCharacterManager::GetCharacterIcon(eCharacter character) {
    if (const cCharacterManager* manager = Main::CharacterManager.get())
        if (const cCharacter* data = manager->GetCharacterData(character); data && !data->m_Icon.empty()) return data->m_Icon;
    return "CharacterIcons/" + engine::EnumToString(character);
}

template <class T>
bool cCharacterManager::IsIdle(const std::deque<engine::ObjectRef<T>>& idle, const T* model) {
    // Compares addresses. The callers have already checked that the model is live, so the null of
    // a dead handle cannot match it.
    return std::any_of(idle.begin(), idle.end(), [model](const engine::ObjectRef<T>& ref) { return ref.get() == model; });
}

namespace {
// The first idle model of the type, taken out of the list; dead handles are dropped on the way.
template <class T, class Match>
T* TakeIdle(std::deque<engine::ObjectRef<T>>& idle, Match match) {
    // Front to back is oldest first, because returns are added at the back. After an erase the
    // iterator already stands on the next entry, so the loop steps on only when nothing was
    // removed.
    for (auto it = idle.begin(); it != idle.end();) {
        T* model = it->get();
        if (!model) {
            it = idle.erase(it);
            continue;
        }
        if (match(*model)) {
            idle.erase(it);
            return model;
        }
        ++it;
    }
    return nullptr;
}
}  // namespace

cCharacter* cCharacterManager::GetCharacterFromPool(eCharacter character) {
    if (character == eCharacter::NONE) return nullptr;  // no rider asked for
    if (cCharacter* model = TakeIdle(m_CharacterInstances, [character](const cCharacter& c) { return c.m_Character == character; }))
        return model;
    const int i = static_cast<int>(character);
    const cCharacter* data = GetCharacterData(character);
    // The path is used only if the character's template was registered; a file rejected in
    // RegisterCharacters is not built here either.
    const std::string path = data && i >= 0 && i < static_cast<int>(m_Characters.size()) ? m_Characters[static_cast<size_t>(i)] : std::string();
    engine::GameObject* g = path.empty() ? nullptr : BuildModel(path, transform(), false);
    cCharacter* model = g ? g->GetComponent<cCharacter>() : nullptr;
    if (!model) {
        engine::Log::Error("cCharacterManager: no template of the character " + engine::EnumToString(character));
        // The file was built but holds no cCharacter; without this the useless object would stay
        // under the manager.
        if (g) engine::Destroy(g);
        return nullptr;
    }
    ++m_nCharactersMade;
    return model;
}

void cCharacterManager::ReturnCharacterToPool(cCharacter* character) {
    if (!engine::IsLive(character)) return;
    if (IsIdle(m_CharacterInstances, character)) {
        engine::Log::Warning("cCharacterManager: the " + engine::EnumToString(character->m_Character) +
                             " model was returned while idle; ignored");
        return;
    }
    character->transform().SetParent(&transform(), false);
    character->gameObject().SetActive(false);
    m_CharacterInstances.emplace_back(character);
}

cJetski* cCharacterManager::GetJetskiFromPool(eJetski jetski) {
    // Mapped before the search and the build, so both types share one set of idle models.
    if (jetski == eJetski::JETSKI_1_SUPER_SLOW) jetski = eJetski::JETSKI_1;
    if (cJetski* model = TakeIdle(m_JetskiInstances, [jetski](const cJetski& j) { return j.m_Type == jetski; })) return model;
    auto it = m_JetskiPool.find(jetski);
    engine::GameObject* g = it == m_JetskiPool.end() ? nullptr : BuildModel(it->second, transform(), true);
    cJetski* model = g ? g->GetComponent<cJetski>() : nullptr;
    if (!model) {
        engine::Log::Error("cCharacterManager: no template of the jetski " + engine::EnumToString(jetski));
        if (g) engine::Destroy(g);
        return nullptr;
    }
    // Stamps the type that TakeIdle compares on the next request; the template's own value is not
    // relied on.
    model->m_Type = jetski;
    ++m_nJetskisMade;
    return model;
}

void cCharacterManager::ReturnJetskiToPool(cJetski* jetski) {
    if (!engine::IsLive(jetski)) return;
    if (IsIdle(m_JetskiInstances, jetski)) {
        engine::Log::Warning("cCharacterManager: the " + engine::EnumToString(jetski->m_Type) + " model was returned while idle; ignored");
        return;
    }
    // The next taker gets the model as it is left here, so the effects, opacity and whiteness are
    // reset on return.
    jetski->ReturnEffects();
    jetski->SetMaterialOpacity(1.0f);
    jetski->SetMaterialWhiteness(0.0f);
    jetski->transform().SetParent(&transform(), false);
    jetski->gameObject().SetActive(false);
    m_JetskiInstances.emplace_back(jetski);
}

JETRACE_COMPONENT(cCharacterManager)
