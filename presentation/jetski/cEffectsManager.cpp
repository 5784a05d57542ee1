/*
 * Builds one pool per effect kind from JSON templates and lends effects out of them. Start goes
 * through ReloadIslandEffects, which tears the pools down and builds them anew when the selected
 * island differs from the loaded one. m_EffectsPools owns the pools, while m_EffectPoolsDictionary
 * holds plain pointers to them for lookup by kind, so the two must change together. The serial a
 * pool stamps on its effects lets Push tell whether the present pool made the one coming back.
 */
#include "presentation/jetski/cEffectsManager.h"

#include <optional>
#include <set>

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Log.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cJetski.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

using engine::EnumToString;

namespace {

// The kind of the cEffect on a template's root (the node's own override first, then the template
// it nests); nullopt when the root has no cEffect, NONE for a kind that is not known.
std::optional<eEffectsType> EffectTypeOf(const nlohmann::json& node, int depth = 0) {
    // The depth limit ends a chain of templates that nest each other in a circle; the root is
    // depth 0, so at most 17 nodes are looked at.
    if (!node.is_object() || depth > 16) return std::nullopt;
    if (auto list = node.find("components"); list != node.end() && list->is_array())
        for (const auto& c : *list) {
            if (!c.is_object() || c.value("type", "") != "cEffect") continue;
            auto fields = c.find("fields");
            // A cEffect that does not state its kind leaves the loop, and the nested template
            // below is asked instead.
            if (fields == c.end() || !fields->contains("m_Type")) break;
            const auto& t = (*fields)["m_Type"];
            if (t.is_string()) return engine::EnumParse<eEffectsType>(t.get<std::string>()).value_or(eEffectsType::NONE);
            if (t.is_number_integer()) {
                const auto v = static_cast<eEffectsType>(t.get<int>());
                // A value without a name is recognised by EnumToString giving back its digits: if
                // 999 is no kind, it prints as "999" and counts as NONE.
                return EnumToString(v) == std::to_string(t.get<int>()) ? eEffectsType::NONE : v;
            }
            return eEffectsType::NONE;
        }
    if (auto ref = node.find("prefab"); ref != node.end() && ref->is_string())
        if (auto base = engine::Resources::LoadJson(ref->get<std::string>())) return EffectTypeOf(*base, depth + 1);
    return std::nullopt;
}

// Falls back from the node's name to its template path, then to a fixed word. The result appears
// in messages and also becomes the pool's m_PrefabName.
std::string NameOf(const nlohmann::json& node) {
    if (node.is_object() && node.contains("name") && node["name"].is_string()) return node["name"];
    if (node.is_object() && node.contains("prefab") && node["prefab"].is_string()) return node["prefab"];
    return "GameObject";
}

}  // namespace

cEffectsManager::cEffectsManager() {
    m_EffectsPools.reserve(64);
    m_EffectPoolsDictionary.reserve(64);
    // Number of effects made in advance, not a limit: a pool that runs empty makes more. Kinds not
    // listed here get m_nDefaultPoolSize.
    m_EffectPoolSizes = {
        {eEffectsType::WATER_RIPPLE, 50}, {eEffectsType::WATER_RIPPLE_SQUARE, 10}, {eEffectsType::COIN_COLLECT, 48},
        {eEffectsType::FRUIT_GLOW, 16},   {eEffectsType::LUGGAGE_GLOW, 10},        {eEffectsType::INFLATABLE_GLOW, 16},
        {eEffectsType::DRAGSTER, 3},      {eEffectsType::PREDATOR, 3},
    };
}

// Only registers the manager; the pools come in Start, and until then Pop finds none.
void cEffectsManager::Awake() {
    Main::EffectsManager = this;
    Main::ClassInitialised(this);
}

void cEffectsManager::Start() { ReloadIslandEffects(); }

void cEffectsManager::OnDestroy() { DestroyPools(); }

int cEffectsManager::PoolSize(eEffectsType type) const {
    auto it = m_EffectPoolSizes.find(type);
    return it == m_EffectPoolSizes.end() ? m_nDefaultPoolSize : it->second;
}

cEffectsPool* cEffectsManager::FindPool(eEffectsType type) const {
    auto it = m_EffectPoolsDictionary.find(static_cast<int>(type));
    return it == m_EffectPoolsDictionary.end() ? nullptr : it->second;
}

cEffect* cEffectsManager::Pop(eEffectsType effectType) {
    cEffectsPool* pool = FindPool(effectType);
    if (!pool) {
        engine::Log::Error("Missing effect: " + EnumToString(effectType));
        return nullptr;
    }
    cEffect* effect = pool->GetFromPool();
    // Counted only when an effect was really handed out, so a failed creation does not disturb
    // LentCount.
    if (effect) ++m_nLent;
    return effect;
}

void cEffectsManager::Push(cEffect* effect) {
    // Returning an idle effect a second time would put it in the pool twice, and two borrowers
    // could then get the same one.
    if (!engine::IsLive(effect) || effect->m_bInPool) return;
    // Serial 0 marks an effect no pool made, which was never counted as lent. The count drops
    // before the branches below, so effects that end up destroyed are also counted as given back.
    if (effect->m_nPoolSerial != 0 && m_nLent > 0) --m_nLent;
    cEffectsPool* pool = FindPool(effect->m_Type);
    if (!pool) {
        engine::Log::Warning("No pool for effect " + effect->gameObject().name() + " (" + EnumToString(effect->m_Type) +
                             "): destroyed");
        engine::Destroy(&effect->gameObject());
        return;
    }
    if (effect->m_nPoolSerial != pool->m_nSerial) {
        // Lent by a pool that has since been rebuilt: it does not join the new one.
        engine::Destroy(&effect->gameObject());
        return;
    }
    pool->ReturnToPool(*effect);
}

