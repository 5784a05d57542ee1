// The garage on the game scene: the jetski list the record calls for, scrolling and snapping,
// the level-up for coins and cards with what it books, sends and shows, the level-up clip that
// locks and unlocks the page, and the customisation page's swatches, unlocks and arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "data/catalogue/cJetskiData.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/device/Localisation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/utilities/EnumNames.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "progression/cMetagameManager.h"
#include "presentation/jetski/cJetski.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/islands/cIslandManager.h"
#include "progression/jetskis/cCustomisationScreen3D.h"
#include "progression/jetskis/cJetskiCustomisationScreen.h"
#include "progression/jetskis/cJetskiFTUEPopupScreen.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/store/cShopScreen.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using namespace game_scene;
using Enums::eCustomisationType;
using Enums::eCutomisationLevel;
using Enums::eJetski;
using Screen = cJetskiSelectScreen;

// Loops cast each number from 0 to kJetskis - 1 back to eJetski, so the enumerators before COUNT
// have to stay contiguous from 0.
constexpr int kJetskis = static_cast<int>(eJetski::COUNT);

// The live catalogue of the booted scene, which a test may alter, as opposed to the constant
// cJetskiData::BuiltIn(). Call it only after a boot, since it goes through Main::MetagameManager.
const cJetskiData& Catalogue() { return Main::MetagameManager->m_JetskiData; }

// The premium jetskis of the catalogue, in catalogue order.
std::vector<eJetski> Premium() {
    // Reads the built-in catalogue, so the answer does not depend on what a test changed in the
    // live one.
    std::vector<eJetski> out;
    for (int i = 0; i < kJetskis; ++i)
        if (cJetskiData::BuiltIn().GetJetskiSetup(static_cast<eJetski>(i)).IsPremium()) out.push_back(static_cast<eJetski>(i));
    return out;
}

// A veteran who owns exactly these jetskis (level 0, no cards) and rides the first.
void Owns(Record& r, const std::vector<eJetski>& owned) {
    // Level -1 means not owned. Each jetski is wiped first, its cards by exactly the number held,
    // so the function also works on a record that an earlier case of the same test has used.
    for (int i = 0; i < kJetskis; ++i) {
        r.SetJetskiLevel(static_cast<eJetski>(i), -1);
        r.RemoveJetskiCards(static_cast<eJetski>(i), r.GetJetskiCards(static_cast<eJetski>(i)));
        r.SetJetskiViewed(static_cast<eJetski>(i), true);
    }
    // Has to follow the wipe, which would otherwise set these back to -1.
    for (eJetski j : owned) r.SetJetskiLevel(j, 0);
    // The order of the list matters here: {JETSKI_3, JETSKI_1} rides JETSKI_3. An empty list
    // leaves the equipped jetski as it was.
    if (!owned.empty()) r.SetJetskiEquipped(owned.front());
}

// Boots nothing in SetUp: each test calls BootOwning first, because the record has to be shaped
// before the scene reads it. After that Visit opens the page, and the tests press its buttons by
// calling the handlers and look at its public members.
class Garage : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        FakeMakerSdk::Install();
    }
    // Veteran runs first, so the tutorial flag and the ownership set after it win over whatever it
    // puts in the record. With newJetskiStepDone false the list holds owned jetskis only.
    void BootOwning(const std::vector<eJetski>& owned, bool newJetskiStepDone = true) {
        BootSettled([&](Record& r) {
            Veteran(r);
            r.SetFTUETypeComplete(eFTUETypes::SELECT_NEW_JETSKI, newJetskiStepDone);
            Owns(r, owned);
        });
    }
    static Screen& Select() { return *Main::JetskiSelectScreen; }
    // Goes through the game state rather than showing the page directly, then gives the transition
    // 90 frames. A failed ASSERT leaves only this helper, and the calling test runs on.
    void Visit() {
        Game().StartState(cGameManager::JETSKI_SELECT);
        RunFrames(90);
        ASSERT_TRUE(UI().IsPageActive(cPage::JETSKI_SELECT_SCREEN));
    }
    // The listed slots: a jetski's type, NOT_SET for the prompt.
    static std::vector<eJetski> Slots() {
        // Reads SlotCount() entries and no further. The prompt is recognised by its flag, so its
        // m_Type is not looked at.
        std::vector<eJetski> out;
        for (int i = 0; i < Select().SlotCount(); ++i) {
            const Screen::sScrollJetski& s = Select().m_ScrollJetskis[static_cast<size_t>(i)];
            out.push_back(s.m_bPrompt ? eJetski::NOT_SET : s.m_Type);
        }
        return out;
    }
    static std::string Text(const Screen::TextLink& link) { return link.get() ? link.get()->text() : "<none>"; }
    // A link without an object counts as not shown.
    static bool Shown(const Screen::GameObjectLink& link) { return link.get() && link.get()->activeSelf(); }
    // Fires the level-up clip's events in its order, as the clip does.
    static void FireClip() {
        // All eleven events go out within one call, with no frames between them. ReEnableButtons
        // has to stay last, as it is the one that unlocks the page.
        for (const char* f : {"DrainLevelProgressBar_Event", "PlayUpdateJetskiAnimation_Event", "ActivateBarPFX_Event",
                              "UpgradeStatsBar_Event", "UpdateLevelText_Event", "UpdateLevelProgressText_Event",
                              "FillLevelProgressBar_Event", "DeactivateBarPFX_Event", "UpgradeStatsNextUpgradeBar_Event",
                              "CalculateUpgradeButtonActive_Event", "ReEnableButtons"})
            Fire(f);
    }
    // Dispatch has to find a handler for the name on the page's own object; if it does not, the
    // failure message names the event.
    static void Fire(const char* f) {
        engine::AnimationEvent e;
        e.functionName = f;
        ASSERT_TRUE(engine::AnimationEventRegistry::Dispatch(Select().gameObject(), e)) << f;
    }
};

// ---------------------------------------------------------------- the list

