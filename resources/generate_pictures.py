#!/usr/bin/python3
"""Draws the pictures the program holds and lists them in resources.qrc.

Developer tool only: the build uses the committed files under resources/pictures/ and
resources/icons/ (the desktop icon: PNG at the sizes of the hicolor theme, and SVG).
Run with Debian's Python and Pillow (apt-get install python3-pil):

    /usr/bin/python3 resources/generate_pictures.py

The output is the same on every run (fixed random seed, fixed drawing).

The program names a picture by an id ("rack", "lit-力量手套", "weapon-青龙刀") and looks
it up as ":/pictures/<id>.jpg"; the files themselves carry ASCII names so that no tool
on the way has to cope with Chinese file names. The qrc aliases map one to the other.
"""

import math
import os
import random
import re
import sys

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")
ICONS = os.path.join(HERE, "icons")
ICON_SIZES = (16, 32, 48, 64, 128, 256)
QRC = os.path.join(HERE, "resources.qrc")

JPEG_QUALITY = 80
SUPERSAMPLE = 4  # shapes are drawn this much larger, then scaled down for soft edges

RACK_SIZE = (287, 199)
WEAPON_CANVAS = (1268, 627)
LIGHT_SIZE = (27, 27)

# light id (GBK text in the core) -> ASCII file stem
LIGHTS = [
    ("力量手套", "glove"),
    ("灵魂腰带", "belt"),
    ("速度之靴", "boots"),
    ("生命精元", "orb"),
]

# weapon, file stem, picture box, box rectangle in rack pixels (left, top, width, height).
# 鬼手 and 战斗鸡加强版 sit in the group box beside the rack, whose own origin there is (1, 14).
WEAPONS = [
    ("青龙刀", "qinglongdao", "图片框6", (239, 46, 34, 152)),
    ("混天锤", "huntianchui", "图片框7", (182, 39, 57, 42)),
    ("飞刃", "feiren", "图片框8", (202, 8, 32, 30)),
    ("强力叉", "qianglicha", "图片框9", (154, 9, 52, 40)),
    ("无敌山寨球拍", "wudishanzhaiqiupai", "图片框10", (175, 73, 56, 43)),
    ("金牌平底锅", "jinpaipingdiguo", "图片框11", (182, 110, 53, 40)),
    ("战斗鸡加强版", "zhandoujijiaqiangban", "图片框12", (240 - 1, 29 - 14, 26, 31)),
    ("大杀器", "dashaqi", "图片框13", (184, 145, 64, 40)),
    ("赤炎鞭", "chiyanbian", "图片框14", (129, 140, 56, 47)),
    ("鬼手", "guishou", "图片框15", (120 - 1, 123 - 14, 64, 40)),
    ("赤炎剑", "chiyanjian", "图片框16", (139, 8, 16, 103)),
    ("金箍棒", "jingubang", "图片框17", (122, 10, 13, 94)),
    ("海神戟", "haishenji", "图片框18", (87, 11, 32, 96)),
    ("裂痕", "liehen", "图片框19", (82, 112, 46, 78)),
    ("毁灭", "huimie", "图片框20", (12, 121, 70, 72)),
    ("撼天枪", "hantianqiang", "图片框21", (71, 8, 16, 102)),
    ("战神刀", "zhanshendao", "图片框22", (12, 95, 78, 32)),
    ("寒光斧", "hanguangfu", "图片框23", (21, 71, 51, 24)),
    ("宽剑", "kuanjian", "图片框24", (47, 7, 24, 64)),
    ("断骨刃", "duanguren", "图片框25", (27, 7, 18, 47)),
]

# Colours shared by the weapons.
STEEL = (196, 202, 210)
STEEL_DARK = (58, 62, 70)
STEEL_LIGHT = (238, 242, 248)
WOOD = (112, 72, 36)
WOOD_DARK = (62, 38, 18)
GOLD = (232, 186, 44)
GOLD_DARK = (122, 86, 12)
RED = (206, 36, 24)
RED_DARK = (104, 14, 8)
FLAME = (255, 138, 32)


