#pragma once
// The game's gateway to real-money store purchases.
#include <string_view>

class cIAPHelper {
public:
    // True when productID starts with idStem and the rest of productID is empty or begins
    // with "." or "_": a stem matches itself and every id that continues it with such a segment.
    static bool ProductMatches(std::string_view productID, std::string_view idStem);

    // Restoring purchases is not offered in this edition: does nothing.
    void StartRestoringPurchases() {}
};
