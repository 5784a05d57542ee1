// The version file: an input is the file's text. The element reader answers a tree or an error
// that says where; the build number of a tree is its "P4" under "Version" (0 for a text that is
// no whole number), and of anything else none.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/utilities/Log.h"
#include "engine/utilities/XmlReader.h"
#include "platform/framework/BrakkenApp.h"

// max_len: 4096

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);  // a finding is a crash, not a log line
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::XmlElement> root = engine::XmlReader::Parse(text, error);
    if (!root && error.empty()) std::abort();  // a refusal always says why
    if (root && !error.empty()) std::abort();
    std::string again;
    const std::optional<int> version = Brakken::BrakkenApp::ReadP4Version(text, again);
    if (again != error) std::abort();  // the build number reads the same tree
    const bool hasNumber = root && root->name == "Version" && root->Child("P4");
    if (version.has_value() != hasNumber) std::abort();
    if (version && *version < 0 && root->Child("P4")->text.find('-') == std::string::npos) std::abort();
    return 0;
}