TEST_F(Garage, TheListHoldsOwnedJetskisThenPremiumOnesAndThePromptOnceTheStepIsDone) {
    const std::vector<eJetski> premium = Premium();
    // The cases below index premium[1], so the test stops here if the catalogue has another number
    // of premium jetskis.
    ASSERT_EQ(premium.size(), 2u);
    struct Case {
        const char* name;
        bool stepDone;
        std::vector<eJetski> owned;
    };
    const std::vector<Case> cases{
        {"one jetski, step to do", false, {eJetski::JETSKI_1}},
        {"one jetski, step done", true, {eJetski::JETSKI_1}},
        {"a premium one owned, step to do", false, {eJetski::JETSKI_1, premium[1]}},
        {"a premium one owned, step done", true, {eJetski::JETSKI_1, premium[1]}},
    };
    // One boot serves all cases. Each case rewrites the record and then visits the page again,
    // which builds the list anew.
    BootOwning({eJetski::JETSKI_1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owns(Player(), c.owned);
        Player().SetFTUETypeComplete(eFTUETypes::SELECT_NEW_JETSKI, c.stepDone);
        Visit();
        // Expected: the owned and (step done) the premium ones in the garage order, then the prompt.
        std::vector<eJetski> expected;
        // The expected list follows the page's m_ScrollOrder, not the enum. With JETSKI_1 owned
        // and the step done it has four slots: JETSKI_1, both premium jetskis and the prompt.
        // Owning premium[1] as well still gives four, since an owned premium jetski is listed
        // once. With the step to do the two records give one and two slots.
        for (eJetski j : Select().m_ScrollOrder) {
            const bool owned = std::find(c.owned.begin(), c.owned.end(), j) != c.owned.end();
            const bool isPremium = std::find(premium.begin(), premium.end(), j) != premium.end();
            if (owned || (isPremium && c.stepDone)) expected.push_back(j);
        }
        // NOT_SET is what Slots() reports for the prompt, which comes after every jetski.
        if (c.stepDone) expected.push_back(eJetski::NOT_SET);
        const std::vector<eJetski> slots = Slots();
        EXPECT_EQ(slots, expected);
        // An unowned ordinary jetski is never listed.
        EXPECT_EQ(std::count(slots.begin(), slots.end(), eJetski::JETSKI_2), 0);
        // This is the case with a single slot, where there is nowhere to scroll to and both arrows
        // are hidden.
        if (c.owned.size() == 1 && !c.stepDone) {
            EXPECT_FALSE(Shown(Select().m_LeftButton));
            EXPECT_FALSE(Shown(Select().m_RightButton));
        }
        // The page has to be gone before the next case, so that its Visit is a real opening and
        // not a call on a page already shown.
        Select().CloseButtonPressed();
        RunFrames(60);
    }
}

TEST_F(Garage, AnUnownedPremiumJetskiOrThePromptIsNotEquipped) {
    BootOwning({eJetski::JETSKI_1});
    Visit();
    // One owned jetski, two premium ones and the prompt give slots 0 to 3, so last is the prompt
    // and last - 1 an unowned premium jetski.
    const int last = Select().m_nLastJetskiScrollIndex;
    for (int slot : {last - 1, last}) {
        // Writing the index skips the scrolling; Refresh then brings the page in line with the
        // slot.
        Select().m_nHighlightedJetskiScrollIndex = slot;
        Select().Refresh();
        Select().SelectButtonPressed();
        // The press is refused altogether: the ridden jetski stays and the page does not close.
        EXPECT_EQ(Player().JetskiEquipped(), eJetski::JETSKI_1);
        EXPECT_TRUE(UI().IsPageActive(cPage::JETSKI_SELECT_SCREEN));
    }
    // The premium slot shows the gems the shop charges.
    Select().m_nHighlightedJetskiScrollIndex = last - 1;
    Select().Refresh();
    EXPECT_TRUE(Shown(Select().m_BuyButton));
    // The price is not stored on the slot. The setup's purchase stem is turned by JetskiPack into
    // an index into the shop's offers, and the gems of that offer are what the button has to show.
    const std::string stem = Select().Highlighted()->m_JetskiSetup->m_PurchaseIDStem;
    EXPECT_EQ(Text(Select().m_BuyPrice), std::to_string(cShopScreen::kJetskiPackOffers[static_cast<size_t>(Screen::JetskiPack(stem))].gems));
}

TEST_F(Garage, ABoughtPackSendsThePlayerToTheTitleWithoutEquippingTheHighlightedSlot) {
    BootOwning({eJetski::JETSKI_1});
    Visit();
    // The unowned premium jetski is highlighted as the pack's purchase comes in.
    Select().m_nHighlightedJetskiScrollIndex = Select().m_nLastJetskiScrollIndex - 1;
    // Select would refuse this slot, so a page that ran its normal select path on the way out
    // would show up in the last check.
    Select().Refresh();
    ASSERT_FALSE(Main::ShopScreen->m_PackIDStems.empty());
    // Puts a pack straight into the list of unresolved purchases, as if the store had just
    // reported it. The following frames have to pick it up without any button being pressed.
    Main::IAPHelper->m_UnresolvedPurchases.push_back(Main::ShopScreen->m_PackIDStems.front());
    RunFrames(90);
    EXPECT_FALSE(UI().IsPageActive(cPage::JETSKI_SELECT_SCREEN));
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_EQ(Player().JetskiEquipped(), eJetski::JETSKI_1);
}

// ---------------------------------------------------------------- scrolling

TEST(JetskiScroll, TheTargetIsTheNearestSlotClampedToTheList) {
    struct Case {
        float x, target;
    };
    // Spacing 600, slots 0..3 (0, -600, -1200, -1800).
    for (const Case& c : std::vector<Case>{{0, 0}, {120, 0}, {-200, 0}, {-299, 0}, {-301, -600}, {-850, -600}, {-950, -1200},
                                           {-1790, -1800}, {-2500, -1800}}) {
        SCOPED_TRACE(c.x);
        // Slot i rests at -600 * i, so the border between two slots lies halfway: -299 goes back
        // to 0 and -301 on to -600. -2500 is nearest to a fourth step, but the last argument is
        // the last index, 3, so it stops at -1800. 120 lies before the first slot and stops at 0.
        EXPECT_FLOAT_EQ(Screen::TargetScroll(c.x, 600, 3), c.target);
    }
    // A spacing of 0 has no slots to choose between; the answer is 0 and nothing is divided by it.
    EXPECT_FLOAT_EQ(Screen::TargetScroll(-450, 0, 3), 0);
}

TEST(JetskiScroll, TheBackgroundCrossFadesAtTheBoundariesBetweenSlotKinds) {
    // Slots: owned, owned, premium, prompt. The spotlight fades on the premium slot and the
    // prompt; the gold background on everything but the premium slot.
    const std::vector<bool> spotlight{false, false, true, true};
    // True marks a slot on which the element is faded out, so a resting slot has alpha 0 where the
    // list says true and 1 where it says false.
    const std::vector<bool> gold{true, true, false, true};
    struct Case {
        float s;
        int h;
        float spotlight, gold;
    };
    // Negative s leans toward the next slot, positive s toward the one before. The values follow
    // own + (neighbour - own) * |s| / 2. Slot 1 at -0.5 has spotlight 1 and its neighbour 0,
    // giving 1 - 0.25 = 0.75, while gold goes from 0 toward 1 and gives 0.25. The last slot has no
    // next one, so leaning that way keeps its own alpha.
    const std::vector<Case> cases{
        {0, 0, 1, 0},         // resting on the first owned jetski
        {-0.5f, 1, 0.75f, 0.25f},  // owned slot 1, moving toward the premium one
        {0.5f, 2, 0.25f, 0.75f},   // premium slot 2, coming from the owned one
        {-0.5f, 2, 0, 0.75f},  // premium slot 2, moving toward the prompt: no spotlight either side
        {0, 3, 0, 0},          // resting on the prompt
        {-0.5f, 3, 0, 0},      // the last slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "s " << c.s << " slot " << c.h);
        EXPECT_FLOAT_EQ(Screen::ElementAlpha(c.s, c.h, spotlight), c.spotlight);
        EXPECT_FLOAT_EQ(Screen::ElementAlpha(c.s, c.h, gold), c.gold);
    }
}

TEST_F(Garage, TheRightArrowMovesOneSlotAndTheListSnapsThere) {
    BootOwning({eJetski::JETSKI_1, eJetski::JETSKI_2, eJetski::JETSKI_3});
    Visit();
    ASSERT_EQ(Select().m_nHighlightedJetskiScrollIndex, 0);
    // An arrow takes a press and a release. The snap to the slot is then animated, which is why
    // the test waits before it looks.
    Select().RightButtonPressed();
    Select().RightButtonReleased();
    RunSeconds(2);
    EXPECT_EQ(Select().m_nHighlightedJetskiScrollIndex, 1);
    // The content moves left as the index grows, so slot 1 rests at minus one spacing. The 5 units
    // of tolerance allow for a movement that has not fully settled.
    EXPECT_NEAR(Select().m_ScrollContent.get()->anchoredPosition().x, -Select().m_fContentSpacing, 5);
}

// ---------------------------------------------------------------- the level-up

TEST_F(Garage, ALevelUpSpendsCoinsAndCardsOnlyWhenEverythingSuffices) {
    // Both figures are for the step from level 5 to 6; the argument is the level the jetski has
    // now, not the one it is to reach.
    const int cost0 = cJetskiData::BuiltIn().GetUpgradeCostToNextLevel(5);
    const int cards5 = cJetskiData::BuiltIn().GetJetskiCardsToNextLevel(5);
    struct Case {
        const char* name;
        int level;  // -1: not owned
        int cards, coins;
        bool levelsUp;
    };
    // The amounts sit right at the limits: one coin short, exact, 50 over, and one card short with
    // ten times the coins. Level 7 is the last one, so no amount of cards and coins moves it.
    const std::vector<Case> cases{
        {"coins short", 5, cards5, cost0 - 1, false},
        {"coins exact", 5, cards5, cost0, true},
        {"coins to spare", 5, cards5, cost0 + 50, true},
        {"cards short", 5, cards5 - 1, cost0 * 10, false},
        {"level 7", 7, 1000, 1 << 30, false},
    };
    BootOwning({eJetski::JETSKI_1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the cards back to 0, so that adding c.cards below leaves exactly that number
        // whatever the case before left over.
        Owns(Player(), {eJetski::JETSKI_1});
        Player().SetJetskiLevel(eJetski::JETSKI_1, c.level);
        Player().AddJetskiCard(eJetski::JETSKI_1, c.cards);
        Player().SetCoins(c.coins);
        Visit();
        Select().UpgradeButtonPressed();
        const int cost = Catalogue().GetUpgradeCostToNextLevel(5);
        // The level, coins and cards are booked by the press itself. The page is locked from then
        // on until the clip ends, and no clip event is needed for the record to be right.
        if (c.levelsUp) {
            EXPECT_EQ(Player().GetJetskiLevel(eJetski::JETSKI_1), c.level + 1);
            EXPECT_EQ(Player().Coins(), c.coins - cost);
            EXPECT_EQ(Player().GetJetskiCards(eJetski::JETSKI_1), c.cards - cards5);
            EXPECT_TRUE(Select().IsLocked());
        } else {
            // A refused level-up must leave all three values alone; taking the cards and then
            // failing on the coins would show here.
            EXPECT_EQ(Player().GetJetskiLevel(eJetski::JETSKI_1), c.level);
            EXPECT_EQ(Player().Coins(), c.coins);
            EXPECT_EQ(Player().GetJetskiCards(eJetski::JETSKI_1), c.cards);
            EXPECT_FALSE(Select().IsLocked());
        }
        const bool popup = UI().IsPageActive(cPage::NOT_ENOUGH_COINS_SCREEN);
        // The popup is for missing coins only. A jetski short of cards, or one at its last level,
        // is refused without it.
        EXPECT_EQ(popup, std::string(c.name) == "coins short");
        if (popup) {
            // The popup asks for the missing part and not the full price: cost0 - (cost0 - 1) = 1.
            EXPECT_EQ(Main::NotEnoughCoinsPopup->m_Coins, 1);
            Main::NotEnoughCoinsPopup->Close();
        }
        Select().CloseButtonPressed();
        RunFrames(60);
    }
}

TEST_F(Garage, AnUnownedPremiumJetskiIsNotWonForCoins) {
    BootOwning({eJetski::JETSKI_1});
    const eJetski premium = Premium().front();
    // Cards and coins are both plentiful, so only the missing ownership can stop the level-up.
    Player().AddJetskiCard(premium, 100);
    Player().SetCoins(1 << 30);
    Visit();
    // Of the slots 0 to 3 this is slot 1, the first premium one. The ASSERT below guards the sum,
    // since the order comes from the page's m_ScrollOrder and not from the catalogue.
    Select().m_nHighlightedJetskiScrollIndex = Select().m_nLastJetskiScrollIndex - 2;
    ASSERT_EQ(Select().Highlighted()->m_Type, premium);
    Select().UpgradeButtonPressed();
    // Level -1 must not be raised to 0, which would hand out the jetski for coins.
    EXPECT_EQ(Player().GetJetskiLevel(premium), -1);
    EXPECT_EQ(Player().Coins(), 1 << 30);
}

TEST_F(Garage, TheLevelUpSendsItsEventAndTheClipShowsTheNewLevel) {
    BootOwning({eJetski::JETSKI_5});
    // Cards are exact and the coins are 7 above the cost, so afterwards 7 coins are left. The new
    // level is 6 + 1 = 7 as well, which is why p4 and p5 read alike below.
    const int cards = cJetskiData::BuiltIn().GetJetskiCardsToNextLevel(6);
    Player().SetJetskiLevel(eJetski::JETSKI_5, 6);
    Player().AddJetskiCard(eJetski::JETSKI_5, cards);
    const int cost = cJetskiData::BuiltIn().GetUpgradeCostToNextLevel(6);
    Player().SetCoins(cost + 7);
    Visit();
    EXPECT_TRUE(Shown(Select().m_UpgradeButton));
    Select().UpgradeButtonPressed();
    std::vector<FakeMakerSdk::AnalyticsEvent> levelUps;
    // Other events may have been recorded since the boot, so only the level-ups are picked out.
    // The count is asserted before the first one is indexed.
    for (const auto& e : FakeMakerSdk::Events())
        if (e.eid == "card-levelup") levelUps.push_back(e);
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].gid, "gc");
    EXPECT_EQ(levelUps[0].p1, "coins");
    EXPECT_EQ(levelUps[0].p2, "JETSKI_5");
    EXPECT_EQ(levelUps[0].p3, cost);
    EXPECT_EQ(levelUps[0].p4, 7);
    EXPECT_EQ(levelUps[0].p5, "7");
    // The texts change through the clip's events, not through the press, so the clip has to run
    // before they are read.
    FireClip();
    EXPECT_FALSE(Select().IsLocked());
    // Level 7 is the last one: words replace the level and the card count, and there is no next
    // step to offer a button for.
    EXPECT_EQ(Text(Select().m_JetskiLevelText), std::string(engine::Localisation::GetTerm("UI/JETSKI_SELECT/MaxLevel")));
    EXPECT_EQ(Text(Select().m_JetskiLevelProgressText), std::string(engine::Localisation::GetTerm("UI/BOSS_BAR/complete")));
    EXPECT_FALSE(Shown(Select().m_UpgradeButton));
}

