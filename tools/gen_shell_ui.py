#!/usr/bin/env python3
"""Generates the game shell's screens and their icons.

Writes (all committed):
  content/UI/GlobalGUI.json    the loading covers shared by every scene
  content/UI/BootScene.json    the boot screen
  content/UI/MainScene.json    the menus' scene: backdrop, view and dialog managers
  content/UI/MenuView.json, SettingView.json, CreditView.json, HelpView.json
  content/Sprites/icon_*.json, button_round*.json, logo_splash.json

Run from the repository root:  python3 tools/gen_shell_ui.py
Positions are in the 1280x720 UI units of the canvas, origin bottom-left, y up.
Code binds widgets by node name; the names below are the ones it looks for.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UI_DIR = os.path.join(ROOT, "content", "UI")
SPRITE_DIR = os.path.join(ROOT, "content", "Sprites")

ACCENT = "#3FD0FF"
GOLD = "#FFC83D"
PANEL = "#0B1224E8"
PANEL_TOP = "#1B2546E8"
TEXT = "#EAF2FF"
MUTED = "#93A7CC"
INK = "#05060C"


# ---------------------------------------------------------------- nodes
def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False, amax=None):
    if stretch:
        return {"type": "RectTransform", "stretch": True}
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(amax or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def img(sprite=None, color=None, radius=None, border=None, bw=None, raycast=None, fill=None, aspect=None):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if radius is not None:
        c["cornerRadius"] = radius
    if border:
        c["borderColor"] = border
        c["borderWidth"] = bw or 3
    if raycast is not None:
        c["raycastTarget"] = raycast
    if fill is not None:
        c.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": fill})
    if aspect:
        c["preserveAspect"] = True
    return c


def txt(text, size=28, color=TEXT, bold=False, align=None, valign=None, outline=None, ow=None, wrap=False,
        shrink=False, spacing=None):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color, "bold": bold}
    if align:
        c["align"] = align
    if valign:
        c["valign"] = valign
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = ow or 3
    if wrap:
        c["wrap"] = True
    if shrink:
        c["shrinkToFit"] = True
    if spacing:
        c["lineSpacing"] = spacing
    return c


def label(name, text, size, anchor=(0.5, 0.5), pos=(0, 0), box=(200, 40), **kw):
    return node(name, [rt(anchor, pos, box), txt(text, size, **kw)])


def group(alpha=1.0, blocks=True):
    return {"type": "CanvasGroup", "alpha": alpha, "blocksRaycasts": blocks}


def button(sprite=None, pressed=None):
    b = {"type": "Button"}
    if sprite:
        b["normalSprite"] = sprite
    if pressed:
        b["pressedSprite"] = pressed
    return b


def stretch_node(name, comps, children=None, active=True):
    return node(name, [rt(stretch=True)] + comps, children, active)


def panel(name, anchor, pos, size, children, title=None, pivot=None, fill=PANEL):
    kids = []
    if title:
        kids.append(node("Header", [rt((0.5, 1), (0, 0), (size[0] - 24, 64), pivot=(0.5, 1)),
                                    img(color="#FFFFFF0A", radius=20)],
                         [label("Title", title, 34, box=(size[0] - 60, 56), bold=True, color=GOLD,
                                outline="#2A1400", ow=3)]))
    return node(name, [rt(anchor, pos, size, pivot=pivot),
                       img(color=fill, radius=26, border=ACCENT, bw=3, raycast=True)], kids + children)


def pill(name, icon, text_node, pos, anchor=(1, 1), plus=None, width=220):
    """A currency counter: icon, amount and an optional '+' button."""
    kids = [node("Icon", [rt((0, 0.5), (6, 0), (56, 56), pivot=(0, 0.5)), img(icon, aspect=True)]),
            node(text_node, [rt((0, 0.5), (68, 0), (width - 92, 44), pivot=(0, 0.5)),
                             txt("0", 28, TEXT, True, align="left", outline=INK, ow=2, shrink=True)])]
    if plus:
        kids.append(node(plus, [rt((1, 0.5), (-6, 0), (44, 44), pivot=(1, 0.5)), img("icon_plus"), button()]))
    return node(name, [rt(anchor, pos, (width, 60), pivot=(1, 1)),
                       img(color="#070B18D8", radius=30, border="#FFFFFF30", bw=2)], kids)


def round_button(name, icon, anchor, pos, size=84, caption=None, pivot=(0.5, 0.5)):
    kids = [node("Icon", [rt((0.5, 0.5), (0, 0), (size * 0.56, size * 0.56)), img(icon, aspect=True, raycast=False)])]
    if caption:
        kids.append(node("Caption", [rt((0.5, 0), (0, -8), (150, 30), pivot=(0.5, 1)),
                                     txt(caption, 20, TEXT, True, outline=INK, ow=2)]))
    return node(name, [rt(anchor, pos, (size, size), pivot=pivot), img("button_round"),
                       button("button_round", "button_round_pressed")], kids)


def wide_button(name, text, anchor, pos, size, sprite="button_secondary", icon=None, font=34, sub=None):
    kids = []
    tx = 0
    if icon:
        kids.append(node("Icon", [rt((0, 0.5), (24, 6), (size[1] * 0.56, size[1] * 0.56), pivot=(0, 0.5)),
                                  img(icon, aspect=True, raycast=False)]))
        tx = size[1] * 0.3
    kids.append(node("Label", [rt((0.5, 0.5), (tx, 8 if sub else 4), (size[0] - 40, size[1] * 0.5)),
                               txt(text, font, "#FFFFFF", True, outline="#3A1A00", ow=3, shrink=True)]))
    if sub:
        kids.append(node("Sub", [rt((0.5, 0.5), (tx, -size[1] * 0.22), (size[0] - 60, 26)),
                                 txt(sub, 20, "#FFF4DA", True, outline="#5A2A00", ow=2, shrink=True)]))
    return node(name, [rt(anchor, pos, size), img(sprite), button(sprite, sprite + "_pressed")], kids)


def switch_row(name, toggle, icon, text, y):
    return node(name, [rt((0.5, 1), (0, y), (520, 76), pivot=(0.5, 1)), img(color="#FFFFFF08", radius=18)], [
        node("Icon", [rt((0, 0.5), (18, 0), (48, 48), pivot=(0, 0.5)), img(icon, aspect=True)]),
        node("Label", [rt((0, 0.5), (84, 0), (300, 44), pivot=(0, 0.5)), txt(text, 30, TEXT, True, align="left")]),
        node(toggle, [rt((1, 0.5), (-18, 0), (112, 56), pivot=(1, 0.5)), img("toggle_on"),
                      {"type": "Toggle", "isOn": True, "onSprite": "toggle_on", "offSprite": "toggle_off"}]),
    ])


def view_root(name, comp, children, extra=None):
    comps = [rt(stretch=True), group(), {"type": comp, **(extra or {})}]
    return node(name, comps, children)


def header(title, back="BtnBack"):
    return [
        round_button(back, "icon_back", (0, 1), (34, -30), 76, pivot=(0, 1)),
        node("TitleBanner", [rt((0.5, 1), (0, -22), (460, 84), pivot=(0.5, 1)), img("panel_header")],
             [label("Title", title, 40, box=(420, 64), bold=True, color=GOLD, outline="#2A1400", ow=4)]),
    ]


# ---------------------------------------------------------------- screens
def bar(name, pos, size, anchor=(0.5, 0)):
    return node(name, [rt(anchor, pos, size), img(color="#0A0F1EE0", radius=size[1] / 2, border="#FFFFFF40", bw=2)], [
        node("Fill", [rt((0, 0.5), (4, 0), (size[0] - 8, size[1] - 8), pivot=(0, 0.5)),
                      img("bar_fill_ki", fill=0)]),
    ])


def logo(name, anchor, pos, size=96, splash=(560, 200)):
    return node(name, [rt(anchor, pos, splash)], [
        node("Splash", [rt(stretch=True), img("logo_splash")]),
        node("Word", [rt((0.5, 0.5), (0, 6), (splash[0], size * 1.1)),
                      txt("INKSTRIKE", size, "#FFFFFF", True, outline="#0B2A66", ow=max(3, size // 14))]),
        node("Tag", [rt((0.5, 0.5), (0, -size * 0.62), (splash[0], size * 0.3)),
                     txt("INK  \u2022  KI  \u2022  FURY", int(size * 0.24), ACCENT, True, outline=INK, ow=2)]),
    ])


def global_gui():
    # Node references are paths from the template's root.
    b = "LoadBattle/Cover/"
    battle = stretch_node("LoadBattle", [{"type": "LoadBattle", "group": b[:-1], "picture": b + "Picture",
                                          "progressText": b + "Progress/Percent", "progressBar": b + "Progress/Fill",
                                          "title": b + "Title", "subtitle": b + "Subtitle"}], [
        stretch_node("Cover", [group(0, False)], [
            stretch_node("Picture", [img(color="#05060CFF", raycast=True)]),
            stretch_node("Backdrop", [img("bg_menu")]),
            stretch_node("Shade", [img(color="#05060CB0")]),
            node("Burst", [rt((0.5, 0.5), (0, 50), (1240, 440)), img("logo_splash")]),
            node("Title", [rt((0.5, 0.5), (0, 60), (1100, 110)),
                           txt("", 78, "#FFFFFF", True, outline="#0B2A66", ow=6, shrink=True)]),
            node("Subtitle", [rt((0.5, 0.5), (0, -20), (800, 44)), txt("", 30, ACCENT, True, outline=INK, ow=2)]),
            node("Hint", [rt((0.5, 0), (0, 150), (900, 36)),
                          txt("Hold CHARGE to refill KI  \u2022  tap fast in a beam clash", 24, MUTED)]),
            node("Progress", [rt((0.5, 0), (0, 80), (640, 26))], [
                node("Back", [rt(stretch=True), img(color="#0A0F1EE0", radius=13, border="#FFFFFF40", bw=2)]),
                node("Fill", [rt((0, 0.5), (4, 0), (632, 18), pivot=(0, 0.5)), img("bar_fill_ki", fill=0)]),
                node("Percent", [rt((0.5, 0.5), (0, 40), (200, 34)), txt("0%", 26, TEXT, True, outline=INK, ow=2)]),
            ]),
        ]),
    ])
    main = stretch_node("LoadMainMenu", [group(0, False),
                                         {"type": "LoadMainMenu", "canv": "LoadMainMenu",
                                          "progressTx": "LoadMainMenu/Progress/Percent",
                                          "LoadingImage": "LoadMainMenu/Picture",
                                          "imgProgress": "LoadMainMenu/Progress/Fill"}], [
        stretch_node("Picture", [img(color="#05060CFF", raycast=True)]),
        stretch_node("Backdrop", [img("bg_menu")]),
        stretch_node("Shade", [img(color="#05060C90")]),
        logo("Logo", (0.5, 0.5), (0, 70), 110, (720, 260)),
        node("Progress", [rt((0.5, 0), (0, 96), (560, 24))], [
            node("Back", [rt(stretch=True), img(color="#0A0F1EE0", radius=12, border="#FFFFFF40", bw=2)]),
            node("Fill", [rt((0, 0.5), (4, 0), (552, 16), pivot=(0, 0.5)), img("bar_fill_ki", fill=0)]),
            node("Percent", [rt((0.5, 0.5), (0, 38), (200, 34)), txt("0%", 26, TEXT, True, outline=INK, ow=2)]),
        ]),
    ])
    fade = stretch_node("LoadUIView", [group(0, False), {"type": "LoadUIView", "canv": "LoadUIView"}], [
        stretch_node("Shade", [img(color="#05060CFF", raycast=True)]),
    ])
    return node("GlobalGUI", [{"type": "UICanvas", "sortingOrder": 1000, "navigation": False},
                              {"type": "GlobalGUI", "loadBattle": "LoadBattle", "loadMainMenu": "LoadMainMenu",
                               "loadUIView": "LoadUIView"}],
                [fade, main, battle])


def boot_scene():
    return node("BootScene", [{"type": "UICanvas", "sortingOrder": 0},
                              {"type": "BootGameManager", "txtVersion": "Version", "txtProgress": "Loading/Text",
                               "imgProgress": "Loading/Fill"}], [
        stretch_node("Backdrop", [{"type": "MenuBackdrop", "style": "menu"}]),
        node("Hero", [rt((0.5, 0), (-460, 40), (300, 340), pivot=(0.5, 0)),
                      {"type": "HeroFigure", "skin": "hero_kestrel_2", "idle": "idle_rank_B"}]),
        node("Rival", [rt((0.5, 0), (470, 40), (300, 320), pivot=(0.5, 0)),
                       {"type": "HeroFigure", "skin": "npc_grell", "idle": "idle_3_1", "faceLeft": True}]),
        logo("Logo", (0.5, 0.5), (0, 110), 128, (820, 300)),
        node("Loading", [rt((0.5, 0), (0, 70), (640, 26))], [
            node("Back", [rt(stretch=True), img(color="#0A0F1EE0", radius=13, border="#FFFFFF40", bw=2)]),
            node("Fill", [rt((0, 0.5), (4, 0), (632, 18), pivot=(0, 0.5)), img("bar_fill_ki", fill=0)]),
            node("Text", [rt((0.5, 0.5), (0, 40), (640, 34)), txt("Loading  0%", 26, TEXT, True, outline=INK, ow=2)]),
        ]),
        node("Version", [rt((1, 0), (-24, 18), (240, 30), pivot=(1, 0)), txt("v.", 22, MUTED, align="right")]),
        node("Made", [rt((0, 0), (24, 18), (520, 30), pivot=(0, 0)),
                      txt("A stick-figure fighting game", 22, MUTED, align="left")]),
        stretch_node("DialogManager", [{"type": "DialogManager"}]),
    ])


def backdrop_sets():
    """The backdrop sets behind the menu views, in UI2DManager order: menu, fight screens, versus, shop, modes."""
    def bd(name, sprite_name, glow, glow_x, mote, children=None):
        comp = {"type": "MenuBackdrop", "style": "menu", "sprite": sprite_name, "glowColor": glow, "glowX": glow_x,
                "moteColor": mote}
        return stretch_node(name, [comp], children, active=name == "Menu")
    flash = node("VsFlash", [rt((0.5, 0.5), (0, 40), (900, 900)), img("vs_flash", raycast=False), group(0, False),
                             {"type": "UIAnimator", "states": {"VS": {"steps": [
                                 {"tween": "fade", "from": 0, "to": 1, "duration": 0.12, "delay": 0.2},
                                 {"tween": "scale", "from": 0.2, "to": 1.6, "duration": 0.7, "delay": 0.2, "ease": "OutCubic"},
                                 {"tween": "rotate", "from": 0, "to": 30, "duration": 1.4, "delay": 0.2},
                                 {"tween": "fade", "from": 1, "to": 0, "duration": 0.6, "delay": 0.5}]}}},
                             {"type": "AnimationSelectMap"}])
    return stretch_node("Backdrop", [{"type": "UI2DManager"}], [
        bd("Menu", "bg_menu", "#3FA9FF", 0.3, "#8FD8FF"),
        bd("Arcade", "bg_arcade", "#FFD050", 0.5, "#FFC0A0", [flash]),
        bd("Versus", "bg_arcade", "#FF6A40", 0.5, "#FFB090"),
        bd("Shop", "bg_shop", "#FFB040", 0.47, "#FFE0A0"),
        bd("SelectMode", "bg_select", "#2BE0C8", 0.5, "#A0FFF0"),
    ])


def main_scene():
    return node("MainScene", [{"type": "UICanvas", "sortingOrder": 0},
                              {"type": "MainSceneManager", "viewManager": "ViewManager"}], [
        backdrop_sets(),
        stretch_node("ViewManager", [{"type": "ViewManager", "currentViewIndex": 1}]),
        stretch_node("DialogManager", [{"type": "DialogManager", "fxClaimCoin": "UI/Fx/ClampCoin",
                                        "fxClaimDiamond": "UI/Fx/ClampGem"}]),
    ])


def noted(button_node, note):
    """A button with its badge (hidden until something waits behind it)."""
    button_node.setdefault("children", []).append(
        node(note, [rt((1, 1), (4, 4), (28, 28), pivot=(1, 1)), img("badge_dot", raycast=False)], active=False))
    return button_node


def menu_view():
    top = [
        logo("Logo", (0, 1), (250, -78), 62, (440, 150)),
        pill("Coins", "coin", "TxtCoin", (-392, -24), plus="BtnCoinPlus"),
        pill("Gems", "gem", "TxtGem", (-160, -24), plus="BtnGemPlus"),
        round_button("BtnSetting", "icon_gear", (1, 1), (-24, -18), 72, pivot=(1, 1)),
    ]
    hero = [
        node("HeroFigure", [rt((0, 0), (400, 232), (300, 336), pivot=(0.5, 0)), {"type": "HeroUIManager"}]),
        node("HeroPlate", [rt((0, 0), (400, 196), (360, 78)), img(color="#070B18E0", radius=22, border=ACCENT, bw=3)], [
            node("ImgHeroRank", [rt((0, 0.5), (8, 0), (66, 66), pivot=(0, 0.5)), img("rank_D", aspect=True)]),
            node("TxtHeroName", [rt((0, 0.5), (88, 6), (250, 40), pivot=(0, 0.5)),
                                 txt("HERO", 34, "#FFFFFF", True, align="left", outline=INK, ow=3, shrink=True)]),
            node("Caption", [rt((0, 0.5), (88, -22), (250, 24), pivot=(0, 0.5)),
                             txt("YOUR FIGHTER", 18, MUTED, True, align="left")]),
        ]),
    ]
    modes = [
        node("ModePanel", [rt((1, 0.5), (-80, 50), (470, 470), pivot=(1, 0.5))], [
            node("Glow", [rt((0.5, 1), (0, 40), (560, 300), pivot=(0.5, 1)), img("logo_splash", color="#FFFFFF90")]),
            node("Heading", [rt((0.5, 1), (0, -14), (420, 40), pivot=(0.5, 1)),
                             txt("READY TO FIGHT?", 30, ACCENT, True, outline=INK, ow=3)]),
            node("Buttons", [rt((0.5, 1), (0, -64), (420, 400), pivot=(0.5, 1)),
                             {"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperCenter"}], [
                wide_button("BtnPlay", "FIGHT", (0.5, 1), (0, 0), (400, 124), "button_primary", "icon_fist", 54,
                            sub="STORY  \u2022  ELEVEN CHAPTERS"),
                wide_button("BtnQuickFight", "QUICK FIGHT", (0.5, 1), (0, 0), (380, 78), "button_secondary",
                            "icon_bolt", 34),
                wide_button("BtnTournament", "TOURNAMENT", (0.5, 1), (0, 0), (380, 78), "button_secondary",
                            "icon_trophy", 34),
                noted(wide_button("BtnShop", "HEROES", (0.5, 1), (0, 0), (380, 78), "button_green", "icon_fist", 34),
                      "objUpgradeHeroNote"),
            ]),
        ]),
    ]
    bottom = node("BottomRow", [rt((0, 0), (40, 44), (760, 110), pivot=(0, 0)),
                                {"type": "HorizontalLayoutGroup", "spacing": 26, "childAlignment": "LowerLeft"}], [
        round_button("BtnHowToPlay", "icon_help", (0, 0), (0, 0), 84, "HOW TO PLAY"),
        noted(round_button("BtnChest", "icon_chest", (0, 0), (0, 0), 84, "CHESTS"), "objChestNote"),
        noted(round_button("BtnCasino", "icon_wheel", (0, 0), (0, 0), 84, "LUCKY WHEEL"), "objSpinNote"),
        round_button("BtnConvert", "icon_cards", (0, 0), (0, 0), 84, "CONVERT"),
    ])
    # The daily rewards down the left edge, each with its badge.
    gift = noted(round_button("BtnDailyGift", "icon_gift", (0, 1), (0, 0), 68, "Daily Gift"), "OBJ_DAILY_LOGIN_NOTE")
    gift["children"][1]["name"] = "txtDailyGift"
    online = noted(round_button("BtnNoelGift", "icon_clock", (0, 1), (0, 0), 68, "ONLINE"), "objOnlineRewardNote")
    online["children"][1]["name"] = "txtOnlineReward"
    daily = node("DailyColumn", [rt((0, 0), (46, 560), (110, 420), pivot=(0, 1)),
                                 {"type": "VerticalLayoutGroup", "spacing": 36, "childAlignment": "UpperCenter"}], [
        gift,
        noted(round_button("BtnDailyTask", "icon_scroll", (0, 1), (0, 0), 68, "TASKS"), "OBJ_DAILY_TASK_NOTE"),
        online,
        noted(round_button("BtnAdsAchievement", "icon_video", (0, 1), (0, 0), 68, "VIDEOS"), "objFreeRewardNote"),
    ])
    tasks = task_panel()
    # The six-hourly free coins and gems beside the balances (its own template, with its badge and countdown).
    free = {"template": "UI/Parts/FreeCurrencyButton", "name": "BtnFreeCurrency",
            "components": [rt((1, 1), (-690, -58), (76, 76))]}
    exit_btn = round_button("BtnExit", "icon_power", (1, 0), (-34, 52), 64, "QUIT", pivot=(1, 0))
    tip = node("TipCard", [rt((1, 0), (-130, 46), (500, 96), pivot=(1, 0)),
                           img(color="#070B18C8", radius=22, border="#3FD0FF50", bw=2)], [
        node("Icon", [rt((0, 0.5), (14, 0), (52, 52), pivot=(0, 0.5)), img("icon_bolt", aspect=True)]),
        node("Head", [rt((0, 1), (80, -10), (400, 26), pivot=(0, 1)), txt("FIGHTER'S TIP", 20, GOLD, True, align="left")]),
        node("TxtTip", [rt((0, 1), (80, -38), (404, 52), pivot=(0, 1)),
                        txt("", 20, TEXT, align="left", valign="top", wrap=True, spacing=1.2)]),
    ])
    # Dims and blocks the menu while the task panel is open; a click on it closes the panel.
    dim = stretch_node("objBgBlack", [img(color="#000000A0", raycast=True), button()], active=False)
    return view_root("MenuView", "MenuView", top + [free] + hero + modes + [bottom, daily, tip, exit_btn, dim, tasks],
                     {"backdrop": "menu"})


def task_panel():
    """The daily tasks, sliding in from the right (rows are added by the panel)."""
    return node("OBJ_DAILY_TASK_PANEL", [rt((0.5, 0.5), (1500, -20), (640, 690)),
                                         img(color="#0B1224F4", radius=26, border=ACCENT, bw=3, raycast=True),
                                         {"type": "DailyTaskPanel"}], [
        node("Header", [rt((0.5, 1), (0, -12), (600, 52), pivot=(0.5, 1)), img(color="#FFFFFF0A", radius=18)], [
            label("Title", "DAILY TASKS", 32, box=(560, 48), bold=True, color=GOLD, outline="#2A1400", ow=3)]),
        node("Rows", [rt((0.5, 1), (0, -72), (600, 13 * 40 + 12 * 2), pivot=(0.5, 1)),
                      {"type": "VerticalLayoutGroup", "spacing": 2, "childAlignment": "UpperCenter"}]),
        node("BTN_DAILY_TASK_X2", [rt((0, 0), (20, 12), (290, 50), pivot=(0, 0)), img("button_primary"), button()], [
            label("Label", "X2 REWARDS", 22, box=(270, 40), color="#FFFFFF", bold=True, outline="#3A1A00", ow=2)]),
        node("BTN_DAILY_TASK_REFRESH", [rt((1, 0), (-20, 12), (290, 50), pivot=(1, 0)), img("button_green"), button()], [
            label("Label", "NEW TASKS", 22, box=(270, 40), color="#FFFFFF", bold=True, outline="#0A3A12", ow=2)]),
        node("BtnClose", [rt((1, 1), (-8, -8), (56, 56), pivot=(1, 1)), img("icon_close"),
                          button("icon_close", "icon_close")]),
    ])


def setting_view():
    rows = [
        switch_row("RowSound", "TglSound", "icon_speaker", "SOUND", -86),
        switch_row("RowMusic", "TglMusic", "icon_music", "MUSIC", -170),
        switch_row("RowVibrate", "TglVibrate", "icon_vibrate", "VIBRATION", -254),
        switch_row("RowNotification", "TglNotification", "icon_bell", "NOTIFICATIONS", -338),
        switch_row("RowFullscreen", "TglFullscreen", "icon_fullscreen", "FULLSCREEN", -422),
    ]
    left = panel("SwitchPanel", (0.5, 0.5), (-250, -40), (580, 530), rows, title="GAME")
    right = panel("MorePanel", (0.5, 0.5), (350, -40), (420, 530), [
        wide_button("BtnControls", "CONTROLS", (0.5, 1), (0, -130), (340, 88), "button_secondary", "icon_gamepad", 32),
        wide_button("BtnCredit", "CREDITS", (0.5, 1), (0, -230), (340, 88), "button_secondary", "icon_scroll", 32),
        wide_button("BtnSocial", "COMMUNITY", (0.5, 1), (0, -330), (340, 88), "button_green", "icon_globe", 32),
        node("TxtVersion", [rt((0.5, 0), (0, 26), (360, 30)), txt("v.", 22, MUTED)]),
    ], title="MORE")
    cols = []
    for i, (title, node_name, icon) in enumerate([("KEYBOARD", "TxtKeyboard", "icon_keyboard"),
                                                  ("GAMEPAD", "TxtGamepad", "icon_gamepad"),
                                                  ("TOUCH", "TxtTouch", "icon_touch")]):
        x = -370 + i * 370
        cols.append(node("Col" + title.title(), [rt((0.5, 1), (x, -84), (350, 440), pivot=(0.5, 1)),
                                                 img(color="#FFFFFF08", radius=18)], [
            node("Icon", [rt((0.5, 1), (-90, -12), (48, 48), pivot=(0.5, 1)), img(icon, aspect=True)]),
            node("Head", [rt((0.5, 1), (24, -16), (200, 40), pivot=(0.5, 1)),
                          txt(title, 28, GOLD, True, outline=INK, ow=2)]),
            node(node_name, [rt((0.5, 1), (0, -74), (326, 352), pivot=(0.5, 1)),
                             txt("", 22, TEXT, align="left", valign="top", wrap=True, spacing=1.4)]),
        ]))
    controls = stretch_node("ControlsPage", [], [
        stretch_node("Blocker", [img(color="#000000C8", raycast=True)]),
        panel("Content", (0.5, 0.5), (0, -10), (1160, 600), cols + [
            round_button("BtnCloseControls", "icon_close_glyph", (1, 1), (-14, -12), 64, pivot=(1, 1)),
        ], title="CONTROLS", fill="#0C1428FF"),
    ], active=False)
    balances = [pill("Coins", "coin", "TxtCoin", (-212, -32), width=170),
                pill("Gems", "gem", "TxtGem", (-28, -32), width=170)]
    return view_root("SettingView", "SettingView", header("SETTINGS") + balances + [left, right, controls],
                     {"backdrop": "plain"})


CREDITS = (
    "<color=#FFC83D>INKSTRIKE</color>\n"
    "Design, code, fighters, arenas, effects, music and sounds\n"
    "made for this game by the Inkstrike team.\n\n"
    "<color=#3FD0FF>Built with</color>\n"
    "SDL2, SDL_ttf, SDL_mixer, SDL_image  \u2022  SQLite  \u2022  Box2D\n"
    "pugixml  \u2022  nlohmann::json  \u2022  spdlog  \u2022  CLI11  \u2022  GoogleTest\n\n"
    "<color=#3FD0FF>Type</color>\n"
    "DejaVu Sans Condensed (DejaVu fonts licence)\n\n"
    "Thank you for playing!"
)

HELP_ART = [["ctrl_atk", "ctrl_teleport", "ctrl_block", "ctrl_charge"], ["ctrl_ki", "ctrl_beam", "ctrl_ultra"], None]

HELP = [
    ("MOVES", "icon_fist",
     "<color=#8FD8FF>Stick</color> walk and fly\n"
     "<color=#8FD8FF>ATK</color> up to four times: a combo\n"
     "<color=#8FD8FF>TELEPORT</color> dash next to the rival and strike\n"
     "<color=#8FD8FF>BLOCK</color> hold to guard\n"
     "<color=#8FD8FF>CHARGE</color> hold to raise KI until the bar is full"),
    ("SPECIALS", "icon_bolt",
     "<color=#8FD8FF>KI</color> throws a KI blast\n"
     "<color=#8FD8FF>BEAM</color> charges a beam in slow motion\n"
     "<color=#8FD8FF>ULTRA</color> the screen-filling ultra skill\n"
     "<color=#8FD8FF>CHARGE + ATK</color> strong dash attack\n"
     "<color=#8FD8FF>CHARGE + BLOCK</color> counter"),
    ("CLASH", "icon_help",
     "Two beams that meet lock in a clash.\n"
     "Tap anywhere, fast, while \"TAP TAP TAP!\" shows to push yours forward.\n"
     "The beam that shrinks to nothing loses and its owner takes the blow."),
]


def credit_view():
    return view_root("CreditView", "CreditView", [
        panel("Content", (0.5, 0.5), (0, -10), (900, 600), [
            node("TxtCredits", [rt((0.5, 0.5), (0, -20), (820, 460)),
                                txt(CREDITS, 26, TEXT, wrap=True, spacing=1.3)]),
            round_button("BtnClose", "icon_close_glyph", (1, 1), (-14, -12), 64, pivot=(1, 1)),
        ], title="CREDITS"),
    ], {"backdrop": "plain"})


def art(i):
    """The buttons a column talks about, as the fight shows them (or the clash call)."""
    if HELP_ART[i] is None:
        return node("Art", [rt((0.5, 0), (0, 34), (330, 90), pivot=(0.5, 0)),
                            txt("TAP TAP TAP!", 50, GOLD, True, outline="#3A1400", ow=5)])
    return node("Art", [rt((0.5, 0), (0, 30), (330, 84), pivot=(0.5, 0)),
                        {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter"}],
                [node("Btn" + str(k), [rt((0, 0), (0, 0), (76, 76)), img(sprite, aspect=True)])
                 for k, sprite in enumerate(HELP_ART[i])])


def help_view():
    cols = []
    for i, (title, icon, body) in enumerate(HELP):
        x = -375 + i * 375
        cols.append(node("Col" + str(i), [rt((0.5, 1), (x, -84), (355, 470), pivot=(0.5, 1)),
                                          img(color="#FFFFFF08", radius=18)], [
            node("Icon", [rt((0.5, 1), (-80, -12), (52, 52), pivot=(0.5, 1)), img(icon, aspect=True)]),
            node("Head", [rt((0.5, 1), (28, -18), (200, 40), pivot=(0.5, 1)),
                          txt(title, 30, GOLD, True, outline=INK, ow=2)]),
            node("Body", [rt((0.5, 1), (0, -84), (330, 370), pivot=(0.5, 1)),
                          txt(body, 22, TEXT, align="left", valign="top", wrap=True, spacing=1.4)]),
            art(i),
        ]))
    return view_root("HelpView", "HelpView", [
        panel("Content", (0.5, 0.5), (0, -10), (1170, 610), cols + [
            round_button("BtnClose", "icon_close_glyph", (1, 1), (-14, -12), 64, pivot=(1, 1)),
            node("Foot", [rt((0.5, 0), (0, 16), (1000, 30)),
                          txt("Keyboard, gamepad and touch keys: Settings \u2192 Controls", 22, MUTED)]),
        ], title="HOW TO PLAY"),
    ], {"backdrop": "plain"})


# ---------------------------------------------------------------- sprites
W = "#FFFFFF"
SH = "#0A1A3A"  # glyph shadow


def sprite(comment, layers, size=(96, 96)):
    return {"comment": comment, "size": list(size), "layers": layers}


def glyph(layers):
    """White glyph layers with a soft dark copy offset below (readable on any button)."""
    shadow = []
    for l in layers:
        s = json.loads(json.dumps(l))
        for k in ("center", "from", "to", "pos"):
            if k in s:
                s[k] = [s[k][0], s[k][1] - 3]
        if "points" in s and isinstance(s["points"], list):
            s["points"] = [[p[0], p[1] - 3] for p in s["points"]]
        if "rect" in s:
            s["rect"] = [s["rect"][0], s["rect"][1] - 3, s["rect"][2], s["rect"][3]]
        for k in ("fill", "color"):
            if k in s and isinstance(s[k], str):
                s[k] = SH + "90"
        if "stroke" in s:
            s["stroke"] = {"color": SH + "90", "width": s["stroke"]["width"]}
        shadow.append(s)
    return shadow + layers


def gear():
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) + math.pi / (teeth * 4)
        r = 40 if (i % 4) in (0, 1) else 30
        pts.append([round(48 + r * math.cos(a), 2), round(48 + r * math.sin(a), 2)])
    return glyph([{"shape": "polygon", "points": pts, "fill": W},
                  {"shape": "circle", "center": [48, 48], "radius": 13, "fill": "#1B3F7A"}])


def star_pts(cx, cy, r1, r2, n=5, rot=90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + 180 * i / n)
        r = r1 if i % 2 == 0 else r2
        pts.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return pts


def sprites():
    out = {}
    out["button_round"] = sprite("Round menu button (normal)", [
        {"shape": "circle", "center": [48, 44], "radius": 44, "fill": "#00000070"},
        {"shape": "circle", "center": [48, 48], "radius": 43,
         "fill": {"linear": ["#123A8A", "#2E78E6"], "angle": 90}, "stroke": {"color": "#0A1C46", "width": 4}},
        {"shape": "circle", "center": [48, 48], "radius": 36, "stroke": {"color": "#7FD8FF80", "width": 3}},
        {"shape": "roundrect", "rect": [20, 54, 56, 26], "radius": 13, "fill": "#FFFFFF30"},
    ])
    out["button_round_pressed"] = sprite("Round menu button (pressed)", [
        {"shape": "circle", "center": [48, 46], "radius": 43,
         "fill": {"linear": ["#0E2D6E", "#235FBA"], "angle": 90}, "stroke": {"color": "#0A1C46", "width": 4}},
        {"shape": "circle", "center": [48, 46], "radius": 36, "stroke": {"color": "#7FD8FF60", "width": 3}},
    ])
    out["icon_gear"] = sprite("Settings", gear())
    out["icon_help"] = sprite("How to play", glyph([
        {"shape": "ring", "center": [48, 56], "radius": 18, "width": 10, "start": -60, "sweep": 240, "color": W},
        {"shape": "polygon", "points": [[53, 42], [53, 30], [43, 30], [43, 46], [54, 46]], "fill": W},
        {"shape": "circle", "center": [48, 16], "radius": 7, "fill": W}]))
    out["icon_power"] = sprite("Quit", glyph([
        {"shape": "ring", "center": [48, 44], "radius": 26, "width": 9, "start": 120, "sweep": 300, "color": W},
        {"shape": "line", "from": [48, 48], "to": [48, 80], "width": 10, "color": W}]))
    out["icon_plus"] = sprite("Add (buy more)", [
        {"shape": "circle", "center": [48, 48], "radius": 42, "fill": {"linear": ["#1E9240", "#8CF06A"], "angle": 90},
         "stroke": {"color": "#0A3F19", "width": 4}},
        {"shape": "line", "from": [48, 26], "to": [48, 70], "width": 12, "color": W},
        {"shape": "line", "from": [26, 48], "to": [70, 48], "width": 12, "color": W}])
    out["icon_back"] = sprite("Back", glyph([
        {"shape": "polygon", "points": [[18, 48], [46, 74], [46, 58], [78, 58], [78, 38], [46, 38], [46, 22]], "fill": W}]))
    out["icon_close_glyph"] = sprite("Close (cross)", glyph([
        {"shape": "line", "from": [26, 26], "to": [70, 70], "width": 12, "color": W},
        {"shape": "line", "from": [26, 70], "to": [70, 26], "width": 12, "color": W}]))
    out["icon_speaker"] = sprite("Sound", glyph([
        {"shape": "polygon", "points": [[14, 36], [30, 36], [50, 18], [50, 78], [30, 60], [14, 60]], "fill": W},
        {"shape": "ring", "center": [52, 48], "radius": 16, "width": 6, "start": -50, "sweep": 100, "color": W},
        {"shape": "ring", "center": [52, 48], "radius": 30, "width": 6, "start": -50, "sweep": 100, "color": W}]))
    out["icon_music"] = sprite("Music", glyph([
        {"shape": "polygon", "points": [[34, 26], [34, 78], [76, 86], [76, 34], [70, 34], [70, 74], [40, 68], [40, 26]],
         "fill": W},
        {"shape": "circle", "center": [28, 24], "radius": 12, "fill": W},
        {"shape": "circle", "center": [64, 32], "radius": 12, "fill": W}]))
    out["icon_vibrate"] = sprite("Vibration", glyph([
        {"shape": "roundrect", "rect": [32, 14, 32, 68], "radius": 8, "fill": W},
        {"shape": "roundrect", "rect": [37, 24, 22, 46], "radius": 3, "fill": "#1B3F7A"},
        {"shape": "polyline", "points": [[20, 28], [12, 38], [20, 48], [12, 58], [20, 68]], "width": 5, "color": W},
        {"shape": "polyline", "points": [[76, 28], [84, 38], [76, 48], [84, 58], [76, 68]], "width": 5, "color": W}]))
    out["icon_bell"] = sprite("Notifications", glyph([
        {"shape": "polygon", "points": [[20, 28], [76, 28], [68, 38], [66, 60], [58, 72], [38, 72], [30, 60], [28, 38]],
         "fill": W},
        {"shape": "circle", "center": [48, 76], "radius": 7, "fill": W},
        {"shape": "circle", "center": [48, 20], "radius": 8, "fill": W}]))
    out["icon_fullscreen"] = sprite("Fullscreen", glyph([
        {"shape": "polyline", "points": [[16, 36], [16, 16], [36, 16]], "width": 8, "color": W},
        {"shape": "polyline", "points": [[60, 16], [80, 16], [80, 36]], "width": 8, "color": W},
        {"shape": "polyline", "points": [[80, 60], [80, 80], [60, 80]], "width": 8, "color": W},
        {"shape": "polyline", "points": [[36, 80], [16, 80], [16, 60]], "width": 8, "color": W}]))
    out["icon_gamepad"] = sprite("Gamepad", glyph([
        {"shape": "roundrect", "rect": [8, 26, 80, 44], "radius": 22, "fill": W},
        {"shape": "line", "from": [20, 48], "to": [38, 48], "width": 6, "color": "#1B3F7A"},
        {"shape": "line", "from": [29, 39], "to": [29, 57], "width": 6, "color": "#1B3F7A"},
        {"shape": "circle", "center": [64, 54], "radius": 5, "fill": "#1B3F7A"},
        {"shape": "circle", "center": [74, 44], "radius": 5, "fill": "#1B3F7A"}]))
    out["icon_keyboard"] = sprite("Keyboard", glyph(
        [{"shape": "roundrect", "rect": [6, 24, 84, 48], "radius": 8, "fill": W}] +
        [{"shape": "roundrect", "rect": [12 + c * 14, 52 - r * 14, 10, 10], "radius": 2, "fill": "#1B3F7A"}
         for r in range(2) for c in range(5)] +
        [{"shape": "roundrect", "rect": [24, 30, 48, 8], "radius": 2, "fill": "#1B3F7A"}]))
    out["icon_touch"] = sprite("Touch", glyph([
        {"shape": "ring", "center": [44, 66], "radius": 16, "width": 5, "start": 0, "sweep": 360, "color": W},
        {"shape": "roundrect", "rect": [37, 10, 15, 58], "radius": 7, "fill": W},
        {"shape": "roundrect", "rect": [37, 10, 40, 30], "radius": 12, "fill": W}]))
    out["icon_scroll"] = sprite("Credits", glyph([
        {"shape": "roundrect", "rect": [22, 12, 52, 72], "radius": 6, "fill": W},
        {"shape": "line", "from": [32, 66], "to": [64, 66], "width": 5, "color": "#1B3F7A"},
        {"shape": "line", "from": [32, 52], "to": [64, 52], "width": 5, "color": "#1B3F7A"},
        {"shape": "line", "from": [32, 38], "to": [56, 38], "width": 5, "color": "#1B3F7A"},
        {"shape": "line", "from": [32, 24], "to": [60, 24], "width": 5, "color": "#1B3F7A"}]))
    out["icon_globe"] = sprite("Community", glyph([
        {"shape": "ring", "center": [48, 48], "radius": 32, "width": 7, "start": 0, "sweep": 360, "color": W},
        {"shape": "polyline", "points": [[round(48 + 14 * math.cos(a), 1), round(48 + 32 * math.sin(a), 1)]
                                         for a in [i * math.pi / 12 for i in range(24)]], "width": 5, "color": W,
         "closed": True},
        {"shape": "line", "from": [18, 48], "to": [78, 48], "width": 5, "color": W},
        {"shape": "line", "from": [48, 16], "to": [48, 80], "width": 5, "color": W}]))
    out["icon_fist"] = sprite("Fight", glyph([
        {"shape": "roundrect", "rect": [20, 26, 54, 44], "radius": 14, "fill": W},
        {"shape": "roundrect", "rect": [26, 62, 12, 18], "radius": 6, "fill": W},
        {"shape": "roundrect", "rect": [40, 64, 12, 18], "radius": 6, "fill": W},
        {"shape": "roundrect", "rect": [54, 62, 12, 18], "radius": 6, "fill": W},
        {"shape": "roundrect", "rect": [30, 10, 36, 20], "radius": 6, "fill": W},
        {"shape": "line", "from": [34, 52], "to": [60, 52], "width": 4, "color": "#A33A00"}]))
    out["icon_bolt"] = sprite("Special move", glyph([
        {"shape": "polygon", "points": [[56, 88], [22, 44], [44, 44], [36, 8], [74, 56], [52, 56]], "fill": W}]))
    out["icon_trophy"] = sprite("Tournament", glyph([
        {"shape": "polygon", "points": [[26, 82], [70, 82], [66, 54], [58, 44], [38, 44], [30, 54]], "fill": W},
        {"shape": "ring", "center": [26, 68], "radius": 10, "width": 5, "start": 90, "sweep": 180, "color": W},
        {"shape": "ring", "center": [70, 68], "radius": 10, "width": 5, "start": -90, "sweep": 180, "color": W},
        {"shape": "roundrect", "rect": [42, 22, 12, 24], "radius": 2, "fill": W},
        {"shape": "roundrect", "rect": [28, 12, 40, 12], "radius": 4, "fill": W}]))
    out["icon_chest"] = sprite("Chests", glyph([
        {"shape": "roundrect", "rect": [14, 16, 68, 38], "radius": 6, "fill": W},
        {"shape": "roundrect", "rect": [14, 54, 68, 24], "radius": 12, "fill": W},
        {"shape": "roundrect", "rect": [42, 42, 12, 18], "radius": 3, "fill": "#A36A00"}]))
    out["icon_wheel"] = sprite("Lucky wheel", glyph(
        [{"shape": "ring", "center": [48, 48], "radius": 32, "width": 8, "start": 0, "sweep": 360, "color": W}] +
        [{"shape": "line", "from": [48, 48], "to": [48 + 28 * math.cos(a), 48 + 28 * math.sin(a)], "width": 5,
          "color": W} for a in [i * math.pi / 3 for i in range(6)]] +
        [{"shape": "circle", "center": [48, 48], "radius": 8, "fill": W}]))
    out["icon_cards"] = sprite("Convert cards", glyph([
        {"shape": "polygon", "points": [[14, 30], [46, 22], [56, 68], [24, 76]], "fill": W},
        {"shape": "polygon", "points": [[44, 24], [78, 26], [76, 74], [44, 72]], "fill": "#CFE6FF"}]))
    out["icon_gift"] = sprite("Gift", glyph([
        {"shape": "roundrect", "rect": [16, 14, 64, 44], "radius": 6, "fill": W},
        {"shape": "roundrect", "rect": [12, 56, 72, 16], "radius": 5, "fill": W},
        {"shape": "roundrect", "rect": [43, 14, 10, 58], "radius": 2, "fill": "#D43A5A"},
        {"shape": "ring", "center": [38, 78], "radius": 9, "width": 5, "start": 0, "sweep": 360, "color": W},
        {"shape": "ring", "center": [58, 78], "radius": 9, "width": 5, "start": 0, "sweep": 360, "color": W}]))
    # An ink splash behind the game's name: a dark blot with drops and a blue rim glow.
    blot = []
    n = 28
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 1.0 + 0.09 * math.sin(a * 5 + 0.7) + 0.06 * math.cos(a * 9)
        blot.append([round(256 + 230 * r * math.cos(a), 1), round(100 + 78 * r * math.sin(a), 1)])
    drops = [[60, 30, 10], [462, 172, 12], [430, 24, 8], [80, 168, 7], [496, 60, 6], [20, 96, 5]]
    out["logo_splash"] = sprite("Ink splash behind the game's name", [
        {"shape": "glow", "center": [256, 100], "radius": 250, "color": "#3FA9FF40"},
        {"shape": "polygon", "points": blot, "fill": "#070A16E0", "stroke": {"color": "#3FD0FF", "width": 4},
         "glow": {"color": "#3FD0FF50", "width": 18}},
    ] + [{"shape": "circle", "center": [d[0], d[1]], "radius": d[2], "fill": "#070A16E0",
          "stroke": {"color": "#3FD0FF", "width": 2}} for d in drops], size=(512, 200))
    return out


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    screens = {"GlobalGUI": global_gui(), "BootScene": boot_scene(), "MainScene": main_scene(),
               "MenuView": menu_view(), "SettingView": setting_view(), "CreditView": credit_view(),
               "HelpView": help_view()}
    for name, data in screens.items():
        write(os.path.join(UI_DIR, name + ".json"), data)
    for name, data in sprites().items():
        write(os.path.join(SPRITE_DIR, name + ".json"), data)
    print("wrote %d screens and %d sprites" % (len(screens), len(sprites())))


if __name__ == "__main__":
    main()
