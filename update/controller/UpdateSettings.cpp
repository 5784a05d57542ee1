/*
 * Holds the changeable settings in one object that is filled from the build's macros on first use.
 * The getters return references into it, so a test's setter or a world reset changes what an
 * already held reference shows.
 */
#include "update/controller/UpdateSettings.h"

#include <optional>

#include "engine/objects/World.h"
#include "engine/utilities/Crypto.h"

namespace {

// A key is taken whole or not at all: 60 hex digits decode to 30 bytes, which gives an empty key
// just as unreadable text does.
std::vector<std::uint8_t> KeyOf(const std::string& hex) {
    std::optional<std::vector<std::uint8_t>> key = engine::Crypto::FromHex(hex);
    if (!key || key->size() != engine::Crypto::kEd25519PublicKeyBytes) return {};
    return *key;
}

struct Settings {
    std::string endpoint = JETRACE_UPDATE_ENDPOINT;
    std::vector<std::uint8_t> publicKey = KeyOf(JETRACE_UPDATE_PUBLIC_KEY);
    std::chrono::seconds stallLimit{30};
};

// Built on the first call, so it is ready even for code that runs during static initialization.
Settings& S() {
    static Settings settings;
    return settings;
}

[[maybe_unused]] const bool g_BuildValuesAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { S() = Settings(); });
    return true;
}();

}  // namespace

const std::string& UpdateSettings::Endpoint() { return S().endpoint; }

// Kept outside Settings because no setter changes it, so a reset has nothing to restore.
const std::string& UpdateSettings::LibraryName() {
    static const std::string name = JETRACE_UPDATE_LIBRARY_NAME;
    return name;
}

const std::vector<std::uint8_t>& UpdateSettings::LibraryPublicKey() { return S().publicKey; }

std::chrono::seconds UpdateSettings::DownloadStallLimit() { return S().stallLimit; }

void UpdateSettings::SetEndpointForTests(std::string endpoint) { S().endpoint = std::move(endpoint); }

void UpdateSettings::SetLibraryPublicKeyForTests(const std::string& hex) { S().publicKey = KeyOf(hex); }

void UpdateSettings::SetDownloadStallLimitForTests(std::chrono::seconds limit) { S().stallLimit = limit; }
