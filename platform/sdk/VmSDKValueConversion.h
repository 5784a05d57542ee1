#pragma once
// String arrays to and from the JSON text the SDK's Java side passes them as.
#include <optional>
#include <string>
#include <vector>

class VmSDKValueConversion {
public:
    VmSDKValueConversion() = delete;

    // The array as JSON text: an array of strings.
    static std::string serializeStringArray(const std::vector<std::string>& array);
    // None for a null text or one that does not parse. A parsed JSON array of strings gives
    // them in order; any other parsed value (an object, a number, an array with an element
    // that is not a string) is refused: std::invalid_argument to the caller.
    static std::optional<std::vector<std::string>> deserializeAsStringArray(const std::optional<std::string>& jsonString);
};
