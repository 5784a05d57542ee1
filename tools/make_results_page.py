#!/usr/bin/env python3
"""Writes the race results page (assets/Pages/ResultsPage.json) with its screen component
cResultsScreen on the content, the two infinite-mode templates it makes on first use
(assets/Tessar/Prefabs/InfiniteScore.json and CoinMultiple.json) and the results animator of
the character models (assets/Animators/CharacterResults.json).

The count-up windows, the chest flights' timings and curves and the layout are set here; the
game reads them from the page. Run from the repository root: python3 tools/make_results_page.py
"""
from page_nodes import animation, button, curve, image, node, pointer, rect, text, write


def ease(v0, v1):
    return curve((0, v0, 0, 0), (1, v1, 0, 0))


def bump(peak):
    return curve((0, 0, 0, 0), (0.5, peak, 0, 0), (1, 0, 0, 0))


def canvas_group(alpha=1):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha, "blocksRaycasts": True}}


def marker(name, sprite, pos=(120, 40)):
    return node(name, [image(sprite)], active=False, pos=pos, size=(60, 60))


RESULTS = {
    "m_CoinsText": "SafeArea/CoinPanel/CoinsText",
    "m_RaceChestProgressText": "SafeArea/FlagPanel/RaceChestProgressText",
    "m_RaceChestFlagImage": "SafeArea/FlagPanel/RaceChestFlag",
    "m_ProgressBar": "SafeArea/FlagPanel/RaceChestFlag/FlagsBar/Fill",
    "m_ScoreAnimatingCurve": ease(0, 1),
    "m_CharacterHolder": "SafeArea/CharacterHolder",
    "m_fCoinsStart": 0.5, "m_fCoinsEnd": 1.5, "m_fFlagsStart": 0.75, "m_fFlagsDuration": 1.0,
    "m_ChestButton": "SafeArea/ButtonRow/ResultsChestsEnterButton",
    "m_ChestButtonComponent": "SafeArea/ButtonRow/ResultsChestsEnterButton",
    "m_ChestButton_CTA": "SafeArea/ButtonRow/ResultsChestsEnterButton/CTA",
    "m_ChestButton_MaxCTA": "SafeArea/ButtonRow/ResultsChestsEnterButton/MaxCTA",
    "m_ChestFTUEPointer": "SafeArea/ButtonRow/ResultsChestsEnterButton/FTUEPointer",
    "m_BuildFTUEPointer": "SafeArea/ButtonRow/ResultsBuildEnterButton/FTUEPointer",
    "m_JetskiFTUEPointer": "SafeArea/ButtonRow/ResultsToJetskiUpgradesEnterButton/FTUEPointer",
    "m_BuildButton": "SafeArea/ButtonRow/ResultsBuildEnterButton",
    "m_BuildButtonComponent": "SafeArea/ButtonRow/ResultsBuildEnterButton",
    "m_BuildButton_CTA": "SafeArea/ButtonRow/ResultsBuildEnterButton/CTA",
    "m_JetskiButton": "SafeArea/ButtonRow/ResultsToJetskiUpgradesEnterButton",
    "m_JetskiButtonComponent": "SafeArea/ButtonRow/ResultsToJetskiUpgradesEnterButton",
    "m_JetskiButton_CTA": "SafeArea/ButtonRow/ResultsToJetskiUpgradesEnterButton/CTA",
    "m_JetskiButton_NewCTA": "SafeArea/ButtonRow/ResultsToJetskiUpgradesEnterButton/NewCTA",
    "m_PlayButton": "SafeArea/GameResultsPlayButton",
    "m_ContinueButton": "SafeArea/ResultsContinueButton",
    "m_RetryButton": "SafeArea/ResultsRetryButton",
    "m_CloseButton": "SafeArea/ResultsCloseButton",
    "m_BossFace": "SafeArea/ResultsRetryButton/BossFace",
    "m_Coin": "SafeArea/CoinPanel/CoinIcon",
    "m_fCoinEffectScale": 1.2, "m_fCoinEffectFrequency": 0.1, "m_CoinEffectCurve": bump(1),
    "m_FirstPlaceEffect": "SafeArea/FirstPlaceEffect",
    "m_RaceTypeButton": "SafeArea/RaceType/RaceTypeButton",
    "m_RotatingChestHolder": "SafeArea/InitialChestHolder/RotatingChestHolder",
    "m_InitialChestHolder": "SafeArea/InitialChestHolder",
    "m_FinalChestHolder": "SafeArea/ButtonRow/ResultsChestsEnterButton/FinalChestHolder",
    "m_fChestStart": 0.15, "m_fChestEnd": 0.8,
    "m_ChestPositionXCurve": ease(0, 1), "m_ChestPositionYCurve": ease(0, 1),
    "m_ChestPositionYCurve_Addition": bump(160),
    "m_ChestScaleXCurve": ease(0, 1), "m_ChestScaleXCurve_Addition": bump(0.3),
    "m_ChestScaleYCurve": ease(0, 1), "m_ChestScaleYCurve_Addition": bump(0.3),
    "m_ChestScaleZCurve": ease(0, 1), "m_ChestScaleZCurve_Addition": bump(0.3),
    "m_RotatingRaceChestHolder": "SafeArea/FlagPanel/InitialRaceChestHolder/RotatingRaceChestHolder",
    "m_InitialRaceChestHolder": "SafeArea/FlagPanel/InitialRaceChestHolder",
    "m_RaceChestDuration": 1.0,
    "m_CoinHolderAnimation": "SafeArea/CoinPanel",
    "m_FlagHolderAnimation": "SafeArea/FlagPanel",
    "m_RaceChestFlagAnimation": "SafeArea/FlagPanel/RaceChestFlag",
    "m_ChestButtonAnimation": "SafeArea/ButtonRow/ResultsChestsEnterButton",
    "m_BuildButtonFTUEAnimation": "SafeArea/ButtonRow/ResultsBuildEnterButton",
    "m_HorizontalLayoutGroup": "SafeArea/ButtonRow",
    "m_Foreground": "Foreground",
    "waitTime": 1.0,
}


