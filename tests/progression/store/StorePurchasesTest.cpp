// Store purchases in the game scene, against the SDK stand-in scripted as a store: gem packs
// granted once their definitions are known, other packs kept across a relaunch and handed out as
// chests, the gem popup's suggestion, the shop's and the offer pages' availability, the shop making
// way for a bought pack, and a build short of coins carried through a gem purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/ui/cPopupManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeStore.h"
#include "progression/cMetagameManager.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewYearBorunChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/store/cFreshmanScreen.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cInAppPurchaseIDList.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "progression/store/cShopScreen.h"
#include "publisher/backend/TessarUsersCenterManage.h"
#include "progression/title/cTitleScreen.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/platform/adverts/RewardedVideoScript.h"
#include "tests/progression/store/StoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using namespace store_fixture;
using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eIsland;
using Settings = cSaveDataComponent_Player;

// Shared by the plain tests and by the parameterised suites below. The helpers play both sides of
// a purchase: Click presses a button as the player would, while the message helpers deliver the
// store's answers and then run a frame so that the game can act on them.
class StorePurchases : public GameSceneFixture {
protected:
    // A test that opens the preferences keeps their file in the fixture's folder, so it is closed
    // before the base class tears down. The check is for tests that never opened it, or that
    // stopped while it was closed.
    void TearDown() override {
        if (engine::PlayerPrefs::IsOpen()) engine::PlayerPrefs::Close();
        GameSceneFixture::TearDown();
    }
    static cIAPHelper& IAP() { return *Main::IAPHelper; }
    static cShopScreen& Shop() { return *Main::ShopScreen; }
    static bool Active(cPage::ePage page) { return UI().IsPageActive(page); }
    static bool PopupShown(cPopupManager::ePopup popup) { return Main::PopupManager->IsPopupShown(popup); }
    // Reads the object's own active flag, so a hidden parent does not matter. A null object counts
    // as not shown, which lets the tests pass optional holders directly.
    static bool Shown(const engine::GameObject* g) { return g && g->activeSelf(); }
    template <class C>
    static bool Shown(const C* c) {
        return c && Shown(&c->gameObject());
    }
    // The ASSERTs leave only this helper. A missing or refused button marks the test as failed,
    // but the calling test carries on with its next line.
    static void Click(cPage::ePage page, cButton::eButton id) {
        cButton* b = FindButton(page, id);
        ASSERT_NE(b, nullptr) << cButton::ButtonName(id);
        ASSERT_TRUE(b->m_ButtonComponent && b->m_ButtonComponent->Press()) << cButton::ButtonName(id);
    }
    // The SDK reports its configuration ready (the pack list is read then).
    void ConfigurationReady() {
        // The pack list scripted at this moment is the one that gets read, so a test that changes
        // it with SetPacks must do so before this call.
        ASSERT_TRUE(FakeMakerSdk::Send("BackendConfiguration", "0"));
        RunFrames(1);
    }
    // The store reports every product of its catalogue available.
    void BillingAvailable() {
        ASSERT_TRUE(FakeStore::SendBillingAvailable());
        RunFrames(1);
    }
    // Only the store's success message, with no request before it. That lets a test deliver a
    // purchase the game did not just ask for, such as one left over from earlier.
    void Bought(const std::string& id) {
        ASSERT_TRUE(FakeStore::SendPurchaseSuccess(id));
        RunFrames(1);
    }
    // The game with the store of the catalogue, configured and billing: every product on offer.
    void BootWithStore(std::function<void(Record&)> prepare = Veteran) {
        // The store must be scripted before the boot, because the game asks for billing support
        // while it starts. The definitions then arrive before the products, so both are known once
        // this returns.
        InstallStore();
        BootSettled(std::move(prepare));
        ConfigurationReady();
        BillingAvailable();
    }
};

