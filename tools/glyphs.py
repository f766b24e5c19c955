"""The glyph atlas the game writes its own text with (render/glyph_text.h): the
printable ASCII characters of DejaVu Sans Mono Bold, white with antialiased alpha, on a
grid of equal cells, and in the last cell (code 127, which no text needs) the new
stream's symbol, a clockwise open circle with its arrow, as the web page's button shows
it. The constants below are the ones glyph_text.cpp reads the picture by; change both
together. The constants are in layout pixels: at SCALE 2 the atlas has twice as many
texels each way, with the same layout in texture coordinates."""
from PIL import Image, ImageDraw

from paint import SCALE, font

COLUMNS = 16          # cells a row; characters 32..127 fill 6 rows
ROWS = 6
CELL_WIDTH = 32       # pixels of a cell
CELL_HEIGHT = 48
BASELINE = 36         # pixel rows from a cell's top to the baseline
CAP_HEIGHT = 26       # pixels from the baseline to the top of a capital
FIRST = 32            # the character in the first cell
NEW_STREAM = 127      # the cell of the new stream's symbol


def new_stream_symbol(advance):
    """A cell's alpha: a ring as tall as a capital, open at the top, its arrowhead at the
    open end pointing on clockwise; drawn four times larger and scaled down."""
    k = 4
    big = Image.new("L", (CELL_WIDTH * k, CELL_HEIGHT * k), 0)
    draw = ImageDraw.Draw(big)
    cx = CELL_WIDTH * k / 2
    radius = (CAP_HEIGHT / 2 - 1) * k
    cy = (BASELINE - CAP_HEIGHT / 2) * k
    stroke = 4 * k
    draw.arc((cx - radius, cy - radius, cx + radius, cy + radius), start=300, end=230, fill=255, width=stroke)
    # The arrowhead at the arc's end (230 degrees, clockwise from three o'clock with y
    # down), pointing along the way round.
    import math
    mid = radius - stroke / 2
    ex, ey = cx + mid * math.cos(math.radians(230)), cy + mid * math.sin(math.radians(230))
    tx, ty = -math.sin(math.radians(230)), math.cos(math.radians(230))  # the way on, clockwise
    nx, ny = math.cos(math.radians(230)), math.sin(math.radians(230))   # outwards
    head, wide = 7 * k, 6 * k
    draw.polygon([(ex + tx * head, ey + ty * head), (ex + nx * wide, ey + ny * wide), (ex - nx * wide, ey - ny * wide)],
                 fill=255)
    return big.resize((CELL_WIDTH, CELL_HEIGHT), Image.LANCZOS)


def glyph_atlas():
    # The size at which the capitals are CAP_HEIGHT pixels tall.
    size = 40
    while True:
        face = font("DejaVuSansMono-Bold.ttf", size)
        top = face.getbbox("H", anchor="ls")[1]
        if -top <= CAP_HEIGHT:
            break
        size -= 1
    advance = face.getlength("M")
    alpha = Image.new("L", (COLUMNS * CELL_WIDTH * SCALE, ROWS * CELL_HEIGHT * SCALE), 0)
    draw = ImageDraw.Draw(alpha)
    for code in range(FIRST, FIRST + COLUMNS * ROWS):
        if code == NEW_STREAM:
            cell = code - FIRST
            alpha.paste(new_stream_symbol(advance), ((cell % COLUMNS) * CELL_WIDTH, (cell // COLUMNS) * CELL_HEIGHT))
            continue
        cell = code - FIRST
        x = (cell % COLUMNS) * CELL_WIDTH + (CELL_WIDTH - advance) / 2
        y = (cell // COLUMNS) * CELL_HEIGHT + BASELINE
        draw.text((x * SCALE, y * SCALE), chr(code), font=face.face, fill=255, anchor="ls")
    # Rows beyond the grid stay transparent: the picture's height is a power of two.
    full = Image.new("RGBA", (COLUMNS * CELL_WIDTH * SCALE, 512 * SCALE), (255, 255, 255, 0))
    white = Image.new("RGBA", alpha.size, (255, 255, 255, 255))
    full.paste(white, (0, 0), alpha)
    print("glyphs: DejaVu Sans Mono Bold at %d px, advance %.3f px, capitals %d px" % (size, advance, CAP_HEIGHT))
    return full
