// The tutorial title page in the game scene: the buttons, highlight and pointer of each first
// incomplete tutorial step, the tutorial chest of the chest step, and the jetski step without a
// jetski ready to upgrade.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progression/title/cTitleFTUEScreen.h"
#include "tests/progression/chests/ChestPageFixture.h"

namespace {

using namespace chest_pages;

class TitleFTUE : public ChestPageFixture {
protected:
    // A player whose first incomplete tutorial step is `step` (every other step done).
    void BootAt(eFTUETypes step, const std::function<void(Record&)>& prepare = {}) {
        BootSettled([step, prepare](Record& r) {
            Veteran(r);
            bool reached = false;
            for (eFTUETypes s : cTitleFTUEScreen::kSteps) {
                reached = reached || s == step;
                r.SetFTUETypeComplete(s, !reached);
            }
            EmptyChestSlots(r);
            if (prepare) prepare(r);
        });
    }
    static cTitleFTUEScreen& Page() { return *Main::TitleFTUEScreen; }
    static bool Sorted(const engine::ObjectRef<engine::GameObject>& g) {
        const engine::ui::Canvas* canvas = g ? g->GetComponent<engine::ui::Canvas>() : nullptr;
        return canvas && canvas->overrideSorting();
    }
    static bool On(const engine::ObjectRef<engine::GameObject>& g) { return g && g->activeSelf(); }
};

struct StepCase {
    eFTUETypes step;
    bool play, build, chest, jetski, settings;
    const char* sorted;   // the button drawn above the foreground ("" none)
    const char* pointer;  // the pointer shown once the page is in ("" none)
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << engine::EnumToString(c.step); }

class TitleFTUESteps : public TitleFTUE, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TitleFTUESteps, ShowOnlyTheStepsButtons) {
    const StepCase& c = GetParam();
    BootAt(c.step);
    ASSERT_TRUE(UI().IsPageActive(cPage::TITLE_FTUE_SCREEN));
    cTitleFTUEScreen& page = Page();
    ASSERT_EQ(cTitleFTUEScreen::FirstIncompleteStep(), c.step);
    EXPECT_EQ(On(page.m_PlayButton), c.play);
    EXPECT_EQ(On(page.m_BuildButton), c.build);
    EXPECT_EQ(On(page.m_ChestButton), c.chest);
    EXPECT_EQ(On(page.m_JetskiButton), c.jetski);
    EXPECT_EQ(On(page.m_SettingsButton), c.settings);
    const std::string sorted = Sorted(page.m_BuildButton) ? "build" : Sorted(page.m_ChestButton) ? "chest" : Sorted(page.m_JetskiButton) ? "jetski" : "";
    EXPECT_EQ(sorted, c.sorted);
    const std::string pointer = On(page.m_PlayPointer) ? "play" : On(page.m_BuildPointer) ? "build" : On(page.m_ChestPointer) ? "chest"
                                : On(page.m_JetskiPointer)                                     ? "jetski"
                                                                                               : "";
    EXPECT_EQ(pointer, c.pointer);
    EXPECT_EQ(On(page.m_Foreground), std::string(c.pointer) != "" && std::string(c.pointer) != "play");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TitleFTUESteps,
    ::testing::Values(StepCase{eFTUETypes::RACING_INTRODUCTION, true, false, false, false, false, "", "play"},
                      StepCase{eFTUETypes::BUILD, true, true, false, false, false, "build", "build"},
                      StepCase{eFTUETypes::COMPETITIVE_RACING_01, true, false, false, false, true, "", ""},
                      StepCase{eFTUETypes::CHEST, true, true, true, false, true, "chest", "chest"},
                      // No jetski is ready to upgrade: no pointer, and the jetski canvas stays down.
                      StepCase{eFTUETypes::UPGRADE_JETSKI, true, true, true, true, true, "", ""}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return engine::EnumToString(info.param.step); });

TEST_F(TitleFTUE, TheChestStepPlacesATutorialChestOnlyWhenTheMainAndFirstSlotsAreEmpty) {
    BootAt(eFTUETypes::CHEST);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), eChestType::FTUE);
    // Only the chest and debug buttons can be pressed.
    for (engine::ui::Button* b : UI().TryGetPage(cPage::TITLE_FTUE_SCREEN)->GetComponentsInChildren<engine::ui::Button>(true))
        EXPECT_EQ(b->interactable(), &b->gameObject() == Page().m_ChestButton.get() || &b->gameObject() == Page().m_DebugButton.get())
            << b->gameObject().name();

    // With a chest in the main slot, the page coming in again places none.
    Player().RemoveChestFromSlot(eChestSlot::SLOT_1);
    Player().PutChestInSlot(eChestSlot::SLOT_MAIN, eChestType::BRONZE, eIsland::RUKO);
    Page().OnTransitionInComplete();
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), eChestType::NOT_SET);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_2), eChestType::NOT_SET);
    // A refresh clears the prompt: every button can be pressed again.
    Page().Refresh();
    EXPECT_FALSE(On(Page().m_ChestPointer));
    for (engine::ui::Button* b : UI().TryGetPage(cPage::TITLE_FTUE_SCREEN)->GetComponentsInChildren<engine::ui::Button>(true))
        EXPECT_TRUE(b->interactable()) << b->gameObject().name();
}

TEST_F(TitleFTUE, AJetskiReadyToUpgradeIsPointedAtAndRaisedATenthOfASecondAfterTheRefresh) {
    BootAt(eFTUETypes::UPGRADE_JETSKI);
    const cJetskiData& catalogue = Metagame().m_JetskiData;
    Player().SetJetskiLevel(eJetski::JETSKI_1, 0);
    Player().AddJetskiCard(eJetski::JETSKI_1, catalogue.GetJetskiCardsToNextLevel(0));
    ASSERT_EQ(Game().FindJetskiReadyToUpgrade(), eJetski::JETSKI_1);
    cTitleFTUEScreen& page = Page();
    page.Refresh();
    EXPECT_FALSE(Sorted(page.m_JetskiButton));
    RunFrames(3);
    EXPECT_FALSE(Sorted(page.m_JetskiButton));
    RunFrames(6);  // past 0.1 s
    EXPECT_TRUE(Sorted(page.m_JetskiButton));
    EXPECT_FALSE(Sorted(page.m_ChestButton));
    page.OnTransitionInComplete();
    EXPECT_TRUE(On(page.m_JetskiPointer));
    EXPECT_TRUE(On(page.m_Foreground));
}

TEST_F(TitleFTUE, ARefreshInTheFirstTwoFramesDoesNothing) {
    BootAt(eFTUETypes::CHEST);
    cTitleFTUEScreen& page = Page();
    const int refreshes = page.m_nRefreshCount;
    page.m_nDisableLayoutGroupTicker = 1;
    page.Refresh();
    EXPECT_EQ(page.m_nRefreshCount, refreshes);
    page.m_nDisableLayoutGroupTicker = -1;
    page.Refresh();
    EXPECT_EQ(page.m_nRefreshCount, refreshes + 1);
}

}  // namespace
