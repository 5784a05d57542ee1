/*
 * Connects the update-banner page to the adverts manager: the page publishes itself in Main, and
 * its frame update is passed on to the banner helper, while pictures come back in through
 * SetImage.
 */
#include "platform/adverts/cUpdateBannerScreen.h"

#include "core/Main.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "platform/adverts/cAdvertsManager.h"

void cUpdateBannerScreen::DeclareFields(engine::FieldTable<cUpdateBannerScreen>& f) {
    f.Add("m_Image", &cUpdateBannerScreen::m_Image);
    f.Add("m_LeftCloseButton", &cUpdateBannerScreen::m_LeftCloseButton);
    f.Add("m_RightCloseButton", &cUpdateBannerScreen::m_RightCloseButton);
}

void cUpdateBannerScreen::OnAwake() {
    // A repeated call must not announce the page to Main a second time.
    if (Main::UpdateBannerScreen.get() == this) return;
    Main::UpdateBannerScreen = this;
    Main::ClassInitialised(this);
}

void cUpdateBannerScreen::OnEnable() {
    const bool rtl = engine::Localisation::IsRightToLeft();
    // Exactly one button ends up active, because both are set from the same flag with opposite
    // values.
    if (engine::GameObject* left = m_LeftCloseButton.Get(gameObject())) left->SetActive(rtl);
    if (engine::GameObject* right = m_RightCloseButton.Get(gameObject())) right->SetActive(!rtl);
}

void cUpdateBannerScreen::Update() {
    if (cAdvertsManager* adverts = Main::AdvertsManager.get())
        if (cUpdateBannerHelper* banners = adverts->Banners.UpdateBanner()) banners->UpdateScreen();
}

void cUpdateBannerScreen::SetImage(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (cUpdateBannerImage* image = m_Image.Get(gameObject())) image->SetImage(bytes);
}

JETRACE_COMPONENT(cUpdateBannerScreen)
