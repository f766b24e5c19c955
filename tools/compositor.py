# A small software copy of the game's way of drawing: textured unit quads placed by
# a world matrix, tinted by modulation, alpha-tested (alpha > 0), blended with source
# alpha, optionally limited by the view mask. Used to preview a frame of play from the
# pictures alone and to paint live-looking cells onto the title and instruction screens.
import math

import numpy as np
from PIL import Image

import layout
from paint import SCALE


def load_texture(path):
    """RGBA floats 0..1, row 0 = top of the picture (the game's t = 0)."""
    return np.asarray(Image.open(path).convert("RGBA"), dtype=np.float64) / 255.0


def load_view_mask(path):
    """The mask file as a window-shaped boolean array, y from the top. The game writes
    the file's first row into the window's bottom row, so the file is flipped here."""
    data = np.asarray(Image.open(path))
    return (data[::-1] & 1).astype(bool)


class Matrix:
    """2-D affine transform in world units, composed the way the GL modelview is."""

    def __init__(self, m=None):
        self.m = np.eye(3) if m is None else m

    def _then(self, t):
        return Matrix(self.m @ t)

    def translate(self, x, y):
        return self._then(np.array([[1, 0, x], [0, 1, y], [0, 0, 1.0]]))

    def rotate(self, degrees):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        return self._then(np.array([[c, -s, 0], [s, c, 0], [0, 0, 1.0]]))

    def scale(self, sx, sy):
        return self._then(np.array([[sx, 0, 0], [0, sy, 0], [0, 0, 1.0]]))


# World units to window pixels (y from the top), as the game's camera shows them.
WORLD_TO_WINDOW = np.array([
    [layout.PIXELS_PER_UNIT, 0, -layout.WORLD_LEFT * layout.PIXELS_PER_UNIT],
    [0, -layout.PIXELS_PER_UNIT, layout.WORLD_TOP * layout.PIXELS_PER_UNIT],
    [0, 0, 1.0]])


class Frame:
    """The window's colour buffer (RGB floats, y from the top, SCALE texels a window
    pixel) and the view mask."""

    def __init__(self, clear=(1.0, 1.0, 1.0), mask=None, view=None):
        self.width, self.height = layout.WINDOW_W * SCALE, layout.WINDOW_H * SCALE
        self.rgb = np.empty((self.height, self.width, 3))
        self.rgb[:] = clear
        self.mask = mask
        # world -> texels of the buffer
        self.view = np.diag([SCALE, SCALE, 1.0]) @ (WORLD_TO_WINDOW if view is None else view)

    def draw(self, texture, matrix, tint=(1, 1, 1, 1), stencil=None, blend=True):
        """Draws the unit quad under `matrix` (local -0.5..0.5 -> world). stencil: None,
        'inside' or 'outside' the view mask. Without blend the quad is opaque."""
        full = self.view @ matrix.m
        corners = full @ np.array([[-0.5, 0.5, 0.5, -0.5], [-0.5, -0.5, 0.5, 0.5], [1, 1, 1, 1.0]])
        x0 = max(int(math.floor(corners[0].min())), 0)
        x1 = min(int(math.ceil(corners[0].max())), self.width)
        y0 = max(int(math.floor(corners[1].min())), 0)
        y1 = min(int(math.ceil(corners[1].max())), self.height)
        if x0 >= x1 or y0 >= y1:
            return
        try:
            inverse = np.linalg.inv(full)
        except np.linalg.LinAlgError:
            return
        py, px = np.mgrid[y0:y1, x0:x1].astype(np.float64) + 0.5
        qu = inverse[0, 0] * px + inverse[0, 1] * py + inverse[0, 2]
        qv = inverse[1, 0] * px + inverse[1, 1] * py + inverse[1, 2]
        covered = (np.abs(qu) <= 0.5) & (np.abs(qv) <= 0.5)
        texel = sample(texture, qu + 0.5, 0.5 - qv) * np.asarray(tint, dtype=np.float64)
        alpha = texel[..., 3]
        if blend:
            covered &= alpha > 0.0
        if stencil is not None:
            inside = self.mask[y0:y1, x0:x1]
            covered &= inside if stencil == "inside" else ~inside
        a = np.where(covered, np.clip(alpha, 0, 1) if blend else 1.0, 0.0)[..., None]
        region = self.rgb[y0:y1, x0:x1]
        self.rgb[y0:y1, x0:x1] = np.clip(texel[..., :3], 0, 1) * a + region * (1.0 - a)

    def image(self):
        return Image.fromarray(np.round(np.clip(self.rgb, 0, 1) * 255).astype(np.uint8), "RGB")


