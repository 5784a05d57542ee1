#!/usr/bin/env python3
"""Writes the UI page templates (assets/Pages/*.json) and the page draw order
(assets/Pages/DrawOrder.json) from the table below.

Every template has the same shape:
  <Name>Page                root: RectTransform (stretched), cPage, the page's animator controller
    Content                 the page content: Canvas (own sorting), CanvasGroup, screen scripts
      Background | Dimmer   full-screen pages: a background; popups: a dimmer that takes taps
      SafeArea | Panel      the area the elements sit in (kept clear of unsafe borders / the popup body)
        <elements>          buttons (cButton ids), texts (cTextUpdater kinds), bars, sliders

Run from the repository root:  python3 tools/make_page_templates.py
The JSON files are committed; edit the table and run the script again to change them.
"""
import json
import os
import re
import sys

# The screen scripts of a page (cTitleScreen on the title page, ...) belong on its content,
# where the page calls their IAwake::OnAwake when it is created. While the game scene still
# holds the screens itself (under UIManager/Screens) they stay off the templates, or every
# screen would exist twice.
SCREENS_ON_PAGES = False
# Screens that are on their page already (the race-type pages' screens follow their pages).
MARKERS = {"cPauseScreen", "cRaceTypeAnnouncementScreen", "cRaceTypeScreen"}
# Screens that work when their page is shown (OnEnable) live on the page's content.
ON_CONTENT = {"cSaveDataConflictScreen", "cSchoolOpenNoticeScreen", "cInfiniteModeIntroductionScreen",
              "cPrivacySettingsScreen"}
# Pages whose templates other tools write, with their screens on the content (the race pages and
# the update-banner and publisher interstitial pages by hand, the results page by
# make_results_page.py, the chest pages by make_chest_pages.py, the age gate and the consent list
# by make_consent_pages.py, the character and Christmas pages by make_character_pages.py, the
# leaderboard pages by make_leaderboard_pages.py, the store pages by make_store_pages.py, the
# garage pages by make_jetski_pages.py, the island pages by make_island_pages.py, the daily bonus
# page by make_daily_bonus_page.py): this script leaves them as they are.
HAND_AUTHORED = {"UPDATE_BANNER_SCREEN", "ORIGINAL_INTERSTITIAL_AD_SCREEN", "CHARACTER_SELECT_SCREEN", "CHRISTMAS_CHEST_SCREEN",
                 "GAMEPLAY_SCREEN", "REBIRTH_SCREEN", "REDUCE_VITALITYS_SCREEN", "PICKUP_OVERLAY_SCREEN", "BOSS_BAR_SCREEN",
                 "RACE_FINISH_SCREEN", "RACEENTRY_SCREEN", "BOSSRACEENTRY_SCREEN", "GAMEPLAY_DEBUG_SCREEN",
                 "RESULTS_SCREEN", "CHESTS_SCREEN", "CELEBRATION_SCREEN", "CHEST_REWARD_SCREEN", "CHEST_POPUP_SCREEN",
                 "AGE_GATE_SCREEN", "G_D_P_R_SETTINGS_SCREEN", "LEADER_BOARD_SCREEN", "INFINITE_LEADER_BOARD_SCREEN",
                 "SHOP_SCREEN", "GEMS_PURCHASE_SCREEN", "COINS_PURCHASE_SCREEN", "NOT_ENOUGH_COINS_SCREEN",
                 "NOT_ENOUGH_GEMS_SCREEN", "NOT_ENOUGH_VITALITYS_SCREEN", "FRESHMAN_SCREEN", "NATIONALDAY_CHEST_SCREEN",
                 "NEW_YEAR_BORUN_CHEST_SCREEN", "NEW_YEAR_JETSKI_CHEST_SCREEN",
                 "JETSKI_SELECT_SCREEN", "JETSKI_CUSTOMIZATION_SCREEN", "JETSKI_FTUE_POPUP_SCREEN",
                 "BUILD_SCREEN", "LOCKED_ENVIRONMENT_SCREEN", "ENVIRONMENT_UNLOCK_SCREEN",
                 "DAILY_BONUS_SCREEN"}

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Pages")

# The page ids, in enumeration order (0 is NOT_SET and has no template).
PAGES = """NOT_SET CHARACTER_SELECT_SCREEN CHARACTER_WON_SCREEN CONTINUE_SCREEN CREDITS_SCREEN DISABLE_ADS_SCREEN
FRAMERATE_OVERLAY_SCREEN FREE_GIFT_SCREEN NEWS_SCREEN GENERIC_CREDITS_SCREEN GENERIC_CURRENCY_SCREEN
GENERIC_FULL_SCREEN_LAYOUT GENERIC_HUD_BOTTOM_LEFT_SCREEN GENERIC_HUD_BOTTOM_RIGHT_SCREEN GENERIC_ITEM_SCREEN
GENERIC_LOCKER_SCREEN GENERIC_POPUP_SCREEN GENERIC_RESULTS_SCREEN GENERIC_SELECT_EQUIP_SCREEN GENERIC_SETTINGS_SCREEN
GENERIC_TITLE_SCREEN GENERIC_TRANSITION_SCREEN LOCKER_SCREEN PURCHASE_STARTING_SCREEN RATE_ME_SCREEN RESULTS_SCREEN
SETTINGS_SCREEN TITLE_SCREEN TRANSITION_SCREEN VIDEO_LOADING_SCREEN ALLOW_NOTIFICATIONS_SCREEN GAMEPLAY_DEBUG_SCREEN
PICKUP_OVERLAY_SCREEN GAMEPLAY_SCREEN COUNTDOWN_SCREEN JETSKI_SELECT_SCREEN RACEENTRY_SCREEN JETSKI_POPUP_SCREEN
CHESTS_SCREEN SHOP_SCREEN BUILD_SCREEN NOT_ENOUGH_COINS_SCREEN JETSKI_CUSTOMIZATION_SCREEN LOCKED_ENVIRONMENT_SCREEN
CHEST_POPUP_SCREEN CELEBRATION_SCREEN AGE_GATE_SCREEN CHEST_REWARD_SCREEN NOT_ENOUGH_GEMS_SCREEN BOSSRACEENTRY_SCREEN
PAUSE_SCREEN E_PRIVACY_SCREEN PRIVACY_SETTINGS_SCREEN DEBUG_SCREEN NOT_ENOUGH_SPANNERS_SCREEN TITLE_TRANSITION_SCREEN
TITLE_TRANSITION_REVERSE_SCREEN RESTORE_SAVE_SCREEN TITLE_FTUE_SCREEN UPGRADE_PROMPT_POPUP_SCREEN
BUILD_FTUE_POPUP_SCREEN CHEST_FTUE_POPUP_SCREEN TITLE_FTUE_POPUP_SCREEN JETSKI_FTUE_POPUP_SCREEN RETRY_SCREEN
RACE_FINISH_SCREEN NAME_ENTRY_POPUP_SCREEN BOSS_BAR_SCREEN ENVIRONMENT_UNLOCK_SCREEN COUNTRY_SETTINGS_SCREEN
QUIT_SCREEN CREATE_CLOUD_SAVE_DATA_SCREEN START_NEW_GAME_SCREEN INTERNET_CONNECTION_SCREEN BOSS_BAR_POP_UP_SCREEN
LEADER_BOARD_SCREEN G_D_P_R_SETTINGS_SCREEN UPDATE_BANNER_SCREEN DAILY_BONUS_SCREEN PRIVO_SCREEN GEMS_PURCHASE_SCREEN
COUPON_CONVERSION_SCREEN COUPON_ENTRY_POPUP_SCREEN RACE_TYPE_POP_UP_SCREEN WHATS_NEW_SCREEN
RACE_TYPE_ANNOUNCEMENT_SCREEN NOT_ENOUGH_VITALITYS_SCREEN REDUCE_VITALITYS_SCREEN GIFT_CODE_EXCEPTION_SCREEN
FRESHMAN_SCREEN REBIRTH_SCREEN INFINITE_LEADER_BOARD_SCREEN INFINITE_MODE_INTRODUCTION_SCREEN
SCHOOL_OPEN_NOTICE_SCREEN COINS_PURCHASE_SCREEN NATIONALDAY_CHEST_SCREEN ORIGINAL_INTERSTITIAL_AD_SCREEN
CHRISTMAS_CHEST_SCREEN NEW_YEAR_BORUN_CHEST_SCREEN NEW_YEAR_JETSKI_CHEST_SCREEN SELVA_PRINCESS_CHEST_SCREEN
WATCH_VIDEO_AD_SCREEN TAVI_IRON_CHEST_SCREEN LOGIN_SUMMER_GIFT_SCREEN CLEAR_USER_DATA_FIRST_SCREEN
CLEAR_USER_DATA_SECOND_SCREEN CLEAR_USER_DATA_ERROR_SCREEN AGE_REMINDER_SCREEN""".split()
assert len(PAGES) == 108

