#!/usr/bin/env python3
"""Writes the character carousel and the Christmas jigsaw page with their screens on their content:
  assets/Pages/CharacterSelectPage.json    cCharacterSelectScreen: the carousel order, the model
                                           holder, the spotlight and side markers, the buttons,
                                           texts and the ability group; cCharacterSelectEvents on
                                           the page, where its entry animation's events arrive
  assets/Pages/ChristmasChestPage.json     cChristmasChestScreen: the four piece images and the
                                           four chests (text, image, button)
and the carousel page's animator, Animators/CharacterSelectPage.json: the full-screen page's
slide, whose entry spawns the carousel ("SpawnCharacters") and ends in "TransitionedIn".

Each content object starts inactive: its screen registers through the page's OnAwake when the page
is created and does its work from the page's first showing on.
Run from the repository root: python3 tools/make_character_pages.py
"""
import copy
import json
import os

from make_chest_pages import button_widget, gems_text, page
from page_nodes import ASSETS, button, image, node, text, write

# The carousel, spot by spot: the five base riders, the store's kung-fu rider, then the two
# gem-priced variants at spots 6 and 7.
CAROUSEL = ["RUKO", "SELVA", "BORUN", "PIMLO", "TAVI", "BORUN_KUNG_FU", "SELVA_PRINCESS", "TAVI_IRON"]
ABILITIES = ["BLACK_BELT", "GOLD_CROWN", "ROCKET_BOOTS"]


def marker(name, position, scale):
    """A pose of the carousel: its local y and z, rotation and scale are read."""
    return {"name": name, "position": list(position), "rotation": [0, 180, 0], "scale": [scale, scale, scale]}


def character_select_page():
    fields = {
        "m_Characters": CAROUSEL,
        "m_CharacterHolder": "CharacterHolder", "m_SpotlightCharacter": "SpotlightCharacter", "m_SideCharacter": "SideCharacter",
        "m_SelectButton": "SafeArea/CharacterSelectButton", "m_SelectedButton": "SafeArea/SelectedButton",
        "m_LockedButton": "SafeArea/CharacterSelectUnlockButton", "m_PurchaseButton": "SafeArea/CharacterSelectPurchaseButton",
        "m_PurchaseDisabled": "SafeArea/CharacterSelectPurchaseButton/Disabled", "m_SpecialHolder": "SafeArea/SpecialHolder",
        "m_LockedDescription": "SafeArea/LockedDescription", "m_UnlockPrice": "SafeArea/CharacterSelectUnlockButton/Price",
        "m_PurchasePrice": "SafeArea/CharacterSelectPurchaseButton/Price", "m_CharacterName": "SafeArea/CharacterName",
        "m_AbilityText": "SafeArea/SpecialHolder/AbilityName", "m_AbilityDescriptionText": "SafeArea/SpecialHolder/AbilityDescription",
        "m_PremiumBackground": "PremiumBackground", "m_AbilityIcon": "SafeArea/SpecialHolder/AbilityIcon",
        "m_CharacterAbilitiesDisplay": [{"m_Ability": a, "m_AbilityName": "UI/CHARACTER_SELECT/ability_" + a.lower(),
                                         "m_AbilityDescription": "UI/CHARACTER_SELECT/ability_" + a.lower() + "_description",
                                         "m_AbilitySprite": "ability_" + a.lower()} for a in ABILITIES],
        "m_fMinTimeToFidget": 10, "m_fMaxTimeToFidget": 20, "m_fTravelDuration": 0.5,
    }
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], [
        node("Title", [text("Characters")], pos=(-495, 160), size=(400, 80)),
        node("CharacterName", [text("")], pos=(0, 300), size=(500, 80)),
        button("CHARACTER_SELECT_LEFT", "<", (-700, 0), size=(140, 140)),
        button("CHARACTER_SELECT_RIGHT", ">", (700, 0), size=(140, 140)),
        button("CHARACTER_SELECT", "Select", (0, -380)),
        button_widget("SelectedButton", "button_character_selected", "Selected", (0, -380), size=(300, 110)),
        button("CHARACTER_SELECT_UNLOCK", "Unlock", (0, -380),
               children=[node("GemIcon", [image("icon_gem")], pos=(-90, 0), size=(50, 50)),
                         node("Price", [text("0", 30)], pos=(40, 0), size=(160, 60))]),
        button("CHARACTER_SELECT_PURCHASE", "", (0, -380),
               children=[node("Price", [text("", 30)], stretch=True),
                         node("Disabled", [image("button_disabled_overlay")], active=False, stretch=True)]),
        button("CHARACTER_SELECT_LEAVE", "Back", (-800, 420), size=(160, 120), back=True),
        node("LockedDescription", [text("", 28)], pos=(0, -260), size=(900, 80)),
        node("SpecialHolder", [image("ability_panel")], [
            node("AbilityIcon", [image("")], pos=(-300, 0), size=(90, 90)),
            node("AbilityName", [text("", 30)], pos=(40, 25), size=(520, 50)),
            node("AbilityDescription", [text("", 24)], pos=(40, -25), size=(520, 50))], active=False, pos=(0, -260), size=(760, 120)),
        gems_text(),
    ], stretch=True)
    children = [
        node("Background", [image("bg_characterselect")], stretch=True),
        node("PremiumBackground", [image("bg_characterselect_premium")], stretch=True),
        node("CharacterHolder", [], pos=(0, -40), size=(600, 600)),
        marker("SpotlightCharacter", (0, -40, -200), 1.0),
        marker("SideCharacter", (0, 0, 0), 0.7),
        safe,
    ]
    doc = page("CharacterSelectPage", "CHARACTER_SELECT_SCREEN", [{"type": "cCharacterSelectScreen", "fields": fields}],
               children, controller="Animators/CharacterSelectPage")
    doc["components"].append({"type": "cCharacterSelectEvents"})
    return doc


