"""Rotation matrices of yaw, pitch and roll (radians) from scipy, for the camera maths.

Each input line holds yaw pitch roll; each output line the nine elements of
Rotation.from_euler('ZYX', [yaw, pitch, roll]) in row order, then its angles back
from as_euler('ZYX') (yaw pitch roll, pitch within -90..90 degrees)."""
import sys

from scipy.spatial.transform import Rotation

for line in sys.stdin:
    if not line.strip():
        continue
    yaw, pitch, roll = (float(v) for v in line.split())
    rotation = Rotation.from_euler('ZYX', [yaw, pitch, roll])
    matrix = rotation.as_matrix().reshape(9)
    angles = rotation.as_euler('ZYX')
    print(' '.join('%.12f' % v for v in list(matrix) + list(angles)))
