#!/usr/bin/env python3
"""Writes the chest pages with their screen components on their content:
  assets/Pages/ChestsPage.json       cChestsScreen, the five cChestSlotUI elements, the free and
                                     race chests, the fly-in holder and the tutorial dimmer
  assets/Pages/CelebrationPage.json  cCelebrationScreen: the chest holder, the reward pop-ups, the
                                     jetski pop-ups (cCelebrationJetskiOffset) and the tap pointer
  assets/Pages/ChestRewardPage.json  cChestRewardScreen: the chest holders, the quality texts and
                                     backgrounds, the upgrade button and animator
  assets/Pages/ChestPopupPage.json   cChestPreviewPopup
and the animators they use: Animators/Chest.json (the chest model: it drops in, opens on
"Chest_Open" and ends its opening in cChestAnimationHelper), Animators/ChestUpgrade.json and
Animators/NewJetskiHolder.json.

Each content object starts inactive: its screen registers through the page's OnAwake when the page
is created and does its work from the page's first showing on. The layout, clip lengths, curves
and rotation speeds are set here; the game reads them from the pages.
Run from the repository root: python3 tools/make_chest_pages.py
"""
from page_nodes import animation, button, curve, image, node, page, pointer, rect, text, write


def animator(controller):
    return {"type": "Animator", "fields": {"controller": controller}}


def button_widget(name, sprite, label, pos, size=(220, 90), children=(), active=True):
    """A plain button (no button id): its screen binds it."""
    return node(name, [image(sprite, True), {"type": "Button", "fields": {}}, {"type": "Animator", "fields": {}}],
                [node("Label", [text(label, 30)], stretch=True)] + list(children), active=active, pos=pos, size=size)


def finger(name="Pointer", pos=(0, -260)):
    return node(name, [image("ftue_pointer"), animation(("Finger_Tap", 0.8), default="Finger_Tap", loop=True),
                       {"type": "cUIFinger", "fields": {"m_fEnableTime": 2.0}}], active=False, pos=pos, size=(140, 140))


def gems_text(pos=(700, 460)):
    return node("Gems", [text("0"), {"type": "cTextUpdater", "fields": {
        "m_TextType": "OVERALL_GEMS", "m_bAccesFromManager": True, "m_bUpdateEnabled": True,
        "m_bRefreshOnPageTransition": True}}], pos=pos, size=(400, 80))


# ---------------------------------------------------------------- the chests page

def chest_slot(name, slot, pos, main=False):
    """A cChestSlotUI: icon, empty look, open, buy-for-gems and skip-for-free buttons, timer."""
    fields = {"m_ChestSlot": slot, "m_ChestIcon": "ChestIcon", "m_OpenButton": "OpenButton",
              "m_TimerHolder": "TimerHolder", "m_BuyForGemsButton": "BuyForGemsButton",
              "m_SkipForFreeButton": "SkipForFreeButton", "m_TimerText": "TimerHolder/TimerText",
              "m_BuyForGemsPriceText": "BuyForGemsButton/PriceText", "m_EmptySlotText": "EmptySlotText",
              "m_OpenFTUEPointer": "OpenButton/FTUEPointer", "m_SkipFTUEPointer": "SkipForFreeButton/FTUEPointer"}
    children = [node("ChestIcon", [image(""), {"type": "Canvas", "fields": {}}], pos=(0, 40), size=(220, 220) if main else (160, 160))]
    if not main:
        fields["m_ChestEmptyIcon"] = "EmptyIcon"
        children.append(node("EmptyIcon", [image("chest_slot_empty")], pos=(0, 40), size=(160, 160)))
    children += [
        node("EmptySlotText", [text("Start a chest here" if main else "Win a race for a chest", 26)], pos=(0, -80), size=(300, 60)),
        button_widget("OpenButton", "button_chest_open", "Open" if main else "Start", (0, -110), children=[pointer()]),
        node("TimerHolder", [image("chest_timer_back")], [node("TimerText", [text("", 28)], stretch=True)], pos=(0, -60),
             size=(240, 50)),
        button_widget("BuyForGemsButton", "button_chest_skip_gems", "", (0, -130),
                      children=[node("GemIcon", [image("icon_gem")], pos=(-70, 0), size=(50, 50)),
                                node("PriceText", [text("0", 30)], pos=(30, 0), size=(140, 60))]),
        button_widget("SkipForFreeButton", "button_chest_skip_free", "Free", (0, -130), children=[pointer()]),
    ]
    components = [{"type": "cChestSlotUI", "fields": fields}, animation(("ChestSlot_Wobble", 0.4), default="ChestSlot_Wobble")]
    return node(name, components, children, pos=pos, size=(360, 420) if main else (300, 340))


