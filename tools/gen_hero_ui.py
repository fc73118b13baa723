#!/usr/bin/env python3
"""Generates the hero screens, their pictures and the rank picture tables.

Writes (all committed):
  content/UI/ShopView.json, content/UI/Cells/ShopItem.json      the hero shop and its list cell
  content/UI/InforRankDialog.json                               the rank overview
  content/UI/PrepareFightView.json                              the "VS" screen
  content/UI/Cells/CharacterItem.json                           the hero card of the other hero lists
  content/Config/GameManager.json                               rank colours and picture tables
  content/Sprites/avatar_*, avatar2_*                           hero portraits per rank step (and locked)
  content/Sprites/intro_*                                       opponent portraits
  content/Sprites/card_bg1_*, card_bg2_*                        card backgrounds per rank (and locked)
  content/Sprites/bg_shop, bg_arcade, vs_emblem, icon_info, icon_arrow_up, stage_floor

Portraits are "figure" layers: the fighter's own skeleton in its own skin,
posed and baked when the sprite loads, so they always match the fighter.
Run from the repository root:  python3 tools/gen_hero_ui.py
Positions are in the 1280x720 UI units of the canvas, origin bottom-left, y up.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_shell_ui as S  # noqa: E402  (the shell's node helpers and look)

ROOT = S.ROOT
UI_DIR = S.UI_DIR
SPRITE_DIR = S.SPRITE_DIR
node, rt, img, txt, label, group, button = S.node, S.rt, S.img, S.txt, S.label, S.group, S.button
stretch_node, panel, pill, round_button, wide_button, view_root, header = (
    S.stretch_node, S.panel, S.pill, S.round_button, S.wide_button, S.view_root, S.header)
sprite, glyph = S.sprite, S.glyph
ACCENT, GOLD, TEXT, MUTED, INK = S.ACCENT, S.GOLD, S.TEXT, S.MUTED, S.INK

RANKS = ["D", "C", "B", "A", "S", "SS", "L", "SL", "Z"]
# D grey, C green, B blue, A purple, S orange, SS red, L gold, SL cyan, Z white-violet.
RANK_COLORS = ["#9A9A9A", "#4CC35A", "#3F7BFF", "#A35BFF", "#FF9A2B", "#FF3B3B", "#F5C542", "#3BE8F0", "#E9DFFF"]
GREEN = "#75FA59"
RED = "#FF4A4A"


def load(path):
    with open(os.path.join(ROOT, "content", path)) as f:
        return json.load(f)


def mix(a, b, t):
    a, b = a.lstrip("#"), b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def alpha(c, a):
    return c[:7] + "%02X" % round(a * 255)


# ---------------------------------------------------------------- pictures
def card_bg1(rank, locked):
    """Hero shop cell: a wide card in the rank's colour, a well for the portrait on the left."""
    c = RANK_COLORS[rank]
    w, h = 360, 136
    if locked:
        top, bottom, edge, streak = "#1A1E2C", "#0C0F18", mix(c, "#20263A", 0.7), "#FFFFFF08"
    else:
        top, bottom, edge, streak = mix(c, "#0A0D18", 0.45), mix(c, "#05060C", 0.85), c, alpha(mix(c, "#FFFFFF", 0.5), 0.12)
    layers = [
        {"shape": "roundrect", "rect": [0, 0, w, h], "radius": 20, "fill": {"linear": [bottom, top], "angle": 90}},
        {"shape": "polygon", "points": [[150, 0], [196, 0], [120, h], [74, h]], "fill": streak},
        {"shape": "polygon", "points": [[214, 0], [232, 0], [156, h], [138, h]], "fill": streak},
        {"shape": "roundrect", "rect": [8, 8, 120, 120], "radius": 16, "fill": "#05060CB0"},
        {"shape": "roundrect", "rect": [0, 0, w, h], "radius": 20, "stroke": {"color": edge, "width": 3}},
        {"shape": "roundrect", "rect": [4, h - 20, w - 8, 14], "radius": 7, "fill": "#FFFFFF10"},
    ]
    if not locked:
        layers.insert(1, {"shape": "glow", "center": [w - 40, h - 20], "radius": 120, "color": alpha(c, 0.25)})
    name = "card_bg1_%s%s" % (RANKS[rank], "_locked" if locked else "")
    return name, sprite("Hero shop cell, rank %s%s" % (RANKS[rank], " (locked)" if locked else ""), layers, (w, h))


