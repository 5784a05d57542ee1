#!/usr/bin/env python3
"""Writes the daily bonus page (assets/Pages/DailyBonusPage.json): the seven day tiles
(cDailyPlayReward, days 0 to 6), the holders of the collected coins, gems and the three chest
days' chests, the countdown to the next reward, the collect animation, the coin and gem counters
and the collect and OK buttons, with the page's screen (cDailyPlayScreen) on the content.
Run from the repository root: python3 tools/make_daily_bonus_page.py
"""
from page_nodes import animation, button, image, node, page, text, write

# The default ladder's look: a chest on days 1, 3 and 6, coins on the others.
CHEST_DAYS = {1: "daily_chest_bronze", 3: "daily_chest_silver", 6: "daily_chest_gold"}


def counter(name, kind, pos):
    return node(name, [text("0"), {"type": "cTextUpdater", "fields": {
        "m_TextType": kind, "m_bAccesFromManager": True, "m_bUpdateEnabled": True,
        "m_bRefreshOnPageTransition": True}}], pos=pos, size=(300, 70))


def tile(day):
    x = -450 + 150 * day
    fields = {"m_Day": day, "m_DayText": "DayText", "m_CoinsAmountText": "CoinsAmount", "m_GemsAmountText": "GemsAmount",
              "m_RewardImage": "RewardImage", "m_Tick": "Tick", "m_PfxGlow": "Glow"}
    return node("Day%d" % (day + 1), [image("daily_tile"), {"type": "cDailyPlayReward", "fields": fields}], [
        node("Glow", [image("daily_glow")], active=False, size=(150, 190)),
        node("DayText", [text("", 24)], pos=(0, 70), size=(130, 40)),
        node("RewardImage", [image(CHEST_DAYS.get(day, "daily_coins"))], size=(90, 90)),
        node("CoinsAmount", [text("", 26)], pos=(0, -60), size=(130, 40)),
        node("GemsAmount", [text("", 26)], active=False, pos=(0, -60), size=(130, 40)),
        node("Tick", [image("daily_tick")], active=False, size=(80, 80)),
    ], pos=(x, 150), size=(140, 180))


def collected():
    """What the collect animation shows: the paid currency or the day's chest."""
    kids = [node("CoinsHolder", [image("daily_coins")], [node("Amount", [text("", 40)], pos=(0, -90), size=(240, 60))],
                 active=False, size=(160, 160)),
            node("GemsHolder", [image("daily_gems")], [node("Amount", [text("", 40)], pos=(0, -90), size=(240, 60))],
                 active=False, size=(160, 160))]
    kids += [node("ChestHolder%d" % (i + 1), [image(CHEST_DAYS[day])], active=False, size=(200, 200))
             for i, day in enumerate(sorted(CHEST_DAYS))]
    return node("Collected", [animation(("DailyPlay_Collect", 1.0), default="DailyPlay_Collect")], kids, pos=(0, -90),
                size=(400, 240))


SCREEN = {"m_CoinsHolder": "Panel/Collected/CoinsHolder", "m_GemsHolder": "Panel/Collected/GemsHolder",
          "m_ChestHolder": ["Panel/Collected/ChestHolder1", "Panel/Collected/ChestHolder2", "Panel/Collected/ChestHolder3"],
          "m_CoinsBonusAmountText": "Panel/Collected/CoinsHolder/Amount",
          "m_GemsBonusAmountText": "Panel/Collected/GemsHolder/Amount", "m_TimerText": "Panel/TimerText",
          "m_CoinsSprite": "daily_coins", "m_GemSprite": "daily_gems", "m_CollectAnimation": "Panel/Collected"}


def daily_bonus_page():
    panel = node("Panel", [image("popup_panel")], [
        node("Title", [text("Daily bonus")], pos=(0, 320), size=(600, 80)),
        counter("Coins", "OVERALL_COINS", (-300, 260)),
        counter("Gems", "OVERALL_GEMS", (300, 260)),
    ] + [tile(day) for day in range(7)] + [
        collected(),
        node("TimerText", [text("", 30)], pos=(0, -240), size=(600, 60)),
        button("DAILY_PLAY_COLLECT", "Collect", (-200, -320)),
        button("DAILY_PLAY_OK", "OK", (200, -320), back=True),
    ], size=(1100, 760))
    dimmer = node("Dimmer", [{"type": "Image", "fields": {"sprite": "dimmer", "color": [0, 0, 0, 0.6]}}], stretch=True)
    return page("DailyBonusPage", "DAILY_BONUS_SCREEN", [{"type": "cDailyPlayScreen", "fields": SCREEN}], [dimmer, panel],
                controller="Animators/PagePopup")


def main():
    write("Pages/DailyBonusPage.json", daily_bonus_page())


if __name__ == "__main__":
    main()
