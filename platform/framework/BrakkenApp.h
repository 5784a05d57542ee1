#pragma once
// The studio's application framework, one per game on the scene object "BrakkenApp" (its alert
// answers arrive as messages to that name): a platform-neutral face for what the operating system
// does. Native alerts (the version-update prompts and the image-save error), the app's files and
// cache folders, the network reachability checked every 3 s, the share sheet with a screenshot,
// the unique game id that keys the save files, the build number of the version file, and a web
// address opened in the system. Its Android side is BrakkenApp_AndroidJava.
//
// At creation, in this order: the engine's shared random generator is seeded with the millisecond
// part (0..999) of the local time; it registers in Main; the image-save error may offer the
// settings; the version file is read; the reachability check is scheduled 3 s from now and every
// 3 s after.
//
// Many operations exist for the other mobile platform and do nothing, or answer false, here.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Application.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Event.h"

namespace engine {
class Texture;
}

namespace Brakken {

class BrakkenApp : public engine::Component {
public:
    enum class eOnlineStatus : int { ONLINE_STATUS_NONE = 0, ONLINE_STATUS_WIFI = 1, ONLINE_STATUS_3G = 2 };
    enum class eNativeMessageType : int {
        NATIVE_MESSAGE_STANDARD = 0,
        NATIVE_MESSAGE_GO_TO_SETTINGS = 1,
        NATIVE_MESSAGE_FORCE_UPDATE_VERSION = 2,
        NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION = 3,
        NATIVE_MESSAGE_NO_CONNECTION_FOR_PURCHASE = 4,
    };

    // Alert texts are the current language's texts of their terms instead of the English defaults.
    bool m_UseTranslation = true;
    eOnlineStatus m_OnlineStatus = eOnlineStatus::ONLINE_STATUS_NONE;
    // The resource path of the version file (XML: root "Version", its child "P4" the build number).
    std::string m_VersionXML;
    // The build number read from the version file; 0 until read.
    int m_P4Version = 0;
    // The app's id in the other platform's store.
    std::string m_iOS_AppID = "000000000";
    eNativeMessageType m_LastNativeMessageType = eNativeMessageType::NATIVE_MESSAGE_STANDARD;
    bool m_CanAccessOSSettings = false;
    // The game's display name (the share subject, and in alert texts).
    std::string m_GameName;
    bool m_ShowingNativeMessage = false;
    // The last reachability seen; not reachable at start.
    engine::NetworkReachability m_AppReachability = engine::NetworkReachability::NotReachable;
    bool m_FacebookAppInstalled = false;
    bool m_HasCheckedForFacebookAppInstalled = false;

    // Raised on the main thread at each change of reachability: the new status, and whether the
    // app was offline before.
    static engine::Event<eOnlineStatus, bool>& OnReachabilityChanged();

    void Awake() override;
    static void DeclareFields(engine::FieldTable<BrakkenApp>& f);

    // ---- the version file ----
    // The build number of a version file's text: "P4" under the root "Version". A text that does
    // not parse as a whole decimal number, or overflows, gives 0; a missing element gives none (the
    // number stays as it was); a malformed file gives none and `error`.
    static std::optional<int> ReadP4Version(std::string_view xml, std::string& error);
    int GetP4Version() const { return m_P4Version; }
    const std::string& GetAppID() const { return m_iOS_AppID; }

    // ---- reachability ----
    // Reads the device's reachability; on a change stores it, sets the status (local network:
    // WIFI, carrier data: 3G, else NONE) and raises OnReachabilityChanged.
    void NexoReachabilityCheck();
    bool IsOnline() const { return m_OnlineStatus != eOnlineStatus::ONLINE_STATUS_NONE; }
    eOnlineStatus GetOnlineStatus() const { return m_OnlineStatus; }

    // ---- identity and folders ----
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
    // The application context's cache folder (absolute). When the Android side cannot answer, the
    // engine's cache folder, with an error line.
    static std::filesystem::path ReliableCachePath();

