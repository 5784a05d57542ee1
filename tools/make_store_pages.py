#!/usr/bin/env python3
"""Writes the store pages with their screen components on their content:
  assets/Pages/ShopPage.json                cShopScreen: the three chests with their gem prices, the
                                            daily video chest in place of the platinum chest, six gem
                                            packs, two jetski packs with their spacer, the hidden
                                            starter pack, the unavailable notice
  assets/Pages/GemsPurchasePage.json        cGemPurchaseScreen ("+" and the bought gems)
  assets/Pages/CoinsPurchasePage.json       cCoinPurchaseScreen ("+" and the given coins)
  assets/Pages/NotEnoughCoinsPage.json      cNotEnoughCoinsPopup (missing coins and their gems)
  assets/Pages/NotEnoughGemsPage.json       cNotEnoughGemsPopup (the suggested gem pack)
  assets/Pages/NotEnoughVitalitysPage.json  cNotEnoughVitalitysPopup (the refill's gems)
  assets/Pages/FreshmanPage.json, NationaldayChestPage.json, NewYearBorunChestPage.json,
  NewYearJetskiChestPage.json               the offer pages (cOfferPageScreen): the pack's holder with
                                            its price (and coins and gems), the unavailable notice
and the two small resources the shop makes at run time: Tessar/Prefabs/Button_Text_Jetski_Gems
(a jetski pack's gem-price label) and prefab/mainui/Double (a gem pack's "double" badge).

Each content object starts inactive: its screen registers through the page's OnAwake when the page
is created and does its work from the page's first showing on. The product id stems of the packs
are set here; assets/InAppPurchaseIDList.json lists the store products they name.
Run from the repository root: python3 tools/make_store_pages.py
"""
from page_nodes import button, image, node, page, rect, text, write

GEM_PACK_STEMS = [f"com.brakken.aqua2.gems{i}" for i in range(1, 7)]
GEM_PACK_SPRITES = [f"gem_pack_{i}" for i in range(1, 7)]
STARTER_STEM = "com.brakken.aqua2.starter.pack"
NATIONALDAY_STEM = "com.brakken.aqua2.upgrade.PlatinumChest.pack"
NEWYEAR_BORUN_STEM = "com.brakken.aqua2.unlock.kungfuborun.pack"
NEWYEAR_JETSKI_STEM = "com.brakken.aqua2.unlock.jouster.pack"
JETSKI_PACK_STEMS = ["com.brakken.aqua2.unlock.tropical.storm", "com.brakken.aqua2.unlock.beach.bandit"]


def full_page(name, page_id, screen, children):
    return page(name, page_id, [screen], [
        node("Background", [image("bg_" + name[:-4].lower())], stretch=True),
        node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], children, stretch=True)],
        "Animators/Page")


def popup_page(name, page_id, screen, children):
    return page(name, page_id, [screen], [
        node("Dimmer", [{"type": "Image", "fields": {"sprite": "dimmer", "color": [0, 0, 0, 0.6]}}], stretch=True),
        node("Panel", [image("popup_panel")], children, size=(1100, 760))], "Animators/PagePopup")


def label(name, value, pos, size=(400, 70), font=36, active=True):
    return node(name, [text(value, font)], pos=pos, size=size, active=active)


def currency(name, kind, pos):
    return node(name, [text("0"), {"type": "cTextUpdater", "fields": {
        "m_TextType": kind, "m_bAccesFromManager": True, "m_bUpdateEnabled": True,
        "m_bRefreshOnPageTransition": True}}], pos=pos, size=(260, 70))


# ---------------------------------------------------------------- the shop

