"""Every enemy kind in one table: its drawing (family and look), its size, and
the numbers of its database entry. make_sprites.py draws the sheets from it,
make_enemy_content.py writes the content (database entries, animator
controllers, the lineup scene).

Numbers, against a hero of 80 to 125 HP walking at 2.2 units a second:
the first minutes' kinds die to a hit or two and are slower than the hero
(bats and rats nearly as fast, but fragile); later kinds have more HP and hit
harder; ogres, the giant, the knight and the stag beetle are big, tough,
slow and stand firm against knockback. Elites (the captain, the prince, the ogre warrior, the giant,
the demon knight) are rarer and drop bigger gems, coins and food.
"""
from .blobs import slime, pod, pumpkin, plant
from .crawlers import beetle, quadruped, hand
from .fliers import bat, jellyfish, wasp, eye, wraith
from .kit import GLOW_RED, GLOW_GREEN, GLOW_CYAN, GLOW_YELLOW, ramp
from .walkers import walker

# Drop kinds by value (the drop database's DropType).
SMALL_GEM, MEDIUM_GEM, BIG_GEM, LARGE_GEM, MAGNET, BOMB, FOOD, COIN, CHEST = 0, 1, 2, 3, 10, 20, 30, 40, 100

# Drop tables by tier; each line is rolled on its own.
DROPS = {
    1: [(SMALL_GEM, 95), (COIN, 2)],
    2: [(SMALL_GEM, 55), (MEDIUM_GEM, 40), (COIN, 4), (FOOD, 0.5)],
    3: [(MEDIUM_GEM, 70), (BIG_GEM, 25), (COIN, 8), (FOOD, 1), (MAGNET, 0.5), (BOMB, 0.5)],
    "elite": [(BIG_GEM, 85), (LARGE_GEM, 35), (COIN, 45), (FOOD, 12), (MAGNET, 4), (BOMB, 4)],
    "giant": [(LARGE_GEM, 100), (BIG_GEM, 60), (COIN, 80), (FOOD, 30), (MAGNET, 8), (CHEST, 6)],
}


def kind(name, draw, look, scale, hp, damage, speed, tier, fly=False, heavy=False, fps=7):
    return {"name": name, "draw": draw, "look": look, "scale": scale, "hp": hp, "damage": damage, "speed": speed,
            "drops": DROPS[tier], "tier": tier, "fly": fly, "heavy": heavy, "fps": fps,
            # Drawn in profile facing left: it also gets a mirrored sheet to face right.
            "profile": draw is quadruped}


def human(cloth, **look):
    base = {"skin": "skin", "cloth": cloth, "hair": "short", "belt": ramp("wood")[0], "pants": ramp("dirt")[0]}
    base.update(look)
    return base


def zombie(skin, cloth, **look):
    base = {"skin": skin, "cloth": cloth, "arms": "reach", "pants": ramp("night")[2], "mouth": "open",
            "eyes": {"glow": GLOW_YELLOW}, "marks": ["torn"]}
    base.update(look)
    return base


def goblin(cloth, **look):
    base = {"skin": "goblin", "head": "goblin", "cloth": cloth, "pants": ramp("goblin")[0], "hand": ramp("goblin")[1],
            "belt": ramp("red")[1], "weapon": "club"}
    base.update(look)
    return base


