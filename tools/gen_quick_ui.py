#!/usr/bin/env python3
"""Generates the quick-mode screens with the shell's widget helpers.

Writes (all committed):
  content/UI/ArcadeView.json, VersusView.json, SelectModeView.json, RewardView.json
  content/UI/Cells/QuickFighterCell.json   one fighter card of the pickers

Run from the repository root:  python3 tools/gen_quick_ui.py
Code binds widgets by node name; the names below are the ones it looks for.
"""
import os

import gen_shell_ui as g
from gen_shell_ui import node, rt, img, txt, label, button, stretch_node, panel, pill, round_button, wide_button

UI_DIR = g.UI_DIR
GOLD, ACCENT, TEXT, MUTED, INK = g.GOLD, g.ACCENT, g.TEXT, g.MUTED, g.INK
RED = "#FF5A5A"
DIFFICULTIES = ["EASY", "MEDIUM", "HARD", "HELL"]


def title(default):
    return [
        round_button("BtnBack", "icon_back", (0, 1), (34, -30), 76, pivot=(0, 1)),
        node("TitleBanner", [rt((0.5, 1), (0, -22), (520, 84), pivot=(0.5, 1)), img("panel_header")],
             [label("TxtTitleMode", default, 40, box=(480, 64), bold=True, color=GOLD, outline="#2A1400", ow=4)]),
    ]


def caption_button(name, head, value_node, value, anchor, pos, size, sprite="button_secondary"):
    """A button with a small heading and a value line (difficulty, stage, mode)."""
    return node(name, [rt(anchor, pos, size), img(sprite), button(sprite, sprite + "_pressed")], [
        node("Head", [rt((0.5, 1), (0, -8), (size[0] - 24, 24), pivot=(0.5, 1)),
                      txt(head, 18, "#FFF4DA", True, outline="#3A1A00", ow=2)]),
        node(value_node, [rt((0.5, 0), (0, 12), (size[0] - 24, size[1] * 0.5), pivot=(0.5, 0)),
                          txt(value, 28, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)]),
    ])


def reward_box(anchor, pos):
    return node("RewardBox", [rt(anchor, pos, (200, 84)), img(color="#070B18D8", radius=20, border=GOLD, bw=2)], [
        node("Head", [rt((0.5, 1), (0, -6), (180, 22), pivot=(0.5, 1)), txt("WIN REWARD", 18, MUTED, True)]),
        node("Icon", [rt((0, 0), (14, 10), (40, 40), pivot=(0, 0)), img("coin", aspect=True)]),
        node("TxtReward", [rt((0, 0), (62, 8), (126, 44), pivot=(0, 0)),
                           txt("x 0", 30, GOLD, True, align="left", outline=INK, ow=2, shrink=True)]),
    ])


def difficulty_panel():
    entries = []
    for i, name in enumerate(DIFFICULTIES):
        entries.append(node("Dif%d" % i, [rt((0.5, 1), (0, -90 - i * 86), (320, 74), pivot=(0.5, 1)),
                                          img("button_secondary"), button("button_secondary", "button_secondary_pressed")], [
            label("Label", name, 32, box=(280, 50), bold=True, color="#FFFFFF", outline="#3A1A00", ow=3),
            node("DifMark%d" % i, [rt((0, 0.5), (16, 0), (40, 40), pivot=(0, 0.5)), img("icon_check", aspect=True)],
                 active=False),
        ]))
    return stretch_node("DifficultyPanel", [], [
        stretch_node("Blocker", [img(color="#000000B0", raycast=True)]),
        panel("Content", (0.5, 0.5), (0, 0), (400, 460), entries, title="DIFFICULTY", fill="#0C1428FF"),
    ], active=False)


def fighter_list(name, anchor, pos, size, cell, columns, active=True):
    return node(name, [rt(anchor, pos, size, pivot=(0.5, 1)),
                       {"type": "GridLayoutGroup", "cellSize": list(cell), "gridSpacing": [10, 10],
                        "columns": columns, "childAlignment": "UpperCenter"}], active=active)


def cell():
    return node("QuickFighterCell", [rt((0, 0), (0, 0), (120, 132)),
                                     img(color="#0B1224E8", radius=16, border="#FFFFFF30", bw=2), button()], [
        # Figure and name follow the cell's size (the opponents' cells are smaller).
        node("Figure", [rt((0.1, 0.22), (0, 0), (0, 0), amax=(0.9, 0.96)), {"type": "HeroFigure", "height": 0.95}]),
        node("Name", [rt((0, 0), (0, 4), (-8, 24), pivot=(0.5, 0), amax=(1, 0)),
                      txt("NAME", 18, TEXT, True, outline=INK, ow=2, shrink=True)]),
        node("Lock", [rt((1, 1), (-6, -6), (34, 34), pivot=(1, 1)), img("lock", aspect=True, raycast=False)],
             active=False),
        node("Mark", [rt(stretch=True), img(color="#00000000", radius=16, border=GOLD, bw=5, raycast=False)],
             active=False),
    ])


