# The title and instructions screens: opaque, painted at window size (1024 x 768) and
# stretched into 1024 x 1024 textures that the game squeezes back over the window.
# Their cells are drawn with the game's own sprite pictures, read from the images folder.
import math
import os
import re

import numpy as np
from PIL import Image, ImageDraw

import compositor as C
from paint import (SCALE, Canvas, blur, font, grid, rounded_rect_distance, smooth_noise, smoothstep,
                   soft_disc, stretch_screen, text_mask, zeros)
import layout as L
from scenery import H, W, background, metal_rim, ridges, target_symbol

ZOOM = 14.0  # pixels per world unit for the cells on the screens: larger than in the game


def sprite_textures():
    images = os.environ.get("PLASMORIA_IMAGES",
                            os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
    names = ["selector", "cell_membrane", "cytoplasm", "organelle", "glow", "bubble"]
    return {n: C.load_texture(os.path.join(images, n + ".png")) for n in names}


def at(px, py, zoom=ZOOM):
    """World point that a zoomed view puts at window pixel (px, py)."""
    return px / zoom, -py / zoom


def deep_water(seed):
    """The screens' backdrop: deep water lit from above, with shafts of light and a
    drifting web of caustics."""
    x, y = grid(W, H)
    t = (y / H)[..., None]
    top = np.array([0.10, 0.30, 0.38])
    bottom = np.array([0.015, 0.06, 0.10])
    rgb = top * (1 - t) ** 1.2 + bottom * (1 - (1 - t) ** 1.2)
    rays = zeros(W, H)
    rng = np.random.default_rng(seed)
    for _ in range(7):
        x0, width, strength = rng.uniform(-100, 1100), rng.uniform(30, 110), rng.uniform(0.4, 1.0)
        axis = x - (x0 + (y * 0.35))
        rays += strength * soft_disc(np.abs(axis), width * 0.5, width)
    rays *= (1 - y / H) ** 1.5
    rgb = rgb + np.array([0.20, 0.35, 0.36]) * (rays * 0.22)[..., None]
    web = ridges(seed + 1, 60.0, 6.0) * (1 - y / H) ** 2
    rgb = rgb + np.array([0.25, 0.40, 0.40]) * (web * 0.22)[..., None]
    rgb = rgb * (1.0 + 0.05 * smooth_noise(H, W, seed=seed + 2, feature=80.0)[..., None])
    vignette = smoothstep(0.45, 1.05, np.hypot((x - W / 2) / (W / 2), (y - H / 2) / (H / 2)))
    rgb = rgb * (1 - 0.45 * vignette)[..., None]
    c = Canvas(W, H)
    c.rgb = np.clip(rgb, 0, 1)
    c.alpha[:] = 1.0
    # Motes: small pale specks drifting in the dark water.
    for _ in range(90):
        cx, cy, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.8, 2.4)
        c.over(np.array([0.70, 0.88, 0.88]), soft_disc(np.hypot(x - cx, y - cy), r, 1.5) * rng.uniform(0.08, 0.3))
    return c


def glow_text(c, items, colour, halo_colour, halo_sigma, halo_strength, shadow=True):
    mask = text_mask(W, H, items)
    if shadow:
        c.over(np.zeros(3), np.clip(blur(np.roll(mask, (4 * SCALE, 3 * SCALE), (0, 1)), 3.0) * 1.4, 0, 1) * 0.6)
    if halo_strength > 0:
        c.over(np.array(halo_colour), np.clip(blur(mask, halo_sigma) * halo_strength, 0, 1))
    c.over(np.array(colour), mask)