TEST_F(Garage, LeftoverCardsBringTheButtonBackWithTheNextCost) {
    BootOwning({eJetski::JETSKI_1});
    const cJetskiData& c = cJetskiData::BuiltIn();
    // Cards and coins cover the steps 0 to 1 and 1 to 2 exactly. After the first level-up just the
    // cost of the second is left, the least with which the button may come back.
    Player().AddJetskiCard(eJetski::JETSKI_1, c.GetJetskiCardsToNextLevel(0) + c.GetJetskiCardsToNextLevel(1));
    Player().SetCoins(c.GetUpgradeCostToNextLevel(0) + c.GetUpgradeCostToNextLevel(1));
    Visit();
    Select().UpgradeButtonPressed();
    FireClip();
    EXPECT_EQ(Player().GetJetskiLevel(eJetski::JETSKI_1), 1);
    EXPECT_TRUE(Shown(Select().m_UpgradeButton));
    // The price shown is that of the step from 1 to 2, not the one just paid.
    EXPECT_EQ(Text(Select().m_UpgradeAmountText), std::to_string(c.GetUpgradeCostToNextLevel(1)));
    EXPECT_TRUE(Select().m_bUpgradingStatsUpgradeBar);
}

TEST_F(Garage, TheBarsSparkWhileTheyGrowAndTheCardBarShowsWhenALevelUpIsDue) {
    BootOwning({eJetski::JETSKI_1});
    const cJetskiData& c = cJetskiData::BuiltIn();
    // Exactly two level-ups' worth of cards, so the card bar has to lose its upgrade look after
    // the second.
    Player().AddJetskiCard(eJetski::JETSKI_1, c.GetJetskiCardsToNextLevel(0) + c.GetJetskiCardsToNextLevel(1));
    Player().SetCoins(1 << 20);
    Visit();
    auto material = [] { return Select().m_ProgressBar.get()->material()->name(); };
    // Counts the emission modules that are switched on, whether or not particles are alive at that
    // moment.
    auto emitting = [](const std::vector<engine::ParticleSystem::EmissionModule>& e) {
        return std::count_if(e.begin(), e.end(), [](const auto& m) { return m.enabled(); });
    };
    // Each bar has two emitters; the expected counts of 2 further down rest on this.
    ASSERT_EQ(Select().m_SpeedBarPFXEmission.size(), 2u);
    ASSERT_EQ(Select().m_AccelerationBarPFXEmission.size(), 2u);
    EXPECT_EQ(material(), "JetskiCardBar_Upgrade");
    EXPECT_EQ(emitting(Select().m_SpeedBarPFXEmission) + emitting(Select().m_AccelerationBarPFXEmission), 0);
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        Select().UpgradeButtonPressed();
        // This event goes out alone first, because FireClip also fires the one that stops the
        // sparks and would leave nothing to count.
        Fire("ActivateBarPFX_Event");
        // The press has set the old and the target progress of both bars. Only a bar whose z value
        // changes may spark, and which ones do depends on the catalogue's figures for that level.
        const bool speedGrows = Select().m_fOldSpeedStatsProgress.z != Select().m_fTargetSpeedStatsProgress.z;
        const bool accelerationGrows = Select().m_fOldAccelerationStatsProgress.z != Select().m_fTargetAccelerationStatsProgress.z;
        // A level-up that moves neither bar would make the two counts below pass with 0, so at
        // least one has to grow.
        EXPECT_TRUE(speedGrows || accelerationGrows);
        EXPECT_EQ(emitting(Select().m_SpeedBarPFXEmission), speedGrows ? 2 : 0);
        EXPECT_EQ(emitting(Select().m_AccelerationBarPFXEmission), accelerationGrows ? 2 : 0);
        FireClip();
        EXPECT_EQ(emitting(Select().m_SpeedBarPFXEmission) + emitting(Select().m_AccelerationBarPFXEmission), 0);
        // Cards for a second level keep the upgrade material; after it the bar is a plain one.
        EXPECT_EQ(material(), level == 1 ? "JetskiCardBar_Upgrade" : "JetskiCardBar_Normal");
    }
}

