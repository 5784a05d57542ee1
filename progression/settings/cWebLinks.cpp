/*
 * Loads the three addresses together into one static cache on the first accessor call and serves
 * later calls from it. A hook on the World reset empties the cache, so the next call reads the
 * file again.
 */
#include "progression/settings/cWebLinks.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace {

struct Links {
    bool read = false;
    std::string giftHost, makerSite, termsSite;
};

Links& Cache() {
    static Links links;
    return links;
}

// The constant exists to run this lambda during static initialisation, which registers the hook.
[[maybe_unused]] const bool g_ForgetAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { Cache() = Links{}; });
    return true;
}();

std::string Read(const nlohmann::json& root, const char* key) {
    const auto it = root.find(key);
    if (it != root.end() && it->is_string() && cWebLinks::IsHttpsOrigin(it->get_ref<const std::string&>()))
        return it->get<std::string>();
    engine::Log::Error(std::string("cWebLinks: ") + cWebLinks::RESOURCE + " has no https address \"" + key + "\"");
    return {};
}

const Links& Load() {
    Links& l = Cache();
    if (l.read) return l;
    // Set before the file is read, so a missing or broken file is logged once and not at each
    // call.
    l.read = true;
    nlohmann::json root;
    if (std::optional<std::string> text = engine::Resources::LoadText(cWebLinks::RESOURCE))
        root = nlohmann::json::parse(*text, nullptr, false, true);
    if (!root.is_object()) {
        engine::Log::Error(std::string("cWebLinks: ") + cWebLinks::RESOURCE + " is missing or not a JSON object");
        return l;
    }
    l.giftHost = Read(root, "giftHost");
    l.makerSite = Read(root, "makerSite");
    l.termsSite = Read(root, "termsSite");
    return l;
}

}  // namespace

const std::string& cWebLinks::GiftHost() { return Load().giftHost; }
const std::string& cWebLinks::MakerSite() { return Load().makerSite; }
const std::string& cWebLinks::TermsSite() { return Load().termsSite; }

bool cWebLinks::IsHttpsOrigin(const std::string& text) {
    static constexpr std::string_view kScheme = "https://";
    if (text.size() <= kScheme.size() || text.compare(0, kScheme.size(), kScheme) != 0) return false;
    for (std::size_t i = kScheme.size(); i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= ' ' || c >= 0x7f || c == '/' || c == '?' || c == '#' || c == '@' || c == '\\') return false;
    }
    return true;
}
