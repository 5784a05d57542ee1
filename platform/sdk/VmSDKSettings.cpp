/*
 * Loads three secrets from one JSON resource into a shared cache and hands out references to them.
 * Each accessor goes through Load, which reads the resource at the first call and checks each
 * value's form before storing it. A World reset empties the cache, so the next accessor call loads
 * again.
 */
#include "platform/sdk/VmSDKSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace {

struct Secrets {
    bool read = false;
    std::string cloudSaveSignature, couponSignature, publisherAppKey;
};

Secrets& Cache() {
    static Secrets secrets;
    return secrets;
}

[[maybe_unused]] const bool g_ForgetAtReset = [] {
    // Assigns over the same object, so references handed out earlier stay valid but show empty
    // text until the next load.
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { Cache() = Secrets{}; });
    return true;
}();

bool IsAppKey(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The value of the key when it has the form; otherwise an error line naming the key alone.
std::string Read(const nlohmann::json& root, const char* key, bool (*valid)(const std::string&)) {
    // The object test comes first because find by key is meant for objects only.
    const auto it = root.is_object() ? root.find(key) : root.end();
    if (it != root.end() && it->is_string() && valid(it->get_ref<const std::string&>())) return it->get<std::string>();
    engine::Log::Error(std::string("VmSDKSettings: ") + VmSDKSettings::RESOURCE + " has no valid \"" + key + "\"");
    return {};
}

const Secrets& Load() {
    Secrets& s = Cache();
    if (s.read) return s;
    // Set before loading, so a missing or malformed resource is reported once and not at every
    // accessor call.
    s.read = true;
    nlohmann::json root;
    // The flags turn exceptions off and allow comments; text that does not parse gives a discarded
    // value, which the object test below catches.
    if (std::optional<std::string> text = engine::Resources::LoadText(VmSDKSettings::RESOURCE))
        root = nlohmann::json::parse(*text, nullptr, false, true);
    if (!root.is_object()) {
        engine::Log::Error(std::string("VmSDKSettings: ") + VmSDKSettings::RESOURCE + " is missing or not a JSON object");
        return s;
    }
    s.cloudSaveSignature = Read(root, "cloudSaveSignature", &VmSDKSettings::IsUuid);
    s.couponSignature = Read(root, "couponSignature", &VmSDKSettings::IsUuid);
    s.publisherAppKey = Read(root, "publisherAppKey", &IsAppKey);
    return s;
}

}  // namespace

const std::string& VmSDKSettings::CloudSaveSignature() { return Load().cloudSaveSignature; }
const std::string& VmSDKSettings::CouponSignature() { return Load().couponSignature; }
const std::string& VmSDKSettings::PublisherAppKey() { return Load().publisherAppKey; }

bool VmSDKSettings::IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 8+1+4=13, 18 and 23. Upper-case
        // digits pass here, unlike in IsAppKey.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}