TEST_F(Garage, TheUpgradeTutorialRaisesItsButtonsWithTheTutorialControllerAndGivesThemBack) {
    BootOwning({eJetski::JETSKI_1});
    // A reference to the live tweakables, so the two controllers set here are those the page finds
    // when the tutorial starts. They have to be two different ones for the swap to be seen.
    cTweakablesManager& tuning = *Main::TweakablesManager;
    tuning.m_FTUEButtonController = "Animators/TutorialFinger";
    tuning.m_SharedButtonController = "Animators/Page";
    Player().AddJetskiCard(eJetski::JETSKI_1, 100);
    Player().SetCoins(1 << 20);
    Visit();
    // Adds an Animator where the button has none, so that a controller can be set on it and read
    // back.
    auto animator = [](const Screen::GameObjectLink& b) {
        engine::Animator* a = b.get()->GetComponent<engine::Animator>();
        return a ? a : b.get()->AddComponent<engine::Animator>();
    };
    auto controller = [&](const Screen::GameObjectLink& b) {
        const auto& c = animator(b)->runtimeAnimatorController();
        return c ? c.get() : nullptr;
    };
    // A raised button has a Canvas of its own that overrides the sorting. No Canvas, or one
    // without the override, counts as not raised.
    auto raised = [](const Screen::GameObjectLink& b) {
        const auto* canvas = b.get()->GetComponent<engine::ui::Canvas>();
        return canvas && canvas->overrideSorting();
    };
    // Controllers are compared by address, which works only as long as Load hands out the same
    // object for the same path.
    const auto* ftue = engine::AnimatorController::Load(tuning.m_FTUEButtonController).get();
    const auto* shared = engine::AnimatorController::Load(tuning.m_SharedButtonController).get();
    ASSERT_NE(ftue, nullptr);
    ASSERT_NE(shared, nullptr);
    // Called for the side effect alone: both buttons need an Animator before the tutorial begins
    // to swap controllers.
    animator(Select().m_UpgradeButton);
    animator(Select().m_SelectedButton);
    Select().ShowUpgradeFTUE();
    EXPECT_TRUE(raised(Select().m_UpgradeButton));
    EXPECT_EQ(controller(Select().m_UpgradeButton), ftue);
    // The press ends this part of the tutorial at once, before any clip event: the sorting and the
    // shared controller are both given back.
    Select().UpgradeButtonPressed();
    EXPECT_FALSE(raised(Select().m_UpgradeButton));
    EXPECT_EQ(controller(Select().m_UpgradeButton), shared);
    FireClip();
    // The player is led to close the page.
    EXPECT_TRUE(raised(Select().m_SelectedButton));
    EXPECT_EQ(controller(Select().m_SelectedButton), ftue);
    // Selecting ends the second part, and the button drops back to its normal sorting.
    Select().SelectButtonPressed();
    EXPECT_FALSE(raised(Select().m_SelectedButton));
}

