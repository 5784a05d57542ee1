// The chest-opening page in the game scene, driven by taps on the screen and by the chest model's
// own animator, whose opening state ends in the page's ChestAnimationComplete: the order of the
// reward pop-ups, the jetski pop-ups, where the page goes when it is done, and a page shown with
// nothing to open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "activities/TessarSchoolOpenData.h"
#include "core/ui/cProgressBar.h"
#include "core/utilities/cGlobalData.h"
#include "core/ui/cUIFinger.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "presentation/jetski/cJetski.h"
#include "progression/chests/cCelebrationJetskiOffset.h"
#include "progression/chests/cChestInstance.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/common/TessarUserPrefs.h"
#include "tests/progression/chests/ChestPageFixture.h"
#include "tests/support/LogCapture.h"

namespace chest_pages {
namespace {

using eState = cCelebrationScreen::eState;

// Each case fills a chest slot, records it as the one to open, shows the page and then runs frames
// by hand, so every state change comes from a tap, a frame or a direct call in the case. The slot
// has to be filled and recorded before ShowPage, because the chest is granted as the page comes
// up, not when the tap opens it.
class ChestOpeningPage : public ChestPageFixture {
protected:
    // A pack chest of fixed contents, waiting in the pack slot to be opened.
    void PackChest(int coins, int gems, std::vector<eJetski> cards) {
        // A reference, so the amounts below are written into the object GetChestData points to and
        // not into a local copy. That replaces all three kinds of content, and a zero or an empty
        // list is as deliberate as a number.
        cChestData& pack = *Metagame().GetChestData(eChestType::JETSKI_PACK);
        pack.SetCoinsAmount(coins);
        pack.SetGemsAmount(gems);
        pack.m_JetskiCards = std::move(cards);
        Player().PutChestInSlot(eChestSlot::SLOT_PACK, eChestType::JETSKI_PACK, eIsland::RUKO);
        // The recorded slot is used up by one showing, so a case that shows the page again has to
        // call this again first.
        Metagame().SetSlotToOpen(eChestSlot::SLOT_PACK, eChestSource::BUY);
    }
    // A reward pop-up on screen: its state and, for a jetski, the jetski shown.
    struct sShown {
        // The jetski is NOT_SET for any state other than SHOW_JETSKI, and also for SHOW_JETSKI
        // with no model on screen.
        eState state;
        eJetski jetski;
        // Needed twice: to skip a pop-up that is still up, and to compare whole lists in the
        // cases.
        bool operator==(const sShown&) const = default;
    };
    // Shows the page and taps every third frame until it is left; the pop-ups in the order they
    // came up. `each` looks at every pop-up while it is up.
    std::vector<sShown> TapThrough(const std::function<void(const sShown&)>& each = {}) {
        // Nothing settles between showing and tapping, so the first tap is injected before the
        // page has run a frame.
        UI().ShowPage(cPage::CELEBRATION_SCREEN);
        std::vector<sShown> shown;
        cCelebrationScreen& page = Celebration();
        // 1800 frames, or 30 seconds at 60 a second, is only a ceiling that keeps a stuck page
        // from hanging the run; normally the loop ends when the page is no longer active.
        for (int frame = 0; frame < 60 * 30 && UI().IsPageActive(cPage::CELEBRATION_SCREEN); ++frame) {
            if (frame % 3 == 0) Tap();
            RunFrames(1);
            // While the two states differ a change is still pending and the texts and holders may
            // belong to neither pop-up, so the frame is passed over. The closed chest is a wait
            // and not a pop-up.
            if (page.m_State != page.m_TargetState || page.m_State == eState::TAP_TO_OPEN) continue;
            const cJetski* model = page.m_JetskiInstance.get();
            // The model is tested as well as the state, since the jetski step of an empty chest
            // has none to read a type from.
            const sShown now{page.m_State, page.m_State == eState::SHOW_JETSKI && model ? model->m_Type : eJetski::NOT_SET};
            // A pop-up stays up for several frames and is recorded on the first. Only the last
            // entry is compared, so a pop-up that came back later would be listed again, while two
            // equal ones in a row would count as one.
            if (!shown.empty() && shown.back() == now) continue;
            shown.push_back(now);
            if (each) each(now);
        }
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and this
        // method has to return the list.
        EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN)) << "the page was not left";
        return shown;
    }
};

