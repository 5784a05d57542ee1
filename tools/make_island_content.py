#!/usr/bin/env python3
"""Writes the five home island templates under assets/:
  Houses/<Island>_Home.json   cIsland with its holders, the league trophy and the ten stages
                              (House/House_1..5, Props/Props_1..5), each a cIslandUpgradeStage
                              with its clip player: the build clip (the default clip, whose
                              events SetCharacterBuildAnim move the building character and end
                              with BUILD_FINISHED) and, for some, a loop clip.
The game checks them when an island is created (cIslandContentValidator) and
tests/progression/islands reads them. Run from the repository root:
python3 tools/make_island_content.py
"""
from make_character_content import node, renderer
from make_presentation_content import write

# eIsland order: the enumeration name and the template's name.
ISLANDS = [("RUKO", "Ruko"), ("SELVA", "Selva"), ("BORUN", "Borun"), ("PIMLO", "Pimlo"), ("TAVI", "Tavi")]
TRACKS = ["House", "Props"]
STAGES = 5

# cIslandUpgradeStage::eEventType
BUILD_LEFT, BUILD_CENTRE, BUILD_RIGHT, BUILD_FINISHED = range(4)


def event(time, kind):
    return {"time": round(time, 3), "function": "SetCharacterBuildAnim", "int": kind}


def build_clip(name, level, island):
    """The build clip of a stage: the character hammers from side to side (the order varies by
    stage) and the clip ends with BUILD_FINISHED a tenth of a second before its end."""
    length = 2.5 + 0.25 * level
    order = [[BUILD_LEFT, BUILD_CENTRE, BUILD_RIGHT], [BUILD_RIGHT, BUILD_CENTRE, BUILD_LEFT],
             [BUILD_CENTRE, BUILD_LEFT, BUILD_RIGHT]][(level + island) % 3]
    step = (length - 0.1) / len(order)
    events = [event(i * step, kind) for i, kind in enumerate(order)] + [event(length - 0.1, BUILD_FINISHED)]
    return {"name": name, "length": length, "wrapMode": "Once", "events": events}


def stage(island_index, island, track, level):
    name = "%s_%d" % (track, level + 1)
    clips = [build_clip(name + "_Build", level, island_index)]
    loop = ""
    # The finished house's chimney smoke and the props' flags and windmills loop once shown.
    if (track == "House" and level >= 3) or (track == "Props" and level % 2 == 1):
        loop = name + "_Loop"
        clips.append({"name": loop, "length": 2.0, "wrapMode": "Loop"})
    x = (-6 + 3 * level) if track == "House" else (-5 + 2.5 * level)
    z = 2.0 if track == "House" else -3.0
    return node(name, [
        {"type": "Animation", "fields": {"playAutomatically": False, "clip": name + "_Build", "clips": clips}},
        {"type": "cIslandUpgradeStage", "fields": {"m_CharacterHolder": "CharacterHolder", "m_Animation": ".",
                                                   "m_LoopedAnimation": loop}},
    ], [
        node("Mesh", [renderer("Islands/%s_%s" % (island, name))]),
        node("CharacterHolder", position=[1.2, 0, -1.0]),
    ], position=[x, 0, z], active=level == 0)


def island(index, island, template):
    fields = {
        "m_HouseStage": ["House/House_%d" % (i + 1) for i in range(STAGES)],
        "m_PropsStage": ["Props/Props_%d" % (i + 1) for i in range(STAGES)],
        "m_IslandType": island,
        "m_CharacterHolder": "CharacterHolder", "m_JetskiHolder": "JetskiHolder",
        "m_CameraHolder": "CameraHolder", "m_RopeHolder": "RopeHolder",
        "m_LeaderboardTrophy": "LeaderboardTrophy",
    }
    children = [
        node("Ground", [renderer("Islands/%s_Ground" % island)]),
        node("CharacterHolder", position=[-3.2, 0.6, -6.8]),
        # The jetski's pose on the island comes from the catalogue (m_JetskiIslandPosition).
        node("JetskiHolder", position=[-4.84, 0.28, -7.79]),
        node("CameraHolder", position=[0, 4.5, -16]),
        node("RopeHolder", [renderer("Islands/Rope")], position=[-4.2, 0.3, -7.3]),
        node("LeaderboardTrophy", [renderer("Islands/LeaderboardTrophy")], position=[2.5, 0.5, -6.5], active=False),
    ]
    for track in TRACKS:
        children.append(node(track, [], [stage(index, island, track, level) for level in range(STAGES)]))
    return node(template + "_Home", [{"type": "cIsland", "fields": fields}], children)


def main():
    for index, (island_name, template) in enumerate(ISLANDS):
        write("Houses/%s_Home.json" % template, island(index, island_name, template))


if __name__ == "__main__":
    main()
