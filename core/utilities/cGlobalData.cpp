/*
 * Formats times, numbers and prices for the UI, holds the layer numbers, and moves whole object
 * trees to a layer. FormatTime clears the one shared buffer and picks a writer by format; the
 * local helpers append to that buffer, and its text must be read before the next formatting call
 * replaces it. The forms in hours, minutes and seconds round up to whole seconds, whereas the
 * hundredths form keeps the fraction. Numbers and prices are returned as strings of their own and
 * don't touch the buffer.
 */
#include "core/utilities/cGlobalData.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/device/Localisation.h"
#include "engine/utilities/NumberText.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/objects/World.h"

float cGlobalData::vTimer = 0.0f;
cSpeedString cGlobalData::m_SpeedString(64);

namespace {

constexpr std::string_view kTermCooldown = "UI/CHESTS/cooldown";
constexpr std::string_view kTermHours = "UI/FORMATTIME/number_of_hours";
constexpr std::string_view kTermMinutes = "UI/FORMATTIME/number_of_minutes";

// Whole seconds rounded up; negative and NaN as 0, saturating at the largest int.
int CeilSeconds(float seconds) {
    // Written as a negated test so that NaN, which fails every ordering comparison, also gives 0.
    // Rounding up keeps a countdown from showing zero early: 0.2 becomes 1.
    if (!(seconds > 0.0f)) return 0;
    const float c = std::ceil(seconds);
    // The bound is 2^31 once stored as a float; casting that value to int would be undefined.
    return c >= 2147483647.0f ? 2147483647 : static_cast<int>(c);
}

// Pads to two digits, 7 as "07". The value must not be negative, since the zero would land before
// the sign.
void AppendTwoDigits(cSpeedString& b, int value) {
    if (value <= 9) b.Append('0');
    b.Append(value);
}

// Hours are not capped and may grow past two digits. 3725 gives h = 1, m = 62 - 60 = 2 and r = 5,
// so "01:02:05".
void AppendHoursMinutesSeconds(cSpeedString& b, int s) {
    const int h = s / 3600;
    const int m = s / 60 - 60 * h;
    const int r = s % 60;
    if (s >= 3600) {
        // 35999 is 9:59:59, the last time with a one-digit hour.
        if (s <= 35999) b.Append('0');
        b.Append(h);
        b.Append(':');
        AppendTwoDigits(b, m);
        b.Append(':');
        AppendTwoDigits(b, r);
    } else if (s >= 60) {
        b.Append("00:");
        if (s < 600) b.Append('0');
        b.Append(s / 60);
        b.Append(':');
        AppendTwoDigits(b, r);
    } else {
        b.Append("00:00:");
        AppendTwoDigits(b, r);
    }
}

// Splits the formatted decimal text rather than the float, so whole seconds and hundredths come
// from the same rounding and can't disagree. 75.25 becomes "75.25", then w = 75 and d = 25,
// written as "01:15:25".
void AppendMinutesSecondsHundredths(cSpeedString& b, float seconds) {
    // Longer than any timer shown; keeps the whole seconds within an int.
    constexpr float kLongest = 1.0e9f;
    if (!(seconds > 0.0f)) seconds = 0.0f;
    if (seconds > kLongest) seconds = kLongest;
    std::array<char, 32> text{};
    const std::size_t n = engine::NumberText::FormatFixedTo(text, seconds, 2);  // "w.dd"
    const char* dot = text.data();
    while (dot < text.data() + n && *dot != '.') ++dot;
    int w = 0;
    int d = 0;
    std::from_chars(text.data(), dot, w);
    if (dot + 3 <= text.data() + n) std::from_chars(dot + 1, dot + 3, d);
    if (w >= 60) {
        AppendTwoDigits(b, (w / 60) % 60);
        b.Append(':');
        AppendTwoDigits(b, w % 60);
    } else {
        b.Append("00:");
        AppendTwoDigits(b, w);
    }
    b.Append(':');
    AppendTwoDigits(b, d);
}

}  // namespace

