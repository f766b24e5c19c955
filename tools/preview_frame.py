#!/usr/bin/python3
# Composes a frame of play from the pictures alone, in the game's drawing order, so the
# art can be judged before (or without) running the game:
#   preview_frame.py [--images DIR] OUT.png
import argparse
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compositor as C  # noqa: E402

SPRITES = ["selector", "cell_membrane", "cytoplasm", "organelle", "glass", "bubble",
           "streak", "waterback", "waterfront", "glow"]


def sample_cells(rng):
    cells = []
    for _ in range(9):
        x, y = rng.uniform(-38, 22), rng.uniform(12, 62)
        organelles = [(rng.uniform(0, 0.5), rng.uniform(0, 0.5), rng.uniform(0, 360))
                      for _ in range(rng.integers(0, 4))]
        cells.append(C.Cell(x, y, rng.uniform(0, 360), rng.uniform(0.7, 1.0),
                            tuple(rng.uniform(0, 1, 3)), rng.uniform(0.8, 1.5), organelles))
    cells[1].mark = "A"
    cells[4].mark = "B"
    # One newcomer half behind the rim on the right.
    cells.append(C.Cell(33.0, 38.0, 80.0, 0.6, (0.2, 0.7, 0.9), 1.2,
                        [(0.1, 0.3, 20.0), (0.35, 0.2, 200.0)]))
    return cells


def specimens():
    a = C.Cell(40.0, 60.0, 0.0, 1.2, (1.0, 1.0, 0.0), 0.8,
               [(0.12, 0.20, 30.0), (0.30, 0.35, 140.0), (0.36, 0.10, 260.0)], mark="A")
    b = C.Cell(40.0, 15.0, 0.0, 1.2, (0.0, 1.0, 1.0), 1.5,
               [(0.20, 0.15, 80.0), (0.30, 0.38, 300.0)], mark="B")
    return a, b


def compose(images, seed=7):
    tex = {name: C.load_texture(os.path.join(images, name + ".png")) for name in SPRITES}
    background = C.load_texture(os.path.join(images, "background.png"))
    mask = C.load_view_mask(os.path.join(images, "inner_mask.png"))
    rng = np.random.default_rng(seed)
    frame = C.Frame(clear=(1.0, 1.0, 1.0), mask=mask)
    field = C.full_field()

    # Inside the view: backdrop, front water with its big bubbles, the cells.
    frame.draw(background, field, stencil="inside")
    frame.draw(tex["waterfront"], field, stencil="inside")
    for _ in range(10):
        m = C.Matrix().translate(rng.uniform(-40, 35), rng.uniform(15, 60)).scale(8, 8)
        frame.draw(tex["bubble"], m, (0, 0, 0, 0.5), stencil="inside")
    cells = sample_cells(rng)
    for cell in cells:
        C.draw_cell(frame, tex, cell, stencil="inside")
    C.draw_cell(frame, tex, cells[2], stencil="inside")
    C.draw_selector(frame, tex, cells[2], 15.5, 30.0, stencil="inside")

    # Outside the view: the stream with its small bubbles and streaks.
    frame.draw(tex["waterback"], field, stencil="outside")
    for _ in range(60):
        m = C.Matrix().translate(rng.uniform(-50, 50), rng.uniform(0, 75)).scale(2, 2)
        frame.draw(tex["bubble"], m, (0, 0, 0, 0.5), stencil="outside")
    for _ in range(3):
        m = C.Matrix().translate(rng.uniform(-50, 50), rng.uniform(0, 75)).scale(30, 1)
        frame.draw(tex["streak"], m, (0, 0, 0, 0.5), stencil="outside")

    # Over everything: the glass and the two specimens.
    frame.draw(tex["glass"], field)
    for s in specimens():
        C.draw_cell(frame, tex, s)
    return frame.image()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--images", default=os.path.join(os.path.dirname(__file__), "..", "images"))
    parser.add_argument("out")
    args = parser.parse_args()
    compose(args.images).save(args.out)


if __name__ == "__main__":
    main()
