#pragma once
// The running Android activity of this platform, as Java objects of the stand-in
// runtime. The engine's player class (JavaRuntime::PlayerClassName) holds it in its
// static field "currentActivity" (of type "Landroid/app/Activity;"). The activity has:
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
// The UI thread is simulated on the main thread: its queued runnables run at the end
// of every frame (and on RunUiThreadTasks). An exception a runnable raises is written
// as an error line, as an uncaught exception on that thread would be reported.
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
    // Installs the player class and a new activity (the runtime does it at its start with an agent).
    static void Install();
    static void Install(const Options& options);
    static JavaObject Current();

    // The decor view's size; 0 follows the screen.
    static void SetDecorViewSize(int width, int height);
    static int MoveTaskToBackCount();
    // The arguments of every "onRestartGame" call since the activity was installed, in order.
    static std::vector<std::string> RestartGameCalls();

    static size_t PendingUiThreadTasks();
    // Runs the queued runnables (also those they queue); returns how many ran.
    static int RunUiThreadTasks();
};

}  // namespace engine
