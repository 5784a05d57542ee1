/*
 * Draws one chest slot from the save record and the metagame manager, and turns presses on it into
 * calls to the chests page. Refresh rebuilds the whole look and remembers the second and price it
 * showed; UpdateMainChestTimer compares against those two values and rewrites only what changed.
 * Display and purchase both get the price from GetChestPrice, which feeds SecondsToSkip into
 * ChestPrice, so a press charges the price of that moment even if the text is slightly older.
 */
#include "progression/chests/cChestSlotUI.h"

#include <cmath>
#include <string>

#include "core/Main.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/EnumNames.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/store/cNotEnoughGemsPopup.h"

JETRACE_COMPONENT(cChestSlotUI)

using Enums::eChestSlot;
using Enums::eChestSource;
using Enums::eChestType;
using Enums::eTimeFormat;

namespace {

using ChestPageSteps::SetShown;
void PlayButtonSound() { ChestPageSteps::PlaySound(cAudioManager::BUTTON); }

}  // namespace

void cChestSlotUI::DeclareFields(engine::FieldTable<cChestSlotUI>& f) {
    using S = cChestSlotUI;
    f.Add("m_ChestIcon", &S::m_ChestIcon);
    f.Add("m_ChestEmptyIcon", &S::m_ChestEmptyIcon);
    f.Add("m_OpenButton", &S::m_OpenButton);
    f.Add("m_ChestSlot", &S::m_ChestSlot);
    f.Add("m_TimerHolder", &S::m_TimerHolder);
    f.Add("m_BuyForGemsButton", &S::m_BuyForGemsButton);
    f.Add("m_SkipForFreeButton", &S::m_SkipForFreeButton);
    f.Add("m_TimerText", &S::m_TimerText);
    f.Add("m_BuyForGemsPriceText", &S::m_BuyForGemsPriceText);
    f.Add("m_EmptySlotText", &S::m_EmptySlotText);
    f.Add("m_OpenFTUEPointer", &S::m_OpenFTUEPointer);
    f.Add("m_SkipFTUEPointer", &S::m_SkipFTUEPointer);
}

void cChestSlotUI::Initialise() {
    // Besides saving work, the guard keeps the click listeners single; a second registration would
    // run each press twice.
    if (m_bInitialised) return;
    m_bInitialised = true;
    engine::GameObject& self = gameObject();
    m_ChestEmptyIcon.Get(self);
    m_TimerHolder.Get(self);
    m_TimerText.Get(self);
    m_BuyForGemsPriceText.Get(self);
    m_EmptySlotText.Get(self);
    m_OpenFTUEPointer.Get(self);
    m_SkipFTUEPointer.Get(self);
    // The buttons outlive no slot element: they are its children, gone with it.
    if (engine::ui::Button* open = m_OpenButton.Get(self)) open->onClick.AddListener([this] { OpenButtonPressed(); });
    // Both buttons share one handler because a free skip is simply a purchase at price 0: the gem
    // test passes and nothing is taken off.
    for (ButtonLink* link : {&m_BuyForGemsButton, &m_SkipForFreeButton})
        if (engine::ui::Button* buy = link->Get(self)) buy->onClick.AddListener([this] { BuyForGemsButtonPressed(); });
    SetShown(m_ChestIcon.Get(self), true);
}

void cChestSlotUI::OnDisable() {
    SetShown(m_OpenFTUEPointer.get(), false);
    SetShown(m_SkipFTUEPointer.get(), false);
}

cChestsScreen* cChestSlotUI::ChestsScreen() const { return Main::ChestsScreen.get(); }

// ---------------------------------------------------------------- the price

int cChestSlotUI::ChestPrice(float timeLeft, float timeToOpen, int gemsToSkip) {
    // The negated comparison also catches NaN, which a plain "<= 0" would let through to the
    // division.
    if (!(timeToOpen > 0.0f)) return 0;
    // Rounds up, so a started gem costs a whole one: 7200 s left of 28800 s at 30 gems is 0.25 ×
    // 30 = 7.5, which becomes 8.
    const float gems = std::ceil(timeLeft / timeToOpen * static_cast<float>(gemsToSkip));
    if (!(gems > 0.0f)) return 0;
    // 2147483520 is the largest float below 2^31. Anything from there up is capped, because
    // converting a larger float to int would be undefined.
    return gems >= 2147483520.0f ? 2147483520 : static_cast<int>(gems);
}

