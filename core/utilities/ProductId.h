#pragma once
// The store's product id rule: a product id matches an id stem when it starts with the stem and
// the rest is empty or begins with "." or "_" (a stem names every variant of one product).
#include <string_view>

namespace ProductId {

inline bool Matches(std::string_view productID, std::string_view idStem) {
    if (!productID.starts_with(idStem)) return false;
    const std::string_view rest = productID.substr(idStem.size());
    return rest.empty() || rest.front() == '.' || rest.front() == '_';
}

}  // namespace ProductId
