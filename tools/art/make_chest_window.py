#!/usr/bin/env python3
"""Writes the chest window's template (content/templates/ui/chest_window.json)
and its reel icon (chest_icon.json) from one layout, so the five reel lines
stay alike and the window's ids and references stay in step. The art it
names is drawn by make_chest_art.py.  Run:  python3 tools/art/make_chest_window.py

The window is laid out for a 1920 x 1080 reference canvas matched half by
width and half by height, so it fits 1280 x 720 and 720 x 1280 alike; it is
720 x 1000 units, the ribbon and the take button reaching over its edges.
"""
import json
import os

UI = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates", "ui")


def rect(pos=(0,0), size=(100,100), amin=(0.5,0.5), amax=(0.5,0.5), pivot=(0.5,0.5)):
    return {"type":"RectTransform","fields":{"anchorMin":list(amin),"anchorMax":list(amax),"pivot":list(pivot),
            "anchoredPosition":list(pos),"sizeDelta":list(size)}}
def stretch(inset=0):
    return rect((0,0),(-2*inset,-2*inset),(0,0),(1,1))
def image(sprite=None, color=None, sliced=False, raycast=False, aspect=False):
    f={"raycastTarget":raycast}
    if sprite: f["sprite"]=sprite
    if color: f["color"]=color
    if sliced: f["type"]="Sliced"
    if aspect: f["preserveAspect"]=True
    return {"type":"Image","fields":f}
def text(t, size, color, align="MiddleCenter", font="ui_bold", id=None):
    c={"type":"Text","fields":{"text":t,"font":font,"fontSize":size,"alignment":align,"color":color,"raycastTarget":False}}
    if id: c["id"]=id
    return c
def fit(component, smallest):
    """A text that shrinks to fit its rect (long names in some languages)."""
    f = component["fields"]
    f.update({"autoSize": True, "fontSizeMin": smallest, "fontSizeMax": f["fontSize"]})
    return component
def obj(name, comps, children=None, id=None, active=True):
    o={"name":name}
    if id: o["id"]=id
    if not active: o["active"]=False
    o["components"]=comps
    if children: o["children"]=children
    return o

LINE_Y=[10,-88,-186,-284,-382]
lines=[]
for i,y in enumerate(LINE_Y):
    lines.append(obj(f"Line {i}", [
        dict(rect((0,y),(600,88)), id=f"line{i}rect"),
        dict(image("chest_slot","#ffffff",sliced=True), id=f"line{i}image"),
        {"type":"RectMask"},
        {"type":"ChestLineBehavior","id":f"line{i}","fields":{
            "lineRect":{"ref":f"line{i}rect"},"lineImage":{"ref":f"line{i}image"},
            "abilityPreview":{"ref":f"line{i}preview"},"sparkObject":{"ref":f"line{i}spark"},
            "lineStartPosition":[-340,0],"lineEndPositon":[340,0],
            "abilitiesSpacing":110,"abilitiesSpeed":1500,
            "abilityImagePrefab":{"template":"templates/ui/chest_icon.json"}}}],
        [obj("Reel",[stretch(9),image("chest_reel","#ffffff",sliced=True)]),
         obj("Preview",[stretch(), {"type":"ChestAbilityBehavior","id":f"line{i}preview","fields":{
             "abilityIcon":{"ref":f"line{i}icon"},"abilityDescription":{"ref":f"line{i}name"}}}],
             [obj("Icon",[rect((-236,0),(64,64)), dict(image("ability_fireball",aspect=True),id=f"line{i}icon")]),
              obj("Name",[rect((50,0),(440,70)), dict(fit(text("",36,"#fff4d6","MiddleLeft"),22),id=f"line{i}name")])],
             active=False),
         obj("Spark",[rect((-236,0),(150,150)),image("chest_spark","#ffffff")], id=f"line{i}spark", active=False)],
        active=False))