// Follows one gem pack from a purchase that cannot be resolved yet, through the late definitions
// and the confirmation page, to the saved balance.
TEST_F(StorePurchases, AGemPackBoughtBeforeItsDefinitionIsGrantedOnceTheDefinitionsArrive) {
    FakeStore::Install(Catalogue());  // no pack list yet
    BootSettled([](Record& r) {
        Veteran(r);
        r.SetGems(10);
    });
    // The product ids went to the store's billing once.
    const std::vector<std::string> calls = FakeStore::Calls();
    // The recorded calls are texts that start with the function's name, hence the match on the
    // prefix. The ASSERT also ensures that there is a first call to look at below.
    ASSERT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("checkBillingSupported("); }), 1);
    EXPECT_NE(calls[0].find(kGemPackIDs[1]), std::string::npos) << calls[0];
    // A second Start must not ask for billing again, so the count stays at 1.
    IAP().Start();
    EXPECT_EQ(FakeMakerSdk::Count("PurchaseManager_checkBillingSupported"), 1) << "once a run";

    BillingAvailable();
    // Set to true beforehand, because otherwise the false written by the purchase could not be
    // told from a flag that was never touched.
    Player().SetPlayerSetting(Settings::PLAYER_HAS_PURCHASED, true);
    Bought(kGemPackIDs[1]);
    // Without a definition the amount is unknown, so the purchase is remembered. It is neither
    // granted nor consumed, which leaves it open at the store until the gems can be given.
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{kGemPackIDs[1]});
    EXPECT_EQ(Player().Gems(), 10);
    EXPECT_TRUE(FakeStore::Consumed().empty());
    EXPECT_FALSE(Player().GetPlayerSetting(Settings::PLAYER_HAS_PURCHASED)) << "written false on a success";

    // Emptied here so that the consumption and the analytics event checked below can only come
    // from the late grant.
    FakeMakerSdk::ClearJournal();
    FakeStore::SetPacks(Packs());
    ConfigurationReady();
    EXPECT_TRUE(IAP().m_UnresolvedPurchases.empty());
    // 10 gems plus the pack's 550. The gems are in the balance at once, but the same 550 also
    // count as unconfirmed until the player closes the purchase page.
    EXPECT_EQ(Player().Gems(), 560);
    EXPECT_EQ(Player().UnconfirmedGems(), 550);
    EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{kGemPackIDs[1]});
    const std::vector<FakeMakerSdk::AnalyticsEvent> grants = FakeMakerSdk::Events("iap");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].gid, "gc");
    EXPECT_EQ(grants[0].p1, "gems");
    EXPECT_EQ(grants[0].p2, kGemPackIDs[1]);
    // The event carries the amount granted and then the balance after the grant.
    EXPECT_EQ(grants[0].p3, 550);
    EXPECT_EQ(grants[0].p4, 560);
    // Gives the page change time to finish before the page is examined. The other runs of 60
    // frames in these tests serve the same end.
    RunFrames(60);
    EXPECT_TRUE(Active(cPage::GEMS_PURCHASE_SCREEN));
    // The label is reached through the close button, whose parent also holds the child named
    // GemText.
    EXPECT_EQ(FindButton(cPage::GEMS_PURCHASE_SCREEN, cButton::GEMS_PURCHASE_CLOSE)
                  ->transform().parent()->Find("GemText")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "+550");
    // Closing the page is the confirmation: it clears the unconfirmed amount and must not consume
    // the purchase a second time.
    Click(cPage::GEMS_PURCHASE_SCREEN, cButton::GEMS_PURCHASE_CLOSE);
    RunFrames(60);
    EXPECT_EQ(Player().UnconfirmedGems(), 0);
    EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{kGemPackIDs[1]}) << "consumed once";

    // The save holds the gems.
    engine::World::Get().Reset();
    // The world was emptied, so the balance seen after this boot has to come from the save on
    // disk.
    Boot();
    EXPECT_EQ(Player().Gems(), 560);
}

// A pack, unlike gems, is not granted when its purchase is reported. It stays pending in the
// preferences, even across a restart, and is consumed only when its chest is handed out.
TEST_F(StorePurchases, ABoughtPackSurvivesARelaunchUnconsumedAndIsConsumedWhenItsChestIsOpened) {
    // Both runs open this same file, since the list of pending purchases is what has to survive
    // between them.
    const std::filesystem::path prefs = m_Dir.Path() / "prefs.sqlite";
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefs));
    BootWithStore();
    Bought(kStarterID);
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{kStarterID});
    EXPECT_TRUE(FakeStore::Consumed().empty());

    // Relaunched on the same data folder: the purchase is still pending.
    engine::PlayerPrefs::Close();
    // Stands for the end of the process: the objects go, and what remains is the files. The
    // preferences are closed first and reopened before the boot, so the pending list can be read
    // back while the game starts.
    engine::World::Get().Reset();
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefs));
    InstallStore();
    BootSettled();
    // Checked before any configuration message of the new run, so the entry can only have come
    // from the preferences.
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{kStarterID});
    EXPECT_FALSE(Active(cPage::CELEBRATION_SCREEN)) << "nothing to present without the pack definitions";
    ConfigurationReady();
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{kStarterID}) << "a pack is not granted at once";

    // At the title the pack is presented as a chest, whose opening consumes it.
    Game().StartState(cGameManager::TITLE_SCREEN);
    // Entering the title state presents the pack. The received flag, the emptied list and the
    // consumption below all result from it, with no further store message.
    RunFrames(60);
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
    EXPECT_TRUE(Player().GetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_STARTER_PACK));
    EXPECT_TRUE(IAP().m_UnresolvedPurchases.empty());
    EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{kStarterID});
    // The stored text must be an empty JSON list. The default differs from it, so a key that was
    // never written would fail here.
    EXPECT_EQ(engine::PlayerPrefs::GetString(cIAPHelper::kUnresolvedPurchasesKey, ""), "[]");
}

