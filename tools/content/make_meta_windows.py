#!/usr/bin/env python3
"""Writes the shop windows of the main menu as content templates.

The upgrades window, its row, the characters window and its card are object
trees of UI components (content/templates/ui/). They are long and regular,
so they are written from this one description instead of by hand: change a
size or a colour here and run it again.
    python3 tools/content/make_meta_windows.py
The art they name is drawn by tools/art/make_meta_art.py.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates", "ui")

GOLD_L = "#ffe08a"
STEEL_L = "#aab4c4"
INK_TEXT = "#2a1e08"
WHITE = "#ffffff"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(left=0, bottom=0, right=0, top=0):
    """A rect filling its parent less the insets."""
    return rect((0, 0), (1, 1), (0.5, 0.5), ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(bottom + top)))


def image(sprite="", color=WHITE, sliced=False, raycast=False, aspect=False, ppu=1.0):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
        if ppu != 1.0:
            fields["pixelsPerUnitMultiplier"] = ppu
    if aspect:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(value, size, color=WHITE, align="MiddleCenter", bold=True, auto_min=None, overflow=None):
    # Overflowing vertically: a line a little taller than its rect is drawn, not dropped.
    fields = {"text": value, "font": "ui_bold" if bold else "ui", "fontSize": size, "alignment": align,
              "color": color, "raycastTarget": False, "verticalOverflow": "Overflow"}
    if auto_min is not None:
        fields.update({"autoSize": True, "fontSizeMin": auto_min, "fontSizeMax": size})
    if overflow:
        fields["horizontalOverflow"] = overflow
    return {"type": "Text", "fields": fields}


def localized(key):
    return {"type": "LocalizedText", "fields": {"key": key}}


def obj(name, components, children=None, id=None, active=True):
    o = {"name": name}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def button(id, colors=None):
    c = {"normalColor": "#ffffff", "highlightedColor": "#fff4d6", "pressedColor": "#c9bfa8",
         "selectedColor": "#fff4d6", "disabledColor": "#d8d8d8", "colorMultiplier": 1.0, "fadeDuration": 0.08}
    c.update(colors or {})
    return {"type": "Button", "id": id, "fields": {"transition": "ColorTint", "colors": c,
                                                    "navigation": {"mode": "Explicit"}}}


def gold_amount(prefix, icon_size=40, font=34, color=INK_TEXT, id_prefix=""):
    """A coin and a number that ScalingLabelBehavior keeps side by side."""
    return [
        obj("Coin", [rect(pos=(-36, 0), size=(icon_size, icon_size)), image("coin_spin_0", aspect=True)],
            id=f"{id_prefix}coin"),
        obj("Amount", [rect(pos=(14, 0), size=(48, 60)), text("0", font, color, overflow="Overflow")],
            id=f"{id_prefix}amount"),
    ]


def write(name, tree):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump({"kind": "Template", "object": tree}, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------- the window frame
def window(name, behavior, title_key, title, cell, extra_fields):
    grid = {"type": "GridLayoutGroup", "fields": {
        "padding": {"left": 0, "right": 0, "top": 44, "bottom": 44}, "cellSize": list(cell), "spacing": [30, 37],
        "startCorner": "UpperLeft", "startAxis": "Horizontal", "childAlignment": "UpperCenter",
        "constraint": "FixedColumnCount", "constraintCount": 2}}
    fitter = {"type": "ContentSizeFitter", "fields": {"horizontalFit": "Unconstrained", "verticalFit": "PreferredSize"}}
    fields = {"itemsParent": {"ref": "content"}, "scrollView": {"ref": "scroll"}, "backButton": {"ref": "back"}}
    fields.update(extra_fields)
    header = obj("Header", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(620, 120)),
                            image("meta_header_ribbon", sliced=True)], [
        obj("Title", [stretch(40, 14, 40, 10), text(title, 58, INK_TEXT, auto_min=30), localized(title_key)])])
    gold = obj("Gold", [rect((1, 1), pivot=(1, 1), pos=(-44, -46), size=(300, 80)),
                        image("ui_panel", sliced=True)], [
        obj("Row", [rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(0, 80)),
                    {"type": "CurrencyScreenIncicatorBehavior", "fields": {
                        "currencyID": "gold", "label": {"ref": "gold_amount"}, "icon": {"ref": "gold_coin"},
                        "aligment": "Right"}}],
            gold_amount("gold", 48, 40, GOLD_L, "gold_"))])
    fade = "meta_list_fade"
    scroll = obj("Scroll List", [stretch(36, 150, 36, 140),
                                 {"type": "ScrollRect", "id": "scroll", "fields": {
                                     "content": {"ref": "content"}, "viewport": {"ref": "viewport"},
                                     "horizontal": False, "vertical": True, "movementType": "Elastic",
                                     "elasticity": 0.1, "inertia": True, "decelerationRate": 0.135,
                                     "scrollSensitivity": 60, "focusPadding": 24}}], [
        obj("Viewport", [stretch(), image(color="#00000001", raycast=True), {"type": "RectMask"}], [
            obj("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)), grid, fitter], id="content")],
            id="viewport"),
        # Soft edges over the mask: a row cut by the edge reads as "the list goes on".
        obj("Fade Top", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 36)), image(fade)], []),
        obj("Fade Bottom", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 36)), image(fade)], []),
    ])
    # The top fade is the bottom one upside down.
    scroll["children"][1]["scale"] = [1, -1, 1]
    scroll["children"][1]["components"][0]["fields"]["pivot"] = [0.5, 0]
    scroll["children"][1]["components"][0]["fields"]["anchoredPosition"] = [0, -36]
    back = obj("Back Button", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 34), size=(380, 96)),
                               image("meta_button_back", sliced=True, raycast=True), button("back")], [
        obj("Label", [stretch(12, 8, 12, 4), text("BACK", 44, WHITE, auto_min=24), localized("ui_back")])])
    panel = obj("Panel", [stretch(24, 40, 24, 96), image("meta_window_panel", sliced=True, raycast=True),
                          {"type": "SizeLimit", "fields": {"maxSize": [1180, 0]}}],
                [scroll, header, gold, back])
    return obj(name, [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 20}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "CanvasGroup", "fields": {"alpha": 1, "interactable": True, "blocksRaycasts": True}},
        {"type": behavior, "fields": fields},
    ], [
        obj("Background", [stretch(), image(color="#0b0f18f0", raycast=True)]),
        obj("Safe Area", [stretch(), {"type": "SafeArea"}], [panel]),
    ])


# ---------------------------------------------------------------- the upgrade row
def upgrade_row():
    pips = [obj(f"Pip {i}", [rect(size=(20, 20)), image("meta_pip_off")]) for i in range(8)]
    buy = obj("Buy Button", [rect((1, 0), pivot=(1, 0), pos=(-18, 18), size=(210, 70)),
                             image("meta_button_gold", sliced=True, raycast=True), button("buy")], [
        obj("Cost", [stretch(), {"type": "ScalingLabelBehavior", "id": "cost", "fields": {
            "label": {"ref": "cost_amount"}, "icon": {"ref": "cost_coin"}, "aligment": "Center"}}],
            gold_amount("cost", 40, 34, INK_TEXT, "cost_")),
        obj("Upgraded", [stretch(8, 4, 8, 4), text("UPGRADED", 28, STEEL_L, auto_min=16), localized("ui_upgraded")],
            id="upgraded", active=False),
    ])
    return obj("Upgrade Row", [
        rect(size=(450, 196)),
        image("meta_card", sliced=True),
        {"type": "UpgradeItemBehavior", "fields": {
            "rect": {"ref": "row_rect"}, "iconImage": {"ref": "icon"}, "titleLabel": {"ref": "title"},
            "levelLabel": {"ref": "level"}, "upgradeButton": {"ref": "buy"},
            "enabledButtonSprite": "meta_button_gold", "disabledButtonSprite": "meta_button_off",
            "costLabel": {"ref": "cost"}, "upgradedLabel": {"ref": "upgraded"}, "pipsParent": {"ref": "pips"},
            "pipOnSprite": "meta_pip_on", "pipOffSprite": "meta_pip_off"}},
    ], [
        obj("Icon", [rect((0, 1), pivot=(0, 1), pos=(22, -16), size=(124, 124)), image("upgrade_damage", aspect=True)],
            id="icon"),
        obj("Title", [rect((0, 1), pivot=(0, 1), pos=(166, -16), size=(268, 54)),
                      text("Upgrade", 38, GOLD_L, "MiddleLeft", auto_min=20), localized("")], id="title"),
        obj("Level", [rect((0, 1), pivot=(0, 1), pos=(166, -70), size=(268, 34)),
                      text("LEVEL 1", 26, STEEL_L, "MiddleLeft", bold=False, auto_min=16)], id="level"),
        # One pip per rung under the icon, lit for each rung bought.
        obj("Pips", [rect((0, 0), pivot=(0, 0), pos=(20, 18), size=(132, 22)),
                     {"type": "HorizontalLayoutGroup", "fields": {
                         "spacing": 6, "childAlignment": "MiddleCenter", "childControlWidth": False,
                         "childControlHeight": False, "childForceExpandWidth": False,
                         "childForceExpandHeight": False}}], pips, id="pips"),
        buy,
    ], id="row_rect")


# ---------------------------------------------------------------- the character card
def character_card():
    button_row = obj("Action Button", [rect((0, 0), (1, 0), (0.5, 0), (0, 18), (-36, 74)),
                                       image("meta_button_gold", sliced=True, raycast=True), button("action")], [
        obj("Cost", [stretch(), {"type": "ScalingLabelBehavior", "id": "cost", "fields": {
            "label": {"ref": "cost_amount"}, "icon": {"ref": "cost_coin"}, "aligment": "Center"}}],
            gold_amount("cost", 42, 36, INK_TEXT, "cost_")),
        obj("Label", [stretch(10, 6, 10, 4), text("SELECT", 36, INK_TEXT, auto_min=18), localized("ui_select")],
            id="action_label"),
    ])
    stat = lambda name, sprite, y, id: obj(name, [rect((0, 1), pivot=(0, 1), pos=(204, y), size=(230, 40))], [
        obj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(36, 36)), image(sprite, aspect=True)]),
        obj("Value", [rect((0, 0.5), pivot=(0, 0.5), pos=(46, 0), size=(180, 40)),
                      text("0", 32, WHITE, "MiddleLeft")], id=id)])
    return obj("Character Card", [
        rect(size=(450, 330)),
        image("meta_card", sliced=True),
        {"type": "CharacterItemBehavior", "fields": {
            "rect": {"ref": "card_rect"}, "iconImage": {"ref": "portrait"}, "titleLabel": {"ref": "name"},
            "startingAbilityObject": {"ref": "weapon"}, "startingAbilityImage": {"ref": "weapon_icon"},
            "upgradeButton": {"ref": "action"}, "enabledButtonSprite": "meta_button_gold",
            "disabledButtonSprite": "meta_button_off", "selectedButtonSprite": "meta_button_chosen",
            "hpText": {"ref": "hp"}, "damageText": {"ref": "damage"}, "costLabel": {"ref": "cost"},
            "buttonText": {"ref": "action_label"}, "lockedObject": {"ref": "lock"},
            "weaponChoiceObject": {"ref": "weapon_choice"}, "lockedIconColor": "#3a3f55"}},
    ], [
        obj("Glow", [rect((0, 1), pivot=(0, 1), pos=(14, -10), size=(184, 184)), image("meta_portrait_glow")]),
        obj("Portrait", [rect((0, 1), pivot=(0, 1), pos=(26, -14), size=(160, 176)), image("hero_idle_down_0", aspect=True)],
            id="portrait"),
        obj("Lock", [rect((0, 1), pivot=(0.5, 0.5), pos=(106, -112), size=(64, 74)), image("meta_lock", aspect=True)],
            id="lock", active=False),
        obj("Name", [rect((0, 1), pivot=(0, 1), pos=(204, -16), size=(232, 58)),
                     text("Hero", 42, GOLD_L, "MiddleLeft", auto_min=22), localized("")], id="name"),
        stat("HP", "meta_icon_hp", -82, "hp"),
        stat("Damage", "meta_icon_damage", -126, "damage"),
        obj("Weapon", [rect((0, 1), pivot=(0, 1), pos=(204, -172), size=(64, 64)),
                       image("meta_card", sliced=True, ppu=2.0)], [
            obj("Icon", [stretch(6, 6, 6, 6), image("ability_steel_sword", aspect=True)], id="weapon_icon")],
            id="weapon"),
        obj("Weapon Choice", [rect((0, 1), pivot=(0, 1), pos=(204, -172), size=(232, 64))], [
            obj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(56, 56)), image("meta_weapon_choice", aspect=True)]),
            obj("Label", [rect((0, 0.5), pivot=(0, 0.5), pos=(62, 0), size=(170, 56)),
                          text("Any weapon", 26, STEEL_L, "MiddleLeft", bold=False, auto_min=14),
                          localized("ui_weapon_choice")])],
            id="weapon_choice", active=False),
        button_row,
    ], id="card_rect")


# ---------------------------------------------------------------- showcase scenes
def showcase(window_template, window_field):
    """A scene that opens one window at once, with the services it reads, for screenshots."""
    return {"kind": "Scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}]},
        {"name": "Services", "components": [
            {"type": "SaveManager", "fields": {"saveType": "SaveFile", "autoSaveEnabled": False}},
            {"type": "CurrenciesManager", "fields": {"database": "currency/currencies_database.json"}},
            {"type": "UpgradesManager", "fields": {"database": "upgrades/upgrades_database.json"}},
            {"type": "EasingManager"}]},
        {"name": "Localization Manager", "components": [{"type": "LocalizationManager", "fields": {
            "tables": [f"localization/{name}.json" for name in (
                "english", "indonesian", "spanish", "portuguese", "french", "german", "russian", "japanese",
                "chinese_simplified", "korean")],
            "fonts": "ui/fonts.json"}}]},
        # The input service's arrows beside the focused button, as the loading screen has them.
        {"name": "Selection Arrows", "id": "highlights", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 100}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}},
            {"type": "HighlightsParentBehavior", "fields": {
                "buttonSelectionArrowPrefab": {"template": "templates/ui/selection_arrow.json"}}}]},
        {"name": "Input Manager", "components": [
            {"type": "InputManager", "fields": {"highlightsParent": {"ref": "highlights"}}}]},
        {"template": window_template, "id": "window", "active": False},
        {"name": "Opener", "components": [
            {"type": "MenuWindowLinkBehavior", "fields": {window_field: {"ref": "window"}, "openOnStart": True}}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]}


def write_scene(name, scene):
    path = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("upgrades_window.json", window(
        "Upgrades Window", "UpgradesWindowBehavior", "ui_upgrades", "UPGRADES", (450, 196),
        {"database": "upgrades/upgrades_database.json", "itemPrefab": {"template": "templates/ui/upgrade_item.json"}}))
    write("upgrade_item.json", upgrade_row())
    write("characters_window.json", window(
        "Characters Window", "CharactersWindowBehavior", "ui_characters", "CHARACTERS", (450, 330),
        {"database": "player/characters_database.json", "abilitiesDatabase": "abilities/abilities_database.json",
         "itemPrefab": {"template": "templates/ui/character_item.json"}}))
    write("character_item.json", character_card())
    write_scene("upgrades_showcase.json", showcase("templates/ui/upgrades_window.json", "upgradesWindow"))
    write_scene("characters_showcase.json", showcase("templates/ui/characters_window.json", "charactersWindow"))


if __name__ == "__main__":
    main()