    // ---- native alerts ----
    // A one-button and a two-button alert, without recording a kind; false (with an error line)
    // when it could not be handed to the UI thread.
    static bool _ShowNativeAlert(const std::string& title, const std::string& message, const std::string& cancelButton);
    static bool _ShowNativeAlertTwoButtons(const std::string& title, const std::string& message,
                                           const std::string& cancelButton, const std::string& otherButton);
    // Records the kind, shows the alert and marks an alert on screen (when it was handed over).
    void ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                         const std::string& cancelButton);
    void ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                         const std::string& cancelButton, const std::string& otherButton);
    bool IsShowingNativeMessage() const { return m_ShowingNativeMessage; }
    eNativeMessageType GetLastShownNativeMessage() const { return m_LastNativeMessageType; }
    // The alert's answer (message "onNativeAlertCallback"): the button code acts by the kind of the
    // last alert (settings after an image-save error's 1; the store page after a forced update, or
    // a suggested one's 1), then no alert is on screen. Never throws.
    void onNativeAlertCallback(const std::string& text);

    // The prompts.
    void ShowVersionUpdate();
    void ShowVersionForceUpdate();
    void ShowReplayKitError();
    void ShowReplayKitUnavailable();
    // Messages of the image save.
    void onImageSaveFailed(const std::string& text);
    void onImageSaveSuccess(const std::string& text);

    // The system settings ("android.settings.SETTINGS"); a Java error is logged and dropped.
    static void _OpenSettings();
    static bool _CanOpenSettings() { return true; }
    // Opens a web address in the system (a view intent); a Java error is logged and dropped.
    static void OpenURL(const std::string& url);

    // ---- store and share links: this platform configuration provides none; each throws
    // std::runtime_error with its fixed text ----
    static std::string APP_IN_STORE_URL();
    static std::string RATE_APP_URL();
    static std::string SHARE_APP_URL();
    static void OpenBrakkenOnAppStore();

    // ---- share sheet and screenshot ----
    // The current screen as a 24-bit RGB texture of the screen's size (one texture, reused while
    // the size stays; else replaced by a new one, the old one left to whoever still holds it), read back from (0, 0) to (width, height) and
    // applied. Call it after the frame was rendered.
    static std::shared_ptr<engine::Texture> TakeScreenshot();
    // Encodes the texture as PNG and opens the system share sheet with it.
    static void ShowShareSheet(const std::optional<std::string>& title, const std::optional<std::string>& subject,
                               const std::shared_ptr<engine::Texture>& texture, const std::optional<std::string>& url);
    static void _ShowShareSheet(const std::optional<std::string>& title, const std::optional<std::string>& subject,
                                const std::optional<std::vector<std::uint8_t>>& encodedImage,
                                const std::optional<std::string>& url);

    // ---- other operations ----
    // An Android information line with the tag "BrakkenApp".
    static void TimestampLog(const std::string& message);
    // Whether the Facebook app is installed (cached unless forced).
    bool IsFacebookAppInstalled(bool forceRefresh);
    static bool _IsFacebookAppInstalled();
    // Message "onSafeAreaChanged": exactly four comma-separated numbers (top, bottom, left, right)
    // go to cUIManager::SetSafeAreas; anything else is ignored.
    void onSafeAreaChanged(const std::string& text);
    // The first digit group of the version number at the very end of the operating system's
    // description; -1 when there is none, 0 when it overflows.
    static int GetIOSMajorVersionNumber();
    static int ParseOSMajorVersion(std::string_view description);

    static bool IsOtherAudioPlaying() { return false; }
    static void EnableScreenEdgeProtection(bool bEnabled) { (void)bEnabled; }
    static void ClearLocalNotifications() {}
    static void ClearNotificationBadges() {}
    static void SaveTextureToCameraRoll(const std::shared_ptr<engine::Texture>& texture) { (void)texture; }
    static void SpotlightRegisterSearchTerms() {}
    // Screen recording is not available on this platform.
    static bool IsReplayKitAvailable() { return false; }
    static bool IsReplayKitRecording() { return false; }
    static void ToggleReplayKit(bool enabled) { (void)enabled; }
    static void ReplayKitStartRecording(bool microphone) { (void)microphone; }
    static void ReplayKitStopRecording() {}

private:
    void ReadVersionFile();
    void RegisterMessages();
    // The English default, or the term's text when translating (or always, for `alwaysTerm`).
    std::string Say(std::string_view english, std::string_view term) const;
    void ShowPrompt(eNativeMessageType kind, const std::string& title, const std::string& message,
                    const std::string& cancel, const std::optional<std::string>& other);
};

}  // namespace Brakken