def card_bg2(rank, locked):
    """Hero card of the other hero lists: an upright card in the rank's colour."""
    c = RANK_COLORS[rank]
    w, h = 180, 240
    if locked:
        top, bottom, edge = "#1C2030", "#0A0C14", mix(c, "#20263A", 0.7)
    else:
        top, bottom, edge = mix(c, "#0A0D18", 0.35), mix(c, "#05060C", 0.8), c
    layers = [
        {"shape": "roundrect", "rect": [0, 0, w, h], "radius": 18, "fill": {"linear": [bottom, top], "angle": 90}},
        {"shape": "glow", "center": [w / 2, h * 0.55], "radius": 110, "color": alpha(c, 0.0 if locked else 0.3)},
        {"shape": "polygon", "points": [[0, 64], [w, 96], [w, 0], [0, 0]], "fill": "#05060C70"},
        {"shape": "roundrect", "rect": [0, 0, w, h], "radius": 18, "stroke": {"color": edge, "width": 4}},
        {"shape": "roundrect", "rect": [6, h - 18, w - 12, 10], "radius": 5, "fill": "#FFFFFF14"},
    ]
    name = "card_bg2_%s%s" % (RANKS[rank], "_locked" if locked else "")
    return name, sprite("Hero card, rank %s%s" % (RANKS[rank], " (locked)" if locked else ""), layers, (w, h))


def portrait(skin, color, anim, locked=False, face_left=False, tint=None):
    """Head and shoulders of a fighter on a glow of its colour (a square picture)."""
    bg_top, bg_bottom = (mix(color, "#0B0E18", 0.55), "#070910") if not locked else ("#2A2E3C", "#10121A")
    layers = [
        {"shape": "roundrect", "rect": [0, 0, 160, 160], "radius": 22, "fill": {"linear": [bg_bottom, bg_top], "angle": 90}},
        {"shape": "glow", "center": [80, 56], "radius": 120, "color": alpha(tint or color, 0.0 if locked else 0.45)},
        {"shape": "figure", "skin": skin, "animation": anim, "frame": "bust", "zoom": 0.95, "faceLeft": face_left,
         "rect": [4, 4, 152, 152], "aura": not locked},
    ]
    if locked:
        layers[-1]["silhouette"] = "#05060C"
        layers.append({"shape": "text", "text": "?", "pos": [80, 70], "size": 72, "color": "#FFFFFF90",
                       "outline": "#05060C", "outlineWidth": 4})
    layers.append({"shape": "roundrect", "rect": [0, 0, 160, 160], "radius": 22,
                   "stroke": {"color": "#05060C", "width": 5}})
    layers.append({"shape": "roundrect", "rect": [3, 3, 154, 154], "radius": 20,
                   "stroke": {"color": "#5A6078" if locked else color, "width": 3}})
    return layers


def full_figure(skin, color, anim, locked=False):
    """The whole fighter standing on a soft glow, no frame (a hero card's picture)."""
    layers = [
        {"shape": "glow", "center": [90, 30], "radius": 90, "color": alpha(color, 0.0 if locked else 0.35)},
        {"shape": "figure", "skin": skin, "animation": anim, "frame": "full", "rect": [10, 8, 160, 220], "aura": not locked},
    ]
    if locked:
        layers[-1]["silhouette"] = "#05060C"
        layers.append({"shape": "text", "text": "?", "pos": [90, 140], "size": 80, "color": "#FFFFFFA0",
                       "outline": "#05060C", "outlineWidth": 4})
    return layers


def hero_pictures(heroes, skins):
    out = {}
    for i, h in enumerate(heroes["records"]):
        key = h["saveKey"].split(".")[1]
        color = skins[h["skin_name"][0]]["signature"]
        for step, (skin, rank) in enumerate(zip(h["skin_name"], h["ranks"])):
            anim = "idle_rank_" + rank
            out["avatar_%s_%d" % (key, step)] = sprite("%s, rank step %d (%s)" % (h["name"], step, rank),
                                                       portrait(skin, color, anim), (160, 160))
            out["avatar2_%s_%d" % (key, step)] = sprite("%s standing, rank step %d (%s)" % (h["name"], step, rank),
                                                        full_figure(skin, color, anim), (180, 240))
        out["avatar_%s_locked" % key] = sprite("%s, locked" % h["name"],
                                               portrait(h["skin_name"][0], color, "idle_rank_" + h["ranks"][0], True),
                                               (160, 160))
        out["avatar2_%s_locked" % key] = sprite("%s standing, locked" % h["name"],
                                                full_figure(h["skin_name"][0], color, "idle_rank_" + h["ranks"][0], True),
                                                (180, 240))
        assert h["spriteLocked"] == "avatar_%s_locked" % key and h["sprite_avatar"][0] == "avatar_%s_0" % key, key
    return out


def opponent_pictures(fighters, skins):
    out = {}
    for o in fighters["records"]:
        color = skins[o["skin_name"]]["signature"]
        out[o["image"]] = sprite("Opponent %s" % o["name_show"], portrait(o["skin_name"], color, "idle_3_1", face_left=True),
                                 (160, 160))
    return out


