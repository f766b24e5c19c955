# The pictures that cover the whole play field: the view mask, the backdrop inside the
# lens, the two water layers and the glass overlay with the lens rim and the specimen
# case. Each is painted at window size (1024 x 768, y from the top) from the numbers in
# layout.py, then resampled to a power-of-two texture that the game stretches back.
import math

import numpy as np
from PIL import Image

import layout as L
from paint import (SCALE, Canvas, bleed, blur, font, grid, resized, rounded_rect_distance,
                   smooth_noise, smoothstep, soft_disc, stretch_screen, text_mask, zeros)

W, H = L.WINDOW_W, L.WINDOW_H


def lens_distance():
    x, y = grid(W, H)
    return np.hypot(x - L.LENS_CX, y - L.LENS_CY), x, y


def inner_mask():
    """1024 x 768, one 8-bit grey sample per pixel: 255 (odd) inside the lens, 0 outside.
    The game copies the file's first row into the window's bottom row, so the lens is
    painted in window orientation and the rows are written bottom-up."""
    d, _, _ = lens_distance()
    window = np.where(d < L.LENS_R, 255, 0).astype(np.uint8)
    return Image.fromarray(window[::-1].copy(), "L")


def ridges(seed, feature, sharpness):
    """A caustic-like web: thin bright lines where smooth noise crosses zero."""
    n = smooth_noise(H, W, seed=seed, feature=feature, octaves=2, persistence=0.45)
    return (1.0 - np.clip(np.abs(n) * 4.0, 0.0, 1.0)) ** sharpness