def shop_page():
    chests = node("Chests", [], [
        button("SHOP_SILVER", "Silver chest", (-495, 160), children=[label("PriceText", "", (0, -80), (260, 50), 28)]),
        button("SHOP_GOLD", "Gold chest", (-165, 160), children=[label("PriceText", "", (0, -80), (260, 50), 28)]),
        button("SHOP_PLATINUM", "Platinum chest", (165, 160), children=[label("PriceText", "", (0, -80), (260, 50), 28)]),
        node("VideoChestHolder", [], [button("TESSAR_VIDEO_SHOP_WATCH", "Free chest", (0, 0))], active=False,
             pos=(165, 160), size=(300, 110)),
        button("SHOP_BUNDLE", "Bundle", (495, 160))], stretch=True)
    gem_packs = node("GemPacks", [], [
        button(f"SHOP_GEMS{i + 1}", "", (-550 + 220 * i, -60), size=(200, 160), children=[
            label("Amount", "", (0, 40), (200, 50), 30), label("Price", "", (0, -40), (200, 50), 28)])
        for i in range(6)], active=False, stretch=True)
    jetski_packs = node("JetskiPacks", [], [
        button("SHOP_JETSKI_1", "Tropical Storm", (-170, -300), children=[label("Price", "", (0, -80), (260, 50), 28)]),
        node("Spacer", [], [], pos=(0, -300), size=(40, 110)),
        button("SHOP_JETSKI_2", "Beach Bandit", (170, -300), children=[label("Price", "", (0, -80), (260, 50), 28)])],
        active=False, stretch=True)
    starter = node("StarterPack", [], [
        label("Description", "Starter pack", (0, 40)),
        node("Currency", [], [label("Gems", "", (-100, 0), (180, 50), 28), label("Coins", "", (100, 0), (180, 50), 28)],
             pos=(0, -20), size=(400, 60)),
        label("Price", "", (0, -80), (260, 50), 28)], active=False, pos=(700, -300), size=(400, 240))
    fields = {
        "m_SilverChestGems": "SafeArea/Chests/ShopSilverButton/PriceText",
        "m_GoldChestGems": "SafeArea/Chests/ShopGoldButton/PriceText",
        "m_PlatinumChestGems": "SafeArea/Chests/ShopPlatinumButton/PriceText",
        "m_StarterPack": {"m_IDStem": STARTER_STEM, "m_Holder": "SafeArea/StarterPack",
                          "m_CurrencyHonder": "SafeArea/StarterPack/Currency",
                          "m_Description": "SafeArea/StarterPack/Description",
                          "m_GemsAmount": "SafeArea/StarterPack/Currency/Gems",
                          "m_CoinsAmount": "SafeArea/StarterPack/Currency/Coins", "m_Price": "SafeArea/StarterPack/Price"},
        "m_JetskiPacks": {"m_Holder": "SafeArea/JetskiPacks", "m_Spacer": "SafeArea/JetskiPacks/Spacer", "m_Packs": [
            {"m_IDStem": JETSKI_PACK_STEMS[i], "m_Holder": f"SafeArea/JetskiPacks/ShopJetski{i + 1}Button",
             "m_Price": f"SafeArea/JetskiPacks/ShopJetski{i + 1}Button/Price"} for i in range(2)]},
        "m_GemPacks": [{"m_IDStem": GEM_PACK_STEMS[i], "m_Holder": f"SafeArea/GemPacks/ShopGems{i + 1}Button",
                        "m_Amount": f"SafeArea/GemPacks/ShopGems{i + 1}Button/Amount",
                        "m_Price": f"SafeArea/GemPacks/ShopGems{i + 1}Button/Price"} for i in range(6)],
        "m_GemPacksHolder": "SafeArea/GemPacks",
        "m_RestorePurchasesHolder": "SafeArea/RestorePurchases",
        "m_GemPacksUnavailableHolder": "SafeArea/Unavailable",
        "m_RemoveAdsHolder": "SafeArea/RemoveAds",
        "m_Content": "SafeArea",
        "videoShopChestADGO": "SafeArea/Chests/VideoChestHolder/TessarVideoShopWatchButton",
        "platinumChestGO": "SafeArea/Chests/ShopPlatinumButton",
        "videoChestHolderGO": "SafeArea/Chests/VideoChestHolder",
    }
    return full_page("ShopPage", "SHOP_SCREEN", {"type": "cShopScreen", "fields": fields}, [
        label("Title", "Shop", (0, 440)), currency("Coins", "OVERALL_COINS", (400, 460)),
        currency("Gems", "OVERALL_GEMS", (700, 460)), chests, gem_packs, jetski_packs, starter,
        label("Unavailable", "The store is not available", (0, -60), (800, 70), active=False),
        node("RestorePurchases", [], [], active=False, pos=(-700, -440), size=(200, 80)),
        node("RemoveAds", [], [], active=False, pos=(700, -440), size=(200, 80)),
        button("SHOP_SCREEN_LEAVE", "Back", (-800, 420), size=(160, 120), back=True)])


