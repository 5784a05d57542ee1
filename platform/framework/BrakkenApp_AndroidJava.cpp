#include "platform/framework/BrakkenApp_AndroidJava.h"

#include "engine/device/Screen.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"

namespace Brakken {

BrakkenApp_AndroidJava::ViewSize BrakkenApp_AndroidJava::GetDecorViewSize() {
    return ViewSize{engine::Screen::width(), engine::Screen::height()};
}

engine::JavaObject BrakkenApp_AndroidJava::GetCurrentActivity() {
    return engine::JavaClass(engine::JavaRuntime::PlayerClassName).GetStatic<engine::JavaObject>("currentActivity");
}

}  // namespace Brakken