# Kinds: controller, background, where the elements go.
KINDS = {
    "full": "Animators/Page",
    "popup": "Animators/PagePopup",
    "overlay": "Animators/PageOverlay",
    "hud": "Animators/PageOverlay",
    "transition": "Animators/PageTransition",
}


def B(button, text=None, back=False, pos=None, size=(300, 110), kids=()):
    """A button; `kids` are more children (object trees) after its label."""
    return {"button": button, "text": text, "back": back, "pos": pos, "size": size, "kids": list(kids)}


def T(name, text="", updater=None, manager=False, every_frame=True, pos=None, size=(400, 80), font=36):
    return {"textName": name, "text": text, "updater": updater, "manager": manager, "everyFrame": every_frame,
            "pos": pos, "size": size, "font": font}


def BAR(name, pos=None, empty=0, full=600, label=None):
    return {"bar": name, "pos": pos, "empty": empty, "full": full, "label": label}


def SLIDER(name, slider, pos=None):
    return {"slider": name, "id": slider, "pos": pos}


def IMG(name, sprite, pos=None, size=(200, 200), raycast=False):
    return {"image": name, "sprite": sprite, "pos": pos, "size": size, "raycast": raycast}


SWIPE = {"swipe": True}


def NEST(path):
    """A child built from another template (authored by hand, e.g. the countdown)."""
    return {"nest": path}

def rect_node(name, sprite, pos, size, active=True, kids=()):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [{"type": "RectTransform", "fields": {"anchoredPosition": list(pos), "sizeDelta": list(size)}},
                       {"type": "Image", "fields": {"sprite": sprite, "raycastTarget": False}}]
    if kids:
        n["children"] = list(kids)
    return n


# The tutorial pointer of the title's characters button (shown with a character's sticker) and
# the badge of its Christmas button (shown while a Christmas chest can be taken).
TUTORIAL_POINTER = rect_node("FTUEPointer", "ftue_pointer", (0, 120), (120, 120), active=False)
CTA_BADGE = rect_node("Button_Sprite", "button_christmas_screen_enter", (0, 0), (140, 110),
                      kids=[rect_node("CTA_Sprite", "cta_badge", (55, 40), (40, 40), active=False)])

# page -> (kind, screen scripts on the content, elements). Pages not listed are full-screen
# pages with a title text only.
P = {}
P["CHARACTER_WON_SCREEN"] = ("full", [], [T("Title", "New character!"), B("SHARE_CHARACTER_SHARE", "Share"),
                                          B("SHARE_CHARACTER_LEAVE", "Continue", back=True)])
P["CONTINUE_SCREEN"] = ("popup", [], [T("Title", "Continue?")])
P["CREDITS_SCREEN"] = ("full", [], [T("Title", "Credits"), B("CREDITS_SCREEN_LEAVE", "Back", back=True)])
P["DISABLE_ADS_SCREEN"] = ("popup", [], [T("Title", "Remove adverts"), B("ADS_REMOVE", "Remove"),
                                         B("ADS_NO_THANKS", "No thanks", back=True), B("REMOVE_ADS_BACK", "Back")])
P["FRAMERATE_OVERLAY_SCREEN"] = ("overlay", [], [T("Fps", "60", pos=(-880, 500), size=(160, 60), font=24)])
P["FREE_GIFT_SCREEN"] = ("popup", [], [T("Title", "Free gift"), B("FREE_GIFT_LEAVE", "Close", back=True)])
P["NEWS_SCREEN"] = ("popup", [], [T("Title", "News"), B("NEWS_OK", "OK"), B("NEWS_CLOSE", "Close", back=True)])
P["PURCHASE_STARTING_SCREEN"] = ("overlay", [], [IMG("Blocker", "blocker", size=(1920, 1080), raycast=True),
                                                 T("Purchasing", "Connecting to the store...")])
P["RATE_ME_SCREEN"] = ("popup", [], [T("Title", "Enjoying the game?"), B("RATE_ME_SCREEN_OK", "Rate it"),
                                     B("RATE_ME_SCREEN_LATER", "Not now"), B("RATE_ME_SCREEN_NEVER", "I don't like it"),
                                     B("RATE_ME_SCREEN_X_BUTTON", "X", back=True, size=(100, 100))])
P["RESULTS_SCREEN"] = ("full", ["cResultsScreen"], [
    T("Title", "Results", pos=(0, 440)), T("Position", "1st", pos=(0, 300), font=72),
    T("RaceCoins", "0", "RACE_COINS", pos=(-300, 160)), T("Coins", "0", "OVERALL_COINS", manager=True, pos=(300, 160)),
    T("Flags", "0", "OVERALL_FLAGS", pos=(0, 60)), BAR("FlagsBar", pos=(0, -20), label="FlagsBarText"),
    T("Distance", "0", "OVERALL_SCORE", every_frame=False, pos=(0, -100)),
    B("GAME_RESULTS_PLAY", "Race again", pos=(600, -380)), B("RESULTS_RETRY", "Retry", pos=(250, -380)),
    B("GAME_RESULTS_LEAVE", "Home", back=True, pos=(-600, -380)), B("RESULTS_CLOSE", "Close", pos=(-800, 420), size=(160, 120)),
    B("RESULTS_CONTINUE", "Continue", pos=(-250, -380)), B("RESULTS_CHESTS_ENTER", "Chests", pos=(-600, -220)),
    B("RESULTS_BUILD_ENTER", "Build", pos=(-250, -220)), B("RESULTS_TO_JETSKI_UPGRADES_ENTER", "Jetskis", pos=(250, -220)),
    B("GAME_RESULT_SHARE", "Share", pos=(600, -220))])
