#!/usr/bin/env python3
"""Writes the track content from the tables below:

  assets/Spawnables/Kinds/<TYPE>.json        one object template per island object kind
  assets/Spawnables/Pickups/<TYPE>.json      the pickup and power-up templates (every island)
  assets/Spawnables/Island_<ISLAND>/<TYPE>   each island's template of a kind: the kind's template
  assets/Track/SetData.json                  the set library with its boss and tutorial runs

Every template has the same shape:
  <TYPE>          root: cSpawnableObject (kind, length, despawn distance, low-quality details)
                  and the root behaviours (cMovingObject, cCoin, cSlalomGate)
    Body          what is seen and hit: MeshRenderer, cFurnitureEffects (collision type and
                  strength), the rides (cWaterslide, cPinballBumper)
      Volume      the trigger or solid volume the racers meet, with its tag and layer
      Detail      a detail mesh that low quality removes (larger objects only)

Run from the repository root:  python3 tools/make_track_content.py
The JSON files are committed; edit the tables and run the script again to change them.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

ISLANDS = ["RUKO", "SELVA", "BORUN", "PIMLO", "TAVI"]

# ---------------------------------------------------------------- object kinds
#
# kind: (collision type or None, strength, tag of the volume, layer of the volume,
#        length along z, volume size (x, y, z), extras)
# extras: "detail" (a low-quality detail child), "moving" (velocity), "coin", "slalom_finish",
#         "waterslide", "pinball", "one_hit", "respawn".

IND, DES, SLOW, WOB, REW, RAMP, FIN, POW = ("INDESTRUCTABLE", "DESTRUCTABLE", "SLOWDOWN", "WOBBLE", "REWARD",
                                           "RAMP", "FINISH_LINE", "POWERUP")


def K(ctype, strength, tag, layer, length, size, **extras):
    return {"ctype": ctype, "strength": strength, "tag": tag, "layer": layer, "length": length, "size": size,
            "extras": extras}


HAZ = "Collision_Indestructable"
DTAG = "Collision_Destructable"
WTAG = "Collision_Wobble"
SCENERY = {
    "ENVIRONMENT_TUNNEL_01": K(None, 0, None, "Environment", 40, (30, 12, 40), detail=True),
    "ENVIRONMENT_TUNNEL_02": K(None, 0, None, "Environment", 40, (30, 12, 40), detail=True),
    "ENVIRONMENT_TUNNEL_03": K(None, 0, None, "Environment", 40, (30, 12, 40), detail=True),
    "ENVIRONMENT_01": K(None, 0, None, "Default", 60, (60, 4, 60), detail=True),
    "ENVIRONMENT_02": K(None, 0, None, "Default", 80, (60, 4, 80), detail=True),
    "ENVIRONMENT_03": K(None, 0, None, "Default", 70, (60, 4, 70), detail=True),
    "ENVIRONMENT_04": K(None, 0, None, "Default", 90, (60, 4, 90), detail=True),
    "ENVIRONMENT_05": K(None, 0, None, "Default", 50, (60, 4, 50), detail=True),
    "ENVIRONMENT_06": K(None, 0, None, "Default", 120, (60, 6, 120), detail=True),
    "FINISH_LINE_01": K(FIN, 0, "Collision_FinishLine", "Default", 4, (14, 60, 1)),
    "START_LINE_01": K(None, 0, None, "Default", 4, (14, 6, 1), detail=True),
}
PICKUPS = {
    "PICKUP_GOLD_COIN_01": K(REW, 0, "Untagged", "Coins", 1, (1, 1, 1), coin=True),
    "PICKUP_FRUIT_BANANA_01": K(REW, 1, "Untagged", "Rewards", 1, (1, 1, 1), one_hit=True),
    "PICKUP_FRUIT_ORANGE_01": K(REW, 1, "Untagged", "Rewards", 1, (1, 1, 1), one_hit=True),
    "PICKUP_FRUIT_PINEAPPLE_01": K(REW, 1, "Untagged", "Rewards", 1, (1, 1.4, 1), one_hit=True),
    "PICKUP_FRUIT_WATERMELON_01": K(REW, 1, "Untagged", "Rewards", 1.2, (1.2, 1, 1.2), one_hit=True),
    "PICKUP_INFLATABLE_BALL_01": K(REW, 1, "Untagged", "Rewards", 1.2, (1.2, 1.2, 1.2), one_hit=True),
    "PICKUP_INFLATABLE_BALL_02": K(REW, 1, "Untagged", "Rewards", 1.2, (1.2, 1.2, 1.2), one_hit=True),
    "PICKUP_INFLATABLE_BALL_03": K(REW, 1, "Untagged", "Rewards", 1.2, (1.2, 1.2, 1.2), one_hit=True),
    "PICKUP_INFLATABLE_BOAT_01": K(REW, 1, "Untagged", "Rewards", 2, (1.5, 0.8, 2), one_hit=True),
    "PICKUP_INFLATABLE_RING_01": K(REW, 1, "Untagged", "Rewards", 1.4, (1.4, 0.5, 1.4), one_hit=True),
    "PICKUP_INFLATABLE_RING_02": K(REW, 1, "Untagged", "Rewards", 1.4, (1.4, 0.5, 1.4), one_hit=True),
    "PICKUP_INFLATABLE_RING_03": K(REW, 1, "Untagged", "Rewards", 1.4, (1.4, 0.5, 1.4), one_hit=True),
    "PICKUP_LUGGAGE_01": K(REW, 1, "Untagged", "Rewards", 1, (1, 0.8, 0.6), one_hit=True),
    "PICKUP_LUGGAGE_02": K(REW, 1, "Untagged", "Rewards", 1, (1, 0.8, 0.6), one_hit=True),
    "PICKUP_LUGGAGE_03": K(REW, 1, "Untagged", "Rewards", 1.2, (1.2, 1, 0.8), one_hit=True),
    "POWERUP_RANDOM_01": K(POW, 0, "Untagged", "Rewards", 1.5, (1.5, 1.5, 1.5), one_hit=True, respawn=True),
    "POWERUP_DOUBLE_COINS_01": K(POW, 0, "Untagged", "Rewards", 1.5, (1.5, 1.5, 1.5), one_hit=True, respawn=True),
    "POWERUP_GLIDER_01": K(POW, 0, "Untagged", "Rewards", 1.5, (1.5, 1.5, 1.5), one_hit=True, respawn=True),
    "POWERUP_MAGNET_01": K(POW, 0, "Untagged", "Rewards", 1.5, (1.5, 1.5, 1.5), one_hit=True, respawn=True),
    "POWERUP_SUBMARINE_01": K(POW, 0, "Untagged", "Rewards", 1.5, (1.5, 1.5, 1.5), one_hit=True, respawn=True),
}
OBJECTS = {
    "BARREL_01": K(DES, 4, DTAG, "Default", 1.2, (1.2, 1.4, 1.2), one_hit=True),
    "BARRIER_01": K(IND, 0, HAZ, "Default", 1, (3, 1.5, 1)),
    "BARRIER_02": K(IND, 0, HAZ, "Default", 1, (6, 1.5, 1)),
    "BARRIER_03": K(IND, 0, HAZ, "Default", 1, (3, 2.5, 1)),
    "BARRIER_04": K(IND, 0, HAZ, "Default", 1, (9, 1.5, 1)),
    "BOAT_01": K(IND, 0, HAZ, "Default", 6, (2.5, 2, 6), detail=True),
    "BUOY_01": K(WOB, 0, WTAG, "Default", 1, (1, 1.5, 1)),
    "BUOY_02": K(WOB, 0, WTAG, "Default", 0.8, (0.8, 1.2, 0.8)),
    "CRATES_01": K(DES, 5, DTAG, "Default", 1.5, (1.5, 1.5, 1.5), one_hit=True),
    "CRATES_02": K(DES, 6, DTAG, "Default", 2, (3, 1.5, 2), one_hit=True),
    "CRATES_03": K(DES, 7, DTAG, "Default", 2, (3, 3, 2), one_hit=True),
    "ISLAND_01": K(IND, 0, HAZ, "Default", 8, (8, 3, 8), detail=True),
    "ISLAND_02": K(IND, 0, HAZ, "Default", 10, (10, 4, 10), detail=True),
    "ISLAND_03": K(IND, 0, HAZ, "Default", 12, (6, 4, 12), detail=True),
    "ISLAND_04": K(IND, 0, HAZ, "Default", 6, (12, 3, 6), detail=True),
    "ISLAND_05": K(IND, 0, HAZ, "Default", 9, (9, 5, 9), detail=True),
    "ISLAND_06": K(IND, 0, HAZ, "Default", 14, (14, 4, 14), detail=True),
    "ISLAND_07": K(IND, 0, HAZ, "Default", 16, (16, 6, 16), detail=True),
    "LIGHT_HOUSE_01": K(IND, 0, HAZ, "Default", 4, (4, 12, 4), detail=True),
    "LIGHT_HOUSE_02": K(IND, 0, HAZ, "Default", 5, (5, 14, 5), detail=True),
    "MOVING_HAZARD_01": K(IND, 0, HAZ, "MovingEnvironment", 3, (3, 1.5, 3), moving=(1.5, 0, 0)),
    "MOVING_HAZARD_02": K(IND, 0, HAZ, "MovingEnvironment", 3, (3, 1.5, 3), moving=(-1.5, 0, 0)),
    "RAMP_SMALL_01": K(RAMP, 4, "Collision_Ramp", "Environment", 4, (3, 1, 4)),
    "RAMP_SMALL_02": K(RAMP, 4, "Collision_Ramp", "Environment", 4, (3, 1, 4)),
    "RAMP_MEDIUM_01": K(RAMP, 6, "Collision_Ramp", "Environment", 6, (3, 2, 6)),
    "RAMP_MEDIUM_02": K(RAMP, 6, "Collision_Ramp", "Environment", 6, (6, 2, 6)),
    "RAMP_LARGE_01": K(RAMP, 8, "Collision_Ramp", "Environment", 8, (9, 3, 8)),
    "ROCK_01": K(IND, 0, HAZ, "Default", 2, (2, 1.5, 2)),
    "ROCK_02": K(IND, 0, HAZ, "Default", 3, (3, 2, 3)),
    "ROCK_03": K(IND, 0, HAZ, "Default", 4, (4, 3, 4), detail=True),
    "SAND_BANK_01": K(SLOW, 3, DTAG, "Default", 6, (3, 0.3, 6)),
    "SAND_BANK_02": K(SLOW, 3, DTAG, "Default", 8, (6, 0.3, 8)),
    "SPEEDBOAT_01": K(IND, 0, HAZ, "MovingEnvironment", 6, (2.5, 2, 6), moving=(0, 0, -6)),
    "UNIQUE_01": K(IND, 0, HAZ, "Default", 6, (6, 6, 6), detail=True),
    "UNIQUE_02": K(IND, 0, HAZ, "Default", 8, (8, 8, 8), detail=True),
    "WALK_WAY_01": K(IND, 0, HAZ, "Default", 2, (3, 1, 2)),
    "WALK_WAY_02": K(IND, 0, HAZ, "Default", 2, (6, 1, 2)),
    "WALK_WAY_03": K(IND, 0, HAZ, "Default", 2, (9, 1, 2)),
    "WALK_WAY_04": K(IND, 0, HAZ, "Default", 6, (3, 1, 6)),
    "WOODEN_POST_01": K(IND, 0, HAZ, "Default", 0.5, (0.5, 2, 0.5)),
    "WOODEN_POST_02": K(IND, 0, HAZ, "Default", 0.6, (0.6, 2.5, 0.6)),
    "WOODEN_SIGN_01": K(DES, 3, DTAG, "Default", 0.5, (2, 2, 0.5), one_hit=True),
    "WOODEN_SIGN_02": K(DES, 3, DTAG, "Default", 0.5, (2, 2, 0.5), one_hit=True),
    "SEA_BOMB_01": K(IND, 0, HAZ, "Default", 1.5, (1.5, 1.5, 1.5)),
    "PINBALL_BUMPER_01": K(RAMP, 6, "Collision_PinballBumperTrigger", "Default", 4, (3, 2, 3), pinball=True),
    "TRAMPOLINE_01": K(RAMP, 0, "Collision_Trampoline", "Default", 3, (3, 3, 3)),
    "SLALOM_GATE_01": K(None, 0, "Collision_SlalomGate", "Default", 1, (3, 3, 0.5)),
    "SLALOM_FINISH_GATE_01": K(None, 0, "Collision_SlalomGate", "Default", 1, (3, 3, 0.5), slalom_finish=True),
    "SLALOM_GATE_02": K(None, 0, "Collision_SlalomGate", "Default", 1, (3, 3, 0.5)),
    "SHRINK_GATE_01": K(None, 0, "Collision_ShrinkGate", "Default", 1, (9, 4, 1)),
    "GROW_GATE_01": K(None, 0, "Collision_GrowGate", "Default", 1, (9, 4, 1)),
    "CORKSCREW_RAMP_01": K(RAMP, 8, "Collision_CorkscrewRampLeft", "Environment", 10, (3, 3, 10)),
    "CORKSCREW_RAMP_02": K(RAMP, 8, "Collision_CorkscrewRampRight", "Environment", 10, (3, 3, 10)),
    "DIVE_RAMP_01": K(RAMP, 6, "Collision_DiveRamp", "Environment", 6, (3, 1, 6)),
    "JELLY_FISH_01": K(RAMP, 0, "Collision_Trampoline", "Default", 2, (2, 1, 2)),
}
for i in range(1, 13):
    OBJECTS["WATERSLIDE_%02d" % i] = K(RAMP, 0, "Collision_WaterslideTrigger", "Default", 12 + 2 * (i % 4),
                                      (3, 4, 12 + 2 * (i % 4)), waterslide=True, detail=True)
for i in range(2, 8):
    OBJECTS["PINBALL_BUMPER_%02d" % i] = K(RAMP, 6, "Collision_PinballBumperTrigger", "Default", 4, (3, 2, 3), pinball=True)

# The kinds in value order (the game's own list); every kind but SELECT has a template.
TYPES = """SELECT ENVIRONMENT_TUNNEL_01 ENVIRONMENT_TUNNEL_02 ENVIRONMENT_TUNNEL_03 ENVIRONMENT_01 ENVIRONMENT_02
ENVIRONMENT_03 ENVIRONMENT_04 ENVIRONMENT_05 ENVIRONMENT_06 FINISH_LINE_01 START_LINE_01 PICKUP_GOLD_COIN_01
PICKUP_FRUIT_BANANA_01 PICKUP_FRUIT_ORANGE_01 PICKUP_FRUIT_PINEAPPLE_01 PICKUP_FRUIT_WATERMELON_01
PICKUP_INFLATABLE_BALL_01 PICKUP_INFLATABLE_BALL_02 PICKUP_INFLATABLE_BALL_03 PICKUP_INFLATABLE_BOAT_01
PICKUP_INFLATABLE_RING_01 PICKUP_INFLATABLE_RING_02 PICKUP_INFLATABLE_RING_03 PICKUP_LUGGAGE_01 PICKUP_LUGGAGE_02
PICKUP_LUGGAGE_03 POWERUP_RANDOM_01 POWERUP_DOUBLE_COINS_01 POWERUP_GLIDER_01 POWERUP_MAGNET_01 POWERUP_SUBMARINE_01
BARREL_01 BARRIER_01 BARRIER_02 BARRIER_03 BARRIER_04 BOAT_01 BUOY_01 BUOY_02 CRATES_01 CRATES_02 CRATES_03 ISLAND_01
ISLAND_02 ISLAND_03 ISLAND_04 ISLAND_05 ISLAND_06 ISLAND_07 LIGHT_HOUSE_01 LIGHT_HOUSE_02 MOVING_HAZARD_01
MOVING_HAZARD_02 RAMP_SMALL_01 RAMP_SMALL_02 RAMP_MEDIUM_01 RAMP_MEDIUM_02 RAMP_LARGE_01 ROCK_01 ROCK_02 ROCK_03
SAND_BANK_01 SAND_BANK_02 SPEEDBOAT_01 UNIQUE_01 UNIQUE_02 WALK_WAY_01 WALK_WAY_02 WALK_WAY_03 WALK_WAY_04
WOODEN_POST_01 WOODEN_POST_02 WOODEN_SIGN_01 WOODEN_SIGN_02 WATERSLIDE_01 WATERSLIDE_02 WATERSLIDE_03 WATERSLIDE_04
WATERSLIDE_05 SEA_BOMB_01 WATERSLIDE_06 WATERSLIDE_07 WATERSLIDE_08 WATERSLIDE_09 WATERSLIDE_10 WATERSLIDE_11
WATERSLIDE_12 PINBALL_BUMPER_01 TRAMPOLINE_01 SLALOM_GATE_01 SLALOM_FINISH_GATE_01 SLALOM_GATE_02 PINBALL_BUMPER_02
PINBALL_BUMPER_03 PINBALL_BUMPER_04 PINBALL_BUMPER_05 PINBALL_BUMPER_06 PINBALL_BUMPER_07 SHRINK_GATE_01 GROW_GATE_01
CORKSCREW_RAMP_01 CORKSCREW_RAMP_02 DIVE_RAMP_01 JELLY_FISH_01""".split()
assert len(TYPES) == 105
KINDS = {**SCENERY, **PICKUPS, **OBJECTS}
assert set(KINDS) == set(TYPES[1:]), set(TYPES[1:]) ^ set(KINDS)

# Islands that have a kind: ENVIRONMENT_06 (the long shore) only on BORUN and PIMLO; every other
# kind on every island.
ONLY_ON = {"ENVIRONMENT_06": {"BORUN", "PIMLO"}}


# What a hit shows, by kind prefix: the collision effect, and the death animations a hazard causes.
HIT_EFFECTS = [("PICKUP_GOLD_COIN", "COIN_COLLECT"), ("PICKUP_FRUIT_WATERMELON", "WATERMELON_DESTROY"),
               ("PICKUP_FRUIT_PINEAPPLE", "PINEAPPLE_DESTROY"), ("PICKUP_FRUIT", "ORANGE_DESTROY"),
               ("PICKUP_INFLATABLE", "INFLATABLES_DESTROY"), ("PICKUP_LUGGAGE", "LUGGAGE_DESTROY"),
               ("BARREL", "BARREL_DESTROY"), ("CRATES", "CRATE_DESTROY"), ("WOODEN_SIGN", "SIGN_DESTROY"),
               ("WOODEN_POST", "POLE_DESTROY"), ("SEA_BOMB", "MINE_EXPLOSION"), ("PINBALL", "PINBALL_BUMPER_IMPACT"),
               ("SLALOM", "SLALOM_GATE")]
# The glow a jetski ability shows on a pickup.
GLOWS = [("PICKUP_FRUIT", "FRUIT_GLOW"), ("PICKUP_INFLATABLE", "INFLATABLE_GLOW"), ("PICKUP_LUGGAGE", "LUGGAGE_GLOW")]
RIPPLES = ("BUOY", "BARREL", "PICKUP_INFLATABLE", "JELLY_FISH")
ROUND = ("ROCK", "BUOY", "SEA_BOMB", "BARREL", "LIGHT_HOUSE")
# A squash of the hit part over the first second.
SQUASH = {"keys": [{"time": 0, "value": 1}, {"time": 0.15, "value": 1.35}, {"time": 0.4, "value": 0.9},
                   {"time": 1, "value": 1}]}
RIDE_SLOTS = [("Player", "RidePlayer"), ("AI1", "RideAI1"), ("AI2", "RideAI2")]


def first(table, name):
    return next((value for prefix, value in table if name.startswith(prefix)), None)


def death_animations(name, ctype):
    if ctype not in (IND, DES, WOB):
        return None
    if name.startswith("ISLAND"):
        return ["GENERAL", "ISLAND"]
    if name.startswith(("MOVING", "SPEEDBOAT")):
        return ["GENERAL", "MOVING"]
    return ["GENERAL", "ROUND" if name.startswith(ROUND) else "FLAT"]


def ride(component, clip, length, field):
    """One racer slot's ride: the clip carries the racer on the Target child to its end event."""
    return {"name": field, "components": [
        {"type": "Animation", "fields": {"clip": clip, "playAutomatically": False, "clips": [
            {"name": clip, "length": length, "wrapMode": "Once",
             "events": [{"time": length, "function": "OnAnimationComplete"}]}]}},
        {"type": component}], "children": [{"name": "Target"}]}