// The cards are given as JETSKI_1, JETSKI_1, JETSKI_2, yet the new jetski is expected before the
// owned one, and the two equal cards as a single pop-up marked 2x.
TEST_F(ChestOpeningPage, CoinsAndTwoJetskisComeOutOneAtATime) {
    BootEmpty();
    const int coins = Player().Coins();
    const int level = Player().GetJetskiLevel(eJetski::JETSKI_1);
    // Levels count from 0 and are displayed one higher; the level also picks the upgrade cost
    // below, so a negative one would make the rest meaningless.
    ASSERT_GE(level, 0);
    ASSERT_FALSE(Player().IsJetskiOwned(eJetski::JETSKI_2));
    // One card short of JETSKI_1's next level: this chest makes it ready to upgrade.
    const int cost = Metagame().GetJetskiData().GetJetskiCardsToNextLevel(level);
    // Taking away whatever the player holds first makes the count exactly cost - 1 after the next
    // line, however many cards the booted record came with.
    Player().RemoveJetskiCards(eJetski::JETSKI_1, Player().GetJetskiCards(eJetski::JETSKI_1));
    Player().AddJetskiCard(eJetski::JETSKI_1, cost - 1);
    // Cleared so that finding it true during the JETSKI_1 pop-up proves that this opening set it.
    Main::TitleScreen->m_bDisplayJetskiSelectCTA = false;
    PackChest(100, 0, {eJetski::JETSKI_1, eJetski::JETSKI_1, eJetski::JETSKI_2});

    cCelebrationScreen& page = Celebration();
    // The checks run inside the callback because the texts, holders and model are only meaningful
    // while their pop-up is up; by the time TapThrough returns the model has been released.
    const auto shown = TapThrough([&](const sShown& now) {
        if (now.state == eState::SHOW_GOLD) {
            EXPECT_TRUE(Shown(page.m_GoldPopup.m_PopupHolder.get()));
            EXPECT_EQ(page.m_GoldPopup.m_AwardedAmountText.get()->text(), "100");
            // The total is worked out from the balance read before the chest was granted: 500
            // coins before would have to read as 600.
            EXPECT_EQ(page.m_GoldPopup.m_OverallAmountText.get()->text(), cGlobalData::FormatNumberN0(coins + 100));
        }
        if (now.jetski == eJetski::JETSKI_2) {
            // New, at level 0: shown as level 1, on the new-jetski pop-up.
            EXPECT_EQ(page.m_JetskiLevelText.get()->text(), "1");
            EXPECT_EQ(page.m_CardsAmountText.get()->text(), "1x");
            EXPECT_TRUE(Shown(page.m_NewJetskiHolder.get()));
            EXPECT_FALSE(Shown(page.m_JetskiPopupHolder.get()));
            EXPECT_TRUE(Shown(page.m_NewJetskiCommonText.get()));
            // The page has one model and two holders. It hangs under the holder of the pop-up in
            // use, here the new one, and for an owned jetski the duplicate one.
            EXPECT_EQ(page.m_JetskiInstance.get()->transform().parent(), &page.m_JetskiPrefabHolderNew.get()->transform());
        }
        if (now.jetski == eJetski::JETSKI_1) {
            // Owned: the duplicate pop-up with its frame, the level and the cards toward the next.
            EXPECT_EQ(page.m_JetskiLevelText.get()->text(), std::to_string(level + 1));
            EXPECT_EQ(page.m_CardsAmountText.get()->text(), "2x");
            EXPECT_TRUE(Shown(page.m_JetskiPopupHolder.get()));
            EXPECT_FALSE(Shown(page.m_NewJetskiHolder.get()));
            EXPECT_TRUE(Shown(page.m_JetskiCommonFrame.get()));
            EXPECT_EQ(page.m_JetskiNameText[0].get()->term(), Metagame().GetJetskiSetup(eJetski::JETSKI_1).GetName());
            // The card count is not capped at the cost. With a cost of 10 the player starts at 9,
            // gains 2, and the text reads 11/10.
            EXPECT_EQ(page.m_JetskiProgressText.get()->text(), std::to_string(cost + 1) + "/" + std::to_string(cost));
            // Ready to upgrade: the hint, the green bar, and the title's upgrade call to action.
            EXPECT_TRUE(Shown(page.m_JetskiUpgradeAvailableIcon.get()));
            EXPECT_TRUE(Shown(page.m_JetskiUpgradeAvaialbleText.get()));
            EXPECT_TRUE(Shown(page.m_JetskiGreenProgressBar.get()));
            EXPECT_TRUE(Main::TitleScreen->m_bDisplayJetskiSelectCTA);
            const cJetski* model = page.m_JetskiInstance.get();
            EXPECT_EQ(model->transform().parent(), &page.m_JetskiPrefabHolderDuplicate.get()->transform());
            engine::MeshRenderer* renderer = model->m_Renderer.get();
            // The layer is read where the mesh is drawn, falling back to the model's root when it
            // has no renderer. The UI layer holds only while the model is on the page.
            EXPECT_EQ((renderer ? renderer->gameObject() : model->gameObject()).layer(), cGlobalData::Layer_UI);
        }
    });
    // Comparing the whole list checks the order, that nothing extra came up, and that the page
    // passed through FINISHED before it was left.
    EXPECT_EQ(shown, (std::vector<sShown>{{eState::SHOW_GOLD, eJetski::NOT_SET},
                                          {eState::SHOW_JETSKI, eJetski::JETSKI_2},
                                          {eState::SHOW_JETSKI, eJetski::JETSKI_1},
                                          {eState::FINISHED, eJetski::NOT_SET}}));
    // Granted once, before the first frame of the page; the jetski model went back to its pool.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Player().Coins(), coins + 100);
    EXPECT_TRUE(Player().IsJetskiOwned(eJetski::JETSKI_2));
    EXPECT_EQ(page.m_JetskiInstance.get(), nullptr);
    EXPECT_TRUE(page.m_NonFTUEChestOpened);
    // A pack chest ends on the title.
    RunFrames(10);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(ChestOpeningPage, AJetskiAtItsTopLevelShowsAFullBarAndItsModelHoldsItsFirstPose) {
    BootEmpty();
    // Level 7 counted from 0 is what the pop-up shows as 8.
    Player().SetJetskiLevel(eJetski::JETSKI_1, 7);
    PackChest(0, 0, {eJetski::JETSKI_1});
    UI().ShowPage(cPage::CELEBRATION_SCREEN);
    Settle();
    cCelebrationScreen& page = Celebration();
    // A single tap opens the chest, and no more follow while waiting, so the jetski pop-up cannot
    // be tapped away before it is checked. With no coins or gems it is the first pop-up to come.
    Tap();
    for (int frame = 0; frame < 240 && page.m_State != eState::SHOW_JETSKI; ++frame) RunFrames(1);
    ASSERT_EQ(page.m_State, eState::SHOW_JETSKI);
    EXPECT_EQ(page.m_JetskiLevelText.get()->text(), "8");
    // At the top there is no next cost to count toward, so the text carries a term in place of the
    // numbers. The bar is still green, but without the upgrade hint.
    EXPECT_EQ(page.m_JetskiProgressText.get()->term(), "UI/RESULTS/max");
    EXPECT_FALSE(Shown(page.m_JetskiUpgradeAvailableIcon.get()));
    EXPECT_TRUE(Shown(page.m_JetskiGreenProgressBar.get()));
    // Kept as a plain pointer because the page's own reference is empty after the release, while
    // the pooled model lives on and can still be inspected.
    cJetski* model = page.m_JetskiInstance.get();
    ASSERT_NE(model, nullptr);
    engine::Animator* animator = model->m_Animator.get();
    ASSERT_NE(animator, nullptr);
    // One frame is about 0.0167 s, short of 0.02 s; three make 0.05 s and are safely past it.
    RunFrames(3);  // 0.02 s on, the model's animator has stopped
    EXPECT_FALSE(animator->enabled());
    // Released as the page finishes: back in its pool, on the default layer, its animator on.
    Tap();
    for (int frame = 0; frame < 120 && UI().IsPageActive(cPage::CELEBRATION_SCREEN); ++frame) RunFrames(1);
    EXPECT_EQ(page.m_JetskiInstance.get(), nullptr);
    // The pool hands the same object out again, so the animator stopped for the pop-up has to be
    // running once more, and the layer below has to be back at 0.
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(model->gameObject().activeSelf());
    engine::MeshRenderer* renderer = model->m_Renderer.get();
    EXPECT_EQ((renderer ? renderer->gameObject() : model->gameObject()).layer(), 0);
}

TEST_F(ChestOpeningPage, TheSchoolOpeningQuizAnsweredInFullIsNotedOnce) {
    BootEmpty();
    // The singleton outlives this case, which is why the count is set back to 0 after the loop;
    // otherwise later cases in the same process would start with it.
    TessarSingleton<TessarSchoolOpenData>::Instance().positiveAnswer = 5;
    testing_support::LogCapture log;
    // Two full showings with the same answers: a note made at each would be counted twice.
    for (int showing = 0; showing < 2; ++showing) {
        PackChest(0, 0, {});
        UI().ShowPage(cPage::CELEBRATION_SCREEN);
        Settle();
        // Hidden without a tap, so the chest is never opened on screen and the note can only come
        // from the showing itself.
        UI().ForceHidePage(cPage::CELEBRATION_SCREEN);
        Settle();
    }
    TessarSingleton<TessarSchoolOpenData>::Instance().positiveAnswer = 0;
    EXPECT_EQ(log.Count("全对"), 1);
    EXPECT_TRUE(TessarUserPrefs::GetBool(cCelebrationScreen::ALREADY_GOT_HAT_KEY, false));
}

TEST_F(ChestOpeningPage, AnEmptyChestGoesStraightToTheJetskiStepAndTheNextTapFinishes) {
    BootEmpty();
    PackChest(0, 0, {});
    const auto shown = TapThrough();
    // No SHOW_GOLD entry, because there are no coins. The jetski step is still entered, with
    // NOT_SET for want of a model, and it takes a tap to leave it.
    EXPECT_EQ(shown, (std::vector<sShown>{{eState::SHOW_JETSKI, eJetski::NOT_SET}, {eState::FINISHED, eJetski::NOT_SET}}));
    EXPECT_FALSE(Shown(Celebration().m_GoldPopup.m_PopupHolder.get()));
}

TEST_F(ChestOpeningPage, TheChestOpensOnATapAndItsOpeningEndsInTheRewards) {
    BootEmpty();
    PackChest(20, 5, {});
    UI().ShowPage(cPage::CELEBRATION_SCREEN);
    Settle();
    cCelebrationScreen& page = Celebration();
    // The chest model of its type stands in its holder, and the pointer waits to show.
    cChestInstance* chest = page.m_ChestInstance.get();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->m_Type, eChestType::JETSKI_PACK);
    EXPECT_EQ(chest->transform().parent(), &page.m_ChestHolder.get()->transform());
    EXPECT_FLOAT_EQ(page.m_Pointer.get()->m_fEnableTime, cCelebrationScreen::POINTER_DELAY_CLOSED);
    // Above every page: the holder in its own sorting layer, the content over the whole draw order.
    const auto order = static_cast<int>(UI().GetPageDrawOrder().size());
    EXPECT_EQ(page.GetComponent<engine::ui::Canvas>()->sortingOrder(), order);
    EXPECT_EQ(page.transform().Find("ScreenHolder")->gameObject().GetComponent<engine::ui::Canvas>()->sortingLayerName(), "UI_sorting");
    EXPECT_EQ(page.m_State, eState::TAP_TO_OPEN);
    // Two seconds without a tap, to show that no timer opens the chest.
    RunFrames(120);
    EXPECT_EQ(page.m_State, eState::TAP_TO_OPEN) << "the chest waits for a tap";

    Tap();
    RunFrames(2);
    EXPECT_EQ(page.m_State, eState::CHEST_OPENING);
    EXPECT_FALSE(Shown(page.m_Pointer.get()));
    // The model's opening state lasts a second; its end shows the gold first.
    int frames = 0;
    // Counts the frames spent opening; the limit of 240 ends the loop if the animator never
    // reports its end.
    while (page.m_State == eState::CHEST_OPENING && frames < 240) {
        RunFrames(1);
        ++frames;
    }
    // The two frames run after the tap are not in the count, so it can fall slightly under 60; the
    // margin of 3 allows for that.
    EXPECT_NEAR(frames, 60, 3);
    // The target is already the gold while the current state has yet to reach it, hence the two
    // further frames before the last check.
    EXPECT_EQ(page.m_TargetState, eState::SHOW_GOLD);
    EXPECT_FLOAT_EQ(page.m_Pointer.get()->m_fEnableTime, cCelebrationScreen::POINTER_DELAY_OPEN);
    RunFrames(2);
    EXPECT_EQ(page.m_State, eState::SHOW_GOLD);
}

