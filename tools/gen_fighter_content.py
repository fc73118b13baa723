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
            ang["thigh_" + side], ang["shin_" + side] = ik(hip, p["foot_" + side], THIGH, SHIN, p.get("knee_" + side, 1))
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
STANCE = dict(hip=(-0.02, 0.84), torso=78, pelvis=84, head=86, foot_f=(0.42, 0), foot_b=(-0.4, 0),
              hand_f=(0.44, -0.06), hand_b=(0.26, 0.02), elbow_f=-1, elbow_b=-1)
STANCE_BREATH = P(STANCE, hip=(-0.02, 0.81), torso=76, hand_f=(0.42, -0.1), hand_b=(0.25, -0.03))

AIR_FWD = dict(hip=(0.0, 1.0), torso=40, head=20, leg_f=(-120, -150), leg_b=(-160, -175),
               hand_f=(0.3, -0.18), hand_b=(-0.3, -0.2), elbow_b=1)
AIR_BACK = dict(hip=(0.0, 1.0), torso=112, head=96, leg_f=(-40, -95), leg_b=(-60, -110),
                hand_f=(0.32, 0.1), hand_b=(0.18, 0.16))
AIR_UP = dict(hip=(0.0, 1.05), torso=92, head=96, leg_f=(-45, -110), leg_b=(-70, -130),
              hand_f=(0.12, -0.42), hand_b=(-0.1, -0.42), elbow_f=1, elbow_b=1)
AIR_DOWN = dict(hip=(0.0, 1.0), torso=86, head=80, leg_f=(-80, -95), leg_b=(-100, -100),
                hand_f=(0.3, 0.25), hand_b=(-0.22, 0.3))
CROUCH = dict(hip=(0.0, 0.62), torso=70, head=78, foot_f=(0.34, 0), foot_b=(-0.3, 0),
              hand_f=(0.32, -0.1), hand_b=(0.16, -0.05))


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
    A["Hit_Normal_0"] = make_anim([(0, HIT_UP, eo), (0.12, P(HIT_UP, torso=106, head=118), ei), (0.35, STANCE, "linear")], 0.35,
                                  comment="struck from below: head snaps back")
    HIT_GUT = dict(hip=(-0.16, 0.82), torso=56, pelvis=70, head=30, foot_f=(0.24, 0), foot_b=(-0.44, 0),
                   hand_f=(-0.05, -0.46), hand_b=(-0.2, -0.44), elbow_f=1, elbow_b=1)
    A["Hit_Normal_1"] = make_anim([(0, HIT_GUT, eo), (0.14, P(HIT_GUT, torso=60, hip=(-0.18, 0.8)), ei),
                                   (0.4, STANCE, "linear")], 0.4, comment="struck in the body: doubles over and is driven back")
    LIE = dict(hip=(-0.1, 0.12), torso=172, pelvis=176, head=170, leg_f=(-4, 0), leg_b=(6, 2),
               arm_f=(150, 170), arm_b=(-170, -178))
    A["Hit_die"] = make_anim([(0, P(HIT_GUT, torso=130, head=150), en), (0.2, dict(hip=(-0.1, 0.5), torso=150, head=160,
                                                                                   leg_f=(20, -20), leg_b=(-20, -60),
                                                                                   arm_f=(120, 100), arm_b=(160, 120)), en),
                              (0.38, P(LIE, hip=(-0.1, 0.2), scale=(1.05, 0.92)), eo), (0.7, LIE, "linear")], 0.7,
                             [(0.38, "Land")], "knocked flat on the back, held")
    # --- power
    CHARGE = dict(hip=(0.0, 0.74), torso=92, head=100, foot_f=(0.44, 0), foot_b=(-0.44, 0),
                  hand_f=(-0.02, -0.36), hand_b=(-0.08, -0.38), elbow_f=1, elbow_b=1)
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
    # --- portrait idles per rank (D .. Z): the same breathing stance, more power each rank
    for i, rank in enumerate(["D", "C", "B", "A", "S", "SS", "L", "SL", "Z"]):
        k = i / 8.0
        base = P(STANCE, torso=82 + 6 * k, head=88 + 6 * k, hip=(0, 0.9 - 0.08 * k),
                 foot_f=(0.36 + 0.1 * k, 0), foot_b=(-0.34 - 0.1 * k, 0),
                 hand_f=(0.36 - 0.3 * k, 0.02 - 0.3 * k), hand_b=(0.2 - 0.3 * k, 0.12 - 0.4 * k),
                 elbow_f=-1 if k < 0.5 else 1, elbow_b=-1 if k < 0.5 else 1)
        breath = P(base, hip=(0, base["hip"][1] - 0.03), torso=base["torso"] - 2)
        A["idle_rank_" + rank] = make_anim([(0, base, ei), (0.5, breath, ei), (1.0, base, "linear")], 1.0,
                                           comment="portrait idle for rank " + rank)
    return A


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
    lines.append("`ui/*.json` hold the keyframed-node animations of the battle banner (\"fight\", \"ok\") and")
    lines.append("of the hero-shop upgrade effect (\"update\", \"uprank\", \"end\"); see `NodeAnimation.h`.")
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


