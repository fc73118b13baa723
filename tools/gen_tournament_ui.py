#!/usr/bin/env python3
"""Generates the tournament's bracket screen and its pictures.

Writes (all committed):
  content/UI/TournamentView.json          the bracket, its caption, play / restart, the rules
                                           popup and the champion's reward panel
  content/Sprites/slot_empty, slot_filled  a bracket slot before and after it has a fighter
  content/Sprites/slot_locked_0..3         a slot of a round not reached yet, per round
  content/Sprites/champion_frame, champion_burst, icon_video

The bracket is drawn in two halves facing the champion in the middle: the left
half holds the first half of every round's slots, the right half the second.
Slot nodes sit in their round's column in data order, so slot i of a round is
child i of its column. Run from the repository root:
  python3 tools/gen_tournament_ui.py
Positions are in the 1280x720 UI units of the canvas, origin bottom-left, y up.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_shell_ui as S  # noqa: E402  (the shell's node helpers and look)

UI_DIR, SPRITE_DIR = S.UI_DIR, S.SPRITE_DIR
node, rt, img, txt, label, group = S.node, S.rt, S.img, S.txt, S.label, S.group
stretch_node, panel, pill, round_button, wide_button, view_root, header = (
    S.stretch_node, S.panel, S.pill, S.round_button, S.wide_button, S.view_root, S.header)
sprite, glyph = S.sprite, S.glyph
ACCENT, GOLD, TEXT, MUTED, INK = S.ACCENT, S.GOLD, S.TEXT, S.MUTED, S.INK

SLOTS = [16, 8, 4, 2]
ROW = 60                       # vertical step between the round of sixteen's slots
COLUMN_X = [575, 445, 315, 185]  # distance of each round's column from the middle
SLOT_SIZE = [52, 58, 66, 84]
LINK = "#3A4668"
WON = "#FFC83D"
THICK = 4
CHAMPION_SIZE = 150
# The rules and the reward cover the bracket: scripts tap only what they show.
OVERLAY = {"type": "TapSurface", "priority": 100}


def slot_pos(r, i):
    """Centre of slot i of round r, relative to the bracket's middle."""
    half = SLOTS[r] // 2
    left = i < half
    k = i if left else i - half
    span = 2 ** r  # rows of the round of sixteen this slot stands for
    rows = [k * span + j for j in range(span)]
    y = sum((3.5 - row) * ROW for row in rows) / span
    x = -COLUMN_X[r] if left else COLUMN_X[r]
    return x, y


def seg(name, x0, y0, x1, y1, color):
    """A straight horizontal or vertical segment between two points."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    w = abs(x1 - x0) + THICK
    h = abs(y1 - y0) + THICK
    return node(name, [rt((0.5, 0.5), (round(cx, 1), round(cy, 1)), (round(w, 1), round(h, 1))),
                       img(color=color, raycast=False)])


def path_to_next(r, i):
    """The segments from slot i of round r to where its winner goes (the champion after the final)."""
    x, y = slot_pos(r, i)
    side = -1 if x < 0 else 1
    edge = x - side * SLOT_SIZE[r] / 2
    if r == 3:
        return [(edge, y, side * CHAMPION_SIZE / 2, y)]
    nx, ny = slot_pos(r + 1, i // 2)
    nedge = nx + side * SLOT_SIZE[r + 1] / 2
    mid = (edge + nedge) / 2
    return [(edge, y, mid, y), (mid, y, mid, ny), (mid, ny, nedge, ny)]


def links():
    """The bracket's grey lines, under every slot."""
    kids = []
    for r in range(4):
        for i in range(SLOTS[r]):
            for n, (x0, y0, x1, y1) in enumerate(path_to_next(r, i)):
                kids.append(seg("L%d_%d_%d" % (r, i, n), x0, y0, x1, y1, LINK))
    return stretch_node("Links", [], kids)


def slot(r, i):
    x, y = slot_pos(r, i)
    s = SLOT_SIZE[r]
    # The won line, relative to the slot's centre.
    line = [seg("Seg%d" % n, x0 - x, y0 - y, x1 - x, y1 - y, WON) for n, (x0, y0, x1, y1) in enumerate(path_to_next(r, i))]
    return node("Slot%d" % i, [rt((0.5, 0.5), (round(x, 1), round(y, 1)), (s, s)),
                               {"type": "TounamentNode", "eround": r,
                                "spriteBgs": ["slot_empty", "slot_filled"]}], [
        node("imgLine", [rt((0.5, 0.5), (0, 0), (s, s))], line, active=False),
        stretch_node("imgBg", [img("slot_empty")]),
        node("imgIcon", [rt((0.5, 0.5), (0, 0), (s - 10, s - 10)), img(None, aspect=True, raycast=False)],
             active=False),
    ])


def column(r):
    return stretch_node("Round%d" % r, [{"type": "TounamentRoundUI"}], [slot(r, i) for i in range(SLOTS[r])])


