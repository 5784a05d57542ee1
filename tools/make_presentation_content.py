#!/usr/bin/env python3
"""Writes the race presentation content under assets/: the camera rig and its modes, the effect
templates per island and the power-up attachments, the material lists and the animation picks.
Run from the repository root; the files are checked by the game's validators and tests."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ISLANDS = ["RUKO", "SELVA", "BORUN", "PIMLO", "TAVI"]


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def curve(*keys, pre="Clamp", post="Clamp"):
    return {"keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o} for t, v, i, o in keys],
            "preWrapMode": pre, "postWrapMode": post}


def linear(t0, v0, t1, v1):
    slope = (v1 - v0) / (t1 - t0)
    return curve((t0, v0, slope, slope), (t1, v1, slope, slope))


def ease(t0, v0, t1, v1):
    return curve((t0, v0, 0, 0), (t1, v1, 0, 0))


# ---------------------------------------------------------------- camera

def start_line(time, lift, back, pitch):
    return {"m_AnimationTime": time, "m_PositionX": ease(0, 0, time, 0), "m_PositionY": ease(0, lift, time, 0),
            "m_PositionZ": ease(0, -back, time, 0), "m_RotationX": ease(0, pitch, time, 0),
            "m_RotationY": ease(0, 0, time, 0), "m_RotationZ": ease(0, 0, time, 0)}


DEATH = {"m_AnimationTime": 2.0, "m_PositionX": ease(0, 0, 2, 0), "m_PositionY": ease(0, 0, 2, 2.5),
         "m_PositionZ": ease(0, 0, 2, -4), "m_RotationX": ease(0, 0, 2, 14), "m_RotationY": ease(0, 0, 2, 0),
         "m_RotationZ": curve((0, 0, 0, 0), (0.4, 4, 0, 0), (2, 0, 0, 0))}

MODES = [
    {"m_Name": "Standard", "m_CameraPositionOffset": [0, 3.2, -7.5], "m_CameraRotationOffset": [12, 0, 0], "m_FOV": 70,
     "m_iPhoneX_FOV_InGame": 75, "m_iPhoneX_FOV_Arcworld": 80, "m_FinishLineCameraPositionOffset": [0, 1.6, 5.5],
     "m_FinishLineCameraRotationOffset": [8, 180, 0], "m_FinishLineTransitionCurve": ease(0, 0, 1, 1),
     "m_RacingIntro_StartLineAnimation": start_line(4.0, 6, 10, 20), "m_StartLineAnimation": start_line(2.5, 3, 6, 10)},
    {"m_Name": "Low and wide", "m_CameraPositionOffset": [0, 2.4, -6.2], "m_CameraRotationOffset": [8, 0, 0], "m_FOV": 76,
     "m_iPhoneX_FOV_InGame": 80, "m_iPhoneX_FOV_Arcworld": 85, "m_FinishLineCameraPositionOffset": [0, 1.3, 4.8],
     "m_FinishLineCameraRotationOffset": [6, 180, 0], "m_FinishLineTransitionCurve": ease(0, 0, 1, 1),
     "m_RacingIntro_StartLineAnimation": start_line(4.0, 5, 9, 18), "m_StartLineAnimation": start_line(2.0, 2, 5, 8)},
]


def camera_rig():
    m = MODES[0]
    fields = {k: m[k] for k in m if k != "m_Name"}
    fields.update({"m_iPhoneX_FOV_Island": 80, "m_FinishLineOffsetTransitionTime": 3,
                   "m_RaceType_StartLineAnimation": start_line(3.0, 4, 8, 14), "m_DeathAnimation": DEATH,
                   "m_ResumeGameCameraCurve": ease(0, 1, 1, 0), "m_fResumeGameCameraTime": 1, "m_fLeaveTargetTime": 0.5,
                   "m_fAttachedPlayerMovementTime": 0.25})
    clips = [{"name": n, "length": 0.6, "events": [{"time": 0.6, "function": "AnimationComplete"}]}
             for n in ["TitleTransitionLeftIn", "TitleTransitionRightIn", "TitleTransitionLeftOut", "TitleTransitionRightOut"]]
    return {"name": "Camera", "components": [{"type": "cCamera", "fields": fields}], "children": [
        {"name": "MainCamera", "components": [
            {"type": "Camera", "fields": {"fieldOfView": 70, "cullingMask": -1 & ~((1 << 27) | (1 << 28))}},
            {"type": "CurvedWorldCamera", "fields": {"fieldOfView": 80}},
            {"type": "Animation", "enabled": False, "fields": {"clips": clips, "playAutomatically": False}},
            {"type": "cCameraAnimations"}],
         "children": [
             {"name": "Skybox", "components": [{"type": "MeshRenderer", "fields": {"m_Material": "Skybox_Ruko"}}]},
             {"name": "Environmentbase", "components": [{"type": "MeshRenderer", "enabled": False}]}]},
        {"name": "PhaseCamera", "components": [{"type": "Camera", "enabled": False, "fields": {"fieldOfView": 70}}]},
        {"name": "ArcworldController", "active": False,
         "components": [{"type": "CurvedWorldController", "fields": {"m_Bend": [-1.2, 0.4, 0], "m_Bias": [12, 12, 0]}}]},
    ]}


# ---------------------------------------------------------------- effects

def system(name, loop=True, duration=1.0, lifetime=1.0, scaling="Local", meshes=None, alpha=1.0, emission=True):
    fields = {"m_bLoop": loop, "m_fDuration": duration, "m_fStartLifetime": lifetime, "m_ScalingMode": scaling,
              "m_StartColor": [1, 1, 1, alpha], "m_bEmission": emission}
    if meshes:
        fields["m_Meshes"] = meshes
    return {"name": name, "components": [{"type": "ParticleSystem", "fields": fields}]}


def effect(kind, children, low_end=None, low_meshes=None):
    fields = {"m_Type": kind}
    if low_end:
        fields["m_DisabledOnLowEndDevices"] = low_end
    if low_meshes:
        fields["m_MeshDisabledOnLowEndDevices"] = low_meshes
    return {"name": kind, "components": [{"type": "cEffect", "fields": fields}], "children": children}


def looping(kind, parts=("Core", "Mist"), scaling="Local"):
    return effect(kind, [system(p, scaling=scaling) for p in parts], low_end=[parts[-1]] if len(parts) > 1 else None)


def burst(kind, parts=("Burst", "Sparks"), duration=0.6, lifetime=0.8):
    return effect(kind, [system(p, loop=False, duration=duration, lifetime=lifetime) for p in parts],
                  low_end=[parts[-1]] if len(parts) > 1 else None)


def destroy(kind, chunks):
    meshes = [f"{c}Chunk" for c in chunks]
    return effect(kind, [system("Chunks", loop=False, duration=0.5, lifetime=1.2, meshes=meshes), system("Splash", loop=False)],
                  low_meshes=meshes[1:])


def trail(kind):
    t = {"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {"widthMultiplier": 1.2}}]}
    return effect(kind, [t, dict(t, name="TrailHigh")])


SHARED = [
    burst("COIN_COLLECT", ("Sparkle", "Glint")),
    looping("JETSKI_WAKE", ("Foam", "Mist", "Ripples")), looping("JETSKI_SPRAY_LEFT", ("Spray", "Droplets")),
    looping("JETSKI_SPRAY_RIGHT", ("Spray", "Droplets")), burst("JETSKI_LAND", ("Splash", "Ring")),
    looping("JETSKI_SPEEDBOOST", ("Flames", "Smoke")), looping("POWERUP_MAGNET", ("Field",)),
    looping("POWERUP_SUBMARINE", ("Bubbles",)), looping("JETSKI_STARTLINE", ("Revs", "Smoke")),
    burst("JETSKI_FINISHLINE2", ("Rockets", "Stars"), duration=2.0), burst("JETSKI_FINISHLINE3", ("Rockets", "Stars"), duration=2.0),
    burst("WATER_RIPPLE", ("Ring",), duration=0.8), burst("WATER_RIPPLE_SQUARE", ("Ring",), duration=0.8),
    destroy("SIGN_DESTROY", ["Plank", "Post"]), destroy("CRATE_DESTROY", ["Plank", "Nail"]),
    destroy("BARREL_DESTROY", ["Stave", "Hoop"]), destroy("LUGGAGE_DESTROY", ["Case", "Sock"]),
    destroy("INFLATABLES_DESTROY", ["Rubber", "Valve"]), destroy("POLE_DESTROY", ["Pole", "Flag"]),
    # Every fruit can lie on every island's track (the pickups are shared), so are their bursts.
    destroy("WATERMELON_DESTROY", ["Rind", "Flesh"]), destroy("PINEAPPLE_DESTROY", ["Crown", "Flesh"]),
    destroy("ORANGE_DESTROY", ["Peel", "Segment"]),
    burst("JETSKI_SPEEDBOOST_COIN", ("Coins",)), looping("LUGGAGE_GLOW", ("Glow",)), looping("FRUIT_GLOW", ("Glow",)),
    looping("INFLATABLE_GLOW", ("Glow",)), looping("LIGHT_RED", ("Light",)), looping("LIGHT_YELLOW", ("Light",)),
    burst("MINE_EXPLOSION", ("Fireball", "Smoke", "Debris")), looping("JETSKI_FINISHLINE", ("Confetti", "Streamers")),
    looping("AI_SPAWN", ("Shimmer",)), looping("DRAGSTER", ("Exhaust", "Heat")), looping("PREDATOR", ("Eyes", "Haze")),
    looping("PETALS", ("Petals", "Pollen")), burst("MELON_LOVER", ("Seeds", "Juice")), burst("SUITCASE_LOVER", ("Socks",)),
    burst("INFLATABLE_LOVER", ("Balloons",)), trail("RAINBOW_POWER"), looping("BOOSTER_ROCKETS", ("Flames", "Smoke")),
    looping("JETSKI_DIZZY", ("Stars",)), burst("DODGEM", ("Sparks",)), burst("PADDED", ("Feathers",)),
    burst("TRAMPOLINE", ("Boing",)), burst("JETSKI_TRAMPOLINE", ("Splash", "Ring")), burst("SLALOM_GATE", ("Flash",)),
    burst("PINBALL_BUMPER_IMPACT", ("Flash", "Sparks")), looping("SLALOM_GATE_GLOW", ("Glow",)),
    burst("GROW_GATE", ("Flash",)), burst("SHRINK_GATE", ("Flash",)),
    effect("JETSKI_GROW", [system("Grow", loop=False, duration=1.0, scaling="Hierarchy")]),
    effect("JETSKI_SHRINK", [system("Shrink", loop=False, duration=1.0, scaling="Hierarchy")]),
    burst("RADIAL_ATTACK", ("Shockwave",)), looping("JOUSTER_READY", ("Lance",)), burst("JOUSTER_IMPACT", ("Impact", "Sparks")),
    burst("JELLYFISH_RIPPLE", ("Ring",)), looping("JET_BOOTS", ("Flames",), scaling="Hierarchy"),
    looping("JET_BOOTS_CHARACTER_SELECT", ("Flames",), scaling="Hierarchy"),
]
ISLAND_EFFECTS = {
    island: [burst("RACE_TYPE_BANNER_" + island, ("Banner",))] for island in ("RUKO", "SELVA", "BORUN", "PIMLO", "TAVI")
}


def attachment_controller(name, extra_trigger=None):
    close = f"{name}Close"
    params = {close: "Trigger"}
    states = [{"name": "Open", "length": 0, "loop": True},
              {"name": "Closing", "length": 0.5, "events": [{"time": 0.5, "function": f"{name}CloseAnimationComplete"}]},
              {"name": "Closed", "length": 0, "loop": True}]
    transitions = [{"from": "Open", "to": "Closing", "conditions": [{"parameter": close, "mode": "If"}]},
                   {"from": "Closing", "to": "Closed", "exitTime": 1}]
    if extra_trigger:
        params[extra_trigger] = "Trigger"
        states.append({"name": "Blinking", "length": 0, "loop": True})
        transitions += [{"from": "Open", "to": "Blinking", "conditions": [{"parameter": extra_trigger, "mode": "If"}]},
                        {"from": "Blinking", "to": "Closing", "conditions": [{"parameter": close, "mode": "If"}]}]
    return {"comment": f"The {name.lower()} attachment: open, the close animation (its end hides the attachment), closed.",
            "parameters": params, "defaultState": "Open", "states": states, "transitions": transitions}


def attachment(name, component, parts):
    controller = {"controller": f"Animators/{name}"}
    return {"name": name, "components": [{"type": "Animator", "fields": controller}, {"type": component}],
            "children": [{"name": "Model", "components": [{"type": "MeshRenderer"}]}] + [system(p) for p in parts]}


# ---------------------------------------------------------------- materials and animation picks

MATERIALS = {
    "m_SharedMaterials": [
        {"m_Name": "Water", "m_SharedMaterial": "Water", "m_PropertyName": "_MaterialTime", "m_TimeMax": 1, "m_TimeMultiplier": 0.25},
        {"m_Name": "Waterfall", "m_SharedMaterial": "Waterfall", "m_PropertyName": "_MaterialTime", "m_TimeMax": 1, "m_TimeMultiplier": 1},
        {"m_Name": "Coin shine", "m_SharedMaterial": "Coin", "m_PropertyName": "_ShineTime", "m_TimeMax": 1, "m_TimeMultiplier": 1,
         "m_TimeInterval": 1.5},
        {"m_Name": "Boost arrows", "m_SharedMaterial": "BoostPad", "m_PropertyName": "_MaterialTime", "m_TimeMax": 2, "m_TimeMultiplier": 1},
    ],
    "m_MaterialToSwap": [
        {"m_ReferenceMaterial": f"Skybox_{i.capitalize()}", "m_MainTexture": f"SkyboxTextures/Sky_{i.capitalize()}"} for i in ISLANDS
    ] + [{"m_ReferenceMaterial": "Water", "m_LowQualityMaterial": "Water_Low", "m_HighQualityMaterial": "Water_High"}],
    "m_MaterialGroups": [
        {"m_Island": "NONE", "m_SharedMaterials": [{"m_SharedMaterial": "Rocks", "m_DippingShader": "Environment/Dipping"},
                                                   {"m_SharedMaterial": "Sand", "m_DippingShader": "Environment/Dipping"}]},
    ] + [{"m_Island": i, "m_SharedMaterials": [{"m_SharedMaterial": f"Props_{i.capitalize()}", "m_DippingShader": "Environment/Dipping"}]}
         for i in ISLANDS],
}

PICKS = {
    "m_DeathAnimations": [
        {"m_AnimationType": "GENERAL", "m_AnimationSide": "EITHER", "m_bPlayerOnly": False},
        {"m_AnimationType": "FLAT", "m_AnimationSide": "LEFT", "m_bPlayerOnly": False},
        {"m_AnimationType": "FLAT", "m_AnimationSide": "RIGHT", "m_bPlayerOnly": True},
        {"m_AnimationType": "ROUND", "m_AnimationSide": "EITHER", "m_bPlayerOnly": False},
        {"m_AnimationType": "MOVING", "m_AnimationSide": "EITHER", "m_bPlayerOnly": True},
        {"m_AnimationType": "ISLAND", "m_AnimationSide": "EITHER", "m_bPlayerOnly": False},
    ],
    "m_StuntAnimations": [{"m_SwipeDirection": d} for d in ["UP", "UP", "DOWN", "LEFT", "RIGHT", "DOWN"]],
    "m_AnimatorEvents": [],
}


def main():
    write("Camera/CameraRig.json", camera_rig())
    write("Data/CameraModes.json", {"modes": MODES})
    write("Effects/Island_All.json", {"objects": SHARED})
    for island, effects in ISLAND_EFFECTS.items():
        write(f"Effects/Island_{island}.json", {"objects": effects})
    write("Animators/Glider.json", attachment_controller("Glider"))
    write("Animators/Submarine.json", attachment_controller("Submarine"))
    write("Animators/Magnet.json", attachment_controller("Magnet", "RunningOut"))
    write("Effects/Attachments/Glider.json", attachment("Glider", "cGlider", ["Trail"]))
    write("Effects/Attachments/Submarine.json", attachment("Submarine", "cSubmarine", ["Bubbles", "Wake"]))
    write("Effects/Attachments/Magnet.json", attachment("Magnet", "cMagnetEffect", ["Field"]))
    write("Data/MaterialEffects.json", MATERIALS)
    write("Data/AnimationPicks.json", PICKS)
    for island in ISLANDS:
        name = island.capitalize()
        write(f"SkyboxTextures/Sky_{name}.json", {"width": 1024, "height": 512})
        write(f"SkyboxTextures/Sky_{name}_LOW_END.json", {"width": 256, "height": 128})


if __name__ == "__main__":
    main()
