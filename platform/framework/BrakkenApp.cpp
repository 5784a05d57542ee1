/*
 * Carries game requests to Android and turns the messages that come back into game actions. Awake
 * registers a handler for each native message and starts the repeating reachability check. An
 * alert is a round trip: ShowPrompt leads to a recorded kind and an on-screen mark, and
 * onNativeAlertCallback later joins that kind with the button code to choose the action, then
 * clears the mark. The identifier, unique id, folders, screenshot and reachability event live in
 * one shared State rather than in the component, so the static functions work without an instance.
 */
#include "platform/framework/BrakkenApp.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/Main.h"
#include "core/ui/cUIManager.h"
#include "engine/device/Localisation.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/Screen.h"
#include "engine/java/JavaException.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Resources.h"
#include "engine/rendering/PngEncoder.h"
#include "engine/rendering/Texture.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "engine/utilities/XmlReader.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"
#include "platform/framework/Crc32.h"
#include "platform/framework/cRandomNumberGenerator.h"

JETRACE_COMPONENT_NAMED(Brakken::BrakkenApp, "BrakkenApp")

namespace Brakken {

namespace {

using eNativeMessageType = BrakkenApp::eNativeMessageType;

// Serves as both the delay before the first check and the time between checks.
constexpr float kReachabilityEverySeconds = 3.0f;
constexpr const char* kTag = "BrakkenApp";

// Process-wide data behind the static functions. It does not belong to a component, so it outlasts
// a BrakkenApp instance. The unique id is derived from the identifier, so the two must change
// together.
struct State {
    std::string identifier = "com.brakken.aqua2";
    std::string uniqueGameId;  // m_UniqueGameID: empty until built
    // A separate flag rather than a test for empty paths, because having no legacy folder is a
    // valid choice once the folders are fixed.
    bool foldersSet = false;
    std::filesystem::path reliable;
    std::optional<std::filesystem::path> legacy;
    std::shared_ptr<engine::Texture> screenshot;
    engine::Event<BrakkenApp::eOnlineStatus, bool> reachabilityChanged;
};
// Built on first use, so static functions may be called before Awake and from other static
// initialisers.
State& S() {
    static State s;
    return s;
}

// A whole decimal number (an optional sign, digits, nothing else).
std::optional<int> WholeNumber(std::string_view text, bool& overflow) {
    overflow = false;
    // std::from_chars takes a minus sign but refuses a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Lets a caller tell a number that is too large from text that is no number: "99999999999"
    // gives none with overflow set, "abc" gives none with it clear.
    if (ec == std::errc::result_out_of_range) overflow = true;
    // The end test refuses leftovers such as "12a", where from_chars itself succeeds after reading
    // 12. Empty text fails through the error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks gives an empty view.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

}  // namespace

engine::Event<BrakkenApp::eOnlineStatus, bool>& BrakkenApp::OnReachabilityChanged() { return S().reachabilityChanged; }

void BrakkenApp::Awake() {
    engine::Random::InitState(engine::Random::LaunchSeed());
    Main::BrakkenApp = this;
    // Main already holds the instance at this point, so whatever reacts to the announcement can
    // find it there.
    Main::ClassInitialised(this);
    m_CanAccessOSSettings = true;
    RegisterMessages();
    ReadVersionFile();
    // Until the first check runs, the status stays NONE, so IsOnline answers false for about the
    // first three seconds even on a connected device.
    InvokeRepeating("NexoReachabilityCheck", [this] { NexoReachabilityCheck(); }, kReachabilityEverySeconds,
                    kReachabilityEverySeconds);
}

void BrakkenApp::DeclareFields(engine::FieldTable<BrakkenApp>& f) {
    f.Add("m_UseTranslation", &BrakkenApp::m_UseTranslation);
    f.Add("m_VersionXML", &BrakkenApp::m_VersionXML);
    f.Add("m_iOS_AppID", &BrakkenApp::m_iOS_AppID);
    f.Add("m_GameName", &BrakkenApp::m_GameName);
}

void BrakkenApp::RegisterMessages() {
    using engine::NativeMessages;
    // The message name comes from the Android bridge's constant, so the sender and this handler
    // cannot drift apart.
    NativeMessages::RegisterHandler(this, BrakkenApp_AndroidJava::CallbackMethod,
                                    [this](const std::string& text) { onNativeAlertCallback(text); });
    NativeMessages::RegisterHandler(this, "onSafeAreaChanged", [this](const std::string& text) { onSafeAreaChanged(text); });
    NativeMessages::RegisterHandler(this, "onImageSaveFailed", [this](const std::string& text) { onImageSaveFailed(text); });
    NativeMessages::RegisterHandler(this, "onImageSaveSuccess", [this](const std::string& text) { onImageSaveSuccess(text); });
    // One row for each recording message: the line to log, and whether the player also gets an
    // alert. A failed start is only logged, while a crash or a failed stop also shows the error
    // prompt.
    struct ReplayKitLine {
        const char* message;
        const char* line;
        bool error;
    };
    static constexpr ReplayKitLine kReplayKit[] = {
        {"onReplayKitBecameAvailable", "ReplayKit is available on this platform", false},
        {"onReplayKitBecameUnvailable", "ReplayKit is not available right now", false},
        {"onReplayKitStarted", "ReplayKit started recording", false},
        {"onReplayKitStartError", "ReplayKit could not start recording", false},
        {"onReplayKitStopped", "ReplayKit stopped recording", false},
        {"onReplayKitStoppedWithError", "ReplayKit has crashed...", true},
        {"onReplayKitStopError", "ReplayKit could not stop recording", true},
    };
    // The handler keeps its own copy of the row and ignores the message text. The copied pointers
    // stay valid because they point to string literals.
    for (const ReplayKitLine& r : kReplayKit)
        NativeMessages::RegisterHandler(this, r.message, [this, r](const std::string&) {
            engine::Log::Info(r.line);
            if (r.error) ShowReplayKitError();
        });
}

// ---------------------------------------------------------------- the version file

std::optional<int> BrakkenApp::ReadP4Version(std::string_view xml, std::string& error) {
    // Only the parser is handed `error`. A wrong root name or a missing P4 returns none without a
    // message of its own, and ReadVersionFile relies on that difference to decide whether to log.
    const std::optional<engine::XmlElement> root = engine::XmlReader::Parse(xml, error);
    if (!root) return std::nullopt;
    if (root->name != "Version") return std::nullopt;
    const engine::XmlElement* p4 = root->Child("P4");
    if (!p4) return std::nullopt;
    bool overflow = false;
    // The overflow flag is not needed here, since unreadable and oversized numbers both become 0.
    // For example, " 1234 " gives 1234 and "12.5" gives 0.
    return WholeNumber(Trimmed(p4->text), overflow).value_or(0);
}

void BrakkenApp::ReadVersionFile() {
    // An empty path is treated like a resource that cannot be loaded, so both end in the same
    // error line.
    const std::optional<std::string> text = m_VersionXML.empty() ? std::nullopt : engine::Resources::LoadText(m_VersionXML);
    if (!text) {
        engine::Log::Error("Unable to read Versions XML! Ensure this is assigned in the BrakkenApp component");
        return;
    }
    std::string error;
    if (const std::optional<int> version = ReadP4Version(*text, error)) {
        // Written only when a value was found; every other outcome leaves the previous number in
        // place.
        m_P4Version = *version;
    } else if (!error.empty()) {
        engine::Log::Error("The version file " + m_VersionXML + " is not readable XML: " + error);
    }
}

// ---------------------------------------------------------------- reachability

void BrakkenApp::NexoReachabilityCheck() {
    using engine::NetworkReachability;
    const NetworkReachability now = engine::Application::internetReachability();
    // Without this return the event would be raised at every check instead of only at a change.
    if (now == m_AppReachability) return;
    // Must be read before the stored reachability is overwritten on the next line.
    const bool wasOffline = m_AppReachability == NetworkReachability::NotReachable;
    m_AppReachability = now;
    m_OnlineStatus = now == NetworkReachability::ReachableViaLocalAreaNetwork       ? eOnlineStatus::ONLINE_STATUS_WIFI
                     : now == NetworkReachability::ReachableViaCarrierDataNetwork ? eOnlineStatus::ONLINE_STATUS_3G
                                                                                   : eOnlineStatus::ONLINE_STATUS_NONE;
    // Raised last, so handlers that query the component already see the new status. Going from no
    // network to a local one raises (WIFI, true); going on to carrier data raises (3G, false).
    OnReachabilityChanged().Raise(m_OnlineStatus, wasOffline);
}

// ---------------------------------------------------------------- identity and folders

const std::string& BrakkenApp::ApplicationIdentifier() { return S().identifier; }

void BrakkenApp::SetApplicationIdentifier(std::string identifier) {
    S().identifier = std::move(identifier);
    // Drops the cached id, so the next GetUniqueGameID call derives it from the new identifier. A
    // reference returned earlier refers to this same string and sees the change.
    S().uniqueGameId.clear();
}

const std::string& BrakkenApp::GetUniqueGameID() {
    State& s = S();
    if (s.uniqueGameId.empty()) {
        const std::string& id = s.identifier;
        // The id must come out the same on every run because the save files are keyed by it. A
        // change to the checksum, the generator, the shift or the byte count would give a
        // different key for the same identifier.
        uint32_t crc = Crc32().ComputeChecksum(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(id.data()), id.size()));
        // The cast keeps the checksum's 32 bits; values above 2147483647 merely become negative
        // seeds.
        cRandomNumberGenerator random(static_cast<int32_t>(crc));
        std::vector<uint8_t> bytes(32);
        // Keeps bits 5 to 12 of each output. An output of 8191, for example, becomes 255 after the
        // shift and the cast.
        for (auto& b : bytes) b = static_cast<uint8_t>(random.Random() >> 5);
        // Base64 turns each started group of 3 bytes into 4 characters, so 32 bytes make 11 groups
        // and 44 characters.
        s.uniqueGameId = engine::Base64::Encode(bytes);
    }
    return s.uniqueGameId;
}

std::filesystem::path BrakkenApp::ReliablePersistentDataPath() {
    if (S().foldersSet) return S().reliable;
    return engine::Application::persistentDataPath() / "files";
}

std::optional<std::filesystem::path> BrakkenApp::LegacyPersistentDataPath() {
    if (S().foldersSet) return S().legacy;
    std::filesystem::path engineFolder = engine::Application::persistentDataPath();
    if (engineFolder == ReliablePersistentDataPath()) return std::nullopt;
    return engineFolder;
}

// Both folders are replaced together, and the flag switches both getters at once. Passing no
// legacy folder means there is none, not that the engine's folder should be used.
void BrakkenApp::SetDataFolders(std::filesystem::path reliable, std::optional<std::filesystem::path> legacy) {
    S().foldersSet = true;
    S().reliable = std::move(reliable);
    S().legacy = std::move(legacy);
}

void BrakkenApp::ClearDataFolders() {
    S().foldersSet = false;
    S().reliable.clear();
    S().legacy.reset();
}

std::filesystem::path BrakkenApp::ReliableCachePath() {
    try {
        // Only a Java error leads to the fallback below; any other exception reaches the caller.
        return BrakkenApp_AndroidJava::GetInternalCacheDir();
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("[BrakkenApp] The cache folder is not known (") + e.what() + "); the engine's is used");
        return engine::Application::temporaryCachePath();
    }
}

