// The character carousel on the game scene: entered as the game enters it, moved, unlocked for
// gems and bought through the stand-in store, whose answers the cases script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Base64.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeStore.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/characters/cCharacterSelectScreen.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Enums::eCharacter;
using Enums::eIsland;
using Settings = cSaveDataComponent_Player;

constexpr const char* kStem = "com.brakken.aqua2.unlock.kungfuborun.pack";
// Written into the pack's definition below and expected again in the opened chest and in the
// player's balance.
constexpr int kPackCoins = 5000, kPackGems = 300;

// A returning player who owns the first island only.
void FirstIslandOnly(Record& r) {
    // Veteran runs first and the loops then take ownership away. Both start at 1, so the island
    // and the rider at index 0 stay as Veteran left them.
    Veteran(r);
    for (int i = 1; i < static_cast<int>(eIsland::COUNT); ++i) r.SetIslandOwned(false, static_cast<eIsland>(i));
    for (int i = 1; i < static_cast<int>(eCharacter::COUNT); ++i) r.SetCharacterOwned(false, static_cast<eCharacter>(i));
    r.SetCharacterEquipped(eCharacter::RUKO);
    // Switched off so that a visit starts at the equipped rider. While it is set, the carousel
    // goes to a newly won rider instead.
    r.SetCharacterSelectCTA(false);
}

class CharacterSelect : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        FakeMakerSdk::Install();
        // Records each chest the celebration opens, copied by value, so that tests can look at the
        // contents after the event is over.
        m_Opened = cCelebrationScreen::OnChestOpened.Scoped([this](const cCelebrationScreen::sOpenedChest& c) { opened.push_back(c); });
    }
    void TearDown() override {
        FakeMakerSdk::SetOnline(false);
        GameSceneFixture::TearDown();
    }

    static cCharacterSelectScreen& Select() { return *Main::CharacterSelectScreen; }
    // The page as the game shows it: its entry animation spawned the carousel and ended.
    void Visit() {
        Game().StartState(cGameManager::CHARACTER_SELECT_DISPLAY);
        RunFrames(90);
        // A failed ASSERT leaves just this helper, and the calling test goes on. When a visit
        // fails, the first message is the one to read.
        ASSERT_TRUE(UI().IsPageActive(cPage::CHARACTER_SELECT_SCREEN));
        ASSERT_TRUE(Select().m_bCharactersSpawned);
        ASSERT_TRUE(Select().m_bTransitionedIn);
    }
    // The spotlight moves to the rider and the move ends.
    void Spotlight(eCharacter c) {
        Select().MoveTo(Select().GetCharacterIndex(c));
        // The longest way round is four spots at half a second each, 2 s in all, so three seconds
        // let any move end.
        RunSeconds(3);
        ASSERT_EQ(Select().GetSelectedCharacter(), c);
    }
    // Looks at the whole hierarchy: a button that is active under a hidden parent does not count
    // as shown.
    static bool Shown(const cCharacterSelectScreen::GameObjectLink& link) { return link.get() && link.get()->activeInHierarchy(); }
    // A missing label gives a text that no case expects, so it cannot be mistaken for an empty
    // one.
    static std::string Text(const cCharacterSelectScreen::TextLink& link) { return link.get() ? link.get()->text() : "<none>"; }

    // The store sells the kung-fu rider's pack (the rider, coins and gems) at a price.
    void StoreSellsThePack(bool withDefinition = true) {
        FakeMakerSdk::SetAnswer(FakeMakerSdk::eClass::RELAY, "PurchaseManager_getPrice", engine::JavaValue("¥30"));
        FakeMakerSdk::SetAnswer(FakeMakerSdk::eClass::RELAY, "PurchaseManager_isConsumable", engine::JavaValue(true));
        // The message carries a JSON array of product identifiers. The price and the consumable
        // answers are set before it, so they are ready when the game asks about the product.
        ASSERT_TRUE(FakeMakerSdk::Send("BillingBecomesAvailable", std::string("[\"") + kStem + "\"]"));
        RunFrames(1);
        if (withDefinition) DefineThePack();
    }
    static void DefineThePack() {
        // The payload is JSON inside JSON. Encoded as Base64 it needs no escaped quotes within the
        // definition.
        const std::string payload = engine::Base64::Encode(std::string_view(R"([{"unlockType":"BORUN_KUNG_FU"}])"));
        Main::IAPHelper->SetIAPuPacks(std::string(R"([{"id":")") + kStem + R"(","items":[{"name":"unlock"},{"name":"coins","amount":)" +
                                      std::to_string(kPackCoins) + R"(},{"name":"gems","amount":)" + std::to_string(kPackGems) +
                                      R"(}],"payload":")" + payload + "\"}]");
    }
    static void StoreReportsBought() {
        ASSERT_TRUE(FakeMakerSdk::Send("PurchaseSuccess", kStem));
    }
    // The pointers lead into the vector of recorded chests, so they hold until another chest is
    // opened and the vector grows. Fetch them after the last opening and do not keep them.
    std::vector<const cCelebrationScreen::sOpenedChest*> OpenedOf(Enums::eChestType type) const {
        std::vector<const cCelebrationScreen::sOpenedChest*> out;
        for (const auto& c : opened)
            if (c.type == type) out.push_back(&c);
        return out;
    }

    // The carousel states the spotlighted model enters over `seconds`, each with the time it was
    // entered, in order.
    std::vector<std::pair<std::string, double>> Reactions(double seconds) {
        std::vector<std::pair<std::string, double>> out;
        std::string last;
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            RunFrames(1);
            // Looked up again in each frame, because the spotlight can move to another model while
            // the sampling goes on.
            const cCharacter* model = Select().m_CharacterInstances[static_cast<size_t>(Select().m_nSpotlightIndex)].get();
            const engine::Animator* animator = model ? model->m_Animator.get() : nullptr;
            if (!animator) continue;
            const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
            for (const char* name : {"Idle", "Spotlight", "Unlocked", "Fidget"})
                if (state.IsName(name) && last != name) {
                    // Idle is remembered but not reported. That is what lets a second Fidget after
                    // an Idle count as a new entry, while a state that lasts many frames counts
                    // once.
                    last = name;
                    if (last != "Idle") out.emplace_back(last, t);
                }
        }
        return out;
    }

    std::vector<cCelebrationScreen::sOpenedChest> opened;