# The settings rows, in order, each a row of buttons on a background of the two row materials
# (the page shades the visible rows alternately); the row names are the ones the page looks for.
SETTINGS_ROWS = [
    ("SoundPanel", [B("TOGGLE_MUSIC", "Music"), B("TOGGLE_SFX", "Sound")]),
    ("QualityPanel", [B("SETTINGS_QUALITY", "Quality"), B("SETTINGS_NOTIFICATIONS", "Notifications"),
                      B("SETTINGS_REMINDERS", "Reminders")]),
    ("FPSPanel", [B("TOGGLE_FPS", "FPS")]),
    ("SplitRenderingPanel", [B("TOGGLE_SPLIT_RENDERING", "Split rendering")]),
    ("RecordingPanel", [B("TOGGLE_REPLAY_KIT", "Recording")]),
    ("AdsPanel", [B("SETTINGS_ADS", "Adverts")]),
    ("GDPRConsentPanel", [B("SETTINGS_GDPR_CONSENT", "Data protection")]),
    ("SocialPanel", [B("SETTINGS_FACEBOOK", "Social"), B("NATIVE_SERVICE_LOGIN", "Sign in"),
                     B("SHOW_LEADERBOARDS", "Leaderboards"), B("VIEW_ACHIEVEMENTS", "Achievements")]),
    ("CountryPanel", [B("SETTINGS_COUNTRY_SETTINGS", "Country")]),
    ("ChangeNamePanel", [B("SETTINGS_CHANGE_NAME", "Change name")]),
    ("CouponPanel", [B("SETTINGS_ENTER_COUPON_CODE", "Coupon")]),
    ("Present", [B("SETTING_CONVERT", "Gift code")]),
    ("RestorePurchases", [B("RESTORE_PURCHASES", "Restore purchases")]),
    ("LinksPanel", [B("SETTINGS_CONTACT", "Contact"), B("SETTINGS_EULA", "Terms"), B("SETTINGS_POLICY", "Privacy policy"),
                    B("SETTINGS_PRIVACY", "Privacy")]),
    ("PrivacyPanel", [B("SETTINGS_EPRIVACY", "ePrivacy"), B("SETTINGS_PRIVO", "Parental consent"),
                      B("CREDITS_SCREEN_ENTER", "Credits")]),
    ("PublisherPanel", [B("TESSAR_PERMISSION_CONFIRM", "Permissions"), B("TESSAR_GOTO_CLEAR_USERDATA_1", "Delete my data"),
                        B("TESSAR_PROBABILITIES", "Probabilities")]),
    ("PublisherInfoPanel", [B("TESSAR_INFO_LIST", "Personal information"), B("TESSAR_THIRD_SHARE_LIST", "Shared information")]),
]
P["SETTINGS_SCREEN"] = ("full", ["cSettingsScreen"], [
    T("Title", "Settings", pos=(0, 440)),
    {"scroll": "Rows", "rows": SETTINGS_ROWS, "size": (1500, 640)},
    B("SETTINGS_SCREEN_LEAVE", "Back", back=True, pos=(-800, 420), size=(160, 120)),
    T("MusicState", "On", "SETTINGS_MUSIC", every_frame=False, pos=(-600, 340)),
    T("SfxState", "On", "SETTINGS_SFX", every_frame=False, pos=(-200, 340)),
    T("RecordingState", "Off", "SETTINGS_REPLAYKIT", every_frame=False, pos=(200, 340)),
    SLIDER("QualitySlider", "GRAPHICS_QUALITY", pos=(0, -460)), T("PlayerName", "", "PLAYER_NAME", pos=(600, 440)),
    T("CountryName", "", "COUNTRY_NAME", pos=(600, 380))])
P["TITLE_SCREEN"] = ("full", ["cTitleScreen"], [
    T("Island", "", "CURRENT_ISLAND", pos=(0, 440)), T("PlayerName", "", "PLAYER_NAME", pos=(-650, 440)),
    T("Coins", "0", "OVERALL_COINS", manager=True, pos=(350, 460), size=(260, 70)),
    T("Gems", "0", "OVERALL_GEMS", manager=True, pos=(620, 460), size=(260, 70)),
    NEST("Title/Frame"),  # where the title screen places its run-time buttons (the vitality counter)
    B("TITLE_SCREEN_PLAY", "Race", pos=(700, -400), size=(380, 160)),
    B("OPEN_INFINITE_MODE", "Speed mode", pos=(700, -230)), B("OPEN_RACE_MODE", "League mode", pos=(700, -230)),
    NEST("Race/RaceTypeButton"),
    B("TITLE_PREV_ISLAND", "<", pos=(-860, 0), size=(120, 160)), B("TITLE_NEXT_ISLAND", ">", pos=(860, 0), size=(120, 160)),
    B("SETTINGS_SCREEN_ENTER", "Settings", pos=(-860, 460), size=(140, 110)),
    B("SHOP_SCREEN_ENTER", "Shop", pos=(-700, -400)), B("CHESTS_SCREEN_ENTER", "Chests", pos=(-360, -400)),
    B("TITLE_BUILD_ENTER", "Build", pos=(-20, -400)), B("JETSKI_SELECT_OPEN", "Jetskis", pos=(-700, -250)),
    B("TITLE_TO_JETSKI_UPGRADES_ENTER", "Upgrades", pos=(-360, -250)),
    B("CHARACTER_SELECT_ENTER", "Characters", pos=(-20, -250), kids=[TUTORIAL_POINTER]),
    B("NEWS_SHOW", "News", pos=(-860, 300), size=(140, 110)), B("VIDEO_GALLERY_SHOW", "Videos", pos=(-860, 170), size=(140, 110)),
    B("FRESHMAN_SCREEN_ENTER", "Starter pack", pos=(860, 300), size=(140, 110)),
    B("CHRISTMAS_SCREEN_ENTER", "Gifts", pos=(860, 170), size=(140, 110), kids=[CTA_BADGE]),
    B("NEWYEAR_SCREEN_JETSKI", "New jetski", pos=(860, 40), size=(140, 110)),
    B("TESSAR_VIDEO_AD_WATCH", "Watch", pos=(860, -90), size=(140, 110)),
    B("SCHOOLOPEN_OPENDIALOG", "Quiz", pos=(-860, 40), size=(140, 110)),
    B("TESSAR_AGE_REMINDER_OPEN", "12+", pos=(-860, -90), size=(140, 110))])
P["TRANSITION_SCREEN"] = ("transition", [], [IMG("Curtain", "transition_curtain", size=(1920, 1080), raycast=True)])
P["GENERIC_TRANSITION_SCREEN"] = ("transition", [], [IMG("Curtain", "transition_curtain", size=(1920, 1080), raycast=True)])
P["VIDEO_LOADING_SCREEN"] = ("overlay", [], [IMG("Blocker", "blocker", size=(1920, 1080), raycast=True),
                                             T("Loading", "Loading video...")])