def backdrops():
    out = {}
    W, H = 1280, 720
    out["bg_shop"] = sprite("Hero shop backdrop: a warm hall with a spotlight on the hero's stage", [
        {"shape": "rect", "rect": [0, 0, W, H], "fill": {"linear": ["#07060F", "#2A1540"], "angle": 90}},
        {"shape": "glow", "center": [610, 300], "radius": 560, "color": "#FFB04030"},
        {"shape": "glow", "center": [1100, 620], "radius": 420, "color": "#B36BFF30"},
        {"shape": "polygon", "points": [[470, H], [750, H], [860, 120], [360, 120]], "fill": "#FFE0A00C"},
        {"shape": "polygon", "points": [[540, H], [680, H], [760, 120], [460, 120]], "fill": "#FFE0A010"},
        {"shape": "rect", "rect": [0, 0, W, 150], "fill": {"linear": ["#05040A", "#05040A00"], "angle": 90}},
    ] + [{"shape": "polygon", "points": [[x, 0], [x + 6, 0], [x + 40, H], [x + 34, H]], "fill": "#FFFFFF06"}
         for x in range(-40, W, 160)], (W, H))
    out["bg_arcade"] = sprite("Fight screens' backdrop: blue against red across a slash", [
        {"shape": "rect", "rect": [0, 0, W, H], "fill": {"linear": ["#050814", "#10204A"], "angle": 90}},
        {"shape": "polygon", "points": [[700, 0], [W, 0], [W, H], [580, H]],
         "fill": {"linear": ["#1A0508", "#4A1018"], "angle": 90}},
        {"shape": "glow", "center": [280, 330], "radius": 520, "color": "#3FA9FF38"},
        {"shape": "glow", "center": [1000, 330], "radius": 520, "color": "#FF3B3B38"},
        {"shape": "polygon", "points": [[690, 0], [712, 0], [592, H], [570, H]], "fill": "#FFFFFFA0",
         "glow": {"color": "#FFD05080", "width": 26}},
        {"shape": "rect", "rect": [0, 0, W, 170], "fill": {"linear": ["#03040A", "#03040A00"], "angle": 90}},
    ] + [{"shape": "polyline", "points": [[0, y], [W, y + 40]], "width": 2, "color": "#FFFFFF08"} for y in range(60, H, 90)],
        (W, H))
    out["bg_select"] = sprite("Mode screens' backdrop", [
        {"shape": "rect", "rect": [0, 0, W, H], "fill": {"linear": ["#060A14", "#103040"], "angle": 90}},
        {"shape": "glow", "center": [640, 380], "radius": 600, "color": "#2BE0C830"},
        {"shape": "rect", "rect": [0, 0, W, 150], "fill": {"linear": ["#03040A", "#03040A00"], "angle": 90}},
    ], (W, H))
    burst = []
    n = 16
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2)
        r = 250 if i % 2 == 0 else 150
        burst.append([round(256 + r * math.cos(a), 1), round(160 + r * 0.62 * math.sin(a), 1)])
    out["vs_emblem"] = sprite("VS emblem", [
        {"shape": "glow", "center": [256, 160], "radius": 240, "color": "#FFC83D50"},
        {"shape": "polygon", "points": burst, "fill": {"linear": ["#FF7A1A", "#FFE27A"], "angle": 90},
         "stroke": {"color": "#3A1400", "width": 6}, "glow": {"color": "#FFB04060", "width": 18}},
        {"shape": "text", "text": "VS", "pos": [256, 156], "size": 170, "color": "#FFFFFF", "bold": True,
         "outline": "#3A1400", "outlineWidth": 10},
    ], (512, 320))
    out["vs_flash"] = sprite("VS flash: rays from the centre", [
        {"shape": "glow", "center": [256, 256], "radius": 256, "color": "#FFFFFF90"},
    ] + [{"shape": "polygon", "points": [[256, 256], [256 + 260 * math.cos(a - 0.06), 256 + 260 * math.sin(a - 0.06)],
                                          [256 + 260 * math.cos(a + 0.06), 256 + 260 * math.sin(a + 0.06)]],
          "fill": "#FFE27A70", "blend": "additive"} for a in [i * math.pi / 9 for i in range(18)]], (512, 512))
    out["stage_floor"] = sprite("The hero's stage: a lit disc under its feet", [
        {"shape": "glow", "center": [200, 40], "radius": 200, "color": "#FFD07040"},
        {"shape": "circle", "center": [200, 40], "radius": [170, 30], "fill": "#05040ACC",
         "stroke": {"color": "#FFC83D80", "width": 3}},
        {"shape": "circle", "center": [200, 40], "radius": [130, 20], "stroke": {"color": "#FFFFFF30", "width": 2}},
    ], (400, 80))
    W8 = "#FFFFFF"
    out["icon_info"] = sprite("Rank overview (i)", glyph([
        {"shape": "circle", "center": [48, 70], "radius": 9, "fill": W8},
        {"shape": "roundrect", "rect": [40, 16, 16, 42], "radius": 5, "fill": W8}]))
    out["icon_arrow_up"] = sprite("Upgrade ready", [
        {"shape": "glow", "center": [48, 48], "radius": 46, "color": "#75FA5960"},
        {"shape": "polygon", "points": [[48, 88], [86, 46], [62, 46], [62, 10], [34, 10], [34, 46], [10, 46]],
         "fill": {"linear": ["#1E9240", "#B6FF8A"], "angle": 90}, "stroke": {"color": "#0A3F19", "width": 5}}])
    return out