def race_sprites():
    return [node("Chest_Sprite_One", [image("chest_race_one")], pos=(0, 20), size=(160, 160)),
            node("Chest_Sprite_Two", [image("chest_race_two")], active=False, pos=(0, 20), size=(200, 160))]


CHESTS = {
    "m_FreeChestOpenButton": "SafeArea/FreeChest/ChestHolder/OpenButton",
    "m_FreeChestOpenWithVideoButton": "SafeArea/FreeChest/ChestHolder/OpenWithVideoButton",
    "m_FreeChestTimerText": "SafeArea/FreeChest/Unavailable/TimerText",
    "m_FreeChestChestHolder": "SafeArea/FreeChest/ChestHolder",
    "m_FreeChestUnavailableHolder": "SafeArea/FreeChest/Unavailable",
    "m_FreeChestComingSoonHolder": "SafeArea/FreeChest/ComingSoon",
    "m_FreeChestOneSprite": "SafeArea/FreeChest/ChestHolder/OneSprite",
    "m_FreeChestTwoSprite": "SafeArea/FreeChest/ChestHolder/TwoSprite",
    "m_RaceChestAvailableHolder": "SafeArea/RaceChest/Available",
    "m_RaceChestUnavailableHolder": "SafeArea/RaceChest/Unavailable",
    "m_RaceChestNotEnoughFlagsHolder": "SafeArea/RaceChest/NotEnoughFlags",
    "m_RaceChestOpenButton": "SafeArea/RaceChest/OpenButton",
    "m_RaceChestTimerText": "SafeArea/RaceChest/TimerText",
    "m_RaceChestProgressBarHolder": "SafeArea/RaceChest/ProgressBarHolder",
    "m_ProgressBar": "SafeArea/RaceChest/ProgressBarHolder/Fill",
    "m_RaceChestOneSprite": "SafeArea/RaceChest/Available/Chest_Sprite_One",
    "m_RaceChestTwoSprite": "SafeArea/RaceChest/Available/Chest_Sprite_Two",
    "m_MainChestKeyAnimation": "SafeArea/MainChest/Key",
    "m_MainChestPulseAnimation": "SafeArea/MainChest/Pulse",
    "m_MainChestSlot": "SafeArea/MainChest/MainChestSlot",
    "m_MainChestUnlockedEffect": "SafeArea/MainChest/UnlockedEffect",
    "m_MainChestSilhouette": "SafeArea/MainChest/Silhouette",
    "m_ChestSlots": ["SafeArea/WaitingSlots/Slot1", "SafeArea/WaitingSlots/Slot2", "SafeArea/WaitingSlots/Slot3"],
    "m_ChestSlot1OpenButton": "SafeArea/WaitingSlots/Slot1/OpenButton",
    "m_ChestSlot2OpenButton": "SafeArea/WaitingSlots/Slot2/OpenButton",
    "m_ChestSlot3OpenButton": "SafeArea/WaitingSlots/Slot3/OpenButton",
    "m_MainChestOpenButton": "SafeArea/MainChest/MainChestSlot/OpenButton",
    "m_MainChestSkipButton": "SafeArea/MainChest/MainChestSlot/SkipForFreeButton",
    "m_FreeChestOpenFTUEPointer": "SafeArea/FreeChest/ChestHolder/OpenButton/FTUEPointer",
    "m_RaceChestOpenFTUEPointer": "SafeArea/RaceChest/OpenButton/FTUEPointer",
    "m_Foreground": "Foreground",
    "m_ChestSlotAssign": {"m_Holder": "SafeArea/FlyingChest", "m_Sprite": "SafeArea/FlyingChest",
                          "m_Scale": curve((0, 1, 0, 0), (0.5, 1.25, 0, 0), (1, 1, 0, 0)),
                          "m_Position": curve((0, 0, 0, 2), (1, 1, 0, 0))},
    "m_ExitWobbleAnimations": ["SafeArea/MainChest/MainChestSlot", "SafeArea/WaitingSlots/Slot1",
                               "SafeArea/WaitingSlots/Slot2", "SafeArea/WaitingSlots/Slot3",
                               "SafeArea/FreeChest/ChestHolder", "SafeArea/RaceChest/Available"],
}