// ---------------------------------------------------------------- alerts

bool BrakkenApp::_ShowNativeAlert(const std::string& title, const std::string& message, const std::string& cancelButton) {
    // Having no second label is what makes this the one-button form.
    return BrakkenApp_AndroidJava::ShowNativeAlert(title, message, cancelButton, std::nullopt);
}

bool BrakkenApp::_ShowNativeAlertTwoButtons(const std::string& title, const std::string& message,
                                            const std::string& cancelButton, const std::string& otherButton) {
    return BrakkenApp_AndroidJava::ShowNativeAlert(title, message, cancelButton, otherButton);
}

void BrakkenApp::ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                                 const std::string& cancelButton) {
    // The answer carries only a button code, so the kind has to be recorded before the alert can
    // be answered. It stays recorded even when the alert could not be shown.
    m_LastNativeMessageType = messageType;
    m_ShowingNativeMessage = _ShowNativeAlert(title, message, cancelButton);
}

void BrakkenApp::ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                                 const std::string& cancelButton, const std::string& otherButton) {
    m_LastNativeMessageType = messageType;
    m_ShowingNativeMessage = _ShowNativeAlertTwoButtons(title, message, cancelButton, otherButton);
}

void BrakkenApp::ShowPrompt(eNativeMessageType kind, const std::string& title, const std::string& message,
                            const std::string& cancel, const std::optional<std::string>& other) {
    if (other)
        ShowNativeAlert(kind, title, message, cancel, *other);
    else
        ShowNativeAlert(kind, title, message, cancel);
}

