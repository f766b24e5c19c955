# The small sprite pictures: the cell's cytoplasm, membrane and glow, the organelle,
# the selector ring, the bubble and the streak. Each is drawn as a unit quad in the
# game; the comments say how big it shows and how it is tinted, which sets its design.
import numpy as np

from paint import (Canvas, bleed, downsample, grid, smooth_noise, smoothstep, soft_disc)

SUPERSAMPLE = 4  # shapes are painted this much larger, then box-filtered


def polar(size):
    """Quad coordinates (u right, v up, -0.5..0.5), radius and angle of a square picture."""
    x, y = grid(size, size)
    u = x / size - 0.5
    v = 0.5 - y / size
    return u, v, np.hypot(u, v), np.arctan2(v, u)


def white_with_alpha(alpha):
    c = Canvas(alpha.shape[1], alpha.shape[0], (1.0, 1.0, 1.0, 0.0), texels=True)
    c.alpha = np.clip(alpha, 0.0, 1.0)
    return c


# The cell body's rim: the cytoplasm fills this radius and the membrane rings it.
BODY_R = 0.47


def cytoplasm(size=128):
    """8 x 8*shape world units, tinted (red, green, blue, scale/2). White-ish jelly with
    a granular texture: grey granules darken the cell's own colour, and a denser rim
    (ectoplasm) and a light upper-left side give it body."""
    u, v, r, _ = polar(size)
    feather = 1.5 / size
    body = soft_disc(r, BODY_R, feather)
    grain = smooth_noise(size, size, seed=101, feature=2.2)
    mottling = smooth_noise(size, size, seed=102, feature=14.0)
    rim = smoothstep(0.30, 0.455, r)
    alpha = body * np.clip(0.74 + 0.20 * rim + 0.10 * grain + 0.06 * mottling, 0.0, 1.0)
    light = np.clip(0.5 + (v - u) * 0.9, 0.0, 1.0)
    shade = 0.80 + 0.20 * light - 0.10 * rim + 0.07 * grain
    c = Canvas(size, size, (1.0, 1.0, 1.0, 0.0))
    c.rgb[:] = np.clip(shade, 0.0, 1.0)[..., None]
    c.alpha = alpha
    return bleed(c)


def cell_membrane(size=128):
    """Drawn black with alpha = the cell's scale over the cytoplasm: only the alpha
    counts. A crisp outer line with a faint inner one, like a cell wall in bright field."""
    _, _, r, a = polar(size * SUPERSAMPLE)
    outer = np.exp(-((r - (BODY_R - 0.006)) / 0.0085) ** 2)
    inner = np.exp(-((r - (BODY_R - 0.034)) / 0.006) ** 2)
    wobble = 1.0 + 0.12 * np.sin(a * 7.0) * np.sin(a * 3.0 + 1.0)
    alpha = np.clip(0.92 * outer + 0.26 * inner * wobble, 0.0, 1.0)
    return downsample(white_with_alpha(alpha), SUPERSAMPLE)


def glow(size=128):
    """10 x 10*shape, tinted (1, 1, 0, 0.7) or (1, 0.3, 0.3, 0.7) and drawn under the
    cell, whose rim lies at radius 0.376 of this quad: a halo that shines through the
    translucent body and rings the cell, fading out before the quad's edge. Its grey
    core deepens the tint, so yellow reads as gold on the pale lens, not as white."""
    _, _, r, _ = polar(size)
    core = np.exp(-(np.maximum(r - 0.33, 0.0) / 0.085) ** 2)
    fade = 1.0 - smoothstep(0.42, 0.5, r)
    c = white_with_alpha(core * fade)
    c.rgb[:] = (0.80 + 0.20 * smoothstep(0.30, 0.48, r))[..., None]
    return c


def organelle(size=32):
    """2 x 2 world units, drawn in its own colours (white tint) under the cytoplasm.
    A mitochondrion: a rose-orange capsule with a dark double membrane and folded
    cristae, so its slow spin reads at a glance."""
    big = size * SUPERSAMPLE
    u, v, _, _ = polar(big)
    half_len, half_w = 0.36, 0.185
    # Signed distance to a capsule along u, bent slightly like a bean.
    vb = v - 0.05 * np.cos(u * np.pi / half_len * 0.5)
    qu = np.maximum(np.abs(u) - (half_len - half_w), 0.0)
    dist = np.hypot(qu, vb) - half_w
    feather = 1.5 / size
    body = soft_disc(dist, 0.0, feather)
    outline = np.exp(-((dist + 0.018) / 0.022) ** 2) * body
    inner = np.clip(-dist / half_w, 0.0, 1.0)
    cristae = 0.5 + 0.5 * np.cos((u + 0.12 * np.sign(vb) * np.abs(vb)) * 2 * np.pi * 4.2)
    cristae = smoothstep(0.55, 0.95, cristae) * smoothstep(0.25, 0.55, inner) * (np.abs(u) < 0.30)
    fill = np.array([0.98, 0.62, 0.50])
    fold = np.array([0.72, 0.30, 0.34])
    edge = np.array([0.38, 0.10, 0.18])
    light = np.clip(0.5 + (vb - u) * 1.2, 0.0, 1.0)[..., None]
    rgb = fill * (0.82 + 0.25 * light)
    rgb = rgb * (1 - cristae[..., None] * 0.8) + fold * cristae[..., None] * 0.8
    rgb = rgb * (1 - outline[..., None]) + edge * outline[..., None]
    c = Canvas(big, big)
    c.rgb = np.clip(rgb, 0.0, 1.0)
    c.alpha = body
    return bleed(downsample(c, SUPERSAMPLE))