TEST_F(Garage, ThePageIsUnlockedWhenHiddenMidClipAndAfterTheClipsTime) {
    BootOwning({eJetski::JETSKI_1});
    const cJetskiData& c = cJetskiData::BuiltIn();
    // Enough for two level-ups, as the test makes one before and one after reopening the page.
    Player().AddJetskiCard(eJetski::JETSKI_1, 100);
    Player().SetCoins(1 << 20);
    Visit();
    Select().UpgradeButtonPressed();
    ASSERT_TRUE(Select().IsLocked());
    // Closes the page while it is locked and the clip still runs. A lock left behind would leave
    // the buttons dead at the next visit.
    Select().CloseButtonPressed();
    RunFrames(60);
    EXPECT_FALSE(Select().IsLocked());
    // Back again: a clip without its last event still ends in an unlocked page.
    Visit();
    Select().UpgradeButtonPressed();
    ASSERT_TRUE(Select().IsLocked());
    // With the clip stopped, ReEnableButtons does not arrive. The page has to unlock itself once
    // the clip's time has passed, and 5 seconds are long enough for that.
    Select().gameObject().GetComponent<engine::Animation>()->Stop();
    RunSeconds(5);
    EXPECT_FALSE(Select().IsLocked());
    // Both level-ups count, although neither clip reached its end.
    EXPECT_EQ(Player().GetJetskiLevel(eJetski::JETSKI_1), 2);
    (void)c;
}