TEST_F(ChestOpeningPage, TheJetskiPopUpTakesItsOffsetFromTheTable) {
    BootEmpty();
    // The component is driven directly, with no page shown: ChangeType picks the entry and Refresh
    // applies it to the transform.
    cCelebrationJetskiOffset& offset = *Celebration().m_JetskiDuplicateOffset.get();
    offset.ChangeType(eJetski::JETSKI_17);
    offset.Refresh();
    // Data/JetskiOffset.json: JETSKI_17 sits 0.2 back, turned 10 degrees; JETSKI_13 is smaller.
    const engine::Vector3 at = offset.transform().localPosition();
    // Measured against the stored base pose, so the case holds wherever the scene places the
    // holder.
    EXPECT_NEAR(at.z - offset.m_BasePosition.z, -0.2f, 1e-4);
    EXPECT_NEAR(offset.transform().localEulerAngles().y - offset.m_BaseRotation.y, 10, 1e-3);
    offset.ChangeType(eJetski::JETSKI_13);
    offset.Refresh();
    // A tenth is taken off the base scale: a base of 1 becomes 0.9.
    EXPECT_NEAR(offset.transform().localScale().x, offset.m_BaseScale.x - 0.1f, 1e-4);
    // JETSKI_17 moved the holder back earlier, so finding the base depth again shows that offsets
    // replace one another and do not add up.
    offset.ChangeType(eJetski::JETSKI_1);  // no entry: the holder's own pose
    offset.Refresh();
    EXPECT_NEAR(offset.transform().localPosition().z, offset.m_BasePosition.z, 1e-6);
}

