#!/usr/bin/env python3
"""Writes the rider and jetski model templates under assets/:
  Characters/<CHARACTER>.json   the eight rider templates (cCharacter), in eCharacter order
  Characters/Props/*.json       the props a rider makes at its first activation: hammer (with its
                                particle effect), fly, crab, sticker and blob shadow
  Jetskis/Jetski_NN.json        the 28 jetski model templates (cJetski), NN = 01..28
  Animators/CharacterHome.json  the home island's controller of the riders
  Animators/CharacterSelect.json  the character carousel's controller of the riders
The game checks them at start (cCharacterContentValidator) and tests/progression/characters reads
them. Run from the repository root: python3 tools/make_character_content.py
"""
import os

from make_presentation_content import write


# eCharacter order: name, ability, store id stem (sold for real money), boots, helmet.
STORE = "com.brakken.aqua2."
CHARACTERS = [
    ("RUKO", "NONE", "", False, False),
    ("SELVA", "NONE", "", False, False),
    ("BORUN", "NONE", "", False, False),
    ("PIMLO", "NONE", "", False, False),
    ("TAVI", "NONE", "", False, True),
    ("BORUN_KUNG_FU", "BLACK_BELT", STORE + "unlock.kungfuborun.pack", False, False),
    ("SELVA_PRINCESS", "GOLD_CROWN", "", False, False),
    ("TAVI_IRON", "ROCKET_BOOTS", "", True, True),
]
PROPS = ["Hammer", "Fly", "Crab", "Sticker", "BlobShadow"]

# The effect slots' holders of a jetski model (cJetski's JETRACE_JETSKI_SLOTS, each slot's own
# holder) and its attachments' holders, with where they sit on the boat.
JETSKI_HOLDERS = [
    ("WakeHolder", [0, 0, -1.2]), ("StartLineHolder", [0, 0, -1.0]), ("LandHolder", [0, 0, 0]),
    ("SprayLeftHolder", [-0.5, 0, 0.6]), ("SprayRightHolder", [0.5, 0, 0.6]), ("SpeedboostHolder", [0, 0.3, -1.1]),
    ("CoinHolder", [0, 0.8, 0]), ("FinishLineHolder", [0, 1.2, 0]), ("SpawnHolder", [0, 0, 0]),
    ("DizzyHolder", [0, 2.0, 0]), ("TrampolineHolder", [0, 0, 0]), ("ShrinkHolder", [0, 0.5, 0]),
    ("GrowHolder", [0, 0.5, 0]), ("JousterHolder", [0, 0.8, 1.4]), ("GliderHolder", [0, 1.6, 0]),
    ("SubmarineHolder", [0, -0.2, 0]), ("MagnetHolder", [0, 1.0, 0]), ("AbilityHolder", [0, 0.4, -0.8]),
]


