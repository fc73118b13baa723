#!/usr/bin/env python3
"""Generates the story campaign: its opponents, level maps and screens.

Writes (all committed):
  content/DataTable/ConfigFighter.json      the opponent table, one row per roster opponent
  content/CharacterInfo/AI_<key>_<n>.json   the stat assets of the opponents this tool adds
  content/UI/LevelMaps/Chapter<N>.json      one level map per chapter: 15 nodes with their opponents
  content/UI/SelectMapView.json, SelectLevelView.json, StoryModeView.json,
  content/UI/BoosterDialog.json, PopupShowCardHero.json,
  content/UI/PopupWin.json, PopupLose.json, PopupRevive.json
  content/Sprites/chapter_<N>, level_node*, booster_*, map_bg_<N>, ...

Rows already in the opponent table are kept as they are; the roster's newer
opponents are appended with stats by rank. Each chapter's fifteen opponents
are drawn so that ranks never fall through the campaign: the opponents sorted
by rank are spread over the 165 levels, and opponents of one rank take turns.
Run from the repository root, then python3 tools/gen_hero_ui.py (portraits):
  python3 tools/gen_story_content.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_shell_ui as S  # noqa: E402

ROOT = S.ROOT
UI_DIR = S.UI_DIR
SPRITE_DIR = S.SPRITE_DIR
node, rt, img, txt, label, group, button = S.node, S.rt, S.img, S.txt, S.label, S.group, S.button
stretch_node, pill, round_button, wide_button, view_root, header = (
    S.stretch_node, S.pill, S.round_button, S.wide_button, S.view_root, S.header)
sprite = S.sprite
ACCENT, GOLD, TEXT, MUTED, INK = S.ACCENT, S.GOLD, S.TEXT, S.MUTED, S.INK

RANKS = ["D", "C", "B", "A", "S", "SS", "L", "SL", "Z"]
CHAPTERS = 11
LEVELS = 15

# The chapters: name and palette (sky top, sky bottom, path colour).
CHAPTER_LOOK = [
    ("The Blotted Hills", "#2E5A8C", "#0C1A2E", "#8FD0FF"),
    ("Ember Crossing", "#8C3A1E", "#24100A", "#FFB070"),
    ("Hollow Reach", "#3A2E6E", "#0E0A22", "#B8A0FF"),
    ("Stormwake Coast", "#1E4A5A", "#08161C", "#7FF0FF"),
    ("The Glass Desert", "#8C6A2A", "#231A0A", "#FFE08A"),
    ("Nightspire Gate", "#1A1E4A", "#05060F", "#9AA4FF"),
    ("The Ashen Steps", "#4A4A4A", "#121212", "#E0E0E0"),
    ("Veilwood", "#1E5A32", "#06160C", "#8AFFB0"),
    ("Shatterpeak", "#4A6A8C", "#101A26", "#CFE8FF"),
    ("The Gilded Rift", "#7A5A10", "#1E1404", "#FFD040"),
    ("Eclipse Throne", "#4A1E5A", "#12061A", "#F0C8FF"),
]

# Ranks of the roster's opponents the table does not have yet.
NEW_RANKS = {"mossback": "D", "tinderjack": "C", "rustgale": "C", "sleetra": "B", "cobblehorn": "B",
             "whisperling": "A", "ashcrane": "S", "marrowind": "S", "umbrik": "SS", "solenne": "L",
             "grimmarch": "L", "nyxaris": "SL", "auremane": "SL", "shardveil": "Z", "eclipsar": "Z"}
BASES = ["CharacterInfo/Base/Fighter", "CharacterInfo/Base/Striker", "CharacterInfo/Base/Brawler"]


def load(path):
    with open(os.path.join(ROOT, "content", path)) as f:
        return json.load(f)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    S.write(path, data)


# ---------------------------------------------------------------- opponents
def opponents(roster, skins):
    table = load("DataTable/ConfigFighter.json")
    have = {r["name"] for r in table["records"]}
    assets = {}
    for i, o in enumerate(roster["opponents"]):
        key = o["key"]
        if key in have:
            continue
        rank = RANKS.index(NEW_RANKS[key])
        steps = 1 if rank < 2 else (2 if rank < 4 else 3)
        color = skins["npc_" + key]["signature"]
        for n in range(steps):
            assets["AI_%s_%d" % (key, n)] = {
                "extends": BASES[i % 3], "fighterName": o["name"], "animatorController": "npc_" + key,
                "maxHP": 150 + 15 * rank + 60 * n, "def": rank + n, "maxKI": 100 + 5 * rank + 10 * n,
                "moveSpd": [190 + 6 * rank, 140 + 5 * rank], "kiColor": color, "ghostColor": color}
        gem = rank >= 5
        table["records"].append({
            "name_show": o["name"], "rank": RANKS[rank], "name": key, "skin_name": "npc_" + key,
            "image": "intro_" + key, "level_data": ",".join("%s_%d" % (key, n) for n in range(steps)),
            "ai_level": rank, "unlock_price": (400 + 25 * i) if gem else (500 + 250 * i), "price_type": "GEM" if gem else "GOLD"})
    order = {o["key"]: o["id"] for o in roster["opponents"]}
    table["records"].sort(key=lambda r: order[r["name"]])
    return table, assets


def campaign(table):
    """charId of every level, chapter by chapter: ranks never fall."""
    rows = table["records"]
    by_rank = sorted(range(len(rows)), key=lambda i: (RANKS.index(rows[i]["rank"]), i))
    groups = {}
    for i in by_rank:
        groups.setdefault(rows[i]["rank"], []).append(i)
    turn = {r: 0 for r in groups}
    total = CHAPTERS * LEVELS
    out = []
    for g in range(total):
        rank = rows[by_rank[g * len(rows) // total]]["rank"]
        members = groups[rank]
        out.append(members[turn[rank] % len(members)])
        turn[rank] += 1
    return [out[c * LEVELS:(c + 1) * LEVELS] for c in range(CHAPTERS)]


# ---------------------------------------------------------------- pictures
def pictures():
    out = {}
    for c, (name, top, bottom, path) in enumerate(CHAPTER_LOOK):
        hills = [[0, 0]] + [[x, 60 + ((x * (c + 3)) % 70)] for x in range(0, 401, 50)] + [[400, 0]]
        out["chapter_%d" % c] = sprite("Chapter %d card: %s" % (c, name), [
            {"shape": "roundrect", "rect": [0, 0, 400, 260], "radius": 26, "fill": {"linear": [bottom, top], "angle": 90}},
            {"shape": "glow", "center": [300, 200], "radius": 160, "color": path + "50"},
            {"shape": "circle", "center": [300, 196], "radius": 30, "fill": path + "C0"},
            {"shape": "polygon", "points": hills, "fill": "#05060CC0"},
            {"shape": "text", "text": "%d" % (c + 1), "pos": [60, 190], "size": 72, "color": path, "outline": INK,
             "outlineWidth": 5},
            {"shape": "roundrect", "rect": [0, 0, 400, 260], "radius": 26, "stroke": {"color": path, "width": 4}},
        ], (400, 260))
        ridge = [[0, 0]] + [[x, 120 + ((x * (c + 5)) % 110)] for x in range(0, 1281, 80)] + [[1280, 0]]
        out["map_bg_%d" % c] = sprite("Level map backdrop of chapter %d" % c, [
            {"shape": "rect", "rect": [0, 0, 1280, 720], "fill": {"linear": [bottom, top], "angle": 90}},
            {"shape": "glow", "center": [1000, 560], "radius": 420, "color": path + "30"},
            {"shape": "polygon", "points": ridge, "fill": "#05060C90"},
        ], (1280, 720))
    star = S.star_pts(48, 48, 40, 17)
    out["level_node"] = sprite("Level node (open)", [
        {"shape": "circle", "center": [48, 44], "radius": 44, "fill": "#00000070"},
        {"shape": "circle", "center": [48, 48], "radius": 42, "fill": {"linear": ["#1E4FA0", "#5FB8FF"], "angle": 90}},
        {"shape": "circle", "center": [48, 48], "radius": 42, "stroke": {"color": "#E8F6FF", "width": 4}},
    ])
    out["level_node_boss"] = sprite("Level node of a chapter's strong opponents (levels 7 and 15)", [
        {"shape": "circle", "center": [48, 44], "radius": 44, "fill": "#00000070"},
        {"shape": "circle", "center": [48, 48], "radius": 42, "fill": {"linear": ["#8A1E1E", "#FF7A4A"], "angle": 90}},
        {"shape": "circle", "center": [48, 48], "radius": 42, "stroke": {"color": "#FFE0A0", "width": 4}},
    ])
    out["level_marker"] = sprite("Marker of the next level to play", [
        {"shape": "glow", "center": [48, 48], "radius": 46, "color": "#FFD04080"},
        {"shape": "circle", "center": [48, 48], "radius": 44, "stroke": {"color": "#FFD040", "width": 6}},
    ])
    out["booster_power"] = sprite("Booster: power", S.glyph([{"shape": "polygon", "points": [
        [54, 92], [22, 44], [44, 44], [36, 4], [74, 56], [50, 56]], "fill": "#FFB040"}]))
    out["booster_hp"] = sprite("Booster: HP", S.glyph([
        {"shape": "circle", "center": [32, 60], "radius": 22, "fill": "#FF4A5A"},
        {"shape": "circle", "center": [64, 60], "radius": 22, "fill": "#FF4A5A"},
        {"shape": "polygon", "points": [[12, 52], [84, 52], [48, 10]], "fill": "#FF4A5A"}]))
    out["booster_ki"] = sprite("Booster: KI", S.glyph([
        {"shape": "glow", "center": [48, 48], "radius": 44, "color": "#4FD8FF90"},
        {"shape": "circle", "center": [48, 48], "radius": 26, "fill": "#7FE8FF"},
        {"shape": "circle", "center": [48, 48], "radius": 12, "fill": "#FFFFFF"}]))
    out["icon_video"] = sprite("Watch a video", S.glyph([
        {"shape": "roundrect", "rect": [8, 20, 62, 56], "radius": 10, "fill": "#FFFFFF"},
        {"shape": "polygon", "points": [[70, 40], [90, 24], [90, 72], [70, 56]], "fill": "#FFFFFF"}]))
    out["star_big"] = sprite("A level star", [{"shape": "polygon", "points": star, "fill": "#FFD040",
                                               "stroke": {"color": "#5A3A00", "width": 4}}])
    return out


# ---------------------------------------------------------------- screens
def dialog_frame(name, comp, size, title, kids, extra=None):
    content = node("Content", [rt((0.5, 0.5), (0, -10), size),
                               img(color="#0B1224F4", radius=28, border=GOLD, bw=4, raycast=True), group(),
                               {"type": "UIAnimator", "playOnEnable": "show", "states": {"show": {"steps": [
                                   {"tween": "fade", "from": 0, "to": 1, "duration": 0.2, "ease": "OutQuad"},
                                   {"tween": "scale", "from": 0.88, "to": 1, "duration": 0.3, "ease": "OutBack"}]}}}], [
        node("Header", [rt((0.5, 1), (0, -12), (size[0] - 30, 74), pivot=(0.5, 1)), img(color="#FFFFFF0A", radius=20)], [
            node("txtTitle", [rt((0.5, 0.5), (0, 0), (size[0] - 200, 60)),
                              txt(title, 44, GOLD, True, outline="#2A1400", ow=4, shrink=True)]),
        ]),
    ] + kids)
    return node(name, [rt(stretch=True), {"type": comp, **(extra or {})}], [
        stretch_node("Blocker", [img(color="#000000B8", raycast=True)]),
        content,
    ])


def map_item(c):
    name = CHAPTER_LOOK[c][0]
    return node("Map%d" % c, [rt((0, 0.5), (420 * c, 0), (400, 330), pivot=(0, 0.5)), img(color="#00000000"), button(),
                              {"type": "MapScrollItem", "mapId": c}], [
        node("objSelect", [rt((0.5, 0.5), (0, 0), (420, 350)), img(color="#00000000", radius=32, border=GOLD, bw=6)],
             active=False),
        node("imgIcon", [rt((0.5, 1), (0, 0), (400, 260), pivot=(0.5, 1)), img("chapter_%d" % c, raycast=False)]),
        node("txtName", [rt((0.5, 0), (0, 30), (400, 40), pivot=(0.5, 0)),
                         txt(name.upper(), 30, "#FFFFFF", True, outline=INK, ow=3, shrink=True)]),
        node("imgInfo", [rt((0.5, 0), (0, -4), (170, 34), pivot=(0.5, 0)), img(color="#070B18D8", radius=17)], [
            node("Icon", [rt((0, 0.5), (8, 0), (26, 26), pivot=(0, 0.5)), img("star_lit", aspect=True, raycast=False)]),
            node("txtProgress", [rt((0, 0.5), (40, 0), (120, 30), pivot=(0, 0.5)),
                                 txt("0/15", 24, GOLD, True, align="left", outline=INK, ow=2)]),
        ]),
        node("objLock", [rt((0.5, 1), (0, 0), (400, 260), pivot=(0.5, 1)), img(color="#05060CB0", radius=26)], [
            node("Icon", [rt((0.5, 0.5), (0, 0), (96, 96)), img("lock", aspect=True, raycast=False)]),
        ], active=False),
    ])


def dif_button(name, caption, x, lock=False):
    kids = [node("objSelect" + caption.title(), [rt((0.5, 0.5), (0, 0), (240, 92)),
                                                 img(color="#00000000", radius=30, border=GOLD, bw=5)], active=False),
            node("Label", [rt((0.5, 0.5), (0, 4), (200, 50)), txt(caption, 36, "#FFFFFF", True, outline="#3A1A00", ow=3)])]
    if lock:
        kids.append(node("objLockHard", [rt((1, 0.5), (-14, 0), (40, 40), pivot=(1, 0.5)), img("lock", aspect=True)]))
    return node(name, [rt((0.5, 0), (x, 40), (220, 76), pivot=(0.5, 0)), img("button_secondary"),
                       button("button_secondary", "button_secondary_pressed")], kids)


def select_map_view():
    top = header("STORY") + [
        pill("Coins", "coin", "txtCoin", (-236, -24), width=200),
        pill("Gems", "gem", "txtGem", (-24, -24), width=200),
    ]
    top[1]["components"][0]["sizeDelta"] = [360, 84]  # the title fits between the back button and the balances
    strip = node("Viewport", [rt((0.5, 0.5), (0, 20), (1280, 440)), {"type": "RectMask"}], [
        node("rectContent", [rt((0.5, 0.5), (-200, 0), (10, 10))], [map_item(c) for c in range(CHAPTERS)]),
    ])
    return view_root("SelectMapView", "SelectMapView", [strip] + top + [
        round_button("btnPrev", "arrow_left", (0, 0.5), (70, 20), 84),
        round_button("btnNext", "arrow_right", (1, 0.5), (-70, 20), 84),
        dif_button("imgButtonEasy", "EASY", -250),
        dif_button("imgButtonHard", "HARD", 0, lock=True),
        wide_button("btnHero", "HEROES", (0.5, 0), (280, 78), (240, 76), "button_green", "icon_fist", 30),
        stretch_node("panelBlock", [img(color="#00000001", raycast=True)], active=False),
    ], {"backdrop": "selectmode"})


def level_map(c, charIds, fighters):
    name, top, bottom, path = CHAPTER_LOOK[c]
    nodes = []
    for lv in range(LEVELS):
        row, col = divmod(lv, 5)
        x = 200 + (col if row % 2 == 0 else 4 - col) * 220
        y = 430 - row * 148 + (20 if col % 2 else -8)
        boss = lv in (6, 14)
        o = fighters[charIds[lv]]
        nodes.append(node("Level%d" % lv, [rt((0, 0), (x, y), (108 if boss else 96, 108 if boss else 96)),
                                           img("level_node_boss" if boss else "level_node"), button(),
                                           {"type": "SelectLevelNode", "levelId": lv, "charId": charIds[lv]}], [
            node("imgOpponent", [rt((0.5, 0.5), (0, 2), (70, 70)), img(o["image"], aspect=True, raycast=False)]),
            node("txtLevel", [rt((0.5, 1), (0, -10), (90, 32), pivot=(0.5, 0)),
                              txt("%d" % (lv + 1), 28, "#FFFFFF", True, outline=INK, ow=3)]),
            node("objLock", [rt((1, 0), (6, -6), (40, 40), pivot=(1, 0)), img("lock", aspect=True, raycast=False)],
                 active=False),
            node("Stars", [rt((0.5, 0), (0, -20), (100, 30), pivot=(0.5, 0))], [
                node("Star%d" % s, [rt((0.5, 0.5), ((s - 1) * 30, 3 if s == 1 else 0), (28, 28)),
                                    img("star_lit", aspect=True, raycast=False)]) for s in range(3)
            ]),
        ]))
    trail = []
    for lv in range(LEVELS - 1):
        a, b = nodes[lv]["components"][0]["anchoredPosition"], nodes[lv + 1]["components"][0]["anchoredPosition"]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        trail.append(node("Dot%d" % lv, [rt((0, 0), (mx, my), (18, 18)), img(color=path + "A0", radius=9, raycast=False)]))
    marker = node("objFxTarget", [rt((0, 0), (200, 490), (132, 132)), img("level_marker", raycast=False),
                                  {"type": "UIAnimator", "playOnEnable": "pulse", "states": {"pulse": {"loop": True, "steps": [
                                      {"tween": "scale", "from": 1, "to": 1.12, "duration": 0.5, "ease": "InOutSine"},
                                      {"tween": "scale", "from": 1.12, "to": 1, "duration": 0.5, "ease": "InOutSine",
                                       "chain": True}]}}}])
    return node("Chapter%d" % c, [rt(stretch=True), {"type": "SelectLevelGroup", "mapId": c}], [
        stretch_node("Backdrop", [img("map_bg_%d" % c, raycast=False)]),
        node("txtChapter", [rt((0.5, 1), (0, -112), (900, 40), pivot=(0.5, 1)),
                            txt("CHAPTER %d - %s" % (c + 1, name.upper()), 32, path, True, outline=INK, ow=3)]),
        node("tfLevelParent", [rt(stretch=True)], trail + [marker] + nodes),
    ])


def select_level_view():
    top = [
        round_button("BtnBack", "icon_back", (0, 1), (34, -30), 76, pivot=(0, 1)),
        node("TitleBanner", [rt((0.5, 1), (-40, -22), (420, 84), pivot=(0.5, 1)), img("panel_header")],
             [node("txtNameView", [rt((0.5, 0.5), (0, 0), (380, 60)),
                                   txt("STORY MODE - EASY", 36, GOLD, True, outline="#2A1400", ow=4, shrink=True)])]),
        pill("Coins", "coin", "txtCoin", (-236, -24), width=200),
        pill("Gems", "gem", "txtGem", (-24, -24), width=200),
        round_button("btnShopHero", "icon_fist", (0, 0), (70, 96), 84, caption="HEROES"),
    ]
    return view_root("SelectLevelView", "SelectLevelView", [stretch_node("tfMap", [])] + top,
                     {"backdrop": "selectmode",
                      "selectLevelGroups": ["UI/LevelMaps/Chapter%d" % c for c in range(CHAPTERS)]})


def booster_dialog():
    cols = []
    for k, (icon, title, note) in enumerate([("booster_power", "POWER", "+ damage for one fight"),
                                             ("booster_hp", "HP", "+ HP for one fight"),
                                             ("booster_ki", "KI", "start with a full KI bar")]):
        cols.append(node("Booster%d" % k, [rt((0.5, 0.5), ((k - 1) * 250, 36), (230, 290)),
                                           img(color="#FFFFFF0C", radius=22, border="#FFFFFF30", bw=2)], [
            node("img_icon%d" % k, [rt((0.5, 1), (0, -20), (110, 110), pivot=(0.5, 1)), img(icon, aspect=True)]),
            node("Title", [rt((0.5, 1), (0, -136), (210, 40), pivot=(0.5, 1)), txt(title, 34, "#FFFFFF", True, outline=INK, ow=3)]),
            node("Note", [rt((0.5, 1), (0, -176), (210, 50), pivot=(0.5, 1)), txt(note, 20, MUTED, True, wrap=True)]),
            wide_button("objButton%d" % k, "WATCH", (0.5, 0), (0, 16), (190, 64), "button_secondary", "icon_video", 28),
            node("objTick%d" % k, [rt((0.5, 0), (0, 16), (64, 64), pivot=(0.5, 0)), img("icon_check", aspect=True)],
                 active=False),
        ]))
    return dialog_frame("BoosterDialog", "BoosterDialog", (860, 560), "BOOSTERS", cols + [
        node("objStoryMode", [rt((0.5, 0), (0, 112), (800, 30), pivot=(0.5, 0)),
                              txt("Watch a short video to switch a booster on for the next fight.", 22, TEXT, True)]),
        wide_button("btnFight", "FIGHT!", (0.5, 0), (0, 24), (300, 80), "button_primary", "icon_fist", 40),
        round_button("btnBack", "icon_close_glyph", (1, 1), (-14, -12), 64, pivot=(1, 1)),
    ])


def story_mode_view():
    top = header("HEROES") + [
        pill("Coins", "coin", "txtCoin", (-236, -24), width=200),
        pill("Gems", "gem", "txtGem", (-24, -24), width=200),
    ]
    hero = node("HeroSide", [rt((0, 0), (60, 300), (360, 330), pivot=(0, 0))], [
        node("Floor", [rt((0.5, 0), (0, -20), (360, 70), pivot=(0.5, 0)), img("stage_floor")]),
        node("playerUI", [rt(stretch=True), {"type": "HeroUIManager"}]),
        node("imgRank", [rt((0, 0), (10, -30), (48, 48), pivot=(0, 0.5)), img("rank_D", aspect=True)]),
        node("txtName", [rt((0, 0), (66, -30), (290, 40), pivot=(0, 0.5)),
                         txt("HERO", 32, "#FFFFFF", True, align="left", outline=INK, ow=3, shrink=True)]),
    ])
    rival = node("RivalSide", [rt((1, 0), (-60, 300), (360, 330), pivot=(1, 0))], [
        node("Floor", [rt((0.5, 0), (0, -20), (360, 70), pivot=(0.5, 0)), img("stage_floor", color="#FFA0A0FF")]),
        node("npcUI", [rt(stretch=True), {"type": "HeroFigure", "faceLeft": True}]),
        node("imgRankNpc", [rt((1, 0), (-10, -30), (48, 48), pivot=(1, 0.5)), img("rank_D", aspect=True)]),
        node("txtNpcName", [rt((1, 0), (-66, -30), (290, 40), pivot=(1, 0.5)),
                            txt("RIVAL", 32, "#FFFFFF", True, align="right", outline=INK, ow=3, shrink=True)]),
    ])
    top[1]["components"][0]["sizeDelta"] = [360, 84]
    return view_root("StoryModeView", "StoryModeView", [
        hero, rival,
        node("txtLevel", [rt((0.5, 0), (0, 520), (400, 44)), txt("Level 1.1", 34, GOLD, True, outline=INK, ow=3)]),
        node("txtMode", [rt((0.5, 0), (0, 478), (400, 30)), txt("EASY", 24, TEXT, True, outline=INK, ow=2)]),
        node("listHero", [rt((0.5, 0), (0, 160), (1240, 150))]),
        wide_button("btnStart", "OK", (0.5, 0), (0, 44), (260, 70), "button_primary", "icon_check", 34),
    ] + top, {"backdrop": "selectmode"})


def coin_line(name, icon, text_node, y, active=True):
    return node(name, [rt((0.5, 1), (0, y), (420, 56), pivot=(0.5, 1)), img(color="#FFFFFF0A", radius=18)], [
        node("Icon", [rt((0, 0.5), (14, 0), (46, 46), pivot=(0, 0.5)), img(icon, aspect=True, raycast=False)]),
        node(text_node, [rt((1, 0.5), (-18, 0), (300, 46), pivot=(1, 0.5)),
                         txt("0", 36, "#FFFFFF", True, align="right", outline=INK, ow=3)]),
    ], active=active)


def balances():
    return [pill("Coins", "coin", "txtCoin", (-236, -24), plus="BtnCoinPlus", width=200),
            pill("Gems", "gem", "txtDiamond", (-24, -24), plus="BtnGemPlus", width=200)]


def popup_win():
    stars = [node("imgStarsWin%d" % i, [rt((0.5, 1), ((i - 1) * 130, -96 - (0 if i == 1 else 18)), (110, 110), pivot=(0.5, 1)),
                                        img("star_big", aspect=True)]) for i in range(3)]
    rewards = node("Rewards", [rt((0.5, 1), (-150, -230), (440, 200), pivot=(0.5, 1))], [
        coin_line("objCoinReward", "coin", "txtCoinReward", 0),
        coin_line("objGemReward", "gem", "txtGemReward", -64),
        coin_line("objHeroReward", "icon_cards", "txtValueHero", -128),
    ])
    card = node("HeroCard", [rt((0.5, 1), (250, -222), (150, 200), pivot=(0.5, 1)), img(color="#FFFFFF10", radius=18)], [
        node("imgHero", [rt(stretch=True), img("avatar2_kestrel_0", aspect=True, raycast=False)]),
    ])
    bar = node("StarReward", [rt((0.5, 0), (0, 130), (620, 56), pivot=(0.5, 0))], [
        node("Icon", [rt((0, 0.5), (0, 0), (48, 48), pivot=(0, 0.5)), img("star_lit", aspect=True)]),
        node("Track", [rt((0, 0.5), (58, 0), (440, 30), pivot=(0, 0.5)), img(color="#0A0F1EE0", radius=15, border="#FFFFFF40", bw=2)], [
            node("imgProgressStarReward", [rt((0, 0.5), (4, 0), (432, 22), pivot=(0, 0.5)), img("bar_fill_gold", fill=0)]),
        ]),
        node("txtProgressStarReward", [rt((0, 0.5), (240, 0), (200, 34), pivot=(0.5, 0.5)),
                                       txt("0/15", 26, "#FFFFFF", True, outline=INK, ow=3)]),
        node("tfObjReward", [rt((1, 0.5), (0, 0), (60, 60), pivot=(1, 0.5)), img("epic_key", aspect=True)]),
    ])
    reward_buttons = node("objRewardButtons", [rt((0.5, 0), (0, 30), (700, 84), pivot=(0.5, 0))], [
        wide_button("btnX2", "X2", (0.5, 0.5), (-150, 0), (280, 80), "button_green", "icon_video", 36),
        wide_button("btnNoThank", "NO THANKS", (0.5, 0.5), (150, 0), (280, 80), "button_secondary", None, 30),
    ])
    end_buttons = node("objEndButtons", [rt((0.5, 0), (0, 30), (760, 84), pivot=(0.5, 0))], [
        round_button("btnHome", "icon_back", (0.5, 0.5), (-280, 0), 80),
        wide_button("btnReplay", "REPLAY", (0.5, 0.5), (-70, 0), (240, 80), "button_secondary", None, 32),
        wide_button("btnNext", "NEXT", (0.5, 0.5), (200, 0), (260, 80), "button_primary", "arrow_right", 36),
    ], active=False)
    root = dialog_frame("PopupWin", "PopupWin", (900, 640), "YOU WIN!",
                        stars + [rewards, card, bar, reward_buttons, end_buttons])
    root["children"] += balances()
    return root


def popup_lose():
    kids = [
        node("txtNote", [rt((0.5, 1), (0, -120), (700, 90), pivot=(0.5, 1)),
                         txt("Your hero fell. Level up your heroes in the shop and try again!", 30, TEXT, True, wrap=True)]),
        node("Icon", [rt((0.5, 1), (0, -220), (150, 150), pivot=(0.5, 1)), img("icon_fist", aspect=True)]),
        node("objButtons", [rt((0.5, 0), (0, 30), (800, 84), pivot=(0.5, 0))], [
            round_button("btnHome", "icon_back", (0.5, 0.5), (-300, 0), 80),
            wide_button("btnUpgrade", "UPGRADE", (0.5, 0.5), (-60, 0), (260, 80), "button_green", "icon_arrow_up", 32),
            wide_button("btnReplay", "REPLAY", (0.5, 0.5), (230, 0), (260, 80), "button_primary", None, 34),
            node("noteUpgrade", [rt((0.5, 0.5), (60, 36), (30, 30)), img("badge_dot", raycast=False)], active=False),
            wide_button("btnSpin", "SPIN", (0.5, 1), (0, 100), (200, 64), "button_secondary", "icon_wheel", 28),
            wide_button("btnConvert", "CONVERT", (0.5, 1), (220, 100), (200, 64), "button_secondary", "icon_cards", 26),
            node("noteSpin", [rt((0.5, 1), (90, 120), (30, 30)), img("badge_dot", raycast=False)], active=False),
        ]),
    ]
    root = dialog_frame("PopupLose", "PopupLose", (880, 560), "YOU LOSE", kids)
    root["children"] += balances()
    return root


def popup_revive():
    kids = [
        node("objNormal", [rt((0.5, 1), (0, -104), (700, 60), pivot=(0.5, 1))], [
            label("Text", "Fight on? Revive with half your HP.", 30, box=(700, 56), bold=True, color=TEXT),
        ]),
        node("objTutorial", [rt((0.5, 1), (0, -96), (700, 120), pivot=(0.5, 1))], [
            label("Text", "Your hero fell! Once per fight you may revive.", 28, anchor=(0.5, 1), pos=(0, -22), box=(700, 44),
                  bold=True, color=GOLD),
            wide_button("btnFree", "REVIVE FREE", (0.5, 0), (0, 30), (300, 62), "button_green", "icon_check", 30),
        ], active=False),
        node("Timer", [rt((0.5, 1), (0, -240), (600, 36), pivot=(0.5, 1)), img(color="#0A0F1EE0", radius=18, border="#FFFFFF40", bw=2)], [
            node("imgProgress", [rt((0, 0.5), (4, 0), (592, 28), pivot=(0, 0.5)), img("bar_fill_hp", fill=1)]),
        ]),
        wide_button("btnRevive", "REVIVE", (0.5, 0), (-170, 160), (300, 90), "button_primary", "icon_video", 36),
        node("btnReviveGem", [rt((0.5, 0), (170, 160), (300, 90)), img("button_secondary"),
                              button("button_secondary", "button_secondary_pressed")], [
            node("Icon", [rt((0, 0.5), (26, 4), (50, 50), pivot=(0, 0.5)), img("gem", aspect=True, raycast=False)]),
            node("txtGem", [rt((0.5, 0.5), (26, 4), (200, 50)), txt("100", 38, "#FFFFFF", True, outline="#3A1A00", ow=3)]),
        ]),
        wide_button("btnNoThank", "NO THANKS", (0.5, 0), (0, 60), (260, 70), "button_secondary", None, 28),
    ]
    root = dialog_frame("PopupRevive", "PopupRevive", (820, 520), "REVIVE?", kids)
    return root


def popup_show_card_hero():
    card = node("cardItem", [rt((0.5, 0.5), (0, 10), (220, 290)), img("card_bg2_D"), button()], [
        node("imgFace", [rt((0.5, 0), (0, 36), (200, 240), pivot=(0.5, 0)), img("avatar2_kestrel_0", aspect=True, raycast=False)]),
        node("txtValue", [rt((0.5, 0), (0, 4), (200, 40), pivot=(0.5, 0)), txt("x1", 36, GOLD, True, outline=INK, ow=3)]),
        node("objBack", [rt(stretch=True), img(color="#101830FF", radius=18, border=GOLD, bw=4)], [
            node("Icon", [rt((0.5, 0.5), (0, 0), (110, 110)), img("icon_cards", aspect=True, raycast=False)]),
        ]),
    ])
    return dialog_frame("PopupShowCardHero", "PopupShowCardHero", (640, 600), "HERO CARDS", [
        card,
        node("txtName", [rt((0.5, 0), (0, 118), (500, 40), pivot=(0.5, 0)), txt("", 30, "#FFFFFF", True, outline=INK, ow=3)]),
        wide_button("btnVideoX2", "X2", (0.5, 0), (-120, 26), (220, 76), "button_green", "icon_video", 34),
        wide_button("btnClose", "OK", (0.5, 0), (120, 26), (220, 76), "button_primary", "icon_check", 34),
        node("objTaptap", [rt((0.5, 0), (0, 100), (500, 24), pivot=(0.5, 0)), txt("Tap OK to go on", 20, MUTED, True)],
             active=False),
    ])


def main():
    roster = load("roster.json")
    skins = {}
    for fn in os.listdir(os.path.join(ROOT, "content", "Skins")):
        if fn.endswith(".json"):
            skins[fn[:-5]] = load("Skins/" + fn)
    table, assets = opponents(roster, skins)
    write(os.path.join(ROOT, "content", "DataTable", "ConfigFighter.json"), table)
    for name, data in assets.items():
        write(os.path.join(ROOT, "content", "CharacterInfo", name + ".json"), data)
    chapters = campaign(table)
    fighters = table["records"]
    for name, data in pictures().items():
        write(os.path.join(SPRITE_DIR, name + ".json"), data)
    screens = {"SelectMapView": select_map_view(), "SelectLevelView": select_level_view(),
               "StoryModeView": story_mode_view(), "BoosterDialog": booster_dialog(), "PopupWin": popup_win(),
               "PopupLose": popup_lose(), "PopupRevive": popup_revive(), "PopupShowCardHero": popup_show_card_hero()}
    for c in range(CHAPTERS):
        screens["LevelMaps/Chapter%d" % c] = level_map(c, chapters[c], fighters)
    for name, data in screens.items():
        write(os.path.join(UI_DIR, name + ".json"), data)
    print("%d opponents (%d stat assets added), %d chapters, %d screens" % (len(fighters), len(assets), CHAPTERS,
                                                                          len(screens)))


if __name__ == "__main__":
    main()