def lens_scene(frame, tex, cx, cy, radius, seed, count=7, spacing=100.0):
    """Cells spread over a bright lens (a window circle), drawn into `frame`."""
    rng = np.random.default_rng(seed)
    palette = [(0.95, 0.45, 0.55), (0.30, 0.75, 0.95), (0.55, 0.90, 0.35), (1.0, 0.85, 0.25),
               (0.65, 0.45, 0.95), (0.20, 0.85, 0.75), (1.0, 0.6, 0.25)]
    spots = []
    while len(spots) < count:
        ang = rng.uniform(0, 2 * math.pi)
        dist = math.sqrt(rng.uniform(0.0, 1.0)) * radius * 0.80
        px, py = cx + math.cos(ang) * dist, cy + math.sin(ang) * dist
        if all(math.hypot(px - qx, py - qy) > spacing for qx, qy in spots):
            spots.append((px, py))
    cells = []
    for i, (px, py) in enumerate(spots):
        wx, wy = at(px, py)
        organelles = [(rng.uniform(0, 0.5), rng.uniform(0, 0.5), rng.uniform(0, 360))
                      for _ in range(int(rng.integers(1, 4)))]
        cells.append(C.Cell(wx, wy, rng.uniform(0, 360), rng.uniform(0.75, 0.9),
                            palette[i % len(palette)], rng.uniform(0.85, 1.45), organelles))
    cells[2].mark = "A"
    cells[5].mark = "B"
    for cell in cells:
        C.draw_cell(frame, tex, cell, stencil="inside")
    return cells


def title_screen(prompt_text="Click to begin"):
    tex = sprite_textures()
    c = deep_water(seed=601)
    x, y = grid(W, H)
    lx, ly, lr = 512.0, 452.0, 212.0
    d = np.hypot(x - lx, y - ly)
    # The lens: the play field's own bright backdrop, seen through a round window.
    field = background()
    inside = soft_disc(d, lr, 1.5)
    c.over(field.rgb, inside)
    frame = C.Frame(view=C.zoomed_view(ZOOM), mask=d < lr + 1.0)
    frame.rgb = c.rgb.copy()
    bubble_rng = np.random.default_rng(603)
    for _ in range(3):
        bx, by = lx + bubble_rng.uniform(-170, 170), ly + bubble_rng.uniform(-150, 150)
        wx, wy = at(bx, by)
        frame.draw(tex["bubble"], C.Matrix().translate(wx, wy).scale(5, 5), (0, 0, 0, 0.35), "inside")
    lens_scene(frame, tex, lx, ly, lr, seed=602)
    c.rgb = frame.rgb
    vignette = smoothstep(0.78 * lr, lr, d) ** 1.6
    c.over(np.array([0.02, 0.10, 0.12]), vignette * inside * 0.45)
    off = np.hypot(x - (lx + 16.0), y - (ly + 18.0))
    crescent = soft_disc(d, lr * 0.96, 18.0) * (1.0 - soft_disc(off, lr * 0.96, 40.0))
    c.over(np.ones(3), crescent * inside * 0.22)
    shadow = soft_disc(np.hypot(x - lx - 6, y - ly - 10), lr + 22, 30.0) * (1 - inside)
    c.over(np.zeros(3), shadow * 0.55)
    metal_rim(c, x, y, lx, ly, lr - 4.0, lr + 20.0)

    title_font = font("DejaVuSerif-Bold.ttf", 112)
    glow_text(c, [((W / 2, 108), "Plasmoria", title_font, "mm")],
              (0.90, 0.98, 0.96), (0.35, 0.85, 0.85), 14.0, 1.6)
    sub = font("DejaVuSerif.ttf", 24)
    glow_text(c, [((W / 2, 184), "breed the cells of the stream", sub, "mm")],
              (0.70, 0.88, 0.88), (0.3, 0.7, 0.7), 6.0, 0.0)
    prompt = font("DejaVuSans-Bold.ttf", 24)
    glow_text(c, [((W / 2, 716), prompt_text, prompt, "mm")],
              (1.0, 0.92, 0.55), (1.0, 0.75, 0.2), 7.0, 0.9)
    return c


# ---------------------------------------------------------------- instructions