def chests_page():
    main = node("MainChest", [], [
        node("Silhouette", [image("chest_main_silhouette")], pos=(0, 40), size=(220, 220)),
        node("UnlockedEffect", [image("chest_unlocked_glow")], active=False, pos=(0, 40), size=(320, 320)),
        node("Key", [image("chest_key"), animation(("MainChest_Key", 1.0), default="MainChest_Key", loop=True)], pos=(150, 150), size=(80, 80)),
        node("Pulse", [image("chest_pulse"), animation(("MainChest_Pulse", 1.2), default="MainChest_Pulse", loop=True)], pos=(0, 40), size=(260, 260)),
        chest_slot("MainChestSlot", "SLOT_MAIN", (0, 0), main=True)], pos=(0, 200), size=(520, 460))
    waiting = node("WaitingSlots", [], [chest_slot("Slot%d" % n, "SLOT_%d" % n, (-360 + 360 * (n - 1), 0)) for n in (1, 2, 3)],
                   pos=(0, -250), size=(1100, 360))
    free = node("FreeChest", [], [
        node("Title", [text("Free chest", 30)], pos=(0, 200), size=(300, 60)),
        node("ChestHolder", [{"type": "HorizontalLayoutGroup", "fields": {}}, animation(("FreeChest_Wobble", 0.4), default="FreeChest_Wobble")], [
            node("OneSprite", [image("chest_free_one")], size=(160, 160)),
            node("TwoSprite", [image("chest_free_two")], active=False, size=(200, 160)),
            button_widget("OpenButton", "button_chest_open", "Open", (0, -120), children=[pointer()]),
            button_widget("OpenWithVideoButton", "button_chest_open_video", "Watch", (0, -120), active=False)],
            active=False, size=(300, 320)),
        node("Unavailable", [image("chest_free_waiting")], [node("TimerText", [text("", 26)], pos=(0, -110), size=(300, 50))],
             size=(300, 320)),
        node("ComingSoon", [image("chest_coming_soon")], [node("Label", [text("Coming soon", 28)], stretch=True)],
             active=False, size=(300, 320))], pos=(-720, 120), size=(320, 440))
    race = node("RaceChest", [], [
        node("Title", [text("Race chest", 30)], pos=(0, 200), size=(300, 60)),
        node("Available", [animation(("RaceChest_Wobble", 0.4), default="RaceChest_Wobble")], race_sprites(), active=False, size=(300, 320)),
        node("NotEnoughFlags", [], race_sprites(), active=False, size=(300, 320)),
        node("Unavailable", [image("chest_race_waiting")], size=(300, 320)),
        button_widget("OpenButton", "button_chest_open", "Open", (0, -120), active=False, children=[pointer()]),
        node("TimerText", [text("", 26)], pos=(0, -180), size=(300, 50)),
        node("ProgressBarHolder", [image("bar_back")], [
            node("Fill", [image("bar_fill"), {"type": "cProgressBar", "fields": {
                "m_EmptyWidth": 0, "m_FullWidth": 260, "m_ProgressText": "../FlagsText"}}], size=(0, 36)),
            node("FlagsText", [text("0/12", 26)], size=(260, 36))], pos=(0, -120), size=(260, 36))], pos=(720, 120),
        size=(320, 440))
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], [
        node("Title", [text("Chests")], pos=(0, 440), size=(400, 80)),
        gems_text(),
        button("CHESTS_SCREEN_LEAVE", "Back", (-800, 420), size=(160, 120), back=True),
        main, waiting, free, race,
        node("FlyingChest", [image("")], active=False, size=(160, 160))], stretch=True)
    return page("ChestsPage", "CHESTS_SCREEN", [{"type": "cChestsScreen", "fields": CHESTS}], [
        node("Background", [image("bg_chests")], stretch=True), safe,
        node("Foreground", [image("ftue_dimmer", True)], active=False, stretch=True)])


