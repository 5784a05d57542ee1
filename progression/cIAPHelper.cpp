/*
 * Matches store ids at segment boundaries: the stem "pack" accepts "pack.1" but not "packs".
 */
#include "progression/cIAPHelper.h"

bool cIAPHelper::ProductMatches(std::string_view productID, std::string_view idStem) {
    if (!productID.starts_with(idStem)) return false;
    std::string_view rest = productID.substr(idStem.size());
    return rest.empty() || rest.front() == '.' || rest.front() == '_';
}
