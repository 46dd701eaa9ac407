#!/usr/bin/python3
"""Checks the tape viewer's camera rows from outside, with numpy.

Each row: mode, yaw, pitch, roll, distance, the 3 x 3 rotation (rows forward, right, down), the
camera's position, the camera object's position and the target's position. The rotation is
rebuilt from the angles as the sim builds its object matrices; each mode's rule is checked.
Prints "ok N" for N good rows, or what failed.
"""
import sys

import numpy as np


def sim_matrix(yaw, pitch, roll):
    sy, cy = np.sin(yaw), np.cos(yaw)
    sp, cp = np.sin(pitch), np.cos(pitch)
    sr, cr = np.sin(roll), np.cos(roll)
    return np.array([[cp * cy, cp * sy, -sp],
                     [sr * sp * cy - cr * sy, sr * sp * sy + cr * cy, sr * cp],
                     [cr * sp * cy + sr * sy, cr * sp * sy - sr * cy, cr * cp]])


def unit(v):
    return v / np.linalg.norm(v)


def check(row):
    mode = int(row[0])
    yaw, pitch, roll, distance = row[1:5]
    r = np.array(row[5:14]).reshape(3, 3)
    camera, obj, target = np.array(row[14:17]), np.array(row[17:20]), np.array(row[20:23])
    problems = []
    if not np.allclose(r, sim_matrix(yaw, pitch, roll), atol=1e-5):
        problems.append("rotation does not match the angles")
    if not np.allclose(r @ r.T, np.eye(3), atol=1e-5):
        problems.append("rotation not orthonormal")
    deg = np.degrees(pitch)
    if mode == 200132:
        if not (-90.0001 <= deg <= -44.9999):
            problems.append("overhead pitch %f outside 45..90 down" % deg)
        if distance > -1000 + 1e-3:
            problems.append("overhead nearer than 1000 ft")
    if mode == 200165 and not (-60.0001 <= deg <= -14.9999):
        problems.append("fixed-angle pitch %f outside 15..60 down" % deg)
    if mode in (200124, 200132, 200165):
        if not np.allclose(camera, obj + r[0] * distance, atol=0.05):
            problems.append("camera not along the forward axis at the distance")
        if distance > -50 + 1e-3:
            problems.append("nearer than 50 ft")
    if mode == 200177:
        if np.dot(unit(target - camera), r[0]) < 1 - 1e-5:
            problems.append("target view does not look at the target")
        if camera[2] >= obj[2]:
            problems.append("target view camera not above the line")
    if mode == 200146 and np.dot(unit(obj - camera), r[0]) < 1 - 1e-5:
        problems.append("chase camera does not look at the object")
    if mode == 200123 and not np.allclose(camera, obj, atol=1e-3):
        problems.append("cockpit camera not at the object")
    return ["%d: %s" % (mode, p) for p in problems]


def main():
    rows = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
    problems = [p for row in rows for p in check(row)]
    if problems:
        print("\n".join(problems))
    else:
        print("ok %d" % len(rows))


if __name__ == "__main__":
    main()