# ---------------------------------------------------------------- the chest-opening page

def reward_popup(name, icon, pos):
    return node(name, [image("reward_popup_back")], [
        node("Icon", [image(icon)], pos=(0, 60), size=(140, 140)),
        node("AwardedText", [text("0", 60)], pos=(0, -50), size=(360, 80)),
        node("OverallText", [text("0", 30)], pos=(0, -120), size=(360, 50))], active=False, pos=pos, size=(420, 340))


# The page animation (the clips "Celebration_In" and "Celebration_Out") is on the content itself.
CELEBRATION = {
    "m_GoldPopup": {"m_PopupHolder": "ScreenHolder/GoldPopup", "m_RewardType": "COINS",
                    "m_AwardedAmountText": "ScreenHolder/GoldPopup/AwardedText",
                    "m_OverallAmountText": "ScreenHolder/GoldPopup/OverallText"},
    "m_GemPopup": {"m_PopupHolder": "ScreenHolder/GemPopup", "m_RewardType": "GEMS",
                   "m_AwardedAmountText": "ScreenHolder/GemPopup/AwardedText",
                   "m_OverallAmountText": "ScreenHolder/GemPopup/OverallText"},
    "m_ChestHolder": "ScreenHolder/ChestHolder",
    "m_JetskiDuplicateOffset": "ScreenHolder/JetskiPopup/JetskiHolder",
    "m_JetskiPopupHolder": "ScreenHolder/JetskiPopup",
    "m_NewJetskiHolder": "ScreenHolder/NewJetski",
    "m_NewJetskiHolderAnimator": "ScreenHolder/NewJetski",
    "m_JetskiNameText": ["ScreenHolder/JetskiPopup/Name", "ScreenHolder/NewJetski/Name"],
    "m_JetskiPrefabHolderDuplicate": "ScreenHolder/JetskiPopup/JetskiHolder",
    "m_JetskiPrefabHolderNew": "ScreenHolder/NewJetski/JetskiHolder",
    "m_JetskiLevelText": "ScreenHolder/JetskiPopup/Level/Text",
    "m_JetskiProgressText": "ScreenHolder/JetskiPopup/Progress/ProgressText",
    "m_JetskiProgressBar": "ScreenHolder/JetskiPopup/Progress/Fill",
    "m_JetskiGreenProgressBar": "ScreenHolder/JetskiPopup/Progress/GreenFill",
    "m_CardsAmountText": "ScreenHolder/JetskiPopup/Cards",
    "m_JetskiUpgradeAvaialbleText": "ScreenHolder/JetskiPopup/UpgradeText",
    "m_JetskiUpgradeAvailableIcon": "ScreenHolder/JetskiPopup/UpgradeIcon",
    "m_NewJetskiCommonText": "ScreenHolder/NewJetski/CommonText",
    "m_NewJetskiRareText": "ScreenHolder/NewJetski/RareText",
    "m_NewJetskiEpicText": "ScreenHolder/NewJetski/EpicText",
    "m_StarImage": "ScreenHolder/NewJetski/Star",
    "m_JetskiCommonFrame": "ScreenHolder/JetskiPopup/CommonFrame",
    "m_JetskiRareFrame": "ScreenHolder/JetskiPopup/RareFrame",
    "m_JetskiEpicFrame": "ScreenHolder/JetskiPopup/EpicFrame",
    "m_Pointer": "ScreenHolder/Pointer",
}


