#include "platform/framework/BrakkenApp.h"

#include <stdexcept>
#include <vector>

#include "core/Main.h"
#include "engine/objects/Application.h"
#include "engine/objects/ComponentType.h"
#include "engine/device/Screen.h"
#include "engine/rendering/Texture.h"
#include "engine/utilities/Random.h"
#include "engine/utilities/Base64.h"
#include "platform/framework/Crc32.h"
#include "platform/framework/cRandomNumberGenerator.h"

JETRACE_COMPONENT_NAMED(Brakken::BrakkenApp, "BrakkenApp")

namespace Brakken {

void BrakkenApp::Awake() {
    Main::BrakkenApp = this;
    Main::ClassInitialised(this);
    engine::Random::InitState(engine::Random::LaunchSeed());
}

namespace {
struct State {
    std::string identifier = "com.brakken.aqua2";
    std::string uniqueGameId;  // m_UniqueGameID: empty until built
    bool foldersSet = false;
    std::filesystem::path reliable;
    std::optional<std::filesystem::path> legacy;
    std::shared_ptr<engine::Texture> screenshot;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

const std::string& BrakkenApp::ApplicationIdentifier() { return S().identifier; }

void BrakkenApp::SetApplicationIdentifier(std::string identifier) {
    S().identifier = std::move(identifier);
    S().uniqueGameId.clear();
}

const std::string& BrakkenApp::GetUniqueGameID() {
    State& s = S();
    if (s.uniqueGameId.empty()) {
        const std::string& id = s.identifier;
        uint32_t crc = Crc32().ComputeChecksum(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(id.data()), id.size()));
        cRandomNumberGenerator random(static_cast<int32_t>(crc));
        std::vector<uint8_t> bytes(32);
        for (auto& b : bytes) b = static_cast<uint8_t>(random.Random() >> 5);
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

std::shared_ptr<engine::Texture> BrakkenApp::TakeScreenshot() {
    std::shared_ptr<engine::Texture>& texture = S().screenshot;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (!texture || texture->width() != width || texture->height() != height) {
        if (texture) texture->Destroy();
        texture = std::make_shared<engine::Texture>("Screenshot", width, height);
    }
    texture->Apply();
    return texture;
}

std::string BrakkenApp::SHARE_APP_URL() { throw std::runtime_error("No share app URL provided for this configuration"); }

void BrakkenApp::ShowShareSheet(const std::string&, const std::string&, const std::shared_ptr<engine::Texture>&,
                                const std::string&) {}

}  // namespace Brakken
