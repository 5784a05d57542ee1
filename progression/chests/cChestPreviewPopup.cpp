/*
 * Fills the pop-up from one chest type's definition each time it is enabled. OnEnable asks the
 * chests screen which type to preview, gets the definition from the metagame manager and writes it
 * to the widgets, whose links Initialise must have resolved before. ShowFTUE limits the page to
 * the start button and shows the pointer. OnDisable drops the tutorial flag and the pointer, so
 * ShowFTUE has to be called again for a later showing.
 */
#include "progression/chests/cChestPreviewPopup.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/cGlobalData.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/chests/cChestsScreen.h"

JETRACE_COMPONENT(cChestPreviewPopup)

using Enums::eChestType;

namespace {
using ChestPageSteps::SetShown;
// 10 and 20 give "10-20". Equal ends are still written as a range, such as "50-50".
std::string Range(int low, int high) { return cGlobalData::FormatNumberN0(low) + "-" + cGlobalData::FormatNumberN0(high); }
}  // namespace

void cChestPreviewPopup::DeclareFields(engine::FieldTable<cChestPreviewPopup>& f) {
    using S = cChestPreviewPopup;
    f.Add("m_ChestIcon", &S::m_ChestIcon);
    f.Add("m_ChestNameText", &S::m_ChestNameText);
    f.Add("m_CoinsText", &S::m_CoinsText);
    f.Add("m_GemsText", &S::m_GemsText);
    f.Add("m_SprayCansText", &S::m_SprayCansText);
    f.Add("m_UpgradesText", &S::m_UpgradesText);
    f.Add("m_TimerText", &S::m_TimerText);
    f.Add("m_GemsHolder", &S::m_GemsHolder);
    f.Add("m_LayoutGroup", &S::m_LayoutGroup);
    f.Add("m_StartButton", &S::m_StartButton);
    f.Add("m_FTUEPointer", &S::m_FTUEPointer);
}

void cChestPreviewPopup::Initialise() {
    // OnEnable comes through here at every showing, and the flag keeps the registration and the
    // link lookups to the first call.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::ChestPreviewPopupScreen = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    m_ChestIcon.Get(self);
    for (TextLink* link : {&m_ChestNameText, &m_CoinsText, &m_GemsText, &m_SprayCansText, &m_UpgradesText, &m_TimerText}) link->Get(self);
    for (GameObjectLink* link : {&m_GemsHolder, &m_StartButton, &m_FTUEPointer}) link->Get(self);
    m_LayoutGroup.Get(self);
}

std::string cChestPreviewPopup::GetTranslatedChestName(eChestType type, bool) {
    const char* term = nullptr;
    switch (type) {
        case eChestType::WOODEN: term = "Chest Qualities/wood"; break;
        case eChestType::BRONZE: term = "Chest Qualities/bronze"; break;
        case eChestType::SILVER: term = "Chest Qualities/silver"; break;
        case eChestType::GOLD: term = "Chest Qualities/gold"; break;
        case eChestType::PLATINUM: term = "Chest Qualities/platinum"; break;
        // Types outside the five qualities, FTUE among them, get an empty string, so OnEnable
        // blanks the name for them.
        default: return std::string();
    }
    return std::string(engine::Localisation::GetTerm(term));
}

void cChestPreviewPopup::OnEnable() {
    Initialise();
    const cChestsScreen* chests = Main::ChestsScreen.get();
    cMetagameManager* metagame = Main::MetagameManager.get();
    const eChestType type = chests ? chests->GetChestToPreview() : eChestType::NOT_SET;
    const cChestData* data = metagame && type != eChestType::NOT_SET ? metagame->GetChestData(type) : nullptr;
    // Without a definition the widgets keep what they showed before, while the layout step below
    // still runs.
    if (data) {
        if (engine::ui::Image* icon = m_ChestIcon.get()) icon->setSprite(data->m_ChestSprite);
        if (engine::ui::Text* text = m_ChestNameText.get()) text->setText(GetTranslatedChestName(type, true));
        if (engine::ui::Text* text = m_CoinsText.get()) text->setText(Range(data->m_CoinsMinAmount, data->m_CoinsMaxAmount));
        if (engine::ui::Text* text = m_GemsText.get()) text->setText(Range(data->m_GemsMinAmount, data->m_GemsMaxAmount));
        if (engine::ui::Text* text = m_UpgradesText.get()) text->setText(std::to_string(data->m_CardsAmount));
        cGlobalData::SetFormattedTime(m_TimerText.get(), data->m_TimeToOpenInSeconds, Enums::eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS);
        SetShown(m_GemsHolder.get(), data->m_GemsMinAmount != 0 && data->m_GemsMaxAmount != 0);
    }
    if (engine::ui::HorizontalLayoutGroup* layout = m_LayoutGroup.get()) {
        // The group is switched on so that it can arrange the widgets for the new contents, and
        // off again after LAYOUT_OFF_DELAY.
        layout->SetEnabled(true);
        // The delayed call holds an object reference instead of the raw pointer, so it can test
        // whether the group still exists when it runs.
        engine::ObjectRef<engine::ui::HorizontalLayoutGroup> group = layout;
        Invoke("LayoutOff", [group] {
            if (group) group->SetEnabled(false);
        }, LAYOUT_OFF_DELAY);
    }
}

void cChestPreviewPopup::ShowFTUE() {
    m_bFTUEShown = true;
    // The page-wide switch must come before the start button is enabled, or it would turn that
    // button off again.
    if (cUIManager* ui = Main::UIManager.get())
        if (cPage* page = ui->TryGetPage(cPage::CHEST_POPUP_SCREEN)) page->SetButtonsInteractable(false);
    if (engine::GameObject* start = m_StartButton.get())
        if (auto* button = start->GetComponent<engine::ui::Button>()) button->setInteractable(true);
    SetShown(m_FTUEPointer.get(), true);
}

void cChestPreviewPopup::OnDisable() {
    m_bFTUEShown = false;
    SetShown(m_FTUEPointer.get(), false);
}