def celebration_page():
    jetski = node("JetskiPopup", [image("jetski_popup_back"), {"type": "cCelebrationProgressBarEvent"}], [
        node("CommonFrame", [image("frame_common")], active=False, stretch=True),
        node("RareFrame", [image("frame_rare")], active=False, stretch=True),
        node("EpicFrame", [image("frame_epic")], active=False, stretch=True),
        node("Name", [text("", 40)], pos=(0, 250), size=(560, 70)),
        node("JetskiHolder", [{"type": "cCelebrationJetskiOffset"}], pos=(0, 60), size=(300, 300)),
        node("Cards", [text("0x", 40)], pos=(-200, -90), size=(160, 70)),
        node("Level", [image("level_badge")], [node("Text", [text("1", 36)], stretch=True)], pos=(200, -90), size=(90, 90)),
        node("Progress", [image("bar_back")], [
            node("GreenFill", [image("bar_fill_green"), {"type": "cProgressBar", "fields": {
                "m_EmptyWidth": 60, "m_FullWidth": 506}}], active=False, size=(0, 44)),
            node("Fill", [image("bar_fill"), {"type": "cProgressBar", "fields": {
                "m_EmptyWidth": 60, "m_FullWidth": 506, "m_ProgressText": "../ProgressText"}}], size=(0, 44)),
            node("ProgressText", [text("0/0", 30)], size=(506, 44))], pos=(0, -170), size=(506, 44)),
        node("UpgradeIcon", [image("icon_upgrade")], active=False, pos=(290, -170), size=(60, 60)),
        node("UpgradeText", [text("Upgrade ready!", 28)], active=False, pos=(0, -230), size=(400, 50))],
        active=False, pos=(0, 40), size=(640, 620))
    new = node("NewJetski", [image("new_jetski_back"), animator("Animators/NewJetskiHolder")], [
        node("Star", [image("new_jetski_star")], pos=(0, 40), size=(520, 520)),
        node("Name", [text("", 44)], pos=(0, 260), size=(560, 70)),
        node("JetskiHolder", [], pos=(0, 40), size=(300, 300)),
        node("CommonText", [text("New common jetski!", 32)], active=False, pos=(0, -200), size=(500, 60)),
        node("RareText", [text("New rare jetski!", 32)], active=False, pos=(0, -200), size=(500, 60)),
        node("EpicText", [text("New epic jetski!", 32)], active=False, pos=(0, -200), size=(500, 60))],
        active=False, pos=(0, 40), size=(640, 620))
    holder = node("ScreenHolder", [{"type": "Canvas", "fields": {"overrideSorting": True}}], [
        node("ChestHolder", [], pos=(0, -120), size=(300, 300)),
        reward_popup("GoldPopup", "icon_coin", (0, 160)),
        reward_popup("GemPopup", "icon_gem", (0, 160)),
        jetski, new, finger()], stretch=True)
    content = [animation(("Celebration_In", 0.4), ("Celebration_Out", 0.3)), {"type": "cCelebrationScreen", "fields": CELEBRATION}]
    return page("CelebrationPage", "CELEBRATION_SCREEN", content, [node("Background", [image("bg_celebration")], stretch=True), holder])


# ---------------------------------------------------------------- the chest reward page

