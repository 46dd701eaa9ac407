#!/usr/bin/env python3
"""The launched missile's time-to-impact countdown, worked frame by frame in 32-bit floats.

Arguments: frame rate, target range (ft), launch time of flight (s), launch altitude (ft), target
speed (ft/s), target aspect (rad), own speed (ft/s). Prints the time to impact after each frame
until it reaches 0.
"""
import sys

import numpy as np

f = np.float32
rate, rng, tof, alt, tspeed, aspect, own = (f(a) for a in sys.argv[1:8])
speed_term = (own * f(0.592474) - f(150)) / f(2)
v = np.cos(aspect) * tspeed + alt / f(1000) * f(23) + speed_term + f(1500)
remaining = rng
t = tof
while t > 0:
    remaining = f(remaining - v / rate)
    r = max(f(remaining / v), f(0))
    t = f(r - f(5) * np.sin(f(0.07) * r))
    print(repr(float(t)))
