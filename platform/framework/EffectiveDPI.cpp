/*
 * Reads the decor view's width through a chain of Java calls and keeps the screen's width when the
 * chain throws, so the result is then the plain device density.
 */
#include "platform/framework/EffectiveDPI.h"

#include "engine/device/Screen.h"
#include "engine/java/JavaException.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"

float EffectiveDPI::Value() {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    float decorWidth = screenWidth;
    try {
        engine::JavaObject activity = Brakken::BrakkenApp_AndroidJava::GetCurrentActivity();
        const int w = activity.Call<engine::JavaObject>("getWindow")
                          .Call<engine::JavaObject>("getDecorView")
                          .Call<int32_t>("getWidth");
        if (w > 0) decorWidth = static_cast<float>(w);
    } catch (const engine::JavaException&) {
        // No activity or window: the decor view covers the screen.
    }
    // Guards the division when the screen width itself is 0.
    if (decorWidth <= 0.0f) return engine::Screen::dpi();
    // At 400 dpi, a screen 1000 wide with a window 500 wide gives 800.
    return engine::Screen::dpi() * screenWidth / decorWidth;
}
