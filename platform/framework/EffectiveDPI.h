#pragma once
// The screen density the touch thresholds use: the density the device reports, scaled by
// how much wider the screen is than the activity window's decor view (a window narrower
// than the screen makes each window pixel larger).
class EffectiveDPI {
public:
    EffectiveDPI() = delete;

    // The engine's screen DPI x screen width / the decor view's width. Without an activity
    // (or with a decor view of width 0) the decor view is taken as the whole screen.
    static float Value();
};
