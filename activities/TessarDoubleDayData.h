#pragma once
// The publisher's Double Day activity: its start and end, read from the activity record's
// "StartTime" and "EndTime", and its award rows. Before the activity data has arrived both dates
// are the zero date, so the activity window is closed, and there are no rows. One instance for the
// run (TessarSingleton<TessarDoubleDayData>).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/utilities/DateTime.h"

// What an award row gives.
enum class TessarPurchaseType : int { None = -1, Coins = 0, Diamonds = 1, FoodPotionMax = 2, FoodPotionEnergy = 3, Ticket = 4 };

class TessarDoubleDayData {
public:
    // One award row: its kind and amount.
    struct TessarDoubleDayLoginData {
        TessarPurchaseType type = TessarPurchaseType::None;
        int count = 0;
    };

    engine::DateTime StartTime;
    engine::DateTime EndTime;
    // The award rows, in the activity's order.
    std::vector<TessarDoubleDayLoginData> tessarDoubleDayCusumeData;
    // Set when the activity's rows arrived but could not be read: reading them then throws.
    std::optional<std::string> m_CusumeDataError;

    // The award rows; throws std::runtime_error with the reason when they could not be read.
    const std::vector<TessarDoubleDayLoginData>& CusumeData() const {
        if (m_CusumeDataError) throw std::runtime_error(*m_CusumeDataError);
        return tessarDoubleDayCusumeData;
    }
};
