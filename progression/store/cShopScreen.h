#pragma once
// The shop page (SHOP_SCREEN): three chests for gems, up to six real-money gem packs, two jetski
// packs for gems and, once a day, a free chest for a rewarded video. It owns the pack id stems by
// which the purchase layer recognises a pack purchase, and makes way for the presentation of a
// bought pack: while a pack purchase is unresolved, the open shop closes on the next frame outside
// a transition and the page of the game state (the title) comes back to present it.
//
// On the page's content object, so it is enabled exactly while the page is shown; it registers
// in Main (ShopScreen) when its page is created. Its widgets are paths below that object
// (assets/Pages/ShopPage.json, written by tools/make_store_pages.py).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Subscription.h"

class cShopScreen : public engine::Component, public IAwake {
public:
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;

    // The store's product ids begin with the application's store identifier and a dot.
    static constexpr const char* kStoreProductPrefix = "com.brakken.aqua2.";
    static constexpr const char* kStarterPackIDStem = "com.brakken.aqua2.starter.pack";
    // The fixed stems of the national-day, New Year character and New Year jetski packs.
    static constexpr const char* kNationaldayPackIDStem = "com.brakken.aqua2.upgrade.PlatinumChest.pack";
    static constexpr const char* kNewYearBorunPackIDStem = "com.brakken.aqua2.unlock.kungfuborun.pack";
    static constexpr const char* kNewYearJetskiPackIDStem = "com.brakken.aqua2.unlock.jouster.pack";
    // The jetski packs sold for gems, recorded as purchased under these ids.
    static constexpr const char* kTropicalStormPackID = "com.brakken.aqua2.unlock.tropical.storm";
    static constexpr const char* kBeachBanditPackID = "com.brakken.aqua2.unlock.beach.bandit";
    // The preference entries of the daily video chest: the day of the last reset (a date and time
    // text) and the videos watched that day.
    static constexpr const char* saveShopADVideoDateTimeKey = "saveShopADVideoDateTimeKey";
    static constexpr const char* saveShopADVideoTimesKey = "saveShopADVideoTimesKey";
    // The resources of the jetski packs' gem-price label and of the gem packs' "double" badge.
    static constexpr const char* kJetskiGemsLabelPrefab = "Tessar/Prefabs/Button_Text_Jetski_Gems";
    static constexpr const char* kDoubleBadgePrefab = "prefab/mainui/Double";
    static constexpr const char* kGemsWord = "钻石";

    struct cStarterPack {
        std::string m_IDStem = kStarterPackIDStem;
        GameObjectLink m_Holder, m_CurrencyHonder;
        TextLink m_Description, m_GemsAmount, m_CoinsAmount, m_Price;
    };
    struct cJetskiPack {
        std::string m_IDStem;
        GameObjectLink m_Holder;
        TextLink m_Price;
    };
    struct cJetskiPacks {
        GameObjectLink m_Holder, m_Spacer;
        std::vector<cJetskiPack> m_Packs{{kTropicalStormPackID, {}, {}}, {kBeachBanditPackID, {}, {}}};
    };
    struct cGemPack {
        std::string m_IDStem;
        GameObjectLink m_Holder;
        TextLink m_Amount, m_Price;
    };
    // A jetski pack for gems: its price and the jetski whose card it gives.
    struct sJetskiPackOffer {
        int gems;
        Enums::eJetski jetski;
        const char* packID;
    };
    static constexpr std::array<sJetskiPackOffer, 2> kJetskiPackOffers{
        {{100, Enums::eJetski::JETSKI_17, kTropicalStormPackID}, {150, Enums::eJetski::JETSKI_13, kBeachBanditPackID}}};

    TextLink m_SilverChestGems, m_GoldChestGems, m_PlatinumChestGems;
    cStarterPack m_StarterPack;
    cJetskiPacks m_JetskiPacks;
    std::vector<cGemPack> m_GemPacks{{"com.brakken.aqua2.gems1", {}, {}, {}}, {"com.brakken.aqua2.gems2", {}, {}, {}},
                                     {"com.brakken.aqua2.gems3", {}, {}, {}}, {"com.brakken.aqua2.gems4", {}, {}, {}},
                                     {"com.brakken.aqua2.gems5", {}, {}, {}}, {"com.brakken.aqua2.gems6", {}, {}, {}}};
    GameObjectLink m_GemPacksHolder, m_RestorePurchasesHolder, m_GemPacksUnavailableHolder, m_RemoveAdsHolder, m_Content;
    // The stems of every pack the shop and the offer pages sell: the starter pack, the jetski
    // packs, then the national-day, New Year character and New Year jetski packs (built at
    // creation).
    std::vector<std::string> m_PackIDStems;
    bool m_bRefreshRequired = false;
    // The "double" badges on the gem packs, made once a run while the double-purchase flag is up.
    std::vector<engine::ObjectRef<engine::GameObject>> m_DoubleGOs = std::vector<engine::ObjectRef<engine::GameObject>>(6);
    bool isCreateDouble = false;
    // The free video chest offer and the platinum chest it takes the place of.
    GameObjectLink videoShopChestADGO, platinumChestGO, videoChestHolderGO;
    int watchShopVideoTimes = 0;

    static void DeclareFields(engine::FieldTable<cShopScreen>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A SILVER, GOLD or PLATINUM chest for its gem price into SLOT_SHOP for a random owned
    // island, opened at once; the not-enough-gems popup when the gems are short.
    void TryToBuyChest(Enums::eChestType chestQuality);
    // The real-money purchase of gem pack 0 to 5.
    void TryToBuyGemPack(int pack);
    // Jetski pack 0 or 1 for gems, as a JETSKI_PACK chest in SLOT_PACK, opened at once.
    void TryToBuyJetskiByGems(int pack);
    // The "iap"/"iap-click" event, then the store purchase; nothing for an empty id.
    static void StartPurchasing(const std::string& productID);
    // The store price text and the raw gem amount of gem pack `pack`; none when unknown.
    std::optional<std::string> SearchForGemPackPrice(int pack) const;
    std::optional<int> SearchForGemPackAmount(int pack) const;

    // Which jetski packs and gem packs are shown, the groups and the unavailable notice.
    void RefreshAvailability();
    void SetRefreshRequired() { m_bRefreshRequired = true; }

    // Shows the daily video chest offer or the platinum chest, resetting the day's count on a new day.
    void RefreshVideoChest();

private:
    void Initialise();
    void RefreshJetskiPacksAvailability(int& shown);
    void CreateDoubleBadges();

    bool m_bInitialised = false;
    std::vector<engine::Subscription> m_PurchaseEvents;
    std::vector<engine::ObjectRef<engine::GameObject>> m_JetskiGemLabels;
};
