#!/usr/bin/env python3
"""Writes the garage pages with their screens on their content:
  assets/Pages/JetskiSelectPage.json        cJetskiSelectScreen: the garage order, the scroll list,
                                            the prompt slot, the panel (name, level, cards, speed
                                            and acceleration bars, ability), the buttons, the
                                            tutorial pointers and the level-up clip with its events
  assets/Pages/JetskiCustomizationPage.json cJetskiCustomisationScreen: three rows of four swatches
                                            and the two arrows
  assets/Pages/JetskiFtuePopupPage.json     cJetskiFTUEPopupScreen: the body text and the accept
                                            button
  assets/Jetskis/ScrollJetskiHolder.json    one slot of the list: holder, frame, mesh holder and
                                            the slot's level-up bounce
  assets/Animators/JetskiHome.json          the jetski models' controller off the race: idling on the
                                            island and the stage, and on the garage list
                                            ("Jetski_Idle_TitleScreen")
  assets/Scenes/CustomisationScreen.json    the customisation stage: the camera's place and the
                                            jetski's holder (cCustomisationScreen3D)

Each content object starts inactive: its screen registers through the page's OnAwake when the page
is created and does its work from the page's first showing on.
Run from the repository root: python3 tools/make_jetski_pages.py
"""
import json
import os

from make_chest_pages import button_widget, page
from page_nodes import ASSETS, animation, button, curve, image, node, pointer, text, write

SPACING = 600
ABILITY_TERM = "UI/JETSKI_SELECT/ability_"


def catalogue():
    with open(os.path.join(ASSETS, "Data/JetskiData.json")) as f:
        return json.load(f)["m_JetskiSetup"]


def scroll_order(setups):
    """The garage: the ordinary jetskis by rarity and then catalogue order, the premium ones last."""
    rarity = {"COMMON": 0, "RARE": 1, "EPIC": 2}
    ordinary = [s for s in setups if not s.get("m_PurchaseIDStem")]
    premium = [s for s in setups if s.get("m_PurchaseIDStem")]
    ordinary.sort(key=lambda s: rarity.get(s.get("m_Rarity", "COMMON"), 0))
    return [s["m_Type"] for s in ordinary + premium]


def abilities(setups):
    seen = []
    for s in setups:
        a = s.get("m_Ability", "NONE")
        if a not in seen:
            seen.append(a)
    return [{"m_Ability": a, "m_AbilityName": ABILITY_TERM + a.lower(),
             "m_AbilityDescription": ABILITY_TERM + a.lower() + "_description",
             "m_AbilitySprite": "jetski_ability_" + a.lower()} for a in seen]


def bar(name, full=500, height=30, sprite="bar_fill", empty=0):
    """A cProgressBar on its fill, left-anchored in its parent."""
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [full, height]}},
        image(sprite), {"type": "cProgressBar", "fields": {"m_EmptyWidth": empty, "m_FullWidth": full}}]}


# The particles along a stat bar: silent until a level-up grows the bar.
BAR_PFX = ("Sparks", "Glow")
# The card bar's two materials (the upgrade one while the jetski holds the cards to level up).
CARD_BAR_MATERIALS = {"m_NormalProgressBarMaterial": ("JetskiCardBar_Normal", [1, 1, 1, 1]),
                      "m_UpgradeProgressBarMaterial": ("JetskiCardBar_Upgrade", [0.45, 1, 0.35, 1])}


def bar_particles():
    return {"type": "ParticleSystem", "fields": {"m_bLoop": True, "m_fDuration": 1, "m_fStartLifetime": 0.5,
                                                 "m_bPlayOnAwake": True, "m_bEmission": False}}


def stat(name, y):
    """A stat group: background, the next-level preview, the main bar and the mask, the value."""
    return node(name, [image("stat_back")], [
        node("Bars", [], [bar("Background", sprite="stat_full"), bar("Upgrade", sprite="stat_upgrade"),
                          bar("Main", sprite="stat_main"), bar("Mask", sprite="stat_mask")], pos=(0, 0), size=(500, 30)),
        node("WhiteEffect", [image("stat_white")], active=False, pos=(0, 0), size=(500, 30)),
        node("PFX", [], [node(p, [bar_particles()]) for p in BAR_PFX], pos=(0, 0), size=(500, 30)),
        node("Value", [text("0", 30)], pos=(320, 0), size=(120, 40)),
        node("Label", [text(name, 26)], pos=(-330, 0), size=(140, 40))], pos=(0, y), size=(500, 40))