private:
    // Declared after the vector and so destroyed before it, which means that the callback cannot
    // write into a vector that is already gone.
    engine::Subscription m_Opened;
};

TEST_F(CharacterSelect, TheCarouselSpawnsFromThePoolsWithTheEquippedRiderInTheSpotlight) {
    BootSettled([](Record& r) {
        FirstIslandOnly(r);
        r.SetIslandOwned(true, eIsland::PIMLO);
        // PIMLO sits at spot 3, away from the carousel's start, so a spotlight that ignored the
        // equipped rider would be noticed.
        r.SetCharacterEquipped(eCharacter::PIMLO);
    });
    Visit();
    cCharacterSelectScreen& s = Select();
    ASSERT_EQ(s.m_nCharacterCount, 8);
    EXPECT_EQ(s.GetSelectedCharacter(), eCharacter::PIMLO);
    const float d = s.m_fSpaceBetweenCharacters;
    ASSERT_GT(d, 0);
    for (int i = 0; i < s.m_nCharacterCount; ++i) {
        SCOPED_TRACE(i);
        const cCharacter* model = s.m_CharacterInstances[static_cast<size_t>(i)].get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->m_Character, s.m_Characters[static_cast<size_t>(i)]);
        EXPECT_TRUE(model->gameObject().activeInHierarchy());
        // Wrapped into [-4, 4] around the spotlight at spot 3.
        int r = i - 3;
        if (r > 4) r -= 8;
        // With the spotlight at spot 3, spot 0 stands at -3 distances and spot 7 at +4. The row
        // reaches one place further on the right because eight spots cannot be split evenly around
        // one.
        EXPECT_NEAR(model->transform().localPosition().x, static_cast<float>(r) * d, 1e-3f);
    }
    const cCharacter* spot = s.m_CharacterInstances[3].get();
    EXPECT_NEAR(spot->transform().localScale().x, s.m_SpotlightCharacter.get()->transform().localScale().x, 1e-4f);
    EXPECT_TRUE(Shown(s.m_SelectedButton));
    EXPECT_FALSE(Shown(s.m_SelectButton));
    EXPECT_FALSE(cIslandManager::ShownIsland()->m_Character) << "the island's own rider steps aside";

    // Leaving: every model back in the pool, the island's rider back, the title.
    const std::vector<engine::ObjectRef<cCharacter>> models = s.m_CharacterInstances;
    // The model references were copied just before this, so the checks below can follow the models
    // whatever the screen does with its own list.
    s.Close();
    RunFrames(90);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_TRUE(cIslandManager::ShownIsland()->m_Character);
    for (const auto& model : models) {
        ASSERT_TRUE(model);
        EXPECT_FALSE(model->gameObject().activeSelf());
        EXPECT_EQ(model->transform().parent(), &Main::CharacterManager->transform());
        // The pool serves other places too, so the layer has to be back to Default along with the
        // parent.
        EXPECT_EQ(model->gameObject().layer(), engine::World::Get().NameToLayer("Default"));
    }
    // All eight are idle again. A lower number would mean a model lost on the way, a higher one an
    // additional model or a double return.
    EXPECT_EQ(Main::CharacterManager->m_CharacterInstances.size(), 8u);
}