# ---------------------------------------------------------------- screens
def bar(name, fill_name, text_name, pos, size, anchor=(0.5, 0.5), pivot=None, icon="icon_cards", text="0/0"):
    """A card progress bar: icon, filled bar and its count."""
    return node(name, [rt(anchor, pos, size, pivot=pivot)], [
        node("Icon", [rt((0, 0.5), (0, 0), (size[1] + 8, size[1] + 8), pivot=(0, 0.5)), img(icon, aspect=True)]),
        node("Back", [rt((0, 0.5), (size[1] + 12, 0), (size[0] - size[1] - 12, size[1]), pivot=(0, 0.5)),
                      img(color="#05060CE0", radius=size[1] / 2, border="#FFFFFF40", bw=2)], [
            node(fill_name, [rt((0, 0.5), (3, 0), (size[0] - size[1] - 18, size[1] - 6), pivot=(0, 0.5)),
                             img("bar_fill_ki", fill=0)]),
            node(text_name, [rt(stretch=True), txt(text, int(size[1] * 0.72), "#FFFFFF", True, outline=INK, ow=2)]),
        ]),
    ])


def stat_row(title_node, value_node, title, y):
    return node("Row" + title.replace(" ", ""), [rt((0.5, 1), (0, y), (380, 46), pivot=(0.5, 1)),
                                                 img(color="#FFFFFF08", radius=12)], [
        node(title_node, [rt((0, 0.5), (16, 0), (150, 40), pivot=(0, 0.5)),
                          txt(title, 24, MUTED, True, align="left")]),
        node(value_node, [rt((1, 0.5), (-16, 0), (220, 40), pivot=(1, 0.5)),
                          txt("0", 26, TEXT, True, align="right", shrink=True)]),
    ])


def shop_item():
    """A hero cell of the shop's list (the list sizes it: full width, 136 high)."""
    inner = [
        stretch_node("imgBackground", [img("card_bg1_D", raycast=True)]),
        node("img_fighter", [rt((0, 0.5), (10, 0), (116, 116), pivot=(0, 0.5)), img("avatar_kestrel_0", raycast=False)]),
        node("objLock", [rt((0, 0.5), (10, 0), (116, 116), pivot=(0, 0.5)), img(color="#05060C90", radius=14)], [
            node("Icon", [rt((0.5, 0.5), (0, 0), (54, 54)), img("lock", aspect=True, raycast=False)]),
        ]),
        node("txtName", [rt((0, 1), (140, -14), (150, 36), pivot=(0, 1)),
                         txt("HERO", 28, "#FFFFFF", True, align="left", outline=INK, ow=3, shrink=True)]),
        node("imgRank", [rt((1, 1), (-10, -8), (56, 56), pivot=(1, 1)), img("rank_D", aspect=True, raycast=False)]),
        node("txtLevel", [rt((0, 1), (140, -50), (150, 26), pivot=(0, 1)), txt("", 20, MUTED, True, align="left")],
             active=False),
        bar("obj_progress", "img_progressFragment", "txt_progress", (140, 22), (200, 30), anchor=(0, 0), pivot=(0, 0)),
        node("objArrowUpgrade", [rt((1, 0), (-8, 12), (44, 44), pivot=(1, 0)), img("icon_arrow_up", aspect=True, raycast=False),
                                 {"type": "UIAnimator", "playOnEnable": "bob", "states": {"bob": {"loop": True, "steps": [
                                     {"tween": "move", "from": [0, 0], "to": [0, 6], "duration": 0.45, "ease": "InOutSine"},
                                     {"tween": "move", "from": [0, 6], "to": [0, 0], "duration": 0.45, "ease": "InOutSine",
                                      "chain": True}]}}}]),
    ]
    states = {
        "shopitem_selected": {"steps": [{"tween": "scale", "from": 0.96, "to": 1.0, "duration": 0.2, "ease": "OutBack"}]},
        "shopitem_idle": {"steps": [{"tween": "scale", "to": 1.0, "duration": 0.15, "ease": "OutQuad"}]},
    }
    return node("ShopItem", [{"type": "RectTransform", "sizeDelta": [360, 136]}, {"type": "ShopItem"},
                             {"type": "UIAnimator", "states": states}], [
        node("objActive", [rt(stretch=True), img(color="#00000000", radius=22, border=GOLD, bw=5)], [
            node("Glow", [rt((0.5, 0.5), (0, 0), (400, 176)), img("logo_splash", color="#FFC83D50", raycast=False)]),
        ], active=False),
        stretch_node("btnSelect", [button()], inner),
    ])


