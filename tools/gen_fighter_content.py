#!/usr/bin/env python3
"""Generates the fighter skeleton, its animations and every fighter skin.

Writes content/Animations/fighter/*.json and content/Skins/*.json (both committed).
Run from the repository root:  python3 tools/gen_fighter_content.py

Poses are written as absolute bone directions (degrees: 0 forward, 90 up, -90 down)
and as hand/foot targets solved with two-bone IK, then turned into per-bone
keyframes relative to the setup pose, which is what the runtime reads.
"""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANIM_DIR = os.path.join(ROOT, "content", "Animations", "fighter")
SKIN_DIR = os.path.join(ROOT, "content", "Skins")

# ---------------------------------------------------------------- skeleton
HIP_Y = 1.0
PELVIS = 0.12
SPINE = 0.62
SHOULDER_AT = 0.58
UARM, FARM = 0.42, 0.40
THIGH, SHIN = 0.50, 0.50

BONES = [
    {"name": "root", "length": 0},
    {"name": "hip", "parent": "root", "length": PELVIS, "y": HIP_Y, "rotation": 90, "group": "torso"},
    {"name": "chest", "parent": "hip", "length": SPINE, "x": PELVIS, "group": "torso"},
    {"name": "head", "parent": "chest", "length": 0.34, "x": SPINE + 0.04, "group": "head"},
    {"name": "thigh_b", "parent": "hip", "length": THIGH, "rotation": 180, "group": "legs"},
    {"name": "shin_b", "parent": "thigh_b", "length": SHIN, "x": THIGH, "group": "legs"},
    {"name": "uarm_b", "parent": "chest", "length": UARM, "x": SHOULDER_AT, "rotation": 180, "group": "arms"},
    {"name": "farm_b", "parent": "uarm_b", "length": FARM, "x": UARM, "group": "arms"},
    {"name": "thigh_f", "parent": "hip", "length": THIGH, "rotation": 180, "group": "legs"},
    {"name": "shin_f", "parent": "thigh_f", "length": SHIN, "x": THIGH, "group": "legs"},
    {"name": "uarm_f", "parent": "chest", "length": UARM, "x": SHOULDER_AT, "rotation": 180, "group": "arms"},
    {"name": "farm_f", "parent": "uarm_f", "length": FARM, "x": UARM, "group": "arms"},
]
SETUP_ABS = {"hip": 90, "chest": 90, "head": 90, "uarm_b": -90, "farm_b": -90, "uarm_f": -90, "farm_f": -90,
             "thigh_b": -90, "shin_b": -90, "thigh_f": -90, "shin_f": -90}
PARENT = {b["name"]: b.get("parent") for b in BONES}
SETUP_LOCAL = {b["name"]: b.get("rotation", 0) for b in BONES}


def d2v(deg, length=1.0):
    return (math.cos(math.radians(deg)) * length, math.sin(math.radians(deg)) * length)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def ik(origin, target, l1, l2, bend):
    """Absolute angles of the two bones reaching from origin toward target."""
    dx, dy = target[0] - origin[0], target[1] - origin[1]
    dist = max(1e-4, min(math.hypot(dx, dy), (l1 + l2) * 0.999))
    base = math.degrees(math.atan2(dy, dx))
    cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
    a = math.degrees(math.acos(max(-1.0, min(1.0, cos_a))))
    upper = base + bend * a
    joint = add(origin, d2v(upper, l1))
    lower = math.degrees(math.atan2(origin[1] + dy - joint[1], origin[0] + dx - joint[0]))
    return upper, lower


ANKLE = 0.05  # ankle height of a planted foot: the sole then touches the ground


def solve(p):
    """A pose dict -> absolute bone angles, hip offset, root scale."""
    hip = p.get("hip", (0.0, 0.92))
    torso = p.get("torso", 84)
    pelvis = p.get("pelvis", torso)
    spin = p.get("spin", 0)
    ang = {"hip": pelvis, "chest": torso, "head": p.get("head", torso + 4)}
    shoulder = add(add(hip, d2v(pelvis, PELVIS)), d2v(torso, SHOULDER_AT))
    for side in ("f", "b"):
        if "hand_" + side in p:
            tgt = p["hand_" + side]
            t = add(shoulder, tgt)
            ang["uarm_" + side], ang["farm_" + side] = ik(shoulder, t, UARM, FARM, p.get("elbow_" + side, -1))
        else:
            u, f = p.get("arm_" + side, (-100, -80))
            ang["uarm_" + side], ang["farm_" + side] = u, f
        if "foot_" + side in p:
            fx, fy = p["foot_" + side]
            ang["thigh_" + side], ang["shin_" + side] = ik(hip, (fx, fy + ANKLE), THIGH, SHIN, p.get("knee_" + side, 1))
        else:
            t, s = p.get("leg_" + side, (-90, -90))
            ang["thigh_" + side], ang["shin_" + side] = t, s
    if spin:
        for k in ang:
            ang[k] += spin
    return ang, hip, p.get("scale", (1.0, 1.0)), p.get("rot", 0)


def local_deltas(ang):
    out = {}
    for name, a in ang.items():
        parent = PARENT[name]
        parent_abs = ang.get(parent, 0) if parent != "root" else 0
        d = (a - parent_abs) - SETUP_LOCAL[name]
        d = (d + 180) % 360 - 180
        out[name] = d
    return out


def r3(x):
    return round(x, 3)


def make_anim(keys, length, events=(), comment=None):
    """keys: [(t, pose, curve)] -> animation JSON."""
    bones = {}
    prev = {}
    for t, pose, curve in keys:
        ang, hip, scale, rot = solve(pose)
        deltas = local_deltas(ang)
        for name, d in deltas.items():
            if name in prev:  # unwrap so interpolation takes the short way
                while d - prev[name] > 180:
                    d -= 360
                while d - prev[name] < -180:
                    d += 360
            prev[name] = d
            key = [r3(t), round(d, 1)]
            if curve != "linear":
                key.append(curve)
            bones.setdefault(name, {}).setdefault("rotate", []).append(key)
        hk = [r3(t), r3(hip[0]), r3(hip[1] - HIP_Y)]
        if curve != "linear":
            hk.append(curve)
        bones["hip"].setdefault("translate", []).append(hk)
        rk = [r3(t), round(rot, 1)]
        sk = [r3(t), r3(scale[0]), r3(scale[1])]
        if curve != "linear":
            rk.append(curve)
            sk.append(curve)
        bones.setdefault("root", {}).setdefault("rotate", []).append(rk)
        bones["root"].setdefault("scale", []).append(sk)
    # Drop timelines that never leave the setup pose.
    for name in list(bones):
        for kind in list(bones[name]):
            ident = [0.0] if kind == "rotate" else ([0.0, 0.0] if kind == "translate" else [1.0, 1.0])
            if all(k[1:1 + len(ident)] == ident for k in bones[name][kind]):
                del bones[name][kind]
        if not bones[name]:
            del bones[name]
    a = {"length": r3(length), "bones": bones}
    if events:
        a["events"] = [{"t": r3(t), "name": n} for t, n in events]
    if comment:
        a["comment"] = comment
    return a


def P(base, **kw):
    q = dict(base)
    q.update(kw)
    return q


# ---------------------------------------------------------------- poses
STANCE = dict(hip=(-0.03, 0.8), torso=75, pelvis=82, head=84, foot_f=(0.46, 0), foot_b=(-0.46, 0),
              hand_f=(0.42, 0.02), hand_b=(0.24, 0.1), elbow_f=-1, elbow_b=-1)
STANCE_BREATH = P(STANCE, hip=(-0.03, 0.77), torso=73, hand_f=(0.41, -0.02), hand_b=(0.23, 0.06))

AIR_FWD = dict(hip=(0.0, 1.0), torso=40, head=20, leg_f=(-120, -150), leg_b=(-160, -175),
               hand_f=(0.3, -0.18), hand_b=(-0.3, -0.2), elbow_b=1)
AIR_BACK = dict(hip=(0.0, 1.1), torso=118, head=100, leg_f=(-25, -75), leg_b=(-50, -95),
                hand_f=(0.34, 0.12), hand_b=(0.2, 0.2))
AIR_UP = dict(hip=(0.0, 1.15), torso=96, head=102, leg_f=(-15, -100), leg_b=(-105, -150),
              hand_f=(0.06, -0.45), hand_b=(-0.22, -0.38), elbow_f=1, elbow_b=1)
AIR_DOWN = dict(hip=(0.0, 1.1), torso=88, head=78, leg_f=(-70, -105), leg_b=(-100, -95),
                hand_f=(0.22, 0.36), hand_b=(-0.26, 0.4), elbow_f=-1, elbow_b=1)
CROUCH = dict(hip=(0.0, 0.62), torso=70, head=78, foot_f=(0.34, 0), foot_b=(-0.3, 0),
              hand_f=(0.32, -0.1), hand_b=(0.16, -0.05))

# Fighting stances (looping, 1.0 s): base pose, breath pose, what it reads as.
HEAVY = dict(hip=(-0.02, 0.74), torso=68, pelvis=80, head=76, foot_f=(0.58, 0), foot_b=(-0.56, 0),
             hand_f=(0.42, -0.16), hand_b=(0.3, -0.22), elbow_f=-1, elbow_b=-1)
BOUNCE = dict(hip=(0.0, 0.9), torso=82, pelvis=86, head=88, foot_f=(0.3, 0), foot_b=(-0.32, 0),
              hand_f=(0.3, 0.22), hand_b=(0.18, 0.26), elbow_f=-1, elbow_b=-1)
LOW = dict(hip=(0.02, 0.68), torso=60, pelvis=72, head=76, foot_f=(0.52, 0), foot_b=(-0.44, 0),
           hand_f=(0.5, -0.28), hand_b=(0.3, -0.4), elbow_f=-1, elbow_b=1)
CALM = dict(hip=(0.0, 0.93), torso=90, pelvis=90, head=93, foot_f=(0.22, 0), foot_b=(-0.24, 0),
            hand_f=(0.36, 0.08), hand_b=(-0.12, -0.48), elbow_f=-1, elbow_b=1)
