#pragma once
// The animator: runs an AnimatorController's state machine on its object. Each update
// (once per frame while the component is enabled, in the frame's update phase) it enters
// the default state if none is current, takes at most one transition whose conditions
// hold (consuming the triggers it tested), advances the state's time, raises the state's
// clip events and calls the state's behaviours. With the update mode UnscaledTime the
// state time follows real time, so animations run while the game is paused.
//
// Disabling the animator keeps its state and parameters; re-enabling goes on from there.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"

namespace engine {

class StateMachineBehaviour;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0;  // time in the state / clip length (grows past 1 in loops)
    float length = 0;          // clip length in seconds
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    enum class UpdateMode { Normal, AnimatePhysics, UnscaledTime };

    // The id of a state or parameter name.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return m_Controller; }
    // Assigning a controller resets the state machine to its default state and the
    // parameters to their defaults, and makes the state behaviours.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    UpdateMode updateMode() const { return m_UpdateMode; }
    void setUpdateMode(UpdateMode mode) { m_UpdateMode = mode; }
    float speed() const { return m_Speed; }
    void setSpeed(float s) { m_Speed = s; }

    void SetTrigger(int id);
    void SetTrigger(const std::string& name) { SetTriggerNamed(name, true); }
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name) { SetTriggerNamed(name, false); }
    bool GetTrigger(int id) const { return GetValue(id) != 0; }
    void SetBool(int id, bool v) { SetValue(id, v ? 1.0f : 0.0f, nullptr); }
    void SetBool(const std::string& name, bool v) { SetValue(StringToHash(name), v ? 1.0f : 0.0f, &name); }
    bool GetBool(int id) const { return GetValue(id) != 0; }
    void SetInteger(int id, int v) { SetValue(id, static_cast<float>(v), nullptr); }
    void SetInteger(const std::string& name, int v) { SetValue(StringToHash(name), static_cast<float>(v), &name); }
    int GetInteger(int id) const { return static_cast<int>(GetValue(id)); }
    void SetFloat(int id, float v) { SetValue(id, v, nullptr); }
    void SetFloat(const std::string& name, float v) { SetValue(StringToHash(name), v, &name); }
    float GetFloat(int id) const { return GetValue(id); }
    bool HasParameter(int id) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    bool HasState(int layerIndex, int stateHash) const;
    // Switches to the state at once (exit and enter callbacks run).
    void Play(const std::string& state, int layerIndex = 0, float normalizedTime = 0);
    void Play(int stateHash, int layerIndex = 0, float normalizedTime = 0);
    // Back to the default state (not yet entered) and the parameters' defaults.
    void Rebind();

    // One animator update by `deltaSeconds` (Update calls it with the frame's time).
    void Step(float deltaSeconds);

    void Update() override;
    Animator();
    ~Animator() override;

    static void DeclareFields(FieldTable<Animator>& f);

private:
    void SetTriggerNamed(const std::string& name, bool on);
    void SetValue(int id, float v, const std::string* name);
    float GetValue(int id) const;
    bool Alive(const ObjectRef<Animator>& self) const;
    // The first of the current state's exits whose exit time and conditions hold.
    const AnimatorController::Transition* ReadyTransition(const AnimatorController::Exits& exits);
    // Consumes the transition's triggers and moves to its state.
    void Take(const AnimatorController::Transition& t, const ObjectRef<Animator>& self);
    void Enter(int state, float normalizedTime, const ObjectRef<Animator>& self);
    void Exit(const ObjectRef<Animator>& self);
    void RaiseEvents(float from, float to);
    // The state's time moves on by the frame's time (speeds applied; never back).
    void Advance(const AnimatorController::State& st, float dt);
    AnimatorStateInfo InfoOf(int state) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    UpdateMode m_UpdateMode = UpdateMode::Normal;
    float m_Speed = 1.0f;
    std::vector<float> m_Values;
    unsigned m_ValuesVersion = 0;  // counts the writes to m_Values
    // The state and values with which no transition was ready, in a state whose transitions
    // wait for no exit time: nothing is ready until either changes.
    int m_QuietState = -1;
    unsigned m_QuietVersion = 0;
    int m_State = -1;       // current state index; -1 before the default state is entered
    float m_Time = 0;       // seconds in the current state (speed applied)
    bool m_FreshState = false;  // events at time 0 of a just-entered state are still due
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> m_Behaviours;
};

template <>
struct EnumNames<Animator::UpdateMode> {
    static constexpr EnumEntry<Animator::UpdateMode> entries[] = {{Animator::UpdateMode::Normal, "Normal"},
                                                                   {Animator::UpdateMode::AnimatePhysics, "AnimatePhysics"},
                                                                   {Animator::UpdateMode::UnscaledTime, "UnscaledTime"}};
};

}  // namespace engine