def character_item():
    return node("CharacterItem", [{"type": "RectTransform", "sizeDelta": [180, 240]}, {"type": "CharacterItem"}], [
        node("objActive", [rt((0.5, 0.5), (0, 0), (196, 256)), img(color="#00000000", radius=24, border=GOLD, bw=5)],
             active=False),
        stretch_node("btnSelect", [button()], [
            stretch_node("imgBackground", [img("card_bg2_D", raycast=True)]),
            node("img_fighter", [rt((0.5, 0), (0, 34), (170, 200), pivot=(0.5, 0)), img("avatar2_kestrel_0", raycast=False)]),
            node("imgRank", [rt((0, 1), (6, -6), (48, 48), pivot=(0, 1)), img("rank_D", aspect=True, raycast=False)]),
            node("txtName", [rt((0.5, 0), (0, 6), (170, 30), pivot=(0.5, 0)),
                             txt("HERO", 22, "#FFFFFF", True, outline=INK, ow=2, shrink=True)]),
            node("objLock", [rt(stretch=True), img(color="#05060C70", radius=18)], [
                node("Icon", [rt((0.5, 0.5), (0, 10), (64, 64)), img("lock", aspect=True, raycast=False)]),
            ]),
        ]),
    ])


def coin_row(icon_node, text_node, icon, width=200):
    return [node(icon_node, [rt((0, 0.5), (0, 0), (40, 40), pivot=(0, 0.5)), img(icon, aspect=True, raycast=False)]),
            node(text_node, [rt((0, 0.5), (46, 0), (width - 46, 40), pivot=(0, 0.5)),
                             txt("0", 30, "#FFFFFF", True, align="left", outline="#3A1A00", ow=3, shrink=True)])]


def price_button(name, caption, icon_node, icon, text_node, pos, size, sprite_name):
    """A big button with its caption and, under it, the price with its currency icon."""
    return node(name, [rt((0.5, 0), pos, size, pivot=(0.5, 0)), img(sprite_name), button(sprite_name, sprite_name + "_pressed")], [
        node("Label", [rt((0.5, 1), (0, -8), (size[0] - 30, 40), pivot=(0.5, 1)),
                       txt(caption, 32, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)]),
        node("Price", [rt((0.5, 0), (0, 10), (180, 40), pivot=(0.5, 0))], coin_row(icon_node, text_node, icon, 180)),
    ])


