/*
 * Turns touch requests into raw Java calls and the agent's answers into pixel samples. Public
 * calls first pass through EnsureBound, which runs Bind once and remembers the outcome, so the ids
 * and the agent reference are either all set or not used. A sample travels through the agent's own
 * fields: readTouch loads them, then GetTouch copies them out and scales them. With the substitute
 * agent, the request is answered by Mimic, which writes those same fields from the engine's touch
 * list. Unbind returns the shared static state to its starting point.
 */
#include "core/input/SubFrameInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/utilities/Log.h"
#include "engine/device/Screen.h"
#include "engine/objects/World.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaNative.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"

namespace Brakken {

using engine::JavaNative;
using engine::JavaValue;

engine::JavaObject SubFrameInput::inputAgent;
std::array<engine::JavaValue, 0> SubFrameInput::noJArgs;
std::array<engine::JavaValue, 1> SubFrameInput::oneJArgs;
std::array<engine::JavaValue, 2> SubFrameInput::twoJArgs;
engine::JavaMethodID SubFrameInput::countMethod, SubFrameInput::backCountMethod, SubFrameInput::readMethod,
    SubFrameInput::updateMethod;
engine::JavaBoundMethod SubFrameInput::updateCall;
engine::JavaFieldID SubFrameInput::fingerIdField, SubFrameInput::deltaTimeField, SubFrameInput::positionXField,
    SubFrameInput::positionYField, SubFrameInput::touchPhaseField;
SubFrameInput::BindState SubFrameInput::s_State = SubFrameInput::BindState::NotTried;
bool SubFrameInput::s_Substitute = false;
std::shared_ptr<SubFrameInput::Mimic> SubFrameInput::s_Mimic;

namespace {

// The value is of no interest; its initializer registers the reset hook during static
// initialization. Without it, ids and references from the ended Java runtime would still count as
// bound.
[[maybe_unused]] const bool g_ResetHook = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { SubFrameInput::Unbind(); });
    return true;
}();

// An exception an agent call left pending would otherwise be reported by every later call.
void ClearPending() {
    if (JavaNative::ExceptionCheck()) JavaNative::ExceptionDescribe();
}

// A code outside Began to Canceled becomes Canceled, so an unexpected number from Java ends a
// press instead of being cast to a value the enum lacks.
engine::TouchPhase PhaseFromCode(int code) {
    if (code < static_cast<int>(engine::TouchPhase::Began) || code > static_cast<int>(engine::TouchPhase::Canceled))
        return engine::TouchPhase::Canceled;
    return static_cast<engine::TouchPhase>(code);
}

// The floor of 1 keeps the divisions in Mimic::readTouch defined when the screen size is reported
// as zero.
float ScreenWidth() { return static_cast<float>(std::max(1, engine::Screen::width())); }
float ScreenHeight() { return static_cast<float>(std::max(1, engine::Screen::height())); }

}  // namespace

// A failed attempt is remembered too, so an app without an agent does not repeat the Java lookups
// and the log line on each request. Bind may call Unbind, which sets NotTried, but the assignment
// here comes after Bind returns, and the state ends as Failed.
bool SubFrameInput::EnsureBound() {
    if (s_State == BindState::NotTried) s_State = Bind() ? BindState::Bound : BindState::Failed;
    return s_State == BindState::Bound;
}

bool SubFrameInput::Bind() {
    engine::JavaObject agent;
    bool substitute = false;
    try {
        agent = BrakkenApp_AndroidJava::GetCurrentActivity().Get<engine::JavaObject>(AgentFieldName);
    } catch (const engine::JavaException&) {
        // The activity keeps no agent: build the substitute around the mimic.
        try {
            auto mimic = std::make_shared<Mimic>();
            agent = engine::JavaClass(SubstituteClassName)
                        .CallStatic<engine::JavaObject>("build", std::static_pointer_cast<engine::JavaProxy>(mimic));
            // Held here so that the C++ side of the proxy has an owner for as long as the binding
            // lasts.
            s_Mimic = mimic;
            substitute = true;
        } catch (const engine::JavaException& e) {
            engine::Log::Error(std::string("SubFrameInput: no input agent could be bound, touches are not read (") +
                               e.what() + ")");
            return false;
        }
    }
    if (!agent) {
        engine::Log::Error("SubFrameInput: no input agent could be bound, touches are not read (the agent is null)");
        return false;
    }

    engine::JavaClass cls = JavaNative::GetObjectClass(agent);
    countMethod = JavaNative::GetMethodID(cls, "touchCount", "()I");
    backCountMethod = JavaNative::GetMethodID(cls, "backTouchCount", "(I)I");
    readMethod = JavaNative::GetMethodID(cls, "readTouch", "(II)V");
    updateMethod = JavaNative::GetMethodID(cls, "update", "(Z)V");
    fingerIdField = JavaNative::GetFieldID(cls, "fingerId", "I");
    deltaTimeField = JavaNative::GetFieldID(cls, "deltaTime", "F");
    positionXField = JavaNative::GetFieldID(cls, "position_x", "F");
    positionYField = JavaNative::GetFieldID(cls, "position_y", "F");
    touchPhaseField = JavaNative::GetFieldID(cls, "touchPhase", "I");
    if (!countMethod || !backCountMethod || !readMethod || !updateMethod || !fingerIdField || !deltaTimeField ||
        !positionXField || !positionYField || !touchPhaseField) {
        // In JNI a failed lookup leaves a Java error pending, which has to be cleared before
        // further Java calls are made.
        JavaNative::ExceptionClear();
        engine::Log::Error("SubFrameInput: no input agent could be bound, touches are not read (the agent " +
                           cls.name() + " lacks a member)");
        Unbind();
        return false;
    }
    // Stored only after the ids are known to be complete, so a non-null inputAgent means the field
    // ids can be used; Mimic::readTouch relies on this.
    inputAgent = agent;
    updateCall = engine::JavaBoundMethod(agent, updateMethod);
    s_Substitute = substitute;
    if (!substitute) s_Mimic.reset();
    return true;
}

