#!/usr/bin/env python3
"""Generates the daily systems' screens: the daily gift and its day tile, the
online reward and its prize, the ad-watching reward, the hero-unlock popup,
the daily task panel's row, and their few sprites.

Writes (all committed):
  content/UI/PopupDailyGift.json, NoelGiftDialog.json, AchievementDialog.json, PopupUnlock.json
  content/UI/Parts/DailyItemUI.json, ItemOnlineReward.json, DailyTaskItem.json
  content/Sprites/button_grey*.json, online_bg_*.json

The task panel itself lives in the main menu (tools/gen_shell_ui.py).
Run from the repository root:  python3 tools/gen_daily_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_shell_ui import (ACCENT, GOLD, INK, MUTED, PANEL, TEXT, UI_DIR, SPRITE_DIR, button, img, label, node,  # noqa: E402
                          round_button, rt, stretch_node, txt, write, sprite)

PARTS = os.path.join(UI_DIR, "Parts")


def dialog(name, comp, size, title, children, extra=None):
    content = node("Content", [rt((0.5, 0.5), (0, 0), size),
                               img(color="#0B1224FF", radius=28, border=ACCENT, bw=4, raycast=True),
                               {"type": "CanvasGroup"},
                               {"type": "UIAnimator", "playOnEnable": "show", "states": {"show": {"steps": [
                                   {"tween": "fade", "to": 1, "duration": 0.2, "delay": 0, "ease": "OutQuad", "from": 0},
                                   {"tween": "scale", "to": 1, "duration": 0.3, "delay": 0, "ease": "OutBack",
                                    "from": 0.85}]}}}],
                   [node("Title", [rt((0.5, 1), (0, -18), (size[0] - 160, 56), pivot=(0.5, 1)),
                                   txt(title, 42, GOLD, True, outline="#3A1A00", ow=3)])] + children)
    return node(name, [rt(stretch=True), {"type": comp, **(extra or {})}],
                [stretch_node("Blocker", [img(color="#000000B8")]), content])


def close_button(name="BtnBack"):
    return node(name, [rt((1, 1), (-10, -10), (72, 72), pivot=(1, 1)), img("icon_close"),
                       button("icon_close", "icon_close")])


def balances(y=-26):
    def one(name, icon, x):
        return node(name + "Pill", [rt((0, 1), (x, y), (190, 48), pivot=(0, 1)),
                                    img(color="#070B18D8", radius=24, border="#FFFFFF30", bw=2)], [
            node("Icon", [rt((0, 0.5), (6, 0), (40, 40), pivot=(0, 0.5)), img(icon, aspect=True)]),
            node(name, [rt((0, 0.5), (52, 0), (128, 36), pivot=(0, 0.5)),
                        txt("0", 24, TEXT, True, align="left", outline=INK, ow=2, shrink=True)]),
        ])
    return [one("txtCoin", "coin", 24), one("txtGem", "gem", 224)]


def badge(name):
    return node(name, [rt((1, 1), (4, 4), (28, 28), pivot=(1, 1)), img("badge_dot", raycast=False)], active=False)


# ---------------------------------------------------------------- daily gift
def popup_daily_gift():
    grid = node("Grid", [rt((0.5, 1), (0, -150), (7 * 132 + 6 * 8, 4 * 112 + 3 * 8), pivot=(0.5, 1)),
                         {"type": "GridLayoutGroup", "cellSize": [132, 112], "gridSpacing": [8, 8], "columns": 7,
                          "childAlignment": "UpperCenter"}])
    hint = label("Hint", "A new gift every day. Come back tomorrow!", 22, (0.5, 0), (0, 14), (900, 30), color=MUTED,
                 bold=True)
    return dialog("PopupDailyGift", "PopupDailyGift", (1040, 690), "DAILY GIFT",
                  balances(-84) + [grid, hint, close_button()])


def daily_item_ui():
    return node("DailyItemUI", [rt((0, 0), (0, 0), (132, 112)),
                                img(color="#16203CF0", radius=16, border="#FFFFFF30", bw=2),
                                button()], [
        node("objTarget", [rt(stretch=True), img(color="#FFC83D30", radius=16, border=GOLD, bw=4, raycast=False)],
             active=False),
        node("txtDay", [rt((0.5, 1), (0, -4), (124, 24), pivot=(0.5, 1)), txt("DAY 1", 18, MUTED, True)]),
        node("imgIcon", [rt((0.5, 0.5), (0, 8), (46, 46)), img("coin", aspect=True, raycast=False)]),
        node("txtValue", [rt((0.5, 0), (0, 6), (124, 26), pivot=(0.5, 0)),
                          txt("x0", 22, "#FFFFFF", True, outline=INK, ow=2, shrink=True)]),
        node("txtTimer", [rt((0.5, 1), (0, -4), (124, 24), pivot=(0.5, 1)),
                          txt("", 18, "#FFFFFF", True, outline=INK, ow=2)]),
        node("objDone", [rt(stretch=True), img(color="#05060CB0", radius=16, raycast=False)], [
            node("Check", [rt((0.5, 0.5), (0, 0), (56, 56)), img("icon_check", aspect=True, raycast=False)]),
        ], active=False),
    ])


# ---------------------------------------------------------------- online reward
def noel_gift_dialog():
    row = node("Prizes", [rt((0.5, 1), (0, -156), (6 * 150 + 5 * 10, 2 * 150 + 10), pivot=(0.5, 1)),
                          {"type": "GridLayoutGroup", "cellSize": [150, 150], "gridSpacing": [10, 10], "columns": 6,
                           "childAlignment": "UpperCenter"}])
    return dialog("NoelGiftDialog", "NoelGiftDialog", (1040, 600), "ONLINE GIFTS", balances(-84) + [
        node("txtTimer", [rt((1, 1), (-100, -94), (300, 30), pivot=(1, 1)),
                          txt("Reset In 00:00:00", 22, MUTED, True, align="right")]),
        row,
        label("Hint", "Each gift opens after 3 minutes of play.", 22, (0.5, 0), (0, 30), (900, 30), color=MUTED,
              bold=True),
        close_button()])


def item_online_reward():
    return node("ItemOnlineReward", [rt((0, 0), (0, 0), (150, 150)), img("online_bg_wait"), button()], [
        node("imgIcon", [rt((0.5, 0.5), (0, 18), (64, 64)), img("coin", aspect=True, raycast=False)]),
        node("txtValue", [rt((0.5, 0.5), (0, -26), (140, 30)),
                          txt("x0", 24, "#FFFFFF", True, outline=INK, ow=2, shrink=True)]),
        node("objTimer", [rt((0.5, 0), (0, 6), (120, 30), pivot=(0.5, 0)), img(color="#05060CC0", radius=14)], [
            node("Clock", [rt((0, 0.5), (6, 0), (22, 22), pivot=(0, 0.5)), img("icon_clock", aspect=True)]),
            node("txtTimer", [rt((0, 0.5), (32, 0), (84, 26), pivot=(0, 0.5)),
                              txt("03:00", 20, TEXT, True, align="left")]),
        ]),
        node("objCollect", [rt((0.5, 0), (0, 6), (130, 32), pivot=(0.5, 0)), img("button_green")], [
            label("Label", "COLLECT", 20, box=(124, 28), color="#FFFFFF", bold=True, outline="#0A3A12", ow=2),
        ], active=False),
    ])


# ---------------------------------------------------------------- ad-watching reward
def achievement_dialog():
    return dialog("AchievementDialog", "AchievementDialog", (640, 470), "VIDEO REWARD", [
        node("Key", [rt((0.5, 1), (0, -92), (110, 110), pivot=(0.5, 1)), img("epic_key", aspect=True)]),
        label("Info", "Watch 10 videos today to earn an epic key.", 24, (0.5, 1), (0, -222), (580, 34), color=TEXT,
              bold=True),
        node("Bar", [rt((0.5, 1), (0, -272), (460, 34), pivot=(0.5, 1)),
                     img(color="#0A0F1EE0", radius=17, border="#FFFFFF40", bw=2)], [
            node("ProgressBar", [rt((0, 0.5), (4, 0), (452, 26), pivot=(0, 0.5)), img("bar_fill_gold", fill=0)]),
            node("CurrentAdsWatched", [rt(stretch=True), txt("0/10", 22, "#FFFFFF", True, outline=INK, ow=2)]),
        ]),
        node("imageButtonCollect", [rt((0.5, 0), (0, 40), (260, 84), pivot=(0.5, 0)), img("button_grey"), button()], [
            label("Label", "COLLECT", 32, box=(240, 60), color="#FFFFFF", bold=True, outline="#0A2A12", ow=3),
            node("txtCollect", [rt((0.5, 1), (0, 36), (300, 30), pivot=(0.5, 0)),
                                txt("", 22, GOLD, True, outline=INK, ow=2)], active=False),
        ]),
        close_button()])


def popup_unlock():
    return dialog("PopupUnlock", "PopupUnlock", (620, 520), "NEW HERO!", [
        node("imgHero", [rt((0.5, 0.5), (0, 20), (240, 240)), img("avatar_kestrel_0", aspect=True)]),
        node("txtName", [rt((0.5, 0), (0, 120), (560, 50), pivot=(0.5, 0)),
                         txt("You unlocked", 34, "#FFFFFF", True, outline=INK, ow=3, shrink=True)]),
        node("btnBack", [rt((0.5, 0), (0, 30), (240, 78), pivot=(0.5, 0)), img("button_green"),
                         button("button_green", "button_green_pressed")], [
            label("Label", "GREAT!", 32, box=(220, 60), color="#FFFFFF", bold=True, outline="#0A3A12", ow=3)]),
    ])


# ---------------------------------------------------------------- daily tasks
def daily_task_item():
    return node("DailyTaskItem", [rt((0, 0), (0, 0), (600, 40)), img(color="#16203CF0", radius=12)], [
        node("LBL_TASK_DESCRIPTION", [rt((0, 0.5), (12, 6), (290, 24), pivot=(0, 0.5)),
                                      txt("", 18, TEXT, True, align="left", shrink=True)]),
        node("Bar", [rt((0, 0.5), (12, -12), (200, 8), pivot=(0, 0.5)), img(color="#05060CC0", radius=4)], [
            node("imgProgress", [rt(stretch=True), img("bar_fill_gold", fill=0)])]),
        node("LBL_TASK_PROGRESS", [rt((0, 0.5), (220, -12), (80, 20), pivot=(0, 0.5)),
                                   txt("0/0", 16, MUTED, True, align="left")]),
        node("txtTime", [rt((0, 0.5), (12, 0), (10, 10), pivot=(0, 0.5)), txt("", 1, "#00000000")], active=False),
        node("img_Reward", [rt((0, 0.5), (312, 0), (30, 30), pivot=(0, 0.5)), img("coin", aspect=True)]),
        node("LBL_REWARD", [rt((0, 0.5), (346, 0), (96, 28), pivot=(0, 0.5)),
                            txt("x0", 20, "#FFFFFF", True, align="left", outline=INK, ow=2, shrink=True)]),
        node("BTN_CLAIM", [rt((1, 0.5), (-6, 0), (140, 34), pivot=(1, 0.5)), img("button_grey"), button()], [
            node("LBL_CLAIM", [rt(stretch=True), txt("COLLECT", 18, "#FFFFFF", True, outline=INK, ow=2, shrink=True)]),
        ]),
    ])


def sprites():
    def plate(comment, top, bottom, stroke):
        return sprite(comment, [{"shape": "roundrect", "rect": [4, 4, 142, 142], "radius": 18,
                                 "fill": {"linear": [bottom, top], "angle": 90},
                                 "stroke": {"color": stroke, "width": 4}}], size=(150, 150))
    out = {
        "online_bg_collected": plate("Online gift: collected", "#2A3040", "#161A24", "#4A5060"),
        "online_bg_timer": plate("Online gift: counting down", "#1F4E8C", "#10264A", "#3FD0FF"),
        "online_bg_ready": plate("Online gift: ready", "#2E9A3A", "#135A1E", "#FFC83D"),
        "online_bg_wait": plate("Online gift: waiting its turn", "#1B2546", "#0E1426", "#3A4A70"),
    }
    for name, top, bottom in (("button_grey", "#8A93A6", "#4E5566"), ("button_grey_pressed", "#6E7689", "#3C4250")):
        out[name] = sprite("Button: not available yet", [
            {"shape": "roundrect", "rect": [4, 4, 248, 80], "radius": 30, "fill": "#1A1E28"},
            {"shape": "roundrect", "rect": [4, 12, 248, 80], "radius": 30, "fill": {"linear": [bottom, top], "angle": 90},
             "stroke": {"color": "#2A2E38", "width": 4}}], size=(256, 96))
    return out


def main():
    os.makedirs(PARTS, exist_ok=True)
    screens = {os.path.join(UI_DIR, "PopupDailyGift.json"): popup_daily_gift(),
               os.path.join(UI_DIR, "NoelGiftDialog.json"): noel_gift_dialog(),
               os.path.join(UI_DIR, "AchievementDialog.json"): achievement_dialog(),
               os.path.join(UI_DIR, "PopupUnlock.json"): popup_unlock(),
               os.path.join(PARTS, "DailyItemUI.json"): daily_item_ui(),
               os.path.join(PARTS, "ItemOnlineReward.json"): item_online_reward(),
               os.path.join(PARTS, "DailyTaskItem.json"): daily_task_item()}
    for path, data in screens.items():
        write(path, data)
    for name, data in sprites().items():
        write(os.path.join(SPRITE_DIR, name + ".json"), data)
    print("wrote %d screens and %d sprites" % (len(screens), len(sprites())))


if __name__ == "__main__":
    main()