float cChestSlotUI::SecondsToSkip(eChestType type) const {
    cMetagameManager* metagame = Main::MetagameManager.get();
    if (!metagame) return 0;
    // The main slot ignores the type passed in and asks for its running countdown. A waiting slot
    // gets the full time to open, so ChestPrice works with a ratio of 1 and yields the whole
    // m_GemsToSkip.
    if (IsMainSlot()) return metagame->GetChestTimeLeft(eChestType::NOT_SET);
    const cChestData* data = metagame->GetChestData(type);
    return data ? data->m_TimeToOpenInSeconds : 0.0f;
}

int cChestSlotUI::GetChestPrice() const {
    const auto* record = Main::SaveDataPlayer();
    cMetagameManager* metagame = Main::MetagameManager.get();
    if (!record || !metagame) return 0;
    const eChestType type = record->GetChestTypeFromSlot(m_ChestSlot);
    // 0 can mean an empty slot, absent data or a free skip. Callers that must tell them apart test
    // the slot's type first, as Refresh and BuyForGemsButtonPressed do.
    if (type == eChestType::NOT_SET) return 0;
    const cChestData* data = metagame->GetChestData(type);
    return data ? ChestPrice(SecondsToSkip(type), data->m_TimeToOpenInSeconds, data->m_GemsToSkip) : 0;
}

void cChestSlotUI::ShowPrice(int price) {
    m_nShownPrice = price;
    cGlobalData::SetFormattedNumber(m_BuyForGemsPriceText.get(), price);
}

// ---------------------------------------------------------------- showing

void cChestSlotUI::SetElementsActive(bool bEmptySlot, bool bOpenButton, bool bBuyButton, bool bSkipForFreeButton,
                                     bool bTimerHolder) {
    m_Elements = {bEmptySlot, bOpenButton, bBuyButton, bSkipForFreeButton, bTimerHolder};
    m_bElementsSet = true;
    engine::ui::Image* icon = m_ChestIcon.get();
    if (IsMainSlot()) {
        // The main slot shows or hides its icon through SetShown. A waiting slot toggles the image
        // components instead, swapping the chest icon for the empty icon.
        SetShown(icon, !bEmptySlot);
    } else {
        if (icon) {
            if (bEmptySlot) icon->setSprite(std::string());
            // The icon should be enabled exactly when the slot isn't empty, so equal values mean
            // its state is wrong and has to flip.
            if (icon->enabled() == bEmptySlot) icon->SetEnabled(!bEmptySlot);
        }
        if (engine::ui::Image* empty = m_ChestEmptyIcon.get(); empty && empty->enabled() != bEmptySlot) empty->SetEnabled(bEmptySlot);
    }
    SetShown(m_EmptySlotText.get(), bEmptySlot);
    SetShown(m_OpenButton.get(), bOpenButton);
    SetShown(m_BuyForGemsButton.get(), bBuyButton);
    SetShown(m_SkipForFreeButton.get(), bSkipForFreeButton);
    SetShown(m_TimerHolder.get(), bTimerHolder);
}