KINDS = [
    # ---- the first minutes: weak, slow, plenty ----
    kind("Pumpkin", pumpkin, {}, 0.8, 5, 5, 1.0, 1, fps=6),
    kind("Bat", bat, {"ramp": "bat"}, 0.72, 3, 4, 1.8, 1, fly=True, fps=10),
    kind("Slime", slime, {"ramp": "slime"}, 0.8, 6, 5, 0.8, 1, fps=6),
    kind("Plant", plant, {"head": "red"}, 0.95, 8, 6, 0.7, 1, fps=6),
    kind("Jellyfish", jellyfish, {"ramp": "jelly"}, 0.8, 5, 5, 1.0, 1, fly=True, fps=6),
    kind("Bug", beetle, {"ramp": "moss", "spots": ramp("gold")[1]}, 0.6, 4, 4, 1.2, 1, fps=10),
    kind("GreenSlime", slime, {"ramp": "goblin", "crest": "drips"}, 0.75, 5, 5, 0.85, 1, fps=6),
    kind("PlagueRat", quadruped, {"ramp": "ash", "marks": ["sores"], "glow": GLOW_RED}, 0.7, 3, 4, 1.8, 1, fps=10),
    kind("Zombie_1", walker, zombie("rot", "dirt", hair="messy"), 0.95, 8, 6, 0.75, 1, fps=5),
    kind("Human1", walker, human("wood", weapon="pitchfork", hat="straw", face=["beard"]), 0.95, 6, 5, 1.1, 1, fps=8),
    kind("GoblinNo1", walker, goblin("wood"), 0.82, 6, 5, 1.2, 1, fps=8),
    # ---- the middle of a run ----
    kind("Wasp", wasp, {}, 0.65, 6, 6, 1.9, 2, fly=True, fps=12),
    kind("Hand", hand, {"ramp": "pale", "cuff": "gore"}, 0.75, 12, 8, 1.3, 2, fps=10),
    kind("Eye", eye, {"iris": "jelly"}, 0.7, 10, 7, 1.1, 2, fly=True, fps=6),
    kind("FireSlime", slime, {"ramp": "fire", "crest": "flames", "angry": True}, 0.85, 14, 9, 0.9, 2, fps=8),
    kind("PurpleJellyfish", jellyfish, {"ramp": "violet", "spots": ramp("slime")[2]}, 0.85, 14, 8, 1.0, 2, fly=True, fps=6),
    kind("ClothSlime", slime, {"ramp": "stone", "crest": "cloth"}, 0.85, 16, 8, 0.85, 2, fps=6),
    kind("FleshPod1", pod, {"ramp": "flesh", "face": "mouth"}, 0.8, 18, 9, 0.8, 2, fps=6),
    kind("GreenPod", pod, {"ramp": "lime", "face": "seeds", "spikes": True, "leaves": True}, 0.8, 16, 8, 0.8, 2, fps=6),
    kind("MineralSlime", slime, {"ramp": "stone", "crest": "crystals", "size": 1.05}, 0.95, 30, 10, 0.7, 2, fps=5),
    kind("GreenHumanoid", walker, {"skin": "lime", "head": "alien", "cloth": "navy", "pants": ramp("navy")[0],
                                   "belt": ramp("steel")[1]}, 0.9, 18, 9, 1.1, 2, fps=8),
    kind("GoblinNo2", walker, goblin("dirt", weapon="spear", hat="cap", hat_color="red"), 0.84, 10, 6, 1.25, 2, fps=8),
    kind("GoblinNo3", walker, goblin("leaf", weapon="bow", hat="hood", hat_color="leaf", belt=ramp("wood")[0]), 0.82, 10, 7,
         1.2, 2, fps=8),
    kind("GoblinNo4", walker, goblin("stone", weapon="axe", hat="pot", shield="wood", marks=["chain"]), 0.86, 16, 8, 1.1, 2, fps=8),
    kind("GoblinNo5", walker, goblin("plum", weapon="dagger", hat="bandana", hat_color="plum", face=["mask"], hair="mohawk"),
         0.8, 12, 8, 1.5, 2, fps=9),
    kind("Ghoul", walker, {"skin": "drowned", "cloth": "ash", "hunch": 9, "w": 1.1, "arms": "claws", "mouth": "fangs",
                           "eyes": {"glow": GLOW_GREEN}, "marks": ["torn", "ribs"], "pants": ramp("ash")[0], "ears": True},
         1.0, 24, 11, 1.4, 2, fps=9),
    kind("SkeletonNormal", walker, {"skin": "bone", "head": "skull", "cloth": "bone", "marks": ["ribs"], "sleeves": False,
                                    "pants": ramp("bone")[0], "boots": ramp("bone")[0], "bony_legs": True, "weapon": "sword",
                                    "shield": "wood"}, 0.95, 16, 9, 1.1, 2, fps=8),
    kind("UndeadWolf", quadruped, {"ramp": "drowned", "wolf": True, "marks": ["ribs"], "glow": GLOW_CYAN}, 1.0, 20, 10, 1.9, 2,
         fps=10),
    kind("Vampire", walker, {"skin": "pale", "cloth": "night", "cape": ("night", "red"), "hair": "slick", "hair_color": "night",
                             "mouth": "fangs", "eyes": {"glow": GLOW_RED, "angry": True}, "ears": True,
                             "pants": ramp("night")[0], "marks": ["sash"], "sash": "red"}, 1.0, 30, 12, 1.3, 2, fps=8),
    kind("Zombie_2", walker, zombie("drowned", "navy", hair="tufts", face=["stitches"]), 0.95, 12, 7, 0.8, 2, fps=5),
    kind("Zombie_3", walker, zombie("bile", "red", face=["rot"], marks=["torn", "bandage"]), 0.95, 14, 8, 0.75, 2, fps=5),
    kind("Zombie_4", walker, zombie("rot", "leaf", hair="long", hair_color="ash", mouth="stitched"), 0.95, 16, 8, 0.85, 2,
         fps=5),
    kind("Zombie_5", walker, zombie("drowned", "cloth", hat="cap", hat_color="sand", face=["eyepatch"], marks=["apron"]), 0.95,
         18, 9, 0.8, 2, fps=5),
    kind("Zombie_6", walker, zombie("bile", "wood", w=1.2, marks=["torn", "belly"], weapon="cleaver", hair=None), 1.05, 24, 10,
         0.7, 2, fps=5),
    kind("Human2", walker, human("red", weapon="torch", hair="messy"), 0.95, 8, 6, 1.15, 2, fps=8),
    kind("Human3", walker, human("leaf", weapon="axe", hat="hood", hat_color="leaf", face=["beard"], beard=ramp("hair")[1]),
         0.97, 10, 7, 1.1, 2, fps=8),
    kind("Human4", walker, human("navy", weapon="spear", hat="helmet", shield="red"), 0.97, 14, 8, 1.0, 2, fps=8),
    kind("Human5", walker, human("plum", weapon="dagger", hat="bandana", hat_color="red", face=["scar"], marks=["sash"],
                                 sash="gold"), 0.93, 10, 8, 1.45, 2, fps=9),
    kind("Human6", walker, human("sand", weapon="hammer", hair="tufts", w=1.12, marks=["apron"], face=["beard"],
                                 beard=ramp("ash")[1]), 0.98, 16, 9, 0.95, 2, fps=7),
    kind("Human7", walker, human("moss", weapon="bow", hat="hood", hat_color="moss", face=["mask"]), 0.95, 10, 7, 1.2, 2, fps=8),
    # ---- late and dangerous ----
    kind("Human8", walker, human("steel", weapon="sword", hat="helmet", armor="steel", shield="navy", marks=["chain"]), 1.0, 26,
         11, 1.0, 3, fps=8),
    kind("Human9", walker, human("violet", legs="robe", weapon="staff_orb", hat="wizard", hat_color="violet",
                                 face=["beard"], beard=ramp("cloth")[2], orb=ramp("fire")[2]), 0.98, 22, 12, 0.9, 3, fps=6),
    kind("Human10", walker, human("gold", weapon="sack", hair="slick", hair_color="night", marks=["patches"], face=["eyepatch"],
                                  belt=ramp("red")[1]), 0.95, 20, 10, 1.35, 3, fps=9),
    kind("StagBeetle", beetle, {"ramp": "plum", "stag": True}, 1.0, 50, 14, 0.9, 3, heavy=True, fps=9),
    kind("Shade", wraith, {"ramp": "shade", "glow": GLOW_CYAN}, 1.0, 40, 14, 1.3, 3, fly=True, fps=6),
    kind("ShadeJellyfish", jellyfish, {"ramp": "shade", "glow": GLOW_CYAN, "spots": GLOW_CYAN}, 0.95, 40, 14, 1.1, 3, fly=True,
         fps=6),
    kind("ShadeBat", bat, {"ramp": "shade", "glow": GLOW_CYAN}, 0.75, 10, 8, 2.0, 3, fly=True, fps=11),
    kind("ShadeVampire", walker, {"skin": "shade", "cloth": "shade", "cape": ("shade", "violet"), "hair": "slick",
                                  "hair_color": "night", "mouth": "fangs", "eyes": {"glow": GLOW_CYAN, "angry": True},
                                  "ears": True, "pants": ramp("night")[0], "marks": ["sash"],
                                  "sash": "violet"}, 1.05, 60, 16, 1.4, 3, fps=8),
    kind("FleshPod2", pod, {"ramp": "gore", "face": "eye"}, 1.0, 40, 14, 0.8, 3, fps=6),
    kind("GoreBat", bat, {"ramp": "gore", "gore": True, "size": 1.1, "glow": GLOW_YELLOW}, 0.95, 35, 14, 2.0, 3, fly=True,
         fps=10),
    kind("GoblinShaman", walker, goblin("plum", legs="robe", weapon="staff_skull", hat="feathers", marks=["skulls"],
                                        face=["paint"]), 0.9, 40, 12, 1.0, 3, fps=7),
    kind("Necromancer", walker, {"skin": "pale", "cloth": "night", "legs": "robe", "hat": "tallhood", "hat_color": "plum",
                                 "weapon": "staff_skull", "eyes": {"glow": GLOW_GREEN}, "marks": ["skulls"],
                                 "cape": ("plum", "night")}, 1.05, 60, 15, 0.9, 3, fps=6),
    kind("JesterRange", walker, {"skin": "skin", "cloth": "red", "hat": "jester", "hat_a": "red", "hat_b": "violet",
                                 "marks": ["diamonds"], "pattern": "violet", "weapon": "cards", "mouth": "grin",
                                 "face": ["paint"], "pants": ramp("violet")[1], "boots": ramp("red")[0]}, 1.0, 50, 14, 1.2, 3,
         fps=9),
    kind("OgreGrunt", walker, {"skin": "ogre", "head": "ogre", "cloth": "dirt", "w": 1.3, "marks": ["belly"], "weapon": "bigclub",
                               "pants": ramp("wood")[0], "belt": ramp("wood")[0]}, 1.45, 120, 20, 0.7, 3, heavy=True, fps=5),
    # ---- elites ----
    kind("GoblinCaptain", walker, goblin("red", weapon="sword", hat="captain", armor="steel", shield="gold",
                                         cape=("red", "gold")), 1.0, 80, 16, 1.15, "elite", fps=8),
    kind("SkeletonPrince", walker, {"skin": "bone", "head": "skull", "cloth": "violet", "hat": "crown", "cape": ("violet", "gold"),
                                    "marks": ["ribs", "sash"], "sash": "gold", "sleeves": False, "pants": ramp("bone")[0],
                                    "boots": ramp("bone")[0], "bony_legs": True, "weapon": "greatsword",
                                    "eyes": {"glow": GLOW_CYAN}}, 1.1, 90, 18, 1.1, "elite", fps=8),
    kind("OgreWarior", walker, {"skin": "ogre", "head": "ogre", "cloth": "red", "w": 1.32, "armor": "steel", "hat": "helmet",
                                "weapon": "axe", "shield": "wood", "pants": ramp("wood")[0], "belt": ramp("gold")[1]}, 1.6,
         200, 25, 0.7, "elite", heavy=True, fps=5),
    kind("DemonKnight", walker, {"skin": "gore", "cloth": "ash", "armor": "ash", "hat": "hornhelm", "w": 1.15,
                                 "cape": ("gore", "night"), "weapon": "greatsword", "pants": ramp("ash")[0],
                                 "boots": ramp("night")[0], "hand": ramp("ash")[1]}, 1.4, 160, 25, 0.9, "elite", heavy=True,
         fps=7),
    kind("ZombieGiant", walker, zombie("rot", "dirt", w=1.35, marks=["torn", "belly", "bandage"], hair="tufts",
                                       face=["stitches"], weapon=None), 1.9, 300, 30, 0.55, "giant", heavy=True, fps=4),
]