def shop_view():
    top = header("HEROES") + [
        pill("Coins", "coin", "txtCoinShow", (-236, -24), plus="BtnCoinPlus", width=200),
        pill("Gems", "gem", "txtGemShow", (-24, -24), plus="BtnGemPlus", width=200),
    ]
    top[1]["components"][0]["sizeDelta"] = [360, 84]  # the title fits between the back button and the balances
    stage = node("Stage", [rt((0, 0), (410, 24), (420, 584), pivot=(0, 0))], [
        node("Floor", [rt((0.5, 0), (0, 70), (400, 80), pivot=(0.5, 0)), img("stage_floor")]),
        node("heroUI", [rt((0.5, 0), (0, 96), (330, 400), pivot=(0.5, 0)), {"type": "HeroUIManager"}]),
        node("fxUpgrade", [rt((0.5, 0), (0, 290), (10, 10)),
                           {"type": "SkeletonAnimation", "skeleton": "ui_upgrade", "mix": 0, "unscaledTime": True},
                           {"type": "UINodeAnimation", "scale": 0.9}]),
        node("NamePlate", [rt((0.5, 1), (0, -6), (400, 74), pivot=(0.5, 1)),
                           img(color="#070B18E0", radius=22, border=GOLD, bw=3)], [
            node("imgRank", [rt((0, 0.5), (6, 0), (64, 64), pivot=(0, 0.5)), img("rank_D", aspect=True)]),
            node("txtName", [rt((0, 0.5), (80, 8), (250, 40), pivot=(0, 0.5)),
                             txt("HERO", 36, "#FFFFFF", True, align="left", outline=INK, ow=3, shrink=True)]),
            node("txtStatus", [rt((0, 0.5), (82, -22), (250, 22), pivot=(0, 0.5)), txt("", 18, GOLD, True, align="left")]),
            round_button("btnInfoRank", "icon_info", (1, 0.5), (-8, 0), 58, pivot=(1, 0.5)),
        ]),
        node("objButtonSelect", [rt((0.5, 0), (0, 8), (300, 66), pivot=(0.5, 0))], [
            wide_button("btnSelectHero", "SELECT", (0.5, 0.5), (0, 0), (300, 66), "button_primary", "icon_check", 30),
        ]),
    ])
    lst = node("ListPanel", [rt((0, 0), (24, 24), (372, 584), pivot=(0, 0)),
                             img(color="#0B1224D0", radius=26, border="#3FD0FF60", bw=2)], [
        node("list", [rt(stretch=True), {"type": "ScrollList", "cellTemplate": "UI/Cells/ShopItem", "cellSize": 136,
                                         "spacing": 8, "padding": 8}]),
    ])
    stats = node("inforHero", [rt((0.5, 1), (0, -12), (392, 430), pivot=(0.5, 1)), {"type": "InforHero"}], [
        node("PowerRow", [rt((0.5, 1), (0, 0), (380, 56), pivot=(0.5, 1))], [
            node("Icon", [rt((0, 0.5), (6, 0), (46, 46), pivot=(0, 0.5)), img("icon_bolt", aspect=True)]),
            node("Caption", [rt((0, 0.5), (58, 0), (120, 30), pivot=(0, 0.5)), txt("POWER", 24, MUTED, True, align="left")]),
            node("imgRank", [rt((0, 0.5), (150, 0), (44, 44), pivot=(0, 0.5)), img("rank_D", aspect=True)]),
            node("txtPower", [rt((1, 0.5), (-10, 0), (200, 52), pivot=(1, 0.5)),
                              txt("0", 44, GOLD, True, align="right", outline="#3A1A00", ow=3, shrink=True)]),
        ]),
        node("txtLevel", [rt((0, 1), (10, -62), (180, 36), pivot=(0, 1)), txt("Level 1", 30, "#FFFFFF", True, align="left",
                                                                              outline=INK, ow=3)]),
        node("txtRank", [rt((1, 1), (-10, -62), (200, 36), pivot=(1, 1)), txt("Rank D", 30, TEXT, True, align="right",
                                                                              outline=INK, ow=3)]),
        stat_row("txtHpTitle", "txtHp", "HP", -108),
        stat_row("txtSpeedTitle", "txtSpeed", "Speed", -160),
        stat_row("txtAttackTitle", "txtAttack", "Damage", -212),
        stat_row("txtKITitle", "txtKI", "KI", -264),
        node("objEffect", [rt((0.5, 1), (0, -320), (380, 44), pivot=(0.5, 1))], [
            node("Caption", [rt((0, 0.5), (8, 0), (150, 30), pivot=(0, 0.5)),
                             txt("NEXT LEVEL", 20, GREEN, True, align="left")]),
            bar("Cards", "img_progressFragment", "txt_progress", (-4, 0), (210, 32), anchor=(1, 0.5), pivot=(1, 0.5)),
        ]),
    ])
    buy = node("BuyArea", [rt((0.5, 0), (0, 14), (392, 200), pivot=(0.5, 0))], [
        node("obj_fragment", [rt((0.5, 1), (0, 0), (380, 40), pivot=(0.5, 1))], [
            node("Caption", [rt((0, 0.5), (8, 0), (150, 30), pivot=(0, 0.5)), txt("HERO CARDS", 20, GOLD, True, align="left")]),
            bar("Cards", "img_progressFragment", "txt_fragment", (-4, 0), (210, 32), anchor=(1, 0.5), pivot=(1, 0.5)),
        ]),
        price_button("btnBuy", "UNLOCK", "IconGem", "gem", "txtGemUnlock", (-98, 0), (188, 120), "button_secondary"),
        node("btnBuyFragment", [rt((0.5, 0), (98, 0), (188, 120), pivot=(0.5, 0)), img("button_green"),
                                button("button_green", "button_green_pressed")], [
            node("Icon", [rt((0.5, 1), (0, -8), (48, 48), pivot=(0.5, 1)), img("icon_cards", aspect=True, raycast=False)]),
            node("txtButtonUnlockFragment", [rt((0.5, 0), (0, 14), (170, 44), pivot=(0.5, 0)),
                                             txt("UNLOCK", 30, "#FFFFFF", True, outline="#0A3F19", ow=3, shrink=True)]),
        ]),
        price_button("btnUpgrade", "UPGRADE", "imgUpgradeCurrency", "coin", "txtCostUpgrade", (0, 0), (340, 120),
                     "button_primary"),
        node("objMax", [rt((0.5, 0), (0, 20), (340, 80), pivot=(0.5, 0)), img(color="#070B18E0", radius=24, border=GOLD, bw=3)], [
            label("Text", "MAX LEVEL", 40, box=(320, 60), bold=True, color=GOLD, outline="#3A1400", ow=4),
        ], active=False),
    ])
    detail = node("DetailPanel", [rt((1, 0), (-24, 24), (420, 584), pivot=(1, 0)),
                                  img(color="#0B1224E0", radius=26, border=ACCENT, bw=3, raycast=True)], [buy, stats])
    blocker = stretch_node("objBlackPanel", [img(color="#00000030", raycast=True)], active=False)
    return view_root("ShopView", "ShopView", [stage, lst, detail] + top + [blocker], {"backdrop": "shop"})


