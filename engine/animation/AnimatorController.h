#pragma once
// An animator controller as data: parameters, states with clip lengths, behaviours and
// events, and transitions on triggers, parameters and exit times. Loaded from the assets
// ("Animators/Page" is assets/Animators/Page.json):
//
//   {"parameters": {"TransitionIn": "Trigger", "Speed": {"type": "Float", "default": 1}},
//    "defaultState": "Hidden",
//    "states": [{"name": "Hidden", "length": 0, "loop": true, "speed": 1,
//                "behaviours": ["cPageStaticOff", {"name": "cAttachToIsland", "fields": {"m_bForce": true}}],
//                "events": [{"time": 0.1, "function": "OnHalfway"}]}, ...],
//    "transitions": [{"from": "Hidden", "to": "In", "conditions": [{"parameter": "TransitionIn", "mode": "If"}]},
//                    {"from": "In", "to": "Shown", "exitTime": 1.0},
//                    {"from": "Any", "to": "Hidden", "conditions": [{"parameter": "Reset", "mode": "If"}]}]}
//
// Parameter types: Trigger, Bool, Int, Float. Condition modes: If, IfNot (triggers and
// bools), Greater, Less, Equals, NotEqual (numbers, with "threshold"). A transition fires
// when all its conditions hold and, with an exit time, once the state's normalized time
// reached it; "Any" transitions are checked first. Transitions are instant.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool, Int, Float };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Trigger;
        float defaultValue = 0;  // bools and triggers: 0 or 1
    };
    // A behaviour named on a state, with the field values the state gives it.
    struct Behaviour {
        std::string name;
        nlohmann::json fields = nlohmann::json::object();
    };
    struct State {
        std::string name;
        int hash = 0;
        float length = 0;  // seconds at speed 1
        float speed = 1;
        bool loop = false;
        std::vector<Behaviour> behaviours;
        std::vector<AnimationEvent> events;
    };
    struct Condition {
        int parameter = -1;  // index into parameters
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1;  // state index; -1 for any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };

    const std::string& name() const { return m_Name; }
    const std::vector<Parameter>& parameters() const { return m_Parameters; }
    const std::vector<State>& states() const { return m_States; }
    const std::vector<Transition>& transitions() const { return m_Transitions; }
    // The transitions that can leave a state: indices into transitions() in the order they are
    // checked, and whether any of them waits for an exit time.
    struct Exits {
        std::vector<int> transitions;
        bool timed = false;
    };
    const Exits& ExitsFrom(int state) const { return m_ExitsFrom[static_cast<size_t>(state)]; }
    int defaultState() const { return m_DefaultState; }
    int FindState(int hash) const;
    int FindState(const std::string& name) const;
    // The index of the first parameter with the id; -1 when there is none.
    int FindParameter(int hash) const;
    // Length of the named state's clip; 0 when there is no such state.
    float StateLength(const std::string& state) const;

    // Adds an event to the named state's clip (kept in time order); false for an unknown state.
    bool AddEvent(const std::string& stateName, AnimationEvent event);

    // Parses a controller; null and an error line (naming `name`) when it is malformed.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& doc, const std::string& name);
    // From the assets (cached by path); null and an error line when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);

private:
    std::string m_Name;
    std::vector<Parameter> m_Parameters;
    // The parameters' indices by id, for the animators that set parameters by id every frame:
    // an open-addressed table of {id, index} slots (index -1 for a free one), a power of two in
    // size and at least twice the count, so that a look-up mostly reads one slot. Of parameters
    // with the same id the first is kept.
    std::vector<std::pair<int, int>> m_ParameterSlots;
    static size_t SlotOf(int id, size_t mask) {
        const auto h = static_cast<uint32_t>(id);
        return (h ^ (h >> 16)) & mask;
    }
    std::vector<State> m_States;
    std::vector<Transition> m_Transitions;
    std::vector<Exits> m_ExitsFrom;  // by state
    int m_DefaultState = 0;
};

}  // namespace engine