PROUD = dict(hip=(0.0, 0.93), torso=93, pelvis=92, head=98, foot_f=(0.36, 0), foot_b=(-0.36, 0),
             hand_f=(0.2, -0.17), hand_b=(0.25, -0.12), elbow_f=-1, elbow_b=-1)
STANCES = {
    "idle_3_1": (STANCE, STANCE_BREATH, "guard stance"),
    "idle_heavy": (HEAVY, P(HEAVY, hip=(-0.02, 0.7), torso=65, hand_f=(0.4, -0.2), hand_b=(0.28, -0.26)),
                   "brute: wide and low, shoulders hunched, fists low"),
    "idle_bounce": (BOUNCE, P(BOUNCE, hip=(0.0, 0.84), hand_f=(0.3, 0.18), hand_b=(0.18, 0.22)),
                    "light: narrow stance bouncing on the toes, high guard"),
    "idle_low": (LOW, P(LOW, hip=(0.04, 0.66), torso=58, hand_f=(0.54, -0.24), hand_b=(0.32, -0.36)),
                 "prowler: deep crouch, reaching hands, head up"),
    "idle_calm": (CALM, P(CALM, hip=(0.0, 0.95), torso=91, hand_f=(0.38, 0.13), hand_b=(-0.12, -0.46)),
                  "mystic: upright, one open palm forward"),
    "idle_proud": (PROUD, P(PROUD, hip=(0.0, 0.94), torso=95, head=100),
                   "commander: upright, arms folded, chin up"),
}
# Body types: size and build. `scale` is the drawn size about the feet; hit boxes do not change.
BODIES = {
    "average": {},
    "small": {"scale": 1.0, "limbWidth": 0.1, "torsoWidth": 0.15, "headRadius": 0.18, "proportionLegs": 0.97},
    "lean": {"scale": 1.04, "limbWidth": 0.092, "torsoWidth": 0.14, "proportionLegs": 1.07, "proportionArms": 1.04},
    "lanky": {"scale": 1.07, "limbWidth": 0.08, "torsoWidth": 0.12, "taper": 0.85, "proportionLegs": 1.14,
              "proportionArms": 1.18, "headRadius": 0.15},
    "heavy": {"scale": 1.08, "limbWidth": 0.14, "torsoWidth": 0.24, "proportionLegs": 0.94, "headRadius": 0.16},
    "brute": {"scale": 1.16, "limbWidth": 0.16, "torsoWidth": 0.3, "taper": 0.62, "proportionLegs": 0.9,
              "proportionArms": 1.08, "headRadius": 0.15},
}


def body(kind, stance, **extra):
    """Skin fields for a body type and a stance (the skin's own "idle_3_1")."""
    d = dict(BODIES[kind])
    d.update(extra)
    if stance != "idle_3_1":
        d["animations"] = {"idle_3_1": stance}
    return d



