#pragma once
// Small helpers of the studio framework on standard types.
#include <string>

namespace Brakken {

class ExtensionMethods {
public:
    // Empties a reusable text builder (length 0, its storage kept for the next fill); a null
    // builder is left alone.
    static void Clear(std::string* builder);
};

}  // namespace Brakken