// Both arguments are needed at each call, because the flag is read at that moment and can switch
// between them.
std::string BrakkenApp::Say(std::string_view english, std::string_view term) const {
    return std::string(m_UseTranslation ? engine::Localisation::GetTerm(term) : english);
}

void BrakkenApp::onNativeAlertCallback(const std::string& text) {
    bool overflow = false;
    const std::optional<int> code = WholeNumber(Trimmed(text), overflow);
    if (!code) {
        engine::Log::Warning("Can't determine the button press");
        // An unreadable answer triggers no action, but the mark still has to be cleared, or the
        // version prompts would keep treating their alert as being on screen.
        m_ShowingNativeMessage = false;
        return;
    }
    engine::Log::Info("Button pressed = " + std::to_string(*code));
    // The forced prompt has a single button, so any readable code leads to the store. The
    // suggested prompt has two, and only code 1 accepts: code 0, for example, opens nothing.
    const bool toStore = m_LastNativeMessageType == eNativeMessageType::NATIVE_MESSAGE_FORCE_UPDATE_VERSION ||
                         (m_LastNativeMessageType == eNativeMessageType::NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION && *code == 1);
    if (m_LastNativeMessageType == eNativeMessageType::NATIVE_MESSAGE_GO_TO_SETTINGS && *code == 1) {
        _OpenSettings();
    } else if (toStore) {
        try {
            // The address is evaluated first, and in this configuration that call throws. Catching
            // std::exception here lets the function go on to clear the on-screen mark.
            OpenURL(APP_IN_STORE_URL());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[BrakkenApp] The store page cannot be opened: ") + e.what());
        }
    }
    m_ShowingNativeMessage = false;
}

