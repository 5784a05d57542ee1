#pragma once
// A clip as data: its name, length, wrap mode and the events it raises at given times.
//
//   {"name": "Pop", "length": 0.5, "wrapMode": "Once",
//    "events": [{"time": 0.25, "function": "OnPopped", "string": "", "float": 0, "int": 0}]}
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"

namespace engine {

// A named method call at a time of a clip (see AnimationEventRegistry for receivers).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

enum class ClipWrapMode { Once, Loop, PingPong, ClampForever };

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    ClipWrapMode wrapMode = ClipWrapMode::Once;
    std::vector<AnimationEvent> events;  // sorted by time

    // Reads a clip; false with `err` on a malformed entry.
    static bool FromJson(const nlohmann::json& j, AnimationClip& out, std::string& err);
};

template <>
struct EnumNames<ClipWrapMode> {
    static constexpr EnumEntry<ClipWrapMode> entries[] = {{ClipWrapMode::Once, "Once"},
                                                           {ClipWrapMode::Loop, "Loop"},
                                                           {ClipWrapMode::PingPong, "PingPong"},
                                                           {ClipWrapMode::ClampForever, "ClampForever"}};
};

template <>
struct JsonField<AnimationClip> {
    static bool Read(const nlohmann::json& j, AnimationClip& out, std::string& err) { return AnimationClip::FromJson(j, out, err); }
};

}  // namespace engine