def character_select_animator():
    """The full-screen page's slide; its entry spawns the carousel and ends the entry."""
    with open(os.path.join(ASSETS, "Animators/Page.json")) as f:
        doc = copy.deepcopy(json.load(f))
    doc["comment"] = ("The character carousel's page: the full-screen slide, whose entry spawns the carousel "
                      "(\"SpawnCharacters\") and, as it ends, lets the carousel take input (\"TransitionedIn\").")
    for state in doc["states"]:
        if state["name"] == "TransitionIn":
            state["events"] = [{"time": 0.05, "function": "SpawnCharacters"},
                               {"time": state["length"], "function": "TransitionedIn"}]
    return doc


def christmas_page():
    letters = "ABCD"
    fields = {}
    chests = []
    for i, x in enumerate(letters):
        fields["Jigsaw%sImg" % x] = "Panel/Pieces/Jigsaw%s" % x
        fields["Chest%sText" % x] = "Panel/Chest%s/Count" % x
        fields["Chest%sImage" % x] = "Panel/Chest%s/Image" % x
        fields["Chest%sButton" % x] = "Panel/Chest%s/ChristmasScreen%sButton" % (x, x)
        chests.append(node("Chest" + x, [], [
            node("Image", [image("chest_christmas_" + x.lower())], pos=(0, 40), size=(180, 180)),
            node("Count", [text("0/%d" % (i + 1), 30)], pos=(0, -70), size=(200, 50)),
            button("CHRISTMAS_SCREEN_" + x, "Open", (0, -130), size=(180, 80))], pos=(-390 + 260 * i, -40), size=(240, 340)))
    pieces = node("Pieces", [], [node("Jigsaw" + x, [image("jigsaw_" + x.lower())], active=False, pos=(-150 + 100 * i, 0),
                                      size=(90, 90)) for i, x in enumerate(letters)], pos=(0, 200), size=(500, 100))
    panel = node("Panel", [image("popup_panel")], [
        node("Title", [text("Pick a gift")], pos=(0, 300), size=(600, 80)), pieces] + chests +
        [button("CHRISTMAS_SCREEN_CLOSE", "Close", (480, 300), size=(120, 100), back=True)], size=(1200, 760))
    children = [node("Dimmer", [image("popup_dimmer")], stretch=True), panel]
    return page("ChristmasChestPage", "CHRISTMAS_CHEST_SCREEN", [{"type": "cChristmasChestScreen", "fields": fields}],
                children, controller="Animators/PagePopup")


def main():
    write("Pages/CharacterSelectPage.json", character_select_page())
    write("Pages/ChristmasChestPage.json", christmas_page())
    write("Animators/CharacterSelectPage.json", character_select_animator())


if __name__ == "__main__":
    main()