void cChestSlotUI::Refresh() {
    Initialise();
    const auto* record = Main::SaveDataPlayer();
    cMetagameManager* metagame = Main::MetagameManager.get();
    const eChestType type = record ? record->GetChestTypeFromSlot(m_ChestSlot) : eChestType::NOT_SET;
    // No countdown shows -1, so unless the counting branch below stores a real value, the next
    // UpdateMainChestTimer with a chest in the main slot writes its text.
    m_nShownSeconds = -1;
    if (type == eChestType::NOT_SET || !metagame) {
        SetElementsActive(true, false, false, false, false);
        return;
    }
    if (const cChestData* data = metagame->GetChestData(type))
        if (engine::ui::Image* icon = m_ChestIcon.get()) icon->setSprite(data->m_ChestSprite);
    const int price = GetChestPrice();
    if (IsMainSlot()) {
        const float left = metagame->GetChestTimeLeft(eChestType::NOT_SET);
        if (left <= 0) {
            SetElementsActive(false, true, false, false, false);
        } else {
            // While the chest counts down, exactly one skip button shows: buy for a price above 0,
            // skip-for-free at 0.
            SetElementsActive(false, false, price > 0, price == 0, true);
            cGlobalData::SetFormattedTime(m_TimerText.get(), left, eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS);
            m_nShownSeconds = static_cast<int>(std::ceil(left));
        }
    } else {
        cGlobalData::SetFormattedTime(m_TimerText.get(), metagame->GetChestTimeToOpen(type), eTimeFormat::HOURS_OR_MINUTES_OR_SECONDS);
        // A waiting chest can start only when the main slot is empty. With the main slot taken,
        // its open button gives way to a skip: at price 12 the buy button, at price 0 the free
        // one.
        const bool mainFull = metagame->IsMainSlotFull();
        SetElementsActive(false, !mainFull, price > 0 && mainFull, price == 0 && mainFull, true);
    }
    ShowPrice(price);
}

void cChestSlotUI::UpdateMainChestTimer() {
    cMetagameManager* metagame = Main::MetagameManager.get();
    if (!metagame || !IsMainSlot() || !metagame->IsMainSlotFull()) return;
    const float left = metagame->GetChestTimeLeft(eChestType::NOT_SET);
    // Rounding up shows 0.4 s as 1, so the display doesn't reach 0 while time is still left. Most
    // frames stop at the comparison below.
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds == m_nShownSeconds) return;
    m_nShownSeconds = seconds;
    cGlobalData::SetFormattedTime(m_TimerText.get(), left, eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS);
    if (left <= 0) SetElementsActive(false, true, false, false, false);
    // The price falls as time runs out, but usually less often than the second changes, so its
    // text has a check of its own.
    if (const int price = GetChestPrice(); price != m_nShownPrice) ShowPrice(price);
}

// ---------------------------------------------------------------- the buttons

void cChestSlotUI::OpenButtonPressed() {
    PlayButtonSound();
    SetShown(m_OpenFTUEPointer.get(), false);
    cChestsScreen* chests = ChestsScreen();
    if (!chests) return;
    if (IsMainSlot()) chests->OpenChest(eChestSlot::SLOT_MAIN, eChestSource::TIMEOUT);
    else chests->ShowChestInfo(m_ChestSlot);
}

void cChestSlotUI::BuyForGemsButtonPressed() {
    PlayButtonSound();
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const eChestType type = record->GetChestTypeFromSlot(m_ChestSlot);
    if (type == eChestType::NOT_SET) return;
    // Worked out anew at the press, and again on a retry from the popup, since the main chest may
    // have become cheaper in the meantime.
    const int price = GetChestPrice();
    if (record->Gems() < price) {
        // The popup offers the gems and retries this skip once they came; it holds this element
        // only as long as it lives.
        if (cNotEnoughGemsPopup* popup = Main::NotEnoughGemsPopup.get()) {
            engine::ObjectRef<cChestSlotUI> self = this;
            popup->Show([self] { return self ? self->GetChestPrice() : 0; },
                        [self] {
                            if (self) self->BuyForGemsButtonPressed();
                        });
        }
        return;
    }
    SetShown(m_SkipFTUEPointer.get(), false);
    // Read before OpenChest, so the event reports the time that was skipped and not the slot's
    // state after the opening call.
    const float seconds = SecondsToSkip(type);
    const int gemsLeft = record->Gems() - price;
    // The gems are taken and saved before the chest opens, so the payment is on record by the time
    // the page changes.
    record->SetGems(gemsLeft);
    ChestPageSteps::SaveGame();
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_GEMS, gemsLeft, false);
    // The opening grants the chest's own gems at once; the event reports what the skip left.
    if (cChestsScreen* chests = ChestsScreen()) chests->OpenChest(m_ChestSlot, eChestSource::SKIP);
    VmSDK::addEvent("chest-open", "gc", std::string("gems"), engine::EnumToString(type), price, gemsLeft, std::nullopt,
                    static_cast<std::int64_t>(seconds), std::nullopt, false);
}