def anims():
    A = {}
    ei = "ease_in_out"
    eo = "ease_out"
    en = "ease_in"
    # --- stance and movement
    A["idle_3_1"] = make_anim([(0, STANCE, ei), (0.5, STANCE_BREATH, ei), (1.0, STANCE, "linear")], 1.0)
    A["Move_Forward"] = make_anim([(0, STANCE, eo), (0.14, P(AIR_FWD, torso=50, head=30), eo), (0.3, AIR_FWD, "linear")], 0.3)
    A["Move_Back"] = make_anim([(0, STANCE, eo), (0.16, AIR_BACK, "linear")], 0.3)
    A["Move_Up"] = make_anim([(0, STANCE, eo), (0.18, AIR_UP, "linear")], 0.3)
    A["Move_Down"] = make_anim([(0, AIR_UP, eo), (0.2, AIR_DOWN, "linear")], 0.3)
    A["Jump_Up_1_1"] = make_anim([(0, CROUCH, eo), (0.12, P(AIR_UP, scale=(0.92, 1.1)), eo), (0.3, AIR_UP, "linear")], 0.3)
    A["Jump_Down_1_1"] = make_anim([(0, AIR_DOWN, en), (0.14, P(CROUCH, scale=(1.08, 0.92)), eo), (0.3, STANCE, "linear")], 0.3)
    A["Teleport"] = make_anim([
        (0, STANCE, en),
        (0.06, P(CROUCH, scale=(1.15, 0.85)), en),
        (0.14, P(AIR_FWD, scale=(0.35, 1.6)), "linear"),
        (0.25, P(AIR_FWD, scale=(0.1, 1.9)), "linear")], 0.25, comment="vanish: squash, then stretch thin")
    A["Block"] = make_anim([(0, STANCE, eo), (0.1, dict(hip=(-0.05, 0.8), torso=74, head=70, foot_f=(0.34, 0), foot_b=(-0.36, 0),
                                                        hand_f=(0.2, 0.28), hand_b=(0.26, 0.18), elbow_f=-1, elbow_b=-1),
                                                   "linear")], 0.3)
    # --- combo: jab, cross, roundhouse, finisher
    JAB_WIND = P(STANCE, hip=(-0.04, 0.88), torso=86, hand_f=(0.18, 0.02))
    JAB = P(STANCE, hip=(0.1, 0.86), torso=74, head=82, foot_f=(0.46, 0), hand_f=(0.8, 0.0), hand_b=(0.16, 0.1))
    A["Atk_Combo_0"] = make_anim([(0, STANCE, en), (0.05, JAB_WIND, en), (0.1, JAB, eo), (0.2, JAB, ei), (0.35, STANCE, "linear")],
                                 0.35, [(0.1, "Hit")], "jab with the front hand")
    CROSS_WIND = P(STANCE, hip=(-0.06, 0.86), torso=92, pelvis=88, hand_b=(-0.1, 0.0), hand_f=(0.3, 0.1))
    CROSS = P(STANCE, hip=(0.16, 0.84), torso=66, pelvis=78, head=76, foot_f=(0.5, 0), foot_b=(-0.26, 0),
              hand_b=(0.82, 0.06), hand_f=(0.14, -0.06))
    A["Atk_Combo_7"] = make_anim([(0, STANCE, en), (0.06, CROSS_WIND, en), (0.12, CROSS, eo), (0.22, CROSS, ei),
                                  (0.38, STANCE, "linear")], 0.38, [(0.12, "Hit")], "cross with the back hand")
    KICK_WIND = P(STANCE, hip=(-0.02, 0.92), torso=96, foot_f=(0.14, 0.35), knee_f=1, hand_f=(0.3, 0.2), hand_b=(0.0, 0.1))
    KICK = dict(hip=(-0.04, 0.96), torso=118, pelvis=108, head=92, foot_b=(-0.06, 0), leg_f=(10, 20),
                hand_f=(0.22, 0.2), hand_b=(-0.3, -0.1), elbow_b=1)
    A["Atk_Combo_2"] = make_anim([(0, STANCE, en), (0.08, KICK_WIND, en), (0.17, KICK, eo), (0.28, KICK, ei),
                                  (0.45, STANCE, "linear")], 0.45, [(0.17, "Hit")], "high roundhouse kick")
    SMASH_WIND = dict(hip=(-0.08, 0.96), torso=104, head=100, foot_f=(0.3, 0), foot_b=(-0.4, 0),
                      hand_f=(-0.05, 0.5), hand_b=(-0.12, 0.46), elbow_f=1, elbow_b=1)
    SMASH = dict(hip=(0.26, 0.62), torso=48, head=40, foot_f=(0.7, 0), foot_b=(-0.3, 0), knee_b=1,
                 hand_f=(0.62, -0.3), hand_b=(0.56, -0.26), elbow_f=1, elbow_b=1)
    A["Atk_Combo_3"] = make_anim([(0, STANCE, eo), (0.14, SMASH_WIND, en), (0.24, SMASH, eo), (0.42, SMASH, ei),
                                  (0.6, STANCE, "linear")], 0.6, [(0.24, "Hit")], "double-fist hammer smash")
    SPIN_WIND = P(STANCE, torso=96, hip=(0.0, 0.86), hand_f=(-0.1, 0.05), hand_b=(-0.25, 0.0))
    SPIN_KICK = dict(hip=(0.0, 0.95), torso=150, pelvis=140, head=120, foot_f=(0.06, 0), leg_b=(5, 5),
                     hand_f=(-0.2, -0.25), hand_b=(0.1, 0.2), elbow_f=1)
    A["Atk_Combo_3-Alt"] = make_anim([(0, STANCE, en), (0.12, SPIN_WIND, en), (0.2, P(SPIN_KICK, leg_b=(-60, -60)), en),
                                      (0.26, SPIN_KICK, eo), (0.42, SPIN_KICK, ei), (0.6, STANCE, "linear")],
                                     0.6, [(0.26, "Hit")], "spinning back kick finisher")
    # --- teleport-dash attacks
    KNEE = dict(hip=(0.05, 1.0), torso=70, head=66, leg_f=(20, -100), leg_b=(-110, -150),
                hand_f=(0.34, 0.25), hand_b=(0.3, 0.18))
    A["Atk_Combo_1"] = make_anim([(0, AIR_FWD, en), (0.1, KNEE, eo), (0.26, KNEE, ei), (0.45, STANCE, "linear")],
                                 0.45, [(0.1, "Hit")], "flying knee after a teleport")
    AXE_UP = dict(hip=(0.0, 1.05), torso=100, head=92, leg_f=(70, 80), leg_b=(-100, -110),
                  hand_f=(0.1, 0.4), hand_b=(-0.2, 0.35), elbow_f=1, elbow_b=1)
    AXE_DOWN = dict(hip=(0.1, 0.92), torso=66, head=60, leg_f=(-20, -70), leg_b=(-120, -130),
                    hand_f=(0.3, -0.2), hand_b=(-0.35, -0.05), elbow_b=1)
    A["Atk_Combo_4"] = make_anim([(0, AXE_UP, en), (0.12, AXE_DOWN, eo), (0.28, AXE_DOWN, ei), (0.45, STANCE, "linear")],
                                 0.45, [(0.12, "Hit")], "axe kick dropping from above")
    SIDE_KICK = dict(hip=(0.0, 1.0), torso=120, pelvis=112, head=100, leg_f=(0, 0), leg_b=(-110, -160),
                     hand_f=(0.15, 0.2), hand_b=(-0.28, 0.1))
    A["Atk_Combo_5"] = make_anim([(0, P(AIR_BACK, leg_f=(-30, -120)), en), (0.1, SIDE_KICK, eo), (0.26, SIDE_KICK, ei),
                                  (0.45, STANCE, "linear")], 0.45, [(0.1, "Hit")], "flying side kick")
    # --- strong dash attack
    RAM = dict(hip=(0.2, 0.82), torso=28, head=18, foot_f=(0.5, 0.2), foot_b=(-0.55, 0.1),
               hand_f=(0.55, -0.2), hand_b=(-0.35, -0.35), elbow_b=1)
    A["Atk_Strong_Dash"] = make_anim([(0, CROUCH, en), (0.06, RAM, eo), (0.45, P(RAM, hip=(0.24, 0.8)), ei),
                                      (0.6, STANCE, "linear")], 0.6, [(0.06, "Hit")], "shoulder-first charging dash")
    UPPER_WIND = dict(hip=(0.0, 0.6), torso=64, head=70, foot_f=(0.38, 0), foot_b=(-0.38, 0),
                      hand_f=(0.1, -0.45), hand_b=(0.0, -0.48), elbow_f=1, elbow_b=1)
    UPPER = dict(hip=(0.16, 1.12), torso=96, head=104, leg_f=(-60, -120), foot_b=(-0.2, 0.05),
                 hand_f=(0.26, 0.68), hand_b=(0.18, 0.66), elbow_f=-1, elbow_b=-1, scale=(0.95, 1.08))
    A["Atk_Strong_1"] = make_anim([(0, RAM, en), (0.1, UPPER_WIND, en), (0.18, UPPER, eo), (0.4, UPPER, ei),
                                   (0.6, STANCE, "linear")], 0.6, [(0.18, "Hit")], "rising double uppercut")
    # --- counter
    COUNTER_READY = dict(hip=(-0.08, 0.78), torso=78, head=80, foot_f=(0.3, 0), foot_b=(-0.42, 0),
                         hand_f=(0.36, 0.3), hand_b=(0.3, 0.0))
    COUNTER_LUNGE = dict(hip=(0.2, 0.8), torso=60, head=64, foot_f=(0.62, 0), foot_b=(-0.3, 0),
                         hand_f=(0.78, 0.08), hand_b=(0.1, -0.1))
    A["Counter_prepare"] = make_anim([(0, STANCE, eo), (0.06, COUNTER_READY, en), (0.12, COUNTER_LUNGE, eo),
                                      (0.3, COUNTER_LUNGE, ei), (0.5, COUNTER_READY, "linear")],
                                     0.5, [(0.12, "Hit")], "guarded lunge that can catch an attacker")
    PUSH = dict(hip=(0.16, 0.84), torso=70, head=76, foot_f=(0.56, 0), foot_b=(-0.34, 0),
                hand_f=(0.74, 0.18), hand_b=(0.7, 0.0))
    A["Push"] = make_anim([(0, COUNTER_READY, en), (0.08, PUSH, eo), (0.3, PUSH, ei), (0.5, STANCE, "linear")], 0.5,
                          [(0.08, "Push")], "two-palm counter shove; its projectiles are timed by the counter data")
    # --- KI blasts and beams
    def blast(hand, other):
        wind = P(STANCE, torso=90, **{"hand_" + hand: (-0.1, 0.0), "hand_" + other: (0.26, 0.14)})
        shot = P(STANCE, hip=(0.08, 0.88), torso=74, foot_f=(0.44, 0),
                 **{"hand_" + hand: (0.8, 0.08), "hand_" + other: (0.08, 0.02)})
        return make_anim([(0, STANCE, en), (0.06, wind, en), (0.12, shot, eo), (0.26, shot, ei), (0.4, STANCE, "linear")],
                         0.4, [(0.12, "Shoot")])
    A["Normal_Skill_0"] = blast("b", "f")
    A["Normal_Skill_0"]["comment"] = "KI blast thrown from the back hand"
    A["Normal_Skill_1"] = blast("f", "b")
    A["Normal_Skill_1"]["comment"] = "KI blast thrown from the front hand"
    TWIN = P(STANCE, hip=(0.06, 0.86), torso=76, hand_f=(0.76, 0.2), hand_b=(0.74, -0.12))
    TWIN2 = P(STANCE, hip=(0.02, 0.9), torso=96, head=100, hand_f=(0.5, 0.6), hand_b=(0.56, 0.48))
    A["Normal_Skill_Twin"] = make_anim([(0, STANCE, en), (0.1, P(STANCE, hand_f=(-0.1, 0.1), hand_b=(-0.14, -0.05)), en),
                                        (0.16, TWIN, eo), (0.34, TWIN, ei), (0.5, STANCE, "linear")], 0.5, [(0.16, "Hit")],
                                       "both hands forward: twin blast")
    A["Normal_Skill_Twin2"] = make_anim([(0, STANCE, en), (0.1, CROUCH, en), (0.16, TWIN2, eo), (0.34, TWIN2, ei),
                                         (0.5, STANCE, "linear")], 0.5, [(0.16, "Hit")], "both hands high: rising twin blast")
    BEAM_CHARGE = dict(hip=(-0.12, 0.74), torso=88, pelvis=80, head=84, foot_f=(0.36, 0), foot_b=(-0.46, 0),
                       hand_f=(-0.3, -0.34), hand_b=(-0.36, -0.3), elbow_f=1, elbow_b=1)
    BEAM_FIRE = dict(hip=(0.12, 0.8), torso=72, head=76, foot_f=(0.56, 0), foot_b=(-0.4, 0),
                     hand_f=(0.8, 0.04), hand_b=(0.78, -0.04))
    A["Skill_Ultimate_1"] = make_anim([
        (0, STANCE, eo), (0.2, BEAM_CHARGE, ei), (0.5, P(BEAM_CHARGE, hip=(-0.13, 0.72)), ei),
        (0.8, P(BEAM_CHARGE, hip=(-0.14, 0.73), scale=(1.02, 0.98)), en), (0.9, BEAM_FIRE, eo),
        (1.4, P(BEAM_FIRE, hip=(0.1, 0.79)), "linear")], 1.4, [(0.9, "Fire")],
        "beam: cupped hands charge at the hip, thrust both palms at 0.9 s and hold")
    GALE_CHARGE = dict(hip=(0.0, 0.96), torso=96, head=104, foot_f=(0.24, 0), foot_b=(-0.3, 0),
                       hand_f=(0.1, 0.62), hand_b=(-0.05, 0.6), elbow_f=1, elbow_b=1)
    GALE_FIRE = P(BEAM_FIRE, hand_f=(0.82, 0.22), hand_b=(0.7, 0.34))
    A["Skill_Beam_Gale"] = make_anim([(0, STANCE, eo), (0.25, GALE_CHARGE, ei), (0.75, P(GALE_CHARGE, hip=(0.0, 0.98)), en),
                                      (0.85, GALE_FIRE, eo), (1.4, GALE_FIRE, "linear")], 1.4, [(0.85, "Hit")],
                                     "gale beam: gathered overhead, thrown forward")
    SPIN_UP = dict(hip=(0.0, 1.05), torso=90, head=90, leg_f=(-80, -100), leg_b=(-100, -80),
                   arm_f=(0, 0), arm_b=(180, 180))
    A["Skill_Ultimate_Gale"] = make_anim([
        (0, STANCE, en), (0.2, CROUCH, en), (0.35, SPIN_UP, "linear"), (0.55, P(SPIN_UP, arm_f=(180, 180), arm_b=(0, 0)), "linear"),
        (0.75, SPIN_UP, "linear"), (0.95, P(SPIN_UP, arm_f=(180, 180), arm_b=(0, 0)), eo), (1.2, BEAM_FIRE, eo),
        (1.5, BEAM_FIRE, "linear")], 1.5, [(1.2, "Hit")], "ultra: whirlwind spin, then both palms forward")
    BLADE_RAISE = dict(hip=(-0.06, 0.9), torso=100, head=96, foot_f=(0.3, 0), foot_b=(-0.36, 0),
                       arm_f=(110, 120), hand_b=(0.2, 0.1))
    BLADE_CUT = dict(hip=(0.24, 0.66), torso=50, head=56, foot_f=(0.7, 0), foot_b=(-0.34, 0),
                     arm_f=(-30, -40), hand_b=(-0.3, -0.1), elbow_b=1)
    A["Skill_Ultimate_Blade"] = make_anim([(0, STANCE, eo), (0.35, BLADE_RAISE, ei), (0.7, P(BLADE_RAISE, hip=(-0.08, 0.92)), en),
                                           (0.82, BLADE_CUT, eo), (1.4, BLADE_CUT, "linear")], 1.4, [(0.82, "Hit")],
                                          "ultra: energy blade raised high and brought down")
    # --- hit reactions and knock-down
    HIT_UP = dict(hip=(-0.1, 0.94), torso=112, head=130, foot_f=(0.3, 0), foot_b=(-0.36, 0),
                  hand_f=(0.0, 0.3), hand_b=(-0.3, 0.2), elbow_f=1, elbow_b=1)
    A["Hit_Normal_0"] = make_anim([(0, P(HIT_UP, scale=(0.94, 1.08)), eo),
                                   (0.06, P(HIT_UP, torso=120, head=145, hip=(-0.14, 0.96)), ei),
                                   (0.16, P(HIT_UP, torso=108, head=120), ei), (0.35, STANCE, "linear")], 0.35,
                                  comment="struck from below: head snaps back")
    HIT_GUT = dict(hip=(-0.16, 0.82), torso=56, pelvis=70, head=30, foot_f=(0.24, 0), foot_b=(-0.44, 0),
                   hand_f=(-0.05, -0.46), hand_b=(-0.2, -0.44), elbow_f=1, elbow_b=1)
    A["Hit_Normal_1"] = make_anim([(0, P(HIT_GUT, scale=(1.08, 0.93)), eo),
                                   (0.06, P(HIT_GUT, torso=46, head=18, hip=(-0.22, 0.78), hand_f=(0.2, -0.2),
                                            hand_b=(-0.45, -0.1)), ei),
                                   (0.18, P(HIT_GUT, torso=62, hip=(-0.18, 0.8)), ei),
                                   (0.4, STANCE, "linear")], 0.4, comment="struck in the body: doubles over and is driven back")
    LIE = dict(hip=(-0.1, 0.12), torso=172, pelvis=176, head=170, leg_f=(-4, 0), leg_b=(6, 2),
               arm_f=(150, 170), arm_b=(-170, -178))
    A["Hit_die"] = make_anim([(0, P(HIT_GUT, torso=130, head=150), en), (0.2, dict(hip=(-0.1, 0.5), torso=150, head=160,
                                                                                   leg_f=(20, -20), leg_b=(-20, -60),
                                                                                   arm_f=(120, 100), arm_b=(160, 120)), en),
                              (0.38, P(LIE, hip=(-0.1, 0.2), scale=(1.05, 0.92)), eo), (0.7, LIE, "linear")], 0.7,
                             [(0.38, "Land")], "knocked flat on the back, held")
    # --- power
    CHARGE = dict(hip=(0.0, 0.68), torso=96, head=110, foot_f=(0.52, 0), foot_b=(-0.52, 0),
                  hand_f=(0.12, -0.36), hand_b=(-0.16, -0.36), elbow_f=1, elbow_b=-1)
    keys = [(0, STANCE, eo), (0.2, CHARGE, ei)]
    for i in range(1, 6):
        keys.append((0.2 + i * 0.16, P(CHARGE, hip=(0.015 * (-1) ** i, 0.73), torso=92 + 2 * (-1) ** i, scale=(1.01, 0.99 + 0.01 * (i % 2))), ei))
    keys.append((1.2, CHARGE, "linear"))
    A["buff_power_2_1_2"] = make_anim(keys, 1.2, comment="KI charge: fists at the hips, body trembling with power")
    CURL = dict(hip=(0.0, 0.62), torso=60, head=40, foot_f=(0.3, 0), foot_b=(-0.3, 0),
                hand_f=(0.1, -0.1), hand_b=(0.14, -0.05), elbow_f=-1, elbow_b=-1)
    BURST = dict(hip=(0.0, 0.98), torso=100, head=112, foot_f=(0.52, 0), foot_b=(-0.52, 0),
                 arm_f=(30, 45), arm_b=(150, 135), scale=(1.06, 1.06))
    A["Tranform_1_1"] = make_anim([(0, STANCE, eo), (0.3, CURL, en), (0.45, BURST, eo), (0.8, P(BURST, scale=(1, 1)), ei),
                                   (1.0, P(BURST, hip=(0, 0.95), arm_f=(10, 30), arm_b=(170, 150), scale=(1, 1)), "linear")], 1.0,
                                  [(0.45, "Burst")], "transformation: curl up, then burst open")
    WIN = dict(hip=(0.0, 0.94), torso=88, head=94, foot_f=(0.3, 0), foot_b=(-0.3, 0),
               hand_f=(0.1, 0.72), hand_b=(0.12, -0.1), elbow_f=-1, elbow_b=1)
    A["Tranform_2_2"] = make_anim([(0, STANCE, eo), (0.35, P(CURL, hip=(0, 0.7), torso=70), ei), (0.7, WIN, eo),
                                   (1.2, P(WIN, hip=(0, 0.95)), "linear")], 1.2,
                                  comment="show-up and victory: gather, then raise a fist")
    # --- fighting stances: each skin plays one of these as its "idle_3_1" (same length, no events)
    for name, (base, breath, comment) in STANCES.items():
        if name == "idle_3_1":
            continue
        keys = [(0, base, ei), (0.5, breath, ei), (1.0, base, "linear")]
        if name == "idle_bounce":  # two hops a second on the balls of the feet
            keys = [(0, base, eo), (0.25, breath, en), (0.5, base, eo), (0.75, breath, en), (1.0, base, "linear")]
        A[name] = make_anim(keys, 1.0, comment=comment)
    # --- hard hit: launched, one backward tumble about the hips, skid to a crouch and recover
    def tumble(t, world_hip, rot, pose, curve):
        """Root turned by rot about the feet; the hip placed so the body turns about itself."""
        c, s_ = math.cos(math.radians(-rot)), math.sin(math.radians(-rot))
        hx, hy = world_hip
        return (t, P(pose, hip=(c * hx - s_ * hy, s_ * hx + c * hy), rot=rot), curve)
    LAUNCH = dict(torso=128, pelvis=118, head=150, leg_f=(-35, -60), leg_b=(-60, -85),
                  arm_f=(150, 175), arm_b=(175, 200))
    TUCK = dict(torso=100, pelvis=70, head=112, leg_f=(40, -110), leg_b=(20, -120),
                hand_f=(0.32, -0.3), hand_b=(0.22, -0.36), elbow_f=1, elbow_b=1)
    SKID = dict(hip=(-0.06, 0.56), torso=60, pelvis=74, head=82, foot_f=(0.42, 0), foot_b=(-0.52, 0),
                hand_f=(0.42, -0.36), hand_b=(-0.46, -0.08), elbow_b=1)
    A["Hit_Hard"] = make_anim([
        (0, P(HIT_GUT, scale=(1.12, 0.9)), eo),
        tumble(0.06, (-0.12, 1.05), 12, LAUNCH, "linear"),
        tumble(0.16, (-0.2, 1.35), 85, TUCK, "linear"),
        tumble(0.26, (-0.26, 1.45), 175, TUCK, "linear"),
        tumble(0.36, (-0.28, 1.25), 265, TUCK, "linear"),
        tumble(0.44, (-0.12, 0.6), 360, P(SKID, hip=(0, 0)), "stepped"),
        (0.46, P(SKID, scale=(1.08, 0.92)), eo),
        (0.62, SKID, ei),
        (0.8, STANCE, "linear")], 0.8,
        comment="hard hit: launched, a backward tumble, a skid into a crouch, back on guard")
    # --- portrait idles per rank (D .. Z): guard stance at first, a power stance at the top ranks
    POWER = dict(hip=(0.0, 0.8), torso=94, head=100, foot_f=(0.46, 0), foot_b=(-0.46, 0),
                 hand_f=(0.16, -0.34), hand_b=(-0.18, -0.34), elbow_f=1, elbow_b=-1)
    for i, rank in enumerate(["D", "C", "B", "A", "S", "SS", "L", "SL", "Z"]):
        k = i / 8.0
        if i < 6:
            base = P(STANCE, torso=78 + 3 * i, head=86 + 2 * i, hip=(-0.02, 0.84 - 0.015 * i),
                     foot_f=(0.42 + 0.015 * i, 0), foot_b=(-0.4 - 0.015 * i, 0),
                     hand_f=(0.44, -0.06 + 0.03 * i), hand_b=(0.26, 0.02 + 0.03 * i))
        else:
            base = P(POWER, hip=(0.0, 0.8 - 0.03 * (i - 6)), head=100 + 4 * (i - 6))
        breath = P(base, hip=(base["hip"][0], base["hip"][1] - 0.02 - 0.02 * k), torso=base["torso"] - 2)
        A["idle_rank_" + rank] = make_anim([(0, base, ei), (0.5, breath, ei), (1.0, base, "linear")], 1.0,
                                           comment="portrait idle for rank " + rank)
    # --- the same in a hero's own stance: each hero skin plays one as its rank step's "idle_rank_<R>"
    for stance, rank in sorted(rank_idle_pairs()):
        i = RANK_NAMES.index(rank)
        own = STANCES[stance][0]
        if i < 6:  # prouder with every rank: chest up, chin up
            base = lerp_pose(own, P(own, torso=own.get("torso", 80) + 10, head=own.get("head", 84) + 12), i / 8.0)
        else:  # from L up the stance gives way to the power stance
            base = lerp_pose(own, POWER, 0.45 + 0.15 * (i - 6))
        breath = P(base, hip=(base["hip"][0], base["hip"][1] - 0.02 - 0.025 * i / 8.0), torso=base["torso"] - 2)
        A[rank_idle_name(stance, rank)] = make_anim([(0, base, ei), (0.5, breath, ei), (1.0, base, "linear")], 1.0,
                                                    comment="portrait idle for rank %s in the %s stance" % (rank, stance))
    return A


