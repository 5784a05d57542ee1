#pragma once
// The special race types: their catalogue (icons, terms, start-line flag looks), the rule that
// draws the next special type, and the track length and coin count multipliers of the long and
// short types. Registers itself in Main when created.
//
// A draw takes the special types not yet used in the current cycle, in random order: when all
// six were used the cycle starts again, never with the type just offered.
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

namespace engine {
class Texture;
}

// One special type as configured on the manager.
struct cRaceType {
    Enums::eRaceTypes m_Type = Enums::eRaceTypes::NORMAL;
    std::string m_Icon;                 // sprite
    std::string m_Title;                // localisation term of the name
    std::string m_Description;          // localisation term of the description
    std::string m_ChequeredFlagTexture;
    engine::Color m_ChequeredFlagTint{1, 1, 1, 1};
    engine::Vector2 m_ChequeredFlagTile{1, 1};
};

class cRaceTypeManager : public engine::Component {
public:
    std::vector<cRaceType> m_RaceTypes;
    // The candidates of the last draw.
    std::vector<Enums::eRaceTypes> m_ValidTypes;

    static void DeclareFields(engine::FieldTable<cRaceTypeManager>& f);
    void Awake() override;

    // The first entry of that type; null when there is none.
    const cRaceType* GetRaceType(Enums::eRaceTypes type) const;
    // The localised name and description; empty without an entry.
    std::string GetRaceTypeTitle(Enums::eRaceTypes type) const;
    std::string GetRaceTypeDescription(Enums::eRaceTypes type) const;
    // The entry's icon and flag texture (empty without one), tint (white) and tile ((1, 1)).
    std::string GetRaceTypeSprite(Enums::eRaceTypes type) const;
    std::string GetRaceTypeChequeredFlagTexture(Enums::eRaceTypes type) const;
    engine::Color GetRaceTypeChequeredFlagTint(Enums::eRaceTypes type) const;
    engine::Vector2 GetRaceTypeChequeredFlagTile(Enums::eRaceTypes type) const;
    // Name texture t of the texture generation manager; null when it has none.
    std::shared_ptr<engine::Texture> GetRaceTypeNameTexture(Enums::eRaceTypes type) const;

    // The tuning table's survival length multiplier for SURVIVAL_RACE, the marathon one for
    // MARATHON_MODE (the defaults without a registered table), 1 for every other type.
    float GetTargetTrackLengthMultiplier(Enums::eRaceTypes type) const;
    // The same multipliers: the coin count of these races scales with their length.
    float GetTargetCoinCountMultiplier(Enums::eRaceTypes type) const { return GetTargetTrackLengthMultiplier(type); }

    // Draws the next offered special type when `force` is set, none is offered, or the normal
    // races before a special one have run; saves and returns true when it drew one.
    bool SetupNextRaceType(bool force);
};