void BrakkenApp::ShowVersionUpdate() {
    // Stops the same prompt from being stacked on itself when it is requested repeatedly. An alert
    // of another kind does not hold it back.
    if (m_ShowingNativeMessage && m_LastNativeMessageType == eNativeMessageType::NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION) return;
    ShowPrompt(eNativeMessageType::NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION, Say("New Version", "System/SYS_NEW_VERSION_01"),
               Say("A new version is available. Update now?", "System/SYS_NEW_VERSION_03"),
               Say("Not Now", "System/SYS_NOTNOW_01"), Say("OK", "System/SYS_OK_01"));
}

void BrakkenApp::ShowVersionForceUpdate() {
    // Compares with its own kind only, so a forced update is still shown while a suggested one is
    // on screen.
    if (m_ShowingNativeMessage && m_LastNativeMessageType == eNativeMessageType::NATIVE_MESSAGE_FORCE_UPDATE_VERSION) return;
    ShowPrompt(eNativeMessageType::NATIVE_MESSAGE_FORCE_UPDATE_VERSION, Say("New Version", "System/SYS_NEW_VERSION_01"),
               Say("A new version is available. Update now?", "System/SYS_NEW_VERSION_02"), Say("OK", "System/SYS_OK_01"),
               std::nullopt);
}

void BrakkenApp::onImageSaveFailed(const std::string&) {
    engine::Log::Info("Image Save Failed");
    std::string message = Say(
        "The wallpaper could not be saved to your camera roll. Please check your settings to ensure [GameName] has "
        "permission to save to your photos and you have enough free space.",
        "System/SYS_WALL_SAVE_ERR_01");
    // The literal 10 is the length of "[GameName]" and must change with it. The search resumes
    // after the inserted name, so a game name that itself contains the placeholder cannot cause an
    // endless loop.
    for (std::size_t at = message.find("[GameName]"); at != std::string::npos; at = message.find("[GameName]", at + m_GameName.size()))
        message.replace(at, 10, m_GameName);
    // The settings kind makes onNativeAlertCallback open the settings on code 1. Without settings
    // access, the standard kind is used and its answer only closes the alert.
    if (m_CanAccessOSSettings)
        ShowPrompt(eNativeMessageType::NATIVE_MESSAGE_GO_TO_SETTINGS, Say("Error", "System/SYS_ERR_01"), message,
                   Say("Cancel", "System/SYS_CANCEL_01"), Say("Settings", "System/SYS_SETTINGS_01"));
    else
        ShowPrompt(eNativeMessageType::NATIVE_MESSAGE_STANDARD, Say("Error", "System/SYS_ERR_01"), message,
                   Say("OK", "System/SYS_OK_01"), std::nullopt);
}

