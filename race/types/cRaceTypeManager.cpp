/*
 * Holds the table of race types, answers lookups of their texts, sprites and flag settings, and
 * draws the next special type. Awake publishes the instance through Main, where the race-type
 * button and countdown fetch it. The lookups leave the table unchanged and fall back to neutral
 * values for a type without an entry. SetupNextRaceType works on the player's record instead of
 * the table, and saves after a draw.
 */
#include "race/types/cRaceTypeManager.h"

#include <algorithm>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Random.h"
#include "presentation/scenery/cTextureGenerationManager.h"

// A race type entry of the scene: {"m_Type": "GIANT", "m_Icon": ..., "m_Title": ...}.
template <>
struct engine::JsonField<cRaceType> {
    // Reads an entry key by key and stops at the first bad value, with earlier members already
    // written to out. An absent key is no error and leaves its member as it was. The key is put in
    // front of the inner message, so a bad tint reads as "m_ChequeredFlagTint: " and the cause.
    static bool Read(const nlohmann::json& j, cRaceType& out, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object";
            return false;
        }
        auto field = [&](const char* key, auto& target) {
            auto it = j.find(key);
            if (it == j.end()) return true;
            // The target's own type selects the reader, so one lambda serves the enum, string,
            // colour and vector members.
            if (JsonField<std::decay_t<decltype(target)>>::Read(*it, target, err)) return true;
            err = std::string(key) + ": " + err;
            return false;
        };
        return field("m_Type", out.m_Type) && field("m_Icon", out.m_Icon) && field("m_Title", out.m_Title) &&
               field("m_Description", out.m_Description) && field("m_ChequeredFlagTexture", out.m_ChequeredFlagTexture) &&
               field("m_ChequeredFlagTint", out.m_ChequeredFlagTint) && field("m_ChequeredFlagTile", out.m_ChequeredFlagTile);
    }
};

void cRaceTypeManager::DeclareFields(engine::FieldTable<cRaceTypeManager>& f) {
    f.Add("m_RaceTypes", &cRaceTypeManager::m_RaceTypes);
}

void cRaceTypeManager::Awake() {
    Main::RaceTypeManager = this;
    Main::ClassInitialised(this);
    m_ValidTypes.reserve(static_cast<size_t>(Enums::eRaceTypes::COUNT));
}

// The first entry of a type wins. The pointer refers into m_RaceTypes, so it must not be kept
// across a change to that list.
const cRaceType* cRaceTypeManager::GetRaceType(Enums::eRaceTypes type) const {
    for (const cRaceType& entry : m_RaceTypes)
        if (entry.m_Type == type) return &entry;
    return nullptr;
}

namespace {
// The member pointer lets title and description share one lookup. A missing entry or an empty key
// gives an empty string without asking the localisation.
std::string Term(const cRaceType* entry, std::string cRaceType::*field) {
    if (!entry || (entry->*field).empty()) return {};
    return std::string(engine::Localisation::GetTerm(entry->*field));
}
}  // namespace

std::string cRaceTypeManager::GetRaceTypeTitle(Enums::eRaceTypes type) const { return Term(GetRaceType(type), &cRaceType::m_Title); }
std::string cRaceTypeManager::GetRaceTypeDescription(Enums::eRaceTypes type) const {
    return Term(GetRaceType(type), &cRaceType::m_Description);
}
std::string cRaceTypeManager::GetRaceTypeSprite(Enums::eRaceTypes type) const {
    const cRaceType* entry = GetRaceType(type);
    return entry ? entry->m_Icon : std::string();
}
std::string cRaceTypeManager::GetRaceTypeChequeredFlagTexture(Enums::eRaceTypes type) const {
    const cRaceType* entry = GetRaceType(type);
    return entry ? entry->m_ChequeredFlagTexture : std::string();
}
// White is the fallback because multiplying by it leaves a texture's colours unchanged.
engine::Color cRaceTypeManager::GetRaceTypeChequeredFlagTint(Enums::eRaceTypes type) const {
    const cRaceType* entry = GetRaceType(type);
    return entry ? entry->m_ChequeredFlagTint : engine::Color{1, 1, 1, 1};
}
engine::Vector2 cRaceTypeManager::GetRaceTypeChequeredFlagTile(Enums::eRaceTypes type) const {
    const cRaceType* entry = GetRaceType(type);
    return entry ? entry->m_ChequeredFlagTile : engine::Vector2{1, 1};
}
// The type's numeric value serves as the index of its name texture; without a texture manager the
// result is null.
std::shared_ptr<engine::Texture> cRaceTypeManager::GetRaceTypeNameTexture(Enums::eRaceTypes type) const {
    const cTextureGenerationManager* names = Main::TexGenManager.get();
    return names ? names->GetNameTexture(static_cast<int>(type)) : nullptr;
}

float cRaceTypeManager::GetTargetTrackLengthMultiplier(Enums::eRaceTypes type) const {
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    if (type == Enums::eRaceTypes::SURVIVAL_RACE) return tuning.m_fSurvivalModeLengthMultiplier;
    if (type == Enums::eRaceTypes::MARATHON_MODE) return tuning.m_fMarathonModeLengthMultiplier;
    return 1.0f;
}

// Returns true only when a new type was drawn. Without force it draws if none is on offer or the
// race counter has reached the limit, and while the counter stays there a further call may replace
// the offer.
bool cRaceTypeManager::SetupNextRaceType(bool force) {
    m_ValidTypes.clear();
    auto* record = Main::SaveDataPlayer();
    if (!record) return false;
    const int normalRaces = cTweakablesManager::RegisteredOrDefaults().m_NormalRacesBeforeRaceType;
    const bool needed = force || record->NextRaceType() == Enums::eRaceTypes::NORMAL ||
                        record->RacesSinceNonNormalRaceType() >= normalRaces;
    if (needed) {
        record->GetUnusedRaceTypes(m_ValidTypes);
        if (m_ValidTypes.empty()) {
            // A new cycle never starts with the type just offered.
            record->ResetRaceTypesUsed();
            record->GetUnusedRaceTypes(m_ValidTypes);
            // If the type just offered was the only one in the refilled list, the list is now
            // empty and the function returns false with the offer unchanged.
            std::erase(m_ValidTypes, record->NextRaceType());
        }
    }
    // Also the way out when no draw was needed, as the list was cleared at the start.
    if (m_ValidTypes.empty()) return false;
    // Relies on Range leaving out its upper bound: with 4 valid types the index must be 0 to 3.
    record->SetNextRaceType(m_ValidTypes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_ValidTypes.size())))]);
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    return true;
}

JETRACE_COMPONENT(cRaceTypeManager)
