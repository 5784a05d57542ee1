#!/usr/bin/env python3
"""Writes the island pages with their screens on their content, and the build page's stage icons:
  assets/Pages/BuildPage.json              cIslandUpgradesPage, the island manager's build page
                                           screen's host: per track a panel with the five
                                           stage icons and their checkmarks, the coin buy button
                                           with its price, the video button and the finished icon;
                                           the island name, the tutorial pointer and foreground
  assets/Pages/LockedEnvironmentPage.json  cLockedIslandScreen: name, two screenshots, character
                                           art, the unlock hint and the gem price on the buy button
  assets/Pages/EnvironmentUnlockPage.json  cUnlockedIslandScreen: name, screenshot, character art;
                                           cIslandUnlockEventsReveiver on the page, where its
                                           reveal's "ShowCharacter" event arrives
  assets/Animators/EnvironmentUnlockPage.json  the reveal: a long way in that brings the character
                                           in half way, then out once asked
  assets/UpgradeIcons/<ISLAND>/House_n.json, Props_n.json (n = 1..5)  the stage icon textures

Each content object starts inactive: its screen registers through the page's OnAwake when the page
is created and does its work from the page's first showing on.
Run from the repository root: python3 tools/make_island_pages.py
"""
import copy
import json
import os

from make_chest_pages import gems_text, page
from page_nodes import ASSETS, button, image, node, pointer, text, write

ISLANDS = ["RUKO", "SELVA", "BORUN", "PIMLO", "TAVI"]
STAGES = 5


def track_panel(track, bid, video_bid, x):
    """One track's panel: the stage icons with checkmarks, the buy button with its price and the
    tutorial pointer (house only), the video button and the finished icon."""
    stages = [node("Stage_%d" % i, [image("")], [node("Checkmark", [image("icon_checkmark")], active=False, pos=(40, -40),
                                                      size=(50, 50))], pos=(-240 + 120 * i, 120), size=(110, 110))
              for i in range(STAGES)]
    buy_children = [node("Price", [text("0", 30)], pos=(40, 0), size=(180, 60)),
                    node("CoinIcon", [image("icon_coin")], pos=(-90, 0), size=(50, 50))]
    if track == "House":
        buy_children.append(pointer())
    return node(track + "Panel", [{"type": "Canvas", "fields": {"overrideSorting": track == "House", "sortingOrder": 1000}}],
                [node("Title", [text(track)], pos=(0, 220), size=(400, 80))] + stages +
                [button(bid, "", (0, -40), children=buy_children),
                 button(video_bid, "Free (video)", (0, -180), extra=[{"type": "Animator", "fields": {}}]),
                 node("Finished", [image("icon_build_finished")], active=False, pos=(0, -40), size=(300, 110))],
                pos=(x, 0), size=(700, 600))


def build_page():
    house = track_panel("House", "BUILD_BUY_HOUSE", "BUILD_HOUSE_WITH_VIDEO", -420)
    props = track_panel("Props", "BUILD_BUY_PROPS", "BUILD_PROPS_WITH_VIDEO", 420)
    # The buy buttons take the tutorial's animator controller.
    for panel in (house, props):
        for child in panel["children"]:
            if child["name"].startswith("BuildBuy"):
                child["components"].append({"type": "Animator", "fields": {}})
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], [
        node("IslandName", [text("", 48)], pos=(0, 440), size=(600, 90)),
        house, props,
        button("BUILD_LEAVE", "Back", (-800, 420), size=(160, 120), back=True),
        node("Coins", [text("0"), {"type": "cTextUpdater", "fields": {
            "m_TextType": "OVERALL_COINS", "m_bAccesFromManager": True, "m_bUpdateEnabled": True,
            "m_bRefreshOnPageTransition": True}}], pos=(700, 460), size=(400, 80)),
    ], stretch=True)
    children = [node("Background", [image("bg_build")], stretch=True), safe,
                node("Foreground", [image("ftue_foreground")], active=False, stretch=True)]
    fields = {"m_SilhouetteLockedMaterial": "UpgradeSilhouetteLocked", "m_SilhouetteUnlockedMaterial": "UpgradeSilhouetteUnlocked"}
    return page("BuildPage", "BUILD_SCREEN", [{"type": "cIslandUpgradesPage", "fields": fields}], children)


