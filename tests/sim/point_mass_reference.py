#!/usr/bin/python3
"""A point mass flown on an aircraft's text aero data, read here on its own, against the airframe.

Usage: point_mass_reference.py AERO.dat CASES

CASES holds one case a line; the first word names it:
  level MACH ALT WEIGHT THROTTLE
      the airframe's throttle for level flight; the throttle that balances lift and thrust against
      weight and thrust against drag is found here (scipy's fsolve) and must agree within 0.01.
  climb MACH ALT WEIGHT SECONDS GAINED
      a climb at military power at a steady Mach number from ALT: the point mass climbs at each
      height at the rate where thrust less drag lifts the weight (W sin g = T cos a - D,
      L + T sin a = W cos g), integrated over SECONDS with scipy's solve_ivp; its height gained
      must agree with the airframe's GAINED feet within 5 %.
Weight in pounds, heights in feet, the throttle 0 idle, 1 military, 1.5 full afterburner. Prints
one line a case; exits 1 when any case fails.
"""
import math
import os
import sys

import numpy as np
from scipy.integrate import solve_ivp
from scipy.optimize import fsolve

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from trim_reference import atmosphere, read_aero  # noqa: E402


def thrust(aero, h, mach, throttle):
    at = [h, mach]
    idle, mil, ab = (float(aero[n](at)[0]) for n in ("idle", "military", "afterburner"))
    if throttle <= 1.0:
        value = idle + throttle * (mil - idle)
    else:
        value = mil + 2.0 * (throttle - 1.0) * (ab - mil)
    return value * aero["thrust_factor"]


def forces(aero, mach, h, alpha):
    rho, a = atmosphere(h)
    q = 0.5 * rho * (mach * a) ** 2
    lift = q * aero["area"] * float(aero["lift"]([mach, alpha])[0])
    drag = q * aero["area"] * float(aero["drag"]([mach, alpha])[0])
    return lift, drag


def level_throttle(aero, mach, h, weight):
    def residuals(x):
        alpha, throttle = x
        lift, drag = forces(aero, mach, h, alpha)
        t = thrust(aero, h, mach, throttle)
        s, c = math.sin(math.radians(alpha)), math.cos(math.radians(alpha))
        return [(lift + t * s - weight) / weight, (t * c - drag) / weight]

    alpha, throttle = fsolve(residuals, [2.0, 0.5])
    return throttle


def climb_angle(aero, mach, h, weight):
    """Flight path angle (radians) of the steady climb at military power."""
    def residuals(x):
        alpha, gamma = x
        lift, drag = forces(aero, mach, h, alpha)
        t = thrust(aero, h, mach, 1.0)
        s, c = math.sin(math.radians(alpha)), math.cos(math.radians(alpha))
        return [(lift + t * s - weight * math.cos(gamma)) / weight, (t * c - drag - weight * math.sin(gamma)) / weight]

    alpha, gamma = fsolve(residuals, [3.0, 0.2])
    return gamma


def climbed(aero, mach, h0, weight, seconds):
    def rate(_, h):
        _, a = atmosphere(h[0])
        return [mach * a * math.sin(climb_angle(aero, mach, h[0], weight))]

    result = solve_ivp(rate, (0.0, seconds), [h0], rtol=1e-6, atol=1e-3)
    return float(result.y[0][-1] - h0)


def main():
    aero = read_aero(sys.argv[1])
    failed = False
    with open(sys.argv[2]) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            kind, values = words[0], [float(v) for v in words[1:]]
            if kind == "level":
                mach, h, weight, throttle = values
                expected = level_throttle(aero, mach, h, weight)
                ok = abs(expected - throttle) < 0.01
                text = f"level flight at Mach {mach:.3f} and {h:.0f} ft: throttle {throttle:.4f}, point mass {expected:.4f}"
            elif kind == "climb":
                mach, h, weight, seconds, gained = values
                expected = climbed(aero, mach, h, weight, seconds)
                ok = abs(gained - expected) < 0.05 * abs(expected)
                text = (f"military climb at Mach {mach:.3f} from {h:.0f} ft for {seconds:.0f} s: {gained:.0f} ft,"
                        f" point mass {expected:.0f} ft")
            else:
                ok, text = False, f"unknown case {kind}"
            failed |= not ok
            print(text, "ok" if ok else "FAILED")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