class Pen:
    """Draws in the units of a small box onto a larger transparent layer."""

    def __init__(self, size):
        self.s = SUPERSAMPLE
        self.layer = Image.new("RGBA", (size[0] * self.s, size[1] * self.s), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.layer)

    def _p(self, points):
        return [(x * self.s, y * self.s) for x, y in points]

    def poly(self, points, fill, outline=None, width=1.0):
        self.d.polygon(self._p(points), fill=fill)
        if outline is not None:
            pts = self._p(points)
            self.d.line(pts + [pts[0]], fill=outline, width=round(width * self.s), joint="curve")

    def line(self, points, fill, width):
        self.d.line(self._p(points), fill=fill, width=round(width * self.s), joint="curve")
        r = width * self.s / 2
        for x, y in self._p([points[0], points[-1]]):
            self.d.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def ellipse(self, box, fill, outline=None, width=1.0):
        x0, y0, x1, y1 = box
        self.d.ellipse((x0 * self.s, y0 * self.s, x1 * self.s, y1 * self.s), fill=fill,
                       outline=outline, width=round(width * self.s) if outline else 0)

    def circle(self, cx, cy, r, fill, outline=None, width=1.0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def rect(self, box, fill, outline=None, width=1.0):
        x0, y0, x1, y1 = box
        self.d.rectangle((x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1), fill=fill,
                         outline=outline, width=round(width * self.s) if outline else 0)

    def result(self, size):
        return self.layer.resize(size, Image.LANCZOS)


def shaft(pen, a, b, width, fill, edge):
    pen.line([a, b], edge, width + 1.2)
    pen.line([a, b], fill, width)


def star(cx, cy, r_out, r_in, points, turn=0.0):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = turn + math.pi * k / points - math.pi / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------
# The weapons, each drawn to fill its own picture box (w x h).

def draw_qinglongdao(p, w, h):  # guandao: long shaft, broad curved blade, green dragon mouth
    shaft(p, (17, 56), (17, 149), 4, (120, 30, 24), RED_DARK)
    p.poly([(14, 54), (14, 12), (19, 3), (26, 10), (30, 26), (29, 40), (24, 52), (18, 56)],
           STEEL, STEEL_DARK, 1.2)
    p.line([(16, 50), (16, 14), (19, 7)], STEEL_LIGHT, 1.3)
    p.poly([(12, 50), (23, 50), (25, 55), (21, 60), (13, 60), (10, 55)], (40, 150, 90),
           (16, 70, 40), 1.0)
    p.circle(17.5, 55, 1.6, (230, 210, 60))
    p.poly([(17, 149), (14, 151), (20, 151)], GOLD, GOLD_DARK, 0.8)


def draw_huntianchui(p, w, h):  # war hammer lying on its side
    shaft(p, (2, 21), (38, 21), 4, WOOD, WOOD_DARK)
    p.rect((36, 4, 55, 38), (90, 94, 102), STEEL_DARK, 1.2)
    p.rect((38, 6, 42, 36), (140, 146, 156))
    for y in (9, 20, 31):
        p.rect((35, y, 56, y + 3), GOLD, GOLD_DARK, 0.8)


def draw_feiren(p, w, h):  # four-pointed throwing blade
    p.poly(star(16, 15, 13.5, 4.5, 4, math.pi / 8), STEEL, STEEL_DARK, 1.0)
    p.circle(16, 15, 3.2, (70, 74, 82))
    p.circle(16, 15, 1.6, (150, 110, 60))


def draw_qianglicha(p, w, h):  # heavy fork: shaft and three barbed tines
    shaft(p, (2, 20), (30, 20), 3.5, WOOD, WOOD_DARK)
    p.rect((29, 6, 33, 34), STEEL, STEEL_DARK, 1.0)
    for y in (8, 20, 32):
        p.poly([(32, y - 1.6), (45, y - 1.6), (51, y), (45, y + 1.6), (32, y + 1.6)],
               STEEL, STEEL_DARK, 0.8)


def draw_wudishanzhaiqiupai(p, w, h):  # a knock-off tennis racket, head up right
    shaft(p, (4, 40), (27, 26), 4, (30, 30, 30), (10, 10, 10))
    p.line([(27, 26), (33, 25)], (210, 40, 30), 2.5)
    p.line([(27, 26), (28, 20)], (210, 40, 30), 2.5)
    cx, cy, rx, ry = 39, 15, 14.5, 12
    p.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), (250, 250, 240, 60), (220, 40, 30), 2.6)
    for k in range(-4, 5):
        x = cx + k * 3
        dy = ry * math.sqrt(max(0.0, 1 - (k * 3 / rx) ** 2)) - 1.5
        p.line([(x, cy - dy), (x, cy + dy)], (245, 245, 235), 0.6)
    for k in range(-3, 4):
        y = cy + k * 3
        dx = rx * math.sqrt(max(0.0, 1 - (k * 3 / ry) ** 2)) - 1.5
        p.line([(cx - dx, y), (cx + dx, y)], (245, 245, 235), 0.6)
    p.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), None, (250, 210, 40), 1.0)


