#pragma once
// The running Android activity of this platform, as Java objects of the stand-in
// runtime. The engine's player class (JavaRuntime::PlayerClassName) holds it in its
// static field "currentActivity" (of type "Landroid/app/Activity;"). The activity is an
// android.content.Context (its system services: FakeAndroidServices) and has:
//   mInputAgent      "Lcom/brakken/inputagent/InputAgent;"  the studio's input agent
//                    (only when installed with an agent; without, reading it raises
//                    java.lang.NoSuchFieldError as on an activity that has none)
//   runOnUiThread    "(Ljava/lang/Runnable;)V"  queues the runnable for the UI thread
//   moveTaskToBack   "(Z)Z"  counted; answers true
//   onRestartGame    "(Ljava/lang/String;)V"  the host's restart of the game ("Move": place a
//                    downloaded game-code library first, "DontMove": restart as it is); the
//                    journal keeps each argument, nothing restarts
//   getWindow        "()Landroid/view/Window;" -> getDecorView "()Landroid/view/View;"
//                    -> getWidth "()I" / getHeight "()I" (the screen size unless set)
//
// By default the UI thread is simulated on the main thread: its queued runnables run at
// the end of every frame (and on RunUiThreadTasks), under the thread name "ui".
// StartUiThread hands the queue to a real thread named "ui" instead, which runs each
// runnable as soon as it is queued. Whatever a runnable raises is written as an error line,
// as an uncaught exception on that thread would be reported, and the UI thread goes on.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/java/JavaObject.h"

namespace engine {

class FakeActivity {
public:
    static constexpr const char* ActivityClass = "com.brakken.host.HostActivity";

    struct Options {
        bool inputAgent = true;
    };
    // Installs the player class and a new activity (the runtime does it at its start with an
    // agent). A real UI thread is stopped first.
    static void Install();
    static void Install(const Options& options);
    static JavaObject Current();

    // The decor view's size; 0 follows the screen.
    static void SetDecorViewSize(int width, int height);
    static int MoveTaskToBackCount();
    // The arguments of every "onRestartGame" call since the activity was installed, in order.
    static std::vector<std::string> RestartGameCalls();

    static size_t PendingUiThreadTasks();
    // Runs the queued runnables (also those they queue) on the calling thread; returns how many
    // ran. Nothing while a real UI thread serves the queue.
    static int RunUiThreadTasks();

    // The queue moves to a real thread (a second call does nothing).
    static void StartUiThread();
    // The real thread finishes what is queued and ends; the queue goes back to the frames. A
    // reset of the Java runtime (World::Reset) stops it too.
    static void StopUiThread();
    static bool UiThreadRunning();
    // Waits until the real thread has nothing queued or running, at most `timeout`; true when it
    // is idle (also when no real thread runs).
    static bool WaitForUiThread(std::chrono::milliseconds timeout);
};

}  // namespace engine