// Two ways out of the usual path. A pack the player already has is consumed without a second
// chest, and gems bought while there is no shop stay pending.
TEST_F(StorePurchases, APurchaseWithoutAShopStaysUnresolvedAndAHeldPackIsOnlyConsumed) {
    BootWithStore();
    // The two packs are marked as had in different ways: the starter pack through the record's
    // list of purchases, the national-day pack through its received flag. Both must be recognised.
    Player().PackHasBeenPurcahsed(kStarterID);
    Player().SetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK, true);
    Bought(kStarterID);
    Bought(kNationaldayID);
    EXPECT_TRUE(IAP().m_UnresolvedPurchases.empty());
    EXPECT_EQ(FakeStore::Consumed(), (std::vector<std::string>{kStarterID, kNationaldayID}));

    // The frame after the destruction lets it take effect, and the ASSERT confirms that Main no
    // longer refers to a shop before the purchase is sent.
    engine::Destroy(&Shop().gameObject());
    RunFrames(1);
    ASSERT_FALSE(Main::ShopScreen);
    const int gems = Player().Gems();
    Bought(kGemPackIDs[0]);
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{kGemPackIDs[0]}) << "kept for a retry";
    EXPECT_EQ(Player().Gems(), gems);
}

// Sends four damaged inputs, three as store messages and one as the pack list, and compares the
// helper's state with what it was before.
TEST_F(StorePurchases, MalformedStoreMessagesAreLoggedAndChangeNothing) {
    BootWithStore();
    // A copy, not a reference: a reference would compare the list with itself and could never show
    // a change.
    const std::vector<std::string> available = IAP().m_AvailableProducts;
    const size_t packs = IAP().m_IAPuPacks.size();
    // Raised by hand so that the unreadable PurchasesRestored message has something to disturb. It
    // must still be raised at the end.
    IAP().m_WaitingOnPurchaseRestore = true;
    testing_support::LogCapture log;
    ASSERT_TRUE(FakeStore::SendRaw("BillingBecomesAvailable", "[\"a\","));
    ASSERT_TRUE(FakeStore::SendRaw("PurchasesRestored", "many"));
    ASSERT_TRUE(FakeStore::SendRaw("PurchaseSuccess", ""));
    RunFrames(2);
    FakeStore::SetPacks("{\"id\":");
    ConfigurationReady();
    EXPECT_EQ(IAP().m_AvailableProducts, available);
    EXPECT_EQ(IAP().m_IAPuPacks.size(), packs);
    EXPECT_TRUE(IAP().m_UnresolvedPurchases.empty());
    EXPECT_TRUE(IAP().m_WaitingOnPurchaseRestore);
    // At least one line for each of the four damaged inputs. Errors and exceptions are added
    // together, so it does not matter which kind an input produces.
    EXPECT_GE(log.Lines(engine::LogType::Error).size() + log.Lines(engine::LogType::Exception).size(), 4u);
}

// Ties the ids written into the pages to the product list. A stem without a product would leave
// its offer with nothing to buy, and the stem is printed when a check fails.
TEST_F(StorePurchases, EveryStemThePagesSellIsAProductOfTheList) {
    BootSettled();
    const std::vector<std::string> products = cInAppPurchaseIDList::Items();
    std::vector<std::string> stems{Shop().m_StarterPack.m_IDStem, Main::FreshmanScreen->Pack().m_IDStem,
                                   Main::NationaldayChestScreen->Pack().m_IDStem, Main::NewYearBorunChestScreen->Pack().m_IDStem,
                                   Main::NewYearJetskiChestScreen->Pack().m_IDStem};
    for (const cShopScreen::cGemPack& pack : Shop().m_GemPacks) stems.push_back(pack.m_IDStem);
    // The riders the carousel sells for money.
    ASSERT_FALSE(Main::CharacterManager->m_PurchaseIDStems.empty());
    // These stems come from the character manager's own data, so a rider added there is covered
    // without a change here.
    for (const std::string& stem : Main::CharacterManager->m_PurchaseIDStems) stems.push_back(stem);
    for (const std::string& stem : stems) {
        // One product that matches is enough, because a stem may be shorter than the full product
        // id.
        EXPECT_TRUE(std::any_of(products.begin(), products.end(),
                                [&stem](const std::string& id) { return cIAPHelper::ProductMatches(id, stem); }))
            << stem;
        EXPECT_TRUE(stem.starts_with(cShopScreen::kStoreProductPrefix)) << stem;
    }
    // The jetski packs are held only to the prefix and not looked up in the product list; the
    // tests below buy them for gems.
    for (const cShopScreen::cJetskiPack& pack : Shop().m_JetskiPacks.m_Packs)
        EXPECT_TRUE(pack.m_IDStem.starts_with(cShopScreen::kStoreProductPrefix)) << pack.m_IDStem;
}

// ---------------------------------------------------------------- the gem popup's suggestion

struct SuggestionCase {
    const char* name;
    // Positions in the catalogue's gem pack tables, so 0 is the pack of 100 gems and 2 the one of
    // 1200.
    std::vector<int> offered;  // the gem packs the store offers (indexes)
    int missing;
    int suggested;  // -1: none (the no-connection page)
};
void PrintTo(const SuggestionCase& c, std::ostream* os) { *os << c.name; }

class GemSuggestion : public StorePurchases, public testing::WithParamInterface<SuggestionCase> {};