def column_titles():
    names = ["ROUND OF 16", "QUARTER", "SEMI", "FINAL"]
    kids = []
    top = 3.5 * ROW + 44
    for r in range(4):
        # The final's heads sit right above its two slots, clear of the title banner.
        y = top if r < 3 else SLOT_SIZE[3] / 2 + 18
        for side in (-1, 1):
            kids.append(label("Head%d%s" % (r, "L" if side < 0 else "R"), names[r], 17,
                              pos=(side * COLUMN_X[r], y), box=(124, 26), bold=True, color=MUTED))
    return stretch_node("ColumnTitles", [], kids)


def champion():
    return node("Champion", [rt((0.5, 0.5), (0, 0), (CHAMPION_SIZE, CHAMPION_SIZE))], [
        node("Glow", [rt((0.5, 0.5), (0, 0), (260, 260)), img("champion_burst", raycast=False)]),
        node("Trophy", [rt((0.5, 0.5), (0, 4), (96, 96)), img("icon_trophy", aspect=True, raycast=False)]),
        node("iconWiner", [rt((0.5, 0.5), (0, 0), (CHAMPION_SIZE - 26, CHAMPION_SIZE - 26)),
                           img(None, aspect=True, raycast=False)], active=False),
        stretch_node("Frame", [img("champion_frame", raycast=False)]),
        label("Caption", "CHAMPION", 22, pos=(0, -CHAMPION_SIZE / 2 - 18), box=(220, 30), bold=True, color=GOLD,
              outline=INK, ow=2),
    ])


def bracket():
    return node("tfContent2", [rt((0.5, 0.5), (0, -4), (1240, 560))],
                [column_titles(), links()] + [column(r) for r in range(4)] + [champion()])


def rules_popup():
    rules = ("Sixteen fighters, four rounds: the round of sixteen, the quarter final, the semi final and the final.\n"
             "Win your fight to move on; the other matches of the round are settled at the same time.\n"
             "Every round's rival is tougher: more HP, harder blows and a sharper mind.\n"
             "One lost fight, or leaving one, ends your tournament. Start a new one at any time.\n"
             "Win the final to be crowned champion: 50 gems and 5 hero cards, doubled by a video.")
    box = panel("Panel", (0.5, 0.5), (0, 0), (760, 500), [
        node("Text", [rt((0.5, 1), (0, -84), (680, 300), pivot=(0.5, 1)),
                      txt(rules, 22, TEXT, align="left", valign="top", wrap=True, spacing=1.3)]),
        wide_button("BtnCloseHelp", "GOT IT", (0.5, 0), (0, 56), (300, 84), "button_primary", font=34),
    ], title="TOURNAMENT RULES")
    return stretch_node("objPopupHelp", [img(color="#05060CC8", raycast=True), OVERLAY], [box], active=False)


def reward_panel():
    box = panel("Panel", (0.5, 0.5), (0, 0), (660, 500), [
        label("Subtitle", "You won the tournament!", 26, pos=(0, 150), box=(600, 36), color=TEXT, bold=True),
        node("Hero", [rt((0.5, 0.5), (-130, 20), (170, 170)), img(color="#05060C90", radius=24)], [
            node("imgHero", [rt((0.5, 0.5), (0, 0), (150, 150)), img(None, aspect=True, raycast=False)]),
            node("Cards", [rt((0.5, 0), (0, -46), (170, 40))], [
                node("Icon", [rt((0, 0.5), (18, 0), (40, 40), pivot=(0, 0.5)), img("icon_cards", aspect=True)]),
                node("txtValueHero", [rt((0, 0.5), (66, 0), (90, 40), pivot=(0, 0.5)),
                                      txt("x5", 32, "#FFFFFF", True, align="left", outline=INK, ow=3)]),
            ]),
        ]),
        node("Gems", [rt((0.5, 0.5), (130, 20), (170, 170)), img(color="#05060C90", radius=24)], [
            node("imgGemReward", [rt((0.5, 0.5), (0, 0), (120, 120)), img("gem", aspect=True, raycast=False)]),
            node("Amount", [rt((0.5, 0), (0, -46), (170, 40))], [
                node("txtValueGem", [rt((0.5, 0.5), (0, 0), (150, 40)),
                                     txt("x50", 32, "#FFFFFF", True, outline=INK, ow=3)]),
            ]),
        ]),
        wide_button("btnX2Reward", "x2 REWARD", (0.5, 0), (-150, 62), (280, 88), "button_green", "icon_video", 32),
        node("objNoThanks", [rt((0.5, 0), (150, 62), (280, 88))], [
            wide_button("btnNoThanks", "NO THANKS", (0.5, 0.5), (0, 0), (280, 88), "button_secondary", font=30),
        ]),
    ], title="CHAMPION!")
    return stretch_node("objWin", [img(color="#05060CC8", raycast=True), OVERLAY], [
        node("Burst", [rt((0.5, 0.5), (0, 20), (760, 760)), img("champion_burst", raycast=False)]),
        box,
    ], active=False)


