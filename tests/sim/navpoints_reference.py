#!/usr/bin/env python3
"""Outside checks of the navigation point coordinates and the magnetic variation.

usage: navpoints_reference.py geodesic FILE
           FILE holds one case a line: the origin's latitude and longitude (degrees), an offset x
           north and y east (feet) and the program's latitude and longitude of it (radians).
           Prints the largest relative difference between the offset's length and the
           great-circle distance GeographicLib's Geodesic gives on a sphere of 2.09257e7 ft from
           the origin to the program's point over all cases, and the largest difference in feet
           over the cases with y = 0.
       navpoints_reference.py igrf FILE
           FILE holds one case a line: geodetic latitude, longitude (degrees), altitude (km),
           decimal year and the program's declination (degrees). The field is synthesised here
           with numpy and scipy from the definitive 2000.0 IGRF coefficients and their secular
           variation as the IGRF table packaged for casacore holds them (to degree 10, the
           variation to degree 8). Prints the largest declination difference (degrees).
"""
import math
import sys

import numpy as np


def geodesic(path):
    from geographiclib.geodesic import Geodesic

    sphere = Geodesic(2.09257e7, 0.0)
    worst_all, worst_north = 0.0, 0.0
    for line in open(path):
        lat0, lon0, x, y, lat, lon = map(float, line.split())
        length = math.hypot(x, y)
        if length == 0.0:
            continue
        s12 = sphere.Inverse(lat0, lon0, math.degrees(lat), math.degrees(lon))["s12"]
        error = abs(s12 - length) / length
        worst_all = max(worst_all, error)
        if y == 0.0:
            worst_north = max(worst_north, abs(s12 - length))
    print(f"{worst_all:.9f} {worst_north:.3f}")


def igrf_2000():
    from casacore.tables import table

    igrf = table("/usr/share/casacore/data/geodetic/IGRF", ack=False)
    mjd = list(igrf.getcol("MJD"))
    row = mjd.index(51545.0)  # the table's 2000.0 row (its rows are 1826.25 days apart)
    coef, dcoef = igrf.getcol("COEF")[row], igrf.getcol("dCOEF")[row]
    g, h = np.zeros((11, 11)), np.zeros((11, 11))
    gd, hd = np.zeros((11, 11)), np.zeros((11, 11))
    k = 0
    for n in range(1, 14):
        for m in range(n + 1):
            pairs = [(g, gd, coef[k], dcoef[k])]
            if m > 0:
                pairs.append((h, hd, coef[k + 1], dcoef[k + 1]))
            for main, sv, value, rate in pairs:
                if n <= 10:
                    main[n, m] = value
                    sv[n, m] = rate if n <= 8 else 0.0
            k += len(pairs)
    return g, h, gd, hd


def schmidt(n, m, x):
    from scipy.special import lpmv

    factor = 1.0 if m == 0 else math.sqrt(2.0 * math.factorial(n - m) / math.factorial(n + m))
    return factor * (-1) ** m * lpmv(m, n, x)


def declination(coefficients, lat, lon, alt, year):
    g0, h0, gd, hd = coefficients
    g, h = g0 + (year - 2000.0) * gd, h0 + (year - 2000.0) * hd
    a, b = 6378.16, 6356.78
    phi = math.radians(lat)
    # ECEF of the geodetic point, then its geocentric colatitude and radius.
    e2 = 1.0 - (b * b) / (a * a)
    nu = a / math.sqrt(1.0 - e2 * math.sin(phi) ** 2)
    p = (nu + alt) * math.cos(phi)
    z = (nu * (1.0 - e2) + alt) * math.sin(phi)
    r = math.hypot(p, z)
    theta = math.atan2(p, z)
    lam = math.radians(lon)
    br = bt = bp = 0.0
    step = 1e-6
    for n in range(1, 11):
        q = (6371.2 / r) ** (n + 2)
        for m in range(n + 1):
            pnm = schmidt(n, m, math.cos(theta))
            dp = (schmidt(n, m, math.cos(theta + step)) - schmidt(n, m, math.cos(theta - step))) / (2.0 * step)
            t = g[n, m] * math.cos(m * lam) + h[n, m] * math.sin(m * lam)
            br += (n + 1) * q * t * pnm
            bt -= q * t * dp
            bp += q * m * (g[n, m] * math.sin(m * lam) - h[n, m] * math.cos(m * lam)) * pnm / math.sin(theta)
    north, east, down = -bt, bp, -br
    psi = phi - (math.pi / 2.0 - theta)
    north_geodetic = north * math.cos(psi) + down * math.sin(psi)
    return math.degrees(math.atan2(east, north_geodetic))


def igrf(path):
    coefficients = igrf_2000()
    worst = 0.0
    for line in open(path):
        lat, lon, alt, year, ours = map(float, line.split())
        difference = abs((declination(coefficients, lat, lon, alt, year) - ours + 180.0) % 360.0 - 180.0)
        worst = max(worst, difference)
    print(f"{worst:.6f}")


if __name__ == "__main__":
    {"geodesic": geodesic, "igrf": igrf}[sys.argv[1]](sys.argv[2])