// Compares the suggestion with the expected pack, its labels and picture, and then with the
// product that is really requested from the store.
TEST_P(GemSuggestion, TheSmallestPricedPackThatCoversTheShortfallElseTheLargest) {
    const SuggestionCase& c = GetParam();
    InstallStore();
    BootSettled();
    ConfigurationReady();
    std::vector<std::string> ids;
    for (int i : c.offered) ids.push_back(kGemPackIDs[i]);
    // The catalogue still lists the six gem packs, but just these ids are reported available,
    // which is what makes the remaining ones unsuitable.
    ASSERT_TRUE(FakeStore::SendBillingAvailable(ids));
    RunFrames(1);
    cNotEnoughGemsPopup& popup = *Main::NotEnoughGemsPopup;
    // The return value tells whether there is a pack to suggest at all. The checks on the index
    // and labels further down rely on it being true.
    ASSERT_EQ(popup.PrepareInfo(c.missing), c.suggested >= 0);
    if (c.suggested < 0) {
        // With nothing to sell, Show must not leave the popup open, and the no-connection page
        // takes its place. The shortfall is passed as a function, which here returns the case's
        // number.
        Player().SetGems(0);
        popup.Show([&c] { return c.missing; }, {});
        RunFrames(60);
        EXPECT_FALSE(PopupShown(cPopupManager::NOT_ENOUGH_GEMS));
        EXPECT_TRUE(Active(cPage::INTERNET_CONNECTION_SCREEN));
        return;
    }
    EXPECT_EQ(popup.m_GemPack, c.suggested);
    EXPECT_EQ(popup.m_Price.get()->text(), kGemPackPrices[c.suggested]);
    // The expected label is made by the game's own formatter, so the test does not repeat its
    // rules for writing large numbers.
    engine::ui::Text formatted;
    cGlobalData::SetFormattedNumber(&formatted, kGemPackAmounts[c.suggested]);
    EXPECT_EQ(popup.m_GemLabel.get()->text(), formatted.text());
    // Picture names count from one while the packs count from zero: pack 1 uses gem_pack_2.
    EXPECT_EQ(popup.m_GemPackImage.get()->sprite(), "gem_pack_" + std::to_string(c.suggested + 1));
    FakeMakerSdk::ClearJournal();
    popup.Purchase();
    EXPECT_EQ(FakeStore::Bought(), std::vector<std::string>{kGemPackIDs[c.suggested]});
}