RULES = [
    ("select", "Cells drift with the stream from right to left. Point at\n"
               "one to select it: a spinning ring marks it."),
    ("drag", "Hold the left button on a cell to drag it, or click it to carry it with\n"
             "no button held; click again to put it down. Grown neighbours breed."),
    ("child", "A child mixes its parents' colour, shape and organelles, each\n"
              "with a little variation. A parent fades after its second child."),
    ("glows", "A newcomer glowing yellow, {ring} beside it, is close to the upper target;\n"
              "one glowing red, {cross}, to the lower: at least 3 of its 5 traits are near."),
    # A refused cell starts to die but still counts as grown for a moment, so its
    # partner tries back and is refused too (sim/cell_mating.cpp).
    ("never", "A red-glowing cell and an unglowing cell never breed: the one that tries\n"
              "dies, and its partner, trying back as it fades, usually dies too."),
    ("aside", "Hold a glowing cell aside, away from the stream, until another of the\n"
              "same glow arrives, then bring them together."),
    ("likeness", "While you point at a cell, the plaque between the targets shows\n"
                 "its likeness to each: a filled mark for every trait that is near."),
    ("bred", "A child counts only if you bred it: a parent was in your drag or\n"
             "was let go within 2 s. It sparkles and counts under BRED."),
    ("goal", "Breed a child like each specimen in the glass case: the game\n"
             "says \"Both species bred in M:SS\". Play goes on after that."),
]
# Every key of the game, in three centred lines under the rules; [X] is a key cap.
KEYS = [
    "[Tab] selects a cell    [Enter] picks it up, puts it down    arrows carry it",
    "[P] or [Space] pause    [M] mute    [F11] full screen    [N] new stream",
    "[L] lab notebook, [S] keeps its page    [F1] or [?] the keys    [Esc] quit",
]
# The web page's screens for a finger, which have no keyboard: no hover, no keys, and the
# page's buttons in place of Escape. They keep their own wording, sharing the mouse
# screen's where nothing differs.
_MOUSE_WORDING = dict(RULES)
TOUCH_RULES = [
    ("select", "Cells drift with the stream from right to left. Tap\n"
               "one to select it: a spinning ring marks it."),
    ("drag", "Hold a finger on a cell to drag it, or tap it to carry it and tap\n"
             "again to put it down. Two grown cells next to each other breed."),
    ("child", _MOUSE_WORDING["child"]),
    ("glows", _MOUSE_WORDING["glows"]),
    ("never", _MOUSE_WORDING["never"]),
    ("aside", "Hold a glowing cell aside with a finger, away from the stream, until\n"
              "another of the same glow arrives, then bring them together."),
    ("likeness", "While a cell is selected, the plaque between the targets\n"
                 "shows its likeness to each: a filled mark for every near trait."),
    ("bred", _MOUSE_WORDING["bred"]),
    ("goal", _MOUSE_WORDING["goal"]),
]
SYMBOL_SLOTS = {"{ring}": "ring", "{cross}": "cross"}

ICON_X = 150.0
ICON_ZOOM = 5.5  # the pictures beside the rules show cells about half their size in play