def volume(name, k):
    """The volume the racers meet: a trigger box (ramps are solid), its size the object's scale.
    A solid ramp is a slope: its top rises from the water at its near end to its height at its
    far end, so a racer drives up it and takes off rather than meeting a wall."""
    solid = k["ctype"] == RAMP and not name.startswith(("PINBALL", "WATERSLIDE", "TRAMPOLINE", "JELLY", "DIVE"))
    box = {"type": "BoxCollider", "fields": {"isTrigger": not solid, "size": [1, 1, 1]}}
    node = {"name": "Volume", "tag": k["tag"], "layer": k["layer"], "scale": list(k["size"]), "components": [box]}
    if solid:
        _, h, length = k["size"]
        pitch = math.atan2(h, length)
        node["position"] = [0, round(length / 2 * math.sin(pitch) - h / 2 * math.cos(pitch), 4), 0]
        node["rotation"] = [round(-math.degrees(pitch), 4), 0, 0]
    return node


def template(name, kind):
    k = KINDS[name]
    ex = k["extras"]
    root_fields = {"m_Type": name, "m_ObjectLength": k["length"]}
    if name.startswith("ENVIRONMENT"):
        # Scenery goes once the player is well past its far end.
        root_fields["m_UnitsBehindToDespawn"] = int(k["length"] / 2 + 30)
    if ex.get("detail"):
        root_fields["m_DisabledOnLowEndDevices"] = ["Body/Detail"]
    components = [{"type": "cSpawnableObject", "fields": root_fields}]
    if "moving" in ex:
        # A kinematic body: the object's volume meets the static volumes of what it runs into.
        components.append({"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}})
        components.append({"type": "cMovingObject", "fields": {"m_Velocity": list(ex["moving"])}})
    if ex.get("coin"):
        # The coin's own volume, on the root: the magnet moves the root to its layer.
        components.append({"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}})
        components.append({"type": "cCoin", "fields": {"m_SingleCoin": "Body/Single", "m_DoubleCoin": "Body/Double",
                                                       "m_QuadCoin": "Body/Quad", "m_Animation": "Body"}})
    if name.startswith("SLALOM"):
        components.append({"type": "cSlalomGate"})
    if name == "TRAMPOLINE_01":
        # Its top stands 1.5 above the water, higher than the racer's ground ray reaches: a racer
        # landing on it from a jump bounces as one in the air.
        components.append({"type": "SphereCollider", "fields": {"isTrigger": True, "center": [0, 0, 0], "radius": 1.5}})
        components.append({"type": "cTrampoline"})
    if name == "JELLY_FISH_01":
        components.append({"type": "cJellyfish", "fields": {"m_Jellyfish": "Body"}})
    body_components = [{"type": "MeshRenderer"}]
    if name == "START_LINE_01":
        # The banner, and the chequered flag (the second material) that the race type dresses.
        body_components = [{"type": "MeshRenderer", "fields": {"m_Materials": ["StartLine", "ChequeredFlag"]}},
                           {"type": "cStartLine", "fields": {"m_PFXHolder": "Banner"}}]
    if ex.get("coin"):
        body_components.append({"type": "Animation", "fields": {"clip": "Pop", "playAutomatically": False,
                                                                "clips": [{"name": "Pop", "length": 0.3}]}})
    if name == "JELLY_FISH_01":
        body_components.append({"type": "SphereCollider", "fields": {"isTrigger": True, "center": [0, -0.5, 0],
                                                                     "radius": 1}})
        body_components.append({"type": "Animator", "fields": {"controller": "Animators/Jellyfish"}})
    if k["ctype"] is not None:
        fields = {"m_FurnitureCollisionType": k["ctype"]}
        if k["strength"]:
            fields["m_fFurnitureCollisionStrength"] = k["strength"]
        if ex.get("one_hit"):
            fields["m_bOneCollisionOnly"] = True
        if ex.get("respawn"):
            fields["m_fRespawnTime"] = 5
        effect = first(HIT_EFFECTS, name)
        if effect:
            fields["m_CollisionEffectType"] = effect
        deaths = death_animations(name, k["ctype"])
        if deaths:
            fields["m_DeathAnimationTypes"] = deaths
        if k["ctype"] in (DES, REW) and not ex.get("coin"):
            fields["m_RescaleableObject"] = "Mesh"
            fields["m_RescaleCurve"] = SQUASH
        if name.startswith(RIPPLES):
            fields["m_bHasWaterRipples"] = True
            fields["m_WaterRippleEffectTypes"] = ["JELLYFISH_RIPPLE" if name.startswith("JELLY") else "WATER_RIPPLE"]
            fields["m_WaterRippleEffectHolders"] = [""]
            fields["m_WaterRippleEffectOffsets"] = [[0, 0, 0]]
        glow = first(GLOWS, name)
        if glow:
            fields["m_ExtraEffects"] = [{"Type": glow, "Holder": "Mesh"}]
        body_components.append({"type": "cFurnitureEffects", "fields": fields})
    children = []
    if ex.get("waterslide"):
        clip_length = round(k["length"] * 17 / 60, 3)
        body_components.append({"type": "cWaterslide", "fields": {
            "m_%sWaterslideAnimation" % slot: child for slot, child in RIDE_SLOTS}})
        children += [ride("cWaterslideAnimation", "Slide", clip_length, child) for _, child in RIDE_SLOTS]
    if ex.get("pinball"):
        body_components.append({"type": "cPinballBumper", "fields": {
            "m_%sPinballBumperAnimation" % slot: child for slot, child in RIDE_SLOTS}})
        children += [ride("cPinballBumperAnimation", "Swing", 1.2, child) for _, child in RIDE_SLOTS]
    if k["tag"] is not None:
        children.append(volume(name, k))
    if ex.get("coin"):
        children += [{"name": look, "active": look == "Single", "components": [{"type": "MeshRenderer"}]}
                     for look in ("Single", "Double", "Quad")]
    if k["ctype"] in (DES, REW) and not ex.get("coin") or first(GLOWS, name):
        children.append({"name": "Mesh", "components": [{"type": "MeshFilter", "fields": {"m_Mesh": "Meshes/" + name}}]})
    if name == "ENVIRONMENT_TUNNEL_01":
        # The island change: the first trigger inside the entrance, the second further in, and the
        # fade plane the track fades out as the racer leaves.
        children += [{"name": "Trigger01", "tag": "Collision_IslandTransition_01", "position": [0, 1, -15],
                      "scale": [30, 10, 1], "components": [{"type": "BoxCollider", "fields": {"isTrigger": True}}]},
                     {"name": "Trigger02", "tag": "Collision_IslandTransition_02", "position": [0, 1, 10],
                      "scale": [30, 10, 1], "components": [{"type": "BoxCollider", "fields": {"isTrigger": True}}]},
                     {"name": "FadePlane", "position": [0, 5, 18],
                      "components": [{"type": "MeshRenderer"}, {"type": "cBossTransitionTunnelFade"}]}]
    if name == "TRAMPOLINE_01":
        # The approach: a racer rising in the air inside it is steered onto the trampoline. It
        # reaches 20 back along the lane and ends at the trampoline's centre, above any jump.
        children.append({"name": "Approach", "tag": "Collision_ApproachingTrampoline", "layer": "Default",
                         "position": [0, 14, -10], "scale": [4, 32, 20],
                         "components": [{"type": "BoxCollider", "fields": {"isTrigger": True}}]})
    if name == "START_LINE_01":
        children.append({"name": "Banner", "position": [0, 6, 0]})
    if ex.get("detail"):
        children.append({"name": "Detail", "components": [{"type": "MeshRenderer"}]})
    body = {"name": "Body", "components": body_components}
    if children:
        body["children"] = children
    return {"name": name, "layer": k["layer"], "components": components, "children": [body]}


def write(path, doc):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def write_templates():
    for name in TYPES[1:]:
        if name in PICKUPS:
            write("Spawnables/Pickups/%s.json" % name, template(name, KINDS[name]))
            continue
        write("Spawnables/Kinds/%s.json" % name, template(name, KINDS[name]))
        for island in ISLANDS:
            if island in ONLY_ON.get(name, set(ISLANDS)):
                write("Spawnables/Island_%s/%s.json" % (island, name), {"prefab": "Spawnables/Kinds/%s" % name})


# ---------------------------------------------------------------- sets
#
# Track space: x across (the drivable width is 9: lanes at -3, 0 and 3), z along the track;
# positions are relative to the set's centre, so an object's z lies within +-length / 2.

LANES = (-3, 0, 3)


def O(kind, x=0.0, z=0.0, group=None, rot=None, scale=None, miss=None, info=None):
    o = {"m_Type": kind, "m_Position": [x, 0, z]}
    if rot is not None:
        o["m_Rotation"] = list(rot)
    if scale is not None:
        o["m_Scale"] = list(scale)
    if miss is not None:
        o["m_MissChanceType"] = miss
    if group is not None:
        o["m_nGroup"] = group
    if info is not None:
        o["m_nAdditionalInfo"] = info
    return o


def coins(x, z0, z1, n, group=None):
    if n == 1:
        return [O("PICKUP_GOLD_COIN_01", x, z0, group)]
    step = (z1 - z0) / (n - 1)
    return [O("PICKUP_GOLD_COIN_01", x, round(z0 + i * step, 2), group) for i in range(n)]


def arc(x0, x1, z0, z1, n, group=None):
    """Coins sweeping from lane x0 to lane x1."""
    out = []
    for i in range(n):
        t = i / (n - 1)
        out.append(O("PICKUP_GOLD_COIN_01", round(x0 + (x1 - x0) * t, 2), round(z0 + (z1 - z0) * t, 2), group))
    return out


def three_coin_groups(length, n=8):
    """Three alternative coin lines along the set (left, middle, right)."""
    h = length / 2 - 3
    return (coins(-3, -h, h, n, "COIN_GROUP_01") + coins(0, -h, h, n, "COIN_GROUP_02") +
            coins(3, -h, h, n, "COIN_GROUP_03"))


def S(name, rating, length, objects, id=None, excluded=None, in_game=True, in_pools=True):
    groups = sorted({o["m_nGroup"] for o in objects if o.get("m_nGroup")}, key=GROUPS.index)
    s = {"m_Name": name}
    if id:
        s["m_ID"] = id
    s.update({"m_nDifficultyRating": rating, "m_nSetLength": length})
    if not in_game:
        s["m_bIncludeSetInGame"] = False
    if not in_pools:
        s["m_bIncludeSetInPools"] = False
    if excluded:
        s["m_nExcludedIslands"] = excluded
    s["m_nGroupsContained"] = groups
    s["m_SetObjects"] = objects
    for o in objects:
        assert abs(o["m_Position"][2]) <= length / 2, (name, o)
    return s


GROUPS = ["DEFAULT", "COIN_GROUP_01", "COIN_GROUP_02", "COIN_GROUP_03", "COIN_GROUP_04", "POWERUP_GROUP_01",
          "RAMP_GROUP_01", "FRUIT_GROUP_01", "INFLATABLE_GROUP_01", "LUGGAGE_GROUP_01", "WATERSLIDE_GROUP_01",
          "PINBALL_GROUP_01", "TRAMPOLINE_GROUP_01", "SLALOM_GROUP_01", "SHRINK_GROW_GROUP_01", "DIVE_RAMP_GROUP_01"]

FRUIT = "FRUIT_GROUP_01"
INFL = "INFLATABLE_GROUP_01"
LUGG = "LUGGAGE_GROUP_01"
RAMPG = "RAMP_GROUP_01"
PWR = "POWERUP_GROUP_01"


# Side props keep this far from the track's edge (4.5) with their near side: beyond a racer's reach
# (half a jetski past the edge) with a margin, so no racer brushes them.
SIDE_CLEARANCE = 6


def side(kind, minimum=11):
    """The distance from the centre line of a side prop: at least minimum, its near side at least
    SIDE_CLEARANCE out."""
    return max(minimum, SIDE_CLEARANCE + OBJECTS[kind]["size"][0] / 2)


def scenery(z, left, right):
    """Big props off the drivable width, left and right."""
    return [O(left, -side(left), z), O(right, side(right), -z)]


SETS = [
    # --- start and finish ---
    S("START_LINE", 1, 20, [O("START_LINE_01", 0, -6)] + coins(0, 0, 8, 4) +
      [O("BUOY_02", -5, -8), O("BUOY_02", 5, -8), O("BUOY_02", -5, 8), O("BUOY_02", 5, 8)]),
    S("FINISH_LAGOON", 1, 30, [O("FINISH_LINE_01", 0, 0), O("BUOY_02", -5, -4), O("BUOY_02", 5, -4)] +
      coins(0, -12, -4, 5) + [O("LIGHT_HOUSE_01", -12, 6), O("LIGHT_HOUSE_02", 12, 6)]),
    S("FINISH_HARBOUR", 1, 30, [O("FINISH_LINE_01", 0, 0), O("WALK_WAY_03", -side("WALK_WAY_03", 0), 8), O("WALK_WAY_03", side("WALK_WAY_03", 0), 8)] +
      arc(-3, 3, -12, -4, 5) + [O("BOAT_01", -13, -6), O("BOAT_01", 13, -10)]),

    # --- rating 1: open water ---
    S("EASY_BUOYS", 1, 40, [O("BUOY_02", -3, -10), O("BUOY_01", 3, 0), O("BUOY_02", -3, 10), O("BUOY_02", 0, 4)] +
      three_coin_groups(40) + scenery(5, "ISLAND_01", "ISLAND_02")),
    S("EASY_BARRELS", 1, 40, [O("BARREL_01", 0, -12), O("BARREL_01", -3, 2), O("BARREL_01", 3, 12)] +
      coins(0, -4, 6, 5) + coins(-3, 8, 16, 4, "COIN_GROUP_01") + coins(3, -16, -6, 4, "COIN_GROUP_02") +
      [O("PICKUP_FRUIT_BANANA_01", -3, -8, FRUIT), O("PICKUP_FRUIT_ORANGE_01", 3, 6, FRUIT)]),
    S("EASY_RAMP", 1, 40, [O("RAMP_SMALL_01", 0, -6, RAMPG), O("ROCK_01", -3, 10), O("ROCK_01", 3, 10)] +
      coins(0, 0, 12, 6, "COIN_GROUP_01") + coins(-3, -16, -4, 5, "COIN_GROUP_02") +
      [O("PICKUP_INFLATABLE_BALL_01", 3, -14, INFL)]),

    # --- rating 2 ---
    S("POSTS_AND_SIGNS", 2, 45, [O("WOODEN_POST_01", -3, -14), O("WOODEN_POST_01", 0, -14), O("WOODEN_POST_02", 3, 0),
                                 O("WOODEN_POST_02", 0, 0), O("WOODEN_SIGN_01", -3, 12), O("WOODEN_SIGN_02", 3, 16)] +
      coins(3, -18, -8, 5, "COIN_GROUP_01") + coins(-3, -6, 6, 6, "COIN_GROUP_02") +
      [O("PICKUP_LUGGAGE_01", 0, 10, LUGG), O("PICKUP_LUGGAGE_02", -3, 20, LUGG)]),
    S("CRATE_CHICANE", 2, 45, [O("CRATES_01", -3, -15), O("CRATES_02", 1.5, -4), O("CRATES_01", -3, 8),
                               O("BARRIER_01", 3, 16)] +
      arc(3, -3, -20, -8, 6, "COIN_GROUP_01") + arc(-3, 3, 0, 14, 6, "COIN_GROUP_02") + coins(0, 18, 20, 2) +
      [O("PICKUP_FRUIT_PINEAPPLE_01", 0, -10, FRUIT)] + scenery(0, "ROCK_03", "ISLAND_03")),
    S("SAND_BANKS", 2, 45, [O("SAND_BANK_01", -3, -10), O("SAND_BANK_02", 1.5, 8), O("BUOY_02", -4.5, 4),
                            O("BUOY_02", 4.5, -12)] + three_coin_groups(45, 7),
      excluded=["TAVI"]),
    S("RINGS_AND_RAMPS", 2, 55, [O("RAMP_SMALL_02", -3, -11, RAMPG), O("ROCK_02", -3, 17)] +
      coins(-3, -7, 1, 4, "COIN_GROUP_01") + coins(3, 9, 17, 4, "COIN_GROUP_01") + coins(0, 3, 15, 6, "COIN_GROUP_02") +
      [O("PICKUP_INFLATABLE_RING_01", 0, -19, INFL), O("PICKUP_INFLATABLE_RING_02", -3, 5, INFL),
       O("PICKUP_INFLATABLE_RING_03", 3, -21, INFL)]),

    # --- rating 3 ---
    S("BARRIER_WEAVE", 3, 50, [O("BARRIER_02", -1.5, -16), O("BARRIER_01", 3, -4), O("BARRIER_03", -3, 8),
                               O("BARRIER_01", 3, 18)] +
      arc(3, 3, -22, -12, 5, "COIN_GROUP_01") + arc(-3, -3, -2, 4, 4, "COIN_GROUP_01") +
      coins(0, -10, 14, 9, "COIN_GROUP_02") + [O("PICKUP_FRUIT_WATERMELON_01", 0, 22, FRUIT)] +
      scenery(-10, "ISLAND_04", "LIGHT_HOUSE_01")),
    # Each walkway sends the racer across the track: 18 apart; the last walkway and the boat
    # leave a gap in the middle.
    S("HARBOUR_WALKWAYS", 3, 60, [O("WALK_WAY_01", -3, -20), O("WALK_WAY_02", 1.5, -2), O("WALK_WAY_04", -3, 16),
                                  O("BOAT_01", 3.5, 18)] +
      coins(3, -24, -12, 5, "COIN_GROUP_01") + coins(-3, -6, 2, 4, "COIN_GROUP_02") + coins(0, 6, 24, 6, "COIN_GROUP_03") +
      [O("PICKUP_LUGGAGE_03", 0, -12, LUGG), O("PICKUP_LUGGAGE_01", 0, 6, LUGG)]),
    S("MOVING_HAZARDS", 3, 50, [O("MOVING_HAZARD_01", -4.5, -10), O("MOVING_HAZARD_02", 4.5, 10)] +
      coins(0, -22, -14, 5, "COIN_GROUP_01") + coins(0, 14, 22, 5, "COIN_GROUP_01") +
      coins(-3, -4, 4, 5, "COIN_GROUP_02") + [O("PICKUP_INFLATABLE_BOAT_01", 3, 0, INFL)]),

    # --- rating 4 ---
    S("ROCK_GARDEN", 4, 60, [O("ROCK_01", -3, -21), O("ROCK_02", 0, -21), O("ROCK_01", 0, -1), O("ROCK_03", 3, -1),
                             O("ROCK_02", -3, 19), O("SEA_BOMB_01", 0, 19)] +
      arc(3, -3, -23, -5, 7, "COIN_GROUP_01") + arc(-3, 3, 3, 23, 7, "COIN_GROUP_02") +
      [O("PICKUP_INFLATABLE_BALL_02", 3, 27, INFL)] + scenery(0, "ISLAND_05", "ISLAND_06")),
    S("CRATE_WALL", 4, 55, [O("CRATES_03", -1.5, -18), O("BARRIER_04", 0, -4, scale=(0.66, 1, 1)),
                            O("CRATES_02", 1.5, 10), O("BARREL_01", -3, 20), O("BARREL_01", 3, 20)] +
      coins(3, -24, -10, 6, "COIN_GROUP_01") + coins(-3, 2, 16, 6, "COIN_GROUP_02") + coins(0, 14, 24, 5) +
      [O("PICKUP_FRUIT_BANANA_01", 0, 6, FRUIT), O("PICKUP_FRUIT_ORANGE_01", -3, -12, FRUIT)]),
    # The speedboat comes up the right-hand lane from the set's far end (it moves from the moment
    # it is spawned, some 160 ahead, and meets the racers near the middle); the coins keep to the
    # left, and nothing else narrows the track around it.
    S("SPEEDBOAT_RUN", 3, 70, [O("SPEEDBOAT_01", 3, 32)] + coins(-3, -30, 30, 12, "COIN_GROUP_01") +
      coins(-1.5, -26, 26, 10, "COIN_GROUP_02")),

    # --- rating 5 ---
    # A weave: each hazard sends the racer across the track, 16 apart so that an AI racer, which
    # sees the next hazard once it is past the one before, has the time to cross.
    S("GAUNTLET", 5, 80, [O("BARRIER_02", 1.5, -32), O("ROCK_02", -3, -16), O("BARRIER_03", 3, 0),
                          O("SEA_BOMB_01", -3, 16), O("BARRIER_02", 1.5, 32)] +
      arc(-3, -3, -36, -26, 4, "COIN_GROUP_01") + arc(3, 3, -20, -12, 3, "COIN_GROUP_01") +
      coins(0, 2, 14, 6, "COIN_GROUP_02") + [O("UNIQUE_01", -13, 0), O("UNIQUE_02", 14, 10)]),
    S("BOMB_FIELD", 5, 66, [O("SEA_BOMB_01", -3, -24), O("ROCK_01", 3, -16), O("SEA_BOMB_01", 0, -6),
                            O("ROCK_02", -3, 4), O("SEA_BOMB_01", 3, 14), O("MOVING_HAZARD_01", -4.5, 24)] +
      arc(3, 0, -28, -10, 6, "COIN_GROUP_01") + arc(0, -3, -4, 10, 5, "COIN_GROUP_02") +
      coins(3, -4, 8, 5, "COIN_GROUP_03") + [O("PICKUP_LUGGAGE_02", 0, 22, LUGG)] + scenery(-5, "ISLAND_07", "LIGHT_HOUSE_02")),

    # --- power-ups (the introduction first) ---
    S("POWERUP_INTRO", 1, 40, [O("POWERUP_RANDOM_01", 0, 0, PWR, info=31), O("BUOY_02", -3, -12), O("BUOY_02", 3, -12)] +
      coins(0, -16, -6, 5, "COIN_GROUP_01") + coins(0, 6, 16, 5, "COIN_GROUP_02"), id="INTRO_POWERUP"),
    S("POWERUP_GLIDER", 2, 45, [O("POWERUP_GLIDER_01", -3, 0, PWR), O("RAMP_MEDIUM_02", 1.5, 10, RAMPG),
                                O("BARREL_01", -3, 15)] + coins(-3, -18, -6, 5, "COIN_GROUP_01") +
      coins(3, -18, -6, 5, "COIN_GROUP_02")),
    S("POWERUP_MAGNET", 3, 50, [O("POWERUP_MAGNET_01", 3, -10, PWR), O("POWERUP_DOUBLE_COINS_01", -3, -10, PWR),
                                O("CRATES_01", 0, 4), O("BUOY_02", -3, 14), O("BUOY_02", 3, 14)] +
      arc(-3, 3, 0, 20, 8, "COIN_GROUP_01") + arc(3, -3, 0, 20, 8, "COIN_GROUP_02")),
    # The submarine shoots forward at 50 for 1.5 s (some 65 units after a second's slow dive):
    # open water after it, with coins along its run.
    S("POWERUP_SUBMARINE", 4, 100, [O("POWERUP_SUBMARINE_01", 0, -38, PWR)] +
      coins(3, -48, -40, 4, "COIN_GROUP_01") + coins(0, -28, 44, 13, "COIN_GROUP_02")),

    # --- features, each with its introduction set ---
    S("WATERSLIDE_INTRO", 2, 62, [O("WATERSLIDE_01", 0, -8, "WATERSLIDE_GROUP_01"), O("WATERSLIDE_02", -3, 14, "WATERSLIDE_GROUP_01")] +
      coins(3, -20, 20, 9, "COIN_GROUP_01") + coins(-3, -22, -12, 4, "COIN_GROUP_02"), id="INTRO_WATERSLIDE"),
    # A racer cannot steer on a slide: the last slides end some 13 before the set does, so that a
    # racer leaving one has the time to steer round the next set's first hazards.
    S("WATERSLIDE_PARK", 3, 76, [O("WATERSLIDE_03", -3, -24, "WATERSLIDE_GROUP_01"), O("WATERSLIDE_04", 3, -24, "WATERSLIDE_GROUP_01"),
                                 O("WATERSLIDE_05", 0, -4, "WATERSLIDE_GROUP_01"), O("WATERSLIDE_06", -3, 16, "WATERSLIDE_GROUP_01"),
                                 O("WATERSLIDE_07", 3, 16, "WATERSLIDE_GROUP_01")] +
      coins(0, -32, -16, 5, "COIN_GROUP_01") + coins(-3, -10, 4, 5, "COIN_GROUP_02")),
    S("WATERSLIDE_CANYON", 4, 80, [O("WATERSLIDE_08", -3, -26, "WATERSLIDE_GROUP_01"), O("WATERSLIDE_09", 3, -14, "WATERSLIDE_GROUP_01"),
                                   O("WATERSLIDE_10", -3, -2, "WATERSLIDE_GROUP_01"), O("WATERSLIDE_11", 3, 10, "WATERSLIDE_GROUP_01"),
                                   O("WATERSLIDE_12", 0, 20, "WATERSLIDE_GROUP_01")] +
      coins(0, -30, -6, 7, "COIN_GROUP_01")),
    S("PINBALL_INTRO", 2, 45, [O("PINBALL_BUMPER_01", 0, -6, "PINBALL_GROUP_01"), O("PINBALL_BUMPER_02", -3, 10, "PINBALL_GROUP_01"),
                               O("PINBALL_BUMPER_03", 3, 10, "PINBALL_GROUP_01")] +
      coins(-3, -18, -8, 4, "COIN_GROUP_01") + coins(3, -18, -8, 4, "COIN_GROUP_02"), id="INTRO_PINBALL"),
    S("PINBALL_TABLE", 4, 55, [O("PINBALL_BUMPER_04", -3, -18, "PINBALL_GROUP_01"), O("PINBALL_BUMPER_05", 3, -6, "PINBALL_GROUP_01"),
                               O("PINBALL_BUMPER_06", -3, 6, "PINBALL_GROUP_01"), O("PINBALL_BUMPER_07", 3, 18, "PINBALL_GROUP_01")] +
      arc(3, -3, -24, 20, 9, "COIN_GROUP_01")),
    S("TRAMPOLINE_INTRO", 2, 45, [O("TRAMPOLINE_01", 0, -8, "TRAMPOLINE_GROUP_01"), O("TRAMPOLINE_01", 0, 8, "TRAMPOLINE_GROUP_01"),
                                  O("BUOY_02", -3, 0), O("BUOY_02", 3, 0)] +
      coins(0, -4, 4, 3, "COIN_GROUP_01") + coins(-3, 10, 20, 4, "COIN_GROUP_02"), id="INTRO_TRAMPOLINE"),
    S("JELLYFISH_BAY", 3, 56, [O("JELLY_FISH_01", -3, -12, "TRAMPOLINE_GROUP_01"), O("JELLY_FISH_01", 3, 0, "TRAMPOLINE_GROUP_01"),
                               O("JELLY_FISH_01", -3, 12, "TRAMPOLINE_GROUP_01"), O("ROCK_02", 3, 20)] +
      coins(0, -22, 22, 9, "COIN_GROUP_01")),
    S("SLALOM_INTRO", 2, 50, [O("SLALOM_GATE_01", -3, -16, "SLALOM_GROUP_01"), O("SLALOM_GATE_02", 3, -6, "SLALOM_GROUP_01"),
                              O("SLALOM_GATE_01", -3, 4, "SLALOM_GROUP_01"), O("SLALOM_FINISH_GATE_01", 3, 14, "SLALOM_GROUP_01")] +
      arc(-3, 3, -16, -6, 5, "COIN_GROUP_01") + arc(-3, 3, 4, 14, 5, "COIN_GROUP_01"), id="INTRO_SLALOM"),
    # The gates span the track: an AI racer holds its line through a gate and sees nothing behind
    # it until it is through. So the barrier stands well clear of the shrink gate, and the grow
    # gate leaves open water before the next set, whose first hazard may need a crossing.
    S("SHRINK_GROW_INTRO", 3, 66, [O("SHRINK_GATE_01", 0, -29, "SHRINK_GROW_GROUP_01"), O("BARRIER_02", 0, -5),
                                   O("GROW_GATE_01", 0, 13, "SHRINK_GROW_GROUP_01")] +
      coins(-3, -21, -9, 5, "COIN_GROUP_01") + coins(3, -21, -9, 5, "COIN_GROUP_02"), id="INTRO_SHRINK_GROW"),
    # A dive keeps the racer under water, unable to steer, for some 2 s (50 to 75 units): the
    # water after the dive ramp stays open that far, so that a diving racer meets nothing (the
    # ramps' undersides reach below the surface) and surfaces in time to steer.
    S("DIVE_RAMP_INTRO", 3, 116, [O("DIVE_RAMP_01", 0, -48, "DIVE_RAMP_GROUP_01"), O("CORKSCREW_RAMP_01", -3, 38, RAMPG),
                                  O("CORKSCREW_RAMP_02", 3, 38, RAMPG), O("RAMP_LARGE_01", 0, 47, RAMPG)] +
      coins(0, -42, -32, 5, "COIN_GROUP_01") + coins(-3, -26, 26, 10, "COIN_GROUP_02") +
      [O("PICKUP_INFLATABLE_BALL_03", 3, -10, INFL)], id="INTRO_DIVE_RAMP"),

    # --- tutorial races ---
    S("TUTORIAL_OPEN_WATER", 1, 40, coins(0, -16, 16, 9) + [O("BUOY_02", -5, 0), O("BUOY_02", 5, 0)],
      in_pools=False),
    S("TUTORIAL_STEER_LEFT", 1, 40, [O("BUOY_01", 1.5, -4)] + arc(0, -3, -16, 0, 6) + coins(-3, 2, 16, 5),
      in_pools=False),
    S("TUTORIAL_STEER_RIGHT", 1, 40, [O("BUOY_01", -1.5, -4)] + arc(0, 3, -16, 0, 6) + coins(3, 2, 16, 5),
      in_pools=False),
    S("TUTORIAL_FIRST_RAMP", 1, 40, [O("RAMP_SMALL_01", 0, -4, RAMPG)] + coins(0, 2, 14, 5) +
      coins(-3, -16, -8, 3, "COIN_GROUP_01"), in_pools=False),
    S("TUTORIAL_FINISH", 1, 30, [O("FINISH_LINE_01", 0, 4)] + coins(0, -12, 0, 5), in_pools=False),

    # --- boss races: a harder stretch on the boss's island ---
    S("BOSS_APPROACH", 3, 50, [O("BUOY_02", -3, -18), O("BUOY_02", 3, -18), O("ROCK_02", 0, -2),
                               O("BARRIER_01", -3, 14), O("BARRIER_01", 3, 14)] +
      coins(0, 4, 20, 7, "COIN_GROUP_01") + coins(-3, -10, 4, 5, "COIN_GROUP_02"), in_pools=False),
    S("BOSS_CHASE", 4, 55, [O("BARRIER_02", 1.5, -20), O("ROCK_03", -3, -6), O("SEA_BOMB_01", 3, 6),
                            O("BARRIER_02", -1.5, 20), O("RAMP_MEDIUM_01", 0, -14, RAMPG)] +
      arc(-3, 3, -4, 14, 7, "COIN_GROUP_01"), in_pools=False),
]

RUNS = {
    "m_TestRunIndexes": [],
    "m_FTUERunIndexes": ["TUTORIAL_OPEN_WATER", "TUTORIAL_STEER_LEFT", "TUTORIAL_STEER_RIGHT", "TUTORIAL_FIRST_RAMP",
                         "EASY_BUOYS", "TUTORIAL_FINISH"],
    "m_FTUECompetitiveRun01Indexes": ["TUTORIAL_OPEN_WATER", "EASY_BUOYS", "EASY_BARRELS", "EASY_RAMP",
                                      "TUTORIAL_STEER_LEFT", "POSTS_AND_SIGNS", "EASY_BUOYS", "RINGS_AND_RAMPS",
                                      "EASY_BARRELS", "TUTORIAL_STEER_RIGHT", "CRATE_CHICANE", "EASY_RAMP",
                                      "SAND_BANKS", "EASY_BUOYS", "POSTS_AND_SIGNS", "RINGS_AND_RAMPS",
                                      "EASY_BARRELS", "EASY_RAMP", "CRATE_CHICANE", "EASY_BUOYS", "POSTS_AND_SIGNS",
                                      "EASY_BARRELS", "FINISH_LAGOON"],
    "m_FTUECompetitiveRun02Indexes": ["EASY_BUOYS", "EASY_BARRELS", "POSTS_AND_SIGNS", "EASY_RAMP", "CRATE_CHICANE",
                                      "RINGS_AND_RAMPS", "EASY_BUOYS", "SAND_BANKS", "BARRIER_WEAVE", "EASY_BARRELS",
                                      "POSTS_AND_SIGNS", "HARBOUR_WALKWAYS", "EASY_RAMP", "CRATE_CHICANE",
                                      "RINGS_AND_RAMPS", "MOVING_HAZARDS", "EASY_BUOYS", "POSTS_AND_SIGNS",
                                      "BARRIER_WEAVE", "EASY_BARRELS", "CRATE_CHICANE", "EASY_RAMP", "FINISH_HARBOUR"],
}
BOSS_STRETCH = ["EASY_BUOYS", "CRATE_CHICANE", "BARRIER_WEAVE", "POSTS_AND_SIGNS", "HARBOUR_WALKWAYS", "ROCK_GARDEN",
                "MOVING_HAZARDS", "RINGS_AND_RAMPS", "BOSS_APPROACH", "CRATE_WALL", "BARRIER_WEAVE", "BOSS_CHASE"]
BOSS_RUNS = {
    # island: (run, split position: the last set on the island before the boss's)
    "Selva": (BOSS_STRETCH[:8] + ["BOSS_APPROACH", "EASY_BARRELS", "ROCK_GARDEN", "BOSS_CHASE", "CRATE_WALL",
                                  "HARBOUR_WALKWAYS", "BOSS_CHASE", "FINISH_LAGOON"], 8),
    "Borun": (BOSS_STRETCH[:8] + ["BOSS_APPROACH", "SAND_BANKS", "GAUNTLET", "BOSS_CHASE", "ROCK_GARDEN",
                                  "MOVING_HAZARDS", "BOSS_CHASE", "FINISH_HARBOUR"], 8),
    "Pimlo": (BOSS_STRETCH[:8] + ["BOSS_APPROACH", "CRATE_WALL", "BOMB_FIELD", "BOSS_CHASE", "GAUNTLET",
                                  "ROCK_GARDEN", "BOSS_CHASE", "FINISH_LAGOON"], 8),
    "Tavi": (BOSS_STRETCH[:8] + ["BOSS_APPROACH", "GAUNTLET", "BOMB_FIELD", "BOSS_CHASE", "CRATE_WALL",
                                 "BOMB_FIELD", "BOSS_CHASE", "FINISH_HARBOUR"], 8),
}


# How an AI racer reads the track: it sees the next group of hazards only once it has passed the
# one before, and it cannot steer while under water after a dive. So the sets drawn into random
# tracks keep open water at both ends (two sets meet with at least twice this between their
# hazards, room to cross the track), and a dive ramp leaves the water after it open.
TRACK_HALF_WIDTH = 4.5
END_WATER = 6
DIVE_RUN_OUT = 75
BLOCKING = (IND, DES, SLOW, WOB)


def check_reading_room(s):
    """The open water at a pool set's ends and after its dive ramps (see above)."""
    half = s["m_nSetLength"] / 2
    spans = []  # (near z, far z, kind) of what the racers meet on the track, pickups aside
    for o in s["m_SetObjects"]:
        k = KINDS[o["m_Type"]]
        if k["ctype"] in (REW, POW) or (k["ctype"] is None and k["tag"] is None):
            continue
        scale = o.get("m_Scale", [1, 1, 1])
        x, z = o["m_Position"][0], o["m_Position"][2]
        if abs(x) - k["size"][0] * scale[0] / 2 >= TRACK_HALF_WIDTH:
            continue
        depth = k["size"][2] * scale[2] / 2
        spans.append((z - depth, z + depth, o["m_Type"]))
    blocking = [(a, b, t) for a, b, t in spans if KINDS[t]["ctype"] in BLOCKING and "moving" not in KINDS[t]["extras"]]
    if blocking:
        assert min(a for a, _, _ in blocking) + half >= END_WATER, (s["m_Name"], "entry")
        assert half - max(b for _, b, _ in blocking) >= END_WATER, (s["m_Name"], "exit")
    for _, dive_end, kind in spans:
        if kind.startswith("DIVE_RAMP"):
            assert half - dive_end >= DIVE_RUN_OUT, (s["m_Name"], "dive run-out")
            assert all(not dive_end < a < dive_end + DIVE_RUN_OUT for a, _, _ in spans), (s["m_Name"], "dive run-out")


def set_library():
    names = [s["m_Name"] for s in SETS]
    assert len(set(names)) == len(names)
    for s in SETS:
        if s.get("m_bIncludeSetInPools", True):
            check_reading_room(s)
    doc = {"m_Sets": SETS}
    for key, run in RUNS.items():
        doc[key] = run
    for island, (run, split) in BOSS_RUNS.items():
        doc["m_%sBossRunIndexes" % island] = run
        doc["m_n%sBossRunSplitIndex" % island] = split
    doc["m_nFTUERunLoopingStartIndex"] = 1
    doc["m_nFTUERunLoopingLastIndex"] = 2
    for key, run in doc.items():
        if key.endswith("Indexes"):
            for name in run:
                assert name in names, (key, name)
    used = {o["m_Type"] for s in SETS for o in s["m_SetObjects"]}
    missing = [t for t in TYPES[10:] if t not in used]
    assert not missing, missing
    return doc


def dump_sets(doc):
    """One set per block and one object per line, so that a change reads as a small diff."""
    lines = ["{", '  "m_Sets": [']
    for i, s in enumerate(doc["m_Sets"]):
        head = {k: v for k, v in s.items() if k != "m_SetObjects"}
        lines.append("    {")
        for k, v in head.items():
            lines.append("      %s: %s," % (json.dumps(k), json.dumps(v)))
        lines.append('      "m_SetObjects": [')
        objs = [json.dumps(o, separators=(", ", ": ")) for o in s["m_SetObjects"]]
        lines.extend("        " + o + ("," if j + 1 < len(objs) else "") for j, o in enumerate(objs))
        lines.append("      ]")
        lines.append("    }" + ("," if i + 1 < len(doc["m_Sets"]) else ""))
    lines.append("  ],")
    rest = [(k, v) for k, v in doc.items() if k != "m_Sets"]
    for j, (k, v) in enumerate(rest):
        lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(v), "," if j + 1 < len(rest) else ""))
    lines.append("}")
    full = os.path.join(ASSETS, "Track", "SetData.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_templates()
    dump_sets(set_library())