# The level-up clip: the bars drain, the level and numbers rise, the bars fill again, the upgrade
# button comes back or goes, and the page takes input again.
CLIP_EVENTS = [(0.05, "DrainLevelProgressBar_Event"), (0.1, "PlayUpdateJetskiAnimation_Event"), (0.3, "ActivateBarPFX_Event"),
               (0.3, "UpgradeStatsBar_Event"), (0.6, "UpdateLevelText_Event"), (1.1, "UpdateLevelProgressText_Event"),
               (1.1, "FillLevelProgressBar_Event"), (1.3, "DeactivateBarPFX_Event"), (1.4, "UpgradeStatsNextUpgradeBar_Event"),
               (2.2, "CalculateUpgradeButtonActive_Event"), (2.4, "ReEnableButtons")]
CLIP_LENGTH = 2.5


def selected_button():
    """The equipped jetski's button: it leaves the page the way the select button does."""
    b = button("JETSKI_SELECT_SELECT", "Selected", (0, -420), children=[pointer()])
    b["name"] = "SelectedButton"
    return b


def select_page():
    setups = catalogue()
    fields = {
        "m_ScrollOrder": scroll_order(setups), "m_fContentSpacing": SPACING,
        "m_ScrollRect": "Scroll", "m_ScrollContent": "Scroll/Viewport/Content",
        "m_ScrollJetskiHolderPrefab": "Jetskis/ScrollJetskiHolder", "m_JetskiUnlockPrompt": "UnlockPrompt",
        "m_VerticalPositionCurve": curve((0, 0.3, 0, 0), (2, 0, 0, 0)), "m_ScaleCurve": curve((0, 1, 0, 0), (2, 0.6, 0, 0)),
        "m_PremiumVerticalPositionCurve": curve((0, 0.4, 0, 0), (2, 0, 0, 0)),
        "m_PremiumScaleCurve": curve((0, 1.1, 0, 0), (2, 0.6, 0, 0)),
        "m_PromptVerticalPositionCurve": curve((0, 0.2, 0, 0), (2, 0, 0, 0)), "m_PromptScaleCurve": curve((0, 0.9, 0, 0), (2, 0.5, 0, 0)),
        "m_JetskiAbilitiesDisplay": abilities(setups),
        "m_JetskiNameText": "SafeArea/JetskiName", "m_JetskiLevelText": "SafeArea/Level",
        "m_JetskiLevelProgressText": "SafeArea/Progress/Text", "m_UpgradeAmountText": "SafeArea/JetskiSelectUpgradeButton/Amount",
        "m_BuyPrice": "SafeArea/JetskiSelectBuyButton/Price", "m_AbilityNameText": "SafeArea/Ability/Name",
        "m_AbilityDescriptionText": "SafeArea/Ability/Description", "m_AbilityIcon": "SafeArea/Ability/Icon",
        "m_SpeedText": "SafeArea/Stats/Speed/Value", "m_AccelerationText": "SafeArea/Stats/Acceleration/Value",
        "m_ProgressBar": "SafeArea/Progress/Bar/Fill", "m_GoldBackground": "GoldBackground",
        "m_JetskiLevelProgress": "SafeArea/Progress/Bar/Fill",
        "m_ProgressGroup": "SafeArea/Progress", "m_ProgressBarBackground": "SafeArea/Progress/Bar",
        "m_CardSprite": "SafeArea/Progress/Card", "m_UpgradeButton": "SafeArea/JetskiSelectUpgradeButton",
        "m_StatsHolder": "SafeArea/Stats", "m_PremiumSpecialHolder": "SafeArea/Premium", "m_AbilityGroup": "SafeArea/Ability",
        "m_SelectButton": "SafeArea/JetskiSelectSelectButton", "m_SelectedButton": "SafeArea/SelectedButton",
        "m_ChestButton": "SafeArea/JetskiSelectToChestScreenButton", "m_BuyButton": "SafeArea/JetskiSelectBuyButton",
        "m_BuyDisabled": "SafeArea/JetskiSelectBuyButton/Disabled", "m_NewCTAIcon": "SafeArea/NewIcon",
        "m_RightButton": "SafeArea/JetskiSelectRightButton", "m_LeftButton": "SafeArea/JetskiSelectLeftButton",
        "m_SpeedBarWhiteEffect": "SafeArea/Stats/Speed/WhiteEffect",
        "m_AccelerationBarWhiteEffect": "SafeArea/Stats/Acceleration/WhiteEffect",
        "m_Foreground": "Foreground", "m_FTUE_UpgradePointer": "SafeArea/JetskiSelectUpgradeButton/FTUEPointer",
        "m_FTUE_SelectedPointer": "SafeArea/SelectedButton/FTUEPointer",
        "m_FTUE_RightArrowPointer": "SafeArea/JetskiSelectRightButton/FTUEPointer",
        "m_FTUE_SelectPointer": "SafeArea/JetskiSelectSelectButton/FTUEPointer",
    }
    fields.update({field: name for field, (name, _) in CARD_BAR_MATERIALS.items()})
    for stat_name, prefix in (("Speed", "m_Speed"), ("Acceleration", "m_Acceleration")):
        base = "SafeArea/Stats/%s/Bars/" % stat_name
        fields[prefix + "BarPFX"] = ["SafeArea/Stats/%s/PFX/%s" % (stat_name, p) for p in BAR_PFX]
        fields.update({prefix + "BarBackground": base + "Background", prefix + "Bar": base + "Main",
                       prefix + "UpgradeBar": base + "Upgrade", prefix + "BarMask": base + "Mask"})
    progress = node("Progress", [], [
        node("Card", [image("icon_card")], pos=(-300, 0), size=(60, 80)),
        node("Bar", [image("bar_back")], [bar("Fill", full=460, height=40)], pos=(0, 0), size=(460, 40)),
        node("Text", [text("0 / 0", 28)], pos=(0, 0), size=(460, 40))], pos=(0, -180), size=(700, 80))
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], [
        node("Title", [text("Jetskis")], pos=(0, 440), size=(400, 80)),
        node("JetskiName", [text("")], pos=(0, 320), size=(600, 80)),
        node("Level", [text("", 30)], pos=(0, 260), size=(400, 60)),
        node("NewIcon", [image("icon_new"), animation(("NewPulse", 0.6), default="NewPulse")], active=False, pos=(260, 320), size=(90, 60)),
        progress,
        node("Stats", [], [stat("Speed", 30), stat("Acceleration", -30)], pos=(0, -280), size=(700, 120)),
        node("Ability", [image("ability_panel")], [
            node("Icon", [image("")], pos=(-300, 0), size=(90, 90)),
            node("Name", [text("", 30)], pos=(40, 25), size=(520, 50)),
            node("Description", [text("", 24)], pos=(40, -25), size=(520, 50))], pos=(600, -280), size=(760, 120)),
        node("Premium", [image("premium_panel")], [node("Text", [text("Premium", 30)], stretch=True)], active=False,
             pos=(0, -230), size=(500, 80)),
        button("JETSKI_SELECT_LEFT", "<", (-700, 0), size=(140, 140), children=[pointer()]),
        button("JETSKI_SELECT_RIGHT", ">", (700, 0), size=(140, 140), children=[pointer()]),
        button("JETSKI_SELECT_SELECT", "Select", (0, -420), children=[pointer()]),
        selected_button(),
        button("JETSKI_SELECT_UPGRADE", "Upgrade", (380, -420),
               children=[node("Amount", [text("0", 30)], pos=(40, 0), size=(160, 60)), pointer()]),
        button("JETSKI_SELECT_BUY", "", (0, -420),
               children=[node("GemIcon", [image("icon_gem")], pos=(-90, 0), size=(50, 50)),
                         node("Price", [text("", 30)], pos=(40, 0), size=(160, 60)),
                         node("Disabled", [image("button_disabled_overlay")], active=False, stretch=True)]),
        button("JETSKI_SELECT_TO_CHEST_SCREEN", "Chests", (0, -420)),
        button("CUSTOMISATION_ENTER", "Customise", (-380, -420)),
        button("JETSKI_UPGRADES_LEAVE", "Home", (800, 420), size=(160, 120)),
        button("JETSKI_SELECT_CLOSE", "Back", (-800, 420), size=(160, 120), back=True),
        node("Coins", [text("0"), {"type": "cTextUpdater", "fields": {"m_TextType": "OVERALL_COINS", "m_bAccesFromManager": True,
                                                                     "m_bUpdateEnabled": True, "m_bRefreshOnPageTransition": True}}],
             pos=(500, 460), size=(300, 80)),
    ], stretch=True)
    scroll = node("Scroll", [image("", True), {"type": "ScrollRect", "fields": {
        "content": "Viewport/Content", "viewport": "Viewport", "vertical": False, "movementType": "Unrestricted"}}], [
        node("Viewport", [], [{"name": "Content", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0, 0.5],
                                                 "anchoredPosition": [0, 300], "sizeDelta": [0, 900]}}]}], stretch=True)],
        pos=(0, 60), size=(1920, 700))
    prompt = node("UnlockPrompt", [image("jetski_unlock_prompt")], [node("Text", [text("Win more jetskis from chests", 30)],
                                                                        pos=(0, -180), size=(600, 80))],
                  active=False, size=(400, 300))
    children = [
        node("Background", [image("bg_jetskiselect")], stretch=True),
        node("GoldBackground", [image("bg_jetskiselect_premium")], stretch=True),
        scroll, prompt,
        node("Foreground", [image("ftue_foreground")], active=False, stretch=True),
        safe,
    ]
    clip = {"type": "Animation", "fields": {"playAutomatically": False, "clip": "JetskiUpgrade", "clips": [
        {"name": "JetskiUpgrade", "length": CLIP_LENGTH, "events": [{"time": t, "function": f} for t, f in CLIP_EVENTS]}]}}
    return page("JetskiSelectPage", "JETSKI_SELECT_SCREEN", [{"type": "cJetskiSelectScreen", "fields": fields}, clip], children)