TEST_F(ChestOpeningPage, WhereTheFinishedPageGoesDependsOnTheGameState) {
    using S = cGameManager;
    // A row gives the state and chest to start from, an optional change to the slots, and the
    // state and page expected after leaving. The same chest can lead to different places, as
    // SILVER does from the title and from a race's end.
    const struct {
        const char* name;
        S::eState state;
        eChestType chest;  // opened from SLOT_SHOP, a pack from SLOT_PACK
        std::function<void(Record&, cMetagameManager&)> then;  // the slots as the chest was opened
        S::eState after;
        cPage::ePage shows;  // NOT_SET: no page of its own
    } cases[] = {
        {"the chests page, nothing due", S::CHESTS_SCREEN, eChestType::SILVER, {}, S::TITLE_SCREEN, cPage::NOT_SET},
        {"the chests page, a main chest waiting", S::CHESTS_SCREEN, eChestType::SILVER,
         [](Record&, cMetagameManager& m) { m.TryPlaceChestInSlot(eChestType::GOLD, eIsland::RUKO, eChestSlot::SLOT_MAIN, false); },
         S::CHESTS_SCREEN, cPage::CHESTS_SCREEN},
        {"the chests page, a waiting chest to start", S::CHESTS_SCREEN, eChestType::SILVER,
         [](Record& r, cMetagameManager&) { r.PutChestInSlot(eChestSlot::SLOT_2, eChestType::BRONZE, eIsland::RUKO); },
         S::CHESTS_SCREEN, cPage::CHESTS_SCREEN},
        {"a race's end", S::LEVEL_COMPLETE, eChestType::SILVER, {}, S::TITLE_SCREEN, cPage::NOT_SET},
        {"a pack from the title", S::TITLE_SCREEN, eChestType::JETSKI_PACK, {}, S::TITLE_SCREEN, cPage::NOT_SET},
        {"a shop chest from the title", S::TITLE_SCREEN, eChestType::SILVER, {}, S::TITLE_SCREEN, cPage::SHOP_SCREEN},
        {"a shop chest from the jetski page", S::JETSKI_SELECT, eChestType::GOLD, {}, S::JETSKI_SELECT, cPage::SHOP_SCREEN},
        {"the New Year character pack", S::NEWYEARBORUN, eChestType::NEWYEARBORUN, {}, S::TITLE_SCREEN, cPage::NOT_SET},
        {"the New Year jetski pack", S::NEWYEARJETSKI, eChestType::NEWYEARJETSKI, {}, S::TITLE_SCREEN, cPage::NOT_SET},
        {"a Christmas gift", S::CHRISTMAS_SCREEN, eChestType::CHRISTMAS_B, {}, S::CHRISTMAS_SCREEN, cPage::CHRISTMAS_CHEST_SCREEN},
        {"a state without a rule", S::JETSKI_CUSTOMISATION, eChestType::SILVER, {}, S::TITLE_SCREEN, cPage::NOT_SET},
    };
    BootEmpty();
    // All rows share one boot, so each has to clear away the pages and chests that the row before
    // may have left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (cPage::ePage p : {cPage::SHOP_SCREEN, cPage::CHRISTMAS_CHEST_SCREEN, cPage::CHESTS_SCREEN, cPage::TITLE_SCREEN,
                               cPage::BOSS_BAR_SCREEN})
            UI().ForceHidePage(p);
        Settle();
        EmptyChestSlots(Player());
        // The slot matters as well as the state: from the title, a pack ends on the title alone
        // while a shop chest brings the shop page back.
        const eChestSlot slot = c.chest == eChestType::JETSKI_PACK ? eChestSlot::SLOT_PACK : eChestSlot::SLOT_SHOP;
        Player().PutChestInSlot(slot, c.chest, eIsland::RUKO);
        Metagame().SetSlotToOpen(slot, eChestSource::BUY);
        // Assigned directly and not through StartState, so the row sets only the state the page
        // will read.
        Game().m_State = c.state;
        UI().ShowPage(cPage::CELEBRATION_SCREEN);
        Settle();
        ASSERT_FALSE(opened.empty());
        // The list grows from row to row, so this row's chest is the last entry.
        EXPECT_EQ(opened.back().type, c.chest);
        // Runs after the chest is granted and before Leave, so the page has to judge the slots as
        // they are when it is left.
        if (c.then) c.then(Player(), Metagame());
        // Created only now, so it holds this row's leaving and nothing from the showing.
        testing_support::LogCapture log;
        // Called directly to test the way out alone, without tapping through the pop-ups.
        Celebration().Leave();
        RunFrames(90);
        EXPECT_EQ(State(), c.after);
        EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
        if (c.shows != cPage::NOT_SET) {
            EXPECT_TRUE(UI().IsPageActive(c.shows));
        }
        // Checked in both directions: the shop must be up in the rows that name it and stay away
        // in all others.
        EXPECT_EQ(UI().IsPageActive(cPage::SHOP_SCREEN), c.shows == cPage::SHOP_SCREEN);
        const bool unruled = c.state == S::JETSKI_CUSTOMISATION;
        // Equality and not a plain expectation, so the message must appear for the one state
        // without a rule and must be absent for the rest.
        EXPECT_EQ(log.Contains("Transition not implemented -> closing clebration screen and going nowhere (forcing title screen) -> "
                               "JETSKI_CUSTOMISATION"),
                  unruled);
    }
}

