/*
 * Converts string lists to and from JSON text, keeping unreadable text (no value) apart from
 * readable JSON of the wrong shape (an exception).
 */
#include "platform/sdk/VmSDKValueConversion.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

std::string VmSDKValueConversion::serializeStringArray(const std::vector<std::string>& array) {
    // Writes compact text; the replace handler substitutes invalid UTF-8 bytes, where the default
    // would throw.
    return nlohmann::json(array).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<std::string>> VmSDKValueConversion::deserializeAsStringArray(
    const std::optional<std::string>& jsonString) {
    if (!jsonString) return std::nullopt;
    // Parses without exceptions, so bad syntax, the empty text included, arrives as a discarded
    // value.
    const nlohmann::json parsed = nlohmann::json::parse(*jsonString, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    if (!parsed.is_array()) throw std::invalid_argument("VmSDKValueConversion: the JSON value is not an array");
    std::vector<std::string> out;
    out.reserve(parsed.size());
    for (const nlohmann::json& element : parsed) {
        if (!element.is_string())
            throw std::invalid_argument("VmSDKValueConversion: an element of the JSON array is not a string");
        out.push_back(element.get<std::string>());
    }
    return out;
}
