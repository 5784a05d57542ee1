#include "platform/adverts/cUpdateBannerHelper.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/utilities/JsonReader.h"
#include "platform/sdk/VmSDK.h"

void cUpdateBannerHelper::Close() {
    if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(cPage::UPDATE_BANNER_SCREEN);
}

void cUpdateBannerHelper::PerformAction() {
    ++m_nActionsPerformed;
    m_nImpressions = 0;
    Close();
}

void cUpdateBannerHelper::UpdateAvailable(bool) {
    const std::string text = VmSDK::getUpdateBanner().value_or(std::string());
    if (text.empty()) return;
    const engine::JsonReader list = engine::JsonReader::Parse(text);
    m_Definitions.clear();
    for (const engine::JsonReader& banner : list.ObjectElements()) m_Definitions.push_back(*banner.Node());
    m_Index = -1;
}
