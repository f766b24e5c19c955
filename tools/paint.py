# Painting helpers shared by the picture generators: float RGBA canvases, smooth
# noise, blur, shapes with soft edges, text in DejaVu, and deterministic PNG output.
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# Texels a layout pixel: 1 for the pictures drawn at 1024 x 768, 2 for the set drawn when
# the window shows a picture pixel over 1.5 screen pixels or more. Every size and position
# the generators name stays in layout pixels (of the 1024 x 768 window, or of a sprite's
# own size); the canvases, grids, blurs, fonts and noise below carry them onto SCALE times
# as many texels, so both sets are painted from the same sources, neither resampled from the other.
SCALE = int(os.environ.get("PLASMORIA_SCALE", "1"))


# ---------------------------------------------------------------- geometry


def grid(width, height):
    """Texel-centre coordinates in layout pixels: (x, y) arrays of SCALE * height rows
    and SCALE * width columns, y counted from the top."""
    y, x = np.mgrid[0:height * SCALE, 0:width * SCALE].astype(np.float64)
    return (x + 0.5) / SCALE, (y + 0.5) / SCALE


def zeros(width, height):
    """An empty channel the size of a width x height canvas."""
    return np.zeros((height * SCALE, width * SCALE))


def smoothstep(edge0, edge1, v):
    t = np.clip((v - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def soft_disc(dist, radius, feather):
    """1 inside radius, 0 outside, with a soft edge feather wide (in dist units)."""
    return 1.0 - smoothstep(radius - feather * 0.5, radius + feather * 0.5, dist)


def soft_band(dist, inner, outer, feather):
    """1 between inner and outer, soft at both edges."""
    return soft_disc(dist, outer, feather) * (1.0 - soft_disc(dist, inner, feather))


def rounded_rect_distance(x, y, x0, y0, x1, y1, radius):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - radius, (y1 - y0) * 0.5 - radius
    qx = np.abs(x - cx) - hx
    qy = np.abs(y - cy) - hy
    outside = np.hypot(np.maximum(qx, 0.0), np.maximum(qy, 0.0))
    inside = np.minimum(np.maximum(qx, qy), 0.0)
    return outside + inside - radius


# ---------------------------------------------------------------- noise and blur


def smooth_noise(height, width, seed, feature, octaves=1, persistence=0.5):
    """Periodic smooth noise in about -1..1: white noise filtered in the frequency
    domain to features of about `feature` layout pixels, summed over octaves. The noise
    is drawn on the layout's grid, so both scales show the same field; at SCALE 2 it is
    carried onto the finer grid by padding its spectrum (exact for a periodic field)."""
    noise = _smooth_noise(height, width, seed, feature, octaves, persistence)
    if SCALE == 1:
        return noise
    spectrum = np.fft.fft2(noise)
    big = np.zeros((height * SCALE, width * SCALE), dtype=complex)
    hy, hx = height // 2, width // 2
    big[:hy, :hx] = spectrum[:hy, :hx]
    big[:hy, -hx:] = spectrum[:hy, -hx:]
    big[-hy:, :hx] = spectrum[-hy:, :hx]
    big[-hy:, -hx:] = spectrum[-hy:, -hx:]
    return np.clip(np.real(np.fft.ifft2(big)) * SCALE * SCALE, -1.0, 1.0)


def _smooth_noise(height, width, seed, feature, octaves, persistence):
    rng = np.random.default_rng(seed)
    fy = np.fft.fftfreq(height)[:, None]
    fx = np.fft.rfftfreq(width)[None, :]
    freq = np.hypot(fx, fy)
    total = np.zeros((height, width))
    amplitude, norm = 1.0, 0.0
    for _ in range(octaves):
        white = rng.standard_normal((height, width))
        sigma_f = 1.0 / (np.pi * max(feature, 0.5))
        spectrum = np.fft.rfft2(white) * np.exp(-0.5 * (freq / sigma_f) ** 2)
        layer = np.fft.irfft2(spectrum, s=(height, width))
        layer /= layer.std() + 1e-12
        total += amplitude * layer
        norm += amplitude
        amplitude *= persistence
        feature *= 0.5
    return np.clip(total / (norm * 2.5), -1.0, 1.0)


def blur(channel, sigma):
    """Gaussian blur of a 2-D array, sigma in layout pixels; the picture is padded so
    edges do not wrap."""
    if sigma <= 0:
        return channel.copy()
    sigma *= SCALE
    pad = int(3 * sigma) + 1
    padded = np.pad(channel, pad, mode="edge")
    h, w = padded.shape
    fy = np.fft.fftfreq(h)[:, None]
    fx = np.fft.rfftfreq(w)[None, :]
    kernel = np.exp(-2.0 * (np.pi * sigma) ** 2 * (fx ** 2 + fy ** 2))
    out = np.fft.irfft2(np.fft.rfft2(padded) * kernel, s=(h, w))
    return out[pad:-pad, pad:-pad]


# ---------------------------------------------------------------- canvas


class Canvas:
    """Straight (not premultiplied) RGBA in floats 0..1, composited with 'over'. Made
    width x height layout pixels; width and height are then its texels."""

    def __init__(self, width, height, colour=(0.0, 0.0, 0.0, 0.0), texels=False):
        if not texels:
            width, height = width * SCALE, height * SCALE
        self.width, self.height = width, height
        self.rgb = np.empty((height, width, 3))
        self.rgb[:] = colour[:3]
        self.alpha = np.full((height, width), float(colour[3]))

    def over(self, rgb, alpha):
        """Lays colour `rgb` (a triple or an HxWx3 array) with coverage `alpha` on top."""
        rgb = np.broadcast_to(np.asarray(rgb, dtype=np.float64), self.rgb.shape)
        a = np.clip(alpha, 0.0, 1.0)
        out_a = a + self.alpha * (1.0 - a)
        safe = np.where(out_a > 1e-9, out_a, 1.0)
        self.rgb = (rgb * a[..., None] + self.rgb * (self.alpha * (1.0 - a))[..., None]) / safe[..., None]
        self.alpha = out_a

    def image(self):
        rgb = np.clip(self.rgb, 0.0, 1.0)
        a = np.clip(self.alpha, 0.0, 1.0)
        data = np.dstack([rgb, a[..., None]])
        return Image.fromarray(np.round(data * 255.0).astype(np.uint8), "RGBA")


# ---------------------------------------------------------------- text


class Font:
    """A DejaVu face at a size in layout pixels, rasterised at SCALE times that size:
    lengths and boxes are told in layout pixels."""

    def __init__(self, name, size):
        self.face = ImageFont.truetype(os.path.join(FONT_DIR, name), size * SCALE)

    def getlength(self, text):
        return self.face.getlength(text) / SCALE

    def getbbox(self, text, anchor=None):
        return tuple(v / SCALE for v in self.face.getbbox(text, anchor=anchor))


def font(name, size):
    return Font(name, size)


def text_mask(width, height, items):
    """Coverage (0..1) of text drawn at full size. items: (xy, string, font, anchor),
    in layout pixels."""
    layer = Image.new("L", (width * SCALE, height * SCALE), 0)
    draw = ImageDraw.Draw(layer)
    for (x, y), string, fnt, anchor in items:
        draw.text((x * SCALE, y * SCALE), string, font=fnt.face, fill=255, anchor=anchor)
    return np.asarray(layer, dtype=np.float64) / 255.0


# ---------------------------------------------------------------- output


def save_png(image, path):
    """Writes a PNG with fixed settings and no time stamp, so reruns give the same bytes."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, format="PNG", optimize=True)


def stretch_screen(image, height=1024):
    """A picture painted at window proportions (1024 x 768 layout pixels), resampled to a
    power-of-two height; stretched back over the 4:3 window it shows with its painted proportions."""
    return image.resize((image.width, height * SCALE), Image.LANCZOS)


def resized(image, width, height):
    """A picture resampled to width x height layout pixels."""
    return image.resize((width * SCALE, height * SCALE), Image.LANCZOS)


def downsample(canvas, factor):
    """Box-filters a canvas painted at `factor` times the size: anti-aliased edges.
    Colours are averaged weighted by alpha so transparent texels do not darken edges."""
    h, w = canvas.height // factor, canvas.width // factor

    def box(a):
        return a.reshape(h, factor, w, factor, *a.shape[2:]).mean(axis=(1, 3))

    alpha = box(canvas.alpha)
    premult = box(canvas.rgb * canvas.alpha[..., None])
    out = Canvas(w, h, texels=True)
    safe = np.where(alpha > 1e-9, alpha, 1.0)[..., None]
    out.rgb = np.where(alpha[..., None] > 1e-9, premult / safe, box(canvas.rgb))
    out.alpha = alpha
    return out


def bleed(canvas, sigmas=(1.5, 4.0, 12.0, 40.0)):
    """Gives (nearly) transparent texels the colour of the visible texels around them.
    Textures are filtered on straight colour, so a transparent black texel next to a
    visible one would darken the edge; bled colour keeps edges clean."""
    weight = canvas.alpha
    rgb = canvas.rgb.copy()
    filled = weight > 0.02
    for sigma in sigmas:
        wb = blur(weight, sigma)
        ok = (wb > 1e-4) & ~filled
        for c in range(3):
            cb = blur(canvas.rgb[..., c] * weight, sigma)
            rgb[..., c] = np.where(ok, cb / np.maximum(wb, 1e-9), rgb[..., c])
        filled |= ok
    canvas.rgb = rgb
    return canvas
