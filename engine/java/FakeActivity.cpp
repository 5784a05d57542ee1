/*
 * Builds the Java objects of an activity and serves its queue of UI runnables. Install defines the
 * classes, links view, window and activity, and publishes the activity in the player class.
 * runOnUiThread only queues; the runnables are then run either by RunUiThreadTasks at the end of a
 * frame or by a real thread, and a joinable uiThread is what decides between them. The queue, the
 * counters and the thread handle share one mutex, which is released while a runnable runs.
 */
#include "engine/java/FakeActivity.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/utilities/Log.h"
#include "engine/utilities/Threads.h"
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
    std::condition_variable changed;  // a task queued, one finished, or the thread asked to stop
    std::deque<JavaObject> uiTasks;
    std::thread uiThread;
    bool stopUiThread = false;
    // A runnable leaves the queue before it runs, so an empty queue alone does not mean the thread
    // is idle.
    bool uiTaskRunning = false;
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

// One runnable; the UI thread lives on whatever it raises.
void RunTask(const JavaObject& task) {
    // Nothing may escape: on the real thread an uncaught C++ exception would terminate the
    // process.
    try {
        task.Call("run");
    } catch (const JavaException& e) {
        Log::Error(std::string("Uncaught Java exception on the UI thread: ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(std::string("Uncaught exception on the UI thread: ") + e.what());
    } catch (...) {
        Log::Error("Uncaught exception on the UI thread: unknown exception");
    }
}

void UiThreadLoop() {
    Threads::SetCurrentName("ui");
    ActivityState& s = State();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&] { return s.stopUiThread || !s.uiTasks.empty(); });
        // Tests the queue, not the stop flag, so runnables queued by the last ones still run
        // before the thread ends.
        if (s.uiTasks.empty()) return;  // asked to stop, and everything queued has run
        JavaObject task = std::move(s.uiTasks.front());
        s.uiTasks.pop_front();
        s.uiTaskRunning = true;
        // A runnable may call runOnUiThread, which locks this same non-recursive mutex and would
        // deadlock if it were still held.
        lock.unlock();
        RunTask(task);
        // Lets go of the runnable outside the lock and before the thread counts as idle.
        task = JavaObject();
        lock.lock();
        s.uiTaskRunning = false;
        s.changed.notify_all();
    }
}

}  // namespace

void FakeActivity::Install() { Install(Options{}); }

void FakeActivity::Install(const Options& options) {
    // Comes before the lock is taken, because the stopping thread needs the mutex to finish. Its
    // queued runnables still run against the old activity; the clear below drops what was waiting
    // for the end of a frame.
    StopUiThread();
    {
        ActivityState& s = State();
        std::lock_guard lock(s.mutex);
        s.uiTasks.clear();
        s.decorWidth = s.decorHeight = 0;
        s.moveTaskToBack = 0;
        s.restartGame.clear();
    }
    JavaRuntime::Define("android.app.Activity").Extends("android.content.Context");
    JavaRuntime::Define("android.view.View")
        .AddMethod("getWidth", "()I",
                   [](const JavaObject&, Args) {
                       // Width and height fall back separately: after SetDecorViewSize(800, 0) the
                       // view is 800 wide and as high as the screen.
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
                       // Raised in the caller, before anything is queued, so a null runnable never
                       // reaches the UI thread.
                       if (a[0].IsNull()) throw JavaException("java.lang.NullPointerException", "runOnUiThread without a runnable");
                       ActivityState& s = State();
                       std::lock_guard lock(s.mutex);
                       s.uiTasks.push_back(a[0].Object());
                       s.changed.notify_all();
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

    // Published last, when window, decor view and agent are in place, so a reader of
    // currentActivity gets a complete activity.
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
    const Threads::ScopedName uiThread("ui");
    // Bounds a runnable that keeps queueing itself: after 10000 runs the call returns, and the
    // rest stays queued for the next one.
    for (int guard = 0; guard < 10000; ++guard) {
        JavaObject task;
        {
            ActivityState& s = State();
            std::lock_guard lock(s.mutex);
            // Checked again for each runnable, since one of them may call StartUiThread; the
            // remaining ones then belong to that thread.
            if (s.uiThread.joinable() || s.uiTasks.empty()) break;
            task = std::move(s.uiTasks.front());
            s.uiTasks.pop_front();
        }
        ++ran;
        RunTask(task);
    }
    return ran;
}

void FakeActivity::StartUiThread() {
    ActivityState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.uiThread.joinable()) return;
    // Still set from an earlier stop; left so, the new thread would end as soon as it found the
    // queue empty.
    s.stopUiThread = false;
    s.uiThread = std::thread(UiThreadLoop);
}

void FakeActivity::StopUiThread() {
    ActivityState& s = State();
    std::thread thread;
    {
        std::lock_guard lock(s.mutex);
        if (!s.uiThread.joinable()) return;
        s.stopUiThread = true;
        s.changed.notify_all();
        // Moving the handle out under the lock makes a second stop return at once, and lets the
        // join happen without the mutex that UiThreadLoop needs to drain the queue. A runnable on
        // the real thread must not call this, as the thread would join itself.
        thread = std::move(s.uiThread);
    }
    thread.join();
}

bool FakeActivity::UiThreadRunning() {
    std::lock_guard lock(State().mutex);
    return State().uiThread.joinable();
}

bool FakeActivity::WaitForUiThread(std::chrono::milliseconds timeout) {
    ActivityState& s = State();
    std::unique_lock lock(s.mutex);
    if (!s.uiThread.joinable()) return true;
    // Returns false if the timeout passes first. Called from a runnable on the real thread it can
    // only time out, because uiTaskRunning stays true until that runnable returns.
    return s.changed.wait_for(lock, timeout, [&] { return s.uiTasks.empty() && !s.uiTaskRunning; });
}

}  // namespace engine