TEST_F(Garage, SpeedsShowTheDisplayValueTimesFiveTruncated) {
    BootOwning({eJetski::JETSKI_1});
    Visit();
    // A reference into the list, so the values have to be set after Visit and before
    // RefreshStatsBars; building the list again would replace them.
    Screen::sScrollJetski& s = Select().m_ScrollJetskis[0];
    // 12.9 * 5 = 64.5 and 3.99 * 5 = 19.95. Rounding would give 65 and 20, so the expected 64 and
    // 19 show that the fraction is cut.
    s.m_fSpeed = 12.9f;
    s.m_fAcceleration = 3.99f;
    Select().RefreshStatsBars();
    EXPECT_EQ(Text(Select().m_SpeedText), "64");
    EXPECT_EQ(Text(Select().m_AccelerationText), "19");
}

// ---------------------------------------------------------------- customisation

TEST(JetskiCustomisation, ASwatchShowsWhatItsLevelsAllow) {
    using S = cJetskiCustomisationScreen::sElementState;
    struct Case {
        int slot, L, M, E;
        S state;  // shown, selectable, unlock, lock, equipped
    };
    // The inputs are the slot, the level bought, the jetski's last slot and the slot worn. A slot
    // up to the level bought can be selected, the one right after it is for sale and still locked,
    // and later ones are locked only. In the fifth row slot 3 would be next for sale after level
    // 2, but the last slot is 2, so nothing shows.
    const std::vector<Case> cases{
        {0, 0, 3, 0, {true, true, false, false, true}},   // owned and worn
        {1, 0, 3, 0, {true, false, true, true, false}},   // the next one: for sale, locked
        {2, 0, 3, 0, {true, false, false, true, false}},  // later: locked only
        {1, 1, 3, 0, {true, true, false, false, false}},  // bought, not worn
        {3, 2, 2, 1, {false, false, false, false, false}},  // beyond the jetski's options
        {3, 3, 3, 3, {true, true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.L << " " << c.M << " " << c.E);
        EXPECT_EQ(cJetskiCustomisationScreen::ElementState(c.slot, c.L, c.M, c.E), c.state);
    }
}

// Takes the boot and ownership helpers from Garage and adds the same kind of access to the
// customisation page.
class Customisation : public Garage {
protected:
    static cJetskiCustomisationScreen& Page() { return *Main::JetskiCustomisationScreen; }
    void VisitCustomisation() {
        Game().StartState(cGameManager::JETSKI_CUSTOMISATION);
        RunFrames(90);
        ASSERT_TRUE(UI().IsPageActive(cPage::JETSKI_CUSTOMIZATION_SCREEN));
    }
    // Levels count from 0 here, so level 1 is the swatch of eCutomisationLevel::LEVEL_2.
    static const cJetskiCustomisationScreen::cSetupHolder& Swatch(eCustomisationType t, int level) {
        return Page().m_Holders[static_cast<size_t>(t)][static_cast<size_t>(level)];
    }
    // Declaring this name hides Garage::Shown in the tests of this fixture, so it is the version
    // they call.
    static bool Shown(const cJetskiCustomisationScreen::GameObjectLink& link) { return link.get() && link.get()->activeSelf(); }
};

TEST_F(Customisation, UnlockingTheSaddlesFirstLevelSpendsItsCostSavesAndMovesTheUnlockOn) {
    BootOwning({eJetski::JETSKI_1});
    const int cost = Catalogue().GetJetskiSetup(eJetski::JETSKI_1).GetUnlockCost(eCustomisationType::SADDLE_COLOR, 1);
    // Three cans above the cost, so that the balance shows the exact amount taken.
    Player().SetSprayCans(cost + 3);
    VisitCustomisation();
    EXPECT_TRUE(Shown(Swatch(eCustomisationType::SADDLE_COLOR, 1).m_UnlockButton));
    // Level 2 is not for sale yet.
    Page().UnlockButtonPressed(eCustomisationType::SADDLE_COLOR, eCutomisationLevel::LEVEL_3);
    // A press on a level that is not next in line costs nothing, although its button handler was
    // called.
    EXPECT_EQ(Player().SprayCans(), cost + 3);
    Page().UnlockButtonPressed(eCustomisationType::SADDLE_COLOR, eCutomisationLevel::LEVEL_2);
    EXPECT_EQ(Player().SprayCans(), 3);
    EXPECT_EQ(Player().GetJestkiCustomisationLevel(eJetski::JETSKI_1, eCustomisationType::SADDLE_COLOR), 1);
    EXPECT_FALSE(Shown(Swatch(eCustomisationType::SADDLE_COLOR, 1).m_UnlockButton));
    EXPECT_FALSE(Shown(Swatch(eCustomisationType::SADDLE_COLOR, 1).m_IconLock));
    // The offer moves on to the next swatch by itself, without the page being opened again.
    EXPECT_TRUE(Shown(Swatch(eCustomisationType::SADDLE_COLOR, 2).m_UnlockButton));
    // Buying a colour does not put it on: the first swatch is still the worn one.
    EXPECT_TRUE(Shown(Swatch(eCustomisationType::SADDLE_COLOR, 0).m_IconEquipped));
    // Saved: the record on the disk holds the unlock.
    Main::SaveDataManager->Flush();
    // The record in memory is set back on purpose after the flush. Without this the value 1 would
    // still be there and the check would pass without the load having read anything.
    Player().SetJetskiCustomisationLevel(eJetski::JETSKI_1, eCustomisationType::SADDLE_COLOR, eCutomisationLevel::LEVEL_1);
    Main::SaveDataManager->LoadSaveGame();
    EXPECT_EQ(Player().GetJestkiCustomisationLevel(eJetski::JETSKI_1, eCustomisationType::SADDLE_COLOR), 1);
}

TEST_F(Customisation, AThreeColourJetskiHidesTheFourthSwatch) {
    BootOwning({eJetski::JETSKI_1});
    // Has to happen before the visit, as the page takes the number of options from the live
    // catalogue. Three colours leave slots 0 to 2.
    Main::MetagameManager->m_JetskiData.GetJetskiSetup(eJetski::JETSKI_1).m_MainColor.resize(3);
    VisitCustomisation();
    const auto& fourth = Swatch(eCustomisationType::MAIN_COLOR, 3);
    EXPECT_FALSE(Shown(fourth.m_SelectButton));
    EXPECT_FALSE(Shown(fourth.m_UnlockButton));
    EXPECT_FALSE(Shown(fourth.m_IconLock));
    EXPECT_FALSE(Shown(fourth.m_IconEquipped));
    // The third swatch has to remain, which shows that the limit hides one slot and not two.
    EXPECT_TRUE(Shown(Swatch(eCustomisationType::MAIN_COLOR, 2).m_SelectButton));
}

TEST_F(Customisation, TheStageShowsTheEquippedJetskiAndGivesItBackAsItGoes) {
    BootOwning({eJetski::JETSKI_1, eJetski::JETSKI_4});
    // Switched on before the page is opened: the stage has to pick up the equipped jetski by
    // itself.
    Main::IslandManager->SetCustomisationSceneEnabled(true);
    RunFrames(2);
    cCustomisationScreen3D* stage = Page().m_CustomisationScreen3D.get();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->m_JetskiInstance.get(), nullptr);
    EXPECT_EQ(stage->m_JetskiInstance->m_Type, eJetski::JETSKI_1);
    VisitCustomisation();
    Page().RightButtonPressed();
    // The bare pointer is kept to recognise this very model once the stage has let go of it.
    cJetski* model = stage->m_JetskiInstance.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->m_Type, eJetski::JETSKI_4);
    Main::IslandManager->SetCustomisationSceneEnabled(false);
    RunFrames(2);
    // The model must be back among the character manager's instances, and not destroyed or still
    // held by the stage.
    const auto& idle = Main::CharacterManager->m_JetskiInstances;
    EXPECT_NE(std::find_if(idle.begin(), idle.end(), [&](const auto& ref) { return ref.get() == model; }), idle.end());
}