# ---------------------------------------------------------------- confirmations and popups

def gems_purchase_page():
    return popup_page("GemsPurchasePage", "GEMS_PURCHASE_SCREEN",
                      {"type": "cGemPurchaseScreen", "fields": {"m_GemText": "Panel/GemText"}},
                      [label("Title", "Gems bought!", (0, 250)), label("GemText", "", (0, 60), font=64),
                       button("GEMS_PURCHASE_CLOSE", "OK", (0, -250), back=True)])


def coins_purchase_page():
    return popup_page("CoinsPurchasePage", "COINS_PURCHASE_SCREEN",
                      {"type": "cCoinPurchaseScreen", "fields": {"m_CoinText": "Panel/CoinText"}},
                      [label("Title", "Coins bought!", (0, 250)), label("CoinText", "", (0, 60), font=64),
                       button("COINS_PURCHASE_CLOSE", "OK", (0, -250), back=True)])


def not_enough_coins_page():
    return popup_page("NotEnoughCoinsPage", "NOT_ENOUGH_COINS_SCREEN",
                      {"type": "cNotEnoughCoinsPopup", "fields": {"m_MissingCoins": "Panel/MissingCoins", "m_Price": "Panel/Price"}},
                      [label("Title", "Not enough coins", (0, 250)), label("MissingCoins", "", (0, 100)),
                       label("Price", "", (0, 0)), button("NOT_ENOUGH_COINS_PURCHASE", "Buy", (160, -250)),
                       button("NOT_ENOUGH_COINS_CLOSE", "Close", (-160, -250), back=True)])


def not_enough_gems_page():
    fields = {"m_GemLabel": "Panel/GemPack/Amount", "m_GemPackImage": "Panel/GemPack/Image", "m_Price": "Panel/GemPack/Price",
              "m_GemPackSprites": GEM_PACK_SPRITES, "m_GemPackHolder": "Panel/GemPack",
              "m_ShopUnavailable": "Panel/ShopUnavailable"}
    return popup_page("NotEnoughGemsPage", "NOT_ENOUGH_GEMS_SCREEN", {"type": "cNotEnoughGemsPopup", "fields": fields}, [
        label("Title", "Not enough gems", (0, 250)),
        node("GemPack", [], [node("Image", [image(GEM_PACK_SPRITES[0])], pos=(0, 60), size=(200, 200)),
                             label("Amount", "", (0, -60)), label("Price", "", (0, -120))], pos=(0, 40), size=(600, 360)),
        label("ShopUnavailable", "The store is not available", (0, 40), (800, 70), active=False),
        button("NOT_ENOUGH_GEMS_PURCHASE", "Buy", (160, -250)),
        button("NOT_ENOUGH_GEMS_CLOSE", "Close", (-160, -250), back=True)])


def not_enough_vitalitys_page():
    return popup_page("NotEnoughVitalitysPage", "NOT_ENOUGH_VITALITYS_SCREEN",
                      {"type": "cNotEnoughVitalitysPopup", "fields": {"m_Price": "Panel/Price"}},
                      [label("Title", "Out of energy", (0, 250)), currency("Vitality", "OVERALL_VITALITYS", (0, 100)),
                       label("Price", "", (0, 0)), button("NOT_ENOUGH_VITALITYS_PURCHASE", "Refill", (160, -250)),
                       button("NOT_ENOUGH_VITALITYS_CLOSE", "Close", (-160, -250), back=True)])


# ---------------------------------------------------------------- the offer pages