def draw_jinpaipingdiguo(p, w, h):  # golden frying pan with a medal star
    shaft(p, (2, 22), (17, 21), 4.5, (40, 36, 34), (10, 10, 10))
    p.circle(34, 20, 17.5, GOLD_DARK)
    p.circle(34, 20, 16, GOLD)
    p.circle(34, 20, 12.5, (196, 150, 30))
    p.poly(star(34, 20, 6.5, 2.8, 5), (255, 236, 120), GOLD_DARK, 0.6)
    p.ellipse((24, 9, 32, 13), (255, 246, 190, 170))


def draw_zhandoujijiaqiangban(p, w, h):  # battle chicken in a helmet
    p.poly([(2, 8), (8, 14), (6, 19), (1, 14)], (60, 50, 44), (30, 24, 20), 0.6)
    p.line([(11, 24), (10, 30)], (240, 150, 30), 1.2)
    p.line([(16, 24), (16, 30)], (240, 150, 30), 1.2)
    p.line([(8, 30), (12, 30)], (240, 150, 30), 1.0)
    p.line([(14, 30), (18, 30)], (240, 150, 30), 1.0)
    p.ellipse((3, 11, 22, 26), (250, 246, 232), (120, 100, 80), 0.8)
    p.poly([(8, 16), (15, 15), (12, 22)], (222, 210, 190))
    p.circle(18, 10, 4.8, (250, 246, 232), (120, 100, 80), 0.8)
    p.poly([(14, 7.5), (18, 3), (22.5, 7.5)], (150, 156, 166), STEEL_DARK, 0.6)
    p.poly([(15, 3.5), (16.5, 0.5), (18, 3), (19.5, 0.5), (21, 3.5)], (220, 30, 30))
    p.poly([(22, 9), (25.5, 10.5), (22, 12)], (250, 190, 30), (170, 110, 10), 0.5)
    p.poly([(20, 13), (22, 13), (21, 16)], (220, 30, 30))
    p.circle(19.5, 9.5, 0.9, (0, 0, 0))


def draw_dashaqi(p, w, h):  # giant cleaver
    shaft(p, (2, 17), (18, 17), 5, WOOD, WOOD_DARK)
    p.circle(5, 17, 1.0, GOLD)
    p.circle(13, 17, 1.0, GOLD)
    p.poly([(18, 4), (56, 4), (62, 10), (62, 33), (24, 37), (18, 30)], (112, 118, 128),
           STEEL_DARK, 1.4)
    p.poly([(24, 34), (62, 30), (62, 33), (24, 37)], STEEL_LIGHT)
    p.circle(52, 12, 3.2, (40, 40, 44))
    p.line([(22, 8), (48, 8)], (150, 156, 166), 1.0)


def draw_chiyanbian(p, w, h):  # red fire whip coiled up from its handle
    pts = []
    for k in range(0, 61):
        t = k / 60
        a = 3.6 * math.pi * t
        r = 18 * (1 - 0.55 * t)
        pts.append((31 + r * math.cos(a + 2.4), 22 + 0.9 * r * math.sin(a + 2.4)))
    p.line([(3, 44), (14, 35)], WOOD_DARK, 4.6)
    p.line([(3, 44), (14, 35)], WOOD, 3.4)
    p.line([(14, 35)] + pts, RED_DARK, 2.8)
    p.line([(14, 35)] + pts, RED, 2.0)
    p.line(pts[20:50], FLAME, 0.8)


def draw_guishou(p, w, h):  # ghost hand reaching right, clawed
    skin, edge = (150, 112, 190), (58, 30, 84)
    p.poly([(2, 16), (14, 13), (14, 27), (2, 25)], (90, 60, 120), edge, 1.0)
    p.ellipse((12, 9, 34, 32), skin, edge, 1.0)
    for y0, y1, length in ((12, 8, 25), (18, 16, 28), (24, 24, 27), (29, 32, 22)):
        p.line([(30, y0), (30 + length * 0.55, y1), (30 + length, y1 + 1)], edge, 4.4)
        p.line([(30, y0), (30 + length * 0.55, y1), (30 + length, y1 + 1)], skin, 3.2)
        tip = 30 + length
        p.poly([(tip, y1 - 0.6), (tip + 6, y1 + 2.4), (tip, y1 + 2.6)], (230, 236, 220),
               (80, 90, 70), 0.5)
    p.line([(20, 11), (24, 4), (30, 2)], edge, 4.2)
    p.line([(20, 11), (24, 4), (30, 2)], skin, 3.0)
    p.poly([(30, 0.6), (36, 1.5), (30, 3.6)], (230, 236, 220), (80, 90, 70), 0.5)
    p.circle(22, 20, 2.4, (120, 255, 160, 200))