def scroll_holder():
    """A slot: the holder (with the level-up bounce), its frame and, under it, the mesh holder."""
    return {"name": "ScrollJetskiHolder", "layer": "UI", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [1, 1]}}, animation(("JetskiLevelUp", 0.5), default="JetskiLevelUp")],
        "children": [{"name": "Frame", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1, 1]}}],
                      "children": [{"name": "MeshHolder", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1, 1]}}]}]}]}


ROWS = [("m_MainColorHolder", "MainColor"), ("m_SaddleColorHolder", "SaddleColor"), ("m_WakeTrailHolder", "WakeTrail")]
LAYOUTS = {"m_MainColorHolder": "m_MainColorLayoutGroup", "m_SaddleColorHolder": "m_SaddleColorLayoutGroup",
           "m_WakeTrailHolder": "m_WakeTrailLayoutGroup"}


def swatch(row, level):
    base = "SafeArea/%s/Swatch%d/" % (row, level)
    holder = {"m_ColorImage": base + "Colour", "m_SelectButton": base + "Select", "m_IconEquipped": base + "Equipped",
              "m_UnlockPriceText": base + "Unlock/Price"}
    kids = [node("Colour", [image("swatch")], size=(120, 120)),
            node("Select", [image("", True), {"type": "Button", "fields": {}}], stretch=True),
            node("Equipped", [image("icon_equipped")], active=False, pos=(40, 40), size=(50, 50))]
    if level > 0:
        holder.update({"m_UnlockButton": base + "Unlock", "m_IconLock": base + "Lock"})
        kids += [node("Lock", [image("icon_lock")], active=False, size=(60, 60)),
                 button_widget("Unlock", "button_unlock", "", (0, -90), size=(140, 60), active=False,
                               children=[node("Price", [text("0", 26)], stretch=True)])]
    return holder, node("Swatch%d" % level, [], kids, pos=(-300 + 200 * level, 0), size=(160, 160))