// The boundary lies at 550: that shortfall is met by the 550 pack, while 551 needs the 1200 one. A
// shortfall of 2000 exceeds the three offered packs and gets the largest of them. With the 550
// pack not offered, 101 goes straight to 1200.
INSTANTIATE_TEST_SUITE_P(
    Packs, GemSuggestion,
    testing::Values(SuggestionCase{"ExactlyCovered", {0, 1, 2}, 550, 1}, SuggestionCase{"OneGemMore", {0, 1, 2}, 551, 2},
                    SuggestionCase{"NotMissingAny", {0, 1, 2}, 0, 0}, SuggestionCase{"TooManyForEveryPack", {0, 1, 2}, 2000, 2},
                    SuggestionCase{"AnUnofferedPackIsPassedOver", {0, 2}, 101, 2},
                    SuggestionCase{"NoPackOffered", {}, 100, -1}),
    [](const testing::TestParamInfo<SuggestionCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the shop's availability

struct ShopCase {
    const char* name;
    // When false, the store is not scripted and neither of its messages is sent, so there are no
    // prices and no definitions.
    bool storeOpen;
    bool jetskiTutorialDone;
    std::vector<const char*> held;  // jetski packs the record holds
    bool unresolvedJetskiPack;      // a purchase of the first jetski pack waits
    int gemPacks;                   // gem packs shown
    // The spacer is expected only when both jetski packs are shown. The notice is expected when
    // neither gem packs nor jetski packs are.
    bool jetski1, jetski2, spacer, notice;
};
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopAvailability : public StorePurchases, public testing::WithParamInterface<ShopCase> {};

// Brings the record and the store into the state of the case, opens the shop and compares what is
// visible with the row.
TEST_P(ShopAvailability, PacksAreShownWhenOfferedAndTheNoticeWhenNothingIs) {
    const ShopCase& c = GetParam();
    if (c.storeOpen) InstallStore();
    // The tutorial flag and the held packs are written to the record during preparation, so the
    // game already starts with them.
    BootSettled([&c](Record& r) {
        Veteran(r);
        r.SetFTUETypeComplete(Enums::eFTUETypes::SELECT_NEW_JETSKI, c.jetskiTutorialDone);
        for (const char* id : c.held) r.PackHasBeenPurcahsed(id);
    });
    if (c.storeOpen) {
        ConfigurationReady();
        BillingAvailable();
    }
    // Written straight into the list, with no purchase message. It has to happen before the page
    // is shown, as that is when the shop decides what to offer.
    if (c.unresolvedJetskiPack) IAP().m_UnresolvedPurchases = {cShopScreen::kTropicalStormPackID};
    UI().ShowPage(cPage::SHOP_SCREEN);
    RunFrames(2);
    int gemPacks = 0;
    // Hidden packs are skipped, so amounts and prices are compared only where the player can see
    // them. The first pack, for example, must read "100钻石" and "¥6".
    for (size_t i = 0; i < Shop().m_GemPacks.size(); ++i) {
        const cShopScreen::cGemPack& pack = Shop().m_GemPacks[i];
        if (!Shown(pack.m_Holder.get())) continue;
        ++gemPacks;
        EXPECT_EQ(pack.m_Amount.get()->text(), std::to_string(kGemPackAmounts[i]) + "钻石");
        EXPECT_EQ(pack.m_Price.get()->text(), kGemPackPrices[i]);
    }
    EXPECT_EQ(gemPacks, c.gemPacks);
    EXPECT_EQ(Shown(Shop().m_GemPacksHolder.get()), c.gemPacks > 0);
    const auto& packs = Shop().m_JetskiPacks.m_Packs;
    EXPECT_EQ(Shown(packs[0].m_Holder.get()), c.jetski1);
    EXPECT_EQ(Shown(packs[1].m_Holder.get()), c.jetski2);
    // The group's holder follows its contents: it is shown as soon as one of the two packs is.
    EXPECT_EQ(Shown(Shop().m_JetskiPacks.m_Holder.get()), c.jetski1 || c.jetski2);
    EXPECT_EQ(Shown(Shop().m_JetskiPacks.m_Spacer.get()), c.spacer);
    EXPECT_EQ(Shown(Shop().m_GemPacksUnavailableHolder.get()), c.notice);
    // The starter pack's holder stays hidden in each of these cases, even with the store open and
    // its product priced.
    EXPECT_FALSE(Shown(Shop().m_StarterPack.m_Holder.get()));
    // A shown jetski pack's gem price replaces its store price.
    for (size_t i = 0; i < packs.size(); ++i) {
        // For a visible pack the store price is switched off, and a label beside it must show the
        // gem price: 100 for the first pack, 150 for the other.
        if (!Shown(packs[i].m_Holder.get())) continue;
        EXPECT_FALSE(Shown(packs[i].m_Price.get()));
        engine::Transform* parent = packs[i].m_Price.get()->transform().parent();
        bool labelled = false;
        for (int k = 0; k < parent->childCount(); ++k)
            if (auto* text = parent->GetChild(k)->gameObject().GetComponentInChildren<engine::ui::Text>();
                text && text->text() == (i == 0 ? "100" : "150"))
                labelled = true;
        // Collected only for the failure message. It lists each sibling with its text and marks
        // those switched off, so that a missing label can be traced.
        std::string seen;
        for (int k = 0; k < parent->childCount(); ++k) {
            engine::GameObject& g = parent->GetChild(k)->gameObject();
            auto* t = g.GetComponentInChildren<engine::ui::Text>(true);
            seen += g.name() + "=" + (t ? t->text() : "-") + (g.activeSelf() ? "" : "(off)") + " ";
        }
        EXPECT_TRUE(labelled) << i << ": " << seen;
    }
}

// The jetski packs do not depend on the store: they appear with it closed once the tutorial is
// done. Holding the first pack and having it pending have the same effect, which is that it
// disappears and takes the spacer with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopAvailability,
    testing::Values(ShopCase{"ClosedStoreBeforeTheJetskiTutorial", false, false, {}, false, 0, false, false, false, true},
                    ShopCase{"ClosedStoreAfterTheJetskiTutorial", false, true, {}, false, 0, true, true, true, false},
                    ShopCase{"OpenStore", true, true, {}, false, 6, true, true, true, false},
                    ShopCase{"OneJetskiPackHeld", false, true, {cShopScreen::kTropicalStormPackID}, false, 0, false, true, false, false},
                    ShopCase{"OneJetskiPackPending", true, true, {}, true, 6, false, true, false, false},
                    ShopCase{"BothHeldAndTheStoreClosed", false, true,
                             {cShopScreen::kTropicalStormPackID, cShopScreen::kBeachBanditPackID}, false, 0, false, false,
                             false, true}),
    [](const testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the shop

TEST_F(StorePurchases, TheShopMakesWayForABoughtPackOnTheNextFrameOutsideATransition) {
    BootWithStore();
    Click(cPage::TITLE_SCREEN, cButton::SHOP_SCREEN_ENTER);
    RunFrames(60);
    ASSERT_TRUE(Active(cPage::SHOP_SCREEN));
    // From here on the journal holds just the effects of the next click: one purchase request and
    // one "iap" event that names the pack and the button.
    FakeMakerSdk::ClearJournal();
    Click(cPage::SHOP_SCREEN, cButton::SHOP_BUNDLE);
    EXPECT_EQ(FakeStore::Bought(), std::vector<std::string>{kStarterID});
    const std::vector<FakeMakerSdk::AnalyticsEvent> clicks = FakeMakerSdk::Events("iap");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].gid, "iap-click");
    EXPECT_EQ(clicks[0].p2, kStarterID);
    EXPECT_EQ(clicks[0].p5, "SHOP_BUNDLE");

    // The click alone grants nothing. This answer from the store is what closes the shop and leads
    // to the celebration.
    Bought(kStarterID);
    RunFrames(60);
    EXPECT_FALSE(Active(cPage::SHOP_SCREEN));
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN)) << "the title's set-up presents the pack";
    EXPECT_TRUE(Player().GetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_STARTER_PACK));
}

