#pragma once
// Touches read through the studio's Android input agent, which keeps several samples per
// finger between two frames ("back" samples) where the per-frame touch list keeps one.
//
// The class binds to an agent on first use: the activity's own (its field "mInputAgent"),
// or, when the activity has none, a substitute built around Mimic, a Java proxy that
// answers from the engine's touch list (no back samples). The method and field ids and
// the argument arrays are prepared once; each request is then a fixed number of raw
// bridge calls without allocation.
//
// When neither agent can be bound, that is logged once and the class reads as having no
// touches; Update does nothing. The binding is dropped when the engine world is reset
// (the Java runtime starts again then).
//
// Main thread only: the argument arrays are shared.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "core/input/ConciseTouch.h"
#include "engine/java/JavaBoundMethod.h"
#include "engine/java/JavaFieldID.h"
#include "engine/java/JavaMethodID.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaValue.h"

namespace Brakken {

class SubFrameInput {
public:
    SubFrameInput() = delete;

    static constexpr const char* AgentFieldName = "mInputAgent";
    static constexpr const char* SubstituteClassName = "com.brakken.inputagent.AgentSubstitute";
    static constexpr const char* MimicInterfaceName = "com.brakken.inputagent.AgentMimic";

    // The agent's number of fingers down (0 without an agent).
    static int touchCount();
    // The number of older samples of finger `index` kept since the last update.
    static int GetBackTouchCount(int index);
    // Sample `backIndex` of finger `index` (0 the newest), position in pixels.
    static ConciseTouch GetTouch(int index, int backIndex);
    // Once per frame: hands the agent the engine's multi-touch flag.
    static void Update();

    // Whether an agent is bound (binding first when that was not tried yet).
    static bool IsBound();
    // Whether the bound agent is the substitute around Mimic.
    static bool UsesSubstitute();
    // Forgets the binding; the next use binds again (a world reset does this).
    static void Unbind();

    // The Java side of the substitute agent: answers from the engine's touch list.
    class Mimic : public engine::JavaProxy {
    public:
        Mimic() : JavaProxy(MimicInterfaceName) {}
        engine::JavaValue Invoke(const std::string& method, std::span<const engine::JavaValue> args) override;

        int touchCount();
        int backTouchCount(int index);
        // Loads the engine's touch `index` into the agent's sample fields (the back index is ignored).
        void readTouch(int index, int backIndex);
        void update(bool multiTouchEnabled);
    };

private:
    static bool EnsureBound();
    static bool Bind();

    static engine::JavaObject inputAgent;
    static std::array<engine::JavaValue, 0> noJArgs;
    static std::array<engine::JavaValue, 1> oneJArgs;
    static std::array<engine::JavaValue, 2> twoJArgs;
    static engine::JavaMethodID countMethod, backCountMethod, readMethod, updateMethod;
    static engine::JavaBoundMethod updateCall;  // the per-frame call, resolved once
    static engine::JavaFieldID fingerIdField, deltaTimeField, positionXField, positionYField, touchPhaseField;

    enum class BindState { NotTried, Bound, Failed };
    static BindState s_State;
    static bool s_Substitute;
    static std::shared_ptr<Mimic> s_Mimic;
};

}  // namespace Brakken
