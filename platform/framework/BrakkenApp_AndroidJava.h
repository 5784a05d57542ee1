#pragma once
// The Android side of the application framework: the current activity and the size of its
// window decor view; headless the decor view covers the whole screen, so the screen's size is
// reported.
#include "engine/java/JavaObject.h"

namespace Brakken {

class BrakkenApp_AndroidJava {
public:
    struct ViewSize {
        int width = 0;
        int height = 0;
    };

    // Width and height of the current activity's window decor view, in pixels.
    static ViewSize GetDecorViewSize();

    // The engine player's current activity (the static field "currentActivity" of the engine's
    // Java player class). Throws engine::JavaException when the player class or field is missing.
    static engine::JavaObject GetCurrentActivity();
};

}  // namespace Brakken
