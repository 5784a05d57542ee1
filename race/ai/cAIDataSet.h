#pragma once
// The authored AI tuning: the data of the two opponents' brains (AI_1, AI_2), of the autopilot
// that drives the player's racer, and of the opponent in the competitive tutorial races, and the
// distances every brain works with.
//
// A data asset: the file "Race/AIData" (assets/Race/AIData.json), read and checked by Load(); a
// missing or invalid file is logged field by field and the copy built into the game is used.
#include <string>

#include "data/cContentReader.h"
#include "race/ai/sAIBrainSettings.h"
#include "race/ai/sAIData.h"

class cAIDataSet {
public:
    static constexpr const char* RESOURCE_PATH = "Race/AIData";

    sAIData m_AI_1;
    sAIData m_AI_2;
    sAIData m_AutoplayAIData;
    sAIData m_TutorialAIData;
    sAIBrainSettings m_Brain;

    static cAIDataSet Load(const std::string& path = RESOURCE_PATH);
    static const cAIDataSet& BuiltIn();
    void Read(cContentReader& reader, const nlohmann::json& doc);
    void Validate(cContentReader& reader) const;
};
