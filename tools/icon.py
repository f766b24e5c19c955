# The application icon: a cell glowing gold in the bright lens of the game's microscope,
# ringed by the gunmetal barrel. Painted afresh at every size (finer detail only where
# there are pixels for it), supersampled and box-filtered.
import math

import numpy as np

from paint import Canvas, downsample, grid, smoothstep, soft_band, soft_disc

SIZES = (16, 24, 32, 48, 64, 128, 256)
WINDOW_ICON_SIZE = 64  # images/icon.png, which the game sets on its window
WEB_SIZES = (192, 512)  # platform/web/icons/icon-SIZE.png, the installed page's icons (its web manifest)

# The game's palette: the lens's bright field, the barrel, a green cell, the yellow
# target glow and the rose-orange organelles.
FIELD_CENTRE = np.array([0.95, 0.965, 0.905])
FIELD_EDGE = np.array([0.74, 0.87, 0.86])
METAL = np.array([0.20, 0.23, 0.25])
CELL = np.array([0.55, 0.90, 0.35])
MEMBRANE = np.array([0.10, 0.17, 0.10])
GLOW = np.array([1.0, 0.86, 0.18])
ORGANELLE = np.array([0.93, 0.47, 0.36])
ORGANELLE_EDGE = np.array([0.45, 0.16, 0.12])

LENS_R = 0.385   # of the icon's side: the bright field
RIM_R = 0.475    # the barrel's outer edge


def icon(size):
    factor = 8 if size <= 64 else 4 if size <= 256 else 2
    n = size * factor
    x, y = grid(n, n)
    u, v = x / n - 0.5, y / n - 0.5          # -0.5..0.5, v down
    px = 1.0 / size                           # one icon pixel in these units
    d = np.hypot(u, v)
    c = Canvas(n, n)

    # A soft shadow under the barrel.
    shadow = soft_disc(np.hypot(u - 0.012, v - 0.02), RIM_R, 0.05)
    c.over(np.zeros(3), shadow * 0.35)

    # The barrel: bevelled gunmetal lit from the upper left, with a bright inner lip.
    t = np.clip((d - LENS_R) / (RIM_R - LENS_R), 0, 1)
    facing = (u * -0.6 + v * -0.8) / np.maximum(d, 1e-6)
    light = 0.5 + 0.45 * np.cos(t * math.pi) * facing
    metal = METAL * (0.55 + 0.9 * light)[..., None]
    if size >= 48:
        # Graduations every 10 degrees on the middle of the ring.
        deg = np.degrees(np.arctan2(v, u)) % 360.0
        tick = (np.abs((deg + 5.0) % 10.0 - 5.0) * math.pi / 180.0 * d < 0.6 * px) & (t > 0.35) & (t < 0.65)
        metal = np.where(tick[..., None], np.array([0.75, 0.78, 0.76]), metal)
    c.over(np.clip(metal, 0, 1), soft_band(d, LENS_R - px, RIM_R, px))

    # The bright field.
    shade = smoothstep(0.1, 1.0, d / LENS_R)[..., None]
    c.over(FIELD_CENTRE * (1 - shade) + FIELD_EDGE * shade, soft_disc(d, LENS_R, px))
    inside = soft_disc(d, LENS_R - 0.5 * px, px)

    # The cell: an ellipse turned a little, its gold glow, cytoplasm, organelles, membrane.
    cx, cy, ax, ay, turn = 0.005, 0.01, 0.235, 0.19, math.radians(-25.0)
    cu = ((u - cx) * math.cos(turn) + (v - cy) * math.sin(turn)) / ax
    cv = (-(u - cx) * math.sin(turn) + (v - cy) * math.cos(turn)) / ay
    e = np.hypot(cu, cv)                       # 1 on the membrane
    edge_px = px / min(ax, ay)                 # one pixel in ellipse units
    halo = np.exp(-(np.maximum(e - 1.0, 0.0) / 0.22) ** 2) * (1 - smoothstep(1.05, 1.5, e))
    c.over(GLOW, halo * inside)
    body_light = np.clip(0.5 + (-cu - cv) * 0.35, 0, 1)
    body = CELL * (0.80 + 0.28 * body_light)[..., None] * (1 - 0.18 * smoothstep(0.6, 1.0, e))[..., None]
    c.over(np.clip(body, 0, 1), soft_disc(e, 1.0, edge_px) * 0.92)
    organelles = [(-0.40, 0.05, 70.0), (0.28, 0.38, -30.0), (0.22, -0.42, 15.0)]
    if size < 32:
        organelles = [(0.0, 0.0, 30.0)]
    for ou, ov, angle in organelles:
        a = math.radians(angle)
        qu = ((cu - ou) * math.cos(a) + (cv - ov) * math.sin(a)) / 0.34
        qv = (-(cu - ou) * math.sin(a) + (cv - ov) * math.cos(a)) / 0.17
        q = np.hypot(qu, qv)
        c.over(ORGANELLE_EDGE, soft_disc(q, 1.0, edge_px * 2.5))
        c.over(ORGANELLE, soft_disc(q, 0.62, edge_px * 2.5))
    membrane_w = max(0.07, 1.2 * edge_px)
    c.over(MEMBRANE, soft_band(e, 1.0 - membrane_w, 1.0 + 0.3 * membrane_w, edge_px) * 0.9)

    # Glare across the upper left of the glass.
    crescent = soft_disc(d, LENS_R * 0.93, 0.04) * (1 - soft_disc(np.hypot(u - 0.05, v - 0.06), LENS_R * 0.95, 0.08))
    c.over(np.ones(3), crescent * 0.45)
    return downsample(c, factor).image()
