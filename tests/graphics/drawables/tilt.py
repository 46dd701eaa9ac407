#!/usr/bin/env python3
"""The ground vehicles' tilt, with numpy: each line "heading normal(3) orientation(9, row-major)".

The orientation must be a rotation (orthonormal, determinant +1) whose third column is the model's
down axis -n / |n|, whose first column (forward) lies in the ground plane and, seen from above, along
the heading, and on flat ground (n = (0, 0, -k)) the plain rotation by the heading.
Prints the failures and a count.
"""
import sys

import numpy as np


def main():
    failures = []
    count = 0
    for line in open(sys.argv[1]):
        v = np.array([float(x) for x in line.split()])
        heading, n, m = v[0], v[1:4], v[4:13].reshape(3, 3)
        count += 1
        if not np.allclose(m.T @ m, np.eye(3), atol=2e-5) or abs(np.linalg.det(m) - 1) > 2e-5:
            failures.append("line %d: not a rotation %s" % (count, m))
            continue
        down = -n / np.linalg.norm(n)
        if not np.allclose(m[:, 2], down, atol=2e-5):
            failures.append("line %d: down %s, expected %s" % (count, m[:, 2], down))
        # Forward: in the ground plane, the heading's direction seen from above.
        c, s = np.cos(heading), np.sin(heading)
        forward = m[:, 0]
        across = forward[0] * s - forward[1] * c
        if abs(np.dot(forward, down)) > 2e-5 or abs(across) > 2e-5 or forward[0] * c + forward[1] * s <= 0:
            failures.append("line %d: forward %s for heading %g" % (count, forward, heading))
        if n[0] == 0 and n[1] == 0:
            c, s = np.cos(heading), np.sin(heading)
            plain = np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])
            if not np.allclose(m, plain, atol=1e-6):
                failures.append("line %d: flat ground gives %s" % (count, m))
    for f in failures:
        print(f)
    print("checked %d, %d wrong" % (count, len(failures)))


main()
