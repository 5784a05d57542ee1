#include "engine/java/FakeActivity.h"

#include <deque>
#include <mutex>

#include "engine/utilities/Log.h"
#include "engine/device/Screen.h"
#include "engine/objects/World.h"
#include "engine/java/FakeInputAgent.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"

namespace engine {
namespace {

using Args = std::span<const JavaValue>;

struct ActivityState {
    std::mutex mutex;
    std::deque<JavaObject> uiTasks;
    int decorWidth = 0, decorHeight = 0;
    int moveTaskToBack = 0;
    std::vector<std::string> restartGame;
};

ActivityState& State() {
    static ActivityState state;
    return state;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::EndOfFrame, [] { FakeActivity::RunUiThreadTasks(); });
    return true;
}();

}  // namespace

void FakeActivity::Install() { Install(Options{}); }

void FakeActivity::Install(const Options& options) {
    {
        ActivityState& s = State();
        std::lock_guard lock(s.mutex);
        s.uiTasks.clear();
        s.decorWidth = s.decorHeight = 0;
        s.moveTaskToBack = 0;
        s.restartGame.clear();
    }
    JavaRuntime::Define("android.app.Activity");
    JavaRuntime::Define("android.view.View")
        .AddMethod("getWidth", "()I",
                   [](const JavaObject&, Args) {
                       std::lock_guard lock(State().mutex);
                       return JavaValue(State().decorWidth > 0 ? State().decorWidth : Screen::width());
                   })
        .AddMethod("getHeight", "()I", [](const JavaObject&, Args) {
            std::lock_guard lock(State().mutex);
            return JavaValue(State().decorHeight > 0 ? State().decorHeight : Screen::height());
        });
    JavaRuntime::Define("android.view.Window")
        .AddField("mDecor", "Landroid/view/View;")
        .AddMethod("getDecorView", "()Landroid/view/View;",
                   [](const JavaObject& self, Args) { return JavaValue(self.Get<JavaObject>("mDecor")); });

    JavaRuntime::Remove(ActivityClass);  // a fresh definition: the agent field comes and goes
    auto& activity = JavaRuntime::Define(ActivityClass).Extends("android.app.Activity");
    activity.AddField("mWindow", "Landroid/view/Window;")
        .AddMethod("getWindow", "()Landroid/view/Window;",
                   [](const JavaObject& self, Args) { return JavaValue(self.Get<JavaObject>("mWindow")); })
        .AddMethod("runOnUiThread", "(Ljava/lang/Runnable;)V",
                   [](const JavaObject&, Args a) {
                       if (a[0].IsNull()) throw JavaException("java.lang.NullPointerException", "runOnUiThread without a runnable");
                       ActivityState& s = State();
                       std::lock_guard lock(s.mutex);
                       s.uiTasks.push_back(a[0].Object());
                       return JavaValue();
                   })
        .AddMethod("moveTaskToBack", "(Z)Z",
                   [](const JavaObject&, Args) {
                       std::lock_guard lock(State().mutex);
                       ++State().moveTaskToBack;
                       return JavaValue(true);
                   })
        .AddMethod("onRestartGame", "(Ljava/lang/String;)V", [](const JavaObject&, Args a) {
            std::lock_guard lock(State().mutex);
            State().restartGame.push_back(a[0].String());
            return JavaValue();
        });
    if (options.inputAgent) activity.AddField("mInputAgent", "Lcom/brakken/inputagent/InputAgent;");

    JavaObject window = JavaClass("android.view.Window").New();
    window.Set("mDecor", JavaClass("android.view.View").New());
    JavaObject current = JavaClass(ActivityClass).New();
    current.Set("mWindow", window);
    if (options.inputAgent) current.Set("mInputAgent", FakeInputAgent::Create());

    JavaRuntime::Define(JavaRuntime::PlayerClassName).AddStaticField("currentActivity", "Landroid/app/Activity;", current);
}

JavaObject FakeActivity::Current() {
    return JavaClass(JavaRuntime::PlayerClassName).GetStatic<JavaObject>("currentActivity");
}

void FakeActivity::SetDecorViewSize(int width, int height) {
    std::lock_guard lock(State().mutex);
    State().decorWidth = width;
    State().decorHeight = height;
}

int FakeActivity::MoveTaskToBackCount() {
    std::lock_guard lock(State().mutex);
    return State().moveTaskToBack;
}

std::vector<std::string> FakeActivity::RestartGameCalls() {
    std::lock_guard lock(State().mutex);
    return State().restartGame;
}

size_t FakeActivity::PendingUiThreadTasks() {
    std::lock_guard lock(State().mutex);
    return State().uiTasks.size();
}

int FakeActivity::RunUiThreadTasks() {
    int ran = 0;
    for (int guard = 0; guard < 10000; ++guard) {
        JavaObject task;
        {
            ActivityState& s = State();
            std::lock_guard lock(s.mutex);
            if (s.uiTasks.empty()) break;
            task = std::move(s.uiTasks.front());
            s.uiTasks.pop_front();
        }
        ++ran;
        try {
            task.Call("run");
        } catch (const JavaException& e) {
            Log::Error(std::string("Uncaught Java exception on the UI thread: ") + e.what());
        }
    }
    return ran;
}

}  // namespace engine