def draw_chiyanjian(p, w, h):  # red flame sword, point up
    p.poly([(5, 76), (5, 12), (8, 2), (11, 12), (11, 76)], RED, RED_DARK, 1.0)
    p.poly([(7, 72), (7, 14), (8, 8), (9, 14), (9, 72)], FLAME)
    for y in (22, 38, 54):
        p.poly([(11, y), (14.5, y - 5), (12, y + 4)], FLAME, RED_DARK, 0.5)
        p.poly([(5, y + 8), (1.5, y + 3), (4, y + 12)], FLAME, RED_DARK, 0.5)
    p.rect((1, 76, 15, 80), GOLD, GOLD_DARK, 0.8)
    shaft(p, (8, 81), (8, 95), 3.5, (60, 20, 16), (20, 6, 4))
    p.circle(8, 98, 2.6, GOLD, GOLD_DARK, 0.6)


def draw_jingubang(p, w, h):  # golden-banded staff
    p.rect((4, 2, 9, 92), RED, RED_DARK, 0.8)
    p.rect((5.5, 4, 6.5, 90), (236, 90, 70))
    p.rect((3, 1, 10, 13), GOLD, GOLD_DARK, 0.8)
    p.rect((3, 81, 10, 93), GOLD, GOLD_DARK, 0.8)
    p.rect((5, 2, 6, 12), (255, 236, 140))
    p.rect((5, 82, 6, 92), (255, 236, 140))


def draw_haishenji(p, w, h):  # sea god's halberd: trident head, blue-steel
    steel, edge = (150, 190, 228), (30, 58, 96)
    shaft(p, (16, 26), (16, 94), 3.5, (40, 70, 120), (16, 30, 60))
    p.poly([(6, 24), (26, 24), (24, 28), (8, 28)], GOLD, GOLD_DARK, 0.8)
    p.poly([(14.5, 24), (14.5, 8), (16, 1.5), (17.5, 8), (17.5, 24)], steel, edge, 0.9)
    p.line([(8, 25), (5, 16), (6, 8)], edge, 3.0)
    p.line([(8, 25), (5, 16), (6, 8)], steel, 2.0)
    p.line([(24, 25), (27, 16), (26, 8)], edge, 3.0)
    p.line([(24, 25), (27, 16), (26, 8)], steel, 2.0)
    p.poly([(4.5, 9), (6, 3), (7.5, 9)], steel, edge, 0.6)
    p.poly([(24.5, 9), (26, 3), (27.5, 9)], steel, edge, 0.6)
    p.poly([(11, 28), (21, 28), (16, 34)], (40, 120, 170))


def draw_liehen(p, w, h):  # cracked blade, diagonal, a glowing fissure down its middle
    blade = [(12, 62), (36, 8), (42, 3), (41, 11), (19, 66)]
    p.poly(blade, (92, 84, 110), (34, 26, 48), 1.2)
    crack = [(16, 62), (20, 52), (18, 47), (24, 38), (22, 33), (29, 23), (28, 18), (36, 10)]
    p.line(crack, (255, 80, 40), 1.4)
    p.line(crack, (255, 220, 120), 0.5)
    p.line([(7, 60), (22, 70)], GOLD, 3.0)
    shaft(p, (14, 66), (6, 76), 3.5, (40, 30, 30), (10, 6, 6))


def draw_huimie(p, w, h):  # spiked morning star
    shaft(p, (6, 68), (40, 32), 5, WOOD, WOOD_DARK)
    p.line([(6, 68), (11, 63)], (40, 30, 20), 5.6)
    p.poly(star(49, 22, 21, 10, 10, 0.15), (70, 72, 80), (24, 24, 28), 1.0)
    p.circle(49, 22, 12.5, (96, 100, 110), (24, 24, 28), 1.0)
    p.ellipse((42, 14, 50, 20), (170, 176, 188))
    p.circle(49, 22, 3, (170, 30, 20))