def rule_icon(frame, tex, kind, cy, touch=False):
    """A small scene for one rule, centred at (ICON_X, cy) in window pixels."""
    def cell(px, py, rgb, shape=1.1, heading=20.0, scale=1.0, mark=None, organelles=2, seed=0):
        rng = np.random.default_rng(700 + seed)
        wx, wy = at(px, py, ICON_ZOOM)
        orgs = [(rng.uniform(0.05, 0.45), rng.uniform(0.05, 0.45), rng.uniform(0, 360))
                for _ in range(organelles)]
        return C.Cell(wx, wy, heading, scale, rgb, shape, orgs, mark)

    blue, pink, green = (0.35, 0.70, 0.95), (0.95, 0.50, 0.65), (0.60, 0.85, 0.40)
    small = 0.9
    if kind == "select":
        k = cell(ICON_X, cy, blue, scale=small, seed=1)
        C.draw_cell(frame, tex, k)
        C.draw_selector(frame, tex, k, 11.0, 20.0)
        return []
    if kind == "drag":
        a = cell(ICON_X - 34, cy, blue, scale=small, seed=2)
        b = cell(ICON_X + 30, cy, pink, heading=-30, scale=small, seed=3)
        for k in (a, b):
            C.draw_cell(frame, tex, k)
        hand = ("finger", ICON_X - 34, cy + 2) if touch else ("pointer", ICON_X - 38, cy - 4)
        return [("arrow", ICON_X - 14, ICON_X + 8, cy), hand]
    if kind == "child":
        a = cell(ICON_X - 40, cy - 5, blue, shape=0.9, scale=small, seed=4, organelles=1)
        b = cell(ICON_X + 40, cy - 4, pink, shape=1.3, heading=-20, scale=small, seed=5, organelles=3)
        k = cell(ICON_X, cy + 9, (0.65, 0.60, 0.80), shape=1.1, heading=5, scale=small * 0.8,
                 seed=6, organelles=2)
        for z in (a, b, k):
            C.draw_cell(frame, tex, z)
        return []
    if kind == "fade":
        for i, s in enumerate((small, small * 0.6, small * 0.3)):
            C.draw_cell(frame, tex, cell(ICON_X - 40 + i * 38, cy, green, scale=s, seed=7))
        return []
    if kind == "glows":
        C.draw_cell(frame, tex, cell(ICON_X - 32, cy + 2, green, scale=small, mark="A", seed=8))
        C.draw_cell(frame, tex, cell(ICON_X + 34, cy + 2, pink, scale=small, mark="B", seed=9))
        return [("beside", ICON_X - 13, cy - 16, "ring"), ("beside", ICON_X + 53, cy - 16, "cross")]
    if kind == "aside":
        # One glowing cell held still out of the stream; another of its glow comes to it.
        held = cell(ICON_X - 36, cy + 2, green, scale=small, mark="A", seed=16)
        coming = cell(ICON_X + 36, cy + 2, (0.45, 0.80, 0.55), heading=-25, scale=small, mark="A", seed=17)
        for k in (held, coming):
            C.draw_cell(frame, tex, k)
        hand = ("finger", ICON_X - 36, cy + 4) if touch else ("pointer", ICON_X - 40, cy - 2)
        return [("arrow", ICON_X + 12, ICON_X - 10, cy + 2), hand,
                ("beside", ICON_X - 17, cy - 16, "ring"), ("beside", ICON_X + 55, cy - 16, "ring")]
    if kind == "never":
        C.draw_cell(frame, tex, cell(ICON_X - 34, cy, pink, scale=small, mark="B", seed=10))
        C.draw_cell(frame, tex, cell(ICON_X + 34, cy, blue, scale=small, seed=11))
        return [("cross", ICON_X, cy), ("beside", ICON_X - 15, cy - 19, "cross")]
    if kind == "likeness":
        return [("likeness", ICON_X, cy)]
    if kind == "bred":
        C.draw_cell(frame, tex, cell(ICON_X - 6, cy + 2, (0.95, 0.30, 0.30), shape=1.3, scale=small, seed=15,
                                     organelles=3))
        return [("sparkle", ICON_X - 6, cy + 2)]
    if kind == "goal":
        return [("finish", ICON_X, cy)]
    raise ValueError(kind)


def polygon_mask(points, supersample=4):
    """Coverage (0..1) of a filled polygon given in window pixels, antialiased."""
    k = supersample * SCALE
    layer = Image.new("L", (W * k, H * k), 0)
    ImageDraw.Draw(layer).polygon([(u * k, v * k) for u, v in points], fill=255)
    layer = layer.resize((W * SCALE, H * SCALE), Image.BOX)
    return np.asarray(layer, dtype=np.float64) / 255.0


