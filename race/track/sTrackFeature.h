#pragma once
// The track features that unlock with successful races, in the order their locks and
// introductions are decided: the set group that marks the feature, and the tuning table's
// threshold and introduction set id of it. A feature is locked while the number of successful
// races is at most its threshold.
#include <array>
#include <string>

#include "data/tuning/cTweakablesManager.h"
#include "race/track/cSetData.h"

struct sTrackFeature {
    cSetData::eSetObjectGroups group;
    int cTweakablesManager::*threshold;
    std::string cTweakablesManager::*introId;

    static constexpr size_t POWERUP = 0;
    static constexpr size_t SHRINK_GROW = 5;
};

inline constexpr std::array<sTrackFeature, 7> kTrackFeatures{{
    {cSetData::POWERUP_GROUP_01, &cTweakablesManager::m_nSuccessfulRacesToPowerup, &cTweakablesManager::m_TrackIDForPowerupIntro},
    {cSetData::WATERSLIDE_GROUP_01, &cTweakablesManager::m_nSuccessfulRacesToWaterslide,
     &cTweakablesManager::m_TrackIDForWaterslideIntro},
    {cSetData::PINBALL_GROUP_01, &cTweakablesManager::m_nSuccessfulRacesToPinball, &cTweakablesManager::m_TrackIDForPinballIntro},
    {cSetData::TRAMPOLINE_GROUP_01, &cTweakablesManager::m_nSuccessfulRacesToTrampoline,
     &cTweakablesManager::m_TrackIDForTrampolineIntro},
    {cSetData::SLALOM_GROUP_01, &cTweakablesManager::m_nSuccessfulRacesToSlalom, &cTweakablesManager::m_TrackIDForSlalomIntro},
    {cSetData::SHRINK_GROW_GROUP_01, &cTweakablesManager::m_nSuccessfulRacesToShrinkGrow,
     &cTweakablesManager::m_TrackIDForShrinkGrowIntro},
    {cSetData::DIVE_RAMP_GROUP_01, &cTweakablesManager::m_nSuccessfulRacesToDiveRamp, &cTweakablesManager::m_TrackIDForDiveRampIntro},
}};
