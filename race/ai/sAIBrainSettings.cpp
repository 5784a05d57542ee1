/*
 * Carries the authored distances from content to a brain: Read fills the struct, Validate checks
 * it, and ApplyTo copies the values, so a brain sees a later change only when ApplyTo runs again.
 */
#include "race/ai/sAIBrainSettings.h"

#include "race/ai/cAI.h"

void sAIBrainSettings::ApplyTo(cAI& brain) const {
    brain.m_fDangerDistance = m_fDangerDistance;
    brain.m_fRewardDangerDistance = m_fRewardDangerDistance;
    brain.m_fHorizontalSafetyDistance = m_fHorizontalSafetyDistance;
}

void sAIBrainSettings::Read(cContentReader& reader, const nlohmann::json& j) {
    cContentObject o(reader, j);
    o.Field("m_fDangerDistance", m_fDangerDistance);
    o.Field("m_fRewardDangerDistance", m_fRewardDangerDistance);
    o.Field("m_fHorizontalSafetyDistance", m_fHorizontalSafetyDistance);
    o.Finish();
}

void sAIBrainSettings::Validate(cContentReader& reader) const {
    const std::pair<const char*, float> values[] = {{"m_fDangerDistance", m_fDangerDistance},
                                                    {"m_fRewardDangerDistance", m_fRewardDangerDistance},
                                                    {"m_fHorizontalSafetyDistance", m_fHorizontalSafetyDistance}};
    for (const auto& [name, value] : values) {
        cContentReader::Scope scope(reader, name);
        const bool positive = std::string_view(name) == "m_fDangerDistance";
        // The range test is negated so that NaN, which fails every comparison, is rejected too.
        // Zero passes for the reward and horizontal distances only; 1000 itself still passes.
        if (!(positive ? value > 0 : value >= 0) || value > 1000) reader.Fail(positive ? "a distance above 0" : "a distance not below 0");
    }
}