def heroes():
    H = {}
    sig = "sig"
    spec = {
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
                  [part("cape", color=sig, length=0.6, width=0.2, count=5, lag=0.6, droop=0.75),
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
                 [part("cape", color=sig, length=0.75, width=0.22, count=6, lag=0.6, droop=0.7, angle=0),
                  part("wraps", count=2, width=0.03, color=sig)], {"limbWidth": 0.12}),
        "dace": ([part("top_knot", length=0.14, width=0.065)],
                 [part("headband", color=sig, bone="head", at=0.5, offset=[0.0, 0.16], length=0.8, width=0.04, count=7, lag=0.6,
                       droop=0.15),
                  part("belt", color=sig, width=0.06, length=0.25, count=3, droop=0.8), part("wraps", count=2, width=0.02)],
                 {"limbWidth": 0.105}),
    }
    roster = json.load(open(os.path.join(ROOT, "content", "roster.json")))
    for h in roster["heroes"]:
        hair, outfit, props = spec[h["key"]]
        for step in range(roster["hero_skin_steps"]):
            H[f"hero_{h['key']}_{step}"] = hero_skin(h["key"], h["name"], h["color"], step, hair, outfit, props)
    return H


def npc_skins():
    roster = json.load(open(os.path.join(ROOT, "content", "roster.json")))
    # key: (signature, rim, hair+outfit parts, proportions)
    G = "#8A8F98"
    spec = {
        "grell": ("#9AD14B", [part("horns", length=0.18, color="#3A3F2A"), part("claws", length=0.14, width=0.03, color="#D8E0B0"),
                              part("tail_beast", length=0.7, width=0.09, count=6, lag=0.6, droop=0.8)],
                  {"limbWidth": 0.13, "torsoWidth": 0.2, "proportionLegs": 0.85, "headRadius": 0.18}),
        "murkwen": ("#5C6BFF", [part("hood", length=0.3), part("robe", length=0.5), part("eyes", color="#A0B0FF", width=0.04)],
                    {"limbWidth": 0.09}),
        "scorchet": ("#FF7A1A", [part("mane", length=0.3, count=9, color="#5A1E08"), part("wraps", count=3, width=0.03, color="#FF7A1A")],
                     {"limbWidth": 0.12}),
        "vantis": ("#C9D3E6", [part("crop", length=0.1, color="#2A2E38"), part("shoulder_pads", width=0.14, count=2, length=0.12),
                               part("cape", length=0.85, width=0.24, count=6, droop=0.8, lag=0.5, color="#3A1420")],
                   {"torsoWidth": 0.2, "proportionLegs": 1.05}),
        "ossamer": ("#E6E0C8", [part("crown", length=0.1, count=3, color="#C8B060"), part("eyes", color="#FF4040", width=0.035)],
                    {"limbWidth": 0.07, "torsoWidth": 0.11, "taper": 0.9, "proportionLegs": 1.12, "proportionArms": 1.12,
                     "headRadius": 0.15, "body": "#1E1C18"}),
        "kragg": ("#B0703A", [part("bald"), part("shoulder_pads", width=0.2, count=3, length=0.1), part("gloves", width=0.04),
                              part("belt", width=0.09, length=0.15, count=2)],
                  {"limbWidth": 0.17, "torsoWidth": 0.3, "proportionLegs": 0.82, "proportionArms": 1.08, "headRadius": 0.15}),
        "lumenvey": ("#FFF3A0", [part("tall_spikes", length=0.3, count=5, color="#5A5020"), part("halo", length=0.22, width=0.03),
                                 part("sash", length=0.8, width=0.07, count=7, lag=0.6, droop=0.4)], {"aura": 0.4}),
        "pyrra": ("#FF4A2A", [part("tail", bone="head", at=0.8, offset=[0.0, 0.14], length=0.8, width=0.1, count=7, lag=0.6,
                                   droop=0.3, color="#7A1A0A"),
                              part("sparks", count=6, length=0.5, width=0.04, color="#FFB040")], {"limbWidth": 0.1, "aura": 0.3}),
        "duskwarden": ("#7A5CFF", [part("horns", length=0.14, color="#2A2040"), part("shoulder_pads", width=0.17, count=2, length=0.14),
                                   part("cape", length=0.9, width=0.26, count=7, droop=0.85, lag=0.5, color="#221838"),
                                   part("eyes", color="#C0A0FF", width=0.035)],
                       {"limbWidth": 0.13, "torsoWidth": 0.22, "proportionLegs": 1.05}),
        "ironjaw": ("#A8B4C0", [part("mask", color="#6A7480"), part("crop", length=0.08, color="#30343A"),
                                part("gloves", width=0.05, color="#6A7480"), part("boots", length=0.4, width=0.03, color="#6A7480")],
                    {"limbWidth": 0.15, "torsoWidth": 0.25, "headRadius": 0.17}),
        "sable": ("#D04060", [part("swept", length=0.32, count=6, color="#202020"),
                              part("coat_tail", length=0.8, width=0.1, count=6, lag=0.55, droop=0.75, color="#2A1018")],
                  {"limbWidth": 0.095, "proportionLegs": 1.08}),
        "noxel": ("#40FFB0", [part("hood", length=0.35, color="#102820"), part("eyes", color="#60FFC0", width=0.04),
                              part("claws", length=0.18, width=0.03, color="#60FFC0")],
                  {"limbWidth": 0.085, "torsoWidth": 0.13}),
        "quarrel": ("#F0A030", [part("spikes", length=0.16, count=4, color="#3A2810"), part("headband", bone="head", at=0.55,
                                                                                              offset=[0.0, 0.15], length=0.4,
                                                                                              width=0.04, count=4),
                                part("wraps", count=2, width=0.03)], {}),
        "tidebreak": ("#30A0FF", [part("mane", length=0.22, count=7, color="#0A2A4A"),
                                  part("sash", length=0.7, width=0.08, count=6, lag=0.6, droop=0.5), part("gloves", width=0.03)],
                      {"limbWidth": 0.13, "torsoWidth": 0.21}),
        "hollowmonk": ("#E0C080", [part("bald"), part("robe", length=0.7, color="#5A3A18"),
                                   part("scarf", length=0.5, width=0.08, count=5, droop=0.6, color="#B08030")],
                       {"limbWidth": 0.1, "headRadius": 0.18}),
        "cinderpike": ("#FF5A00", [part("crest", length=0.3, count=6, color="#3A1000", width=0.05),
                                   part("shoulder_pads", width=0.12, count=3, length=0.16)], {"limbWidth": 0.11}),
        "glasswing": ("#A0F0FF", [part("wings", length=0.85, color="#A0F0FF", glow=True),
                                  part("tall_spikes", length=0.2, count=3, color="#204050")],
                      {"limbWidth": 0.085, "torsoWidth": 0.13, "aura": 0.25}),
        "rotfang": ("#90A040", [part("claws", length=0.2, width=0.035, color="#C0C890"),
                                part("mane", length=0.18, count=6, color="#2A3010"),
                                part("tail_beast", length=0.6, width=0.08, count=5, lag=0.65, droop=0.9)],
                    {"limbWidth": 0.12, "proportionLegs": 0.85, "proportionArms": 1.15, "headRadius": 0.16}),
        "thornveil": ("#50C060", [part("crown", length=0.16, count=5, color="#305020"),
                                  part("cape", length=0.8, width=0.22, count=6, droop=0.8, lag=0.55, color="#1A3A1A"),
                                  part("wraps", count=3, width=0.025, color="#50C060")], {"limbWidth": 0.1}),
        "magnar": ("#FFD040", [part("horns", length=0.2, color="#4A3A10"), part("shoulder_pads", width=0.18, count=0),
                               part("gloves", width=0.04, color="#FFD040"), part("belt", width=0.1, length=0.2, count=2)],
                   {"limbWidth": 0.16, "torsoWidth": 0.27, "proportionLegs": 0.92}),
        "vireo": ("#60FF60", [part("top_knot", length=0.16, width=0.07, color="#103010"),
                              part("headband", bone="head", at=0.5, offset=[0.0, 0.16], length=0.9, width=0.035, count=7),
                              part("boots", length=0.3, width=0.01)], {"limbWidth": 0.095, "proportionLegs": 1.06}),
        "obsidra": ("#C040FF", [part("tall_spikes", length=0.36, count=6, color="#1A0A24"), part("halo", length=0.24, width=0.03),
                                part("cape", length=0.9, width=0.26, count=7, droop=0.8, lag=0.55, color="#14081C"),
                                part("sparks", count=8, length=0.55, width=0.045), part("eyes", color="#E0A0FF", width=0.04)],
                    {"torsoWidth": 0.2, "aura": 0.7}),
    }
    out = {}
    for o in roster["opponents"]:
        colr, parts, props = spec[o["key"]]
        s = {"displayName": o["name"], "body": props.pop("body", INK) if "body" in props else INK, "signature": colr,
             "rim": hexmix(colr, "#FFFFFF", 0.15), "rimWidth": 0.034, "rimBrightness": 0.85}
        s.update({k: v for k, v in props.items() if k != "body"})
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
    print(f"{len(A)} animations, {len(skins)} skins", file=sys.stderr)


if __name__ == "__main__":
    main()