TEST_F(CharacterSelect, AMoveGoesTheShortWayRoundInTimeToItsLength) {
    BootSettled(FirstIslandOnly);
    Visit();
    cCharacterSelectScreen& s = Select();
    struct Case {
        int from, to, offset;
    };
    // The offset is the step count wrapped to the shorter side of eight spots: 0 to 7 is +7 - 8 =
    // -1, and 6 to 1 is -5 + 8 = 3. Halfway round, 0 to 4 stays at +4. Target 9 wraps to spot 1,
    // and 2 to 2 does not move at all.
    for (const Case& c : {Case{0, 7, -1}, Case{0, 4, 4}, Case{3, 0, -3}, Case{6, 1, 3}, Case{0, 9, 1}, Case{2, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        s.MoveTo(c.from);
        // Lets the positioning move end, so that the offset and progress read next belong to the
        // measured move.
        RunSeconds(3);
        s.MoveTo(c.to);
        // The remainder in C++ takes the sign of the left operand. Adding 8 and taking it again
        // keeps the index in 0 to 7 for negative targets as well.
        EXPECT_EQ(s.m_nSpotlightIndex, ((c.to % 8) + 8) % 8);
        if (c.offset == 0) {
            EXPECT_FALSE(s.m_bSpotlightChanged);
            // A move to the same spot must leave the travel finished. If it started one, input
            // would be blocked for a move that goes nowhere.
            EXPECT_GE(s.m_fTravelProgress, 1.0f);
            continue;
        }
        EXPECT_EQ(s.m_nOffset, c.offset);
        // Half a second for each spot, so -3 takes 1.5 s and 4 takes 2 s. The progress is read 0.1
        // s before that and 0.1 s after it.
        const double duration = 0.5 * std::abs(c.offset);
        RunSeconds(duration - 0.1);
        EXPECT_LT(s.m_fTravelProgress, 1.0f);
        RunSeconds(0.2);
        EXPECT_GE(s.m_fTravelProgress, 1.0f);
    }
}

TEST_F(CharacterSelect, AMoveIsLoggedAtInfoLevelAndInputDuringAMoveIsIgnored) {
    BootSettled(FirstIslandOnly);
    Visit();
    testing_support::LogCapture log;
    Select().MoveRight();
    Select().MoveRight();
    // The second MoveRight came while the first was still travelling and was dropped, not queued;
    // otherwise the index would be 2.
    EXPECT_EQ(Select().m_nSpotlightIndex, 1);
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>());
    EXPECT_TRUE(log.Contains("MoveTo===1"));
    // A move of one spot takes half a second, so after a full second the carousel accepts input
    // again.
    RunSeconds(1);
    Select().MoveLeft();
    EXPECT_EQ(Select().m_nSpotlightIndex, 0);
}

TEST_F(CharacterSelect, EachRiderIsOfferedByItsOwnOwnershipAndPrice) {
    BootSettled(FirstIslandOnly);
    Visit();
    cCharacterSelectScreen& s = Select();
    struct Case {
        eCharacter c;
        bool locked, store, select;
        const char* price;
    };
    // RUKO is owned and equipped, so he shows the selected button and not the select one; that is
    // why no row expects the select button. The price label reads "0" both for him and for the
    // rider sold through the store.
    for (const Case& c : {Case{eCharacter::RUKO, false, false, false, "0"}, Case{eCharacter::SELVA, true, false, false, "1000"},
                          Case{eCharacter::TAVI, true, false, false, "4000"},
                          Case{eCharacter::BORUN_KUNG_FU, false, true, false, "0"},
                          Case{eCharacter::SELVA_PRINCESS, true, false, false, "1000"},
                          Case{eCharacter::TAVI_IRON, true, false, false, "1000"}}) {
        SCOPED_TRACE(engine::EnumToString(c.c));
        Spotlight(c.c);
        EXPECT_EQ(Shown(s.m_LockedButton), c.locked);
        EXPECT_EQ(Shown(s.m_PurchaseButton), c.store);
        EXPECT_EQ(Shown(s.m_SelectButton), c.select);
        EXPECT_EQ(Shown(s.m_SelectedButton), c.c == eCharacter::RUKO);
        EXPECT_EQ(Text(s.m_UnlockPrice), c.price);
        EXPECT_EQ(Text(s.m_CharacterName), Main::CharacterManager->GetCharacterName(c.c, true));
        // The store offer, the lock and ownership exclude one another. The offer has to agree with
        // the buttons, since it tells in one value what they show.
        EXPECT_EQ(s.SpotlightOffer(), c.store    ? cCharacterSelectScreen::eOffer::STORE
                                      : c.locked ? cCharacterSelectScreen::eOffer::LOCKED
                                                 : cCharacterSelectScreen::eOffer::OWNED);
    }
    // Offline, the store rider's button is there but disabled.
    Spotlight(eCharacter::BORUN_KUNG_FU);
    // This test never goes online and offers no product, so the buy button stays visible under its
    // disabled look.
    EXPECT_TRUE(Shown(s.m_PurchaseDisabled));
    // A variant with an ability shows it.
    Spotlight(eCharacter::TAVI_IRON);
    EXPECT_TRUE(Shown(s.m_SpecialHolder));
}

TEST_F(CharacterSelect, AGemUnlockPaysItsPriceGrantsABaseRidersIslandAndIsSavedAtOnce) {
    struct Case {
        eCharacter c;
        int price;
        bool island;
    };
    for (const Case& c : {Case{eCharacter::SELVA, 1000, true}, Case{eCharacter::PIMLO, 3000, true},
                          Case{eCharacter::SELVA_PRINCESS, 1000, false}, Case{eCharacter::TAVI_IRON, 1000, false}}) {
        SCOPED_TRACE(engine::EnumToString(c.c));
        // Each pass needs a fresh game. The framework has already called SetUp and will call
        // TearDown at the end, so tearing down first and setting up again keeps the calls in
        // pairs.
        TearDown();
        SetUp();
        BootSettled([](Record& r) {
            FirstIslandOnly(r);
            r.SetGems(5000);
        });
        Visit();
        Spotlight(c.c);
        // Whether the save that holds the unlock came while the page was still up.
        bool savedWhileShown = false;
        // The callback refers to a local of this pass, so it has to be removed again before the
        // pass ends. The token is what removes it.
        const int token = SaveManager::OnGameDataSaved.Subscribe([&] {
            if (Player().GetCharacterOwned(c.c) && Select().isActiveAndEnabled()) savedWhileShown = true;
        });
        Select().OnCharacterUnlock();
        SaveManager::OnGameDataSaved.Unsubscribe(token);
        // The unlock has to be in a save made while the page is up. A save that came only with the
        // return to the title could be lost if the game were closed before it.
        EXPECT_TRUE(savedWhileShown);
        EXPECT_EQ(Player().Gems(), 5000 - c.price);
        EXPECT_TRUE(Player().GetCharacterOwned(c.c));
        EXPECT_EQ(Player().CharacterEquipped(), c.c);
        // The two variants are mapped to their base rider's island by hand. For the base riders in
        // the table, character and island share the same number.
        const eIsland base = c.c == eCharacter::SELVA_PRINCESS ? eIsland::SELVA
                             : c.c == eCharacter::TAVI_IRON   ? eIsland::TAVI
                                                              : static_cast<eIsland>(static_cast<int>(c.c));
        // A base rider brings its island along. For a variant the base island stays unowned:
        // paying 1000 gems for SELVA_PRINCESS does not open SELVA's island.
        EXPECT_EQ(Player().GetIslandOwned(base), c.island);
        RunFrames(90);
        EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    }
}

TEST_F(CharacterSelect, TooFewGemsOfferGemsAndTryAgainWithNothingSpent) {
    BootSettled([](Record& r) {
        FirstIslandOnly(r);
        // One gem short of the price of 1000, so an off-by-one in the comparison would let the
        // unlock through.
        r.SetGems(999);
    });
    FakeMakerSdk::SetOnline(true);
    Visit();
    Spotlight(eCharacter::TAVI_IRON);
    Select().OnCharacterUnlock();
    EXPECT_EQ(Player().Gems(), 999);
    EXPECT_FALSE(Player().GetCharacterOwned(eCharacter::TAVI_IRON));
    cNotEnoughGemsPopup& popup = *Main::NotEnoughGemsPopup;
    // Both functions are called below, and calling an empty std::function throws. The check makes
    // a popup that was not set up fail with a clear message.
    ASSERT_TRUE(popup.getPrice && popup.callback);
    EXPECT_EQ(popup.getPrice(), 1000);
    EXPECT_TRUE(UI().IsPageActive(cPage::CHARACTER_SELECT_SCREEN));
    // Gems bought: the retry unlocks.
    Player().SetGems(1200);
    // The popup's callback repeats the unlock with the new balance: 1200 - 1000 leaves 200. The
    // player does not have to find the rider and press again.
    popup.callback();
    EXPECT_EQ(Player().Gems(), 200);
    EXPECT_TRUE(Player().GetCharacterOwned(eCharacter::TAVI_IRON));
}

TEST_F(CharacterSelect, AStorePackBoughtHereGrantsTheRiderAndOpensItsChestWithTheCoinsAndGems) {
    BootSettled(FirstIslandOnly);
    StoreSellsThePack();
    Visit();
    Spotlight(eCharacter::BORUN_KUNG_FU);
    cCharacterSelectScreen& s = Select();
    EXPECT_FALSE(Shown(s.m_PurchaseDisabled));
    EXPECT_EQ(Text(s.m_PurchasePrice), "购买");
    // Noted before the purchase, so that the pack's amounts can be checked as differences and the
    // starting balance does not matter.
    const int coins = Player().Coins(), gems = Player().Gems();

    s.OnCharacterPurchaseOfBorun();
    EXPECT_EQ(FakeStore::Bought(), std::vector<std::string>{kStem});
    const auto clicks = FakeMakerSdk::Events("iap");
    // One press sends one click event, with the product in p2. The size is asserted before the
    // first element is read.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].gid, std::optional<std::string>("iap-click"));
    EXPECT_EQ(clicks[0].p2, std::optional<std::string>(kStem));

    StoreReportsBought();
    RunFrames(5);
    EXPECT_TRUE(Player().GetCharacterOwned(eCharacter::BORUN_KUNG_FU));
    EXPECT_EQ(Player().CharacterEquipped(), eCharacter::BORUN_KUNG_FU);
    // Consumed once and no longer unresolved. A purchase left in either state could be delivered
    // again on a later visit.
    EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{kStem});
    EXPECT_TRUE(Main::IAPHelper->m_UnresolvedPurchases.empty());
    const auto chests = OpenedOf(Enums::eChestType::NEWYEARBORUN);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0]->coins, kPackCoins);
    EXPECT_EQ(chests[0]->gems, kPackGems);
    // The chest carries just the pack's coins and gems; no cards are dealt on top of them.
    EXPECT_TRUE(chests[0]->cards.empty());
    EXPECT_EQ(Player().Coins(), coins + kPackCoins);
    EXPECT_EQ(Player().Gems(), gems + kPackGems);
    EXPECT_TRUE(Player().GetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK));
    RunFrames(5);
    EXPECT_TRUE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
}

