#pragma once
// The tuning of one AI racer: for each of six kinds of track object, the probability that the
// racer ignores such an object, and a curve over track progress 0..1 that scales it. Copied as a
// whole. In a boss race the getters give 0: the AI then ignores nothing by probability.
//
// The six kinds are listed once, in JETRACE_AI_IGNORE_KINDS; the fields, getters, the AI's
// offsets and the difficulty's differences are made from that list.
#include <array>

#include "data/cContentReader.h"
#include "engine/animation/AnimationCurve.h"

// X(Kind): the field stem of each kind, in the order of the AI's reset arguments.
#define JETRACE_AI_IGNORE_KINDS(X) \
    X(DestructibleHazard)          \
    X(IndestructibleHazard)        \
    X(SlowdownHazard)              \
    X(WobbleHazard)                \
    X(Reward)                      \
    X(Powerup)

enum class eAIIgnoreKind : int {
#define JETRACE_AI_KIND_ENUM(K) K,
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_ENUM)
#undef JETRACE_AI_KIND_ENUM
    COUNT
};
inline constexpr int AI_IGNORE_KIND_COUNT = static_cast<int>(eAIIgnoreKind::COUNT);
// "DestructibleHazard" ... "Powerup".
const char* AIIgnoreKindName(eAIIgnoreKind kind);

struct sAIData {
#define JETRACE_AI_KIND_FIELDS(K) float m_f##K##IgnoreProbability = 0;
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_FIELDS)
#undef JETRACE_AI_KIND_FIELDS
#define JETRACE_AI_KIND_CURVES(K) engine::AnimationCurve m_##K##IgnoreVariation;
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_CURVES)
#undef JETRACE_AI_KIND_CURVES

    // The field, or 0 while a boss race is active.
#define JETRACE_AI_KIND_GETTERS(K) \
    float Get##K##IgnoreProbability() const { return GetIgnoreProbability(eAIIgnoreKind::K); }
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_GETTERS)
#undef JETRACE_AI_KIND_GETTERS

    // Same probabilities and curves (keys and wrap modes).
    bool operator==(const sAIData& other) const;

    // The stored probability of a kind (no boss-race rule).
    float& Probability(eAIIgnoreKind kind);
    float Probability(eAIIgnoreKind kind) const { return const_cast<sAIData*>(this)->Probability(kind); }
    // The probability of a kind, 0 while a boss race is active.
    float GetIgnoreProbability(eAIIgnoreKind kind) const;
    engine::AnimationCurve& Variation(eAIIgnoreKind kind);
    const engine::AnimationCurve& Variation(eAIIgnoreKind kind) const { return const_cast<sAIData*>(this)->Variation(kind); }
    // The curve of a kind has keys (a curve without keys is missing data).
    bool HasVariation(eAIIgnoreKind kind) const { return !Variation(kind).keys().empty(); }

    // Content: the twelve fields by name; probabilities in [0, 1], every curve keyed with times
    // in [0, 1] and finite values not below 0.
    void Read(cContentReader& reader, const nlohmann::json& j);
    void Validate(cContentReader& reader) const;
};

template <>
struct cContentField<sAIData> {
    static void Read(cContentReader& reader, const nlohmann::json& j, sAIData& out) { out.Read(reader, j); }
};
