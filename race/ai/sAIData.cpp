/*
 * Reaches the fields of each ignore kind by enum value, through two tables of member pointers
 * expanded from the kind list. Comparison and validation loop over the kinds with Probability and
 * Variation, and Read expands the same list, so a kind added there reaches all three. Only
 * GetIgnoreProbability looks outside the struct, at the race manager.
 */
#include "race/ai/sAIData.h"

#include <array>
#include <cmath>
#include <string>

#include "core/Main.h"
#include "race/cRaceManager.h"

const char* AIIgnoreKindName(eAIIgnoreKind kind) {
    switch (kind) {
#define JETRACE_AI_KIND_NAME(K) \
    case eAIIgnoreKind::K: return #K;
        JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_NAME)
#undef JETRACE_AI_KIND_NAME
        default: return "COUNT";
    }
}

namespace {

// The enum value is the index, because enum and table expand one list in one order: SlowdownHazard
// is 2, and entry 2 points to m_fSlowdownHazardIgnoreProbability.
constexpr std::array<float sAIData::*, AI_IGNORE_KIND_COUNT> kProbabilities = {
#define JETRACE_AI_KIND_PROBABILITY(K) &sAIData::m_f##K##IgnoreProbability,
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_PROBABILITY)
#undef JETRACE_AI_KIND_PROBABILITY
};
constexpr std::array<engine::AnimationCurve sAIData::*, AI_IGNORE_KIND_COUNT> kVariations = {
#define JETRACE_AI_KIND_VARIATION(K) &sAIData::m_##K##IgnoreVariation,
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_VARIATION)
#undef JETRACE_AI_KIND_VARIATION
};

}  // namespace

// One of the six kinds (COUNT is no kind: at() refuses it).
float& sAIData::Probability(eAIIgnoreKind kind) { return this->*kProbabilities.at(static_cast<size_t>(kind)); }

// COUNT is 6 and the last index is 5, so at() throws std::out_of_range here as well.
engine::AnimationCurve& sAIData::Variation(eAIIgnoreKind kind) { return this->*kVariations.at(static_cast<size_t>(kind)); }

bool sAIData::operator==(const sAIData& other) const {
    for (int i = 0; i < AI_IGNORE_KIND_COUNT; ++i) {
        const auto kind = static_cast<eAIIgnoreKind>(i);
        const engine::AnimationCurve &a = Variation(kind), &b = other.Variation(kind);
        // Compared exactly, without tolerance; a NaN probability makes the data unequal even to
        // itself.
        if (Probability(kind) != other.Probability(kind) || a.preWrapMode != b.preWrapMode ||
            a.postWrapMode != b.postWrapMode || a.keys() != b.keys())
            return false;
    }
    return true;
}

float sAIData::GetIgnoreProbability(eAIIgnoreKind kind) const {
    const cRaceManager* race = Main::RaceManager.get();
    // Applied on reading, so the stored probability outlasts the boss race. Without a race manager
    // the stored value counts.
    if (race && race->IsBossRaceActive()) return 0.0f;
    return Probability(kind);
}

void sAIData::Read(cContentReader& reader, const nlohmann::json& j) {
    cContentObject o(reader, j);
// The content names are built from the kind, for Reward m_fRewardIgnoreProbability and
// m_RewardIgnoreVariation, so renaming a kind also renames what the content must hold.
#define JETRACE_AI_KIND_READ(K)                                                 \
    o.Field("m_f" #K "IgnoreProbability", m_f##K##IgnoreProbability);          \
    o.Field("m_" #K "IgnoreVariation", m_##K##IgnoreVariation);
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_READ)
#undef JETRACE_AI_KIND_READ
    o.Finish();
}

void sAIData::Validate(cContentReader& reader) const {
    for (int i = 0; i < AI_IGNORE_KIND_COUNT; ++i) {
        const auto kind = static_cast<eAIIgnoreKind>(i);
        const std::string name = AIIgnoreKindName(kind);
        {
            cContentReader::Scope scope(reader, "m_f" + name + "IgnoreProbability");
            const float p = Probability(kind);
            // Negated so that NaN fails; 0 and 1 pass.
            if (!(p >= 0.0f && p <= 1.0f)) reader.Fail("a probability in [0, 1], not " + cContentReader::Number(p));
        }
        cContentReader::Scope scope(reader, "m_" + name + "IgnoreVariation");
        const auto& keys = Variation(kind).keys();
        if (keys.empty()) reader.Fail("needs at least one key");
        for (size_t k = 0; k < keys.size(); ++k) {
            const engine::Keyframe& key = keys[k];
            cContentReader::Scope keyScope(reader, k);
            if (!(key.time >= 0.0f && key.time <= 1.0f)) reader.Fail("a key time in [0, 1] (track progress)");
            // The sign test alone would let NaN and positive infinity through, hence the finite
            // checks.
            if (!std::isfinite(key.value) || key.value < 0.0f || !std::isfinite(key.inTangent) ||
                !std::isfinite(key.outTangent))
                reader.Fail("a finite value not below 0 with finite tangents");
        }
    }
}