TEST_F(CharacterSelect, ACancelledPurchaseLeavesForTheTitleWithoutAChest) {
    BootSettled(FirstIslandOnly);
    StoreSellsThePack();
    Visit();
    Spotlight(eCharacter::BORUN_KUNG_FU);
    Select().OnCharacterPurchase();
    ASSERT_EQ(FakeStore::Bought(), std::vector<std::string>{kStem});
    // The store reports a change of state but no success, so nothing may be granted. Closing the
    // page afterwards has to work as it does without a purchase.
    ASSERT_TRUE(FakeMakerSdk::Send("PurchaseStateChange", ""));
    RunFrames(5);
    Select().Close();
    RunFrames(90);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_TRUE(OpenedOf(Enums::eChestType::NEWYEARBORUN).empty());
    EXPECT_FALSE(Player().GetCharacterOwned(eCharacter::BORUN_KUNG_FU));
}

TEST_F(CharacterSelect, APackBoughtWhileAwayBringsTheRiderWithItsCoinsAndGemsOnTheNextVisit) {
    BootSettled(FirstIslandOnly);
    StoreSellsThePack();
    StoreReportsBought();
    RunFrames(5);
    // The title does not deliver a character pack: the carousel does.
    EXPECT_EQ(Main::IAPHelper->m_UnresolvedPurchases, std::vector<std::string>{kStem});
    const int coins = Player().Coins(), gems = Player().Gems();
    Visit();
    EXPECT_TRUE(Player().GetCharacterOwned(eCharacter::BORUN_KUNG_FU));
    EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{kStem});
    // Unlike a pack bought on this page, one that was bought earlier grants the rider without
    // equipping him. The player's own choice stays.
    EXPECT_NE(Player().CharacterEquipped(), eCharacter::BORUN_KUNG_FU);
    // The rider came with the visit. The coins and gems come from the chest, which is looked for
    // once the page is closed.
    Select().Close();
    RunFrames(5);
    const auto chests = OpenedOf(Enums::eChestType::NEWYEARBORUN);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(Player().Coins(), coins + kPackCoins);
    EXPECT_EQ(Player().Gems(), gems + kPackGems);
    EXPECT_TRUE(Player().GetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK));
}