def sample(texture, s, t):
    """Bilinear lookup with GL_CLAMP: beyond the outer texel centres the transparent
    black border colour blends in."""
    h, w = texture.shape[:2]
    fx = s * w - 0.5
    fy = t * h - 0.5
    ix = np.floor(fx).astype(int)
    iy = np.floor(fy).astype(int)
    ax = (fx - ix)[..., None]
    ay = (fy - iy)[..., None]

    def texel(yy, xx):
        ok = (xx >= 0) & (xx < w) & (yy >= 0) & (yy < h)
        out = texture[np.clip(yy, 0, h - 1), np.clip(xx, 0, w - 1)]
        return out * ok[..., None]

    top = texel(iy, ix) * (1 - ax) + texel(iy, ix + 1) * ax
    bottom = texel(iy + 1, ix) * (1 - ax) + texel(iy + 1, ix + 1) * ax
    return top * (1 - ay) + bottom * ay


class Cell:
    """What the drawing of a cell reads: position, heading, scale, genes, organelles."""

    def __init__(self, x, y, heading, scale, rgb, shape, organelles=(), mark=None):
        self.x, self.y, self.heading, self.scale = x, y, heading, scale
        self.rgb, self.shape = rgb, shape
        self.organelles = list(organelles)  # (ox, oy, angle), offsets in 0..0.5
        self.mark = mark                      # None, 'A' (yellow) or 'B' (red)


def draw_cell(frame, tex, cell, stencil=None):
    """The cell drawing order: glow, organelles, tinted cytoplasm, black membrane."""
    m = Matrix().translate(cell.x, cell.y).rotate(cell.heading).scale(cell.scale, cell.scale)
    if cell.mark == "B":
        frame.draw(tex["glow"], m.scale(10, cell.shape * 10), (1, 0.3, 0.3, 0.7), stencil)
    elif cell.mark == "A":
        frame.draw(tex["glow"], m.scale(10, cell.shape * 10), (1, 1, 0, 0.7), stencil)
    for ox, oy, angle in cell.organelles:
        om = m.translate((ox - 0.25) * 8, cell.shape * 8 * (oy - 0.25)).rotate(angle).scale(2, 2)
        frame.draw(tex["organelle"], om, (1, 1, 1, 1), stencil)
    body = m.scale(8, cell.shape * 8)
    r, g, b = cell.rgb
    frame.draw(tex["cytoplasm"], body, (r, g, b, cell.scale * 0.5), stencil)
    frame.draw(tex["cell_membrane"], body, (0, 0, 0, cell.scale), stencil)


def draw_selector(frame, tex, cell, size, angle, stencil=None):
    m = Matrix().translate(cell.x, cell.y).scale(size, size).rotate(angle)
    frame.draw(tex["selector"], m, (1, 1, 1, 1), stencil)


def full_field():
    return Matrix().translate(0, 37.5).scale(100, 75)


def zoomed_view(pixels_per_unit):
    """A view with the world origin at the window's top-left corner, y upwards, at the
    given zoom: for painting cells by pixel position on the screens."""
    return np.array([[pixels_per_unit, 0, 0], [0, -pixels_per_unit, 0], [0, 0, 1.0]])