P["ALLOW_NOTIFICATIONS_SCREEN"] = ("popup", [], [T("Title", "Allow notifications?"),
                                                 B("ALLOW_NOTIFICATIONS_OK", "Allow"), B("ALLOW_NOTIFICATIONS_LATER", "Later", back=True)])
P["GAMEPLAY_DEBUG_SCREEN"] = ("overlay", [], [T("Debug", "", pos=(0, 460), font=24)])
P["PICKUP_OVERLAY_SCREEN"] = ("overlay", [], [IMG("PickupIcons", "pickup_layer", size=(1920, 1080))])
P["GAMEPLAY_SCREEN"] = ("hud", ["cGameplayScreen"], [
    SWIPE,
    T("RaceCoins", "0", "RACE_COINS", pos=(-700, 460), size=(300, 80)), T("Score", "0", "RACE_SCORE", pos=(0, 460)),
    T("Objectives", "", "OBJECTIVES_COUNTER", manager=True, every_frame=False, pos=(-700, 380), size=(300, 60)),
    T("TimeRemain", "00:00:00", "OVERALL_TIMEREMAIN", pos=(0, 380)),
    T("Multiplier", "x1", "SCORE_MULTIPLIER", manager=True, every_frame=False, pos=(700, 380), size=(200, 60)),
    T("Speed", "0", "OVERALL_SPEEDVELOCITY", every_frame=False, pos=(700, -440), size=(200, 60)),
    B("PAUSE_OPEN", "II", back=True, pos=(860, 460), size=(120, 120))])
P["COUNTDOWN_SCREEN"] = ("hud", [], [T("Count", "3", pos=(0, 100), size=(400, 300), font=200), T("SpeedStart", "", pos=(0, -150)),
                                     NEST("Race/Countdown")])
P["JETSKI_SELECT_SCREEN"] = ("full", ["cJetskiSelectScreen"], [
    T("Title", "Jetskis", pos=(0, 440)), T("JetskiName", "", pos=(0, 320)),
    B("JETSKI_SELECT_LEFT", "<", pos=(-700, 0), size=(140, 140)), B("JETSKI_SELECT_RIGHT", ">", pos=(700, 0), size=(140, 140)),
    B("JETSKI_SELECT_SELECT", "Select"), B("JETSKI_SELECT_UPGRADE", "Upgrade"), B("JETSKI_SELECT_BUY", "Buy"),
    B("CUSTOMISATION_ENTER", "Customise"), B("JETSKI_SELECT_TO_CHEST_SCREEN", "Chests"),
    B("JETSKI_UPGRADES_LEAVE", "Home"), B("JETSKI_SELECT_CLOSE", "Back", back=True, pos=(-800, 420), size=(160, 120)),
    BAR("CardsBar", pos=(0, -200), label="CardsBarText"), T("Coins", "0", "OVERALL_COINS", manager=True, pos=(700, 460))])
P["RACEENTRY_SCREEN"] = ("full", [], [T("Title", "Get ready!"), T("Opponents", ""), B("RACEENTRY_CANCEL", "Cancel", back=True)])
P["JETSKI_POPUP_SCREEN"] = ("popup", [], [T("Title", "Jetski"), T("Ability", ""), B("JETSKI_UPGRADES_INFO_POPUP_LEAVE", "Close", back=True)])
P["BUILD_SCREEN"] = ("full", [], [T("Title", "Build", pos=(0, 440)), B("BUILD_BUY_HOUSE", "House"), B("BUILD_BUY_PROPS", "Props"),
                                  B("BUILD_HOUSE_WITH_VIDEO", "House (video)"), B("BUILD_PROPS_WITH_VIDEO", "Props (video)"),
                                  B("BUY_ISLAND", "Buy island"), B("BUILD_LEAVE", "Back", back=True, pos=(-800, 420), size=(160, 120)),
                                  BAR("BuildBar", pos=(0, 300), label="BuildBarText"),
                                  T("Coins", "0", "OVERALL_COINS", manager=True, pos=(700, 460))])
P["JETSKI_CUSTOMIZATION_SCREEN"] = ("full", ["cJetskiCustomisationScreen"], [
    T("Title", "Customise", pos=(0, 440)), T("SprayCans", "0", "OVERALL_SPRAY_CANS", pos=(700, 460)),
    B("CUSTOMISATION_TO_JETSKI", "Jetskis"), B("CUSTOMISATION_LEAVE", "Back", back=True, pos=(-800, 420), size=(160, 120))])
P["LOCKED_ENVIRONMENT_SCREEN"] = ("popup", ["cLockedIslandScreen"], [T("Title", "Island locked"), B("BUY_ISLAND", "Unlock")])
P["AGE_GATE_SCREEN"] = ("full", ["cAgeGateScreen"], [
    T("Title", "How old are you?"), B("AGEGATE_SELECT", "OK"), B("GENDER_SELECT_MALE", "Male"),
    B("GENDER_SELECT_FEMALE", "Female"), B("GENDER_SELECT_NONE", "Rather not say"), B("GDPR_CONSENT_YES", "Yes"),
    B("GDPR_CONSENT_NO", "No"), B("GDPR_CONSENT_PROVIDER", "Partners"), B("E_PRIVACY", "Privacy policy")])
P["BOSSRACEENTRY_SCREEN"] = ("full", [], [T("Title", "Boss race!"), T("BossName", ""),
                                          B("BOSSRACEENTRY_CANCEL", "Cancel", back=True)])
P["PAUSE_SCREEN"] = ("popup", ["cPauseScreen"], [T("Title", "Paused"), B("PAUSE_CLOSE", "Resume", back=True),
                                                 B("PAUSE_GIVE_UP", "Give up")])
P["E_PRIVACY_SCREEN"] = ("popup", [], [T("Title", "ePrivacy"), B("SETTINGS_EPRIVACY_CLOSE", "Close", back=True)])
P["PRIVACY_SETTINGS_SCREEN"] = ("popup", ["cPrivacySettingsScreen"], [T("Title", "Privacy"), B("SETTINGS_POLICY", "Privacy policy"),
                                              B("SETTINGS_PRIVACY_CLOSE", "Close", back=True)])
P["DEBUG_SCREEN"] = ("full", [], [T("Title", "Debug")])
P["NOT_ENOUGH_SPANNERS_SCREEN"] = ("popup", [], [T("Title", "Not enough spanners"),
                                                 T("Spanners", "0", "OVERALL_SPANNERS", every_frame=False)])
P["TITLE_TRANSITION_SCREEN"] = ("transition", ["cTitleTransitionScreen"], [IMG("Curtain", "island_wipe_left", size=(1920, 1080), raycast=True)])
P["TITLE_TRANSITION_REVERSE_SCREEN"] = ("transition", ["cTitleTransitionScreen"],
                                        [IMG("Curtain", "island_wipe_right", size=(1920, 1080), raycast=True)])
