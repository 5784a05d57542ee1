#pragma once
// What many parts of the game share without owning: the vitality regeneration
// timer, preference key names and constants, and the formatting of numbers,
// times and prices for the UI. Times are formatted into one shared buffer, so
// per-frame timers allocate nothing; formatting is therefore not reentrant.
// Main thread only.
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/utilities/cSpeedString.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class cGlobalData {
public:
    // --- Collision layers, looked up by name in the engine's layer table at start ------------
    static const int Layer_UI;                // "UI"
    static const int Layer_Coins;             // "Coins"
    static const int Layer_Coins_Player;      // "Coins_Magnet_Player"
    static const int Layer_Coins_AI_1;        // "Coins_Magnet_AI_1"
    static const int Layer_Coins_AI_2;        // "Coins_Magnet_AI_2"
    static const int Layer_Player;            // "Player"
    static const int Layer_Reward;            // "Rewards"
    static const int Layer_AIPlayer;          // "AI_Player"
    static const int Layer_MovingEnvironment; // "MovingEnvironment"

    // Sets the layer of the transform's object and, depth first, of every descendant.
    static void SetLayerRecursively(engine::Transform& transform, int newLayer);

    // --- Constants ----------------------------------------------------------------------------
    static constexpr std::string_view PREF_KEY_QUALITY_LEVEL = "prefs_key_quality_level";
    static constexpr std::string_view PREFS_KEY_RUNS_PER_SESSION = "prefs_key_runs_per_session";
    static constexpr std::string_view saveVitalitysKey = "saveVitalitysKey";
    static constexpr std::string_view reduceVitalityTimeKey = "reduceVitalityTimeKey";
    static constexpr int vitalityInterval = 10;
    static constexpr int timeLimit = 300;

    // --- Vitality regeneration timer (seconds) ---------------------------------------------------
    // Reads 0 while the stored value is negative; the setter stores the value unchanged.
    static float vitalitysTimer() { return vTimer < 0.0f ? 0.0f : vTimer; }
    static void setVitalitysTimer(float seconds) { vTimer = seconds; }

    // --- Formatting ------------------------------------------------------------------------------
    // Clears the shared buffer and writes the time into it. Negative seconds are written as 0.
    static void FormatTime(float seconds, Enums::eTimeFormat format);
    // FormatTime, then the shared buffer itself: the next formatting call overwrites what it holds
    // (Text() is the formatted time, String() the whole storage that text objects show).
    static const cSpeedString& GetFormattedTime(float seconds, Enums::eTimeFormat format);
    static const cSpeedString& SpeedString() { return m_SpeedString; }

    // A whole number with group separators in the culture of the current language ("N0").
    static std::string FormatNumberN0(int number);
    // "$" or "£": the symbol, then the amount with two decimals ("#.00"); any other symbol after the amount.
    static std::string FormatMoney(float amount, std::string_view symbol);
    // The text package's placeholder for a number's decimal places: "{0}", "{0:1}" or "{0:2}".
    static std::string_view GetDecimalPlacesForRtx(float number);

    // Write into a UI text object: the number in "N0" form; the formatted time (the shared
    // buffer's text, so the text object holds what the buffer held at this call).
    static void SetFormattedNumber(engine::ui::Text* text, int number);
    static void SetFormattedTime(engine::ui::Text* text, float seconds, Enums::eTimeFormat format);

private:
    static float vTimer;
    static cSpeedString m_SpeedString;
};