void BrakkenApp::onImageSaveSuccess(const std::string&) { engine::Log::Info("Image Save Succeeded"); }

// Takes its message and button from the language terms even when m_UseTranslation is off, because
// there is no English default to fall back on.
void BrakkenApp::ShowReplayKitError() {
    ShowPrompt(eNativeMessageType::NATIVE_MESSAGE_STANDARD, "ReplayKit",
               std::string(engine::Localisation::GetTerm("System/SYS_RK_ERR_02")),
               std::string(engine::Localisation::GetTerm("System/SYS_OK_01")), std::nullopt);
}

void BrakkenApp::ShowReplayKitUnavailable() {
    ShowPrompt(eNativeMessageType::NATIVE_MESSAGE_STANDARD, "ReplayKit",
               std::string(engine::Localisation::GetTerm("System/SYS_RK_ERR_01")),
               std::string(engine::Localisation::GetTerm("System/SYS_OK_01")), std::nullopt);
}

void BrakkenApp::_OpenSettings() {
    try {
        // No address is passed, since the action alone names the screen to open.
        BrakkenApp_AndroidJava::StartActivity("android.settings.SETTINGS", std::nullopt);
    } catch (const engine::JavaException& e) {
        engine::Log::Exception(std::string("[BrakkenApp] The settings could not be opened: ") + e.what());
    }
}

void BrakkenApp::OpenURL(const std::string& url) {
    try {
        BrakkenApp_AndroidJava::StartActivity("android.intent.action.VIEW", url);
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("[BrakkenApp] The address could not be opened: ") + e.what());
    }
}

// ---------------------------------------------------------------- store and share links

std::string BrakkenApp::APP_IN_STORE_URL() { throw std::runtime_error("No app-in-store URL provided for this configuration"); }
// Throws the same text as APP_IN_STORE_URL, so a logged message does not show which of the two was
// asked for.
std::string BrakkenApp::RATE_APP_URL() { throw std::runtime_error("No app-in-store URL provided for this configuration"); }
std::string BrakkenApp::SHARE_APP_URL() { throw std::runtime_error("No share app URL provided for this configuration"); }
void BrakkenApp::OpenBrakkenOnAppStore() { throw std::runtime_error("No show more games action provided for this configuration"); }

// ---------------------------------------------------------------- share sheet and screenshot

std::shared_ptr<engine::Texture> BrakkenApp::TakeScreenshot() {
    // A reference to the shared slot, so assigning a new texture below also replaces the one kept
    // for the next call.
    std::shared_ptr<engine::Texture>& texture = S().screenshot;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A caller may still hold the last screenshot (a share in progress): a new size gets a new
    // texture and leaves the old one whole to its holders.
    if (!texture || texture->destroyed() || texture->width() != width || texture->height() != height) {
        texture = std::make_shared<engine::Texture>("Screenshot", width, height, engine::TextureFormat::RGB24);
    }
    // While the size stays the same, earlier callers hold this very texture and see its pixels
    // replaced by the new screen.
    texture->ReadPixels(0, 0, width, height, 0, 0);
    texture->Apply();
    return texture;
}

void BrakkenApp::ShowShareSheet(const std::optional<std::string>& title, const std::optional<std::string>& subject,
                                const std::shared_ptr<engine::Texture>& texture, const std::optional<std::string>& url) {
    // Stays empty both without a texture and after a failed encoding. In either case the sheet
    // still opens with the title, subject and address.
    std::optional<std::vector<std::uint8_t>> image;
    if (texture) {
        std::string error;
        image = engine::PngEncoder::Encode(*texture, error);
        if (!image) engine::Log::Warning("[BrakkenApp] The screenshot could not be encoded: " + error);
    }
    _ShowShareSheet(title, subject, image, url);
}