def tournament_view():
    top = header("TOURNAMENT") + [
        S.pill("Coins", "coin", "txtCoin", (-206, -24), width=170),
        S.pill("Gems", "gem", "txtGem", (-24, -24), width=170),
        label("txtRound", "ROUND: 1-16", 34, anchor=(0.5, 1), pos=(0, -130), box=(600, 44), bold=True, color=GOLD,
              outline="#2A1400", ow=3),
    ]
    bottom = [
        node("objBlock", [rt((0.5, 0), (0, 0), (1280, 122), pivot=(0.5, 0)), img(color="#05060CB0", raycast=True)],
             active=False),
        wide_button("btnPlay", "FIGHT", (0.5, 0), (0, 62), (340, 96), "button_primary", "icon_fist", 44),
        wide_button("btnRestart", "NEW TOURNAMENT", (0.5, 0), (0, 62), (400, 96), "button_green", "icon_trophy", 32),
        round_button("BtnHeroes", "icon_fist", (0, 0), (46, 40), 80, "HEROES", pivot=(0, 0)),
        round_button("btnHep", "icon_help", (1, 0), (-46, 40), 80, "RULES", pivot=(1, 0)),
    ]
    return view_root("TournamentView", "TounamentView",
                     [bracket()] + top + bottom + [reward_panel(), rules_popup()],
                     {"backdrop": "versus", "icon_default": ["slot_locked_0", "slot_locked_1", "slot_locked_2",
                                                             "slot_locked_3"]})


# ---------------------------------------------------------------- pictures
def slot_sprite(comment, fill_top, fill_bottom, edge, width, inner=None, glow=None):
    layers = []
    if glow:
        layers.append({"shape": "glow", "center": [48, 48], "radius": 60, "color": glow})
    layers += [
        {"shape": "roundrect", "rect": [4, 4, 88, 88], "radius": 18, "fill": {"linear": [fill_bottom, fill_top],
                                                                             "angle": 90}},
        {"shape": "roundrect", "rect": [4, 4, 88, 88], "radius": 18, "stroke": {"color": edge, "width": width}},
    ]
    if inner:
        layers += inner
    return sprite(comment, layers)


def sprites():
    out = {}
    out["slot_empty"] = slot_sprite("Bracket slot waiting for a fighter", "#161C30", "#0B0F1C", "#4A5678", 3, [
        {"shape": "ring", "center": [48, 48], "radius": 16, "width": 3, "color": "#4A567880"},
    ])
    out["slot_filled"] = slot_sprite("Bracket slot with its fighter", "#28406E", "#0E1630", ACCENT, 4,
                                     glow="#3FD0FF40")
    for r in range(4):
        edge = ["#2A3048", "#30364F", "#363C57", "#3E445F"][r]
        out["slot_locked_%d" % r] = slot_sprite("Bracket slot of a round not reached yet (round %d)" % r,
                                                "#121624", "#090B14", edge, 3, [
            {"shape": "ring", "center": [48, 48], "radius": 10, "width": 5, "start": 0, "sweep": 180,
             "color": "#3A4260"},
            {"shape": "roundrect", "rect": [34, 24, 28, 24], "radius": 5, "fill": "#3A4260"},
        ])
    out["champion_frame"] = sprite("Champion's badge frame", [
        {"shape": "ring", "center": [48, 48], "radius": 44, "width": 5, "color": GOLD},
        {"shape": "ring", "center": [48, 48], "radius": 38, "width": 2, "color": "#FFE9A0A0"},
        {"shape": "star", "center": [48, 92], "outer": 8, "inner": 3.5, "points": 5, "fill": GOLD},
    ])
    rays = []
    for k in range(12):
        a = math.radians(k * 30 + 15)
        b, c = a - math.radians(5), a + math.radians(5)
        rays.append({"shape": "polygon", "points": [[128, 128], [round(128 + 124 * math.cos(b), 1), round(128 + 124 * math.sin(b), 1)],
                                                   [round(128 + 124 * math.cos(c), 1), round(128 + 124 * math.sin(c), 1)]],
                     "fill": "#FFD86A30"})
    out["champion_burst"] = sprite("Golden rays behind the champion", [
        {"shape": "glow", "center": [128, 128], "radius": 128, "color": "#FFC83D50"}] + rays, size=(256, 256))
    out["icon_video"] = sprite("Watch a video", glyph([
        {"shape": "roundrect", "rect": [10, 22, 76, 52], "radius": 12, "fill": "#FFFFFF"},
        {"shape": "polygon", "points": [[40, 34], [40, 62], [62, 48]], "fill": "#1E7A2A"},
    ]))
    return out


def main():
    S.write(os.path.join(UI_DIR, "TournamentView.json"), tournament_view())
    pics = sprites()
    for name, data in pics.items():
        S.write(os.path.join(SPRITE_DIR, name + ".json"), data)
    print("wrote 1 screen and %d sprites" % len(pics))


if __name__ == "__main__":
    main()
