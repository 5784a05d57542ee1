#pragma once
// The device's screen: size in pixels and refresh rate. Headless there is no
// display, so the values are settable (tests, tools); the default is a
// 1920 x 1080 landscape screen at 60 Hz.
namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    constexpr bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    static Resolution currentResolution();
    // The screen's density in dots per inch as the device reports it (default 212).
    static float dpi();

    // Replaces the screen's size and refresh rate (values below 0 are taken as 0).
    static void SetResolution(int width, int height, int refreshRate);
    // Replaces the reported density (values below 0 are taken as 0).
    static void SetDpi(float dpi);
    // Back to 1920 x 1080 at 60 Hz and 212 dpi (also done by World::Reset).
    static void Reset();

    static constexpr Resolution Default{1920, 1080, 60};
    static constexpr float DefaultDpi = 212.0f;
};

}  // namespace engine
