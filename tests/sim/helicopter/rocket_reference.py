#!/usr/bin/env python3
"""The helicopter's rocket elevation loop, transcribed: a fixed ground target 3,000 ft out, the
rocket leaving 1,000 ft above it at 2,000 ft/s along the nose (on the target) raised by the launch
elevation; the impact from the
ballistic path (numpy roots of the height polynomial, gravity 32.177). Prints the elevation of
each decision until the miss is below 15 ft (at most 10 decisions)."""
import numpy as np

G, V, H, RANGE = 32.177, 2000.0, 1000.0, 3000.0
STEP = np.float32(0.0017453291)


def impact(elevation):
    angle = np.arctan2(-H, RANGE) + elevation
    vx, vz = V * np.cos(angle), V * np.sin(angle)
    t = max(r.real for r in np.roots([-G / 2.0, vz, H]) if abs(r.imag) < 1e-9)
    return vx * t


def next_elevation(elevation, miss, short):
    correction = np.clip(np.float32(abs(miss)) * STEP / np.float32(300.0), STEP, np.float32(0.017453292))
    elevation = elevation + correction if short else elevation - correction
    return np.float32(np.clip(elevation, np.float32(-0.3490658), np.float32(0.26179937)))


elevation = np.float32(0.0)
for _ in range(10):
    along = impact(float(elevation)) - RANGE
    print(f"{float(elevation):.9g}")
    if abs(along) < 15.0:
        break
    elevation = next_elevation(elevation, along, along < 0.0)
