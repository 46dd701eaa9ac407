#!/usr/bin/env python3
"""The effects' ballistic law integrated by scipy's solve_ivp in double precision, for
SfxExecTest.cpp: at every frame step the velocity takes the frame's drag and gravity (0.999 of the
horizontal speed kept, 0.999 of a vertical speed above 500 ft/s, else 32.177 ft/s^2 x dt gained),
and in between the position follows dx/dt = v, which solve_ivp integrates frame by frame.

usage: sfx_ballistics_ivp.py X Y Z VX VY VZ DT FRAMES   prints "x y z" after the frames
"""
import sys

from scipy.integrate import solve_ivp


def main():
    x, y, z, vx, vy, vz, dt = (float(v) for v in sys.argv[1:8])
    frames = int(sys.argv[8])
    position = [x, y, z]
    for _ in range(frames):
        vx *= 0.999
        vy *= 0.999
        vz = vz * 0.999 if vz > 500.0 else vz + 32.177 * dt
        velocity = (vx, vy, vz)
        step = solve_ivp(lambda t, p: velocity, (0.0, dt), position, rtol=1e-12, atol=1e-9)
        position = [float(p[-1]) for p in step.y]
    print(f"{position[0]:.6f} {position[1]:.6f} {position[2]:.6f}")


if __name__ == "__main__":
    main()
