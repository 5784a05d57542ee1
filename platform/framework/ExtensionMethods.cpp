/*
 * Empties a caller's string in place, tolerating a null pointer.
 */
#include "platform/framework/ExtensionMethods.h"

namespace Brakken {

void ExtensionMethods::Clear(std::string* builder) {
    if (builder) builder->clear();
}

}  // namespace Brakken
