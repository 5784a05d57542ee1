#!/usr/bin/env python3
"""Writes the two leaderboard pages with their screens on the content: the island league's
(assets/Pages/LeaderBoardPage.json, cLeaderboardScreen with the trophy, its prize clip and the tap
that opens the leaderboard chest) and the infinite mode's (assets/Pages/InfiniteLeaderBoardPage.json,
cInfiniteLeaderboardScreen with the score texts, the last-place marker and the best-distance marker).

Both pages share the panel column: PANELS panels SPACING apart, the player's in the middle. The
panel speed grows with the number of places moved. Run from the repository root:
python3 tools/make_leaderboard_pages.py
"""
from page_nodes import curve, image, node, rect, text, write

PANELS = 7
PLAYER = PANELS // 2
SPACING = 100
PANEL_SIZE = (1000, 90)


def panel(i, with_score):
    name = "PlayerPanel" if i == PLAYER else "Panel%d" % i
    children = [node("Position", [text("0", 40)], pos=(-420, 0), size=(120, 80)),
                node("Name", [text("", 36)], pos=(-80, 0), size=(480, 80)),
                node("FlagHolder", [], [node("Flag", [image("")], size=(60, 40))], active=False, pos=(-300, 0),
                     size=(60, 40))]
    if with_score:
        children.append(node("Score", [text("0", 36)], pos=(330, 0), size=(240, 80)))
    comps = [image("leaderboard_panel_player" if i == PLAYER else "leaderboard_panel")]
    if i == PLAYER:
        comps.append({"type": "Animator", "fields": {}})
    return node(name, comps, children, pos=(0, SPACING * (PLAYER - i)), size=PANEL_SIZE)


def column(with_score):
    return node("Panels", [], [panel(i, with_score) for i in range(PANELS)], pos=(0, -40), size=(1000, PANELS * SPACING))


SPEED = curve((0, 200, 0, 0), (1, 300, 100, 100), (10, 1200, 100, 0), (100, 1500, 0, 0))
TROPHY = curve((0, 0, 0, 2), (0.6, 1, 0, 0))

SHARED = {
    "m_TitleText": "SafeArea/Title",
    "m_PanelHolder": "SafeArea/Panels",
    "m_PlayerPanelAnimator": "SafeArea/Panels/PlayerPanel",
    "m_Locked": "SafeArea/Locked",
    "m_LockedOverlay": "SafeArea/Locked/LockedOverlay",
    "m_MoveSpeedFromDistance": SPEED,
    "m_fInitialDelay": 2,
    "m_fPlayerPanelAnimateUpDelay": 0.5,
}


def locked():
    return node("Locked", [image("leaderboard_locked")], [node("LockedOverlay", [image("boss_defeated_overlay")], active=False,
                                                               stretch=True)], active=False, pos=(0, -40), size=(1000, 700))


def content(screen, fields, safe_children, extra=()):
    comps = [{"type": "Canvas", "fields": {"overrideSorting": True}},
             {"type": "CanvasGroup", "fields": {"blocksRaycasts": True}}] + list(extra) + [{"type": screen, "fields": fields}]
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {"m_HelperType": "ALL"}}], safe_children, stretch=True)
    return node("Content", comps, [node("Background", [image("bg_leaderboard")], stretch=True), safe], stretch=True)


def page(name, page_id, body):
    return {"name": name, "layer": "UI",
            "components": [rect(stretch=True),
                           {"type": "cPage", "fields": {"m_Page": page_id, "m_AnimatorController": "Animators/Page"}}],
            "children": [body]}


def leaderboard_page():
    fields = dict(SHARED, **{
        "m_PrizePanel": "SafeArea/PrizePanel",
        "m_PrizeAnimation": "",
        "m_PrizeTrophyHolder": "SafeArea/PrizePanel/TrophyHolder",
        "m_PrizeTrophyAwardedHolder": "SafeArea/TrophyAwardedHolder",
        "m_PrizeTrophy": "SafeArea/PrizePanel/TrophyHolder/Trophy",
        "m_PrizeTrophyLerpCurve": TROPHY,
        "m_CollectedTrophyHolder": "SafeArea/CollectedTrophy",
        "m_TapToContinue": "",
    })
    # The prize clip presents the trophy, then lets a tap lead on to the chest.
    prize = {"type": "Animation", "fields": {"playAutomatically": False, "clip": "LeaderBoardPrize", "clips": [
        {"name": "LeaderBoardPrize", "length": 1.5, "events": [{"time": 0.2, "function": "ReparentPrizeTrophyToCentre"},
                                                               {"time": 1.5, "function": "EnableTapToContinue"}]}]}}
    tap = {"type": "cLeaderboardTapToContinue", "fields": {}}
    fields["m_PrizeAnimation"] = "."
    fields["m_TapToContinue"] = "."
    children = [node("Title", [text("League")], pos=(0, 440), size=(600, 80)), column(False),
                node("PrizePanel", [image("leaderboard_prize_panel")],
                     [node("TrophyHolder", [], [node("Trophy", [image("trophy_platinum")], size=(160, 160))], size=(160, 160))],
                     pos=(700, 300), size=(300, 300)),
                node("CollectedTrophy", [image("trophy_collected")], active=False, pos=(700, 300), size=(200, 200)),
                node("TrophyAwardedHolder", [], size=(400, 400)),
                locked()]
    return page("LeaderBoardPage", "LEADER_BOARD_SCREEN", content("cLeaderboardScreen", fields, children, (prize, tap)))


def infinite_leaderboard_page():
    fields = dict(SHARED, **{"m_fInitialDelay": 0.1, "playerText100": "SafeArea/Panels/PlayerPanel/Text100",
                             "bestOfHistory": "SafeArea/BestOfHistory"})
    col = column(True)
    col["children"][PLAYER]["children"].append(node("Text100", [text("100+", 40)], active=False, pos=(-420, 0), size=(120, 80)))
    children = [node("Title", [text("排行榜")], pos=(0, 440), size=(600, 80)), col,
                node("BestOfHistory", [image("best_of_history")], active=False, size=(90, 60)), locked()]
    return page("InfiniteLeaderBoardPage", "INFINITE_LEADER_BOARD_SCREEN", content("cInfiniteLeaderboardScreen", fields, children))


def main():
    write("Pages/LeaderBoardPage.json", leaderboard_page())
    write("Pages/InfiniteLeaderBoardPage.json", infinite_leaderboard_page())


if __name__ == "__main__":
    main()
