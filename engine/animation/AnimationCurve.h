#pragma once
// Keyframed curves with Hermite interpolation between keys (in and out tangents)
// and wrap modes before the first and after the last key.
//
// JSON form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...],
//             "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// (wrap modes: "Clamp" (also "Once", "ClampForever", "Default"), "Loop", "PingPong").
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/FieldTable.h"

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // An empty curve evaluates to 0.
    float Evaluate(float time) const;
    void AddKey(Keyframe key);  // kept sorted by time
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    int length() const { return static_cast<int>(m_Keys.size()); }
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // False (with `error` naming what is wrong) when the JSON form is malformed.
    static bool FromJson(const nlohmann::json& j, AnimationCurve& out, std::string& error);
    nlohmann::json ToJson() const;

private:
    // Works out the plain segment below after the keys changed.
    void KeysChanged();

    std::vector<Keyframe> m_Keys;
    // A curve of two keys with a length above 0 and finite tangents (most curves) keeps its one
    // segment's terms, worked out with the operations Evaluate uses, so that a time on the
    // segment needs no search and no checks: the same values, bit for bit.
    struct PlainSegment {
        float t0 = 0, t1 = 0, dt = 0, v0 = 0, v1 = 0, m0 = 0, m1 = 0;
    };
    bool m_bPlain = false;
    PlainSegment m_Plain;
};

template <>
struct JsonField<AnimationCurve> {
    static bool Read(const nlohmann::json& j, AnimationCurve& out, std::string& err) {
        return AnimationCurve::FromJson(j, out, err);
    }
};

}  // namespace engine