window=obj("Window",[dict(rect((0,-1700),(720,1000)),id="windowRect")],[
    obj("Panel",[stretch(),image("chest_panel","#ffffff",sliced=True,raycast=True)]),
    obj("Rays",[rect((0,282),(470,470)),image("chest_rays","#ffffffcc")]),
    obj("Chest",[rect((0,250),(250,250)),image("chest_idle_0","#ffffff",aspect=True),
        {"type":"Animator","id":"chestAnimator","fields":{"controller":"animation/chest.json","unscaledTime":True}}]),
    obj("Coins Particle",[rect((0,300),(40,40)),
        {"type":"UIParticleSystem","id":"coinsSystem","fields":{"sprite":"chest_coin","playOnAwake":False,"loop":True,
         "duration":1.0,"maxParticles":160,"emissionRate":34,"lifetime":[0.9,1.3],"speed":[520,880],
         "size":[28,40],"endSize":0.85,"direction":90,"spread":80,"radius":40,"gravity":[0,-1500],
         "startColor":"#ffffff","endColor":"#ffffff00","raycastTarget":False}},
        {"type":"ChestCoinsParticleBehavior","id":"coinsParticle","fields":{"particle":{"ref":"coinsSystem"}}}],
        active=False),
    obj("Ribbon",[rect((0,486),(460,96)),image("chest_ribbon","#ffffff",sliced=True)],
        [obj("Title",[rect((0,8),(400,70)),fit(text("TREASURE!",46,"#fff4d6"),28),
                      {"type":"LocalizedText","fields":{"key":"ui_chest_title","useFontPerLanguage":True}}])]),
    obj("Coins",[rect((0,96),(400,90)),
        {"type":"ScalingLabelBehavior","id":"coinsLabel","fields":{"label":{"ref":"coinsText"},"icon":{"ref":"coinsIcon"},"aligment":"Center"}}],
        [obj("Coin Icon",[rect((-40,0),(56,56)),dict(image("chest_coin","#ffffff"),id="coinsIcon")]),
         obj("Amount",[rect((30,0),(60,90)),dict(text("0",58,"#ffe08a"),id="coinsText")])]),
    obj("Lines",[stretch()],lines),
    obj("Take",[rect((0,-462),(320,104)),image("chest_button","#ffffff",sliced=True,raycast=True),
        {"type":"Button","id":"takeButton","fields":{"interactable":False}},
        {"type":"CanvasGroup","id":"takeGroup","fields":{"alpha":0}}],
        [obj("Label",[rect((0,6),(280,80)),fit(text("TAKE",46,"#1b1726"),28),{"type":"LocalizedText","fields":{"key":"ui_chest_take","useFontPerLanguage":True}}])],
        active=False),
])
root=obj("Chest Window",[{"type":"RectTransform"},
    {"type":"Canvas","fields":{"renderMode":"ScreenSpaceOverlay","sortingOrder":30}},
    {"type":"CanvasScaler","fields":{"uiScaleMode":"ScaleWithScreenSize","referenceResolution":[1920,1080],"matchWidthOrHeight":0.5}},
    {"type":"ChestWindowBehavior","fields":{
        "windowRect":{"ref":"windowRect"},"chestAnimator":{"ref":"chestAnimator"},"coinsParticle":{"ref":"coinsParticle"},
        "coinsLabel":{"ref":"coinsLabel"},"openedPosition":[0,0],"closedPosition":[0,-1700],
        "lines":[{"ref":f"line{i}"} for i in range(5)],
        "backgroundButton":{"ref":"backgroundButton"},"takeButton":{"ref":"takeButton"},"takeButtonCanvasGroup":{"ref":"takeGroup"},
        "baseRewardAmount":100,"tierRewardAmount":50,"randomRewardAmount":50,
        "linesAnimationDuration":5,"abilityAppearDelay":0.5,
        "colorsTier1":["#8fb7d9","#8fb7d9","#8fb7d9","#8fb7d9","#8fb7d9"],
        "colorsTier2":["#8fb7d9","#9fd68a","#8fb7d9","#9fd68a","#8fb7d9"],
        "colorsTier3":["#ffd66e","#f59a6a","#c99af0","#6ad0f5","#9fe08a"],
        "pitchTier1":[1.0,1.0,1.0,1.0,1.0],
        "pitchTier2":[1.0,1.12,1.26,1.26,1.26],
        "pitchTier3":[1.0,1.12,1.26,1.34,1.5]}}],
    [obj("Background",[stretch(),image(None,"#07080dcc",raycast=True),
        {"type":"Button","id":"backgroundButton","fields":{"transition":"None"}}], active=False),
     window])
def save(name, template):
    with open(os.path.join(UI, name), "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


save("chest_window.json", {"kind": "Template", "object": root})
icon={"kind":"Template","object":obj("Chest Icon",[rect((0,0),(64,64)),image("ability_fireball","#ffffff",aspect=True)])}
save("chest_icon.json", icon)
