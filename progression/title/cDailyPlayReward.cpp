/*
 * Draws one day's tile of the daily bonus page by comparing its own m_Day with the day in the save
 * record. Refresh takes the reward from the manager and the currency sprites from the screen the
 * manager links to, and writes only to the tile's widgets.
 */
#include "progression/title/cDailyPlayReward.h"

#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/title/cDailyPlayScreen.h"

void cDailyPlayReward::DeclareFields(engine::FieldTable<cDailyPlayReward>& f) {
    f.Add("m_Day", &cDailyPlayReward::m_Day);
    f.Add("m_DayText", &cDailyPlayReward::m_DayText);
    f.Add("m_CoinsAmountText", &cDailyPlayReward::m_CoinsAmountText);
    f.Add("m_GemsAmountText", &cDailyPlayReward::m_GemsAmountText);
    f.Add("m_RewardImage", &cDailyPlayReward::m_RewardImage);
    f.Add("m_Tick", &cDailyPlayReward::m_Tick);
    f.Add("m_PfxGlow", &cDailyPlayReward::m_PfxGlow);
}

void cDailyPlayReward::Refresh() {
    using eRewardType = cDailyPlayManager::eRewardType;
    const cDailyPlayManager* manager = Main::DailyPlayManager.get();
    const auto* record = Main::SaveDataPlayer();
    if (!manager || !record) return;
    // The lookup without side effects matters here, since drawing a tile must not reset the
    // player's stored day.
    const std::optional<cDailyPlayManager::sReward> reward = manager->FindDailyPlayReward(m_Day);
    if (!reward) {
        // A ladder shorter than the page: this day has no reward.
        gameObject().SetActive(false);
        return;
    }
    engine::GameObject& self = gameObject();
    const int current = record->GetDailyPlayDay();
    // Today counts as pending. With current at 2, tiles 0 and 1 show the tick, tile 2 glows, and
    // tiles 2 to 6 show their reward.
    const bool pending = m_Day >= current;
    auto show = [&self](engine::ui::ObjectLink<engine::GameObject>& link, bool active) {
        if (engine::GameObject* g = link.Get(self)) g->SetActive(active);
    };
    // Run for both currency labels, so at most the one matching the reward is visible; a chest day
    // hides both.
    auto amount = [&self, &reward, pending](engine::ui::ObjectLink<engine::ui::Text>& link, eRewardType type) {
        engine::ui::Text* text = link.Get(self);
        if (!text) return;
        const bool mine = reward->type == type;
        if (mine) text->setText(std::to_string(reward->amount));
        text->gameObject().SetActive(mine && pending);
    };
    show(m_Tick, m_Day < current);
    amount(m_GemsAmountText, eRewardType::GEMS);
    amount(m_CoinsAmountText, eRewardType::COINS);
    if (engine::ui::Image* image = m_RewardImage.Get(self)) {
        image->gameObject().SetActive(pending);
        const cDailyPlayScreen* screen = manager->m_DailyPlayScreen.get();
        // A chest day matches neither test, so the image keeps the sprite it already has.
        if (screen && reward->type == eRewardType::GEMS) image->setSprite(screen->m_GemSprite);
        if (screen && reward->type == eRewardType::COINS) image->setSprite(screen->m_CoinsSprite);
    }
    show(m_PfxGlow, m_Day == current);
    // Days are stored from 0 but shown from 1, so m_Day 6 reads as 7.
    if (engine::ui::Text* day = m_DayText.Get(self)) day->setText(cDailyPlayScreen::FormatTerm("UI/Day", std::to_string(m_Day + 1)));
}

JETRACE_COMPONENT(cDailyPlayReward)