def results_page():
    coin_panel = node("CoinPanel", [canvas_group(0), animation(("ResultsCoins_In", 0.4))],
                      [node("CoinIcon", [image("icon_coin")], pos=(-160, 0), size=(90, 90)),
                       node("CoinsText", [text("0", 60)], pos=(60, 0), size=(320, 90))], pos=(-300, 160), size=(500, 110))
    flag_bar = node("FlagsBar", [image("bar_back")],
                    [node("Fill", [image("bar_fill"), {"type": "cProgressBar", "fields": {
                        "m_EmptyWidth": 0, "m_FullWidth": 400, "m_ProgressText": "../FlagsBarText"}}], size=(0, 40)),
                     node("FlagsBarText", [text("0/0", 28)], size=(400, 40))], pos=(240, 0), size=(400, 40))
    flag_panel = node("FlagPanel", [canvas_group(0), animation(("ResultsFlags_In", 0.4))],
                      [node("RaceChestFlag", [image("race_flag"), animation(("RaceChestFlag_Pulse", 0.3))], [flag_bar],
                            active=False, pos=(-200, 0), size=(90, 90)),
                       node("RaceChestProgressText", [text("", 28)], pos=(240, -60), size=(400, 50)),
                       node("InitialRaceChestHolder", [], [node("RotatingRaceChestHolder", [], size=(200, 200))],
                            pos=(0, 0), size=(200, 200))],
                      pos=(300, 160), size=(700, 110))
    chests = button("RESULTS_CHESTS_ENTER", "Chests", (-380, 0),
                    children=[marker("CTA", "cta_marker"), marker("MaxCTA", "cta_full", pos=(-120, 40)),
                              node("FinalChestHolder", [], size=(100, 100)), pointer("FTUEPointer")],
                    extra=[{"type": "Animator", "fields": {}}, animation(("ChestButton_Bounce", 0.3))])
    build = button("RESULTS_BUILD_ENTER", "Build", (0, 0),
                   children=[marker("CTA", "cta_marker"), pointer("FTUEPointer")],
                   extra=[{"type": "Animator", "fields": {}}, animation(("BuildButton_FTUE", 0.6))])
    jetski = button("RESULTS_TO_JETSKI_UPGRADES_ENTER", "Jetskis", (380, 0),
                    children=[marker("CTA", "cta_marker"), marker("NewCTA", "cta_new", pos=(-120, 40)), pointer("FTUEPointer")])
    row = node("ButtonRow", [{"type": "HorizontalLayoutGroup", "fields": {}}], [chests, build, jetski], pos=(-200, -220),
               size=(1200, 120))
    race_type = node("RaceType", [], [
        node("RaceTypeButton", [image("race_type_button"), {"type": "cRaceTypeButton", "fields": {}}],
             [node("Icon", [image("")], size=(90, 90))], active=False, size=(140, 140)),
        node("RaceTypeCountdown", [{"type": "cRaceTypeCountdown", "fields": {}}],
             [node("Icon", [image("")], pos=(-120, 0), size=(60, 60)),
              node("Lights", [], [node("Light%d" % i, [], [node("On", [image("light_on")], active=False, size=(30, 30)),
                                                           node("Off", [image("light_off")], size=(30, 30))],
                                       pos=(-40 + 40 * i, 0), size=(30, 30)) for i in range(3)], size=(200, 40))],
             active=False, pos=(0, -100), size=(300, 60))], pos=(700, 200), size=(300, 300))
    retry = button("RESULTS_RETRY", "Retry", (250, -380),
                   children=[node("BossFace", [image("")], pos=(-190, 0), size=(100, 100))])
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], [
        node("Title", [text("Results")], pos=(0, 440), size=(400, 80)),
        node("FirstPlaceEffect", [image("first_place_burst")], active=False, pos=(0, 300), size=(600, 300)),
        node("CharacterHolder", [], pos=(-600, 80), size=(300, 400)),
        coin_panel, flag_panel,
        node("Coins", [text("0"), {"type": "cTextUpdater", "fields": {
            "m_TextType": "OVERALL_COINS", "m_bAccesFromManager": True, "m_bUpdateEnabled": True,
            "m_bRefreshOnPageTransition": True}}], pos=(700, 460), size=(400, 80)),
        node("InitialChestHolder", [], [node("RotatingChestHolder", [], size=(200, 200))], pos=(0, 40), size=(200, 200)),
        row, race_type,
        button("GAME_RESULTS_PLAY", "Race again", (600, -380)), retry,
        button("RESULTS_CLOSE", "Close", (-800, 420), size=(160, 120), back=True),
        button("RESULTS_CONTINUE", "Continue", (-250, -380)),
        button("GAME_RESULT_SHARE", "Share", (600, -220))], stretch=True)
    frame = node("Frame", [], [node("Bottom", [], [node("Background_Spinner", [image("results_spinner")], size=(600, 600))],
                                    pos=(0, -300), size=(1920, 400))], stretch=True)
    content = node("Content", [{"type": "Canvas", "fields": {"overrideSorting": True}},
                               {"type": "CanvasGroup", "fields": {"blocksRaycasts": True}},
                               {"type": "cResultsScreen", "fields": RESULTS}],
                   [node("Background", [image("bg_results")], stretch=True), frame, safe,
                    node("Foreground", [image("ftue_dimmer", True)], active=False, stretch=True)], stretch=True)
    page = {"name": "ResultsPage", "layer": "UI",
            "components": [rect(stretch=True),
                           {"type": "cPage", "fields": {"m_Page": "RESULTS_SCREEN", "m_AnimatorController": "Animators/Page"}}],
            "children": [content]}
    return page