P["RESTORE_SAVE_SCREEN"] = ("popup", [], [T("Title", "Restore your progress?")])
# The tutorial title: the buttons of the tutorial's steps with their pointers, the build button's
# marker and the foreground that darkens the page behind a prompt.
P["TITLE_FTUE_SCREEN"] = ("full", ["cTitleFTUEScreen"], [
    T("Hint", "Tap Race to start!"), IMG("Foreground", "ftue_foreground", size=(1920, 1080)),
    B("TITLE_SCREEN_PLAY", "Race", pos=(700, -400), size=(380, 160), kids=[TUTORIAL_POINTER]),
    B("TITLE_BUILD_ENTER", "Build", pos=(-20, -400),
      kids=[TUTORIAL_POINTER, rect_node("CTA", "cta_badge", (120, 40), (40, 40), active=False)]),
    B("CHESTS_SCREEN_ENTER", "Chests", pos=(-360, -400), kids=[TUTORIAL_POINTER]),
    B("TITLE_TO_JETSKI_UPGRADES_ENTER", "Upgrades", pos=(-360, -250), kids=[TUTORIAL_POINTER]),
    B("SETTINGS_SCREEN_ENTER", "Settings", pos=(-860, 460), size=(140, 110))])
P["UPGRADE_PROMPT_POPUP_SCREEN"] = ("popup", [], [T("Title", "Upgrade your jetski!"), B("UPGRADE_PROMPT_ACCEPT", "Upgrade"),
                                                  B("UPGRADE_PROMPT_CLOSE", "Later", back=True)])
P["BUILD_FTUE_POPUP_SCREEN"] = ("popup", [], [T("Title", "Build your island!"), B("BUILD_FTUE_POPUP_ACCEPT", "OK")])
P["CHEST_FTUE_POPUP_SCREEN"] = ("popup", [], [T("Title", "Open your chest!"), B("CHEST_FTUE_POPUP_ACCEPT", "OK")])
P["TITLE_FTUE_POPUP_SCREEN"] = ("popup", [], [T("Title", "Welcome!"), B("TITLE_FTUE_POPUP_ACCEPT", "OK")])
P["JETSKI_FTUE_POPUP_SCREEN"] = ("popup", [], [T("Title", "Try your new jetski!"), B("JETSKI_FTUE_POPUP_ACCEPT", "Race")])
P["RETRY_SCREEN"] = ("popup", [], [T("Title", "Try again?")])
P["RACE_FINISH_SCREEN"] = ("hud", ["cRaceFinishScreen"], [T("Finish", "Finish!", size=(800, 200), font=120), T("Position", "")])
P["NAME_ENTRY_POPUP_SCREEN"] = ("popup", ["cNameEntryScreen"], [T("Title", "Your name"), B("NAME_ENTRY_TEXT", ""),
                                                               B("NAME_ENTRY_CONFIRM", "OK"),
                                                               B("NAME_ENTRY_CLOSE", "Close", back=True)])
P["BOSS_BAR_SCREEN"] = ("overlay", ["cBossBarScreen"], [BAR("BossBar", pos=(0, 400), label="BossBarText"),
                                                       B("BOSS_BAR", "Boss", pos=(-380, 400), size=(120, 120))])
P["ENVIRONMENT_UNLOCK_SCREEN"] = ("full", ["cUnlockedIslandScreen"], [T("Title", "New island unlocked!")])
# The country list makes its rows (Social/CountryRow, each a SELECT_COUNTRY button) at creation.
P["COUNTRY_SETTINGS_SCREEN"] = ("popup", [], [T("Title", "Country"),
                                              {"scroll": "Countries", "with": ["cCountrySelectContent"], "size": (900, 450)},
                                              B("COUNTRY_SETTINGS_LEAVE", "Close", back=True, pos=(0, -300))])
P["QUIT_SCREEN"] = ("popup", [], [T("Title", "Quit the game?"), B("QUIT_YES", "Yes"), B("QUIT_NO", "No", back=True)])
P["CREATE_CLOUD_SAVE_DATA_SCREEN"] = ("popup", ["cSaveDataConflictScreen"], [T("Title", "Progress found online"), T("Details", ""),
                                                    T("CloudCoins", "0", pos=(-200, 60)), T("CloudGems", "0", pos=(200, 60)),
                                                    B("CLOUD_SAVE_CONTINUE", "Continue online game"),
                                                    B("CLOUD_SAVE_START_NEW", "Keep this game")])
P["START_NEW_GAME_SCREEN"] = ("popup", [], [T("Title", "Are you sure?"), B("CLOUD_SAVE_NEW_GAME_YES", "Yes"),
                                            B("CLOUD_SAVE_NEW_GAME_NO", "No", back=True)])
P["INTERNET_CONNECTION_SCREEN"] = ("popup", [], [T("Title", "No internet connection"),
                                                 B("INTERNET_CONNECTION_CLOSE", "OK", back=True)])
P["BOSS_BAR_POP_UP_SCREEN"] = ("popup", [], [T("Title", "Beat the boss!"), T("Progress", "")])
P["LEADER_BOARD_SCREEN"] = ("full", ["cLeaderboardScreen"], [T("Title", "League", pos=(0, 440)), {"scroll": "Standings"}])
P["G_D_P_R_SETTINGS_SCREEN"] = ("popup", [], [T("Title", "Data protection"), B("GDPR_CONSENT_YES", "Yes"),
                                              B("GDPR_CONSENT_NO", "No"), B("GDPR_CONSENT_PROVIDER", "Partners"),
                                              B("SETTINGS_GDPR_CONSENT_CLOSE", "Close", back=True)])
P["UPDATE_BANNER_SCREEN"] = ("overlay", ["cUpdateBannerScreen"], [IMG("Banner", "update_banner", pos=(0, 440), size=(1200, 160)),
                                                                 B("UPDATE_BANNER_ACTION", "Update", pos=(400, 440)),
                                                                 B("UPDATE_BANNER_CLOSE", "X", pos=(660, 440), size=(100, 100))])
P["PRIVO_SCREEN"] = ("popup", [], [T("Title", "Parental consent"), B("PRIVO", "Learn more"),
                                   B("SETTINGS_PRIVO_CLOSE", "Close", back=True)])
P["COUPON_CONVERSION_SCREEN"] = ("overlay", [], [IMG("Blocker", "blocker", size=(1920, 1080), raycast=True),
                                                 T("Converting", "Redeeming...")])
P["COUPON_ENTRY_POPUP_SCREEN"] = ("popup", ["cCouponEntryScreen"], [T("Title", "Coupon"), B("COUPON_ENTRY_TEXT", ""),
                                                                   B("COUPON_ENTRY_CONVERT", "Redeem"),
                                                                   B("COUPON_ENTRY_CLOSE", "Close", back=True)])
P["RACE_TYPE_POP_UP_SCREEN"] = ("popup", ["cRaceTypeScreen"], [T("Title", "", pos=(0, 280)),
                                                              T("Description", "", pos=(0, 180), size=(900, 80), font=28),
                                                              IMG("Icon", "", pos=(0, 20), size=(200, 200)),
                                                              B("CHANGE_RACE_TYPE", "Change (video)", pos=(-200, -250)),
                                                              B("RACE_TYPE_SCREEN_X_BUTTON", "X", back=True, size=(100, 100))])
P["WHATS_NEW_SCREEN"] = ("popup", [], [T("Title", "What's new"), B("WHATS_NEW_CLOSE", "OK", back=True)])
P["RACE_TYPE_ANNOUNCEMENT_SCREEN"] = ("popup", ["cRaceTypeAnnouncementScreen"], [
    T("Title", "New race type!", pos=(0, 300)), NEST("Race/RaceTypeAnnouncement"),
    B("RACE_TYPE_ANNOUNCEMENT_CLOSE", "Race", back=True, pos=(0, -300))])