void BrakkenApp::_ShowShareSheet(const std::optional<std::string>& title, const std::optional<std::string>& subject,
                                 const std::optional<std::vector<std::uint8_t>>& encodedImage,
                                 const std::optional<std::string>& url) {
    BrakkenApp_AndroidJava::ShowShareSheet(title, subject, encodedImage, url);
}

// ---------------------------------------------------------------- other operations

void BrakkenApp::TimestampLog(const std::string& message) { BrakkenApp_AndroidJava::TimestampLog(kTag, message); }

bool BrakkenApp::IsFacebookAppInstalled(bool forceRefresh) {
    if (forceRefresh || !m_HasCheckedForFacebookAppInstalled) {
        // The checked mark is set only after the query returns, so a query that throws leaves it
        // as it was, and a first check is tried again on the next call.
        m_FacebookAppInstalled = _IsFacebookAppInstalled();
        m_HasCheckedForFacebookAppInstalled = true;
    }
    return m_FacebookAppInstalled;
}

bool BrakkenApp::_IsFacebookAppInstalled() {
    const engine::JavaObject packageManager = BrakkenApp_AndroidJava::GetCurrentActivity().Call<engine::JavaObject>("getPackageManager");
    // Android answers null when the package is not installed or has nothing to launch. Null is
    // therefore an expected result here, which is why the nullable form of the call is used.
    return !BrakkenApp_AndroidJava::CallNullableMethod(packageManager, "getLaunchIntentForPackage", std::string("com.facebook.katana"))
                .IsNull();
}

void BrakkenApp::onSafeAreaChanged(const std::string& text) {
    // Numbers are collected first and handed on only when the whole text has been read, so a bad
    // part never leads to a partial update. "44, 34, 0, 0" gives 44, 34, 0 and 0.
    std::vector<float> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = Trimmed(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        float value = 0;
        // The decimal sign is a dot whatever the device's language, because from_chars ignores the
        // locale. An empty part is an error, so "1,2,,4" and a trailing comma as in "1,2,3,4," are
        // both refused with the warning.
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || end != part.data() + part.size()) {
            engine::Log::Warning("[BrakkenApp] Safe areas that are not four numbers are ignored: " + text);
            return;
        }
        values.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // A wrong count of otherwise valid numbers is dropped without a log line.
    if (values.size() != 4) return;
    cUIManager::SetSafeAreas(values[0], values[1], values[2], values[3]);
}

// Scans backwards from the end. For "iOS 17.4.1" it passes "1", then ".4", then "17.", so the
// version is "17.4.1" and the result is 17.
int BrakkenApp::ParseOSMajorVersion(std::string_view description) {
    // The version number at the very end: digits, then any number of groups of a dot and digits.
    auto digit = [&](std::size_t i) { return description[i] >= '0' && description[i] <= '9'; };
    std::size_t start = description.size();
    while (start > 0 && digit(start - 1)) --start;
    // The text does not end in a digit, so there is no version at its end. A closing bracket after
    // the number is enough to give -1.
    if (start == description.size()) return -1;
    // A dot is taken only with a digit before it, so "v.5" yields 5. Requiring start above 1 keeps
    // the look two characters back inside the text.
    while (start > 1 && description[start - 1] == '.' && digit(start - 2)) {
        --start;
        while (start > 0 && digit(start - 1)) --start;
    }
    const std::string_view version = description.substr(start);
    // Without a dot, find returns npos and the whole version is taken.
    const std::string_view first = version.substr(0, version.find('.'));
    bool overflow = false;
    const std::optional<int> major = WholeNumber(first, overflow);
    // The group holds only digits here, so being too large is the one way the conversion can fail.
    // The 0 keeps that case distinct from -1 for no version.
    if (overflow) {
        engine::Log::Warning("[BrakkenApp] The operating system's version number is too large: " + std::string(first));
        return 0;
    }
    return major.value_or(-1);
}

// Reads the description of whichever system the app runs on, despite the name.
int BrakkenApp::GetIOSMajorVersionNumber() { return ParseOSMajorVersion(engine::Application::operatingSystem()); }

}  // namespace Brakken