def draw_marks(c, marks):
    x, y = grid(W, H)
    for mark in marks:
        if mark[0] == "arrow":
            _, xa, xb, yy = mark
            lo, hi = min(xa, xb), max(xa, xb)
            shaft = soft_disc(np.abs(y - yy), 1.6, 1.2) * (x > lo) * (x < hi)
            head_x = xb
            direction = 1.0 if xb > xa else -1.0
            along = (x - head_x) * direction
            head = soft_disc(np.maximum(np.abs(y - yy) - (-along) * 0.6, along), 0.0, 1.5) * (along > -9)
            c.over(np.array([0.95, 0.92, 0.70]), np.clip(shaft + head, 0, 1))
        elif mark[0] == "cross":
            _, cx, cy = mark
            u, v = x - cx, y - cy
            arm = np.minimum(np.abs(u - v), np.abs(u + v)) / math.sqrt(2)
            shape = soft_disc(arm, 2.2, 1.4) * (np.maximum(np.abs(u), np.abs(v)) < 11)
            c.over(np.array([1.0, 0.35, 0.3]), shape)
        elif mark[0] == "likeness":
            # A small copy of the plaque: a row of marks for each target, some filled.
            _, cx, cy = mark
            plate = soft_disc(rounded_rect_distance(x, y, cx - 60, cy - 25, cx + 60, cy + 25, 6.0), 0.0, 1.2)
            c.over(np.array([0.075, 0.10, 0.12]), plate)
            for row, (kind, colour, filled) in enumerate(((("ring"), L.YELLOW, (1, 1, 0, 1, 0)),
                                                          (("cross"), L.RED, (1, 0, 0, 0, 1)))):
                yy = cy - 9 + row * 18
                c.over(np.array(colour), target_symbol(x, y, cx - 44, yy, kind, 6.0, 2.0))
                for i, full in enumerate(filled):
                    xx = cx - 24 + i * 19
                    box = np.maximum(np.abs(x - xx), np.abs(y - yy))
                    shape = soft_disc(box, 5.5, 1.0) if full else soft_disc(np.abs(box - 4.7), 0.9, 1.0)
                    c.over(np.array(colour), shape)
        elif mark[0] == "beside":
            # A glowing newcomer's symbol at its edge, dark-edged as the game draws it.
            _, cx, cy, kind = mark
            colour = L.YELLOW if kind == "ring" else L.RED
            c.over(np.zeros(3), target_symbol(x, y, cx, cy, kind, 8.5, 5.5) * 0.75)
            c.over(np.array(colour), target_symbol(x, y, cx, cy, kind, 7.0, 2.6))
        elif mark[0] == "pointer":
            # The mouse pointer holding the cell: a white arrow with a dark edge.
            _, tx, ty = mark
            tip = [(0, 0), (0, 21), (5, 16), (9, 25), (13, 23), (9, 15), (16, 15)]
            shape = polygon_mask([(tx + u, ty + v) for u, v in tip])
            c.over(np.zeros(3), np.clip(blur(shape, 1.2) * 2.5, 0, 1) * 0.8)
            c.over(np.ones(3), polygon_mask([(tx + u * 0.82 + 1.2, ty + v * 0.82 + 2.6) for u, v in tip]))
        elif mark[0] == "finger":
            # A fingertip pressing on the cell: a pale round print with a dark rim.
            _, cx, cy = mark
            d = np.hypot((x - cx) / 1.15, y - cy)
            c.over(np.zeros(3), np.clip(blur(soft_disc(d, 12.0, 1.0), 1.5) * 1.6, 0, 1) * 0.55)
            c.over(np.array([0.98, 0.86, 0.78]), soft_disc(d, 10.5, 1.0) * 0.85)
        elif mark[0] == "finish":
            # The finish: a dark banner with both targets' symbols and the time.
            _, cx, cy = mark
            plate = soft_disc(rounded_rect_distance(x, y, cx - 60, cy - 22, cx + 60, cy + 22, 8.0), 0.0, 1.2)
            c.over(np.array([0.075, 0.10, 0.12]), plate)
            c.over(np.array(L.YELLOW), target_symbol(x, y, cx - 42, cy, "ring", 8.0, 2.6))
            c.over(np.array(L.RED), target_symbol(x, y, cx - 18, cy, "cross", 8.0, 2.6))
            clock = font("DejaVuSans-Bold.ttf", 22)
            c.over(np.array([0.90, 0.95, 0.94]), text_mask(W, H, [((cx + 28, cy + 1), "3:42", clock, "mm")]))
        elif mark[0] == "sparkle":
            # The sparkle of a bred child: four pale four-pointed stars around it.
            _, cx, cy = mark
            for k, (dx, dy) in enumerate(((-30, -16), (28, -20), (30, 18), (-26, 20))):
                u, v = x - (cx + dx), y - (cy + dy)
                size = 8.0 if k % 2 == 0 else 6.0
                star = np.minimum(np.abs(u) * 3.5 + np.abs(v), np.abs(v) * 3.5 + np.abs(u))
                c.over(np.array([0.0, 0.12, 0.2]), soft_disc(star, size * 1.3, 1.2) * 0.55)
                c.over(np.array([0.80, 1.0, 1.0]), soft_disc(star, size, 1.0))
            c.over(np.zeros(3), target_symbol(x, y, cx, cy - 30, "cross", 7.5, 4.0) * 0.6)
            c.over(np.array(L.RED), target_symbol(x, y, cx, cy - 30, "cross", 6.0, 2.4))


