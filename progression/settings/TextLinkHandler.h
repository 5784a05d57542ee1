#pragma once
// Taps on the links of the legal texts: each link id leads to one action ("Vm": the maker's web
// site; "others": the other providers' terms for the language; "privacy": the privacy policy;
// "providerConsent": the ad-provider preferences). Another id is logged.
#include <string>
#include <string_view>

#include "engine/objects/Component.h"

class TextLinkHandler : public engine::Component {
public:
    // The maker's web site (cWebLinks), read when the component is created.
    std::string m_LinkURL_Vm;

    void Awake() override;

    // The action of a link id under the pointer.
    void OnLinkPressed(std::string_view linkId);
    // The terms site + "/eula/" + the language's code + "/#third-party" (cWebLinks); the language
    // is the localisation's current language name.
    static std::string GetLinkURL_others();
    static std::string GetLinkURL_others(std::string_view language);
    // The terms page's code of a language name: "en" for any language not in the table.
    static const char* LanguageCode(std::string_view language);
};
