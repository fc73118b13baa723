#!/usr/bin/env python3
"""Generates the economy's screens: the reward popup, the chest panels of the shop
popup, the casino and the card conversion, and the wheel's pictures.

Writes (all committed):
  content/UI/PopupShowReward.json   the multi-card reward (large card, extra-card offer, summary tiles)
  content/UI/Shop/TabChest.json     the shop popup's chest tab: the common and the epic chest
  content/UI/Shop/TabChestCommon.json, TabChestEpic.json   the two chest panels
  content/UI/CasinoView.json        the casino: the wheel, the coin and video spins, ten draws
  content/UI/PopupConvert.json      the card conversion
  content/UI/PopupLuckyCard.json, PopupFreeSpin.json   the offers after a story fight
  content/UI/InGameGUI.json         (patched) the battle HUD's "LuckyCardOffer" and "FreeSpinOffer" nodes
  content/Sprites/wheel_*.json      the wheel's wedges, rim, hub and pointer

Code binds widgets by node name; the names below are the ones it looks for.
Run from the repository root:  python3 tools/gen_economy_ui.py
Positions are in the 1280x720 UI units of the canvas, origin bottom-left, y up.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_shell_ui as S  # noqa: E402  (the shell's node helpers and look)

UI_DIR, SPRITE_DIR = S.UI_DIR, S.SPRITE_DIR
node, rt, img, txt, label, group, button = S.node, S.rt, S.img, S.txt, S.label, S.group, S.button
stretch_node, pill, round_button, wide_button, view_root, header = (
    S.stretch_node, S.pill, S.round_button, S.wide_button, S.view_root, S.header)
sprite = S.sprite
ACCENT, GOLD, TEXT, MUTED, INK = S.ACCENT, S.GOLD, S.TEXT, S.MUTED, S.INK

WHEEL_R = 250
# Segment contents (the code sets the pictures and amounts; these are only the first look).
WHEEL = [("coin", "2,000"), ("common_key", "1"), ("coin", "1,000"), ("epic_key", "1"),
         ("coin", "4,000"), ("gem", "100"), ("coin", "5,000"), ("gem", "20")]


def anim_node(name, skeleton, loops, pos=(0, 0), size=(300, 300), anim=None, active=True):
    comp = {"type": "SkeletonAnimation", "skeleton": skeleton, "mix": 0, "loopNames": loops, "unscaledTime": True}
    if anim:
        comp["animation"] = anim
    return node(name, [rt((0.5, 0.5), pos, size), comp, {"type": "UINodeAnimation"}], active=active)


def popup_root(name, comp, children, extra=None):
    return node(name, [rt(stretch=True), {"type": comp, **(extra or {})}], [
        stretch_node("Blocker", [img(color="#000000C8", raycast=True)]),
    ] + children)


def pop_in():
    return {"type": "UIAnimator", "playOnEnable": "show", "states": {"show": {"steps": [
        {"tween": "fade", "from": 0, "to": 1, "duration": 0.2, "ease": "OutQuad"},
        {"tween": "scale", "from": 0.88, "to": 1, "duration": 0.3, "ease": "OutBack"}]}}}


def bar(name, fill_name, text_name, pos, size, text="0/0"):
    return node(name, [rt((0.5, 0.5), pos, size), img(color="#05060CD0", radius=size[1] / 2, border="#FFFFFF40", bw=2)], [
        node(fill_name, [rt((0, 0.5), (3, 0), (size[0] - 6, size[1] - 6), pivot=(0, 0.5)), img("bar_fill_ki", fill=0.4)]),
        node(text_name, [rt((0.5, 0.5), (0, 0), (size[0], size[1] + 6)),
                         txt(text, int(size[1] * 0.8), "#FFFFFF", True, outline=INK, ow=2, shrink=True)]),
    ])


# ---------------------------------------------------------------- reward popup
def reward_card():
    face = [
        node("imgFace", [rt((0.5, 0.5), (0, 0), (224, 304)),
                         img(color="#101830F4", radius=22, border="#FFC83D", bw=6)]),
        node("Shine", [rt((0.5, 1), (0, -8), (200, 90), pivot=(0.5, 1)), img(color="#FFFFFF10", radius=16)]),
        node("objHero", [rt(stretch=True)], [
            node("imgIcon", [rt((0.5, 0.5), (0, 38), (168, 168)), img("avatar2_kestrel_0", aspect=True)]),
            bar("objProgress", "imgProgress", "txtPogress", (0, -112), (180, 26)),
            node("objArrow", [rt((0.5, 0.5), (96, -112), (40, 40)), img("icon_arrow_up", aspect=True)]),
        ]),
        node("objCoin", [rt(stretch=True)], [
            node("imgCoin", [rt((0.5, 0.5), (0, 38), (150, 150)), img("coin", aspect=True)]),
        ]),
        node("txtName", [rt((0.5, 0.5), (0, -66), (210, 36)),
                         txt("", 28, "#FFFFFF", True, outline=INK, ow=3, shrink=True)]),
        node("AddBadge", [rt((0.5, 0.5), (78, 132), (100, 50)), img(color="#FFC83D", radius=25, border=INK, bw=3)], [
            node("txtAddValue", [rt(stretch=True), txt("x0", 30, "#2A1400", True, shrink=True)]),
        ]),
    ]
    return node("cardItem", [rt((0.5, 0.5), (0, 40), (280, 360)), {"type": "CardItem"}], [
        anim_node("Anim", "ui_card", ["OPEN_SHOW", "OPEN_SHOW_COIN", "IDLE"], size=(280, 360)),
        node("objContent", [rt(stretch=True)], face, active=False),
    ])


def summary_tile(i, x, y):
    return node("cardsItem2_%d" % i, [rt((0.5, 0.5), (x, y), (168, 206)), {"type": "CardItem2"}], [
        node("imgBackground", [rt(stretch=True), img("card_bg2_D")]),
        node("imgIcon", [rt((0.5, 0.5), (0, 24), (124, 124)), img("avatar2_kestrel_0", aspect=True)]),
        node("imgMoney", [rt((0.5, 0.5), (0, 24), (100, 100)), img("coin", aspect=True)]),
        node("txtName", [rt((0.5, 0.5), (0, -56), (160, 28)), txt("", 20, "#FFFFFF", True, outline=INK, ow=2, shrink=True)]),
        node("txtValue", [rt((0.5, 0.5), (0, -84), (160, 32)), txt("x0", 28, GOLD, True, outline=INK, ow=3)]),
    ], active=False)


def popup_show_reward():
    tiles = []
    for i in range(10):
        col, row = i % 5, i // 5
        tiles.append(summary_tile(i, (col - 2) * 184, 90 - row * 222))
    summary = node("objAllReward", [rt((0.5, 0.5), (0, 0), (1000, 620)),
                                    img(color="#0B1224F4", radius=28, border=GOLD, bw=4, raycast=True), pop_in(),
                                    group()], [
        label("Title", "YOUR REWARDS", 44, (0.5, 1), (0, -44), (700, 60), bold=True, color=GOLD, outline="#2A1400", ow=4),
    ] + tiles + [
        wide_button("btnClose", "CLAIM", (0.5, 0), (0, 58), (300, 86), "button_green", "icon_check", 36),
    ], active=False)
    offer = [
        wide_button("btnVideoAds", "ONE MORE CARD", (0.5, 0.5), (0, -222), (400, 92), "button_primary", None, 32,
                    sub="WATCH A VIDEO"),
        node("txtNoThanks", [rt((0.5, 0.5), (0, -305), (300, 54))], [
            node("btnNoThanks", [rt(stretch=True), img(color="#FFFFFF10", radius=20), button()], [
                node("Label", [rt(stretch=True), txt("NO, THANKS", 26, MUTED, True)]),
            ]),
        ]),
    ]
    # The video button's picture tells whether a video is ready.
    offer[0]["children"].insert(0, node("imgButtonVideo", [rt((0, 0.5), (26, 6), (52, 52), pivot=(0, 0.5)),
                                                           img("icon_video", aspect=True, raycast=False)]))
    return popup_root("PopupShowReward", "PopupShowReward", [
        stretch_node("btnNextCard", [img(color="#00000001", raycast=True), button()]),
        node("objItemsRemaining", [rt((0.5, 1), (0, -40), (300, 64), pivot=(0.5, 1)),
                                   img(color="#070B18D8", radius=32, border="#FFFFFF30", bw=2)], [
            node("Icon", [rt((0, 0.5), (14, 0), (48, 48), pivot=(0, 0.5)), img("icon_cards", aspect=True)]),
            node("Caption", [rt((0, 0.5), (70, 0), (160, 40), pivot=(0, 0.5)),
                             txt("CARDS LEFT", 22, MUTED, True, align="left")]),
            node("txtItemsRemaining", [rt((1, 0.5), (-18, 0), (60, 44), pivot=(1, 0.5)),
                                       txt("0", 32, GOLD, True, align="right", outline=INK, ow=2)]),
        ]),
        reward_card(),
        node("txtTapTap", [rt((0.5, 0), (0, 60), (600, 40)), txt("TAP TO OPEN THE NEXT CARD", 26, "#FFFFFF", True,
                                                                 outline=INK, ow=2)]),
    ] + offer + [summary])


# ---------------------------------------------------------------- chests
def price_button(name, icon, text, pos, size=(220, 80), sprite_name="button_secondary", caption=None):
    kids = [node("Icon", [rt((0, 0.5), (18, 2), (50, 50), pivot=(0, 0.5)), img(icon, aspect=True, raycast=False)]),
            node("Label", [rt((0.5, 0.5), (26, 4), (size[0] - 86, 48)),
                           txt(text, 32, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)])]
    if caption:
        kids[1] = node(caption, [rt((0.5, 0.5), (26, 4), (size[0] - 86, 48)),
                                 txt(text, 32, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)])
    return node(name, [rt((0.5, 0.5), pos, size), img(sprite_name), button(sprite_name, sprite_name + "_pressed")], kids)


def chest_panel(epic):
    kind = "epic" if epic else "common"
    comp = "TabChestEpic" if epic else "TabChestCommon"
    edge = "#C77DFF" if epic else "#C9D3E6"
    key = "epic_key" if epic else "common_key"
    price = "200" if epic else "50"
    title = "EPIC CHEST" if epic else "COMMON CHEST"
    sub = "5 HERO CARDS  \u2022  4-7 EACH" if epic else "3 HERO CARDS  \u2022  2-4 EACH"
    free_sub = "ONCE A DAY" if epic else "WATCH A VIDEO  \u2022  EVERY HOUR"
    y_btn = -178
    if epic:
        free = node("objFree", [rt(stretch=True)], [
            wide_button("btnOpenFree", "OPEN FREE", (0.5, 0.5), (0, y_btn), (300, 86), "button_green", "icon_gift", 32,
                        sub=free_sub),
            node("FreeKeys", [rt((0.5, 0.5), (200, y_btn), (86, 44)), img(color="#05060CD8", radius=22)], [
                node("Icon", [rt((0, 0.5), (4, 0), (36, 36), pivot=(0, 0.5)), img(key, aspect=True)]),
                node("txtKeyFree2", [rt((1, 0.5), (-8, 0), (44, 36), pivot=(1, 0.5)),
                                     txt("1", 26, "#FFFFFF", True, align="right")]),
            ]),
        ], active=False)
    else:
        free = node("objFree", [rt(stretch=True)], [
            wide_button("btnOpenFree", "OPEN FREE", (0.5, 0.5), (0, y_btn), (300, 86), "button_green", "icon_video", 32,
                        sub=free_sub),
            node("objFreeNokey", [rt((0.5, 0.5), (0, y_btn + 56), (300, 30)),
                                  txt("NO KEY? IT'S FREE NOW!", 20, MUTED, True)]),
            node("objFreeHaskey", [rt((0.5, 0.5), (0, y_btn + 56), (300, 30))], [
                node("Icon", [rt((0.5, 0.5), (-40, 0), (30, 30)), img(key, aspect=True)]),
                node("txtFreeKey", [rt((0.5, 0.5), (14, 0), (80, 30)), txt("0/1", 22, "#FFFFFF", True)]),
            ], active=False),
        ], active=False)
    nokey = node("objNokey", [rt(stretch=True)], [
        price_button("btnOpenGem", "gem", price, (0, y_btn), (260, 84), "button_primary"),
        node("Need", [rt((0.5, 0.5), (0, y_btn + 56), (360, 30)), txt("NO KEY  \u2022  OPEN WITH GEMS", 20, MUTED, True)]),
    ])
    haskey = node("objHasKey", [rt(stretch=True)], [
        price_button("btnOpenKey", key, "1/1", (-110, y_btn), (210, 84), "button_green", caption="txtKey"),
        price_button("btnOpenGem1", "gem", price, (115, y_btn), (200, 84), "button_primary"),
        node("Owned", [rt((0.5, 0.5), (0, y_btn + 56), (360, 30))], [
            node("Caption", [rt((0.5, 0.5), (-20, 0), (200, 30)), txt("KEYS OWNED", 20, MUTED, True, align="right")]),
            node("txtKey2", [rt((0.5, 0.5), (100, 0), (60, 30)), txt("0", 24, "#FFFFFF", True, align="left")]),
        ]),
    ], active=False)
    return node(comp, [rt((0.5, 0.5), (275 if epic else -275, 0), (520, 490)),
                       img(color="#121A34F0", radius=26, border=edge, bw=4), {"type": comp}], [
        node("Ribbon", [rt((0.5, 1), (0, -14), (440, 56), pivot=(0.5, 1)),
                        img(color="#3A1E66E0" if epic else "#2A3350E0", radius=18)], [
            node("Title", [rt(stretch=True), txt(title, 34, GOLD if epic else "#FFFFFF", True, outline=INK, ow=3)]),
        ]),
        node("Sub", [rt((0.5, 1), (0, -76), (460, 30), pivot=(0.5, 1)), txt(sub, 20, MUTED, True)]),
        node("Stage", [rt((0.5, 0.5), (0, -38), (330, 26)), img(color="#05060C90", radius=13)]),
        anim_node("Chest", "ui_chest_" + kind, ["IDLE", "IDLE_OPEN"], pos=(0, 48), size=(320, 240)),
        node("TimeBox", [rt((0.5, 0.5), (0, -78), (320, 40)), img(color="#05060CB0", radius=20)], [
            node("Icon", [rt((0, 0.5), (10, 0), (28, 28), pivot=(0, 0.5)), img("icon_clock", aspect=True)]),
            node("txtTimeSchedule", [rt((0.5, 0.5), (14, 0), (270, 34)), txt("FREE", 24, "#FFFFFF", True, shrink=True)]),
        ]),
        free, nokey, haskey,
        stretch_node("panel_dont_tap", [img(color="#00000060", radius=26, raycast=True)], active=False),
    ])


def tab_chest():
    return node("TabChest", [rt(stretch=True)], [{"template": "UI/Shop/TabChestCommon", "name": "TabChestCommon"},
                                                 {"template": "UI/Shop/TabChestEpic", "name": "TabChestEpic"}])


# ---------------------------------------------------------------- casino
def wheel_sprites():
    out = {}
    half = math.radians(22.5)
    w = int(2 * WHEEL_R * math.sin(half)) + 4
    h = WHEEL_R
    cx = w / 2
    for name, (c1, c2) in {"wheel_wedge_a": ("#FF5A5F", "#B0243A"), "wheel_wedge_b": ("#3F7BFF", "#1C3A9A"),
                           "wheel_wedge_c": ("#F5C542", "#B07A10"), "wheel_wedge_d": ("#2BE0C8", "#108070")}.items():
        pts = [[cx, 0]]
        for k in range(13):
            a = -half + 2 * half * k / 12
            pts.append([cx + (WHEEL_R - 2) * math.sin(a), (WHEEL_R - 2) * math.cos(a)])
        out[name] = sprite("Casino wheel wedge (45 degrees, apex at the bottom centre)", [
            {"shape": "polygon", "points": pts, "fill": {"linear": [c2, c1], "angle": 90},
             "stroke": {"color": "#FFF4DA", "width": 3}},
        ], (w, h))
    d = 2 * WHEEL_R + 40
    c = d / 2
    studs = []
    for k in range(16):
        a = math.radians(11.25 + 22.5 * k)
        studs.append({"shape": "circle", "center": [c + (WHEEL_R + 10) * math.sin(a), c + (WHEEL_R + 10) * math.cos(a)],
                      "radius": 7, "fill": "#FFF4C0"})
    out["wheel_rim"] = sprite("Casino wheel rim with studs", [
        {"shape": "glow", "center": [c, c], "radius": c, "color": "#FFC83D40"},
        {"shape": "ring", "center": [c, c], "radius": WHEEL_R + 10, "width": 22, "color": "#7A4A10"},
        {"shape": "ring", "center": [c, c], "radius": WHEEL_R + 10, "width": 12, "color": "#FFC83D"},
    ] + studs, (d, d))
    out["wheel_hub"] = sprite("Casino wheel hub", [
        {"shape": "circle", "center": [60, 60], "radius": 56, "fill": "#7A4A10"},
        {"shape": "circle", "center": [60, 60], "radius": 46, "fill": {"linear": ["#B07A10", "#FFE27A"], "angle": 90}},
        {"shape": "star", "center": [60, 60], "outer": 30, "inner": 13, "points": 5, "fill": "#FFF8E0"},
    ], (120, 120))
    out["wheel_pointer"] = sprite("Casino wheel pointer (points down)", [
        {"shape": "polygon", "points": [[10, 96], [86, 96], [48, 6]], "fill": "#7A1020"},
        {"shape": "polygon", "points": [[18, 90], [78, 90], [48, 18]], "fill": {"linear": ["#B0243A", "#FF6A6F"], "angle": 90}},
        {"shape": "circle", "center": [48, 80], "radius": 10, "fill": "#FFF4C0"},
    ], (96, 100))
    return out


def wheel():
    segs = []
    wedge_w = int(2 * WHEEL_R * math.sin(math.radians(22.5))) + 4
    colours = ["wheel_wedge_a", "wheel_wedge_b", "wheel_wedge_c", "wheel_wedge_d"]
    for i, (icon, amount) in enumerate(WHEEL):
        seg = node("Segment%d" % i, [rt((0.5, 0.5), (0, 0), (wedge_w, WHEEL_R), pivot=(0.5, 0)),
                                     img(colours[i % 4], raycast=False)], [
            node("RewardImage%d" % i, [rt((0.5, 0), (0, WHEEL_R - 80), (74, 74), pivot=(0.5, 0.5)),
                                       img(icon, aspect=True, raycast=False)]),
            node("RewardText%d" % i, [rt((0.5, 0), (0, WHEEL_R - 142), (120, 36), pivot=(0.5, 0.5)),
                                      txt(amount, 28, "#FFFFFF", True, outline=INK, ow=3, shrink=True)]),
        ])
        seg["rotation"] = -45 * i
        segs.append(seg)
    return node("Wheel", [rt((0.5, 0.5), (-210, -40), (2 * WHEEL_R + 40, 2 * WHEEL_R + 40))], [
        node("Rim", [rt(stretch=True), img("wheel_rim", raycast=False)]),
        node("RotateObject", [rt((0.5, 0.5), (0, 0), (2 * WHEEL_R, 2 * WHEEL_R))], segs),
        node("Hub", [rt((0.5, 0.5), (0, 0), (110, 110)), img("wheel_hub", raycast=False)]),
        node("Pointer", [rt((0.5, 0.5), (0, WHEEL_R + 20), (80, 84)), img("wheel_pointer", raycast=False)]),
        anim_node("PointerGlow", "ui_wheel", ["idle"], pos=(0, WHEEL_R + 20), size=(160, 160), anim="idle"),
    ])


def casino_view():
    spins = node("Spins", [rt((0.5, 0.5), (370, -30), (440, 470)),
                           img(color="#0B1224E0", radius=26, border=ACCENT, bw=3)], [
        label("Heading", "SPIN TO WIN!", 38, (0.5, 1), (0, -40), (400, 50), bold=True, color=GOLD, outline="#2A1400", ow=4),
        label("Odds", "COINS  \u2022  GEMS  \u2022  KEYS", 22, (0.5, 1), (0, -84), (400, 30), bold=True, color=MUTED),
        wide_button("FreeButton", "SPIN", (0.5, 0.5), (0, 90), (360, 96), "button_primary", "coin", 38, sub="3,000 COINS"),
        node("AdsButton", [rt((0.5, 0.5), (0, -20), (360, 96)), img("button_green"),
                           button("button_green", "button_green_pressed")], [
            node("videoReaddy", [rt(stretch=True)], [
                node("Icon", [rt((0, 0.5), (24, 6), (54, 54), pivot=(0, 0.5)), img("icon_video", aspect=True, raycast=False)]),
                node("Label", [rt((0.5, 0.5), (28, 10), (250, 46)),
                               txt("FREE SPIN", 38, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)]),
                node("Sub", [rt((0.5, 0.5), (28, -22), (250, 26)), txt("WATCH A VIDEO", 20, "#FFF4DA", True)]),
            ]),
            node("videoNotReaddy", [rt(stretch=True)], [
                node("Icon", [rt((0, 0.5), (24, 4), (50, 50), pivot=(0, 0.5)), img("icon_clock", aspect=True, raycast=False)]),
                node("txtTimeCountdown", [rt((0.5, 0.5), (28, 4), (250, 46)),
                                          txt("00:00:59", 36, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)]),
            ], active=False),
        ]),
        wide_button("GemButton", "10 SPINS", (0.5, 0.5), (0, -130), (360, 96), "button_secondary", "gem", 38,
                    sub="450 GEMS  \u2022  ALL AT ONCE"),
        label("Note", "One spin, one prize. Ten spins reveal ten cards.", 20, (0.5, 0), (0, 30), (400, 30), color=MUTED),
    ])
    balances = node("tfCoin", [rt((1, 1), (-144, 0), (10, 10), pivot=(1, 1))], [
        pill("Coins", "coin", "LBL_GOLD", (110, -24), width=220),
        pill("Gems", "gem", "txtGemShow", (-120, -24), width=200),
    ])
    back = node("tfButtonBack", [rt((0, 1), (59, -70), (10, 10))], [
        round_button("BtnBack", "icon_back", (0.5, 0.5), (0, 0), 76),
    ])
    return view_root("CasinoView", "CasinoView", [
        node("TitleBanner", [rt((0.5, 1), (-20, -22), (340, 84), pivot=(0.5, 1)), img("panel_header")],
             [label("Title", "CASINO", 40, box=(300, 64), bold=True, color=GOLD, outline="#2A1400", ow=4)]),
        back, balances, wheel(), spins,
        node("tfCoin2", [rt((1, 1), (-225, -54), (10, 10))]),
        node("tfGem2", [rt((1, 1), (-435, -54), (10, 10))]),
    ])


# ---------------------------------------------------------------- card conversion
def card_hero(name, pos, size, button_too=True, select=True):
    s = size[0] / 130.0
    kids = [
        node("imgBackground", [rt(stretch=True), img("card_bg2_D", raycast=False)]),
        node("imgAvatar", [rt((0.5, 1), (0, -8 * s), (size[0] - 18 * s, size[0] - 18 * s), pivot=(0.5, 1)),
                           img("avatar2_kestrel_0", aspect=True, raycast=False)]),
        node("txtName", [rt((0.5, 0), (0, 34 * s), (size[0] - 8, 24 * s), pivot=(0.5, 0)),
                         txt("", int(18 * s), "#FFFFFF", True, outline=INK, ow=2, shrink=True)]),
        bar("Progress", "img_progressFragment", "txt_progress", (0, -size[1] / 2 + 18 * s), (size[0] - 16 * s, 22 * s), "0/5"),
    ]
    if select:
        kids.append(node("objSelect", [rt(stretch=True), img(color="#00000000", radius=16, border="#FFE27A", bw=5,
                                                             raycast=False)], active=False))
    comps = [rt((0.5, 0.5), pos, size), {"type": "CardHero"}]
    if button_too:
        comps += [img(color="#00000001", raycast=True), button()]
    return node(name, comps, kids)


def popup_convert(heroes=11):
    cards = []
    for i in range(heroes):
        col, row = i % 4, i // 4
        cards.append(card_hero("cardHero_%d" % i, (-525 + col * 142, 150 - row * 186), (130, 172)))
    right = [
        card_hero("card1", (120, 70), (200, 264), button_too=False, select=False),
        node("Arrow", [rt((0.5, 0.5), (265, 70), (56, 56)), img("arrow_right", aspect=True)]),
        anim_node("skeleton", "ui_cardpack", ["idle"], pos=(415, 70), size=(260, 320), anim="idle"),
        node("imgIcon", [rt((0.5, 0.5), (415, 70), (170, 170)), img("avatar2_kestrel_0", aspect=True)], active=False),
        node("txtNote", [rt((0.5, 0.5), (270, -110), (520, 64)),
                         txt("Convert 5 cards into 3 random cards", 26, TEXT, True, wrap=True)]),
        wide_button("btnConvertGold", "CONVERT", (0.5, 0.5), (150, -210), (260, 92), "button_primary", "coin", 32,
                    sub="3,000 COINS"),
        wide_button("btnConvertVideo", "FREE", (0.5, 0.5), (420, -210), (240, 92), "button_green", "icon_video", 32,
                    sub="WATCH A VIDEO"),
    ]
    content = node("Content", [rt((0.5, 0.5), (0, -6), (1200, 680)),
                               img(color="#0B1224F4", radius=28, border=GOLD, bw=4, raycast=True), group(), pop_in()], [
        node("Header", [rt((0.5, 1), (0, -12), (1170, 70), pivot=(0.5, 1)), img(color="#FFFFFF0A", radius=20)], [
            node("Title", [rt((0, 0.5), (96, 0), (420, 56), pivot=(0, 0.5)),
                           txt("CARD CONVERT", 40, GOLD, True, align="left", outline="#2A1400", ow=4)]),
        ]),
        round_button("btnBack", "icon_close_glyph", (0, 1), (16, -14), 64, pivot=(0, 1)),
        pill("CoinBox", "coin", "gold", (-250, -20), width=200),
        pill("GemBox", "gem", "txtGem", (-30, -20), width=200),
        node("Grid", [rt((0.5, 0.5), (-310, -40), (590, 570)), img(color="#FFFFFF06", radius=20)]),
    ] + cards + right)
    return popup_root("PopupConvert", "PopupConvert", [
        content,
        stretch_node("panelBlock", [img(color="#00000001", raycast=True)], active=False),
    ])


# ---------------------------------------------------------------- story-fight offers
def lucky_card(i, x):
    main = button()
    if i == 0:
        main["defaultFocus"] = True
    return node("LuckyCard%d" % i, [rt((0.5, 0.5), (x, 45), (230, 310)), img(color="#00000001", raycast=True), main,
                                     {"type": "LuckyCardItem"}], [
        node("imgBackground", [rt(stretch=True), img("card_bg2_D_locked", raycast=False)]),
        node("objLock", [rt(stretch=True)], [
            node("Mark", [rt((0.5, 0.5), (0, 20), (120, 140)), txt("?", 120, "#FFFFFF90", True, outline=INK, ow=5)]),
            node("Lock", [rt((0.5, 0.5), (0, -90), (56, 56)), img("lock", aspect=True, raycast=False)]),
        ]),
        node("FaceCurrency", [rt(stretch=True)], [
            node("imgIcon", [rt((0.5, 0.5), (0, 30), (130, 130)), img("coin", aspect=True, raycast=False)]),
            node("txtValue", [rt((0.5, 0.5), (0, -80), (200, 50)), txt("x0", 42, GOLD, True, outline=INK, ow=3)]),
        ], active=False),
        node("FaceHero", [rt(stretch=True)], [
            node("imgIcon", [rt((0.5, 0.5), (0, 30), (170, 170)), img("avatar2_kestrel_0", aspect=True, raycast=False)]),
            node("txtValue", [rt((0.5, 0.5), (0, -95), (200, 50)), txt("x0", 42, GOLD, True, outline=INK, ow=3)]),
        ], active=False),
        node("imgTicks", [rt((1, 1), (-10, -10), (56, 56), pivot=(1, 1)), img("icon_check", aspect=True, raycast=False)],
             active=False),
        wide_button("btnVideoAds", "OPEN", (0.5, 0), (0, -50), (200, 70), "button_green", "icon_video", 28),
    ])


def popup_lucky_card():
    # A full-screen overlay for scripts (its cards and close button are what can be tapped).
    return node("PopupLuckyCard", [rt(stretch=True), {"type": "PopupLuckyCard"}, {"type": "TapSurface", "priority": 100},
                                     {"type": "NavigationGroup"}], [
        stretch_node("Blocker", [img(color="#000000D0", raycast=True)]),
        label("Title", "LUCKY CARDS", 54, (0.5, 1), (0, -70), (700, 80), bold=True, color=GOLD, outline="#2A1400", ow=5),
        pill("Coins", "coin", "txtCoin", (-30, -24), width=200),
        pill("Gems", "gem", "txtGem", (-250, -24), width=200),
        node("tfCoin", [rt((1, 1), (-200, -54), (10, 10))]),
        node("tfGem", [rt((1, 1), (-420, -54), (10, 10))]),
        lucky_card(0, -280), lucky_card(1, 0), lucky_card(2, 280),
        node("txtNote", [rt((0.5, 0), (0, 118), (800, 40)), txt("Pick a card: the first one is free!", 30, TEXT, True,
                                                                outline=INK, ow=2)]),
        wide_button("btnClose", "CONTINUE", (0.5, 0), (0, 52), (300, 76), "button_secondary", None, 32),
    ], active=False)


def popup_free_spin():
    r = 200
    wedge_w = int(2 * r * math.sin(math.radians(22.5))) + 4
    colours = ["wheel_wedge_a", "wheel_wedge_b", "wheel_wedge_c", "wheel_wedge_d"]
    segs = []
    for i in range(8):
        seg = node("Segment%d" % i, [rt((0.5, 0.5), (0, 0), (wedge_w, r), pivot=(0.5, 0)), img(colours[i % 4], raycast=False)], [
            node("cardItem%d" % i, [rt((0.5, 0), (0, r - 78), (74, 92)), {"type": "CardItem2"}], [
                node("imgBackground", [rt(stretch=True), img("card_bg2_D", raycast=False)]),
                node("imgIcon", [rt((0.5, 0.5), (0, 10), (64, 64)), img("avatar2_kestrel_0", aspect=True, raycast=False)]),
                node("imgMoney", [rt((0.5, 0.5), (0, 10), (52, 52)), img("coin", aspect=True, raycast=False)], active=False),
                node("txtValue", [rt((0.5, 0), (0, 2), (70, 26), pivot=(0.5, 0)),
                                  txt("x3", 22, GOLD, True, outline=INK, ow=2)]),
            ]),
        ])
        seg["rotation"] = -45 * i
        segs.append(seg)
    wheel_node = node("Wheel", [rt((0.5, 0.5), (-200, -30), (2 * r + 34, 2 * r + 34))], [
        node("Rim", [rt(stretch=True), img("wheel_rim", raycast=False)]),
        node("RotateObject", [rt((0.5, 0.5), (0, 0), (2 * r, 2 * r))], segs),
        node("Hub", [rt((0.5, 0.5), (0, 0), (90, 90)), img("wheel_hub", raycast=False)]),
        node("Pointer", [rt((0.5, 0.5), (0, r + 16), (66, 70)), img("wheel_pointer", raycast=False)]),
    ])
    anim = {"type": "UIAnimator", "playOnEnable": "OpenFreeSpin", "states": {
        "OpenFreeSpin": {"steps": [{"tween": "fade", "from": 0, "to": 1, "duration": 0.25, "ease": "OutQuad"}]},
        "CloseFreeSpin": {"steps": [{"tween": "fade", "from": 1, "to": 0, "duration": 0.4, "ease": "InQuad"}]}}}
    # Keys and pads move between its buttons although the battle HUD's canvas has no navigation.
    return node("PopupFreeSpin", [rt(stretch=True), group(), anim, {"type": "PopupFreeSpin"},
                                  {"type": "TapSurface", "priority": 100}, {"type": "NavigationGroup"}], [
        stretch_node("Blocker", [img(color="#000000D0", raycast=True)]),
        label("Title", "FREE SPIN", 54, (0.5, 1), (0, -60), (700, 80), bold=True, color=GOLD, outline="#2A1400", ow=5),
        wheel_node,
        node("Side", [rt((0.5, 0.5), (330, -30), (420, 360)), img(color="#0B1224E0", radius=26, border=ACCENT, bw=3)], [
            label("Heading", "HERO CARDS!", 36, (0.5, 1), (0, -40), (380, 50), bold=True, color=GOLD, outline="#2A1400", ow=3),
            label("Note", "Spin once for 3 cards of a hero", 22, (0.5, 1), (0, -84), (380, 30), color=MUTED),
            wide_button("btnVideo", "SPIN", (0.5, 0.5), (0, 0), (320, 96), "button_green", "icon_video", 40,
                        sub="WATCH A VIDEO"),
            wide_button("btnClose", "NO THANKS", (0.5, 0), (0, 50), (260, 70), "button_secondary", None, 28),
        ]),
    ], active=False)


def clamp_item(name, icon):
    """A flying coin or gem of a payout (DialogManager's pieces)."""
    return node(name, [rt((0.5, 0.5), (0, 0), (52, 52)), {"type": "Fx_ClampItem"}], [
        node("icon", [rt(stretch=True), img(icon, aspect=True, raycast=False)]),
    ])


def patch_dialog_manager(tree):
    """Gives every DialogManager of a scene template its flying coin and gem."""
    for c in tree.get("components", []):
        if c.get("type") == "DialogManager":
            c["fxClaimCoin"] = "UI/Fx/ClampCoin"
            c["fxClaimDiamond"] = "UI/Fx/ClampGem"
    for ch in tree.get("children", []):
        patch_dialog_manager(ch)


def patch_hud():
    """Puts the two offers into the battle HUD, under its view and dialog managers (idempotent)."""
    path = os.path.join(UI_DIR, "InGameGUI.json")
    with open(path) as f:
        hud = json.load(f)
    kids = [c for c in hud["children"] if c.get("name") not in ("LuckyCardOffer", "FreeSpinOffer")]
    at = next((i for i, c in enumerate(kids) if c.get("name") == "ViewManager"), len(kids))
    kids[at:at] = [{"template": "UI/PopupLuckyCard", "name": "LuckyCardOffer", "active": False},
                   {"template": "UI/PopupFreeSpin", "name": "FreeSpinOffer", "active": False}]
    hud["children"] = kids
    patch_dialog_manager(hud)
    S.write(path, hud)


def main():
    for name, data in wheel_sprites().items():
        S.write(os.path.join(SPRITE_DIR, name + ".json"), data)
    screens = {"PopupShowReward": popup_show_reward(), "Shop/TabChest": tab_chest(),
               "Shop/TabChestCommon": chest_panel(False), "Shop/TabChestEpic": chest_panel(True), "CasinoView": casino_view(),
               "PopupConvert": popup_convert(), "PopupLuckyCard": popup_lucky_card(), "PopupFreeSpin": popup_free_spin(),
               "Fx/ClampCoin": clamp_item("ClampCoin", "coin"), "Fx/ClampGem": clamp_item("ClampGem", "gem")}
    for name, data in screens.items():
        os.makedirs(os.path.dirname(os.path.join(UI_DIR, name + ".json")), exist_ok=True)
        S.write(os.path.join(UI_DIR, name + ".json"), data)
    patch_hud()


if __name__ == "__main__":
    main()
