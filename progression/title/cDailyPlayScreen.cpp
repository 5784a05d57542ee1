/*
 * Pays out the bonus of the saved daily-play day and keeps the page's countdown and currency
 * counters in step with it. StartCollectAnimation reads the day and its reward, books coins or
 * gems, moves the day on and saves, then starts the animation and redraws the day tiles; a chest
 * is only shown and its day stays. Update then lets the counters catch up when the animation is
 * nearly over, and reloads the countdown whenever it has run out. The links must be resolved by
 * Initialise before they are used, so the entry points that may come first call it themselves.
 */
#include "progression/title/cDailyPlayScreen.h"

#include <algorithm>
#include <string>

#include "core/Main.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Clock.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/title/cDailyPlayReward.h"

namespace {

using eRewardType = cDailyPlayManager::eRewardType;

using engine::SetActive;

// A text the page lacks is skipped, so callers can pass a link's get() without testing it.
void SetText(engine::ui::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

}  // namespace

void cDailyPlayScreen::DeclareFields(engine::FieldTable<cDailyPlayScreen>& f) {
    f.Add("m_CoinsHolder", &cDailyPlayScreen::m_CoinsHolder);
    f.Add("m_GemsHolder", &cDailyPlayScreen::m_GemsHolder);
    f.Add("m_ChestHolder", &cDailyPlayScreen::m_ChestHolder);
    f.Add("m_CoinsBonusAmountText", &cDailyPlayScreen::m_CoinsBonusAmountText);
    f.Add("m_GemsBonusAmountText", &cDailyPlayScreen::m_GemsBonusAmountText);
    f.Add("m_TimerText", &cDailyPlayScreen::m_TimerText);
    // The two sprite fields are plain strings, so Initialise has nothing to resolve for them.
    f.Add("m_CoinsSprite", &cDailyPlayScreen::m_CoinsSprite);
    f.Add("m_GemSprite", &cDailyPlayScreen::m_GemSprite);
    f.Add("m_CollectAnimation", &cDailyPlayScreen::m_CollectAnimation);
}

void cDailyPlayScreen::Initialise() {
    // Awake, OnAwake, OnEnable and StartCollectAnimation all lead here, and the flag makes the
    // later calls free. It is set before the manager is looked up, so the manager must exist by
    // the first call for the page to be registered in it.
    if (m_bInitialised) return;
    m_bInitialised = true;
    if (cDailyPlayManager* manager = Main::DailyPlayManager.get()) manager->m_DailyPlayScreen = this;
    engine::GameObject& self = gameObject();
    m_CoinsHolder.Get(self);
    m_GemsHolder.Get(self);
    for (GameObjectLink& holder : m_ChestHolder) holder.Get(self);
    m_CoinsBonusAmountText.Get(self);
    m_GemsBonusAmountText.Get(self);
    m_TimerText.Get(self);
    m_CollectAnimation.Get(self);
}

void cDailyPlayScreen::OnEnable() {
    Initialise();
    m_bCurrencyRefreshed = true;
    // A collection cut short by closing the page ends here: with the timer at 0,
    // StartCollectAnimation can run again.
    m_fCollectionTimer = 0.0f;
}

void cDailyPlayScreen::OnDisable() {
    if (engine::Animation* animation = m_CollectAnimation.get()) animation->SetEnabled(false);
}

double cDailyPlayScreen::GetTimeLeft() {
    // Measured in universal time, so a day whose local offset changes counts its true length.
    const engine::DateTime now = engine::Clock::Now();
    // Midnight is found in local time and converted afterwards. At 22:30 this gives 5400 seconds,
    // or 9000 if the local clock is set back an hour before midnight.
    const engine::DateTime midnight = now.NextMidnight().ToUniversalTime();
    // The clock is read a second time here, so midnight may pass between the two readings; the
    // negative difference then counts as 0.
    return std::max(0.0, midnight.SecondsSince(engine::Clock::UtcNow()));
}

std::string cDailyPlayScreen::CountdownText(double seconds) {
    const std::string time(cGlobalData::GetFormattedTime(static_cast<float>(seconds), Enums::eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS).Text());
    std::string text = FormatTerm("UI/NextBonus", time);
    // Spaces are removed after the term is filled, so those of the translated text go too: "Next
    // bonus 05:00:00" becomes "Nextbonus05:00:00".
    std::erase(text, ' ');
    return text;
}

std::string cDailyPlayScreen::FormatTerm(std::string_view term, const std::string& value) {
    std::string format(engine::Localisation::GetTerm(term));
    // The first "{0}" is replaced, 3 being its length. A term without one comes back unchanged and
    // the value does not appear.
    if (const std::size_t at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

void cDailyPlayScreen::Update() {
    // The clock is read just when the timer is not running: on the first frame, and again at
    // midnight, when the countdown starts over with the length of the new day.
    if (!m_Timer.IsActive()) m_Timer.SetTimeLeft(static_cast<float>(GetTimeLeft()));
    SetText(m_TimerText.get(), CountdownText(std::max(0.0f, m_Timer.TimeLeftSeconds())));
    if (!m_bCurrencyRefreshed) {
        m_fCollectionTimer -= engine::Time::deltaTime();
        // Happens once per collection. If there is no animation the timer was not set, so the
        // counters are refreshed without the wait.
        if (m_fCollectionTimer < 0.0f) {
            m_bCurrencyRefreshed = true;
            if (cUIManager* ui = Main::UIManager.get()) {
                ui->RefreshText(cTextUpdater::OVERALL_COINS);
                ui->RefreshText(cTextUpdater::OVERALL_GEMS);
            }
        }
    }
}

void cDailyPlayScreen::StartCollectAnimation() {
    Initialise();
    // The day has already advanced while the animation runs, so a second call let through here
    // would pay the next day's reward at once.
    if (m_fCollectionTimer > 0.0f) return;
    cDailyPlayManager* manager = Main::DailyPlayManager.get();
    auto* record = Main::SaveDataPlayer();
    if (!manager || !record) return;
    const int day = record->GetDailyPlayDay();
    const cDailyPlayManager::sReward reward = manager->GetDailyPlayReward(day);
    // Days are stored from 0 and reported from 1: day 6 gives "Day-7".
    const std::string label = "Day-" + std::to_string(day + 1);
    if (reward.type == eRewardType::COINS) {
        record->SetCoins(record->Coins() + reward.amount);
        SetText(m_CoinsBonusAmountText.get(), std::to_string(reward.amount));
        // The balance is read after the payment, so 200 coins and a reward of 50 are reported as
        // 50 and 250.
        VmSDK::addEvent("daily-reward", "gc", std::string("coins"), label, reward.amount, record->Coins(), std::string(), std::nullopt,
                        std::string(), false);
    } else if (reward.type == eRewardType::GEMS) {
        record->SetGems(record->Gems() + reward.amount);
        SetText(m_GemsBonusAmountText.get(), std::to_string(reward.amount));
        VmSDK::addEvent("reward", "gc", std::string("gems"), label, reward.amount, record->Gems(), std::string(), std::nullopt,
                        std::string(), false);
    }
    // Both holders are set whatever the reward, so one left on by an earlier day goes off.
    SetActive(m_CoinsHolder.get(), reward.type == eRewardType::COINS);
    SetActive(m_GemsHolder.get(), reward.type == eRewardType::GEMS);
    // The chest holders of the chest days 1, 3 and 6; another day leaves them as they are.
    const int holder = day == 1 ? 0 : day == 3 ? 1 : day == 6 ? 2 : -1;
    if (holder >= 0) SetActive(m_ChestHolder[static_cast<std::size_t>(holder)].get(), reward.type == eRewardType::CHEST);
    m_Timer.SetTimeLeft(static_cast<float>(GetTimeLeft()));
    const bool currency = reward.type == eRewardType::COINS || reward.type == eRewardType::GEMS;
    // The new balance, the next date and the next day go into the same save, so the payment is not
    // stored with its day still open. A chest day changes none of them here.
    if (currency) {
        record->SetNextDailyPlayDate();
        record->SetDailyPlayDay(day + 1);
        if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    }
    m_bRewardCollected = currency;
    m_bCurrencyRefreshed = false;
    if (engine::Animation* animation = m_CollectAnimation.get()) {
        // The counters are refreshed at nine tenths of the clip: after 1.8 seconds for a clip of 2
        // seconds.
        m_fCollectionTimer = 0.9f * animation->ClipLength(animation->clip());
        animation->SetEnabled(true);
        animation->Play();
    }
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::RESULTS_FIRST);
    // The tiles show the day just paid as collected.
    for (cDailyPlayReward* tile : GetComponentsInChildren<cDailyPlayReward>(true)) tile->Refresh();
}

JETRACE_COMPONENT(cDailyPlayScreen)