TEST_F(StorePurchases, JetskiPacksAndChestsAreBoughtForGemsOrOfferTheGemPopup) {
    // Offline, the gem popup has no pack to suggest. A failed purchase for gems therefore ends on
    // the no-connection page, which is easy to observe.
    FakeMakerSdk::SetOnline(false);
    BootSettled([](Record& r) {
        Veteran(r);
        r.SetGems(149);
    });
    // The second pack costs 150 gems, one more than the balance, so neither the gems nor the chest
    // slot may change.
    Shop().TryToBuyJetskiByGems(1);
    EXPECT_EQ(Player().Gems(), 149);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_PACK), eChestType::NOT_SET);
    RunFrames(60);
    EXPECT_TRUE(Active(cPage::INTERNET_CONNECTION_SCREEN)) << "offline, the gem popup gives way to the no-connection page";

    Player().SetGems(150);
    // Counts the saves made while the chest is already in its slot. If the game saved before
    // placing it, a restart from that save would have lost the gems without holding the chest.
    int savesWithTheChest = 0;
    const int token = SaveManager::OnGameDataSaved.Subscribe([&savesWithTheChest] {
        if (Player().GetChestTypeFromSlot(eChestSlot::SLOT_PACK) == eChestType::JETSKI_PACK) ++savesWithTheChest;
    });
    Shop().TryToBuyJetskiByGems(1);
    // The handler refers to a local counter, so it must be removed from the shared event before
    // the test ends.
    SaveManager::OnGameDataSaved.Unsubscribe(token);
    EXPECT_EQ(Player().Gems(), 0);
    EXPECT_TRUE(Player().HasPackBeenPurchased(cShopScreen::kBeachBanditPackID));
    EXPECT_GE(savesWithTheChest, 1) << "the chest is in its slot before the save";
    EXPECT_EQ(Main::MetagameManager->GetChestData(eChestType::JETSKI_PACK)->m_JetskiCards,
              std::vector<Enums::eJetski>{Enums::eJetski::JETSKI_13});
    RunFrames(60);
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));

    // Both calls are made with a balance of 0, and no check follows them directly. The balance is
    // then set afresh for the silver chest, which uses up the whole 2500.
    Shop().TryToBuyJetskiByGems(2);
    Shop().TryToBuyChest(eChestType::BRONZE);
    Player().SetGems(2500);
    Shop().TryToBuyChest(eChestType::SILVER);
    EXPECT_EQ(Player().Gems(), 0);
}

TEST_F(StorePurchases, TheVideoChestIsOfferedOnceADay) {
    // A fixed clock at 10:00 UTC on the last day of the year keeps the day changes exact, whenever
    // the test runs.
    engine::Clock::UseFixed(engine::DateTime::FromParts(2025, 12, 31, 10, 0, 0, 0, engine::DateTimeKind::Utc)->Ticks(), 0);
    BootSettled();
    rewarded_video::Loaded();
    // Refreshes the shop before looking, because the offer is decided there. The video chest and
    // the platinum chest share one place, so exactly one of them must be shown.
    auto offered = [] {
        Shop().RefreshVideoChest();
        EXPECT_NE(Shown(Shop().videoChestHolderGO.get()), Shown(Shop().platinumChestGO.get()));
        return Shown(Shop().videoChestHolderGO.get());
    };
    EXPECT_TRUE(offered());
    engine::PlayerPrefs::SetInt(cShopScreen::saveShopADVideoTimesKey, 1);  // a shop video was watched
    EXPECT_FALSE(offered());
    // An hour later it is 11:00 on the same day, so the count still blocks the offer. The next
    // step of 24 hours crosses into the new day.
    engine::Clock::Advance(3600);
    EXPECT_FALSE(offered()) << "the same day";
    engine::Clock::Advance(24 * 3600);  // 2026-01-01: a new year and a new day
    EXPECT_TRUE(offered());
    // The refresh on the new day also writes the count back to 0. The default of -1 would reveal a
    // key that is missing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cShopScreen::saveShopADVideoTimesKey, -1), 0);
    // The clock is shared by the whole process, so the tests that follow need it back on system
    // time.
    engine::Clock::UseSystem();
}

// The shop may refresh on many frames while the double purchase flag is up, yet each gem pack must
// carry a single badge.
TEST_F(StorePurchases, TheDoubleBadgesAreMadeOnceWhileTheFlagIsUp) {
    BootSettled();
    auto* center = engine::GameObject::Create("TessarUsersCenter")->AddComponent<TessarUsersCenterManage>();
    center->InfoData().DoublePurchase = true;
    UI().ShowPage(cPage::SHOP_SCREEN);
    // Several frames on purpose: badges made again on each frame would show up in the child count
    // below.
    RunFrames(5);
    ASSERT_EQ(Shop().m_DoubleGOs.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        engine::GameObject* badge = Shop().m_DoubleGOs[i].get();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->name(), "xxxxxx" + std::to_string(i));
        // Badge and pack are matched by index, so badge 3 must hang under the holder of gem pack
        // 3.
        EXPECT_EQ(badge->transform().parent(), &Shop().m_GemPacks[i].m_Holder.get()->transform());
        EXPECT_EQ(badge->transform().parent()->childCount(), 4) << "the label, amount, price and one badge";
    }
    engine::Destroy(&center->gameObject());
}