P["REDUCE_VITALITYS_SCREEN"] = ("hud", [], [T("Cost", "-1", pos=(100, 400), size=(200, 80))])
P["GIFT_CODE_EXCEPTION_SCREEN"] = ("popup", [], [T("Title", "Gift code"), T("Message", ""),
                                                 B("GIFTCODE_EXCEPTION_CLOSE", "OK", back=True)])
P["REBIRTH_SCREEN"] = ("popup", [], [T("Title", "Keep going?"), T("Cost", ""), B("REBIRTH_CONFIRM", "Revive"),
                                     B("REBIRTH_SCREENT_CLOSE", "No thanks", back=True)])
P["INFINITE_LEADER_BOARD_SCREEN"] = ("full", ["cInfiniteLeaderboardScreen"], [T("Title", "Speed league", pos=(0, 440)),
                                                                             {"scroll": "Standings"}])
P["INFINITE_MODE_INTRODUCTION_SCREEN"] = ("popup", ["cInfiniteModeIntroductionScreen"], [T("Title", "Speed mode"), T("Rules", "Go as far as you can!")])
P["SCHOOL_OPEN_NOTICE_SCREEN"] = ("popup", ["cSchoolOpenNoticeScreen"], [T("Title", "School opening"),
                                                                        B("SCHOOLOPEN_ANSWER_CLOSEDIALOG", "Leave quiz"),
                                                                        B("SCHOOLOPEN_CLOSEDIALOG", "Close", back=True)])
P["ORIGINAL_INTERSTITIAL_AD_SCREEN"] = ("popup", [], [IMG("Advert", "native_ad", size=(900, 600)),
                                                      B("INTERSTITIAL_AD_CLOSE", "X", back=True, pos=(500, 330), size=(100, 100))])
P["SELVA_PRINCESS_CHEST_SCREEN"] = ("popup", ["cNewRolesChestScreen"], [T("Title", "New character"),
                                                                       B("NEWROLES_SCREEN_GOTOBUY", "See"),
                                                                       B("NEWROLES_SCREEN_CLOSE", "Close", back=True)])
P["WATCH_VIDEO_AD_SCREEN"] = ("popup", [], [T("Title", "Watch a video"), B("TESSAR_VIDEO_MAIN_DIRECTWATCH", "Watch"),
                                            B("TESSAR_VIDEO_MAIN_CLOSE", "Close", back=True)])
P["TAVI_IRON_CHEST_SCREEN"] = ("popup", [], [T("Title", "New character"), B("NEWROLES_IRENTAVI_SCREEN_GOTOBUY", "See"),
                                             B("NEWROLES_IRENTAVI_SCREEN_CLOSE", "Close", back=True)])
P["LOGIN_SUMMER_GIFT_SCREEN"] = ("popup", [], [T("Title", "Summer gift"), B("TESSAR_LOGIN_SUMMER_GIFT_BUTTON", "Collect"),
                                               B("TESSAR_LOGIN_SUMMER_GIFT_LEAVE", "Close", back=True)])
P["CLEAR_USER_DATA_FIRST_SCREEN"] = ("popup", ["cClearUserDataFirstScreen"], [
    T("Title", "Delete your data?"), B("TESSAR_GOTO_CLEAR_USERDATA_2", "Delete"),
    B("TESSAR_CLOSE_CLEAR_USERDATA_1", "Cancel", back=True)])
P["CLEAR_USER_DATA_SECOND_SCREEN"] = ("popup", ["cClearUserDataSecondScreen"], [
    T("Title", "This cannot be undone"), B("TESSAR_CONFIRM_CLEAR_USERDATA_2", "Delete"),
    B("TESSAR_CLOSE_CLEAR_USERDATA_2", "Cancel", back=True)])
P["CLEAR_USER_DATA_ERROR_SCREEN"] = ("popup", [], [T("Title", "Something went wrong"),
                                                   B("TESSAR_ERROR_CLEAR_USERDATA", "Quit")])
P["AGE_REMINDER_SCREEN"] = ("popup", [], [T("Title", "Age rating 12+"), T("Body", ""),
                                          B("TESSAR_AGE_REMINDER_CONFIRM", "OK"),
                                          B("TESSAR_AGE_REMINDER_CLOSE", "X", back=True, size=(100, 100))])
P["GENERIC_POPUP_SCREEN"] = ("popup", [], [T("Title", "")])
P["GENERIC_CURRENCY_SCREEN"] = ("hud", [], [T("Coins", "0", "OVERALL_COINS", manager=True, pos=(400, 460)),
                                            T("Gems", "0", "OVERALL_GEMS", manager=True, pos=(700, 460))])
P["GENERIC_HUD_BOTTOM_LEFT_SCREEN"] = ("hud", [], [T("Label", "", pos=(-700, -440))])
P["GENERIC_HUD_BOTTOM_RIGHT_SCREEN"] = ("hud", [], [T("Label", "", pos=(700, -440))])