REWARD = {
    "m_UpgradeButton": "SafeArea/UpgradeChestButton",
    "m_ChestHolder": "SafeArea/ChestStage/ChestHolder",
    "m_UpgradedChestHolder": "SafeArea/ChestStage/UpgradedChestHolder",
    "m_UpgradeAnimator": "SafeArea/ChestStage",
    "m_Common_Text": "SafeArea/Quality/Common", "m_Rare_Text": "SafeArea/Quality/Rare",
    "m_Epic_Text": "SafeArea/Quality/Epic", "m_Legendary_Text": "SafeArea/Quality/Legendary",
    "m_UpgradedRare_Text": "SafeArea/Quality/UpgradedRare", "m_UpgradedEpic_Text": "SafeArea/Quality/UpgradedEpic",
    "m_UpgradedLegendary_Text": "SafeArea/Quality/UpgradedLegendary",
    "m_Common_Rare_Background": "Backgrounds/CommonRare", "m_Epic_Background": "Backgrounds/Epic",
    "m_Legendary_Background": "Backgrounds/Legendary",
}


def reward_page():
    qualities = [("Common", "Common chest"), ("Rare", "Rare chest"), ("Epic", "Epic chest"), ("Legendary", "Legendary chest"),
                 ("UpgradedRare", "Upgraded to rare!"), ("UpgradedEpic", "Upgraded to epic!"),
                 ("UpgradedLegendary", "Upgraded to legendary!")]
    spin = {"type": "ChestHolderRotate", "fields": {"m_Rotation": [0, 30, 0]}}
    stage = node("ChestStage", [animator("Animators/ChestUpgrade"), {"type": "cChestUpgradedAnimation"}], [
        node("ChestHolder", [spin], size=(300, 300)),
        node("UpgradedChestHolder", [spin], size=(300, 300))], pos=(0, 20), size=(400, 400))
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], [
        node("Title", [text("You won a chest!")], pos=(0, 400), size=(600, 80)),
        node("Quality", [], [node(n, [text(t, 40)], active=False, size=(600, 70)) for n, t in qualities], pos=(0, 300),
             size=(600, 70)),
        stage,
        button("UPGRADE_CHEST", "Upgrade", (-400, -380), back=False),
        button("CHEST_REWARD_CLOSE", "Continue", (0, -380), back=True)], stretch=True)
    backgrounds = node("Backgrounds", [], [
        node("CommonRare", [image("bg_chestreward_common_rare")], stretch=True),
        node("Epic", [image("bg_chestreward_epic")], active=False, stretch=True),
        node("Legendary", [image("bg_chestreward_legendary")], active=False, stretch=True)], stretch=True)
    doc = page("ChestRewardPage", "CHEST_REWARD_SCREEN", [{"type": "cChestRewardScreen", "fields": REWARD}],
               [node("Background", [image("bg_chestreward")], stretch=True), backgrounds, safe])
    # The upgrade button shows only while an upgrade is offered.
    for child in safe["children"]:
        if child["name"] == "UpgradeChestButton":
            child["active"] = False
    return doc


# ---------------------------------------------------------------- the chest preview popup

POPUP = {
    "m_ChestIcon": "Panel/ChestIcon", "m_ChestNameText": "Panel/ChestName", "m_CoinsText": "Panel/Contents/Coins/Text",
    "m_GemsText": "Panel/Contents/Gems/Text", "m_UpgradesText": "Panel/Contents/Cards/Text", "m_TimerText": "Panel/Timer",
    "m_GemsHolder": "Panel/Contents/Gems", "m_LayoutGroup": "Panel/Contents", "m_StartButton": "Panel/ChestPreviewPopupStartButton",
    "m_FTUEPointer": "Panel/ChestPreviewPopupStartButton/FTUEPointer",
}


