"""The navigation pod's terrain geometry over a plane terrain, by ray-plane intersection.

Each argument is one case "a,b,c,x,y,z,yaw,gamma,lookahead": the terrain's level (z down) is
a + b*x + c*y; the aircraft is at (x, y, z) with its yaw and flight-path angle (radians) and the
type's lookahead (feet). Prints per case: groundDist lookAngle(deg) lookDist gammaCorr(deg).
"""
import sys

import numpy as np

RANGE = 10.0 * 6076.2109375


def terrain_range(plane, origin, start, direction):
    a, b, c = plane
    normal = np.array([-b, -c, 1.0])
    denom = normal @ direction
    if abs(denom) < 1e-12:
        return -1.0
    t = (a - normal @ start) / denom
    if t < 0.0 or t > RANGE:
        return -1.0
    return float(np.linalg.norm(start + t * direction - origin))


def ray(yaw, pitch):
    return np.array([np.cos(pitch) * np.cos(yaw), np.cos(pitch) * np.sin(yaw), -np.sin(pitch)])


def case(text):
    a, b, c, x, y, z, yaw, gamma, lookahead = (float(v) for v in text.split(","))
    plane = (a, b, c)
    origin = np.array([x, y, z])
    ground_alt = (a + b * x + c * y) - z
    lowered = lookahead if ground_alt > lookahead else ground_alt / 2.0
    ground_dist = terrain_range(plane, origin, origin + np.array([0.0, 0.0, lowered]), ray(yaw, gamma))
    look = np.arctan2(ground_alt, lookahead)
    look_dist = terrain_range(plane, origin, origin, ray(yaw, -look))
    corr = np.degrees(np.arctan2(ground_alt - np.sin(look) * look_dist, np.cos(look) * look_dist)) if look_dist > 0 else 0.0
    return "%.6f %.8f %.6f %.8f" % (ground_dist, np.degrees(look), look_dist, corr)


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        print(case(arg))