def draw_hantianqiang(p, w, h):  # spear with a red tassel
    shaft(p, (8, 24), (8, 100), 3.2, WOOD, WOOD_DARK)
    p.poly([(8, 1), (12, 12), (10, 22), (6, 22), (4, 12)], STEEL, STEEL_DARK, 1.0)
    p.line([(8, 4), (8, 20)], STEEL_LIGHT, 0.8)
    p.rect((5, 22, 11, 25), GOLD, GOLD_DARK, 0.6)
    p.poly([(6, 25), (10, 25), (14, 36), (8, 33), (2, 36)], (220, 30, 30), RED_DARK, 0.6)


def draw_zhanshendao(p, w, h):  # war god's broad sabre, lying point right
    shaft(p, (2, 16), (18, 16), 4, (60, 30, 20), (20, 8, 4))
    p.circle(2.5, 16, 2.2, GOLD, GOLD_DARK, 0.5)
    p.ellipse((17, 7, 23, 25), GOLD, GOLD_DARK, 0.8)
    p.poly([(22, 10), (60, 9), (76, 3), (72, 13), (60, 22), (22, 22)], STEEL, STEEL_DARK, 1.2)
    p.line([(24, 19), (58, 19), (70, 12)], STEEL_LIGHT, 1.2)
    p.line([(26, 12), (56, 12)], (150, 156, 166), 1.0)


def draw_hanguangfu(p, w, h):  # ice-gleam axe, lying head right
    shaft(p, (2, 12), (46, 12), 3.2, WOOD, WOOD_DARK)
    ice, edge = (190, 226, 250), (40, 90, 140)
    p.poly([(34, 9), (42, 6), (49, 1.5), (50, 22.5), (42, 18), (34, 15)], ice, edge, 1.0)
    p.line([(48, 3.5), (48.5, 20.5)], (250, 255, 255), 1.0)
    p.rect((44, 9.5, 48, 14.5), (120, 130, 140), STEEL_DARK, 0.6)


def draw_kuanjian(p, w, h):  # broadsword, point up
    p.poly([(6, 46), (6, 10), (12, 2), (18, 10), (18, 46)], STEEL, STEEL_DARK, 1.2)
    p.line([(12, 6), (12, 44)], (150, 156, 166), 1.2)
    p.line([(8, 12), (8, 44)], STEEL_LIGHT, 1.0)
    p.rect((2, 45, 22, 49), GOLD, GOLD_DARK, 0.8)
    shaft(p, (12, 50), (12, 58), 3.5, WOOD, WOOD_DARK)
    p.circle(12, 60.5, 2.6, GOLD, GOLD_DARK, 0.6)


def draw_duanguren(p, w, h):  # bone-breaker dagger with a serrated back
    blade = [(6, 31), (6, 8), (9, 1.5), (12, 8)]
    for k in range(6):
        y = 10 + k * 3.6
        blade += [(14, y), (12, y + 1.8)]
    blade += [(12, 31)]
    p.poly(blade, STEEL, STEEL_DARK, 0.9)
    p.line([(8, 8), (8, 29)], STEEL_LIGHT, 0.8)
    p.rect((2, 31, 16, 34), (90, 70, 50), (40, 30, 20), 0.6)
    shaft(p, (9, 35), (9, 42), 3.6, (232, 222, 196), (120, 110, 90))
    p.circle(9, 44, 2.4, (232, 222, 196), (120, 110, 90), 0.6)


# ---------------------------------------------------------------------------------------

def make_rack():
    """Horizontal wooden planks with dark seams, grain, knots and two pegged rails."""
    rnd = random.Random(20091)
    w, h = RACK_SIZE
    img = Image.new("RGB", (w, h))
    px = img.load()
    seams = [0]
    while seams[-1] < h:
        seams.append(seams[-1] + rnd.randint(22, 30))
    for band, (top, bottom) in enumerate(zip(seams, seams[1:])):
        base = (150 + rnd.randint(-14, 14), 98 + rnd.randint(-10, 10), 52 + rnd.randint(-8, 8))
        phase = rnd.uniform(0, 6.28)
        freq = rnd.uniform(0.018, 0.035)
        for y in range(top, min(bottom, h)):
            for x in range(w):
                grain = math.sin((y - top) * 0.9 + 3.0 * math.sin(x * freq + phase))
                shade = 1.0 + 0.07 * grain + rnd.uniform(-0.025, 0.025)
                if y == top or y == top + 1:
                    shade *= 0.55 if y == top else 0.8
                elif y == bottom - 1:
                    shade *= 1.1
                px[x, y] = tuple(max(0, min(255, int(c * shade))) for c in base)
        for _ in range(rnd.randint(0, 2)):
            kx, ky = rnd.randint(10, w - 10), rnd.randint(top + 6, max(top + 6, bottom - 6))
            for y in range(max(0, ky - 4), min(h, ky + 5)):
                for x in range(max(0, kx - 7), min(w, kx + 8)):
                    e = ((x - kx) / 7.0) ** 2 + ((y - ky) / 4.0) ** 2
                    if e < 1.0:
                        k = 0.62 + 0.38 * e
                        px[x, y] = tuple(int(c * k) for c in px[x, y])
    d = ImageDraw.Draw(img)
    for rail in (4, h - 12):
        d.rectangle((0, rail, w - 1, rail + 7), fill=(96, 58, 28))
        d.line((0, rail, w - 1, rail), fill=(140, 92, 50))
        d.line((0, rail + 7, w - 1, rail + 7), fill=(54, 32, 14))
        for x in range(10, w, 36):
            d.ellipse((x - 2, rail + 2, x + 2, rail + 6), fill=(184, 170, 140),
                      outline=(70, 60, 50))
    d.rectangle((0, 0, w - 1, h - 1), outline=(60, 36, 16))
    return img