TEST_F(CharacterSelect, APackWhoseChestCannotOpenLeavesForTheTitle) {
    BootSettled(FirstIslandOnly);
    StoreSellsThePack();
    StoreReportsBought();
    RunFrames(5);
    Visit();
    ASSERT_TRUE(Player().GetCharacterOwned(eCharacter::BORUN_KUNG_FU));
    // No chests page to open the chest on: the page does not stay hidden over nothing.
    const engine::ObjectRef<cChestsScreen> chests = Main::ChestsScreen;
    // Taken away just for the Close call and put back right after it, so the frames that follow
    // run with the page in place. The rider is already granted; only the chest is left without a
    // page.
    Main::ChestsScreen = nullptr;
    Select().Close();
    Main::ChestsScreen = chests;
    RunFrames(90);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
}

TEST_F(CharacterSelect, APurchaseWithoutItsPackDefinitionIsNotConsumedUntilTheDefinitionsArrive) {
    BootSettled(FirstIslandOnly);
    StoreSellsThePack(false);
    StoreReportsBought();
    RunFrames(5);
    testing_support::LogCapture log;
    Visit();
    RunFrames(30);
    EXPECT_FALSE(Player().GetCharacterOwned(eCharacter::BORUN_KUNG_FU));
    // Consuming the purchase before its contents are known would use it up with nothing granted.
    // Kept unresolved, it can be tried again.
    EXPECT_TRUE(FakeStore::Consumed().empty());
    EXPECT_EQ(Main::IAPHelper->m_UnresolvedPurchases, std::vector<std::string>{kStem});
    // The page stays up for well over a hundred frames by now, yet the problem is logged once and
    // not in each of them.
    EXPECT_EQ(log.Count("cannot be read"), 1);
    DefineThePack();
    // The definitions arrive while the page is open. The retry comes by itself within two frames,
    // without closing the page or visiting it again.
    RunFrames(2);
    EXPECT_TRUE(Player().GetCharacterOwned(eCharacter::BORUN_KUNG_FU));
    EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{kStem});
}

