/*
 * Builds a clip from a JSON object, checking the values as it goes and leaving the events sorted
 * by time. The player's AddEvent relies on that order for its binary search.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

bool AnimationClip::FromJson(const nlohmann::json& j, AnimationClip& out, std::string& err) {
    if (!j.is_object()) {
        err = "a clip must be an object";
        return false;
    }
    // Filled locally and moved to out at the very end, so on failure the caller's clip is
    // untouched and err tells why. Absent keys keep the member defaults.
    AnimationClip c;
    if (j.contains("name") && !JsonField<std::string>::Read(j["name"], c.name, err)) return false;
    if (j.contains("length") && !JsonField<float>::Read(j["length"], c.length, err)) return false;
    // Zero passes: such a clip ends on its first step when it runs once, and the player does not
    // repeat its events.
    if (c.length < 0) {
        err = "a clip length cannot be negative";
        return false;
    }
    if (j.contains("wrapMode") && !JsonField<ClipWrapMode>::Read(j["wrapMode"], c.wrapMode, err)) return false;
    if (j.contains("events")) {
        const auto& list = j["events"];
        if (!list.is_array()) {
            err = "\"events\" must be an array";
            return false;
        }
        for (const auto& e : list) {
            // One bad event rejects the whole clip.
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
                err = "an event needs a \"function\" name";
                return false;
            }
            AnimationEvent ev;
            ev.functionName = e["function"].get<std::string>();
            if (e.contains("time") && !JsonField<float>::Read(e["time"], ev.time, err)) return false;
            if (e.contains("string") && !JsonField<std::string>::Read(e["string"], ev.stringParameter, err)) return false;
            if (e.contains("float") && !JsonField<float>::Read(e["float"], ev.floatParameter, err)) return false;
            if (e.contains("int") && !JsonField<int>::Read(e["int"], ev.intParameter, err)) return false;
            c.events.push_back(std::move(ev));
        }
        // Stable, so events at equal times keep their file order: 0.5, 0.2, 0.5 becomes 0.2 and
        // then both 0.5 events as listed.
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    out = std::move(c);
    return true;
}

}  // namespace engine