bool SubFrameInput::IsBound() { return EnsureBound(); }
bool SubFrameInput::UsesSubstitute() { return EnsureBound() && s_Substitute; }

// Leaves NotTried rather than Failed, so a binding that failed earlier gets another attempt as
// well.
void SubFrameInput::Unbind() {
    inputAgent = engine::JavaObject();
    countMethod = backCountMethod = readMethod = updateMethod = engine::JavaMethodID();
    updateCall = engine::JavaBoundMethod();
    fingerIdField = deltaTimeField = positionXField = positionYField = touchPhaseField = engine::JavaFieldID();
    oneJArgs.fill(JavaValue());
    twoJArgs.fill(JavaValue());
    s_Mimic.reset();
    s_Substitute = false;
    s_State = BindState::NotTried;
}

int SubFrameInput::touchCount() {
    if (!EnsureBound()) return 0;
    int n = JavaNative::CallIntMethod(inputAgent, countMethod, noJArgs);
    ClearPending();
    return n;
}

int SubFrameInput::GetBackTouchCount(int index) {
    if (!EnsureBound()) return 0;
    oneJArgs[0] = JavaValue(static_cast<int32_t>(index));
    int n = JavaNative::CallIntMethod(inputAgent, backCountMethod, oneJArgs);
    ClearPending();
    return n;
}

// Unbound, the caller gets the default sample: finger -1, phase Canceled, position zero.
ConciseTouch SubFrameInput::GetTouch(int index, int backIndex) {
    ConciseTouch t;
    if (!EnsureBound()) return t;
    twoJArgs[0] = JavaValue(static_cast<int32_t>(index));
    twoJArgs[1] = JavaValue(static_cast<int32_t>(backIndex));
    // Must come before the field reads. The agent has one set of sample fields, so the next
    // readTouch overwrites them, which is why the sample is copied out here.
    JavaNative::CallVoidMethod(inputAgent, readMethod, twoJArgs);
    ClearPending();
    t.fingerId = JavaNative::GetIntField(inputAgent, fingerIdField);
    t.phase = PhaseFromCode(JavaNative::GetIntField(inputAgent, touchPhaseField));
    t.deltaTime = JavaNative::GetFloatField(inputAgent, deltaTimeField);
    const float x = JavaNative::GetFloatField(inputAgent, positionXField);
    const float y = JavaNative::GetFloatField(inputAgent, positionYField);
    // The agent's coordinates are fractions of the screen: x 0.5 on a screen 1080 pixels wide
    // becomes 540.
    t.position = engine::Vector2(x * ScreenWidth(), y * ScreenHeight());
    ClearPending();
    return t;
}

void SubFrameInput::Update() {
    if (!EnsureBound()) return;
    oneJArgs[0] = JavaValue(engine::Input::multiTouchEnabled());
    updateCall.Call(oneJArgs);
    ClearPending();
}

// ---- Mimic ----

engine::JavaValue SubFrameInput::Mimic::Invoke(const std::string& method, std::span<const engine::JavaValue> args) {
    // Calls are matched by name and, where they take arguments, by count, so args is not indexed
    // beyond its size. The names must stay equal to those of the Java interface.
    if (method == "touchCount") return JavaValue(static_cast<int32_t>(touchCount()));
    if (method == "backTouchCount" && args.size() == 1) return JavaValue(static_cast<int32_t>(backTouchCount(args[0].Int())));
    if (method == "readTouch" && args.size() == 2) {
        readTouch(args[0].Int(), args[1].Int());
        return JavaValue();
    }
    if (method == "update" && args.size() == 1) {
        update(args[0].Bool());
        return JavaValue();
    }
    return JavaProxy::Invoke(method, args);
}

int SubFrameInput::Mimic::touchCount() { return engine::Input::touchCount(); }

// Zero leaves sample 0 alone, so a loop from the back count down to 0 runs once.
int SubFrameInput::Mimic::backTouchCount(int) { return 0; }

void SubFrameInput::Mimic::readTouch(int index, int) {
    const engine::Touch t = engine::Input::GetTouch(index);
    // The agent is still unset while Bind runs, so a call arriving during the build has no fields
    // to write to.
    if (!inputAgent) return;
    JavaNative::SetIntField(inputAgent, fingerIdField, t.fingerId);
    JavaNative::SetIntField(inputAgent, touchPhaseField, static_cast<int32_t>(t.phase));
    JavaNative::SetFloatField(inputAgent, deltaTimeField, t.deltaTime);
    // The inverse of the scaling in GetTouch: pixel 540 of 1080 is stored as 0.5 and comes back as
    // 540.
    JavaNative::SetFloatField(inputAgent, positionXField, t.position.x / ScreenWidth());
    JavaNative::SetFloatField(inputAgent, positionYField, t.position.y / ScreenHeight());
}

void SubFrameInput::Mimic::update(bool) {}

}  // namespace Brakken
