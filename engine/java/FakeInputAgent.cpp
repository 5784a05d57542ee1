/*
 * Answers the Java input agent's calls from the touches in engine::Input. Two classes offer the
 * same four methods: the agent works out its answers itself, while the substitute passes each call
 * on to the object in its mMimic field. The agent's readTouch returns nothing and leaves the
 * sample in the fields of the object it was called on, so a caller reads those afterwards. The
 * update count, the last flag and the one-finger switch belong to the process, not to one agent,
 * and Install resets them along with the classes.
 */
#include "engine/java/FakeInputAgent.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/input/Input.h"
#include "engine/device/Screen.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"

namespace engine {
namespace {

std::atomic<int> g_UpdateCount{0};
std::atomic<bool> g_LastMultiTouch{true};
// Set from the agent's own update alone; a substitute's update reaches it only when its mimic is
// such an agent.
std::atomic<bool> g_SingleTouch{false};

using Args = std::span<const JavaValue>;

void DefineSampleFields(FakeJavaClass& c) {
    c.AddField("fingerId", "I").AddField("deltaTime", "F").AddField("position_x", "F").AddField("position_y", "F").AddField(
        "touchPhase", "I");
}

// The count every index is checked against. With three fingers down it is 3, or 1 after
// update(false); with none it stays 0.
int AgentTouchCount() {
    int n = Input::touchCount();
    return g_SingleTouch ? std::min(n, 1) : n;
}

// The limit is the reduced count, so after update(false) index 1 throws even while a second finger
// is down.
const std::vector<Touch>& SamplesOf(int index) {
    if (index < 0 || index >= AgentTouchCount())
        throw JavaException("java.lang.ArrayIndexOutOfBoundsException",
                            "touch " + std::to_string(index) + " of " + std::to_string(AgentTouchCount()));
    return Input::GetTouchSamples(index);
}

}  // namespace

void FakeInputAgent::Install() {
    g_UpdateCount = 0;
    g_LastMultiTouch = true;
    g_SingleTouch = false;

    JavaRuntime::Define(MimicInterface)
        .MakeInterface()
        .AddInterfaceMethod("touchCount", "()I")
        .AddInterfaceMethod("backTouchCount", "(I)I")
        .AddInterfaceMethod("readTouch", "(II)V")
        .AddInterfaceMethod("update", "(Z)V");

    auto& agent = JavaRuntime::Define(AgentClass);
    DefineSampleFields(agent);
    agent.AddMethod("touchCount", "()I", [](const JavaObject&, Args) { return JavaValue(AgentTouchCount()); })
        .AddMethod("backTouchCount", "(I)I",
                   [](const JavaObject&, Args a) {
                       int i = a[0].Int();
                       // Unlike readTouch, an index out of range is answered with 0 and does not
                       // throw.
                       if (i < 0 || i >= AgentTouchCount()) return JavaValue(0);
                       // The newest sample is the touch itself and is not counted: three samples
                       // give 2.
                       return JavaValue(static_cast<int32_t>(Input::GetTouchSamples(i).size()) - 1);
                   })
        .AddMethod("readTouch", "(II)V",
                   [](const JavaObject& self, Args a) {
                       const auto& samples = SamplesOf(a[0].Int());
                       int back = a[1].Int();
                       // This check must come before the subtraction below, which is unsigned and
                       // would wrap for a larger back index.
                       if (back < 0 || back >= static_cast<int>(samples.size()))
                           throw JavaException("java.lang.ArrayIndexOutOfBoundsException",
                                               "back sample " + std::to_string(back) + " of " +
                                                   std::to_string(samples.size()));
                       // Samples run from oldest to newest, so the index counts from the end: of
                       // three samples, back 0 is element 2 and back 2 is element 0.
                       const Touch& t = samples[samples.size() - 1 - static_cast<size_t>(back)];
                       // At least 1, so that a screen without a size does not cause a division by
                       // zero. On a width of 960, x 480 becomes 0.5.
                       float w = static_cast<float>(std::max(1, Screen::width()));
                       float h = static_cast<float>(std::max(1, Screen::height()));
                       self.Set("fingerId", t.fingerId);
                       self.Set("deltaTime", t.deltaTime);
                       self.Set("position_x", t.position.x / w);
                       self.Set("position_y", t.position.y / h);
                       self.Set("touchPhase", static_cast<int32_t>(t.phase));
                       return JavaValue();
                   })
        .AddMethod("update", "(Z)V", [](const JavaObject&, Args a) {
            ++g_UpdateCount;
            g_LastMultiTouch = a[0].Bool();
            g_SingleTouch = !a[0].Bool();
            return JavaValue();
        });

    // The substitute answers through the mimic it was built with.
    auto& substitute = JavaRuntime::Define(SubstituteClass);
    DefineSampleFields(substitute);
    substitute.AddField("mMimic", "Lcom/brakken/inputagent/AgentMimic;")
        .AddStaticMethod("build", "(Lcom/brakken/inputagent/AgentMimic;)Lcom/brakken/inputagent/AgentSubstitute;",
                         [](const JavaObject&, Args a) {
                             // Refused here, so that a null mimic does not surface only at the
                             // first forwarded call.
                             if (a[0].IsNull()) throw JavaException("java.lang.NullPointerException", "build without a mimic");
                             JavaObject agent = JavaClass(SubstituteClass).New();
                             agent.Set("mMimic", a[0]);
                             return JavaValue(agent);
                         })
        .AddMethod("touchCount", "()I",
                   [](const JavaObject& self, Args) { return JavaValue(self.Get<JavaObject>("mMimic").Call<int32_t>("touchCount")); })
        .AddMethod("backTouchCount", "(I)I",
                   [](const JavaObject& self, Args a) {
                       return JavaValue(self.Get<JavaObject>("mMimic").Call<int32_t>("backTouchCount", a[0]));
                   })
        .AddMethod("readTouch", "(II)V",
                   [](const JavaObject& self, Args a) {
                       self.Get<JavaObject>("mMimic").Call("readTouch", a[0], a[1]);
                       return JavaValue();
                   })
        .AddMethod("update", "(Z)V", [](const JavaObject& self, Args a) {
            // Recorded before forwarding, because the mimic may be any class with the interface
            // and need not touch these counters.
            ++g_UpdateCount;
            g_LastMultiTouch = a[0].Bool();
            self.Get<JavaObject>("mMimic").Call("update", a[0]);
            return JavaValue();
        });
}

JavaObject FakeInputAgent::Create() { return JavaClass(AgentClass).New(); }

int FakeInputAgent::UpdateCount() { return g_UpdateCount; }
bool FakeInputAgent::LastMultiTouchFlag() { return g_LastMultiTouch; }

}  // namespace engine