// The player's jetski comes first, then those of the two AI racers. A missing manager, racer or
// jetski is left out, so the list may be empty.
std::vector<cJetski*> cEffectsManager::RacerJetskis() const {
    std::vector<cJetski*> jetskis;
    auto add = [&](cPlayerController* racer) {
        if (!racer) return;
        if (cJetski* j = racer->m_Jetski.get()) jetskis.push_back(j);
    };
    if (cRaceManager* race = Main::RaceManager.get()) add(race->m_PlayerController.get());
    if (cAIManager* ai = Main::AIManager.get()) {
        add(ai->GetAIPlayerController(Enums::eAIPlayers::AI_1));
        add(ai->GetAIPlayerController(Enums::eAIPlayers::AI_2));
    }
    return jetskis;
}

void cEffectsManager::ReloadIslandEffects() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const Enums::eIsland island = record->IslandSelected();
    if (island == m_IslandLoaded) return;
    // Set before loading, so an island whose file turns out to be missing is not tried again until
    // another one is selected.
    m_IslandLoaded = island;

    const std::vector<cJetski*> jetskis = RacerJetskis();
    // The effects must go back while their old pools still exist: they are then idle and are
    // destroyed with the pool. Initialise has to wait until the new pools are there to lend from.
    for (cJetski* j : jetskis) j->ReturnEffects();
    DestroyPools();
    // The shared file goes first, so if both files hold the same kind, the shared template is kept
    // and the island's is reported as a duplicate.
    LoadEffectsFromResources("Effects/Island_All");
    LoadEffectsFromResources("Effects/Island_" + EnumToString(island));
    for (cJetski* j : jetskis)
        if (engine::IsLive(j)) j->Initialise();
    // Without a quality manager the effects run at full quality.
    const cQualityManager* quality = Main::QualityManager.get();
    RefreshLowQualityEffects(quality && quality->GetQualityLevel() == cQualityManager::LOW);
}

// The dictionary is emptied as well because its pointers dangle once the owning list is cleared.
void cEffectsManager::DestroyPools() {
    for (auto& pool : m_EffectsPools) pool->DestroyPoolContents();
    m_EffectsPools.clear();
    m_EffectPoolsDictionary.clear();
}

// Adds to the pools already there. An unreadable file adds nothing, and a bad template is skipped
// while the rest of the file still loads.
void cEffectsManager::LoadEffectsFromResources(const std::string& path) {
    auto doc = engine::Resources::LoadJson(path);
    if (!doc || !doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        engine::Log::Error("No effect templates at " + path);
        return;
    }
    for (const auto& tree : (*doc)["objects"]) {
        const std::string name = NameOf(tree);
        const std::optional<eEffectsType> type = EffectTypeOf(tree);
        if (!type || *type == eEffectsType::NONE) {
            engine::Log::Error("cEffect script is missing on " + name);
            continue;
        }
        if (cEffectsPool* existing = FindPool(*type)) {
            engine::Log::Error("Duplicate found: " + EnumToString(*type) + " used in " + name + ", also used in " +
                               existing->m_PrefabName);
            continue;
        }
        // The template is copied out of the document, so the pool can go on making effects after
        // `doc` is gone.
        auto pool = std::make_unique<cEffectsPool>(*type, std::make_shared<const nlohmann::json>(tree), name, PoolSize(*type));
        // Must be set before Init, which makes the first effects and applies this flag to each of
        // them.
        pool->m_bLowQuality = m_bLowQuality;
        pool->Init(transform());
        // The plain pointer is taken before the move; moving the unique_ptr does not change the
        // address of the pool.
        m_EffectPoolsDictionary[static_cast<int>(*type)] = pool.get();
        m_EffectsPools.push_back(std::move(pool));
    }
}

// The flag is stored in each pool for effects made later. m_List keeps those made by Init whether
// idle or lent, so effects in use change as well.
void cEffectsManager::RefreshLowQualityEffects(bool bLowQuality) {
    m_bLowQuality = bLowQuality;
    for (auto& pool : m_EffectsPools) {
        pool->m_bLowQuality = bLowQuality;
        for (const auto& ref : pool->m_List)
            if (cEffect* e = ref.get()) e->EnableLowQuality(bLowQuality);
    }
}

// Applies the loader's tests without creating pools. Duplicates are found within this one document
// only; a kind that also appears in another file is noticed when both are loaded.
std::vector<std::string> cEffectsManager::ValidateEffectsFile(const nlohmann::json& doc, const std::string& path) {
    std::vector<std::string> problems;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        problems.push_back(path + ": expected {\"objects\": [templates]}");
        return problems;
    }
    std::set<eEffectsType> seen;
    for (const auto& tree : doc["objects"]) {
        const std::string name = NameOf(tree);
        const std::optional<eEffectsType> type = EffectTypeOf(tree);
        if (!type) problems.push_back(path + ": " + name + " has no cEffect");
        else if (*type == eEffectsType::NONE) problems.push_back(path + ": " + name + " has no known effect kind");
        else if (!seen.insert(*type).second) problems.push_back(path + ": " + EnumToString(*type) + " twice");
    }
    return problems;
}

void cEffectsManager::DeclareFields(engine::FieldTable<cEffectsManager>& f) {
    f.Add("m_GliderPrefab", &cEffectsManager::m_GliderPrefab);
    f.Add("m_SubmarinePrefab", &cEffectsManager::m_SubmarinePrefab);
    f.Add("m_MagnetPrefab", &cEffectsManager::m_MagnetPrefab);
    f.Add("m_nDefaultPoolSize", &cEffectsManager::m_nDefaultPoolSize);
}

JETRACE_COMPONENT(cEffectsManager)