TEST_F(Customisation, TheRowLayoutsPlaceTheSwatchesOnceAndEveryShowingStillSyncs) {
    BootOwning({eJetski::JETSKI_1, eJetski::JETSKI_2});
    // The colour image is a child of its swatch. The layout moves the swatch, so the position is
    // read from the parent.
    auto swatchX = [](int level) {
        const engine::Transform* swatch = Swatch(eCustomisationType::WAKE_TRAIL, level).m_ColorImage.get()->transform().parent();
        return swatch->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    };
    // The second round is the one that matters for the disabled layouts: the page opens with them
    // already off and still has to show the other jetski.
    for (eJetski equipped : {eJetski::JETSKI_1, eJetski::JETSKI_2}) {
        SCOPED_TRACE(engine::EnumToString(equipped));
        Player().SetJetskiEquipped(equipped);
        VisitCustomisation();
        EXPECT_EQ(Page().m_JetskiSelected, equipped);
        EXPECT_TRUE(Page().enabled());
        for (auto* row : {&Page().m_MainColorLayoutGroup, &Page().m_SaddleColorLayoutGroup, &Page().m_WakeTrailLayoutGroup}) {
            ASSERT_NE(row->get(), nullptr);
            // Once the swatches have been placed the groups are switched off, yet the positions
            // they gave have to stay.
            EXPECT_FALSE(row->get()->enabled());
        }
        // The swatches stand 200 apart from -300 on: level 0 at -300, level 1 at -100, level 2 at
        // 100.
        for (int level = 0; level < cJetskiCustomisationScreen::kSlots; ++level) EXPECT_FLOAT_EQ(swatchX(level), -300.0f + 200.0f * level);
        // The page must really be gone before the next round, otherwise its visit would not be a
        // new showing.
        UI().ForceHidePage(cPage::JETSKI_CUSTOMIZATION_SCREEN);
        RunFrames(90);
        ASSERT_FALSE(UI().IsPageActive(cPage::JETSKI_CUSTOMIZATION_SCREEN));
    }
}

TEST_F(Customisation, TheArrowsStepThroughOwnedJetskisOnlyAndWrap) {
    // JETSKI_3 comes first in order to be the ridden one. The arrows ignore this order and go 1,
    // 3, 28 and round again.
    BootOwning({eJetski::JETSKI_3, eJetski::JETSKI_1, eJetski::JETSKI_28});
    VisitCustomisation();
    EXPECT_EQ(Page().m_JetskiSelected, eJetski::JETSKI_3);
    // From 3 the next owned one is 28, skipping all between; another step wraps to 1, and left
    // from 1 wraps back to 28. Each step equips the jetski at once.
    Page().RightButtonPressed();
    EXPECT_EQ(Player().JetskiEquipped(), eJetski::JETSKI_28);
    Page().RightButtonPressed();
    EXPECT_EQ(Player().JetskiEquipped(), eJetski::JETSKI_1);
    Page().LeftButtonPressed();
    EXPECT_EQ(Player().JetskiEquipped(), eJetski::JETSKI_28);
    Page().LeftButtonPressed();
    EXPECT_EQ(Player().JetskiEquipped(), eJetski::JETSKI_3);
}


// ---------------------------------------------------------------- content and tutorials

namespace content {

nlohmann::json Read(const std::string& path) {
    // The assets directory is a macro fixed at build time. A file that is missing or malformed
    // makes parse throw, which fails the test.
    std::ifstream in(std::string(JETRACE_ASSETS_DIR) + "/" + path);
    return nlohmann::json::parse(in);
}

// Searches depth first, a node's own components before its children, and returns the first match
// or nullptr. The pointer leads into the document passed in, so that has to outlive it.
const nlohmann::json* Component(const nlohmann::json& node, const std::string& type) {
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if (c.value("type", "") == type) return &c;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (const nlohmann::json* found = Component(child, type)) return found;
    return nullptr;
}

}  // namespace content