RANK_NAMES = ["D", "C", "B", "A", "S", "SS", "L", "SL", "Z"]


def lerp_pose(a, b, t):
    """A pose between two poses: numbers and points blend, bend directions switch half way."""
    out = {}
    for k in set(a) | set(b):
        if k not in a or k not in b:
            out[k] = a.get(k, b.get(k))
            continue
        x, y = a[k], b[k]
        if k.startswith("elbow") or k.startswith("knee"):
            out[k] = x if t < 0.5 else y
        elif isinstance(x, tuple) or isinstance(x, list):
            out[k] = tuple(p + (q - p) * t for p, q in zip(x, y))
        else:
            out[k] = x + (y - x) * t
    return out


def rank_idle_name(stance, rank):
    return "idle_rank_%s_%s" % (rank, stance.replace("idle_", ""))


def hero_ranks():
    """Rank per rank-up step of each hero, from the hero table (key -> [rank, ...])."""
    table = json.load(open(os.path.join(ROOT, "content", "DataTable", "ConfigHeroData.json")))
    return {r["saveKey"].split(".")[1]: r["ranks"] for r in table["records"]}


def rank_idle_pairs():
    """(stance, rank) of every hero skin step whose stance is not the guard stance."""
    pairs = set()
    for key, ranks in hero_ranks().items():
        stance = HERO_BUILD[key][1]
        if stance != "idle_3_1":
            pairs.update((stance, r) for r in ranks)
    return pairs


