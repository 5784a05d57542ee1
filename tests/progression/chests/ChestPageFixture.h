#pragma once
// The chest pages in the game scene on a fixed clock: a returning player by default, whose
// chest slots a case fills, the pages shown as the game shows them, the analytics events and the
// chests opened kept, and helpers that count the pressable buttons of a page and tap the screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChestSlotUI.h"
#include "progression/chests/cChestsScreen.h"
#include "tests/core/GameSceneFixture.h"

namespace chest_pages {

using namespace game_scene;
using Enums::eChestSlot;
using Enums::eChestSource;
using Enums::eChestType;
using Enums::eIsland;
using Enums::eJetski;

constexpr eChestSlot kWaitingSlots[] = {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3};

// Nothing in the main, waiting, free or race slots.
inline void EmptyChestSlots(Record& record) {
    for (eChestSlot slot : {eChestSlot::SLOT_MAIN, eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3, eChestSlot::SLOT_FREE_1,
                            eChestSlot::SLOT_RACE_1, eChestSlot::SLOT_RACE_2})
        record.RemoveChestFromSlot(slot);
    record.SetFlags(0);
}

class ChestPageFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::Clock::UseFixed(engine::DateTime::FromParts(2026, 4, 6, 12)->Ticks(), 0);
        m_Opened = cCelebrationScreen::OnChestOpened.Scoped([this](const cCelebrationScreen::sOpenedChest& c) { opened.push_back(c); });
    }
    void TearDown() override {
        FakeMakerSdk::SetOnline(false);
        GameSceneFixture::TearDown();
        engine::Clock::UseSystem();
    }

    // A returning player with empty chest slots (the timers keep the free and race slots empty
    // for hours), at the title.
    void BootEmpty(const std::function<void(Record&)>& prepare = {}) {
        BootSettled([prepare](Record& r) {
            Veteran(r);
            if (prepare) prepare(r);
        });
        EmptyChestSlots(Player());
    }

    static cChestsScreen& Chests() { return *Main::ChestsScreen; }
    static cCelebrationScreen& Celebration() { return *Main::CelebrationScreen; }
    static cMetagameManager& Metagame() { return *Main::MetagameManager; }
    static cChestSlotUI& Slot(eChestSlot slot) {
        return slot == eChestSlot::SLOT_MAIN ? *Chests().m_MainChestSlot.get()
                                             : *Chests().m_ChestSlots[static_cast<size_t>(slot) - 1].get();
    }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    template <class C>
    static bool Shown(const C* c) {
        return c && c->gameObject().activeInHierarchy();
    }
    void Settle() { RunFrames(60); }
    // The chests page as the game shows it, moved in and still.
    void ShowChests() {
        Game().StartState(cGameManager::CHESTS_SCREEN);
        Settle();
    }
    // The buttons of a page a player can press now.
    static std::vector<engine::ui::Button*> Pressable(cPage::ePage page) {
        std::vector<engine::ui::Button*> out;
        if (cPage* p = UI().TryGetPage(page))
            for (auto& ref : p->m_ButtonComponents)
                if (engine::ui::Button* b = ref.get(); b && b->IsInteractable()) out.push_back(b);
        return out;
    }
    static void Tap() {
        engine::InputInjector::Tap({0.5f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())});
    }
    static std::vector<FakeMakerSdk::AnalyticsEvent> Events(const std::string& eid) { return FakeMakerSdk::Events(eid); }

    std::vector<cCelebrationScreen::sOpenedChest> opened;

private:
    engine::Subscription m_Opened;
};

}  // namespace chest_pages
