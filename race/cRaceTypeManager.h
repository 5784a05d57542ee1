#pragma once
// The special race types and their rules. Registers itself in Main when created. This holds the
// track length and coin count multipliers the track generation reads; the race types themselves
// are not run here.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cRaceTypeManager : public engine::Component {
public:
    void Awake() override;

    // The tuning table's survival length multiplier for SURVIVAL_RACE, the marathon one for
    // MARATHON_MODE, 1 for every other type (and without a tuning table).
    float GetTargetTrackLengthMultiplier(Enums::eRaceTypes type) const;
    // The same multipliers: the coin count of these races scales with their length.
    float GetTargetCoinCountMultiplier(Enums::eRaceTypes type) const { return GetTargetTrackLengthMultiplier(type); }
};