def make_weapon(rack, stem, box):
    left, top, w, h = box
    pen = Pen((w, h))
    globals()["draw_" + stem](pen, w, h)
    piece = rack.crop((left, top, left + w, top + h)).convert("RGBA")
    piece.alpha_composite(pen.result((w, h)))
    canvas = Image.new("RGB", WEAPON_CANVAS, (255, 255, 255))
    canvas.paste(piece.convert("RGB"), (0, 0))
    return canvas


def light_shape(stem, pen):
    """The outline of each light as polygons and ellipses in 27 x 27 units."""
    if stem == "glove":
        for x in (8, 11.5, 15, 18.5):
            pen.rect((x - 1.6, 4 if x in (11.5, 15) else 5.5, x + 1.6, 14), "F")
            pen.circle(x, 4.5 if x in (11.5, 15) else 6, 1.6, "F")
        pen.poly([(6.4, 12), (20.1, 12), (20.5, 20), (6, 20)], "F")
        pen.line([(7, 17), (3.5, 12.5)], "F", 3.2)
        pen.rect((6, 19.5, 21, 25), "F")
    elif stem == "belt":
        pen.rect((1, 10, 26, 17), "F")
        pen.rect((9, 7, 18, 20), "F")
    elif stem == "boots":
        pen.poly([(8, 3), (16, 3), (16, 14), (23, 16), (24, 21), (8, 21)], "F")
        pen.rect((7, 21, 25, 24), "F")
    else:
        pen.circle(13.5, 13.5, 10.5, "F")


class MaskPen(Pen):
    """A Pen whose every fill is white on black: the shape's coverage."""

    def __init__(self, size):
        self.s = SUPERSAMPLE
        self.layer = Image.new("L", (size[0] * self.s, size[1] * self.s), 0)
        self.d = ImageDraw.Draw(self.layer)

    def poly(self, points, fill, outline=None, width=1.0):
        super().poly(points, 255)

    def line(self, points, fill, width):
        super().line(points, 255, width)

    def ellipse(self, box, fill, outline=None, width=1.0):
        super().ellipse(box, 255)

    def rect(self, box, fill, outline=None, width=1.0):
        super().rect(box, 255)


def make_light(stem, lit):
    palette = {  # (body, edge, detail) when lit
        "glove": ((255, 96, 40), (150, 30, 0), (255, 220, 120)),
        "belt": ((176, 92, 255), (70, 20, 140), (255, 214, 70)),
        "boots": ((60, 228, 96), (0, 110, 30), (220, 255, 160)),
        "orb": ((255, 60, 112), (140, 0, 40), (255, 220, 230)),
    }
    body, edge, detail = palette[stem] if lit else ((104, 104, 108), (62, 62, 66), (132, 132, 136))
    size = LIGHT_SIZE
    mask_pen = MaskPen(size)
    light_shape(stem, mask_pen)
    big_mask = mask_pen.layer
    mask = big_mask.resize(size, Image.LANCZOS)
    inner = big_mask.filter(ImageFilter.MinFilter(2 * SUPERSAMPLE + 1)).resize(size, Image.LANCZOS)

    img = Image.new("RGB", size, (34, 34, 38) if lit else (46, 46, 48))
    if lit:
        glow = Image.new("RGB", size, body)
        halo = mask.filter(ImageFilter.GaussianBlur(2.6)).point(lambda v: min(255, v * 2))
        img.paste(glow, (0, 0), halo)
    img.paste(Image.new("RGB", size, edge), (0, 0), mask)
    img.paste(Image.new("RGB", size, body), (0, 0), inner)

    d = ImageDraw.Draw(img)
    if stem == "belt":
        d.rectangle((11, 9, 15, 17), outline=detail)
        d.line((13, 12, 13, 14), fill=edge)
    elif stem == "orb":
        d.ellipse((8, 7, 13, 11), fill=detail)
    elif stem == "glove":
        d.line((7, 21, 19, 21), fill=detail)
    elif stem == "boots":
        d.line((9, 21, 23, 21), fill=detail)
    return img