def locked_page():
    fields = {"m_Screenshots": ["screenshot_" + i.lower() for i in ISLANDS],
              "m_Characters": ["character_art_" + i.lower() for i in ISLANDS]}
    panel = node("Panel", [image("popup_panel")], [
        node("IslandName", [text("", 48)], pos=(0, 300), size=(600, 90)),
        node("Screenshot", [image("")], pos=(-250, 100), size=(420, 240)),
        node("Screenshot2", [image("")], pos=(250, 100), size=(420, 240)),
        node("Character", [image("")], pos=(-480, -120), size=(260, 360)),
        node("Unlock", [text("", 28)], pos=(60, -90), size=(800, 80)),
        button("BUY_ISLAND", "", (60, -250), children=[
            node("GemIcon", [image("icon_gem")], pos=(-90, 0), size=(50, 50)),
            node("Price", [text("0", 30)], pos=(40, 0), size=(160, 60))]),
        gems_text(pos=(400, 300)),
    ], size=(1300, 760))
    children = [node("Dimmer", [image("popup_dimmer")], stretch=True), panel]
    return page("LockedEnvironmentPage", "LOCKED_ENVIRONMENT_SCREEN", [{"type": "cLockedIslandScreen", "fields": fields}],
                children, controller="Animators/PagePopup")


def unlock_page():
    fields = {"m_Screenshots": ["screenshot_" + i.lower() for i in ISLANDS],
              "m_Characters": ["character_art_" + i.lower() for i in ISLANDS]}
    children = [node("Background", [image("bg_island_unlock")], stretch=True),
                node("Title", [text("New island unlocked!")], pos=(0, 440), size=(800, 80)),
                node("IslandName", [text("", 48)], pos=(0, 340), size=(600, 90)),
                node("Screenshot", [image("")], pos=(200, 0), size=(800, 450)),
                node("Character", [image("")], pos=(-560, -60), size=(300, 420))]
    doc = page("EnvironmentUnlockPage", "ENVIRONMENT_UNLOCK_SCREEN", [{"type": "cUnlockedIslandScreen", "fields": fields}],
               children, controller="Animators/EnvironmentUnlockPage")
    doc["components"].append({"type": "cIslandUnlockEventsReveiver"})
    return doc


def unlock_animator():
    """The full-screen slide with a long way in whose middle brings the character in; asked to
    hide while it comes in, the page finishes the reveal first."""
    with open(os.path.join(ASSETS, "Animators/Page.json")) as f:
        doc = copy.deepcopy(json.load(f))
    doc["comment"] = ("The island-unlocked page: a 2.5 s reveal whose middle brings the island's character in "
                      "(\"ShowCharacter\"), then the slide out once the page is asked to hide.")
    for state in doc["states"]:
        if state["name"] == "TransitionIn":
            state["length"] = 2.5
            state["events"] = [{"time": 1.25, "function": "ShowCharacter"}]
    doc["transitions"] = [t for t in doc["transitions"] if not (t["from"] == "TransitionIn" and t["to"] == "TransitionOut")]
    return doc


def icons():
    for island in ISLANDS:
        os.makedirs(os.path.join(ASSETS, "UpgradeIcons", island), exist_ok=True)
        for track in ("House", "Props"):
            for n in range(1, STAGES + 1):
                write("UpgradeIcons/%s/%s_%d.json" % (island, track, n), {"width": 128, "height": 128})


def main():
    write("Pages/BuildPage.json", build_page())
    write("Pages/LockedEnvironmentPage.json", locked_page())
    write("Pages/EnvironmentUnlockPage.json", unlock_page())
    write("Animators/EnvironmentUnlockPage.json", unlock_animator())
    icons()


if __name__ == "__main__":
    main()
