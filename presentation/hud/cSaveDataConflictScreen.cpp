/*
 * Copies the cloud save's coins and gems into the page's texts on each showing, asking the cloud
 * manager again every time rather than keeping the amounts.
 */
#include "presentation/hud/cSaveDataConflictScreen.h"

#include <cstdint>
#include <string>

#include "core/Main.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cSaveDataConflictScreen)

void cSaveDataConflictScreen::DeclareFields(engine::FieldTable<cSaveDataConflictScreen>& f) {
    f.Add("m_CloudCoinsText", &cSaveDataConflictScreen::m_CloudCoinsText);
    f.Add("m_CloudGemsText", &cSaveDataConflictScreen::m_CloudGemsText);
}

void cSaveDataConflictScreen::OnEnable() {
    // Both start at 0, so the texts read "0" when there is no cloud save manager.
    std::int32_t coins = 0, gems = 0;
    if (const cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get()) cloud->GetCloudData(coins, gems);
    // The texts' format is "{0}": the number alone.
    if (engine::ui::Text* text = m_CloudCoinsText.Get(gameObject())) text->setText(std::to_string(coins));
    if (engine::ui::Text* text = m_CloudGemsText.Get(gameObject())) text->setText(std::to_string(gems));
}