def infor_rank_dialog():
    slots = []
    for i in range(5):
        slots.append(node("Hero%d" % i, [rt((0.5, 0.5), (420 * i, 0), (380, 420))], [
            node("Floor", [rt((0.5, 0), (0, 40), (320, 64), pivot=(0.5, 0)), img("stage_floor")]),
            node("heroUI", [rt((0.5, 0), (0, 60), (230, 280), pivot=(0.5, 0)), {"type": "HeroUIManager"}]),
            node("objRank", [rt((0.5, 1), (-128, -16), (88, 88), pivot=(0.5, 1))], [
                node("imgrank", [rt(stretch=True), img("rank_D", aspect=True)]),
            ]),
            node("imgLock", [rt((0.5, 0), (0, 170), (84, 84), pivot=(0.5, 0)), img("lock", aspect=True)]),
            node("objMe", [rt((0.5, 0), (0, 0), (220, 38), pivot=(0.5, 0)), img(color="#FFC83DE0", radius=19)], [
                label("Text", "YOUR RANK", 22, box=(210, 34), bold=True, color="#3A1400"),
            ]),
        ]))
    content = node("Content", [rt((0.5, 0.5), (0, -10), (1120, 620)),
                               img(color="#0B1224F4", radius=28, border=GOLD, bw=4, raycast=True), group(),
                               {"type": "UIAnimator", "playOnEnable": "show", "states": {"show": {"steps": [
                                   {"tween": "fade", "from": 0, "to": 1, "duration": 0.2, "ease": "OutQuad"},
                                   {"tween": "scale", "from": 0.88, "to": 1, "duration": 0.3, "ease": "OutBack"}]}}}], [
        node("Header", [rt((0.5, 1), (0, -12), (1090, 70), pivot=(0.5, 1)), img(color="#FFFFFF0A", radius=20)], [
            node("txtName", [rt((0.5, 0.5), (0, 0), (600, 56)), txt("HERO", 40, GOLD, True, outline="#2A1400", ow=4)]),
            node("Sub", [rt((0, 0.5), (24, 0), (240, 30), pivot=(0, 0.5)), txt("RANK STEPS", 22, MUTED, True, align="left")]),
        ]),
        node("Viewport", [rt((0.5, 0.5), (0, -30), (1000, 470)), {"type": "RectMask"}], [
            node("rectTf", [rt((0.5, 0.5), (0, 0), (10, 10))], slots),
        ]),
        round_button("btnPrev", "arrow_left", (0, 0.5), (20, -30), 76, pivot=(0, 0.5)),
        round_button("btnNext", "arrow_right", (1, 0.5), (-20, -30), 76, pivot=(1, 0.5)),
        round_button("btnBack", "icon_close_glyph", (1, 1), (-14, -12), 64, pivot=(1, 1)),
    ])
    return node("InforRankDialog", [rt(stretch=True), {"type": "InforRankDialog"}], [
        stretch_node("Blocker", [img(color="#000000B8", raycast=True)]),
        content,
    ])


def plate(prefix, anchor, pos, flip, portrait_node=None):
    """A fighter's name plate: rank badge, name and rank line."""
    align = "right" if flip else "left"
    # A portrait sits inside the plate's far end; the name and rank line leave room for it.
    width = 240 if portrait_node else 330
    x_badge = (-8, 0) if flip else (8, 0)
    pivot_badge = (1, 0.5) if flip else (0, 0.5)
    a_badge = (1, 0.5) if flip else (0, 0.5)
    kids = [
        node("imgRank" + prefix, [rt(a_badge, x_badge, (86, 86), pivot=pivot_badge), img("rank_D", aspect=True)]),
        node("txtName" + prefix, [rt(a_badge, ((-104, 14) if flip else (104, 14)), (width, 54), pivot=pivot_badge),
                                  txt("HERO", 46, "#FFFFFF", True, align=align, outline=INK, ow=4, shrink=True)]),
        node("txtRank" + prefix, [rt(a_badge, ((-106, -26) if flip else (106, -26)), (width, 30), pivot=pivot_badge),
                                  txt("RANK D", 24, GOLD, True, align=align, outline=INK, ow=2)]),
    ]
    if portrait_node:
        kids.append(node(portrait_node, [rt(((0, 0.5) if flip else (1, 0.5)), ((12, 0) if flip else (-12, 0)), (86, 86),
                                            pivot=((0, 0.5) if flip else (1, 0.5))), img("intro_grell", aspect=True)]))
    return node("tf" + prefix, [rt(anchor, pos, (460, 110), pivot=(0.5, 0.5)),
                                img(color="#070B18D8", radius=26, border=("#FF5A4A" if flip else ACCENT), bw=3)], kids)


