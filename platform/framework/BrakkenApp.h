#pragma once
// The studio's application framework: the scene component that registers itself and seeds
// the engine's shared random generator, the app's identifier, the unique game id derived from it,
// and the two data folders. It shows no alerts, checks no reachability and reads no version file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/objects/Component.h"

namespace engine {
class Texture;
}

namespace Brakken {

class BrakkenApp : public engine::Component {
public:
    // The game's display name (the share subject).
    std::string m_GameName;

    // At creation: stores itself in the registry and seeds the shared random generator with
    // the millisecond part (0..999) of the local time.
    void Awake() override;

    // The app's package identifier.
    static const std::string& ApplicationIdentifier();
    // Tools and tests: another identifier (the unique game id follows it).
    static void SetApplicationIdentifier(std::string identifier);

    // 44-character Base64 text of 32 bytes derived from the package identifier (CRC-32 of its
    // bytes seeds the Mersenne Twister; each byte is the low 8 bits of an output shifted right
    // by 5). Built on the first call and cached. It is a key: never log or show it.
    static const std::string& GetUniqueGameID();

    // The folder of every save file: <persistent data>/files (the app's internal files folder).
    static std::filesystem::path ReliablePersistentDataPath();
    // The engine's persistent-data folder when it differs from the reliable one, else none:
    // where save files of earlier builds may still be.
    static std::optional<std::filesystem::path> LegacyPersistentDataPath();
    // Tools and tests: fixed folders instead of the ones under the engine's data folder.
    static void SetDataFolders(std::filesystem::path reliable, std::optional<std::filesystem::path> legacy);
    static void ClearDataFolders();

    // Keeps touches near the screen edges from reaching the game while racing; nothing to do on
    // this platform.
    static void EnableScreenEdgeProtection(bool bEnabled) { (void)bEnabled; }
    // Screen recording is not available on this platform: both answer false, and starting or
    // stopping a recording does nothing.
    static bool IsReplayKitAvailable() { return false; }
    static bool IsReplayKitRecording() { return false; }
    static void ReplayKitStartRecording(bool microphone) { (void)microphone; }
    static void ReplayKitStopRecording() {}

    // The current screen as a texture of the screen's size (one texture, reused while the size
    // stays). Call it after the frame was rendered.
    static std::shared_ptr<engine::Texture> TakeScreenshot();
    // The link that a share carries. This platform configuration provides none: it fails with
    // "No share app URL provided for this configuration".
    static std::string SHARE_APP_URL();
    // The system share sheet with the texture as an image; the Android share chooser is not
    // built on this platform, so nothing is shown.
    static void ShowShareSheet(const std::string& title, const std::string& subject,
                               const std::shared_ptr<engine::Texture>& texture, const std::string& url);
};

}  // namespace Brakken