def arcade_view():
    hero = node("HeroPanel", [rt((0, 0.5), (40, 10), (330, 460), pivot=(0, 0.5)),
                              img(color="#070B18C8", radius=26, border=ACCENT, bw=3)], [
        node("CharImage", [rt((0.5, 0), (0, 70), (300, 360), pivot=(0.5, 0)), {"type": "HeroFigure"}]),
        node("TxtNameP1", [rt((0.5, 0), (0, 18), (300, 44), pivot=(0.5, 0)),
                           txt("HERO", 34, "#FFFFFF", True, outline=INK, ow=3, shrink=True)]),
    ])
    right = [
        label("TxtRule", "", 22, (0.5, 1), (170, -120), (800, 34), color=MUTED),
        label("PickHint", "PICK YOUR HERO", 24, (0.5, 1), (170, -156), (800, 30), bold=True, color=ACCENT),
        fighter_list("FighterList", (0.5, 1), (170, -190), (800, 290), (120, 132), 6),
    ]
    bottom = [
        caption_button("BtnMode", "MODE", "TxtModeName", "ARCADE", (0, 0), (525, 70), (200, 96)),
        caption_button("BtnSelectMode", "DIFFICULTY", "TxtMode", "EASY", (0, 0), (730, 70), (180, 96)),
        caption_button("BtnStage", "ARENA", "TxtStage", "", (0, 0), (930, 70), (190, 96)),
        reward_box((0, 0), (540, 170)),
        wide_button("BtnFight", "FIGHT!", (1, 0), (-126, 70), (200, 108), "button_primary", "icon_fist", 38),
    ]
    top = [
        pill("Gold", "coin", "LBL_GOLD", (-28, -28)),
        # The two small buttons sit in the free corner beside the reward box.
        wide_button("BtnOtherModes", "TRAINING / VERSUS", (0, 0), (780, 170), (250, 64), "button_green", None, 22),
        wide_button("BtnAllModes", "ALL MODES", (0, 0), (1000, 170), (170, 64), "button_secondary", None, 22),
    ]
    return g.view_root("ArcadeView", "ArcadeView", title("ARCADE MODE") + top + [hero] + right + bottom +
                       [difficulty_panel()], {"backdrop": "menu"})


def side(name_img, name_txt, btn, btn_txt, anchor, pos, face_left):
    return node("Side" + btn[-2:], [rt(anchor, pos, (250, 420), pivot=(0.5, 0.5)),
                                    img(color="#070B18C8", radius=26, border=ACCENT, bw=3)], [
        node(name_img, [rt((0.5, 0), (0, 140), (230, 260), pivot=(0.5, 0)),
                        {"type": "HeroFigure", "faceLeft": face_left}]),
        node(name_txt, [rt((0.5, 0), (0, 96), (230, 40), pivot=(0.5, 0)),
                        txt("", 30, "#FFFFFF", True, outline=INK, ow=3, shrink=True)]),
        node(btn, [rt((0.5, 0), (0, 16), (210, 72), pivot=(0.5, 0)), img("button_primary"),
                   button("button_primary", "button_primary_pressed")], [
            node(btn_txt, [rt(stretch=True), txt("SELECT", 30, "#FFFFFF", True, outline="#3A1A00", ow=3)]),
        ]),
    ])