def prepare_fight_view():
    hero_side = node("p1Side", [rt((0, 0), (-420, 150), (360, 440), pivot=(0.5, 0))], [
        node("Floor", [rt((0.5, 0), (0, -22), (380, 76), pivot=(0.5, 0)), img("stage_floor", color="#9FD8FFFF")]),
        node("heroUI", [rt(stretch=True), {"type": "HeroUIManager"}]),
    ])
    rival_side = node("p2Side", [rt((1, 0), (420, 150), (360, 440), pivot=(0.5, 0))], [
        node("Floor", [rt((0.5, 0), (0, -22), (380, 76), pivot=(0.5, 0)), img("stage_floor", color="#FFA0A0FF")]),
        node("fxP2", [rt((0.5, 0), (0, 4), (250, 440), pivot=(0.5, 0)), {"type": "FxHero"}], [
            node("FX_RANK", [rt(stretch=True), {"type": "UiAura"}]),
        ]),
        node("p2Image", [rt(stretch=True), {"type": "HeroFigure", "faceLeft": True}]),
    ])
    vs = node("VS", [rt((0.5, 0.5), (0, 40), (420, 262)), img("vs_emblem", aspect=True),
                     {"type": "UIAnimator", "playOnEnable": "show", "states": {
                         "show": {"steps": [
                             {"tween": "scale", "from": 3.2, "to": 1, "duration": 0.35, "delay": 0.2, "ease": "OutBack"},
                             {"tween": "fade", "from": 0, "to": 1, "duration": 0.15, "delay": 0.2},
                             {"tween": "scale", "from": 1, "to": 1.08, "duration": 0.5, "ease": "InOutSine", "chain": True},
                             {"tween": "scale", "from": 1.08, "to": 1, "duration": 0.5, "ease": "InOutSine", "chain": True},
                             {"tween": "scale", "from": 1, "to": 1.08, "duration": 0.5, "ease": "InOutSine", "chain": True},
                             {"tween": "scale", "from": 1.08, "to": 1, "duration": 0.5, "ease": "InOutSine", "chain": True},
                         ]}}}])
    top = node("Banner", [rt((0.5, 1), (0, -20), (560, 70), pivot=(0.5, 1)), img("panel_header")], [
        label("Title", "GET READY", 40, box=(520, 60), bold=True, color=GOLD, outline="#2A1400", ow=4),
    ])
    arena = node("txtArena", [rt((0.5, 0.5), (0, -120), (500, 36)), txt("", 26, TEXT, True, outline=INK, ow=3)])
    tip = node("Hint", [rt((0.5, 0), (0, 22), (900, 30)),
                        txt("Hold CHARGE to refill KI  \u2022  tap fast in a beam clash", 22, MUTED)])
    return view_root("PrepareFightView", "PrepareFightView", [
        hero_side, rival_side, top, vs, arena,
        plate("P1", (0, 0), (250, 90), False),
        plate("P2", (1, 0), (-250, 90), True, "imgPortraitP2"),
        tip,
    ], {"backdrop": "arcade"})


def game_manager_tables():
    return {
        "color_Rank": RANK_COLORS,
        "spriteRanks": ["rank_" + r for r in RANKS],
        "spritesBG1": ["card_bg1_" + r for r in RANKS],
        "spritesBG1_Locked": ["card_bg1_%s_locked" % r for r in RANKS],
        "spritesBG2": ["card_bg2_" + r for r in RANKS],
        "spritesBG2_Locked": ["card_bg2_%s_locked" % r for r in RANKS],
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    S.write(path, data)


def main():
    heroes = load("DataTable/ConfigHeroData.json")
    fighters = load("DataTable/ConfigFighter.json")
    skins = {}
    for fn in os.listdir(os.path.join(ROOT, "content", "Skins")):
        if fn.endswith(".json"):
            skins[fn[:-5]] = load("Skins/" + fn)
    pictures = {}
    for r in range(len(RANKS)):
        for locked in (False, True):
            for make in (card_bg1, card_bg2):
                name, data = make(r, locked)
                pictures[name] = data
    pictures.update(hero_pictures(heroes, skins))
    pictures.update(opponent_pictures(fighters, skins))
    pictures.update(backdrops())
    for name, data in pictures.items():
        write(os.path.join(SPRITE_DIR, name + ".json"), data)
    screens = {"ShopView": shop_view(), "Cells/ShopItem": shop_item(), "InforRankDialog": infor_rank_dialog(),
               "PrepareFightView": prepare_fight_view(), "Cells/CharacterItem": character_item()}
    for name, data in screens.items():
        write(os.path.join(UI_DIR, name + ".json"), data)
    write(os.path.join(ROOT, "content", "Config", "GameManager.json"), game_manager_tables())
    print("wrote %d screens, %d pictures and the rank tables" % (len(screens), len(pictures)))


if __name__ == "__main__":
    main()
