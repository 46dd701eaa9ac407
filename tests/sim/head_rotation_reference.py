"""Head rotation matrices from scipy, for the cockpit's head look.

Each input line holds: flipped order yaw pitch roll (radians; pitch negative is up). Each output
line holds the nine elements of the head matrix in row order; its columns are the head's forward,
right and down axes in aircraft axes (x forward, y right, z down).

Order 1 turns by the yaw about z, then by the pitch (scipy's y angle is -pitch: up is -z), then by
the roll about the new forward axis. Order 0 takes the forward axis of the pitch turned first,
then the yaw; its right axis is the horizontal one and its roll a turn about the forward axis.
Flipped: no roll, the right and down columns reversed."""
import sys

import numpy as np
from scipy.spatial.transform import Rotation

for line in sys.stdin:
    if not line.strip():
        continue
    flipped, order, yaw, pitch, roll = line.split()
    flipped, order = int(flipped), int(order)
    yaw, pitch, roll = float(yaw), float(pitch), float(roll)
    if flipped:
        roll = 0.0
    if order == 0:
        forward = Rotation.from_euler('YZ', [-pitch, yaw]).apply([1.0, 0.0, 0.0])
        right = np.array([-forward[1], forward[0], 0.0])
        right /= np.linalg.norm(right)
        down = np.cross(forward, right)
        down /= np.linalg.norm(down)
        turn = Rotation.from_rotvec(forward * roll)
        matrix = np.column_stack([forward, turn.apply(right), turn.apply(down)])
    else:
        matrix = Rotation.from_euler('ZYX', [yaw, -pitch, roll]).as_matrix()
    if flipped:
        matrix[:, 1:] *= -1.0
    print(' '.join('%.12f' % v for v in matrix.reshape(9)))