TEST_F(ChestOpeningPage, NationalDayChestsStillToOpenLeaveTheNextToTheTitleWhichOpensIt) {
    BootEmpty();
    cNationaldayChestScreen& nationalday = *Main::NationaldayChestScreen;
    // Leaving takes one off, 2 to 1, and what remains makes the title open another.
    nationalday.SetSurplusOpenTimes(2);
    Player().PutChestInSlot(eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, eChestType::PLATINUM, eIsland::RUKO);
    Metagame().SetSlotToOpen(eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, eChestSource::BUY);
    UI().ShowPage(cPage::CELEBRATION_SCREEN);
    Settle();
    EXPECT_FALSE(nationalday.canOpenChest) << "no next chest while one opens";
    testing_support::LogCapture log;
    // Drops the first chest's entry, so the single entry checked below is the one the title
    // opened.
    opened.clear();
    Celebration().Leave();
    // One second has to cover the leaving, the title and the next showing. The case neither
    // records a slot nor shows the page a second time.
    RunFrames(60);
    EXPECT_EQ(nationalday.SurplusOpenTimes(), 1);
    EXPECT_TRUE(log.Contains("1====剩余宝箱次数"));
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    // The title opens the next one.
    EXPECT_TRUE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_NATIONALDAY_CHEST_PACK);
    EXPECT_EQ(opened[0].type, eChestType::PLATINUM);
    EXPECT_FALSE(nationalday.canOpenChest) << "no next chest while one opens";
}