def make_hover_skin():
    """Five 21 x 21 button frames side by side, then 18 unused magenta columns."""
    back_top, back_bottom = (242, 239, 222), (250, 249, 239)
    blue, grey = (0, 60, 116), (201, 199, 186)

    def gradient(a, b):
        return lambda row: tuple(round(a[i] + (b[i] - a[i]) * (row - 2) / 16) for i in range(3))

    normal = gradient((255, 255, 255), (214, 208, 197))
    frames = [  # border, face by row 2..18
        (blue, normal),
        (blue, gradient((209, 204, 193), (242, 241, 238))),
        (grey, lambda row: (245, 244, 234)),
        (blue, lambda row: {17: (248, 199, 82), 18: (249, 185, 73)}.get(row) or normal(row)),
        (blue, lambda row: {17: (98, 161, 255), 18: (73, 144, 251)}.get(row) or normal(row)),
    ]

    def mix(a, b, k):
        return tuple(round(a[i] * k + b[i] * (1 - k)) for i in range(3))

    img = Image.new("RGB", (123, 21), (255, 0, 255))
    px = img.load()
    for n, (border, face) in enumerate(frames):
        d = n * 21
        for y in range(21):
            for x in range(21):
                if x == 20 or y == 20:
                    c = back_bottom
                elif x == 0 or y == 0:
                    c = back_top
                elif x in (1, 19) or y in (1, 19):
                    c = border
                else:
                    c = face(y)
                px[d + x, y] = c
        # Soften the corners: the corner pixel leans to the background, its neighbours
        # along the border halfway, and the face's corner pixel a little towards the border.
        for cx, cy, sx, sy in ((1, 1, 1, 1), (19, 1, -1, 1), (1, 19, 1, -1), (19, 19, -1, -1)):
            back = back_top if cy == 1 and cx == 1 else back_bottom if (cx == 19 and cy == 19) \
                else mix(back_top, back_bottom, 0.5)
            px[d + cx, cy] = mix(border, back, 0.25)
            px[d + cx + sx, cy] = mix(border, back, 0.6)
            px[d + cx, cy + sy] = mix(border, back, 0.6)
            inner = px[d + cx + sx, cy + sy]
            px[d + cx + sx, cy + sy] = mix(border, inner, 0.3)
    return img


# ---------------------------------------------------------------------------------------
# The desktop icon: two crossed swords in a golden ring on a red tile. It is one list of
# shapes in 64 x 64 units, drawn by Pillow for the PNG sizes and written out as SVG.

def _turned(points, degrees, centre=(32, 32)):
    a = math.radians(degrees)
    cx, cy = centre
    return [(cx + (x - cx) * math.cos(a) - (y - cy) * math.sin(a),
             cy + (x - cx) * math.sin(a) + (y - cy) * math.cos(a)) for x, y in points]


def icon_shapes():
    """("poly", points, fill, outline, width), ("circle", (cx, cy), r, fill, outline, width)
    or ("tile", (x0, y0, x1, y1), radius, fill, outline, width); None is no paint."""
    shapes = [("tile", (3, 3, 61, 61), 12, (150, 26, 20), RED_DARK, 2),
              ("circle", (32, 32), 19, None, GOLD, 3)]
    for degrees in (-40, 40):
        blade = [(29.6, 40), (29.6, 14), (32, 7.5), (34.4, 14), (34.4, 40)]
        guard = [(24.5, 40), (39.5, 40), (39.5, 43.5), (24.5, 43.5)]
        grip = [(30.4, 43.5), (33.6, 43.5), (33.6, 51.5), (30.4, 51.5)]
        shapes += [("poly", _turned(blade, degrees), STEEL_LIGHT, STEEL_DARK, 1.2),
                   ("poly", _turned(grip, degrees), WOOD, WOOD_DARK, 1),
                   ("poly", _turned(guard, degrees), GOLD, GOLD_DARK, 1),
                   ("circle", _turned([(32, 54)], degrees)[0], 2.8, GOLD, GOLD_DARK, 1)]
    return shapes