def popup_page():
    def content(name, icon):
        return node(name, [], [node("Icon", [image(icon)], pos=(-60, 0), size=(70, 70)),
                               node("Text", [text("", 30)], pos=(50, 0), size=(150, 60))], size=(240, 80))
    panel = node("Panel", [image("popup_panel")], [
        node("ChestName", [text("", 40)], pos=(0, 300), size=(700, 70)),
        node("ChestIcon", [image("")], pos=(0, 150), size=(220, 220)),
        node("Contents", [{"type": "HorizontalLayoutGroup", "fields": {}}],
             [content("Coins", "icon_coin"), content("Gems", "icon_gem"), content("Cards", "icon_cards")], pos=(0, -20),
             size=(800, 90)),
        node("Timer", [text("", 32)], pos=(0, -110), size=(400, 60)),
        button("CHEST_PREVIEW_POPUP_START", "Start", (160, -280), children=[pointer()]),
        button("CHEST_PREVIEW_POPUP_CLOSE", "Close", (-160, -280), back=True)], size=(1100, 760))
    return page("ChestPopupPage", "CHEST_POPUP_SCREEN", [{"type": "cChestPreviewPopup", "fields": POPUP}],
                [node("Dimmer", [{"type": "Image", "fields": {"sprite": "dimmer", "color": [0, 0, 0, 0.6]}}], stretch=True), panel],
                controller="Animators/PagePopup")


# ---------------------------------------------------------------- animators

def chest_animator():
    return {"comment": "A chest model: it drops in and rests closed; \"Chest_Open\" opens it, and the end of the opening "
                       "(cChestAnimationHelper) hands over to the chest-opening page; \"Chest_Cards\" puffs a reward out. "
                       "UseChestAnimations switches its own animations on while it is shown.",
            "parameters": {"UseChestAnimations": "Bool", "Chest_Open": "Trigger", "PFX_On": "Trigger", "Chest_Cards": "Trigger"},
            "defaultState": "Drop",
            "states": [{"name": "Drop", "length": 0.5}, {"name": "Idle", "length": 0, "loop": True},
                       {"name": "Opening", "length": 1.0, "behaviours": ["cChestAnimationHelper"]},
                       {"name": "Open", "length": 0, "loop": True}, {"name": "Cards", "length": 0.4}],
            "transitions": [{"from": "Drop", "to": "Idle", "exitTime": 1.0},
                            {"from": "Idle", "to": "Opening", "conditions": [{"parameter": "Chest_Open", "mode": "If"}]},
                            {"from": "Opening", "to": "Open", "exitTime": 1.0},
                            {"from": "Open", "to": "Cards", "conditions": [{"parameter": "Chest_Cards", "mode": "If"}]},
                            {"from": "Cards", "to": "Open", "exitTime": 1.0}]}


def upgrade_animator():
    return {"comment": "The chest reward page's upgrade: the old chest gives way to the new one; the closing event "
                       "(cChestUpgradedAnimation) lets the page give the old model back.",
            "parameters": {"ChestUpgraded": "Trigger"},
            "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 0, "loop": True},
                       {"name": "Upgrade", "length": 1.2, "events": [{"time": 1.1, "function": "AnimationComplete"}]},
                       {"name": "Upgraded", "length": 0, "loop": True}],
            "transitions": [{"from": "Idle", "to": "Upgrade", "conditions": [{"parameter": "ChestUpgraded", "mode": "If"}]},
                            {"from": "Upgrade", "to": "Upgraded", "exitTime": 1.0}]}


def new_jetski_animator():
    return {"comment": "The new-jetski pop-up of the chest-opening page: \"Reset\" starts its reveal again.",
            "parameters": {"Reset": "Trigger"},
            "defaultState": "Reveal",
            "states": [{"name": "Reveal", "length": 0.6}, {"name": "Shown", "length": 0, "loop": True}],
            "transitions": [{"from": "Reveal", "to": "Shown", "exitTime": 1.0},
                            {"from": "Any", "to": "Reveal", "conditions": [{"parameter": "Reset", "mode": "If"}]}]}


def main():
    write("Pages/ChestsPage.json", chests_page())
    write("Pages/CelebrationPage.json", celebration_page())
    write("Pages/ChestRewardPage.json", reward_page())
    write("Pages/ChestPopupPage.json", popup_page())
    write("Animators/Chest.json", chest_animator())
    write("Animators/ChestUpgrade.json", upgrade_animator())
    write("Animators/NewJetskiHolder.json", new_jetski_animator())


if __name__ == "__main__":
    main()