TEST_F(CharacterSelect, AWonRiderIsSpotlightedWithItsReactionAndTheIronRiderOnceAfterTheTutorial) {
    BootSettled([](Record& r) {
        FirstIslandOnly(r);
        r.SetIslandOwned(true, eIsland::BORUN);
        r.SetCharacterOwned(true, eCharacter::BORUN);
        r.SetCharacterSelectCTA(true);
        r.SetFTUETypeComplete(Enums::eFTUETypes::CHARACTER_CTA, false);
    });
    // Visit is not used here, because it would run 90 frames before the sampling starts and could
    // miss the reaction at the entry.
    Game().StartState(cGameManager::CHARACTER_SELECT_DISPLAY);
    // The won rider (the last unlocked) comes into the spotlight with its reaction, not the plain
    // spotlight one; the fidgets come every 10 to 20 s after.
    const auto reactions = Reactions(50);
    EXPECT_EQ(Select().GetSelectedCharacter(), eCharacter::BORUN);
    // The request is used up by this visit. If it stayed set, each later visit would go to the won
    // rider again.
    EXPECT_FALSE(Player().CharacterSelectCTA());
    // Fifty seconds are enough for three entries even with the longest gaps: two of 22.5 s make 45
    // s, which leaves 5 s for the entry itself.
    ASSERT_GE(reactions.size(), 3u);
    EXPECT_EQ(reactions[0].first, "Unlocked");
    for (size_t i = 1; i < reactions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reactions[i].first, "Fidget");
        // Measured from the start of one reaction to the start of the next, so the length of the
        // first is part of the gap.
        const double gap = reactions[i].second - reactions[i - 1].second;
        EXPECT_GE(gap, 10.0);
        EXPECT_LE(gap, 20.0 + 2.5);  // the reaction's own length comes before its timer runs
    }
    Select().MoveRight();
    const auto moved = Reactions(2);
    ASSERT_FALSE(moved.empty());
    // A rider reached by an ordinary move plays the plain spotlight reaction. The unlock reaction
    // belongs to the visit that presents a won rider.
    EXPECT_EQ(moved[0].first, "Spotlight");
    Select().Close();
    RunFrames(90);
    Visit();
    // The second visit presents the iron rider although RUKO is equipped, and marks the tutorial
    // step as complete. With that step done, the third visit starts at the equipped rider again.
    EXPECT_EQ(Select().GetSelectedCharacter(), eCharacter::TAVI_IRON);
    EXPECT_TRUE(Player().IsFTUETypeComplete(Enums::eFTUETypes::CHARACTER_CTA));
    Select().Close();
    RunFrames(90);
    Visit();
    EXPECT_EQ(Select().GetSelectedCharacter(), eCharacter::RUKO);
}

}  // namespace