def customisation_page():
    fields = {"m_LeftJetskiButton": "SafeArea/Left", "m_RightJetskiButton": "SafeArea/Right"}
    rows = []
    for i, (field, row) in enumerate(ROWS):
        holders, swatches = zip(*(swatch(row, level) for level in range(4)))
        fields[field] = list(holders)
        layout = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 40, "childAlignment": "MiddleCenter",
                                                              "childForceExpandWidth": False, "childForceExpandHeight": False}}
        fields[LAYOUTS[field]] = "SafeArea/" + row
        rows.append(node(row, [layout], list(swatches), pos=(0, 200 - 220 * i), size=(900, 200)))
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], [
        node("Title", [text("Customise")], pos=(0, 440), size=(400, 80)),
        node("SprayCans", [text("0"), {"type": "cTextUpdater", "fields": {"m_TextType": "OVERALL_SPRAY_CANS"}}], pos=(700, 460),
             size=(300, 80)),
        button_widget("Left", "button_customisation_left", "<", (-700, 0), size=(140, 140)),
        button_widget("Right", "button_customisation_right", ">", (700, 0), size=(140, 140)),
        button("CUSTOMISATION_TO_JETSKI", "Jetskis", (0, -440)),
        button("CUSTOMISATION_LEAVE", "Back", (-800, 420), size=(160, 120), back=True)] + rows, stretch=True)
    return page("JetskiCustomizationPage", "JETSKI_CUSTOMIZATION_SCREEN",
                [{"type": "cJetskiCustomisationScreen", "fields": fields}], [safe])