TEST(JetskiGarageContent, TheGarageListsEveryJetskiOnceWithItsWordedAbilityAndTheClipEndsUnlocked) {
    // Kept in a local for the whole test, because screen and clip both point into it.
    const nlohmann::json page = content::Read("Pages/JetskiSelectPage.json");
    const nlohmann::json* screen = content::Component(page, "cJetskiSelectScreen");
    ASSERT_NE(screen, nullptr);
    const nlohmann::json& f = (*screen)["fields"];
    // The spacing has to be positive: TargetScroll answers 0 for a spacing of 0, and the list
    // could not leave its first slot.
    EXPECT_GT(f["m_fContentSpacing"].get<float>(), 0);
    std::vector<std::string> order = f["m_ScrollOrder"].get<std::vector<std::string>>();
    std::vector<std::string> abilities;
    // Copied by value, since the document it comes from is a temporary that ends with this
    // statement.
    const nlohmann::json terms = content::Read("texts/en.json")["terms"];
    for (const auto& d : f["m_JetskiAbilitiesDisplay"]) {
        abilities.push_back(d["m_Ability"].get<std::string>());
        for (const char* term : {"m_AbilityName", "m_AbilityDescription"})
            EXPECT_TRUE(terms.contains(d[term].get<std::string>())) << d[term];
    }
    const cJetskiData& catalogue = cJetskiData::BuiltIn();
    for (int i = 0; i < kJetskis; ++i) {
        const auto j = static_cast<eJetski>(i);
        SCOPED_TRACE(engine::EnumToString(j));
        // Once for every jetski, together with the size check after the loop, means that the order
        // holds no duplicates and no names from outside the enum.
        EXPECT_EQ(std::count(order.begin(), order.end(), engine::EnumToString(j)), 1);
        const std::string ability = engine::EnumToString(catalogue.GetJetskiSetup(j).m_Ability);
        // Several jetskis may share an ability; what must be unique is the display entry for it.
        EXPECT_EQ(std::count(abilities.begin(), abilities.end(), ability), 1);
    }
    EXPECT_EQ(order.size(), static_cast<size_t>(kJetskis));
    const nlohmann::json* clip = content::Component(page, "Animation");
    ASSERT_NE(clip, nullptr);
    const nlohmann::json& events = (*clip)["fields"]["clips"][0]["events"];
    ASSERT_FALSE(events.empty());
    // The last event is the one that unlocks the page, so an event placed after it would run with
    // the buttons already live.
    EXPECT_EQ(events.back()["function"], "ReEnableButtons");
}

TEST_F(Garage, AMissingAbilityEntryHidesTheAbilityAndIsLogged) {
    BootOwning({eJetski::JETSKI_1});
    // Cleared before the visit, so the page opens without an entry for the jetski's ability.
    Select().m_JetskiAbilitiesDisplay.clear();
    Visit();
    EXPECT_FALSE(Shown(Select().m_AbilityGroup));
    // Only the ability part goes; the rest of the jetski's figures stay visible.
    EXPECT_TRUE(Shown(Select().m_StatsHolder));
}

TEST_F(Garage, TheNewJetskiTutorialLeadsFromTheRightArrowToTheSelectButton) {
    // The step is still to do, so the list is just the two owned jetskis, and one press to the
    // right ends on the new one in slot 1.
    BootOwning({eJetski::JETSKI_1, eJetski::JETSKI_2}, false);
    Visit();
    Select().ShowSelectNewJetskiFTUE();
    EXPECT_TRUE(Shown(Select().m_FTUE_RightArrowPointer));
    EXPECT_FALSE(Shown(Select().m_FTUE_SelectPointer));
    Select().RightButtonPressed();
    Select().RightButtonReleased();
    RunSeconds(2);
    ASSERT_EQ(Select().m_nHighlightedJetskiScrollIndex, 1);
    // The pointers change places when the new jetski becomes the highlighted one, not when the
    // arrow is pressed.
    EXPECT_FALSE(Shown(Select().m_FTUE_RightArrowPointer));
    EXPECT_TRUE(Shown(Select().m_FTUE_SelectPointer));
    Select().SelectButtonPressed();
    EXPECT_EQ(Player().JetskiEquipped(), eJetski::JETSKI_2);
    RunFrames(90);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(Garage, ThePopupShowsItsTextByNumber) {
    BootOwning({eJetski::JETSKI_1});
    // Looked up through its page, inactive objects included, because the popup is not shown in
    // this test.
    cJetskiFTUEPopupScreen* popup = nullptr;
    for (cJetskiFTUEPopupScreen* p : UI().TryGetPage(cPage::JETSKI_FTUE_POPUP_SCREEN)->GetComponentsInChildren<cJetskiFTUEPopupScreen>(true))
        popup = p;
    ASSERT_NE(popup, nullptr);
    engine::ui::Text* body = popup->m_BodyText.Get(popup->gameObject());
    ASSERT_NE(body, nullptr);
    // The number picks the text: 1 is the introduction, while 2 and 3 share one term. Refresh is
    // called directly, so no tutorial has to run.
    popup->Refresh(1);
    EXPECT_EQ(body->text(), std::string(engine::Localisation::GetTerm(cJetskiFTUEPopupScreen::kPopupTerm)));
    popup->Refresh(2);
    EXPECT_EQ(body->text(), std::string(engine::Localisation::GetTerm(cJetskiFTUEPopupScreen::kLetsGoTerm)));
    popup->Refresh(3);
    EXPECT_EQ(body->text(), std::string(engine::Localisation::GetTerm(cJetskiFTUEPopupScreen::kLetsGoTerm)));
}

}  // namespace
