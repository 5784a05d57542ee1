#pragma once
// The hot update's settings, fixed by the build (update/CMakeLists.txt): the update endpoint,
// the game-code library's file name, the public key its signature is checked with, and the
// stall limit of the downloads. Tests change the endpoint, the key and the stall limit; a world
// reset gives back the build's values.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class UpdateSettings {
public:
    UpdateSettings() = delete;

    // The base address of the update query (https).
    static const std::string& Endpoint();
    static const std::string& LibraryName();
    // The raw 32-byte Ed25519 key; empty when the build has none (or not 64 hex digits).
    static const std::vector<std::uint8_t>& LibraryPublicKey();
    // A download that receives no byte for this long fails (30 s).
    static std::chrono::seconds DownloadStallLimit();

    static void SetEndpointForTests(std::string endpoint);
    static void SetLibraryPublicKeyForTests(const std::string& hex);
    static void SetDownloadStallLimitForTests(std::chrono::seconds limit);
};