def versus_view():
    arenas = []
    for i in range(6):
        arenas.append(node("Arena%d" % i, [rt((0, 0), (0, 0), (110, 50)), img("button_secondary"),
                                           button("button_secondary", "button_secondary_pressed")], [
            label("Label", str(i + 1), 26, box=(90, 40), bold=True, color="#FFFFFF", outline="#3A1A00", ow=2),
            node("ArenaMark%d" % i, [rt(stretch=True), img(color="#00000000", radius=12, border=GOLD, bw=4,
                                                           raycast=False)], active=False),
        ]))
    centre = [
        label("TxtRule", "", 22, (0.5, 1), (0, -116), (760, 30), color=MUTED),
        node("TxtPickHint", [rt((0.5, 1), (0, -148), (760, 32), pivot=(0.5, 1)),
                             txt("", 26, ACCENT, True, outline=INK, ow=2)]),
        fighter_list("FighterList", (0.5, 1), (0, -186), (760, 290), (120, 132), 6),
        fighter_list("OpponentList", (0.5, 1), (0, -186), (760, 320), (86, 100), 8, active=False),
    ]
    bottom = [
        node("ArenaRow", [rt((0, 0), (300, 124), (690, 56), pivot=(0, 0)),
                          {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleLeft"}], arenas),
        node("TxtStage", [rt((0, 0), (300, 184), (690, 30), pivot=(0, 0)),
                          txt("", 24, GOLD, True, align="left", outline=INK, ow=2)]),
        caption_button("BtnMode", "MODE", "TxtModeName", "TRAINING", (0, 0), (420, 64), (240, 96)),
        caption_button("BtnSelectMode", "DIFFICULTY", "TxtMode", "EASY", (0, 0), (650, 64), (190, 96)),
        reward_box((0, 0), (860, 64)),
        wide_button("BtnArcade", "ARCADE", (0, 1), (200, -66), (160, 60), "button_green", None, 22),
        node("BtnStart", [rt((1, 0), (-150, 64), (230, 100)), img("button_primary"),
                          button("button_primary", "button_primary_pressed")], [
            node("StartGlow", [rt(stretch=True), img(color="#00000000", radius=24, border="#FFFFFF", bw=4,
                                                     raycast=False)], active=False),
            label("Label", "START", 44, box=(200, 70), bold=True, color="#FFFFFF", outline="#3A1A00", ow=3),
        ]),
    ]
    return g.view_root("VersusView", "VersusView", title("TRANING MODE") + [pill("Gold", "coin", "LBL_GOLD", (-28, -28))] +
                       [side("P1Image", "TxtNameP1", "BtnSelectP1", "TxtSelectP1", (0, 0.5), (160, 40), False),
                        side("P2Image", "TxtNameP2", "BtnSelectP2", "TxtSelectP2", (1, 0.5), (-160, 40), True)] +
                       centre + bottom + [difficulty_panel()], {"backdrop": "menu"})


def select_mode_view():
    modes = []
    for i, (name, icon) in enumerate([("ARCADE", "icon_fist"), ("VERSUS", "icon_bolt"), ("SURVIVAL", "icon_trophy"),
                                      ("TRAINING", "icon_gamepad")]):
        modes.append(node("BtnMode%d" % i, [rt((0, 0), (0, 0), (250, 96)), img("button_secondary"),
                                             button("button_secondary", "button_secondary_pressed")], [
            node("Icon", [rt((0, 0.5), (18, 4), (52, 52), pivot=(0, 0.5)), img(icon, aspect=True, raycast=False)]),
            label("Label", name, 30, (0.5, 0.5), (24, 4), (170, 50), bold=True, color="#FFFFFF", outline="#3A1A00", ow=3),
            node("Active%d" % i, [rt(stretch=True), img(color="#00000000", radius=20, border=GOLD, bw=5,
                                                        raycast=False)], active=False),
        ]))
    info = panel("Info", (0.5, 0.5), (0, -120), (820, 300), [
        node("LBL_MODE_NAME", [rt((0.5, 1), (0, -84), (760, 50), pivot=(0.5, 1)),
                               txt("", 38, "#FFFFFF", True, outline=INK, ow=3)]),
        node("LBL_RULE", [rt((0.5, 1), (0, -140), (740, 70), pivot=(0.5, 1)), txt("", 24, TEXT, wrap=True)]),
        node("LBL_REWARD", [rt((0, 0), (40, 24), (300, 40), pivot=(0, 0)),
                            txt("COINS FOR EVERY WIN", 22, GOLD, True, align="left")]),
        caption_button("BtnDifficult", "DIFFICULTY", "LBL_DIFFICULT", "EASY", (0.5, 0), (40, 60), (190, 90)),
        wide_button("BtnGo", "GO!", (1, 0), (-130, 60), (200, 90), "button_primary", None, 40),
    ], title="MODE")
    return g.view_root("SelectModeView", "SelectModeView", title("GAME MODES") + [
        pill("Coins", "coin", "TxtCoin", (-260, -28), width=200),
        pill("Gems", "gem", "TxtGem", (-28, -28), width=200),
        node("Modes", [rt((0.5, 1), (0, -150), (1100, 100), pivot=(0.5, 1)),
                       {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter"}], modes),
        info,
    ], {"backdrop": "menu"})


def result_button(name, text, sprite, text_node="Label", sub=None, sub_node="Sub", icon=None):
    kids = []
    if icon:
        kids.append(node("Icon", [rt((0, 0.5), (14, 0), (44, 44), pivot=(0, 0.5)), img(icon, aspect=True, raycast=False)]))
    kids.append(node(text_node, [rt((0.5, 0.5), (10 if icon else 0, 8 if sub else 2), (170, 40)),
                                 txt(text, 26, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)]))
    if sub:
        kids.append(node(sub_node, [rt((0.5, 0), (10 if icon else 0, 8), (170, 24), pivot=(0.5, 0)),
                                    txt(sub, 18, "#FFF4DA", True, outline="#5A2A00", ow=2, shrink=True)]))
    return node(name, [rt((0, 0), (0, 0), (200, 84)), img(sprite), button(sprite, sprite + "_pressed")], kids)


def reward_view():
    looks = [
        node("WinLook", [rt((0.5, 1), (0, -70), (700, 90), pivot=(0.5, 1))], [
            label("Txt", "YOU WIN!", 70, box=(700, 90), bold=True, color=GOLD, outline="#3A1400", ow=6)]),
        node("LoseLook", [rt((0.5, 1), (0, -70), (700, 90), pivot=(0.5, 1))], [
            label("Txt", "YOU LOSE", 70, box=(700, 90), bold=True, color=RED, outline="#2A0000", ow=6)], active=False),
        node("TrainingLook", [rt((0.5, 1), (0, -70), (700, 90), pivot=(0.5, 1))], [
            label("Txt", "TRAINING OVER", 60, box=(700, 90), bold=True, color=ACCENT, outline=INK, ow=6)],
             active=False),
    ]
    rewards = node("RewardRow", [rt((0.5, 1), (0, -190), (640, 110), pivot=(0.5, 1)),
                                 img(color="#FFFFFF0A", radius=20)], [
        node("Coin", [rt((0, 0.5), (40, 0), (56, 56), pivot=(0, 0.5)), img("coin", aspect=True)]),
        node("Head", [rt((0, 1), (110, -12), (200, 26), pivot=(0, 1)), txt("REWARD", 20, MUTED, True, align="left")]),
        node("LBL_REWARD", [rt((0, 0), (110, 14), (200, 54), pivot=(0, 0)),
                            txt("x0", 44, GOLD, True, align="left", outline=INK, ow=3)]),
        node("Star", [rt((0, 0.5), (350, 0), (52, 52), pivot=(0, 0.5)), img("star_lit", aspect=True)]),
        node("BonusHead", [rt((0, 1), (420, -12), (200, 26), pivot=(0, 1)), txt("BONUS", 20, MUTED, True, align="left")]),
        node("LBL_BONUS", [rt((0, 0), (420, 14), (200, 54), pivot=(0, 0)),
                           txt("x0", 44, GOLD, True, align="left", outline=INK, ow=3)]),
    ])
    revive = node("ReviveRow", [rt((0.5, 1), (0, -190), (640, 110), pivot=(0.5, 1)),
                                img(color="#FFFFFF0A", radius=20)], [
        label("Txt", "YOU FELL! REVIVE WITH HALF YOUR HP?", 30, box=(600, 50), bold=True, color="#FFFFFF",
              outline=INK, ow=3),
    ], active=False)
    buttons = node("Buttons", [rt((0.5, 0), (0, 44), (1000, 84), pivot=(0.5, 0)),
                               {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter"}], [
        result_button("BTN_REBORN", "REVIVE", "button_green", sub="WATCH A VIDEO"),
        result_button("BTN_REBORN_DIAMOND", "REVIVE", "button_green", sub="100 GEMS", sub_node="TxtRebornPrice",
                      icon="gem"),
        result_button("BTN_X2", "X2 COIN", "button_green", text_node="TxtX2", sub="WATCH A VIDEO"),
        result_button("BTN_REMATCH", "REMATCH", "button_secondary"),
        result_button("BTN_MAIN_MENU", "MAIN MENU", "button_secondary"),
        result_button("BTN_CONTINUE", "CONTINUE", "button_primary"),
    ])
    card = node("Card", [rt((0.5, 0.5), (0, 0), (1100, 520)),
                         img(color="#0B1224F0", radius=30, border=ACCENT, bw=3, raycast=True)], looks + [
        label("TxtTitleMode", "", 26, (0.5, 1), (0, -20), (600, 36), bold=True, color=MUTED),
        pill("Coins", "coin", "TxtCoin", (-232, -16), width=190),
        pill("Gems", "gem", "TxtGem", (-20, -16), width=190),
        rewards, revive, buttons,
    ])
    view = g.view_root("RewardView", "RewardView", [
        stretch_node("Dim", [img(color="#000000A0", raycast=True)]),
        card,
    ], {"backdrop": "plain", "bonusWhenLose": 50})
    # Shown over the fight, whose canvas takes no keyboard focus: this view does.
    view["components"].append({"type": "NavigationGroup"})
    return view


def main():
    screens = {"ArcadeView": arcade_view(), "VersusView": versus_view(), "SelectModeView": select_mode_view(),
               "RewardView": reward_view(), "Cells/QuickFighterCell": cell()}
    for name, data in screens.items():
        g.write(os.path.join(UI_DIR, name + ".json"), data)
    print("wrote %d screens" % len(screens))


if __name__ == "__main__":
    main()