def key_caps(c, lines, first_y, step):
    """Lines of keys and what they do, centred across the window: each [X] a pale key cap
    with its name in bold, the rest plain light text, on one baseline a line."""
    x, y = grid(W, H)
    plain = font("DejaVuSans.ttf", 19)
    bold = font("DejaVuSans-Bold.ttf", 19)
    pad, cap_h = 8.0, 14.0  # pixels: room beside a key's name; the capitals' height
    caps, words = [], []
    for i, line in enumerate(lines):
        # re.split with a group: plain text at even places, the keys' names at odd ones.
        parts = [(part, k % 2 == 1) for k, part in enumerate(re.split(r"\[([^\]]+)\]", line)) if part]
        widths = [bold.getlength(p) + 2 * pad if is_key else plain.getlength(p) for p, is_key in parts]
        left = W / 2 - sum(widths) / 2
        middle = first_y + i * step
        baseline = middle + cap_h / 2
        for (part, is_key), width in zip(parts, widths):
            if is_key:
                caps.append((left, middle, width, part))
            else:
                words.append(((left, baseline), part, plain, "ls"))
            left += width + (3.0 if is_key else 0.0)
    for left, middle, width, _ in caps:
        d = rounded_rect_distance(x, y, left, middle - 14, left + width, middle + 14, 5.0)
        c.over(np.zeros(3), np.clip(blur(soft_disc(d, 0.0, 1.0), 2.0) * 1.2, 0, 1) * 0.5)
        c.over(np.array([0.80, 0.90, 0.88]), soft_disc(d, 0.0, 1.2))
        c.over(np.array([0.93, 0.98, 0.96]), soft_disc(d + 2.0, 0.0, 1.2) * smoothstep(middle + 12, middle - 12, y))
    c.over(np.array([0.03, 0.08, 0.10]),
           text_mask(W, H, [((left + width / 2, middle + cap_h / 2), name, bold, "ms")
                            for left, middle, width, name in caps]))
    glow_text(c, words, (0.90, 0.95, 0.94), (0, 0, 0), 0, 0.0)


