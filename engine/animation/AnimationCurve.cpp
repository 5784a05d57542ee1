/*
 * Evaluates keyframed curves and converts them from and to JSON. Evaluation relies on m_Keys being
 * sorted by time, which the constructor, AddKey and FromJson each establish before they call
 * KeysChanged. That call refreshes the stored segment of a simple two-key curve, so new code that
 * alters the keys must call it too, or Evaluate would answer from old values. Other curves and
 * times take the longer path: wrap the time into the key range, find the keys around it and blend
 * between them.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The stable sort leaves keys of equal time in the order given, which decides the values on the
// two sides of a jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    KeysChanged();
}

void AnimationCurve::KeysChanged() {
    m_bPlain = false;
    if (m_Keys.size() != 2) return;
    const Keyframe& k0 = m_Keys[0];
    const Keyframe& k1 = m_Keys[1];
    const float dt = k1.time - k0.time;
    // The negated test also turns away a dt that is not a number. Infinite tangents mark a step,
    // which only the general path in Evaluate handles.
    if (!(dt > 0.0f) || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return;
    m_bPlain = true;
    // Tangents are slopes per unit of time, while Hermite works on a segment from 0 to 1: a slope
    // of 2 over a dt of 0.5 is stored as 1.
    m_Plain = {k0.time, k1.time, dt, k0.value, k1.value, k0.outTangent * dt, k1.inTangent * dt};
}

// From (0, 0) to (2, 1) both inner tangents are 0.5, which makes the cubic a straight line. Equal
// times get slope 0 instead of a division by zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

// Flat tangents leave 3s^2 - 2s^3 of the way from v0 to v1: a quarter into the segment, about
// 0.156 of it is covered.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // upper_bound places the key after those of equal time, as the constructor's stable sort
    // would.
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_Keys.insert(it, key);
    KeysChanged();
}

namespace {

float Wrap(float t, float start, float end, WrapMode mode) {
    float len = end - start;
    // Without a length the modes below would divide by zero. Evaluate turns the returned start
    // into the last key's value.
    if (len <= 0.0f) return start;
    float local = t - start;
    switch (mode) {
        // floor rounds down, so times before the start wrap too: with start 0 and len 2, -0.5
        // becomes -0.5 + 2 = 1.5.
        case WrapMode::Loop: local = local - std::floor(local / len) * len; break;
        case WrapMode::PingPong: {
            // A full cycle is there and back, twice len. With start 0 and len 2, time 5 gives
            // period 1 and stays 1, while time 3 gives 3 and is mirrored to 1.
            float period = local - std::floor(local / (2 * len)) * (2 * len);
            local = period <= len ? period : 2 * len - period;
            break;
        }
        case WrapMode::Clamp: local = std::clamp(local, 0.0f, len); break;
    }
    return start + local;
}

bool ParseWrap(const nlohmann::json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (s == "Clamp" || s == "Once" || s == "ClampForever" || s == "Default") out = WrapMode::Clamp;
    else if (s == "Loop") out = WrapMode::Loop;
    else if (s == "PingPong") out = WrapMode::PingPong;
    else return false;
    return true;
}

const char* WrapName(WrapMode m) {
    switch (m) {
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::Clamp: break;
    }
    return "Clamp";
}

}  // namespace

namespace {

// The cubic Hermite point at `s` of a segment whose tangents are scaled to its length.
float Hermite(float s, float v0, float m0, float v1, float m1) {
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * v1 + (s3 - s2) * m1;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    // On a plain two-key curve's segment (its end excluded) the general path below takes no
    // wrap and no early return, and works out the same terms.
    if (m_bPlain && time >= m_Plain.t0 && time < m_Plain.t1)
        return Hermite((time - m_Plain.t0) / m_Plain.dt, m_Plain.v0, m_Plain.m0, m_Plain.v1, m_Plain.m1);
    if (m_Keys.empty()) return 0.0f;
    if (m_Keys.size() == 1) return m_Keys[0].value;
    const float start = m_Keys.front().time, end = m_Keys.back().time;
    // A time exactly at the end is not wrapped: looping over 0 to 2, time 2 gives the last key's
    // value, but time 4 wraps to 0.
    if (time < start) time = Wrap(time, start, end, preWrapMode);
    else if (time > end) time = Wrap(time, start, end, postWrapMode);
    if (time < start) return m_Keys.front().value;
    if (!(time < end)) return m_Keys.back().value;  // at the last key or after it, and not a number
    // The segment's end key is the first after `time`; the first key is not and the last is, so
    // only the keys between are searched (none for a curve of two keys).
    auto it = std::upper_bound(m_Keys.begin() + 1, m_Keys.end() - 1, time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Here k0.time <= time < k1.time, so among keys sharing a time the last one starts the
    // segment.
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped key
    return Hermite((time - k0.time) / dt, k0.value, k0.outTangent * dt, k1.value, k1.inTangent * dt);
}

// Takes either a bare array of keys or an object with "keys". Everything is built in a local
// curve, so `out` is unchanged on failure.
bool AnimationCurve::FromJson(const nlohmann::json& j, AnimationCurve& out, std::string& error) {
    const nlohmann::json* keys = &j;
    AnimationCurve result;
    if (j.is_object()) {
        if (!j.contains("keys")) {
            error = "a curve needs \"keys\"";
            return false;
        }
        keys = &j["keys"];
        if (j.contains("preWrapMode") && !ParseWrap(j["preWrapMode"], result.preWrapMode)) {
            error = "unknown preWrapMode " + j["preWrapMode"].dump();
            return false;
        }
        if (j.contains("postWrapMode") && !ParseWrap(j["postWrapMode"], result.postWrapMode)) {
            error = "unknown postWrapMode " + j["postWrapMode"].dump();
            return false;
        }
    }
    if (!keys->is_array()) {
        error = "curve keys must be an array";
        return false;
    }
    std::vector<Keyframe> list;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        Keyframe key;
        // An absent optional field keeps its default of 0, but one that is present and not a
        // number fails the key.
        auto num = [&](const char* name, float& field, bool required) {
            if (!k.contains(name)) return !required;
            if (!k[name].is_number()) return false;
            field = k[name].get<float>();
            return true;
        };
        // [0.5, 1] sets time and value and leaves both tangents 0. Arrays of other sizes fall
        // through to the error below.
        if (k.is_array() && k.size() >= 2 && k.size() <= 4) {  // compact [time, value, in, out]
            float* f[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
            for (size_t n = 0; n < k.size(); ++n) {
                if (!k[n].is_number()) {
                    error = "key " + std::to_string(i) + " must hold numbers";
                    return false;
                }
                *f[n] = k[n].get<float>();
            }
        } else if (!k.is_object() || !num("time", key.time, true) || !num("value", key.value, true) ||
                   !num("inTangent", key.inTangent, false) || !num("outTangent", key.outTangent, false)) {
            error = "key " + std::to_string(i) + " needs numeric time and value";
            return false;
        }
        list.push_back(key);
    }
    // The keys go straight into `result`, which already holds the parsed wrap modes, so the
    // constructor's sort and refresh are repeated here.
    result.m_Keys = std::move(list);
    std::stable_sort(result.m_Keys.begin(), result.m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    result.KeysChanged();
    out = std::move(result);
    return true;
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& k : m_Keys)
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return {{"keys", keys}, {"preWrapMode", WrapName(preWrapMode)}, {"postWrapMode", WrapName(postWrapMode)}};
}

}  // namespace engine