// ---------------------------------------------------------------- the offer pages

struct OfferCase {
    const char* name;
    cPage::ePage page;
    const char* id;
    // Empty for the starter pack, whose offer ends through the record's list of purchases instead
    // of a flag.
    std::optional<Settings::ePlayerSettings> received;  // the flag that ends the offer
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class OfferAvailability : public StorePurchases, public testing::WithParamInterface<OfferCase> {
protected:
    // The four pages share a base class, which lets one test body serve them. The default branch
    // stands for the New Year jetski page, the only other page among the cases.
    cOfferPageScreen& Screen() const {
        switch (GetParam().page) {
            case cPage::FRESHMAN_SCREEN: return *Main::FreshmanScreen;
            case cPage::NATIONALDAY_CHEST_SCREEN: return *Main::NationaldayChestScreen;
            case cPage::NEW_YEAR_BORUN_CHEST_SCREEN: return *Main::NewYearBorunChestScreen;
            default: return *Main::NewYearJetskiChestScreen;
        }
    }
    // Opens the page anew for each question, so that its availability is worked out from the
    // current state. The answer is read while the page is up, and the page is then hidden
    // completely so that the next call starts clean. The pack and the notice must never be shown
    // together.
    bool Offered() {
        UI().ShowPage(GetParam().page);
        RunFrames(2);
        const bool holder = Shown(Screen().Pack().m_Holder.get());
        EXPECT_NE(holder, Shown(Screen().m_GemPacksUnavailableHolder.get()));
        UI().HidePage(GetParam().page);
        RunFrames(60);
        return holder;
    }
};

// Adds the conditions one at a time until the offer appears, then breaks them one at a time. Each
// refusal can thus be put down to a single cause.
TEST_P(OfferAvailability, APackIsOfferedWhileNotHadNotPendingPricedAndDefined) {
    const OfferCase& c = GetParam();
    FakeStore::Install(Catalogue());  // no definitions yet
    BootSettled();
    EXPECT_FALSE(Offered()) << "no definition";
    FakeStore::SetPacks(Packs());
    ConfigurationReady();
    EXPECT_FALSE(Offered()) << "no price";
    BillingAvailable();
    ASSERT_TRUE(Offered());
    // The ids are compared as strings, since comparing the plain pointers would compare addresses
    // and not text.
    EXPECT_EQ(Screen().Pack().m_Price.get()->text(), "¥" + std::string(c.id == std::string(kStarterID) ? "12"
                                                                      : c.id == std::string(kNationaldayID) ? "98"
                                                                                                           : "45"));
    IAP().m_UnresolvedPurchases = {c.id};
    EXPECT_FALSE(Offered()) << "pending";
    // Cleared again so that the last refusal is caused by the pack being had and not by the
    // pending purchase.
    IAP().m_UnresolvedPurchases.clear();
    if (c.received)
        Player().SetPlayerSetting(*c.received, true);
    else
        Player().PackHasBeenPurcahsed(c.id);
    EXPECT_FALSE(Offered()) << "had";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OfferAvailability,
    testing::Values(OfferCase{"Starter", cPage::FRESHMAN_SCREEN, kStarterID, std::nullopt},
                    OfferCase{"Nationalday", cPage::NATIONALDAY_CHEST_SCREEN, kNationaldayID,
                              Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK},
                    OfferCase{"NewYearBorun", cPage::NEW_YEAR_BORUN_CHEST_SCREEN, kNewYearBorunID,
                              Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK},
                    OfferCase{"NewYearJetski", cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, kNewYearJetskiID,
                              Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// The publisher plug-in's tracking events, as it received them.
struct TrackingPlugin : TessarPluginBase {
    std::vector<std::tuple<std::string, std::string, std::int64_t>> events;
    // Keeps the events in the order they arrive, for the test to read afterwards.
    void AddTrackingEvent(const std::string& group, const std::string& eventId, std::int64_t value) override {
        events.emplace_back(group, eventId, value);
    }
};

TEST_F(StorePurchases, TheNationalDayPageBuysWithItsTrackingEventAndStepsAsideOnceBought) {
    // Ownership is shared with the plug-in manager, so the test can still read the recorded events
    // after handing the plug-in over.
    auto plugin = std::make_shared<TrackingPlugin>();
    TessarSingleton<TessarPluginManage>::Instance().SetPluginBase(plugin);
    // With the starter pack already received, the title's offer button leads to the national-day
    // page instead of the starter one.
    BootWithStore([](Record& r) {
        Veteran(r);
        r.SetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_STARTER_PACK, true);
    });
    // Values above the limit are cut down: 5 is stored as 3.
    Main::NationaldayChestScreen->SetSurplusOpenTimes(5);
    EXPECT_EQ(Main::NationaldayChestScreen->SurplusOpenTimes(), 3);
    // Enough races for the title's offer buttons.
    Player().SetNumberOfRaces(4);
    // The race count was changed behind the title's back, so its buttons have to be worked out
    // again before one can be clicked.
    Main::TitleScreen->Refresh();
    Click(cPage::TITLE_SCREEN, cButton::FRESHMAN_SCREEN_ENTER);
    RunFrames(60);
    ASSERT_TRUE(Active(cPage::NATIONALDAY_CHEST_SCREEN));
    EXPECT_EQ(Main::NationaldayChestScreen->m_cNationaldayChestPack.m_Price.get()->text(), "¥98");
    FakeMakerSdk::ClearJournal();
    Click(cPage::NATIONALDAY_CHEST_SCREEN, cButton::SHOP_BUNDLE);
    EXPECT_EQ(FakeStore::Bought(), std::vector<std::string>{kNationaldayID});
    // One click sends one tracking event, next to the purchase request checked above.
    ASSERT_EQ(plugin->events.size(), 1u);
    EXPECT_EQ(std::get<0>(plugin->events[0]), "NationaldayChest");
    EXPECT_EQ(std::get<1>(plugin->events[0]), "NationaldayChest-click");
    EXPECT_EQ(std::get<2>(plugin->events[0]), static_cast<std::int64_t>(engine::Clock::UtcNow().ToUnixSeconds()))
        << "Unix seconds";
    Bought(kNationaldayID);
    RunFrames(60);
    EXPECT_FALSE(Active(cPage::NATIONALDAY_CHEST_SCREEN));
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
    // Either state is correct, depending on how far the presentation has come: the platinum chest
    // still waits in its slot, or it has been handed out and the flag is set.
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_NATIONALDAY_CHEST_PACK) == eChestType::PLATINUM ||
                  Player().GetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK),
              true);
}