def node(name, components=(), children=(), position=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = position
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def renderer(material):
    return {"type": "MeshRenderer", "fields": {"m_Material": material}}


def character(name, ability, stem, boots, helmet):
    fields = {
        "m_Character": name, "m_Ability": ability, "m_PurchaseIDStem": stem,
        "m_RaceAnimator": "Animators/Racer", "m_HomeAnimator": "Animators/CharacterHome",
        "m_CharacterSelectAnimator": "Animators/CharacterSelect", "m_ResultsAnimator": "Animators/CharacterResults",
        "m_HammerHolder": "HammerHolder", "m_HammerPrefab": "Characters/Props/Hammer",
        "m_Icon": "CharacterIcons/" + name,
        "m_LeftEyeTarget": "Rig/LeftEyeTarget", "m_RightEyeTarget": "Rig/RightEyeTarget",
        "m_LeftTargetRenderer": "Head/LeftEye", "m_RightTargetRenderer": "Head/RightEye",
        "m_BodyRenderer": "Body", "m_HandsRenderer": "Hands",
        "m_FlyPrefab": "Characters/Props/Fly", "m_CrabPrefab": "Characters/Props/Crab",
        "m_StickerPrefab": "Characters/Props/Sticker", "m_BlobShadowPrefab": "Characters/Props/BlobShadow",
        "m_TitleCTATarget": "TitleCTATarget",
    }
    children = [
        node("Body", [renderer("Characters/%s_Body" % name)]),
        node("Hands", [renderer("Characters/%s_Hands" % name)]),
        # The eyes draw with copies of the shared eye material; the rig moves their targets.
        node("Head", [], [node("LeftEye", [renderer("Characters/Eye")], position=[-0.08, 1.55, 0.12]),
                          node("RightEye", [renderer("Characters/Eye")], position=[0.08, 1.55, 0.12])],
             position=[0, 0, 0]),
        node("Rig", [], [node("LeftEyeTarget", position=[0.0, 0.0, 0.5]), node("RightEyeTarget", position=[0.0, 0.0, 0.5])]),
        node("HammerHolder", position=[0.35, 0.9, 0.1], active=False),
        node("TitleCTATarget", position=[0, 2.2, 0]),
    ]
    if helmet:
        fields["m_HelmetRenderer"] = "Helmet"
        children.insert(2, node("Helmet", [renderer("Characters/%s_Helmet" % name)]))
    if boots:
        fields["m_LeftBoot"] = "LeftBoot"
        fields["m_RightBoot"] = "RightBoot"
        children += [node("LeftBoot", position=[-0.15, 0.05, 0]), node("RightBoot", position=[0.15, 0.05, 0])]
    return node(name, [{"type": "Animator", "fields": {"controller": "Animators/CharacterHome"}},
                       {"type": "cCharacter", "fields": fields}, {"type": "cSoundEvents"}], children)


def particle(loop):
    return {"type": "ParticleSystem", "fields": {"m_bLoop": loop, "m_fDuration": 1.0, "m_fStartLifetime": 0.6,
                                                 "m_ScalingMode": "Local", "m_StartColor": [1, 1, 1, 1], "m_bEmission": True}}


def props():
    return {
        "Hammer": node("Hammer", [renderer("Characters/Props/Hammer")], [node("HammerFX", [particle(True)], position=[0, 0.3, 0])],
                       position=[0, 0, 0]),
        "Fly": node("Fly", [renderer("Characters/Props/Fly"), particle(True)], position=[0.2, 2.0, 0.3]),
        "Crab": node("Crab", [renderer("Characters/Props/Crab")], position=[0.6, 0, 0.4]),
        "Sticker": node("Sticker", [renderer("Characters/Props/Sticker")], position=[0, 1.2, 0.25]),
        "BlobShadow": node("BlobShadow", [renderer("Characters/Props/BlobShadow")], position=[0, 0.02, 0]),
    }


def jetski(n):
    name = "Jetski_%02d" % n
    children = [node("Boat", [renderer("Jetskis/" + name)]), node("CharacterHolder", position=[0, 0.55, -0.2])]
    children += [node(h, position=p) for h, p in JETSKI_HOLDERS]
    return node(name, [{"type": "Animator", "fields": {}}, {"type": "cJetski"}], children)


def home_animator():
    """The home island's controller of the riders. The island reads Fidget_Count, Fidget_Time_Min
    and Fidget_Time_Max when it takes the rider, fires the entries, the fidgets (Fidget_Blend picks
    one; 6 summons the fly, 7 the crab) and the call to action's fidget. A stage's build clip fires
    Build_Left, Build_Centre and Build_Right (hammering, the hammer effect on) and Build_Idle when
    the stage is built; Build_Idle ends in Build_Complete, which lets the build page stay or go
    (cBuildAnimationComplete) and puts the rider back on the island (cAttachToIsland)."""
    trigger = lambda name: [{"parameter": name, "mode": "If"}]
    hammer = [{"name": "cBuildAnimatorCallbacks", "fields": {"m_bActivateHammerFX": True}}]
    states = [{"name": "Idle", "length": 2.0, "loop": True},
              {"name": "Enter_Left", "length": 1.0}, {"name": "Enter_Right", "length": 1.0},
              {"name": "Fidget", "length": 2.0}, {"name": "CTA_Fidget", "length": 2.0},
              {"name": "CTA_Fidget_End", "length": 0.8}]
    states += [{"name": name, "length": 0.8, "loop": True, "behaviours": hammer}
               for name in ("Build_Left", "Build_Centre", "Build_Right")]
    states += [{"name": "Build_Idle", "length": 1.0},
               {"name": "Build_Complete", "length": 0.1,
                "behaviours": ["cBuildAnimationComplete", {"name": "cAttachToIsland", "fields": {"m_bForce": False}}]}]
    transitions = [{"from": "Idle", "to": "Enter_Left", "conditions": trigger("Transition_Left")},
                   {"from": "Idle", "to": "Enter_Right", "conditions": trigger("Transition_Right")},
                   {"from": "Idle", "to": "Fidget", "conditions": trigger("Fidget")},
                   {"from": "Idle", "to": "CTA_Fidget", "conditions": trigger("CTA_Fidget")},
                   {"from": "CTA_Fidget", "to": "CTA_Fidget_End", "conditions": trigger("CTA_Fidget_End")}]
    transitions += [{"from": "Any", "to": name, "conditions": trigger(name)}
                    for name in ("Build_Left", "Build_Centre", "Build_Right", "Build_Idle")]
    transitions += [{"from": name, "to": "Idle", "exitTime": 1.0}
                    for name in ("Enter_Left", "Enter_Right", "Fidget", "CTA_Fidget", "CTA_Fidget_End", "Build_Complete")]
    transitions.append({"from": "Build_Idle", "to": "Build_Complete", "exitTime": 1.0})
    parameters = {name: "Trigger" for name in ("Transition_Left", "Transition_Right", "Fidget", "CTA_Fidget",
                                                 "CTA_Fidget_End", "Build_Left", "Build_Centre", "Build_Right",
                                                 "Build_Idle")}
    parameters.update({"Fidget_Blend": {"type": "Float", "default": 0},
                       "Fidget_Count": {"type": "Int", "default": 8},
                       "Fidget_Time_Min": {"type": "Float", "default": 6},
                       "Fidget_Time_Max": {"type": "Float", "default": 12}})
    return {"comment": home_animator.__doc__.replace("\n    ", " ").strip(), "parameters": parameters,
            "defaultState": "Idle", "states": states, "transitions": transitions}


def select_animator():
    return {"comment": "The character carousel's controller of the riders: \"Select_Me\" as a rider comes into the "
                       "spotlight, \"Selected\" as a won or unlocked rider is shown, \"Fidget\" every 10 to 20 s.",
            "parameters": {"Select_Me": "Trigger", "Selected": "Trigger", "Fidget": "Trigger"},
            "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 0, "loop": True}, {"name": "Spotlight", "length": 1.2},
                       {"name": "Unlocked", "length": 2.0}, {"name": "Fidget", "length": 1.5}],
            "transitions": [{"from": "Any", "to": "Spotlight", "conditions": [{"parameter": "Select_Me", "mode": "If"}]},
                            {"from": "Any", "to": "Unlocked", "conditions": [{"parameter": "Selected", "mode": "If"}]},
                            {"from": "Any", "to": "Fidget", "conditions": [{"parameter": "Fidget", "mode": "If"}]},
                            {"from": "Spotlight", "to": "Idle", "exitTime": 1.0},
                            {"from": "Unlocked", "to": "Idle", "exitTime": 1.0},
                            {"from": "Fidget", "to": "Idle", "exitTime": 1.0}]}


def main():
    for entry in CHARACTERS:
        write("Characters/%s.json" % entry[0], character(*entry))
    for name, doc in props().items():
        write("Characters/Props/%s.json" % name, doc)
    for n in range(1, 29):
        write("Jetskis/Jetski_%02d.json" % n, jetski(n))
    write("Animators/CharacterHome.json", home_animator())
    write("Animators/CharacterSelect.json", select_animator())


if __name__ == "__main__":
    main()
