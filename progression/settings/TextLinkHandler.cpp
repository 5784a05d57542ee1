/*
 * Turns a tapped link id into its action by comparing it with fixed strings. Both web links pass
 * through OpenWhenOnline, while the two in-app ones call a screen held in Main and open nothing
 * when it is absent. Awake has to run before a "Vm" tap because that address is stored there; the
 * terms address is built again on each tap, so it follows a language change.
 */
#include "progression/settings/TextLinkHandler.h"

#include <optional>
#include <utility>

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/framework/cAgeGateScreen.h"
#include "platform/sdk/VmSDK.h"
#include "progression/settings/cSettingsScreen.h"
#include "progression/settings/cWebLinks.h"

namespace {

// Names must match exactly, including case, so each spelling needs its own row: "Chinese
// (Simplified)" and "ChineseSimplified" both give "zh-simp". Basque and Catalan lead to the
// Spanish terms.
constexpr std::pair<std::string_view, const char*> kLanguageCodes[] = {
    {"Arabic", "ar"},
    {"Basque", "es"},
    {"Catalan", "es"},
    {"Spanish", "es"},
    {"Chinese", "zh-simp"},
    {"Chinese (Simplified)", "zh-simp"},
    {"ChineseSimplified", "zh-simp"},
    {"Chinese (Traditional)", "zh-trad"},
    {"ChineseTraditional", "zh-trad"},
    {"French", "fr"},
    {"German", "de"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Portuguese", "pt"},
    {"Russian", "ru"},
    {"Turkish", "tr"},
};

// The connection is checked first, so an empty address still brings up the connection page when
// offline; when online it does nothing.
void OpenWhenOnline(const std::string& url) {
    if (!VmSDK::isOnline()) {
        PageCalls::Show("TextLinkHandler", cPage::INTERNET_CONNECTION_SCREEN);
        return;
    }
    if (!url.empty()) Brakken::BrakkenApp::OpenURL(url);
}

}  // namespace

void TextLinkHandler::Awake() { m_LinkURL_Vm = cWebLinks::MakerSite(); }

const char* TextLinkHandler::LanguageCode(std::string_view language) {
    for (const auto& [name, code] : kLanguageCodes)
        if (name == language) return code;
    return "en";
}

std::string TextLinkHandler::GetLinkURL_others(std::string_view language) {
    const std::string& terms = cWebLinks::TermsSite();
    // Without a terms site the result stays empty, which OpenWhenOnline ignores, rather than
    // becoming a path with no host.
    if (terms.empty()) return {};
    return terms + cWebLinks::EULA_PATH + LanguageCode(language) + "/#third-party";
}

std::string TextLinkHandler::GetLinkURL_others() { return GetLinkURL_others(engine::Localisation::CurrentLanguageName()); }

void TextLinkHandler::OnLinkPressed(std::string_view linkId) {
    if (linkId == "Vm") {
        OpenWhenOnline(m_LinkURL_Vm);
    } else if (linkId == "others") {
        // Sent before the connection check, so a tap made offline is passed to the SDK too.
        VmSDK::addAndSendEvent("eula-click", "app-features", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt, std::nullopt, false);
        OpenWhenOnline(GetLinkURL_others());
    } else if (linkId == "privacy") {
        if (cSettingsScreen* settings = Main::SettingsScreen.get()) settings->ShowPrivacyPolicy();
    } else if (linkId == "providerConsent") {
        // Only a result of exactly 1 reports "initial"; any other value reports "updated".
        VmSDK::addAndSendEvent("consent-decision", "data-protection", std::string("auto"),
                               std::string(VmSDK::mustShowGdprConsent() == 1 ? "initial" : "updated"), std::nullopt,
                               std::nullopt, std::string("preferences"), std::nullopt, std::nullopt, false);
        if (cAgeGateScreen* ageGate = Main::AgeGateScreen.get()) ageGate->ShowIBAPreferences();
    } else {
        engine::Log::Error("Unexpected Link ID: " + std::string(linkId));
    }
}

JETRACE_COMPONENT(TextLinkHandler)