def make_icon(size):
    scale = size * SUPERSAMPLE / 64.0
    layer = Image.new("RGBA", (size * SUPERSAMPLE, size * SUPERSAMPLE), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for kind, where, *rest in icon_shapes():
        if kind == "tile":
            radius, fill, outline, width = rest
            d.rounded_rectangle([c * scale for c in where], radius * scale, fill=fill,
                                outline=outline, width=round(width * scale))
        elif kind == "circle":
            r, fill, outline, width = rest
            (cx, cy) = where
            d.ellipse(((cx - r) * scale, (cy - r) * scale, (cx + r) * scale, (cy + r) * scale),
                      fill=fill, outline=outline, width=round(width * scale))
        else:
            fill, outline, width = rest
            pts = [(x * scale, y * scale) for x, y in where]
            d.polygon(pts, fill=fill)
            d.line(pts + [pts[0]], fill=outline, width=round(width * scale), joint="curve")
    return layer.resize((size, size), Image.LANCZOS)


def icon_svg():
    def num(v):
        return ("%.2f" % v).rstrip("0").rstrip(".")

    def paint(fill, outline, width):
        return 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (
            "none" if fill is None else "#%02x%02x%02x" % fill, "#%02x%02x%02x" % outline,
            num(width))

    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" '
             'viewBox="0 0 64 64">']
    for kind, where, *rest in icon_shapes():
        if kind == "tile":
            radius, fill, outline, width = rest
            x0, y0, x1, y1 = where
            lines.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
                num(x0), num(y0), num(x1 - x0), num(y1 - y0), num(radius),
                paint(fill, outline, width)))
        elif kind == "circle":
            r, fill, outline, width = rest
            lines.append('  <circle cx="%s" cy="%s" r="%s" %s/>' % (
                num(where[0]), num(where[1]), num(r), paint(fill, outline, width)))
        else:
            fill, outline, width = rest
            points = " ".join("%s,%s" % (num(x), num(y)) for x, y in where)
            lines.append('  <polygon points="%s" %s/>' % (points, paint(fill, outline, width)))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def write_icons():
    os.makedirs(ICONS, exist_ok=True)
    for size in ICON_SIZES:
        make_icon(size).save(os.path.join(ICONS, "vardel-%d.png" % size), "PNG")
    with open(os.path.join(ICONS, "vardel.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(icon_svg())


def save_jpeg(img, name):
    img.save(os.path.join(OUT, name), "JPEG", quality=JPEG_QUALITY, subsampling=0,
             optimize=True)


QRC_BEGIN = "<!-- pictures: written by generate_pictures.py -->"
QRC_END = "<!-- end of pictures -->"


def write_qrc(entries):
    """Replaces the generated block of resources.qrc, keeping everything else in it."""
    with open(QRC, encoding="utf-8") as f:
        text = f.read()
    lines = [QRC_BEGIN]
    lines += ['  <file alias="pictures/%s">pictures/%s</file>' % (alias, name)
              for alias, name in entries]
    lines.append(QRC_END)
    block = "\n".join(lines)
    pattern = re.compile(re.escape(QRC_BEGIN) + ".*?" + re.escape(QRC_END), re.S)
    if pattern.search(text):
        text = pattern.sub(lambda m: block, text)
    else:
        text = text.replace("</qresource>", block + "\n</qresource>", 1)
    with open(QRC, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []

    rack = make_rack()
    save_jpeg(rack, "rack.jpg")
    entries.append(("rack.jpg", "rack.jpg"))

    for light, stem in LIGHTS:
        for lit in (False, True):
            state = "lit" if lit else "unlit"
            name = "%s-%s.jpg" % (state, stem)
            save_jpeg(make_light(stem, lit), name)
            entries.append(("%s-%s.jpg" % (state, light), name))

    for weapon, stem, _box_name, box in WEAPONS:
        left, top, w, h = box
        assert left >= 0 and top >= 0 and left + w <= RACK_SIZE[0] and top + h <= RACK_SIZE[1]
        name = "weapon-%s.jpg" % stem
        save_jpeg(make_weapon(rack, stem, box), name)
        entries.append(("weapon-%s.jpg" % weapon, name))

    make_hover_skin().save(os.path.join(OUT, "hover-skin.bmp"), "BMP")
    entries.append(("hover-skin.bmp", "hover-skin.bmp"))

    write_qrc(entries)
    write_icons()
    for alias, name in entries:
        print("%-28s %s" % (alias, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
