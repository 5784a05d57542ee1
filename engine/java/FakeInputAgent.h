#pragma once
// The studio's Android input agent, as Java classes of the stand-in runtime:
//
//   com.brakken.inputagent.InputAgent       the agent the activity keeps in "mInputAgent"
//   com.brakken.inputagent.AgentSubstitute  static build(AgentMimic) -> an agent that asks the mimic
//   com.brakken.inputagent.AgentMimic       the interface a substitute's mimic implements
//
// Each agent has touchCount "()I", backTouchCount "(I)I", readTouch "(II)V",
// update "(Z)V" and the sample fields fingerId "I", deltaTime "F", position_x "F",
// position_y "F" (fractions of the screen width and height) and touchPhase "I"
// (Began 0, Moved 1, Stationary 2, Ended 3, Canceled 4).
//
// The activity's agent reads the frame's touches from engine::Input, so tests and
// the scripted player drive it through InputInjector: several moves of a finger
// queued for one frame are that frame's back samples (back index 0 is the newest,
// the touch itself). After update(false) it reports at most one finger.
#include "engine/java/JavaObject.h"

namespace engine {

class FakeInputAgent {
public:
    static constexpr const char* AgentClass = "com.brakken.inputagent.InputAgent";
    static constexpr const char* SubstituteClass = "com.brakken.inputagent.AgentSubstitute";
    static constexpr const char* MimicInterface = "com.brakken.inputagent.AgentMimic";

    // (Re)defines the three classes; the runtime does it at its start.
    static void Install();
    // A new agent of the activity's kind.
    static JavaObject Create();

    // What the agents were told: update calls since Install, and the last multi-touch flag.
    static int UpdateCount();
    static bool LastMultiTouchFlag();
};

}  // namespace engine