ATTACK_TABLE = [
    ("Atk_Combo_0", "combo step 0", 1), ("Atk_Combo_7", "combo step 1", 2), ("Atk_Combo_2", "combo step 2", 3),
    ("Atk_Combo_3", "combo step 3", 4), ("Atk_Combo_3-Alt", "combo step 3 (alternative)", 4),
    ("Atk_Combo_1", "teleport attack (forward/below)", 10), ("Atk_Combo_4", "teleport attack (from above)", 10),
    ("Atk_Combo_5", "teleport attack (from the side)", 10), ("Atk_Strong_Dash", "strong dash attack, the dash", 9),
    ("Atk_Strong_1", "strong dash attack, second blow", 7), ("Counter_prepare", "counter lunge", 12),
    ("Normal_Skill_Twin", "twin KI blast (skill hits by itself)", None),
    ("Normal_Skill_Twin2", "rising twin KI blast (skill hits by itself)", None),
    ("Skill_Beam_Gale", "gale beam (skill hits by itself)", None),
    ("Skill_Ultimate_Gale", "whirlwind ultra (skill hits by itself)", None),
    ("Skill_Ultimate_Blade", "blade ultra (skill hits by itself)", None),
]


def write_readme(A):
    lines = []
    lines.append("# Fighter animations\n")
    lines.append("Generated by `tools/gen_fighter_content.py` (edit the script, run it, commit both).")
    lines.append("One skeleton, `fighter`, shared by every hero and opponent; skins in `content/Skins/`")
    lines.append("change colours, proportions, hair and outfit only, so every fighter has every animation.\n")
    lines.append("## Format\n")
    lines.append("- `fighter/skeleton.json`: bones `{name, parent, length, x, y, rotation, scaleX, scaleY, group}`;")
    lines.append("  the root is at the feet, the figure faces +x and stands about 2.2 units tall")
    lines.append("  (groups `torso`, `head`, `arms`, `legs` let a skin stretch parts).")
    lines.append("- `fighter/<animation>.json`: `length` (s), `bones.<bone>.rotate [[t, degrees, curve?]]`,")
    lines.append("  `translate [[t, x, y, curve?]]`, `scale [[t, sx, sy, curve?]]`, `events [{t, name}]`.")
    lines.append("  Values are relative to the setup pose (rotation and offset add, scale multiplies).")
    lines.append("  Curves: `linear` (default), `stepped`, `ease_in`, `ease_out`, `ease_in_out`,")
    lines.append("  or a bezier `[cx1, cy1, cx2, cy2]`; a key's curve shapes the way to the next key.")
    lines.append("- Only `idle_3_1` loops in battle; every other animation plays once and holds its last pose.\n")
    lines.append("## Attack timings\n")
    lines.append("The \"Hit\" event arms the attack box (time in seconds from the animation's start).\n")
    lines.append("| Animation | Used for | Length (s) | \"Hit\" at (s) | Hit index |")
    lines.append("|---|---|---|---|---|")
    for name, use, idx in ATTACK_TABLE:
        a = A[name]
        hit = [e["t"] for e in a.get("events", []) if e["name"] == "Hit"]
        lines.append(f"| {name} | {use} | {a['length']} | {hit[0] if hit else '-'} | {idx if idx else 'none (ignored)'} |")
    lines.append("")
    lines.append("Every attack returns to the guard stance at its length, so a state's `endTime` near the length")
    lines.append("ends on a neutral pose, and a chain window (`changeTime`) opening at or after the \"Hit\" time")
    lines.append("lets the blow land before the next one starts. Playing an animation again from its start")
    lines.append("(`PlayAny`) fires its \"Hit\" again; `Play` of the running animation does nothing.")
    lines.append("\n## Other events\n")
    lines.append("| Animation | Length (s) | Events |")
    lines.append("|---|---|---|")
    hit_names = {n for n, _, _ in ATTACK_TABLE}
    for name in sorted(A):
        if name in hit_names:
            continue
        a = A[name]
        ev = ", ".join(f"\"{e['name']}\" {e['t']}" for e in a.get("events", [])) or "-"
        lines.append(f"| {name} | {a['length']} | {ev} |")
    lines.append("\nNon-\"Hit\" events are informative (\"Shoot\" when the KI blast leaves the hand, \"Fire\" when")
    lines.append("the beam is thrust out, \"Burst\" at the transformation's flash, \"Land\" when a knocked-down")
    lines.append("fighter hits the ground, \"Push\" at the counter shove); battle code may listen to them.")
    lines.append("\n## UI animations\n")
    lines.append("`ui_banner/` (\"fight\", \"ok\": the battle HUD banner) and `ui_upgrade/` (\"update\", \"uprank\",")
    lines.append("\"end\": the hero-shop upgrade effect; \"update\" and \"uprank\" raise \"Refresh\" when the hero model")
    lines.append("should be refreshed) use the same format: each bone is a UI node (reference units, centred on the")
    lines.append("player node) with an extra `alpha` timeline, and `skeleton.json` has `nodes` saying what each node")
    lines.append("shows; nodes an animation does not key stay hidden. Play them with a `SkeletonAnimation`")
    lines.append("(`skeleton`: \"ui_banner\" or \"ui_upgrade\", `mix`: 0) and a `NodeRenderer`; see `NodeRenderer.h`.")
    lines.append("")
    lines.append("| Animation | Length (s) | Events |")
    lines.append("|---|---|---|")
    lines.append("| fight | 1.4 | \"Show\" 0.28 (text lands) |")
    lines.append("| ok | 1.6 | \"Show\" 0.3 |")
    lines.append("| update | 0.9 | \"Refresh\" 0.3 |")
    lines.append("| uprank | 1.5 | \"Refresh\" 0.55 |")
    lines.append("| end | 0.35 | - |")
    lines.append("\n## Stances and the hard hit\n")
    lines.append("`idle_heavy`, `idle_bounce`, `idle_low`, `idle_calm`, `idle_proud`: fighting stances. A skin plays one")
    lines.append("in place of `idle_3_1` through its `animations` map (a stand-in plays under the original's name and")
    lines.append("must keep its length and events, which `--check-content` checks), so fighters differ in stance while")
    lines.append("the fight's timing stays the same for everyone. `Hit_Hard` (0.8 s): launched by a heavy blow, one")
    lines.append("backward tumble about the hips, a skid into a crouch, back on guard.")
    lines.append("\n## Portrait idles\n")
    lines.append("`idle_rank_D` ... `idle_rank_Z`: looping idles for the hero model per rank (guard stance at the")
    lines.append("low ranks, a power stance from L up), for the hero shop's idle animation per rank.")
    lines.append("\n## Skins\n")
    lines.append("`content/Skins/hero_<key>_<step>.json` (step 0..2 per rank-up step) and `npc_<key>.json`, ids from")
    lines.append("`content/roster.json`. Fields: `body` (ink), `rim` (rim light), `signature` (aura, KI and beam colour),")
    lines.append("`rimWidth`, `rimBrightness`, `aura` (0..1 glow behind the figure), `limbWidth`, `torsoWidth`, `taper`,")
    lines.append("`headRadius`, `handRadius`, `proportionTorso|Arms|Legs|Head`, `scale` (the drawn size about the feet,")
    lines.append("0.5 .. 2: body size; hit boxes do not change), `animations` (stand-ins, above), and `parts`: shapes drawn on bones")
    lines.append("(`type`, `bone`, `at`, `offset`, `color`, `length`, `width`, `angle`, `count`, `lag`, `droop`, `glow`).")
    lines.append("Types: hair `spikes`, `tall_spikes`, `swept`, `crest`, `mane`, `crop`, `hood`, `top_knot`, `bald`,")
    lines.append("`horns`, `crown`, `tail`, `twin_tails`; outfit `scarf`, `headband`, `belt`, `sash`, `coat_tail`, `cape`,")
    lines.append("`robe`, `gloves`, `wraps`, `boots`, `shoulder_pads`, `mask`, `claws`, `wings`, `tail_beast`; light `eyes`,")
    lines.append("`halo`, `sparks`. Scarves, headband tails, hair tails, capes, sashes, coat tails and belt ends trail")
    lines.append("behind the motion (`lag` 0 stiff .. 0.95 loose, `droop` how far they hang). Higher rank steps have a")
    lines.append("brighter and wider rim, longer hair, sparks (step 1) and a halo (step 2), and a stronger aura.")
    lines.append("Body types (`BODIES` in the script: average, small, lean, lanky, heavy, brute) and a stance per fighter")
    lines.append("(`HERO_BUILD`, `NPC_BUILD`) keep look-alikes apart; every fighter stays at least 120 px tall at the")
    lines.append("camera's far zoom (a test checks it).")
    lines.append("")
    lines.append("Look at a skin: `inkstrike --preview-animations SKIN FILE.png` (every animation, a few frames each;")
    lines.append("`all` draws every skin side by side; `ui_banner` / `ui_upgrade` the UI animations). Close-ups:")
    lines.append("`INKSTRIKE_SHEET_SCALE=3 INKSTRIKE_SHEET_ONLY=idle_3_1,Atk_Combo_2`.")
    with open(os.path.join(os.path.dirname(ANIM_DIR), "README.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- skins
INK = "#14141C"


def hexmix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def part(t, **kw):
    d = {"type": t}
    d.update(kw)
    return d


def hero_skin(key, name, color, step, hair, outfit, props=None):
    """Step 0..2: brighter rim, longer hair, halo/sparks and aura as the hero ranks up."""
    s = {"displayName": name, "body": INK, "signature": color,
         "rim": hexmix(color, "#FFFFFF", [0.0, 0.25, 0.5][step]),
         "rimWidth": [0.03, 0.038, 0.046][step], "rimBrightness": [0.75, 0.9, 1.0][step],
         "aura": [0.0, 0.35, 0.8][step]}
    s.update(props or {})
    grow = [1.0, 1.25, 1.5][step]
    parts = []
    for h in hair:
        h = dict(h)
        if h["type"] in ("spikes", "tall_spikes", "swept", "mane", "crest"):
            h["length"] = round(h.get("length", 0.2) * grow, 3)
            h["count"] = h.get("count", 5) + step
        if h["type"] in ("tail", "twin_tails"):
            h["length"] = round(h.get("length", 0.5) * (1 + 0.15 * step), 3)
        h.setdefault("color", hexmix(INK, color, 0.12 + 0.1 * step))
        parts.append(h)
    for o in outfit:
        o = dict(o)
        if o.get("color") == "sigdark":
            o["color"] = hexmix(INK, color, 0.45 + 0.1 * step)
        if o.get("color") == "sig":
            o["color"] = hexmix(color, "#FFFFFF", 0.1 * step)
        o.setdefault("color", hexmix(INK, color, 0.25))
        parts.append(o)
    parts.append(part("eyes", color=hexmix(color, "#FFFFFF", 0.3 + 0.2 * step), width=0.03))
    if step >= 1:
        parts.append(part("sparks", color=hexmix(color, "#FFFFFF", 0.5), count=3 + 3 * step, length=0.5, width=0.04))
    if step >= 2:
        parts.append(part("halo", color=hexmix(color, "#FFFFFF", 0.5), length=0.2, width=0.025, glow=True))
    s["parts"] = parts
    return s


# Who is built how (body type, stance, anything more): no two look-alikes share a build.
HERO_BUILD = {
    "kestrel": ("average", "idle_3_1", {}),
    "brask": ("heavy", "idle_bounce", {"scale": 1.06}),
    "ondine": ("lean", "idle_calm", {}),
    "tarko": ("average", "idle_3_1", {"limbWidth": 0.12}),
    "vesna": ("small", "idle_bounce", {}),
    "quill": ("lean", "idle_proud", {}),
    "maro": ("lean", "idle_low", {"scale": 1.1}),
    "zephine": ("lanky", "idle_bounce", {}),
    "holt": ("heavy", "idle_3_1", {"proportionArms": 1.05}),
    "ryka": ("average", "idle_proud", {"scale": 1.06, "torsoWidth": 0.2}),
    "dace": ("small", "idle_3_1", {}),
}
NPC_BUILD = {
    "grell": ("brute", "idle_low", {"headRadius": 0.17}),
    "murkwen": ("lean", "idle_calm", {}),
    "scorchet": ("average", "idle_bounce", {"limbWidth": 0.12}),
    "vantis": ("lean", "idle_proud", {"torsoWidth": 0.19}),
    "ossamer": ("lanky", "idle_low", {"limbWidth": 0.07, "torsoWidth": 0.11, "taper": 0.9, "scale": 1.12}),
    "kragg": ("brute", "idle_heavy", {"scale": 1.22, "limbWidth": 0.17, "torsoWidth": 0.32}),
    "lumenvey": ("lean", "idle_calm", {}),
    "pyrra": ("small", "idle_bounce", {}),
    "duskwarden": ("heavy", "idle_proud", {}),
    "ironjaw": ("brute", "idle_heavy", {}),
    "sable": ("lanky", "idle_calm", {}),
    "noxel": ("lean", "idle_low", {"scale": 1.1, "limbWidth": 0.085, "torsoWidth": 0.13}),
    "quarrel": ("average", "idle_3_1", {}),
    "tidebreak": ("brute", "idle_heavy", {"scale": 1.14}),
    "hollowmonk": ("average", "idle_calm", {"headRadius": 0.18}),
    "cinderpike": ("average", "idle_bounce", {}),
    "glasswing": ("lean", "idle_bounce", {"limbWidth": 0.085, "torsoWidth": 0.13}),
    "rotfang": ("lanky", "idle_bounce", {"scale": 1.1}),
    "thornveil": ("lean", "idle_proud", {}),
    "magnar": ("brute", "idle_proud", {}),
    "vireo": ("lanky", "idle_calm", {}),
    "obsidra": ("average", "idle_proud", {"torsoWidth": 0.2}),
}


def heroes():
    H = {}
    sig = "sig"
    looks = {
        "kestrel": ([part("spikes", length=0.22, count=5, angle=5)],
                    [part("scarf", color=sig, length=0.9, width=0.09, count=7, lag=0.55, droop=0.45),
                     part("wraps", count=2, width=0.025, color=sig), part("boots", length=0.3, width=0.01)], {}),
        "brask": ([part("bald")],
                  [part("shoulder_pads", width=0.16, color=sig, count=0), part("gloves", width=0.02, color=sig),
                   part("belt", width=0.07, color=sig, length=0.22, count=3, droop=0.8)],
                  {"limbWidth": 0.14, "torsoWidth": 0.24, "proportionLegs": 0.92, "headRadius": 0.16}),
        "ondine": ([part("tail", bone="head", at=0.8, offset=[0.0, 0.14], length=0.75, width=0.09, count=7, lag=0.6, droop=0.5)],
                   [part("sash", color=sig, length=0.8, width=0.07, count=7, lag=0.6, droop=0.4),
                    part("wraps", count=2, width=0.02, color=sig)],
                   {"limbWidth": 0.1, "torsoWidth": 0.15, "proportionLegs": 1.05}),
        "tarko": ([part("crest", length=0.22, count=5, width=0.05)],
                  [part("wraps", count=3, width=0.03, color=sig), part("belt", color=sig, width=0.07, length=0.3, count=3, droop=0.7),
                   part("boots", length=0.25, width=0.01)], {"limbWidth": 0.12}),
        "vesna": ([part("twin_tails", bone="head", at=0.85, offset=[0.0, 0.1], length=0.6, width=0.07, count=6, lag=0.6, droop=0.6),
                   part("crop", length=0.1)],
                  [part("cape", color="sigdark", length=0.65, width=0.26, count=5, lag=0.6, droop=0.8),
                   part("boots", length=0.35, width=0.01, color=sig)],
                  {"limbWidth": 0.1, "torsoWidth": 0.15, "headRadius": 0.165}),
        "quill": ([part("swept", length=0.28, count=5)],
                  [part("coat_tail", color=sig, length=0.75, width=0.11, count=6, lag=0.55, droop=0.7),
                   part("gloves", width=0.01, color="#E8E8F0")], {"proportionLegs": 1.05}),
        "maro": ([part("hood", length=0.22, color=hexmix(INK, "#B36BFF", 0.35))],
                 [part("mask", color=sig), part("scarf", color=sig, length=0.7, width=0.08, count=6, lag=0.55, droop=0.3),
                  part("wraps", count=2, width=0.025)], {"limbWidth": 0.1}),
        "zephine": ([part("tall_spikes", length=0.3, count=4)],
                    [part("headband", color=sig, bone="head", at=0.55, offset=[0.0, 0.15], length=0.5, width=0.04, count=5,
                          lag=0.6, droop=0.2),
                     part("gloves", width=0.015, color=sig), part("boots", length=0.3, width=0.01, color=sig)], {}),
        "holt": ([part("crop", length=0.12)],
                 [part("boots", length=0.45, width=0.03, color=sig), part("belt", color=sig, width=0.08, length=0.2, count=2, droop=0.9),
                  part("gloves", width=0.02)],
                 {"limbWidth": 0.13, "torsoWidth": 0.22, "proportionArms": 1.05, "proportionLegs": 0.95}),
        "ryka": ([part("mane", length=0.26, count=8)],
                 [part("cape", color="sigdark", length=0.8, width=0.3, count=6, lag=0.6, droop=0.8),
                  part("wraps", count=2, width=0.03, color=sig)], {"limbWidth": 0.12}),
        "dace": ([part("top_knot", length=0.14, width=0.065)],
                 [part("headband", color=sig, bone="head", at=0.5, offset=[0.0, 0.16], length=0.8, width=0.04, count=7, lag=0.6,
                       droop=0.15),
                  part("belt", color=sig, width=0.06, length=0.25, count=3, droop=0.8), part("wraps", count=2, width=0.02)],
                 {"limbWidth": 0.105}),
    }
    roster = json.load(open(os.path.join(ROOT, "content", "roster.json")))
    for h in roster["heroes"]:
        hair, outfit, props = looks[h["key"]]
        kind, stance, extra = HERO_BUILD[h["key"]]
        props = dict(props)
        props.update(body(kind, stance, **extra))
        ranks = hero_ranks()[h["key"]]
        for step in range(roster["hero_skin_steps"]):
            step_props = dict(props)
            if stance != "idle_3_1":
                # The hero model idles in the hero's own stance at its rank step's rank.
                step_props["animations"] = dict(props["animations"])
                step_props["animations"]["idle_rank_" + ranks[step]] = rank_idle_name(stance, ranks[step])
            H[f"hero_{h['key']}_{step}"] = hero_skin(h["key"], h["name"], h["color"], step, hair, outfit, step_props)
    return H


def npc_skins():
    roster = json.load(open(os.path.join(ROOT, "content", "roster.json")))
    # key: (signature, rim, hair+outfit parts, proportions)
    G = "#8A8F98"
    looks = {
        "grell": ("#4FC43A", [part("horns", length=0.18, color="#3A3F2A"), part("claws", length=0.14, width=0.03, color="#D8E0B0"),
                              part("tail_beast", length=0.7, width=0.09, count=6, lag=0.6, droop=0.8)],
                  {"limbWidth": 0.13, "torsoWidth": 0.2, "proportionLegs": 0.85, "headRadius": 0.18}),
        "murkwen": ("#5C6BFF", [part("hood", length=0.3), part("robe", length=0.5), part("eyes", color="#A0B0FF", width=0.04)],
                    {"limbWidth": 0.09}),
        "scorchet": ("#FFB428", [part("mane", length=0.3, count=9, color="#5A1E08"), part("wraps", count=3, width=0.03, color="#FF7A1A")],
                     {"limbWidth": 0.12}),
        "vantis": ("#A8BCFF", [part("crop", length=0.1, color="#2A2E38"), part("shoulder_pads", width=0.14, count=2, length=0.12),
                               part("cape", length=0.85, width=0.24, count=6, droop=0.8, lag=0.5, color="#3A1420")],
                   {"torsoWidth": 0.2, "proportionLegs": 1.05}),
        "ossamer": ("#E2F07A", [part("crown", length=0.1, count=3, color="#C8B060"), part("eyes", color="#FF4040", width=0.035)],
                    {"limbWidth": 0.07, "torsoWidth": 0.11, "taper": 0.9, "proportionLegs": 1.12, "proportionArms": 1.12,
                     "headRadius": 0.15, "body": "#1E1C18"}),
        "kragg": ("#FF3D5A", [part("bald"), part("shoulder_pads", width=0.2, count=3, length=0.1), part("gloves", width=0.04),
                              part("belt", width=0.09, length=0.15, count=2)],
                  {"limbWidth": 0.17, "torsoWidth": 0.3, "proportionLegs": 0.82, "proportionArms": 1.08, "headRadius": 0.15}),
        "lumenvey": ("#FFF3A0", [part("tall_spikes", length=0.3, count=5, color="#5A5020"), part("halo", length=0.22, width=0.03),
                                 part("sash", length=0.8, width=0.07, count=7, lag=0.6, droop=0.4)], {"aura": 0.4}),
        "pyrra": ("#FF9A1F", [part("tail", bone="head", at=0.8, offset=[0.0, 0.14], length=0.8, width=0.1, count=7, lag=0.6,
                                   droop=0.3, color="#7A1A0A"),
                              part("sparks", count=6, length=0.5, width=0.04, color="#FFB040")], {"limbWidth": 0.1, "aura": 0.3}),
        "duskwarden": ("#7A5CFF", [part("horns", length=0.14, color="#2A2040"), part("shoulder_pads", width=0.17, count=2, length=0.14),
                                   part("cape", length=0.9, width=0.26, count=7, droop=0.85, lag=0.5, color="#221838"),
                                   part("eyes", color="#C0A0FF", width=0.035)],
                       {"limbWidth": 0.13, "torsoWidth": 0.22, "proportionLegs": 1.05}),
        "ironjaw": ("#9FE8FF", [part("mask", color="#6A7480"), part("crop", length=0.08, color="#30343A"),
                                part("gloves", width=0.05, color="#6A7480"), part("boots", length=0.4, width=0.03, color="#6A7480")],
                    {"limbWidth": 0.15, "torsoWidth": 0.25, "headRadius": 0.17}),
        "sable": ("#D84CC8", [part("swept", length=0.32, count=6, color="#202020"),
                              part("coat_tail", length=0.8, width=0.1, count=6, lag=0.55, droop=0.75, color="#2A1018")],
                  {"limbWidth": 0.095, "proportionLegs": 1.08}),
        "noxel": ("#40FFB0", [part("hood", length=0.35, color="#102820"), part("eyes", color="#60FFC0", width=0.04),
                              part("claws", length=0.18, width=0.03, color="#60FFC0")],
                  {"limbWidth": 0.085, "torsoWidth": 0.13}),
        "quarrel": ("#FF70C8", [part("spikes", length=0.16, count=4, color="#3A2810"), part("headband", bone="head", at=0.55,
                                                                                              offset=[0.0, 0.15], length=0.4,
                                                                                              width=0.04, count=4),
                                part("wraps", count=2, width=0.03)], {}),
        "tidebreak": ("#4CF2D8", [part("mane", length=0.3, count=9, color="#0A3A3A"),
                                  part("shoulder_pads", width=0.18, count=3, length=0.12, color="#13504A"),
                                  part("wraps", count=3, width=0.035, color="#4CF2D8"), part("gloves", width=0.04, color="#1C6A60")],
                      {}),
        "hollowmonk": ("#FFD066", [part("bald"), part("robe", length=0.7, color="#5A3A18"),
                                   part("scarf", length=0.5, width=0.08, count=5, droop=0.6, color="#B08030")],
                       {"limbWidth": 0.1, "headRadius": 0.18}),
        "cinderpike": ("#FF5A00", [part("crest", length=0.3, count=6, color="#3A1000", width=0.05),
                                   part("shoulder_pads", width=0.12, count=3, length=0.16)], {"limbWidth": 0.11}),
        "glasswing": ("#A0F0FF", [part("wings", length=0.85, color="#A0F0FF", glow=True),
                                  part("tall_spikes", length=0.2, count=3, color="#204050")],
                      {"limbWidth": 0.085, "torsoWidth": 0.13, "aura": 0.25}),
        "rotfang": ("#B8A830", [part("mane", length=0.26, count=7, color="#2A2810"), part("mask", color="#5A5420"),
                                part("claws", length=0.24, width=0.03, color="#E0D890"),
                                part("tail_beast", length=0.9, width=0.06, count=7, lag=0.7, droop=0.6, color="#4A4418")],
                    {}),
        "thornveil": ("#27B86A", [part("crown", length=0.16, count=5, color="#305020"),
                                  part("cape", length=0.8, width=0.22, count=6, droop=0.8, lag=0.55, color="#1A3A1A"),
                                  part("wraps", count=3, width=0.025, color="#50C060")], {"limbWidth": 0.1}),
        "magnar": ("#FFD040", [part("horns", length=0.2, color="#4A3A10"), part("shoulder_pads", width=0.18, count=0),
                               part("gloves", width=0.04, color="#FFD040"), part("belt", width=0.1, length=0.2, count=2)],
                   {"limbWidth": 0.16, "torsoWidth": 0.27, "proportionLegs": 0.92}),
        "vireo": ("#C878FF", [part("swept", length=0.34, count=6, color="#1E1030"),
                              part("sash", length=0.95, width=0.06, count=8, lag=0.65, droop=0.35, color="#C878FF"),
                              part("wraps", count=3, width=0.022, color="#C878FF")], {}),
        "obsidra": ("#C040FF", [part("tall_spikes", length=0.36, count=6, color="#1A0A24"), part("halo", length=0.24, width=0.03),
                                part("cape", length=0.9, width=0.26, count=7, droop=0.8, lag=0.55, color="#14081C"),
                                part("sparks", count=8, length=0.55, width=0.045), part("eyes", color="#E0A0FF", width=0.04)],
                    {"torsoWidth": 0.2, "aura": 0.7}),
    }
    out = {}
    for o in roster["opponents"]:
        colr, parts, props = looks[o["key"]]
        s = {"displayName": o["name"], "body": props.pop("body", INK) if "body" in props else INK, "signature": colr,
             "rim": hexmix(colr, "#FFFFFF", 0.15), "rimWidth": 0.034, "rimBrightness": 0.85}
        s.update({k: v for k, v in props.items() if k != "body"})
        kind, stance, extra = NPC_BUILD[o["key"]]
        s.update(body(kind, stance, **extra))
        plist = []
        has_eyes = False
        for p in parts:
            p = dict(p)
            p.setdefault("color", hexmix(INK, colr, 0.35))
            has_eyes |= p["type"] == "eyes"
            plist.append(p)
        if not has_eyes:
            plist.append(part("eyes", color=hexmix(colr, "#FFFFFF", 0.3), width=0.03))
        s["parts"] = plist
        out["npc_" + o["key"]] = s
    del G
    return out


def dump(path, obj):
    text = json.dumps(obj, indent=1, separators=(",", ": "))
    # Innermost lists (keys, offsets) on one line each, so files stay short and diff well.
    text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    text = re.sub(r"\{\s*([^{}\[\]]*(?:\[[^\[\]\n]*\][^{}\[\]]*)*?)\s*\}",
                  lambda m: "{" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "}", text)
    with open(path, "w") as f:
        f.write(text + "\n")


# ---------------------------------------------------------------- UI node animations
# Each node is a bone under the root (reference units, y up, centred on the player);
# nodes an animation does not mention stay hidden (alpha 0) in it.

def ui_set(folder, nodes, animations):
    d = os.path.join(os.path.dirname(ANIM_DIR), folder)
    os.makedirs(d, exist_ok=True)
    for fn in os.listdir(d):
        if fn.endswith(".json"):
            os.remove(os.path.join(d, fn))
    bones = [{"name": "root", "length": 0}]
    shows = {}
    for name, (pos, show) in nodes.items():
        bones.append({"name": name, "parent": "root", "x": pos[0], "y": pos[1]})
        shows[name] = show
    dump(os.path.join(d, "skeleton.json"), {"comment": "generated by tools/gen_fighter_content.py", "bones": bones,
                                            "nodes": shows})
    for aname, (length, tracks, events) in animations.items():
        bonesj = {}
        for node in nodes:
            tl = tracks.get(node)
            if not tl:
                bonesj[node] = {"alpha": [[0, 0]]}
                continue
            bonesj[node] = {k: [[r3(x) if isinstance(x, float) else x for x in key] for key in v] for k, v in tl.items()}
        a = {"length": length, "bones": bonesj}
        if events:
            a["events"] = [{"t": t, "name": n} for t, n in events]
        dump(os.path.join(d, aname + ".json"), a)


def ui_content():
    eo, ei, en = "ease_out", "ease_in_out", "ease_in"
    banner_nodes = {
        "bar": ((0, 0), {"type": "rect", "width": 1500, "height": 170, "color": "#05060ACC", "color2": "#141826CC"}),
        "edge_top": ((0, 86), {"type": "rect", "width": 1500, "height": 6, "color": "#FFD040"}),
        "edge_bottom": ((0, -86), {"type": "rect", "width": 1500, "height": 6, "color": "#FFD040"}),
        "flash": ((0, 0), {"type": "glow", "radius": 460, "color": "#FFFFFFCC"}),
        "burst": ((0, 0), {"type": "burst", "rays": 18, "inner": 60, "radius": 560, "width": 26, "color": "#FFC640",
                           "additive": True}),
        "burst_red": ((0, 0), {"type": "burst", "rays": 22, "inner": 50, "radius": 620, "width": 30, "color": "#FF3030",
                               "additive": True}),
        "fight": ((0, 0), {"type": "text", "text": "FIGHT!", "size": 150, "color": "#FFE27A", "outline": "#3A1A00",
                           "outlineWidth": 8}),
        "ko": ((0, 0), {"type": "text", "text": "K.O.", "size": 190, "color": "#FF4A3A", "outline": "#1A0000",
                        "outlineWidth": 10}),
    }
    bar_in = {"scale": [[0, 1, 0, eo], [0.14, 1, 1], [1.05, 1, 1, en], [1.3, 1, 0]],
              "alpha": [[0, 1], [1.05, 1, en], [1.3, 0]]}
    edges = lambda y: {"translate": [[0, 0, -y, eo], [0.14, 0, 0], [1.05, 0, 0, en], [1.3, 0, -y]],
                       "alpha": [[0, 1], [1.05, 1, en], [1.3, 0]]}
    fight = (1.4, {
        "bar": bar_in, "edge_top": edges(86), "edge_bottom": edges(-86),
        "fight": {"scale": [[0, 3.2, 3.2], [0.1, 3.2, 3.2, eo], [0.28, 1, 1], [0.95, 1.06, 1.06, en], [1.2, 1.5, 1.5]],
                  "alpha": [[0, 0], [0.1, 0, eo], [0.22, 1], [0.95, 1, en], [1.2, 0]],
                  "translate": [[0.28, 0, 0, "stepped"], [0.3, 6, -4, "stepped"], [0.33, -5, 3, "stepped"], [0.36, 0, 0]]},
        "flash": {"alpha": [[0, 0], [0.26, 0, eo], [0.3, 1, en], [0.6, 0]], "scale": [[0.26, 0.6, 0.6, eo], [0.6, 1.4, 1.4]]},
        "burst": {"alpha": [[0, 0], [0.26, 0, eo], [0.3, 1, en], [0.85, 0]], "scale": [[0.26, 0.3, 0.3, eo], [0.85, 1.3, 1.3]],
                  "rotate": [[0.26, 0], [0.85, 25]]},
    }, [(0.28, "Show")])
    ko = (1.6, {
        "bar": {"scale": [[0, 1, 0, eo], [0.12, 1, 1], [1.25, 1, 1, en], [1.5, 1, 0]],
                "alpha": [[0, 1], [1.25, 1, en], [1.5, 0]]},
        "edge_top": {"translate": [[0, 0, -86, eo], [0.12, 0, 0], [1.25, 0, 0, en], [1.5, 0, -86]],
                     "alpha": [[0, 1], [1.25, 1, en], [1.5, 0]]},
        "edge_bottom": {"translate": [[0, 0, 86, eo], [0.12, 0, 0], [1.25, 0, 0, en], [1.5, 0, 86]],
                        "alpha": [[0, 1], [1.25, 1, en], [1.5, 0]]},
        "ko": {"scale": [[0, 0.2, 0.2], [0.08, 0.2, 0.2, [0.2, 1.6, 0.4, 1.0]], [0.3, 1, 1], [1.2, 1.04, 1.04, en], [1.45, 0.6, 0.6]],
               "alpha": [[0, 0], [0.08, 0, eo], [0.16, 1], [1.2, 1, en], [1.45, 0]],
               "translate": [[0.3, 0, 0, "stepped"], [0.33, 12, -6, "stepped"], [0.36, -10, 8, "stepped"],
                             [0.39, 7, -3, "stepped"], [0.42, 0, 0]],
               "rotate": [[0, -12, eo], [0.3, 0]]},
        "flash": {"alpha": [[0, 0], [0.28, 0, eo], [0.31, 1, en], [0.75, 0]], "scale": [[0.28, 0.8, 0.8, eo], [0.75, 1.8, 1.8]]},
        "burst_red": {"alpha": [[0, 0], [0.28, 0, eo], [0.32, 1, en], [1.0, 0]],
                      "scale": [[0.28, 0.3, 0.3, eo], [1.0, 1.4, 1.4]], "rotate": [[0.28, 0], [1.0, -30]]},
    }, [(0.3, "Show")])
    ui_set("ui_banner", banner_nodes, {"fight": fight, "ok": ko})

    up_nodes = {
        "glow": ((0, 0), {"type": "glow", "radius": 260, "color": "#7FE0FFCC"}),
        "glow_gold": ((0, 0), {"type": "glow", "radius": 360, "color": "#FFD050DD"}),
        "ring": ((0, 0), {"type": "ring", "radius": 140, "width": 10, "color": "#9FF0FF", "additive": True}),
        "ring2": ((0, 0), {"type": "ring", "radius": 180, "width": 14, "color": "#FFE080", "additive": True}),
        "burst": ((0, 0), {"type": "burst", "rays": 20, "inner": 40, "radius": 340, "width": 18, "color": "#FFD850",
                           "additive": True}),
        "star1": ((-110, -40), {"type": "star", "points": 4, "radius": 22, "inner": 6, "color": "#E8FFFF", "additive": True}),
        "star2": ((90, -70), {"type": "star", "points": 4, "radius": 16, "inner": 5, "color": "#E8FFFF", "additive": True}),
        "star3": ((20, -110), {"type": "star", "points": 4, "radius": 26, "inner": 7, "color": "#FFF4C0", "additive": True}),
        "level_up": ((0, 160), {"type": "text", "text": "LEVEL UP!", "size": 56, "color": "#9FF0FF", "outline": "#002030"}),
        "rank_up": ((0, 180), {"type": "text", "text": "RANK UP!", "size": 72, "color": "#FFE27A", "outline": "#3A1A00"}),
    }
    rise = lambda d, t0: {"translate": [[t0, 0, 0, eo], [t0 + 0.6, 0, 140 + d]],
                          "alpha": [[t0, 0], [t0 + 0.08, 1, en], [t0 + 0.6, 0]],
                          "rotate": [[t0, 0], [t0 + 0.6, 90]]}
    update = (0.9, {
        "glow": {"alpha": [[0, 0, eo], [0.15, 1, en], [0.9, 0]], "scale": [[0, 0.6, 0.6, eo], [0.9, 1.2, 1.2]]},
        "ring": {"alpha": [[0, 1, en], [0.6, 0]], "scale": [[0, 0.2, 0.2, eo], [0.6, 1.8, 1.8]]},
        "star1": rise(0, 0.1), "star2": rise(30, 0.18), "star3": rise(-20, 0.26),
        "level_up": {"alpha": [[0, 0], [0.12, 0, eo], [0.24, 1], [0.7, 1, en], [0.9, 0]],
                     "scale": [[0.12, 0.4, 0.4, [0.2, 1.6, 0.4, 1.0]], [0.34, 1, 1]],
                     "translate": [[0.12, 0, -30, eo], [0.9, 0, 20]]},
    }, [(0.3, "Refresh")])
    uprank = (1.5, {
        "glow_gold": {"alpha": [[0, 0, eo], [0.3, 1], [0.55, 1, en], [1.5, 0]], "scale": [[0, 0.3, 0.3, eo], [0.55, 1.3, 1.3], [1.5, 1.0, 1.0]]},
        "burst": {"alpha": [[0, 0], [0.5, 0, eo], [0.56, 1, en], [1.3, 0]], "scale": [[0.5, 0.3, 0.3, eo], [1.3, 1.5, 1.5]],
                  "rotate": [[0, 0], [1.5, 40]]},
        "ring": {"alpha": [[0, 0], [0.5, 0], [0.55, 1, en], [1.1, 0]], "scale": [[0.5, 0.3, 0.3, eo], [1.1, 2.2, 2.2]]},
        "ring2": {"alpha": [[0, 1, en], [0.5, 0.2], [0.56, 1, en], [1.3, 0]],
                  "scale": [[0, 1.6, 1.6, en], [0.5, 0.4, 0.4, eo], [1.3, 2.6, 2.6]]},
        "star1": rise(20, 0.55), "star2": rise(60, 0.62), "star3": rise(0, 0.7),
        "rank_up": {"alpha": [[0, 0], [0.55, 0, eo], [0.65, 1], [1.25, 1, en], [1.5, 0]],
                    "scale": [[0.55, 2.4, 2.4, [0.2, 1.6, 0.4, 1.0]], [0.8, 1, 1]],
                    "rotate": [[0.55, -8, eo], [0.8, 0]]},
    }, [(0.55, "Refresh")])
    end = (0.35, {
        "glow": {"alpha": [[0, 0.6, en], [0.35, 0]], "scale": [[0, 1.1, 1.1, en], [0.35, 0.7, 0.7]]},
        "star3": {"alpha": [[0, 1, en], [0.35, 0]], "scale": [[0, 1, 1, en], [0.35, 0.2, 0.2]], "rotate": [[0, 0], [0.35, 120]]},
    }, [])
    ui_set("ui_upgrade", up_nodes, {"update": update, "uprank": uprank, "end": end})


def main():
    os.makedirs(ANIM_DIR, exist_ok=True)
    os.makedirs(SKIN_DIR, exist_ok=True)
    for fn in os.listdir(ANIM_DIR):
        if fn.endswith(".json"):
            os.remove(os.path.join(ANIM_DIR, fn))
    bones = []
    for b in BONES:
        d = {k: b[k] for k in ("name", "parent", "length", "x", "y", "rotation", "group") if k in b}
        bones.append(d)
    dump(os.path.join(ANIM_DIR, "skeleton.json"), {"comment": "generated by tools/gen_fighter_content.py", "bones": bones})
    A = anims()
    for name, a in A.items():
        dump(os.path.join(ANIM_DIR, name + ".json"), a)
    write_readme(A)
    skins = {}
    skins.update(heroes())
    skins.update(npc_skins())
    for fn in os.listdir(SKIN_DIR):
        if fn.endswith(".json") and (fn.startswith("hero_") or fn.startswith("npc_")):
            os.remove(os.path.join(SKIN_DIR, fn))
    for name, s in skins.items():
        dump(os.path.join(SKIN_DIR, name + ".json"), s)
    ui_content()
    print(f"{len(A)} animations, {len(skins)} skins, UI banner and upgrade effects", file=sys.stderr)


if __name__ == "__main__":
    main()