TEST_F(ChestOpeningPage, AShowingWithNothingToOpenGrantsNothingAndGoesToTheTitle) {
    BootEmpty();
    Player().PutChestInSlot(eChestSlot::SLOT_SHOP, eChestType::SILVER, eIsland::RUKO);
    Metagame().SetSlotToOpen(eChestSlot::SLOT_SHOP, eChestSource::BUY);
    Game().m_State = cGameManager::TITLE_SCREEN;
    UI().ShowPage(cPage::CELEBRATION_SCREEN);
    Settle();
    // The baseline: one real opening, after which both the recorded slot and the chest in it are
    // gone.
    ASSERT_EQ(opened.size(), 1u);
    // Read after that grant, so any later difference would come from the empty showings.
    const int coins = Player().Coins();
    UI().HidePage(cPage::CELEBRATION_SCREEN);
    Settle();

    // Shown again after the consume: no slot is recorded.
    Game().StartState(cGameManager::CHESTS_SCREEN);
    testing_support::LogCapture log;
    UI().ShowPage(cPage::CELEBRATION_SCREEN);
    Settle();
    // Still the one entry from before, so no opening was announced for the empty showing.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Player().Coins(), coins);
    EXPECT_TRUE(log.Contains("no chest slot was chosen to open; nothing is granted"));
    EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);

    // A recorded slot that holds nothing: the same.
    Metagame().SetSlotToOpen(eChestSlot::SLOT_SHOP, eChestSource::BUY);
    UI().ShowPage(cPage::CELEBRATION_SCREEN);
    Settle();
    EXPECT_EQ(opened.size(), 1u);
    // The capture still holds the earlier message, but this one names the slot, so it can only
    // come from the second empty showing.
    EXPECT_TRUE(log.Contains("SLOT_SHOP holds no chest; nothing is granted"));
    EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
}

}  // namespace
}  // namespace chest_pages