// ---------------------------------------------------------------- the chain

TEST_F(StorePurchases, ABuildShortOfCoinsGoesOnThroughTheGemPackBoughtForIt) {
    // Starts with neither coins nor gems, so the build has to pass through both popups. The house
    // at UPGRADE_1 corresponds to level 0, the level whose price is read below.
    BootWithStore([](Record& r) {
        Veteran(r);
        r.SetCoins(0);
        r.SetGems(0);
        r.SetTitleIslandSelected(eIsland::RUKO);
        r.SetIslandHouseUpgrade(eIsland::RUKO, Enums::eIslandUpgrade::UPGRADE_1);
    });
    const int price = cIslandManager::GetHouseUpgradePrice(eIsland::RUKO, 0);
    // With no coins in hand the whole price is missing, so at 10 gems a coin a price of 20 would
    // cost 200 gems. The rate is a whole number, so nothing is rounded.
    const int gems = price * 10;  // the tuning table's default rate
    Main::IslandManager->TryPurchaseHouseUpgrade();
    RunFrames(60);
    ASSERT_TRUE(PopupShown(cPopupManager::NOT_ENOUGH_CURRENCY));
    EXPECT_EQ(Main::NotEnoughCoinsPopup->m_Gems, gems);
    Click(cPage::NOT_ENOUGH_COINS_SCREEN, cButton::NOT_ENOUGH_COINS_PURCHASE);
    RunFrames(60);
    ASSERT_TRUE(PopupShown(cPopupManager::NOT_ENOUGH_GEMS)) << "short of gems too";
    // The pack is taken from the popup instead of being fixed here, so the test holds for whatever
    // the house costs. The check for 0 or more protects the table lookups that follow.
    const int pack = Main::NotEnoughGemsPopup->m_GemPack;
    ASSERT_GE(pack, 0);
    EXPECT_GE(kGemPackAmounts[pack], gems);
    FakeMakerSdk::ClearJournal();
    Click(cPage::NOT_ENOUGH_GEMS_SCREEN, cButton::NOT_ENOUGH_GEMS_PURCHASE);
    EXPECT_EQ(FakeStore::Bought(), std::vector<std::string>{kGemPackIDs[pack]});

    Bought(kGemPackIDs[pack]);
    RunFrames(60);
    EXPECT_FALSE(PopupShown(cPopupManager::NOT_ENOUGH_GEMS));
    EXPECT_TRUE(Active(cPage::GEMS_PURCHASE_SCREEN));
    // The gems have arrived, but the interrupted build must not go on until the player has closed
    // the purchase page.
    EXPECT_EQ(Player().GetIslandHouseUpgradeLevel(eIsland::RUKO), 0) << "the build waits for the confirmation";

    Click(cPage::GEMS_PURCHASE_SCREEN, cButton::GEMS_PURCHASE_CLOSE);
    // Checked without running another frame: the click itself carries the chain through, from
    // confirming the gems to buying the coins and upgrading the house.
    EXPECT_EQ(Player().GetIslandHouseUpgradeLevel(eIsland::RUKO), 1);
    // The rest of the pack stays with the player. The coins are back at 0 because exactly the
    // missing number was bought and then spent on the house.
    EXPECT_EQ(Player().Gems(), kGemPackAmounts[pack] - gems);
    EXPECT_EQ(Player().Coins(), 0);
    EXPECT_EQ(Player().UnconfirmedGems(), 0);
}

}  // namespace