void cGlobalData::FormatTime(float seconds, Enums::eTimeFormat format) {
    using Enums::eTimeFormat;
    cSpeedString& b = m_SpeedString;
    b.Clear();
    switch (format) {
        case eTimeFormat::FREE_CHEST_TIMER: {
            const bool rtl = engine::Localisation::IsRightToLeft();
            const std::string_view term = engine::Localisation::GetTerm(kTermCooldown);
            if (!rtl) {
                b.Append(term);
                b.Append(' ');
            }
            AppendHoursMinutesSeconds(b, CeilSeconds(seconds));
            if (rtl) {
                b.Append(' ');
                b.Append(term);
            }
            break;
        }
        case eTimeFormat::HOURS_OR_MINUTES_OR_SECONDS: {
            const int s = CeilSeconds(seconds);
            if (s < 60) break;
            // 7200 seconds give 2 with the hours term, 3599 give 59 with the minutes term; the
            // remainder is dropped.
            const int amount = s >= 3600 ? s / 3600 : s / 60;
            const std::string_view unit = engine::Localisation::GetTerm(s >= 3600 ? kTermHours : kTermMinutes);
            if (engine::Localisation::IsRightToLeft()) {
                b.Append(unit);
                b.Append(amount);
            } else {
                b.Append(amount);
                b.Append(unit);
            }
            break;
        }
        case eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS:
            AppendHoursMinutesSeconds(b, CeilSeconds(seconds));
            break;
        case eTimeFormat::MINUTES_AND_SECONDS_AND_MICROSECOND:
            AppendMinutesSecondsHundredths(b, seconds);
            break;
        default:
            break;
    }
}

const cSpeedString& cGlobalData::GetFormattedTime(float seconds, Enums::eTimeFormat format) {
    FormatTime(seconds, format);
    return m_SpeedString;
}

std::string cGlobalData::FormatNumberN0(int number) { return engine::Localisation::FormatN0(number); }

std::string cGlobalData::FormatMoney(float amount, std::string_view symbol) {
    std::string number = engine::NumberText::FormatFixed(amount, 2);
    // "#.00" writes no integer digit for an amount below 1.
    if (number.starts_with("0.")) {
        number.erase(0, 1);
    } else if (number.starts_with("-0.")) {
        // The sign stays in front: "-0.50" becomes "-.50".
        number.erase(1, 1);
    }
    if (symbol == "$" || symbol == "£") return std::string(symbol) + number;
    return number + std::string(symbol);
}

std::string_view cGlobalData::GetDecimalPlacesForRtx(float number) {
    const float scaled = number * 100.0f;
    // Infinity, NaN and huge magnitudes leave here, before a 64-bit cast that couldn't hold them
    // all.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1.0e15f) return "{0}";
    const auto r = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(scaled)));  // halves to even
    // r counts hundredths: 2.5 gives 250, divisible by 10 but not by 100, so one decimal; 2.25
    // gives 225 and two.
    if (r % 100 == 0) return "{0}";
    if (r % 10 == 0) return "{0:1}";
    return "{0:2}";
}

// These are set once during static initialisation, so a later change to the layer table doesn't
// reach them.
const int cGlobalData::Layer_UI = engine::World::Get().NameToLayer("UI");
const int cGlobalData::Layer_Coins = engine::World::Get().NameToLayer("Coins");
const int cGlobalData::Layer_Coins_Player = engine::World::Get().NameToLayer("Coins_Magnet_Player");
const int cGlobalData::Layer_Coins_AI_1 = engine::World::Get().NameToLayer("Coins_Magnet_AI_1");
const int cGlobalData::Layer_Coins_AI_2 = engine::World::Get().NameToLayer("Coins_Magnet_AI_2");
const int cGlobalData::Layer_Player = engine::World::Get().NameToLayer("Player");
const int cGlobalData::Layer_Reward = engine::World::Get().NameToLayer("Rewards");
const int cGlobalData::Layer_AIPlayer = engine::World::Get().NameToLayer("AI_Player");
const int cGlobalData::Layer_MovingEnvironment = engine::World::Get().NameToLayer("MovingEnvironment");

void cGlobalData::SetLayerRecursively(engine::Transform& transform, int newLayer) {
    transform.gameObject().setLayer(newLayer);
    for (engine::Transform* child : transform.children())
        if (child) SetLayerRecursively(*child, newLayer);
}

void cGlobalData::SetFormattedNumber(engine::ui::Text* text, int number) {
    if (text) text->setText(FormatNumberN0(number));
}

void cGlobalData::SetFormattedTime(engine::ui::Text* text, float seconds, Enums::eTimeFormat format) {
    // Runs even when text is null, so the shared buffer holds this time either way.
    FormatTime(seconds, format);
    if (text) text->setText(std::string(m_SpeedString.Text()));
}