def selector(size=256):
    """14 to 17.5 world units square, drawn white and spinning around the selected cell:
    an aqua ring broken into four arcs with inward pointers, edged in dark navy so it
    stands out on the pale lens as well as on dark cells."""
    u, v, r, a = polar(size * SUPERSAMPLE)
    px = 1.0 / size
    ring_r, ring_w = 0.405, 0.022
    quarter = np.mod(a, np.pi / 2.0) - np.pi / 4.0  # 0 at the middle of each arc
    ring_d = np.abs(r - ring_r) - ring_w * 0.5
    gap_d = (np.abs(quarter) - (np.pi / 4.0 - 0.17)) * r  # arc ends cut square
    ring_d = np.maximum(ring_d, gap_d)
    # Pointers: small triangles in the gaps between the arcs, tips inward.
    pointer_d = np.full_like(r, 1.0)
    for k in range(4):
        ang = k * np.pi / 2.0
        along = u * np.cos(ang) + v * np.sin(ang)       # outward distance
        across = -u * np.sin(ang) + v * np.cos(ang)
        tip, base = 0.385, 0.455
        t = np.clip((along - tip) / (base - tip), 0.0, 1.0)
        half = 0.030 * t
        d = np.maximum(np.abs(across) - half, np.maximum(tip - along, along - base))
        pointer_d = np.minimum(pointer_d, d)
    shape_d = np.minimum(ring_d, pointer_d)
    core = soft_disc(shape_d, 0.0, px)
    edge = soft_disc(shape_d, 2.6 * px, px)
    halo = np.exp(-(np.abs(r - ring_r) / 0.05) ** 2) * 0.18
    aqua = np.array([0.45, 0.96, 1.0])
    navy = np.array([0.02, 0.12, 0.22])
    c = Canvas(u.shape[1], u.shape[0], (*aqua, 0.0), texels=True)
    c.over(aqua, halo)
    c.over(navy, edge * 0.85)
    c.over(aqua, core)
    return bleed(downsample(c, SUPERSAMPLE))


def bubble(size=64):
    """2 (behind the lens) or 8 (in it) world units, drawn black at half alpha: only
    the alpha counts. An air bubble under a bright-field microscope: a thick dark band
    that is sharp outside and fades inwards, a clear bright middle, and the light's
    reflection as a clear crescent cut into the band at the upper left, with a smaller
    one opposite. Nothing like a cell's thin membrane line around a filled body."""
    u, v, r, _ = polar(size * SUPERSAMPLE)
    band = smoothstep(0.25, 0.44, r) ** 1.6 * (1.0 - smoothstep(0.455, 0.48, r))
    inner_line = 0.22 * np.exp(-((r - 0.215) / 0.012) ** 2)
    # The reflections: a crescent along the upper-left inside of the band, a spot opposite.
    crescent = soft_disc(np.hypot(u + 0.085, v - 0.095), 0.33, 0.03) * (1.0 - soft_disc(np.hypot(u + 0.04, v - 0.045), 0.33, 0.03))
    crescent *= soft_disc(r, 0.45, 0.02)
    spot = soft_disc(np.hypot(u - 0.24, v + 0.24), 0.05, 0.03)
    alpha = np.clip(0.95 * band + inner_line, 0.0, 1.0) * (1.0 - 0.95 * np.clip(crescent + spot, 0, 1))
    return downsample(white_with_alpha(alpha), SUPERSAMPLE)


def streak(width=256, height=16):
    """30 x 1 world units, drawn black at half alpha and sped leftwards: a thin wake,
    sharp at its head on the left, thinning and fading along its tail."""
    x, y = grid(width, height)
    t = x / width                # 0 at the head (left), 1 at the tail end
    s = 0.5 - y / height         # -0.5..0.5 across
    head = smoothstep(0.0, 0.05, t)
    tail = (1.0 - t) ** 1.6
    thickness = 0.20 * (1.0 - 0.55 * t)
    across = np.exp(-(s / thickness) ** 2)
    alpha = 0.75 * head * tail * across
    alpha *= 1.0 - smoothstep(0.40, 0.5, np.abs(s))
    return white_with_alpha(alpha)


SPRITES = {
    "selector.png": selector,
    "cell_membrane.png": cell_membrane,
    "cytoplasm.png": cytoplasm,
    "organelle.png": organelle,
    "bubble.png": bubble,
    "streak.png": streak,
    "glow.png": glow,
}
