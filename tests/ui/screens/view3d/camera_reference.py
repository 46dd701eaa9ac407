#!/usr/bin/env python3
"""Outside check of the menus' orbit camera.

usage: camera_reference.py FILE
    FILE holds one case a line: heading, pitch, distance (degrees, degrees, feet), target x y z,
    then what the program made of it: the camera offset x y z (ComputeCameraOffset), the camera
    position x y z and the nine rotation entries row by row (SetCamera with yaw = heading,
    pitch = -pitch, roll 0). Prints the largest difference in offset and position (feet) and in
    the rotation, worked out here with numpy from the orbit and Rz(yaw) Ry(pitch) Rx(roll).
"""
import sys

import numpy as np


def rotation(pitch, roll, yaw):
    cy, sy = np.cos(yaw), np.sin(yaw)
    cp, sp = np.cos(pitch), np.sin(pitch)
    cr, sr = np.cos(roll), np.sin(roll)
    rz = np.array([[cy, -sy, 0], [sy, cy, 0], [0, 0, 1]])
    ry = np.array([[cp, 0, sp], [0, 1, 0], [-sp, 0, cp]])
    rx = np.array([[1, 0, 0], [0, cr, -sr], [0, sr, cr]])
    return rz @ ry @ rx


def main(path):
    feet, turn = 0.0, 0.0
    for line in open(path):
        v = [float(x) for x in line.split()]
        if not v:
            continue
        heading, pitch, distance = np.radians(v[0]), np.radians(v[1]), v[2]
        target = np.array(v[3:6])
        offset = -distance * np.array([np.cos(pitch) * np.cos(heading), np.cos(pitch) * np.sin(heading), np.sin(pitch)])
        feet = max(feet, np.max(np.abs(offset - np.array(v[6:9]))))
        feet = max(feet, np.max(np.abs(target + offset - np.array(v[9:12]))))
        r = rotation(-pitch, 0.0, heading)
        turn = max(turn, np.max(np.abs(r - np.array(v[12:21]).reshape(3, 3))))
    print(f"{feet:.9f} {turn:.9f}")


if __name__ == "__main__":
    main(sys.argv[1])