def ftue_popup_page():
    panel = node("Panel", [image("popup_panel")], [
        node("Body", [text("", 32)], pos=(0, 60), size=(800, 240)),
        button("JETSKI_FTUE_POPUP_ACCEPT", "OK", (0, -160))], size=(1000, 560))
    return page("JetskiFtuePopupPage", "JETSKI_FTUE_POPUP_SCREEN",
                [{"type": "cJetskiFTUEPopupScreen", "fields": {"m_BodyText": "Panel/Body"}}],
                [node("Dimmer", [image("popup_dimmer")], stretch=True), panel], controller="Animators/PagePopup")


def customisation_stage():
    return {"name": "CustomisationScreen", "components": [
        {"type": "cCustomisationScreen3D", "fields": {"m_CameraHolder": "CameraHolder", "m_JetskiHolder": "JetskiHolder"}}],
        "children": [{"name": "CameraHolder", "position": [0, 2.5, -7], "rotation": [12, 0, 0]},
                     {"name": "JetskiHolder", "position": [0, 0, 0], "rotation": [0, 150, 0]}]}


def home_animator():
    return {"comment": "A jetski model off the race: it idles on the island and the customisation stage, and on the garage "
                       "list once \"Jetski_Idle_TitleScreen\" is fired.",
            "parameters": {"Jetski_Idle_TitleScreen": "Trigger"}, "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 2.0, "loop": True}, {"name": "Idle_TitleScreen", "length": 2.0, "loop": True}],
            "transitions": [{"from": "Any", "to": "Idle_TitleScreen",
                             "conditions": [{"parameter": "Jetski_Idle_TitleScreen", "mode": "If"}]}]}


def main():
    write("Pages/JetskiSelectPage.json", select_page())
    write("Pages/JetskiCustomizationPage.json", customisation_page())
    write("Pages/JetskiFtuePopupPage.json", ftue_popup_page())
    write("Jetskis/ScrollJetskiHolder.json", scroll_holder())
    write("Scenes/CustomisationScreen.json", customisation_stage())
    write("Animators/JetskiHome.json", home_animator())
    for name, color in CARD_BAR_MATERIALS.values():
        write("Materials/%s.json" % name, {"shader": "UI/Default", "colors": {"_Color": color}})


if __name__ == "__main__":
    main()
