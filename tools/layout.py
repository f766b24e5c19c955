# Where things sit on the 1024 x 768 window: the world-to-window mapping, the lens
# (the view the stencil mask leaves open) and the specimen case on the right.
# The mask, the glass overlay, the backdrop and the preview all read these numbers.

WINDOW_W, WINDOW_H = 1024, 768
WORLD_LEFT, WORLD_RIGHT, WORLD_BOTTOM, WORLD_TOP = -50.0, 50.0, 0.0, 75.0
PIXELS_PER_UNIT = WINDOW_W / (WORLD_RIGHT - WORLD_LEFT)  # 10.24, the same vertically


def world_to_window(wx, wy):
    """Window pixel (x from the left, y from the top) of a world point."""
    return (wx - WORLD_LEFT) * PIXELS_PER_UNIT, (WORLD_TOP - wy) * PIXELS_PER_UNIT


# The lens: a circle, in window pixels (y from the top). Its right edge sits near world
# x 29.7, so cells born at x 35..55 drift into view from behind the rim, and the case
# with the specimens (world x 40) lies wholly outside it.
LENS_CX, LENS_CY, LENS_R = 440.0, 384.0, 376.0
RIM_INNER = LENS_R - 5.0    # the metal rim covers the stencil's stair-stepped edge
RIM_OUTER = LENS_R + 24.0

# Specimen case: a glass box on the right with two lit slots.
SPECIMEN_A = world_to_window(40.0, 60.0)  # upper target, yellow glow, ring symbol
SPECIMEN_B = world_to_window(40.0, 15.0)  # lower target, red glow, cross symbol
CASE_X0, CASE_X1 = 846.0, 1014.0
CASE_Y0, CASE_Y1 = 14.0, 754.0
SLOT_HALF_W = 72.0
SLOT_A = (SPECIMEN_A[0] - SLOT_HALF_W, 24.0, SPECIMEN_A[0] + SLOT_HALF_W, 262.0)
SLOT_B = (SPECIMEN_B[0] - SLOT_HALF_W, 496.0, SPECIMEN_B[0] + SLOT_HALF_W, 734.0)
LABEL_H = 24.0  # the name plate across the top of each slot
COUNTER_H = 22.0  # the plate along the foot of each slot where the game writes the count

YELLOW = (1.0, 0.86, 0.18)
RED = (1.0, 0.36, 0.32)
# Text in the targets' colours on the dark plates: the red is lightened so that it
# keeps 4.5:1 against them; the yellow needs no help.
YELLOW_TEXT = YELLOW
RED_TEXT = (1.0, 0.58, 0.54)
# Every text in play is at least this many pixels from the baseline to the top of a
# capital at 1024 x 768: DejaVu Sans at 14 pixels.
TEXT_PX = 14