def instructions_screen(touch=False):
    rules = TOUCH_RULES if touch else RULES
    tex = sprite_textures()
    c = deep_water(seed=801)
    x, y = grid(W, H)
    heading = font("DejaVuSerif-Bold.ttf", 46)
    glow_text(c, [((W / 2, 56), "How to play", heading, "mm")],
              (0.90, 0.98, 0.96), (0.35, 0.85, 0.85), 8.0, 1.0)

    # The mouse screen lists the keys under the rules, so its rows stand closer.
    top, row_h = 98.0, (66.0 if touch else 57.0)
    well_h = row_h / 2 - 4
    bottom = top + row_h * len(rules) + 4
    panel_d = rounded_rect_distance(x, y, 70, top - 8, W - 70, bottom, 22.0)
    panel = soft_disc(panel_d, 0.0, 1.5)
    c.over(np.array([0.03, 0.09, 0.12]), panel * 0.72)
    c.over(np.array([0.45, 0.65, 0.68]), soft_disc(np.abs(panel_d + 1.0), 0.8, 1.0) * 0.7)
    # Light wells for the pictures, like the slots of the specimen case.
    wells = zeros(W, H)
    for i in range(len(rules)):
        cy = top + row_h * (i + 0.5)
        wd = rounded_rect_distance(x, y, ICON_X - 66, cy - well_h, ICON_X + 66, cy + well_h, 12.0)
        wells = np.maximum(wells, soft_disc(wd, 0.0, 1.5))
    field = background()
    c.over(field.rgb * 0.97, wells * 0.95)

    frame = C.Frame(view=C.zoomed_view(ICON_ZOOM))
    frame.rgb = c.rgb.copy()
    marks = []
    for i, (kind, _) in enumerate(rules):
        marks += rule_icon(frame, tex, kind, top + row_h * (i + 0.5), touch)
    c.rgb = frame.rgb
    draw_marks(c, marks)

    text_font = font("DejaVuSans.ttf", 19)
    items = []
    symbols = []
    for i, (_, text) in enumerate(rules):
        lines = text.split("\n")
        cy0 = top + row_h * (i + 0.5)
        for j, line in enumerate(lines):
            for slot in re.finditer("|".join(re.escape(k) for k in SYMBOL_SLOTS), line):
                before = re.sub(r"\{\w+\}", "   ", line[:slot.start()])
                sx = ICON_X + 90 + text_font.getlength(before) + 9
                symbols.append((sx, cy0 + (j - (len(lines) - 1) / 2) * 25, SYMBOL_SLOTS[slot.group(0)]))
        text = text.replace("{ring}", "   ").replace("{cross}", "   ")
        lines = text.split("\n")
        cy = top + row_h * (i + 0.5)
        for j, line in enumerate(lines):
            items.append(((ICON_X + 90, cy + (j - (len(lines) - 1) / 2) * 25), line, text_font, "lm"))
    glow_text(c, items, (0.90, 0.95, 0.94), (0, 0, 0), 0, 0.0, shadow=False)
    for sx, sy, kind in symbols:
        colour = L.YELLOW if kind == "ring" else L.RED
        c.over(np.array(colour), target_symbol(x, y, sx, sy, kind, 7.0, 2.4))
    # Colour words get their colour, painted over the plain text.
    for i, (_, text) in enumerate(rules):
        lines = text.split("\n")
        for j, line in enumerate(lines):
            plain = re.sub(r"\{\w+\}", "   ", line)
            cy = top + row_h * (i + 0.5) + (j - (len(lines) - 1) / 2) * 25
            for match in re.finditer(r"\b(yellow|red)\b", plain):
                colour = (1.0, 0.86, 0.18) if match.group(1) == "yellow" else (1.0, 0.45, 0.40)
                x0 = ICON_X + 90 + text_font.getlength(plain[:match.start()])
                c.over(np.array(colour), text_mask(W, H, [((x0, cy), match.group(1), text_font, "lm")]))

    prompt = font("DejaVuSans-Bold.ttf", 22)
    if not touch:
        key_caps(c, KEYS, bottom + 26, 34)
        glow_text(c, [((W / 2, 742), "Click to start", prompt, "mm")],
                  (1.0, 0.92, 0.55), (1.0, 0.75, 0.2), 6.0, 0.9)
        return c
    glow_text(c, [((W / 2, 708), "Tap to start", prompt, "mm")],
              (1.0, 0.92, 0.55), (1.0, 0.75, 0.2), 6.0, 0.9)
    small = font("DejaVuSans.ttf", 16)
    glow_text(c, [((W / 2, 740), "The \u25a0 button ends the game", small, "mm")],
              (0.70, 0.82, 0.82), (0, 0, 0), 0, 0.0)
    return c


SCREENS = {
    "titlescreen.png": lambda: stretch_screen(title_screen().image()),
    "instructions.png": lambda: stretch_screen(instructions_screen().image()),
}
# The poster the web page shows as soon as the page itself is in, where the canvas will
# draw the title, until the game's title replaces it: the title without its prompt (which
# differs for a mouse and a finger), 512 x 384, as a lossy WebP of some 20 KB that the
# page carries inline. The same picture as the title's, so the swap shows no jump.
POSTER_SIZE = (512, 384)


def poster():
    return title_screen("").image().convert("RGB").resize(POSTER_SIZE, Image.LANCZOS)


# The web page's variants for touch (platform/web/images/), which speak of taps and the page's buttons.
TOUCH_SCREENS = {
    "titlescreen_touch.png": lambda: stretch_screen(title_screen("Tap to begin").image()),
    "instructions_touch.png": lambda: stretch_screen(instructions_screen(touch=True).image()),
}
