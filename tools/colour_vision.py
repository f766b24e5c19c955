"""Shows a picture as a viewer with a colour vision deficiency would see it, to check that
nothing in the game is told apart by colour alone (the two glows carry their symbols).

    /usr/bin/python3 tools/colour_vision.py deuteranopia in.png out.png

Kinds: protanopia, deuteranopia, tritanopia. The matrices are those of Machado, Oliveira
and Fernandes (2009) at full severity, applied to linear RGB."""
import sys

import numpy as np
from PIL import Image

MATRICES = {
    "protanopia": [[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968],
                     [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779],
                   [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}


def to_linear(c):
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb(c):
    c = np.clip(c, 0.0, 1.0)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)


def simulate(rgb, kind):
    """rgb: float array (..., 3) in 0..1, gamma-encoded; returns the same, as seen."""
    return to_srgb(to_linear(rgb) @ np.array(MATRICES[kind]).T)


def main(argv):
    if len(argv) != 4 or argv[1] not in MATRICES:
        sys.stderr.write("usage: colour_vision.py {%s} IN.png OUT.png\n" % ",".join(MATRICES))
        return 2
    try:
        picture = Image.open(argv[2]).convert("RGB")
    except OSError as error:
        sys.stderr.write("colour_vision.py: cannot read %s: %s\n" % (argv[2], error))
        return 1
    rgb = np.asarray(picture, dtype=np.float64) / 255.0
    seen = simulate(rgb, argv[1])
    Image.fromarray(np.round(seen * 255.0).astype(np.uint8)).save(argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