# Draw order: first drawn first. Base screens, then the screens over them, the popups, the
# race curtains and transitions, and the overlays on top.
DRAW_ORDER = """
GENERIC_FULL_SCREEN_LAYOUT GENERIC_TITLE_SCREEN TITLE_SCREEN TITLE_FTUE_SCREEN GAMEPLAY_SCREEN COUNTDOWN_SCREEN
REDUCE_VITALITYS_SCREEN GENERIC_HUD_BOTTOM_LEFT_SCREEN GENERIC_HUD_BOTTOM_RIGHT_SCREEN RACE_FINISH_SCREEN
GENERIC_RESULTS_SCREEN RESULTS_SCREEN LEADER_BOARD_SCREEN INFINITE_LEADER_BOARD_SCREEN CHEST_REWARD_SCREEN
CHESTS_SCREEN BUILD_SCREEN JETSKI_SELECT_SCREEN JETSKI_CUSTOMIZATION_SCREEN CHARACTER_SELECT_SCREEN
CHARACTER_WON_SCREEN GENERIC_SELECT_EQUIP_SCREEN GENERIC_ITEM_SCREEN LOCKER_SCREEN GENERIC_LOCKER_SCREEN
SHOP_SCREEN SETTINGS_SCREEN GENERIC_SETTINGS_SCREEN CREDITS_SCREEN GENERIC_CREDITS_SCREEN AGE_GATE_SCREEN
ENVIRONMENT_UNLOCK_SCREEN GENERIC_CURRENCY_SCREEN BOSS_BAR_SCREEN BOSS_BAR_POP_UP_SCREEN
FRESHMAN_SCREEN NATIONALDAY_CHEST_SCREEN CHRISTMAS_CHEST_SCREEN NEW_YEAR_BORUN_CHEST_SCREEN
NEW_YEAR_JETSKI_CHEST_SCREEN SELVA_PRINCESS_CHEST_SCREEN TAVI_IRON_CHEST_SCREEN LOGIN_SUMMER_GIFT_SCREEN
SCHOOL_OPEN_NOTICE_SCREEN WATCH_VIDEO_AD_SCREEN DAILY_BONUS_SCREEN WHATS_NEW_SCREEN NEWS_SCREEN FREE_GIFT_SCREEN
DISABLE_ADS_SCREEN RACE_TYPE_POP_UP_SCREEN RACE_TYPE_ANNOUNCEMENT_SCREEN INFINITE_MODE_INTRODUCTION_SCREEN
UPGRADE_PROMPT_POPUP_SCREEN BUILD_FTUE_POPUP_SCREEN CHEST_FTUE_POPUP_SCREEN TITLE_FTUE_POPUP_SCREEN
JETSKI_FTUE_POPUP_SCREEN LOCKED_ENVIRONMENT_SCREEN JETSKI_POPUP_SCREEN CHEST_POPUP_SCREEN RATE_ME_SCREEN
ALLOW_NOTIFICATIONS_SCREEN NOT_ENOUGH_COINS_SCREEN NOT_ENOUGH_SPANNERS_SCREEN NOT_ENOUGH_VITALITYS_SCREEN
NOT_ENOUGH_GEMS_SCREEN GEMS_PURCHASE_SCREEN COINS_PURCHASE_SCREEN GENERIC_POPUP_SCREEN CONTINUE_SCREEN RETRY_SCREEN
REBIRTH_SCREEN PAUSE_SCREEN NAME_ENTRY_POPUP_SCREEN COUPON_ENTRY_POPUP_SCREEN COUNTRY_SETTINGS_SCREEN
PRIVACY_SETTINGS_SCREEN E_PRIVACY_SCREEN PRIVO_SCREEN G_D_P_R_SETTINGS_SCREEN GIFT_CODE_EXCEPTION_SCREEN
CLEAR_USER_DATA_FIRST_SCREEN CLEAR_USER_DATA_SECOND_SCREEN CLEAR_USER_DATA_ERROR_SCREEN RESTORE_SAVE_SCREEN
ORIGINAL_INTERSTITIAL_AD_SCREEN QUIT_SCREEN AGE_REMINDER_SCREEN CELEBRATION_SCREEN RACEENTRY_SCREEN
BOSSRACEENTRY_SCREEN TITLE_TRANSITION_SCREEN TITLE_TRANSITION_REVERSE_SCREEN GENERIC_TRANSITION_SCREEN
TRANSITION_SCREEN CREATE_CLOUD_SAVE_DATA_SCREEN START_NEW_GAME_SCREEN INTERNET_CONNECTION_SCREEN
PICKUP_OVERLAY_SCREEN UPDATE_BANNER_SCREEN COUPON_CONVERSION_SCREEN VIDEO_LOADING_SCREEN PURCHASE_STARTING_SCREEN
GAMEPLAY_DEBUG_SCREEN FRAMERATE_OVERLAY_SCREEN DEBUG_SCREEN""".split()


def template_name(page):
    base = page[:-len("_SCREEN")] if page.endswith("_SCREEN") else page
    parts = base.split("_")
    out, letters = [], ""
    for p in parts:  # G_D_P_R -> GDPR
        if len(p) == 1:
            letters += p
            continue
        if letters:
            out.append(letters)
            letters = ""
        out.append(p.capitalize())
    if letters:
        out.append(letters)
    return "".join(out) + "Page"


def rect(pos=None, size=None, anchors=None):
    f = {}
    if anchors:
        f["anchors"] = anchors
    if pos is not None:
        f["anchoredPosition"] = list(pos)
    if size is not None:
        f["sizeDelta"] = list(size)
    return {"type": "RectTransform", "fields": f}


def camel(name):
    return "".join(w.capitalize() for w in name.lower().split("_"))


class Placer:
    """Places elements without an explicit position in a grid from the centre down."""

    def __init__(self, popup):
        self.i = 0
        self.popup = popup

    def next(self, size):
        cols = 3 if self.popup else 4
        col, row = self.i % cols, self.i // cols
        self.i += 1
        x = (col - (cols - 1) / 2) * (280 if self.popup else 330)
        y = (60 if self.popup else 160) - row * 130
        return (x, y)


def build_button(e, placer, page):
    pos = e["pos"] if e["pos"] is not None else placer.next(e["size"])
    node = {
        "name": camel(e["button"]) + "Button",
        "components": [
            rect(pos, e["size"]),
            {"type": "Image", "fields": {"sprite": "button_" + e["button"].lower()}},
            {"type": "Button"},
            {"type": "cButton", "fields": {"m_Button": e["button"], "m_bAccessButtonGlobally": True,
                                           "m_RespondToBackButton": e["back"]}},
        ],
    }
    if e["text"]:
        node["children"] = [{"name": "Label", "components": [
            rect(anchors="stretch", size=(0, 0)),
            {"type": "Text", "fields": {"text": e["text"], "fontSize": 32, "alignment": "MidlineCenter",
                                        "raycastTarget": False}}]}]
    if e.get("kids"):
        node.setdefault("children", []).extend(e["kids"])
    return node


def build_text(e, placer):
    pos = e["pos"] if e["pos"] is not None else placer.next(e["size"])
    comps = [rect(pos, e["size"]),
             {"type": "Text", "fields": {"text": e["text"], "fontSize": e["font"], "alignment": "MidlineCenter",
                                         "raycastTarget": False}}]
    if e["updater"]:
        comps.append({"type": "cTextUpdater", "fields": {"m_TextType": e["updater"], "m_bAccesFromManager": e["manager"],
                                                         "m_bUpdateEnabled": e["everyFrame"],
                                                         "m_bRefreshOnPageTransition": True}})
    return {"name": e["textName"], "components": comps}


def build_bar(e, placer):
    pos = e["pos"] if e["pos"] is not None else placer.next((e["full"], 40))
    fill = {"name": "Fill", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                             "sizeDelta": [e["full"], 40]}},
        {"type": "Image", "fields": {"sprite": "bar_fill", "raycastTarget": False}},
        {"type": "cProgressBar", "fields": dict({"m_EmptyWidth": e["empty"], "m_FullWidth": e["full"]},
                                                **({"m_ProgressText": "../" + e["label"]} if e["label"] else {}))}]}
    children = [fill]
    if e["label"]:
        children.append({"name": e["label"], "components": [
            rect(anchors="stretch", size=(0, 0)),
            {"type": "Text", "fields": {"text": "0/0", "fontSize": 28, "alignment": "MidlineCenter", "raycastTarget": False}}]})
    return {"name": e["bar"], "components": [rect(pos, (e["full"], 40)),
                                             {"type": "Image", "fields": {"sprite": "bar_back", "raycastTarget": False}}],
            "children": children}


def build_slider(e, placer):
    pos = e["pos"] if e["pos"] is not None else placer.next((500, 40))
    return {"name": e["slider"], "components": [
        rect(pos, (500, 60)), {"type": "Image", "fields": {"sprite": "slider_back"}},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "wholeNumbers": True, "fillRect": "Fill Area/Fill",
                                      "handleRect": "Handle Slide Area/Handle"}},
        {"type": "cSlider", "fields": {"m_Slider": e["id"], "m_bAccessSliderGlobally": True}}],
        "children": [
            {"name": "Fill Area", "components": [rect(anchors="stretch", size=(0, 0))],
             "children": [{"name": "Fill", "components": [rect(anchors="stretch", size=(0, 0)),
                                                          {"type": "Image", "fields": {"sprite": "slider_fill",
                                                                                       "raycastTarget": False}}]}]},
            {"name": "Handle Slide Area", "components": [rect(anchors="stretch", size=(0, 0))],
             "children": [{"name": "Handle", "components": [rect(size=(60, 60)),
                                                            {"type": "Image", "fields": {"sprite": "slider_handle"}}]}]}]}


