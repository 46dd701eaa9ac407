"""The eye-fly camera's orientation checked with scipy.

Each input line: yaw pitch roll (radians), the camera's quaternion q0..q3 and its rotation matrix
(nine numbers, rows). The quaternion holds the scalar first, then the parts about the down, right
and forward axes, so scipy's scalar-last form is (q3, q2, q1, q0). Prints, per line, the largest
difference from scipy's yaw-pitch-roll rotation (up to the quaternion's sign) and from the matrix
of the quaternion.
"""
import sys

from scipy.spatial.transform import Rotation

for line in sys.stdin:
    v = [float(x) for x in line.split()]
    if not v:
        continue
    yaw, pitch, roll = v[0:3]
    q = v[3:7]
    m = v[7:16]
    expected = Rotation.from_euler("ZYX", [yaw, pitch, roll])
    x, y, z, w = expected.as_quat()
    ours = [w, z, y, x]
    quat_error = min(max(abs(a - b) for a, b in zip(q, ours)), max(abs(a + b) for a, b in zip(q, ours)))
    matrix = Rotation.from_quat([q[3], q[2], q[1], q[0]]).as_matrix().flatten()
    matrix_error = max(abs(a - b) for a, b in zip(m, matrix))
    euler_error = max(abs(a - b) for a, b in zip(m, expected.as_matrix().flatten()))
    print(f"{quat_error:.9f} {matrix_error:.9f} {euler_error:.9f}")