def offer_page(name, page_id, screen, pack_field, stem, title, buttons, price_only=False):
    pack_children = [label("Price", "", (0, -60))]
    pack = {"m_IDStem": stem, "m_Holder": "Panel/Pack", "m_Price": "Panel/Pack/Price"}
    if not price_only:
        pack_children += [label("Coins", "", (-150, 40), (260, 60)), label("Gems", "", (150, 40), (260, 60))]
        pack.update({"m_CoinsAmount": "Panel/Pack/Coins", "m_GemsAmount": "Panel/Pack/Gems"})
    fields = {"m_GemPacksUnavailableHolder": "Panel/Unavailable", pack_field: pack}
    return popup_page(name, page_id, {"type": screen, "fields": fields}, [
        label("Title", title, (0, 250)),
        node("Pack", [], pack_children, active=False, pos=(0, 60), size=(700, 240)),
        label("Unavailable", "Not available right now", (0, 60), (800, 70), active=False)] + buttons)


def offer_pages():
    yield "Pages/FreshmanPage.json", offer_page(
        "FreshmanPage", "FRESHMAN_SCREEN", "cFreshmanScreen", "m_StarterPack", STARTER_STEM, "Starter pack",
        [button("SHOP_BUNDLE", "Buy", (300, -250)), button("NEWROLES_SCREEN_GOTOBUY", "Characters", (0, -250)),
         button("FRESHMAN_SCREEN_LEAVE", "Close", (-300, -250), back=True)])
    yield "Pages/NationaldayChestPage.json", offer_page(
        "NationaldayChestPage", "NATIONALDAY_CHEST_SCREEN", "cNationaldayChestScreen", "m_cNationaldayChestPack",
        NATIONALDAY_STEM, "National day",
        [button("SHOP_BUNDLE", "Buy", (160, -250)), button("FRESHMAN_SCREEN_LEAVE", "Close", (-160, -250), back=True)],
        price_only=True)
    yield "Pages/NewYearBorunChestPage.json", offer_page(
        "NewYearBorunChestPage", "NEW_YEAR_BORUN_CHEST_SCREEN", "cNewYearBorunChestScreen", "m_cNewYearBorunChestPack",
        NEWYEAR_BORUN_STEM, "New character",
        [button("NEWYEAR_SCREEN_BORUN", "See", (0, -250)), button("NEWYEAR_SCREEN_BORUN_BUY", "Buy", (300, -250)),
         button("NEWYEAR_SCREEN_BORUN_CLOSE", "Close", (-300, -250), back=True)])
    yield "Pages/NewYearJetskiChestPage.json", offer_page(
        "NewYearJetskiChestPage", "NEW_YEAR_JETSKI_CHEST_SCREEN", "cNewYearJetskiChestScreen", "m_cNewYearJetskiChestPack",
        NEWYEAR_JETSKI_STEM, "New jetski",
        [button("NEWYEAR_SCREEN_JETSKI_BUY", "Buy", (160, -250)),
         button("NEWYEAR_SCREEN_JETSKI_CLOSE", "Close", (-160, -250), back=True)])


# ---------------------------------------------------------------- run-time resources

def jetski_gems_label():
    return {"name": "Button_Text_Jetski_Gems", "layer": "UI",
            "components": [rect(size=(260, 50))],
            "children": [node("Icon", [image("icon_gem")], pos=(-90, 0), size=(44, 44)),
                         node("Text", [text("", 28)], pos=(30, 0), size=(180, 50))]}


def double_badge():
    return {"name": "Double", "layer": "UI", "components": [rect(pos=(70, 60), size=(90, 60)), image("badge_double")],
            "children": [node("Text", [text("x2", 28)], stretch=True)]}


def main():
    write("Pages/ShopPage.json", shop_page())
    write("Pages/GemsPurchasePage.json", gems_purchase_page())
    write("Pages/CoinsPurchasePage.json", coins_purchase_page())
    write("Pages/NotEnoughCoinsPage.json", not_enough_coins_page())
    write("Pages/NotEnoughGemsPage.json", not_enough_gems_page())
    write("Pages/NotEnoughVitalitysPage.json", not_enough_vitalitys_page())
    for path, doc in offer_pages():
        write(path, doc)
    write("Tessar/Prefabs/Button_Text_Jetski_Gems.json", jetski_gems_label())
    write("prefab/mainui/Double.json", double_badge())


if __name__ == "__main__":
    main()