def infinite_score():
    return {"name": "InfiniteScore", "layer": "UI",
            "components": [rect(size=(600, 110)), image("infinite_score_panel")],
            "children": [node("GoldCount_Text", [text("得分: 0", 48)], stretch=True)]}


def coin_multiple():
    return {"name": "CoinMultiple", "layer": "UI", "components": [rect(size=(160, 100)), image("Tessar/Textures/x1")]}


def character_results_animator():
    triggers = ["LookDown", "Happy", "Sad", "Result_Screen_Ruko", "Result_Screen_Selva", "Result_Screen_Borun",
                "Result_Screen_Pimlo", "Result_Screen_Tavi"]
    return {"comment": "The results page's controller of the character models: the reactions and fidgets the page fires. "
                       "The models' clips are not drawn here, so one idle state holds them.",
            "parameters": {t: "Trigger" for t in triggers},
            "defaultState": "Idle", "states": [{"name": "Idle", "length": 0, "loop": True}], "transitions": []}


def main():
    write("Pages/ResultsPage.json", results_page())
    write("Tessar/Prefabs/InfiniteScore.json", infinite_score())
    write("Tessar/Prefabs/CoinMultiple.json", coin_multiple())
    write("Animators/CharacterResults.json", character_results_animator())


if __name__ == "__main__":
    main()
