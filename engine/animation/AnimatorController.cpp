/*
 * Builds animator controllers from JSON and answers look-ups on them. Load finds the asset and
 * hands its document to Parse, which reads parameters and states before transitions, because
 * transitions refer to both by index. Parse ends by working out, for each state, which transitions
 * can leave it. The first problem found stops the parse with a logged error and a null result, so
 * a caller gets a whole controller or none. States and parameters are looked up by the hash of
 * their name, except in AddEvent, which compares the state names themselves.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Resources.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

// A linear scan. Parse refuses a second state with the same hash, so at most one can match.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const { return FindState(Animator::StringToHash(name)); }

// Probes from the id's home slot, one slot at a time and wrapping at the end, until it meets the
// id or a free slot. Nothing else ends the loop: it relies on Parse leaving at least one slot
// free.
int AnimatorController::FindParameter(int hash) const {
    // The table is empty when the document has no "parameters". Without this return the mask would
    // wrap round to the largest size_t and the loop would index an empty vector.
    if (m_ParameterSlots.empty()) return -1;
    const size_t mask = m_ParameterSlots.size() - 1;
    for (size_t i = SlotOf(hash, mask);; i = (i + 1) & mask) {
        const auto& [id, index] = m_ParameterSlots[i];
        if (index < 0) return -1;
        if (id == hash) return index;
    }
}

float AnimatorController::StateLength(const std::string& state) const {
    int i = FindState(state);
    return i < 0 ? 0.0f : m_States[static_cast<size_t>(i)].length;
}

namespace {

bool ParseType(const std::string& s, AnimatorController::ParameterType& t) {
    using P = AnimatorController::ParameterType;
    if (s == "Trigger") t = P::Trigger;
    else if (s == "Bool") t = P::Bool;
    else if (s == "Int") t = P::Int;
    else if (s == "Float") t = P::Float;
    else return false;
    return true;
}

// Names must match exactly, case included; an unknown one leaves m as it was.
bool ParseMode(const std::string& s, AnimatorController::ConditionMode& m) {
    using C = AnimatorController::ConditionMode;
    static const std::map<std::string, C> names = {{"If", C::If},         {"IfNot", C::IfNot},   {"Greater", C::Greater},
                                                   {"Less", C::Less},     {"Equals", C::Equals}, {"NotEqual", C::NotEqual}};
    auto it = names.find(s);
    if (it == names.end()) return false;
    m = it->second;
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& doc, const std::string& name) {
    auto fail = [&](const std::string& what) {
        Log::Error("Animator controller '" + name + "': " + what);
        return std::shared_ptr<const AnimatorController>();
    };
    if (!doc.is_object()) return fail("must be a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->m_Name = name;
    if (doc.contains("parameters")) {
        const auto& ps = doc["parameters"];
        if (!ps.is_object()) return fail("\"parameters\" must be an object of names to types");
        // items() walks the object in key order, so parameter indices follow the sorted names and
        // not their order in the asset.
        for (auto& [pname, spec] : ps.items()) {
            Parameter p;
            p.name = pname;
            p.hash = Animator::StringToHash(pname);
            // The type is the value itself or the "type" of its object form. Anything else becomes
            // an empty string, which ParseType refuses.
            std::string type = spec.is_string() ? spec.get<std::string>()
                                                : (spec.is_object() && spec.contains("type") && spec["type"].is_string()
                                                       ? spec["type"].get<std::string>()
                                                       : std::string());
            if (!ParseType(type, p.type)) return fail("parameter '" + pname + "' has no known type");
            if (spec.is_object() && spec.contains("default")) {
                const auto& d = spec["default"];
                // The default is held as a float whatever the parameter's type, so true becomes 1
                // and false 0.
                if (d.is_boolean()) p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                else if (d.is_number()) p.defaultValue = d.get<float>();
                else return fail("parameter '" + pname + "' has a default that is not a number");
            }
            c->m_Parameters.push_back(p);
        }
        // The size has to be a power of two for the mask to work as a wrap-around. Three
        // parameters need at least 6 slots and get 8; an empty "parameters" object gives a single
        // free slot.
        size_t size = 1;
        while (size < 2 * c->m_Parameters.size()) size *= 2;
        c->m_ParameterSlots.assign(size, {0, -1});
        for (size_t n = 0; n < c->m_Parameters.size(); ++n) {
            const int id = c->m_Parameters[n].hash;
            // Stops at a free slot or at one with the same id. In the second case the slot is left
            // alone, so a later parameter with an equal hash stays in m_Parameters but look-ups
            // give the earlier one.
            size_t i = SlotOf(id, size - 1);
            while (c->m_ParameterSlots[i].second >= 0 && c->m_ParameterSlots[i].first != id) i = (i + 1) & (size - 1);
            if (c->m_ParameterSlots[i].second < 0) c->m_ParameterSlots[i] = {id, static_cast<int>(n)};
        }
    }
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
        return fail("needs a non-empty \"states\" array");
    for (const auto& s : doc["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail("every state needs a \"name\"");
        State st;
        st.name = s["name"].get<std::string>();
        st.hash = Animator::StringToHash(st.name);
        // This compares hashes, so two different names that hash alike are refused too; FindState
        // could not tell them apart.
        if (c->FindState(st.hash) >= 0) return fail("state '" + st.name + "' is defined twice");
        std::string err;
        // Keys left out keep the State defaults: length 0, speed 1, no loop.
        if (s.contains("length") && (!JsonField<float>::Read(s["length"], st.length, err) || st.length < 0))
            return fail("state '" + st.name + "': bad length");
        if (s.contains("speed") && !JsonField<float>::Read(s["speed"], st.speed, err)) return fail("state '" + st.name + "': bad speed");
        if (s.contains("loop") && !JsonField<bool>::Read(s["loop"], st.loop, err)) return fail("state '" + st.name + "': bad loop");
        if (s.contains("behaviours")) {
            if (!s["behaviours"].is_array()) return fail("state '" + st.name + "': \"behaviours\" must be a list");
            for (const auto& b : s["behaviours"]) {
                Behaviour entry;
                if (b.is_string()) {
                    entry.name = b.get<std::string>();
                } else if (b.is_object() && b.contains("name") && b["name"].is_string() && (!b.contains("fields") || b["fields"].is_object())) {
                    entry.name = b["name"].get<std::string>();
                    if (b.contains("fields")) entry.fields = b["fields"];
                } else {
                    return fail("state '" + st.name + "': a behaviour is a name or {\"name\", \"fields\": {...}}");
                }
                // This instance only proves that the name is registered and the fields are
                // accepted, and is dropped at the end of the iteration. The controller keeps just
                // the name and fields. Behaviours must therefore be registered before a controller
                // that names them is parsed.
                auto check = StateMachineBehaviourRegistry::Create(entry.name);
                if (!check) return fail("state '" + st.name + "': unknown behaviour '" + entry.name + "'");
                if (!check->ReadFields(entry.fields, err)) return fail("state '" + st.name + "': behaviour '" + entry.name + "': " + err);
                st.behaviours.push_back(std::move(entry));
            }
        }
        if (s.contains("events")) {
            AnimationClip clip;
            // Wraps the list as a small clip document so that AnimationClip's own parser reads and
            // checks the events; only the events are taken from the result.
            nlohmann::json wrap = {{"events", s["events"]}};
            if (!AnimationClip::FromJson(wrap, clip, err)) return fail("state '" + st.name + "': " + err);
            st.events = std::move(clip.events);
        }
        c->m_States.push_back(std::move(st));
    }
    if (doc.contains("defaultState")) {
        if (!doc["defaultState"].is_string()) return fail("\"defaultState\" must be a state name");
        // Without this key m_DefaultState stays 0, the first state, which exists because an empty
        // list was refused above.
        c->m_DefaultState = c->FindState(doc["defaultState"].get<std::string>());
        if (c->m_DefaultState < 0) return fail("default state '" + doc["defaultState"].get<std::string>() + "' does not exist");
    }
    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) return fail("\"transitions\" must be an array");
        for (const auto& t : doc["transitions"]) {
            if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() || !t["to"].is_string())
                return fail("every transition needs \"from\" and \"to\" state names");
            Transition tr;
            const std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
            // -1 stands for any state here but is also FindState's answer for an unknown name, so
            // the check below has to look at the text of "from" as well. "Any" is a reserved word
            // in "from": a state of that name cannot be picked out there.
            tr.from = from == "Any" ? -1 : c->FindState(from);
            tr.to = c->FindState(to);
            if ((from != "Any" && tr.from < 0) || tr.to < 0) return fail("transition " + from + " -> " + to + " names an unknown state");
            std::string err;
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                if (!JsonField<float>::Read(t["exitTime"], tr.exitTime, err)) return fail("transition " + from + " -> " + to + ": bad exit time");
            }
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array()) return fail("transition " + from + " -> " + to + ": \"conditions\" must be an array");
                for (const auto& cj : t["conditions"]) {
                    if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string())
                        return fail("transition " + from + " -> " + to + ": a condition needs a \"parameter\"");
                    Condition cond;
                    // The name is resolved to an index once, here, so whoever evaluates the
                    // condition needs no look-up. The index stays right because m_Parameters does
                    // not change after this point.
                    cond.parameter = c->FindParameter(Animator::StringToHash(cj["parameter"].get<std::string>()));
                    if (cond.parameter < 0)
                        return fail("transition " + from + " -> " + to + ": unknown parameter '" + cj["parameter"].get<std::string>() + "'");
                    // A condition without a mode is read as "If".
                    std::string mode = cj.contains("mode") && cj["mode"].is_string() ? cj["mode"].get<std::string>() : "If";
                    if (!ParseMode(mode, cond.mode)) return fail("transition " + from + " -> " + to + ": unknown mode '" + mode + "'");
                    if (cj.contains("threshold") && !JsonField<float>::Read(cj["threshold"], cond.threshold, err))
                        return fail("transition " + from + " -> " + to + ": bad threshold");
                    tr.conditions.push_back(cond);
                }
            }
            // With no condition and no exit time, nothing would hold the transition back from
            // firing as soon as its state was entered.
            if (!tr.hasExitTime && tr.conditions.empty())
                return fail("transition " + from + " -> " + to + " has neither conditions nor an exit time");
            c->m_Transitions.push_back(std::move(tr));
        }
        // Any-state transitions are checked before the current state's own.
        std::stable_partition(c->m_Transitions.begin(), c->m_Transitions.end(), [](const Transition& t) { return t.from < 0; });
    }
    // Must follow the partition above, since it stores positions in m_Transitions. With states 0
    // to 2 and transitions any->0, 0->1 and 1->2 (timed), state 0 gets {1}, state 1 gets {0, 2}
    // and is timed, and state 2 gets {0}. Every state has an entry, even when the document has no
    // transitions, so ExitsFrom can index by state.
    c->m_ExitsFrom.resize(c->m_States.size());
    for (size_t i = 0; i < c->m_Transitions.size(); ++i) {
        const Transition& t = c->m_Transitions[i];
        for (size_t s = 0; s < c->m_States.size(); ++s) {
            const int state = static_cast<int>(s);
            // An any-state transition does not restart its own target.
            if (t.from != state && (t.from >= 0 || t.to == state)) continue;
            c->m_ExitsFrom[s].transitions.push_back(static_cast<int>(i));
            c->m_ExitsFrom[s].timed = c->m_ExitsFrom[s].timed || t.hasExitTime;
        }
    }
    return c;
}

bool AnimatorController::AddEvent(const std::string& stateName, AnimationEvent event) {
    for (State& s : m_States) {
        if (s.name != stateName) continue;
        // upper_bound finds the first event later than the new one, so an event with an equal time
        // goes after those already there. Added to times 0.1, 0.5 and 0.9, a new 0.5 lands at
        // index 2. The search relies on the list being in time order already.
        auto at = std::upper_bound(s.events.begin(), s.events.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
        s.events.insert(at, std::move(event));
        return true;
    }
    return false;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    // Weak pointers let callers share one controller while somebody holds it, without the cache
    // keeping it alive. Once the last holder lets go, the next Load reads the asset again.
    static std::map<std::string, std::weak_ptr<const AnimatorController>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto sp = it->second.lock()) return sp;
    if (!Resources::Exists(path)) {
        Log::Error("Animator controller '" + path + "' not found");
        return nullptr;
    }
    auto doc = Resources::LoadJson(path);
    if (!doc) return nullptr;
    auto c = Parse(*doc, path);
    // Failures are not cached, so a later call tries the path again.
    if (c) cache[path] = c;
    return c;
}

}  // namespace engine