def build_image(e, placer):
    pos = e["pos"] if e["pos"] is not None else (0, 0)
    return {"name": e["image"], "components": [rect(pos, e["size"]),
                                               {"type": "Image", "fields": {"sprite": e["sprite"],
                                                                            "raycastTarget": e["raycast"]}}]}


def build_row(row):
    """A settings row: its buttons side by side on a row background (the odd material to start)."""
    name, buttons = row
    width = 330
    kids = []
    for k, b in enumerate(buttons):
        b = dict(b, pos=((k - (len(buttons) - 1) / 2) * width, 0))
        kids.append(build_button(b, None, "SETTINGS_SCREEN"))
    return {"name": name, "components": [
        rect((0, 0), (0, 130)), {"type": "Image", "fields": {"sprite": "settings_row", "material": "SettingsPanelOdd"}},
        {"type": "LayoutElement", "fields": {"preferredHeight": 130}}], "children": kids}


def build_scroll(e):
    return {"name": e["scroll"], "components": [
        rect((0, -40), e.get("size", (1400, 760))), {"type": "Image", "fields": {"sprite": "list_back"}},
        {"type": "ScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport", "horizontal": False}}]
        + [{"type": t} for t in e.get("with", [])],
        "children": [{"name": "Viewport", "components": [rect(anchors="stretch", size=(0, 0))],
                      "children": [dict({"name": "Content", "components": [
                          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                               "sizeDelta": [0, 0]}},
                          {"type": "VerticalLayoutGroup", "fields": {"spacing": 8, "childControlWidth": True,
                                                                     "childForceExpandHeight": False}},
                          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]},
                          **({"children": [build_row(r) for r in e["rows"]]} if e.get("rows") else {}))]}]}


def build_page(index, page):
    kind, screens, elements = P.get(page, ("full", [], [T("Title", page.replace("_", " ").title())]))
    popup = kind == "popup"
    placer = Placer(popup)
    nodes = []
    for e in elements:
        if "button" in e:
            nodes.append(build_button(e, placer, page))
        elif "textName" in e:
            nodes.append(build_text(e, placer))
        elif "bar" in e:
            nodes.append(build_bar(e, placer))
        elif "slider" in e:
            nodes.append(build_slider(e, placer))
        elif "image" in e:
            nodes.append(build_image(e, placer))
        elif "scroll" in e:
            nodes.append(build_scroll(e))
        elif "nest" in e:
            nodes.append({"prefab": e["nest"]})
        elif "swipe" in e:
            nodes.append({"name": "SwipeArea", "components": [
                rect(anchors="stretch", size=(0, 0)),
                {"type": "Image", "fields": {"sprite": "", "color": [1, 1, 1, 0]}},
                {"type": "cSwipeTarget"}]})
    content_children = []
    if kind == "full":
        content_children.append({"name": "Background", "components": [
            rect(anchors="stretch", size=(0, 0)),
            {"type": "Image", "fields": {"sprite": "bg_" + template_name(page)[:-4].lower()}}]})
        content_children.append({"name": "SafeArea", "components": [
            rect(anchors="stretch", size=(0, 0)), {"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}],
            "children": nodes})
    elif popup:
        content_children.append({"name": "Dimmer", "components": [
            rect(anchors="stretch", size=(0, 0)),
            {"type": "Image", "fields": {"sprite": "dimmer", "color": [0, 0, 0, 0.6]}}]})
        content_children.append({"name": "Panel", "components": [
            rect((0, 0), (1100, 760)), {"type": "Image", "fields": {"sprite": "popup_panel"}}],
            "children": nodes})
    elif kind == "hud":
        content_children.append({"name": "SafeArea", "components": [
            rect(anchors="stretch", size=(0, 0)), {"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}],
            "children": nodes})
    else:  # overlay, transition
        content_children.extend(nodes)
    content_components = [rect(anchors="stretch", size=(0, 0)),
                          {"type": "Canvas", "fields": {"overrideSorting": True}},
                          {"type": "CanvasGroup", "fields": {"blocksRaycasts": kind not in ("overlay",) or any(
                              ("button" in e) or e.get("raycast") for e in elements)}}]
    # Markers without registration (cPauseScreen) are always there.
    content_components += [{"type": s} for s in screens if SCREENS_ON_PAGES or s in MARKERS or s in ON_CONTENT]
    return {
        "name": template_name(page),
        "layer": "UI",
        "components": [
            rect(anchors="stretch", size=(0, 0)),
            {"type": "cPage", "fields": {"m_Page": page, "m_AnimatorController": KINDS[kind]}},
        ],
        "children": [{"name": "Content", "components": content_components, "children": content_children}],
    }


def dump_node(node, indent=0):
    """One object per block, each component on one line."""
    pad = "  " * indent
    lines = [pad + "{"]
    items = []
    for key in ("prefab", "name", "layer", "active"):
        if key in node:
            items.append(pad + "  " + json.dumps(key) + ": " + json.dumps(node[key]))
    if "components" in node:
        comps = [pad + "    " + json.dumps(c, separators=(", ", ": ")) for c in node["components"]]
        items.append(pad + '  "components": [\n' + ",\n".join(comps) + "\n" + pad + "  ]")
    if node.get("children"):
        kids = [dump_node(c, indent + 2) for c in node["children"]]
        items.append(pad + '  "children": [\n' + ",\n".join(kids) + "\n" + pad + "  ]")
    lines.append(",\n".join(items))
    lines.append(pad + "}")
    return "\n".join(lines)


def main():
    os.makedirs(OUT, exist_ok=True)
    assert sorted(DRAW_ORDER) == sorted(PAGES[1:]), set(PAGES[1:]) ^ set(DRAW_ORDER)
    for name in P:
        assert name in PAGES, name
    written = set()
    for i, page in enumerate(PAGES):
        if i == 0:
            continue
        if page in HAND_AUTHORED:
            written.add(template_name(page) + ".json")
            continue
        doc = build_page(i, page)
        path = os.path.join(OUT, template_name(page) + ".json")
        text = dump_node(doc)
        assert json.loads(text) == doc
        with open(path, "w") as f:
            f.write(text + "\n")
        written.add(os.path.basename(path))
    order = [{"m_Type": p, "m_Prefab": "Pages/" + template_name(p)} for p in DRAW_ORDER]
    with open(os.path.join(OUT, "DrawOrder.json"), "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(o) for o in order) + "\n]\n")
    stale = [n for n in os.listdir(OUT) if n.endswith("Page.json") and n not in written]
    for n in stale:
        os.remove(os.path.join(OUT, n))
    print(f"{len(written)} page templates and the draw order written to {OUT}")


if __name__ == "__main__":
    sys.exit(main())
