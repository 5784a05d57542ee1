#include "platform/adverts/cUpdateBannerHelper.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"

void cUpdateBannerHelper::Close() {
    if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(cPage::UPDATE_BANNER_SCREEN);
}

void cUpdateBannerHelper::PerformAction() {
    ++m_nActionsPerformed;
    m_nImpressions = 0;
    Close();
}