def flow_lines(seed, length, thickness):
    """Faint streaks along the stream: noise stretched along x."""
    small = smooth_noise(H, W // 8, seed=seed, feature=thickness, octaves=1)
    img = Image.fromarray(((small + 1.0) * 127.5).astype(np.uint8), "L").resize((W * SCALE, H * SCALE), Image.BICUBIC)
    n = np.asarray(img, dtype=np.float64) / 127.5 - 1.0
    return blur(n, length / 16.0)


def background():
    """The bright field seen through the lens, opaque: warm pale light in the middle,
    cooler towards the rim, with out-of-focus smudges, a few sharp specks of debris and
    the faint grain of the stream."""
    d, x, y = lens_distance()
    rho = d / L.LENS_R
    centre = np.array([0.95, 0.965, 0.905])
    edge = np.array([0.78, 0.885, 0.88])
    t = smoothstep(0.15, 1.05, rho)[..., None]
    rgb = centre * (1 - t) + edge * t
    mottle = smooth_noise(H, W, seed=201, feature=90.0, octaves=3)
    rgb = rgb * (1.0 + 0.030 * mottle[..., None]) + np.array([-0.01, 0.012, 0.0]) * mottle[..., None]
    rgb = rgb * (1.0 + 0.018 * flow_lines(202, 220.0, 5.0)[..., None])
    c = Canvas(W, H)
    c.rgb = rgb
    c.alpha[:] = 1.0

    rng = np.random.default_rng(203)
    # Out-of-focus smudges: large, faint, soft.
    for _ in range(22):
        cx, cy = rng.uniform(40, 840), rng.uniform(10, 760)
        radius = rng.uniform(18, 70)
        colour = np.array([0.45, 0.62, 0.55]) * rng.uniform(0.8, 1.1)
        blob = soft_disc(np.hypot(x - cx, y - cy), radius, radius * 1.2)
        c.over(colour, blob * rng.uniform(0.035, 0.08))
    # Ring-shaped ghosts of out-of-focus particles.
    for _ in range(7):
        cx, cy = rng.uniform(80, 800), rng.uniform(40, 730)
        radius = rng.uniform(10, 26)
        ring = np.exp(-((np.hypot(x - cx, y - cy) - radius) / 2.5) ** 2)
        c.over(np.array([0.35, 0.50, 0.46]), ring * rng.uniform(0.05, 0.10))
    # Sharp debris: tiny dark specks, a few in clusters.
    for _ in range(70):
        cx, cy = rng.uniform(40, 840), rng.uniform(10, 760)
        radius = rng.uniform(0.8, 2.6)
        speck = soft_disc(np.hypot(x - cx, y - cy), radius, 1.2)
        c.over(np.array([0.30, 0.34, 0.24]), speck * rng.uniform(0.25, 0.55))
    # Thin fibres drifting in the water.
    for _ in range(5):
        x0, y0 = rng.uniform(120, 760), rng.uniform(80, 690)
        ang, bend, length = rng.uniform(0, math.pi), rng.uniform(-0.006, 0.006), rng.uniform(60, 160)
        s = np.linspace(-length / 2, length / 2, 400)
        px = x0 + np.cos(ang) * s - np.sin(ang) * bend * s * s
        py = y0 + np.sin(ang) * s + np.cos(ang) * bend * s * s
        fibre = zeros(W, H)
        xi = np.clip((px * SCALE).astype(int), 0, W * SCALE - 1)
        yi = np.clip((py * SCALE).astype(int), 0, H * SCALE - 1)
        fibre[yi, xi] = 1.0
        fibre = np.clip(blur(fibre, 1.1) * 6.0, 0, 1)
        c.over(np.array([0.38, 0.46, 0.36]), fibre * rng.uniform(0.12, 0.22))
    return c


def water_front():
    """Over the backdrop inside the lens, under the cells: nearly clear water with a
    faint web of caustic light and a cooler, deeper tint towards the rim."""
    d, _, _ = lens_distance()
    rho = d / L.LENS_R
    web = ridges(301, 70.0, 6.0)
    c = Canvas(W, H, (1.0, 1.0, 1.0, 0.0))
    c.alpha = 0.11 * web
    deep = smoothstep(0.70, 1.0, rho)
    c.over(np.array([0.35, 0.62, 0.72]), 0.16 * deep)
    return bleed(c)


def water_back():
    """Around the lens: the stream itself, unmagnified and darker, opaque so the white
    clear colour never shows. Mid-toned, so the dark bubbles and streaks that drift
    over it stay visible."""
    _, x, y = lens_distance()
    top = np.array([0.27, 0.50, 0.58])
    bottom = np.array([0.11, 0.27, 0.37])
    t = (y / H)[..., None]
    rgb = top * (1 - t) + bottom * t
    web = ridges(401, 55.0, 5.0)[..., None]
    rgb = rgb + np.array([0.20, 0.26, 0.24]) * web * 0.45
    flow = flow_lines(402, 300.0, 4.0)[..., None]
    rgb = rgb * (1.0 + 0.10 * flow)
    shimmer = smooth_noise(H, W, seed=403, feature=120.0)[..., None]
    rgb = rgb * (1.0 + 0.06 * shimmer)
    c = Canvas(W, H)
    c.rgb = np.clip(rgb, 0, 1)
    c.alpha[:] = 1.0
    return c


# ---------------------------------------------------------------- glass overlay


def metal_rim(c, x, y, cx, cy, inner, outer):
    """A lens barrel: a bevelled gunmetal ring with graduations."""
    d = np.hypot(x - cx, y - cy)
    t = np.clip((d - inner) / (outer - inner), 0.0, 1.0)
    nx = (x - cx) / np.maximum(d, 1.0)
    ny = (y - cy) / np.maximum(d, 1.0)
    facing = -(nx * -0.6 + ny * -0.8)          # light from the upper left
    slope = np.cos(t * math.pi)                 # +1 on the inner lip, -1 on the outer
    light = 0.5 + 0.40 * slope * facing
    angle = np.arctan2(y - cy, x - cx)
    rng = np.random.default_rng(501)
    brushed = sum(rng.uniform(0.004, 0.012) * np.sin(angle * k + rng.uniform(0, 6.3))
                  for k in rng.integers(40, 400, size=24))
    base = np.array([0.20, 0.23, 0.25])
    rgb = base * (0.55 + 0.9 * light)[..., None] + brushed[..., None]
    lip = np.exp(-((d - inner - 2.0) / 1.6) ** 2)
    rgb = rgb + np.array([0.45, 0.48, 0.50]) * (lip * np.clip(0.4 + facing, 0, 1))[..., None]
    groove = np.exp(-((t - 0.78) / 0.03) ** 2)
    rgb = rgb * (1 - 0.5 * groove)[..., None]
    # Graduations every 5 degrees, longer every 30.
    deg = np.degrees(angle) % 360.0
    tick_dist = np.abs((deg + 2.5) % 5.0 - 2.5) * math.pi / 180.0 * d
    major = np.abs((deg + 15.0) % 30.0 - 15.0) < 2.5
    tick_len = np.where(major, (t > 0.30) & (t < 0.70), (t > 0.40) & (t < 0.62))
    tick = soft_disc(tick_dist, np.where(major, 1.1, 0.6), 1.0) * tick_len
    rgb = rgb * (1 - tick[..., None]) + np.array([0.78, 0.80, 0.78]) * tick[..., None] * 0.8
    ring = soft_disc(d, outer, 1.5) * (1.0 - soft_disc(d, inner, 1.5))
    c.over(np.clip(rgb, 0, 1), ring)


def target_symbol(x, y, cx, cy, kind, radius, stroke):
    """Coverage of a target's symbol centred at (cx, cy): a ring for the upper target,
    a diagonal cross for the lower. The game draws the same two shapes at run time."""
    if kind == "ring":
        return soft_disc(np.abs(np.hypot(x - cx, y - cy) - (radius - stroke / 2)), stroke / 2, 1.0)
    u, v = (x - cx) / math.sqrt(2.0), (y - cy) / math.sqrt(2.0)
    arm = np.maximum(np.abs(u + v), np.abs(u - v)) < radius
    bars = np.maximum(soft_disc(np.abs(u - v), stroke / 2, 1.0), soft_disc(np.abs(u + v), stroke / 2, 1.0))
    return bars * blur(arm.astype(float), 0.6)


def specimen_slot(c, x, y, box, colour, text_colour, label, kind):
    x0, y0, x1, y1 = box
    dist = rounded_rect_distance(x, y, x0, y0, x1, y1, 12.0)
    inside = soft_disc(dist, 0.0, 1.5)
    cx, cy = (x0 + x1) * 0.5, (y0 + L.LABEL_H + y1) * 0.5
    glow = np.hypot((x - cx) / (x1 - x0), (y - cy) / (y1 - y0))
    light = np.array([0.90, 0.93, 0.91]) * (1.0 - 0.10 * smoothstep(0.1, 0.6, glow))[..., None]
    c.over(light, inside * 0.93)
    # A fine counting grid, like a haemocytometer slide.
    gx = np.abs(((x - cx) + 10.0) % 20.0 - 10.0)
    gy = np.abs(((y - cy) + 10.0) % 20.0 - 10.0)
    grid_lines = np.maximum(soft_disc(gx, 0.5, 1.0), soft_disc(gy, 0.5, 1.0))
    c.over(np.array([0.55, 0.65, 0.66]), grid_lines * inside * 0.22)
    border = soft_disc(np.abs(dist + 1.5), 1.6, 1.2)
    c.over(np.array(colour) * 0.92, border)
    # Name plate across the top: the target's symbol, then its name by position.
    plate_d = rounded_rect_distance(x, y, x0 + 3, y0 + 3, x1 - 3, y0 + L.LABEL_H, 8.0)
    plate = soft_disc(plate_d, 0.0, 1.2)
    c.over(np.array([0.09, 0.11, 0.13]), plate * 0.92)
    # The names in the regular weight: in bold, "LOWER TARGET" would fill the plate.
    fnt = font("DejaVuSans.ttf", L.TEXT_PX)
    mid = y0 + 3 + (L.LABEL_H - 3) * 0.5 + 0.5
    width = fnt.getlength(label)
    left = cx - (width + 15.0) * 0.5
    c.over(np.array(colour), target_symbol(x, y, left + 5.0, mid, kind, 6.0, 2.2))
    letters = text_mask(W, H, [((left + 15.0, mid), label, fnt, "lm")])
    c.over(np.array(text_colour), letters)
    # The counter plate along the foot: the game writes the number bred beside "BRED".
    foot_d = rounded_rect_distance(x, y, x0 + 3, y1 - 3 - L.COUNTER_H, x1 - 3, y1 - 3, 8.0)
    c.over(np.array([0.09, 0.11, 0.13]), soft_disc(foot_d, 0.0, 1.2) * 0.92)
    foot_mid = y1 - 3 - L.COUNTER_H * 0.5 + 0.5
    bold = font("DejaVuSans-Bold.ttf", L.TEXT_PX)
    c.over(np.array(text_colour), text_mask(W, H, [((x0 + 12, foot_mid), "BRED", bold, "lm")]))


def specimen_case(c, x, y):
    dist = rounded_rect_distance(x, y, L.CASE_X0, L.CASE_Y0, L.CASE_X1, L.CASE_Y1, 16.0)
    body = soft_disc(dist, 0.0, 1.5)
    # Shadow on the water below the case.
    shadow = soft_disc(rounded_rect_distance(x, y, L.CASE_X0 - 4, L.CASE_Y0 + 8,
                                             L.CASE_X1 + 6, L.CASE_Y1 + 10, 18.0), 0.0, 18.0)
    c.over(np.zeros(3), shadow * 0.35 * (1 - body))
    # The glass pane: a faint cool tint with two diagonal sheens.
    c.over(np.array([0.78, 0.92, 0.96]), body * 0.20)
    diag = (x - L.CASE_X0) * 0.55 + (y - L.CASE_Y0)
    sheen = soft_disc(np.abs(diag - 210.0), 26.0, 30.0) + 0.6 * soft_disc(np.abs(diag - 270.0), 8.0, 10.0)
    sheen += soft_disc(np.abs(diag - 640.0), 18.0, 26.0) * 0.8
    c.over(np.ones(3), body * np.clip(sheen, 0, 1) * 0.10)
    # Frame.
    frame = soft_disc(np.abs(dist + 3.5), 3.5, 1.4)
    top_light = np.clip(1.0 - (y - L.CASE_Y0) / (L.CASE_Y1 - L.CASE_Y0), 0, 1)[..., None]
    frame_rgb = np.array([0.16, 0.18, 0.20]) + np.array([0.22, 0.23, 0.24]) * top_light * 0.8
    c.over(frame_rgb, frame)
    edge_hi = soft_disc(np.abs(dist + 1.0), 0.6, 1.0)
    c.over(np.array([0.62, 0.66, 0.68]), edge_hi * 0.7)

    specimen_slot(c, x, y, L.SLOT_A, L.YELLOW, L.YELLOW_TEXT, "UPPER TARGET", "ring")
    specimen_slot(c, x, y, L.SLOT_B, L.RED, L.RED_TEXT, "LOWER TARGET", "cross")

    # The plaque between the slots. While a cell is selected the game covers all but
    # its title with that cell's likeness to both targets.
    cx = (L.CASE_X0 + L.CASE_X1) * 0.5
    p0, p1 = L.SLOT_A[3] + 14.0, L.SLOT_B[1] - 14.0
    plaque_d = rounded_rect_distance(x, y, L.CASE_X0 + 12, p0, L.CASE_X1 - 12, p1, 10.0)
    plaque = soft_disc(plaque_d, 0.0, 1.5)
    c.over(np.array([0.07, 0.10, 0.12]), plaque * 0.82)
    c.over(np.array([0.55, 0.62, 0.64]), soft_disc(np.abs(plaque_d + 1.0), 0.7, 1.0) * 0.8)
    title = font("DejaVuSans-Bold.ttf", L.TEXT_PX)
    text = font("DejaVuSans.ttf", L.TEXT_PX)
    items = [((cx, p0 + 20), "SPECIMENS", title, "mm")]
    for i, line in enumerate(["Breed cells", "like these two."]):
        items.append(((cx, p0 + 50 + i * 16), line, text, "mm"))
    legend_x = L.CASE_X0 + 34
    for i, line in enumerate(["yellow glow:", "near the upper", "red glow:", "near the lower"]):
        yy = p0 + 88 + i * 16 + (4 if i >= 2 else 0)
        items.append(((legend_x, yy), line, text, "lm"))
    # The game covers everything below the title, down to here, with the likeness.
    for i, line in enumerate(["Point at a cell", "to see its likeness."]):
        items.append(((cx, p0 + 170 + i * 16), line, text, "mm"))
    c.over(np.array([0.86, 0.92, 0.92]), text_mask(W, H, items))
    rule = soft_disc(np.abs(y - (p0 + 34)), 0.5, 1.0) * (np.abs(x - cx) < 54)
    c.over(np.array([0.55, 0.62, 0.64]), rule * 0.9)
    rule2 = soft_disc(np.abs(y - (p0 + 155)), 0.5, 1.0) * (np.abs(x - cx) < 54)
    c.over(np.array([0.55, 0.62, 0.64]), rule2 * 0.6)
    for yy, col, kind in ((p0 + 96, L.YELLOW, "ring"), (p0 + 96 + 2 * 16 + 4, L.RED, "cross")):
        c.over(np.array(col), target_symbol(x, y, legend_x - 14, yy, kind, 6.5, 2.2))


def glass():
    """Drawn last, over everything, blended: the lens barrel around the view, a soft
    shadow and a faint glare inside it, the specimen case on the right with its two lit
    slots, and a gentle darkening of the window's corners. Clear elsewhere."""
    d, x, y = lens_distance()
    c = Canvas(W, H, (0.0, 0.0, 0.0, 0.0))
    corner = smoothstep(L.LENS_R + 40.0, L.LENS_R + 330.0, d)
    c.over(np.array([0.01, 0.04, 0.06]), corner * 0.45)
    inside = soft_disc(d, L.LENS_R, 1.0)
    vignette = smoothstep(0.80 * L.LENS_R, L.LENS_R, d) ** 1.6
    c.over(np.array([0.02, 0.10, 0.12]), vignette * inside * 0.42)
    # Glare: a thin bright crescent along the upper-left inside of the lens.
    off = np.hypot(x - (L.LENS_CX + 26.0), y - (L.LENS_CY + 30.0))
    crescent = soft_disc(d, L.LENS_R * 0.97, 30.0) * (1.0 - soft_disc(off, L.LENS_R * 0.97, 60.0))
    c.over(np.ones(3), crescent * inside * 0.16)
    # Scale bar of the eyepiece: 10 world units.
    bar_y, bar_x0 = L.LENS_CY + L.LENS_R - 46.0, L.LENS_CX - 51.2
    bar = (np.abs(y - bar_y) < 1.2) & (x > bar_x0) & (x < bar_x0 + 102.4)
    caps = ((np.abs(x - bar_x0) < 1.0) | (np.abs(x - bar_x0 - 102.4) < 1.0)) & (np.abs(y - bar_y) < 5)
    c.over(np.array([0.10, 0.18, 0.18]), blur((bar | caps).astype(float), 0.5) * 0.55)
    c.over(np.array([0.06, 0.12, 0.12]),
           text_mask(W, H, [((L.LENS_CX, bar_y + 13), "50 \u00b5m", font("DejaVuSans.ttf", L.TEXT_PX), "mm")]) * 0.92)
    metal_rim(c, x, y, L.LENS_CX, L.LENS_CY, L.RIM_INNER, L.RIM_OUTER)
    specimen_case(c, x, y)
    return bleed(c)


PICTURES = {
    "background.png": lambda: stretch_screen(background().image()),
    "glass.png": lambda: stretch_screen(glass().image()),
    "waterfront.png": lambda: resized(water_front().image(), 512, 512),
    "waterback.png": lambda: resized(water_back().image(), 512, 512),
}
