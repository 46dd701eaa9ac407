"""The ground map's radar horizon against the geometry: sqrt((Re + h)^2 - Re^2), Re = 2.09257e7 ft."""
import sys

import numpy as np


def horizon(path):
    rows = np.loadtxt(path, delimiter=",", ndmin=2)
    h, ours = rows[:, 0], rows[:, 1]
    re = 2.09257e7
    expected = np.sqrt((re + h) ** 2 - re * re)
    # The program takes Re^2 as the constant 4.3788493e14 and works in single precision.
    if not np.allclose(ours, expected, rtol=2e-3, atol=2000.0):
        print("horizon mismatch", np.c_[h, ours, expected])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit({"horizon": horizon}[sys.argv[1]](sys.argv[2]))
