#pragma once
// The distances every AI brain works with, authored with the AI data (they suit the racers'
// forward and sideways speeds): how far apart hazards may lie to form one group (and how far
// beyond a group the aim goes), the margin a reward must keep before the next hazard, and the
// sideways safety margin added to the racer's half width.
#include "data/cContentReader.h"

class cAI;

struct sAIBrainSettings {
    float m_fDangerDistance = 3;
    float m_fRewardDangerDistance = 6;
    float m_fHorizontalSafetyDistance = 0.4f;

    void ApplyTo(cAI& brain) const;
    void Read(cContentReader& reader, const nlohmann::json& j);
    // The danger distance above 0, the other two not below 0.
    void Validate(cContentReader& reader) const;
};

template <>
struct cContentField<sAIBrainSettings> {
    static void Read(cContentReader& reader, const nlohmann::json& j, sAIBrainSettings& out) { out.Read(reader, j); }
};
