#!/usr/bin/python3
"""Reference places of the sun and the moon from PyEphem, for the sky clock's tests.

  sky_reference.py places   reads lines "YEAR MONTH DAY HOUR MINUTE SECOND" (UT) and prints, per
                            line, in degrees: the sun's and the moon's geocentric apparent right
                            ascension and declination of date, the sun's altitude and azimuth for
                            an observer at 38 N 0 E without refraction, the moon's geocentric
                            altitude and azimuth there, and the local apparent sidereal time.
  sky_reference.py noaa     reads the same lines and prints the sun's apparent right ascension
                            and declination (degrees) by the equations of the NOAA solar
                            calculator (its spreadsheet's geometric mean longitude and anomaly,
                            equation of the centre, apparent longitude and corrected obliquity).
  sky_reference.py phases   prints "new|full YEAR MONTH DAY HOUR MINUTE SECOND" for every new and
                            full moon from 1950 to 2050.
"""
import math
import sys

import ephem


def degrees(angle):
    return math.degrees(float(angle))


def horizontal(ra, dec, lst, latitude):
    """Altitude and azimuth (north through east) of an equatorial place, in radians."""
    hour = lst - ra
    alt = math.asin(math.sin(latitude) * math.sin(dec) + math.cos(latitude) * math.cos(dec) * math.cos(hour))
    az = math.atan2(-math.cos(dec) * math.sin(hour),
                    math.sin(dec) * math.cos(latitude) - math.cos(dec) * math.sin(latitude) * math.cos(hour))
    return alt, az % (2 * math.pi)


def places():
    observer = ephem.Observer()
    observer.lat, observer.lon = '38', '0'
    observer.elevation = 0
    observer.pressure = 0  # no refraction
    sun, moon = ephem.Sun(), ephem.Moon()
    for line in sys.stdin:
        fields = line.split()
        if len(fields) != 6:
            continue
        year, month, day, hour, minute = (int(f) for f in fields[:5])
        observer.date = ephem.Date((year, month, day, hour, minute, float(fields[5])))
        sun.compute(observer.date)
        moon.compute(observer.date)
        values = [degrees(sun.g_ra), degrees(sun.g_dec), degrees(moon.g_ra), degrees(moon.g_dec)]
        lst = float(observer.sidereal_time())
        sun.compute(observer)
        values += [degrees(sun.alt), degrees(sun.az)]
        alt, az = horizontal(float(moon.g_ra), float(moon.g_dec), lst, float(observer.lat))
        values += [math.degrees(alt), math.degrees(az), math.degrees(lst)]
        print(' '.join('%.6f' % v for v in values))


def noaa():
    for line in sys.stdin:
        fields = line.split()
        if len(fields) != 6:
            continue
        year, month, day, hour, minute = (int(f) for f in fields[:5])
        jd = float(ephem.julian_date(ephem.Date((year, month, day, hour, minute, float(fields[5])))))
        t = (jd - 2451545.0) / 36525.0
        mean_longitude = (280.46646 + t * (36000.76983 + t * 0.0003032)) % 360.0
        mean_anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t)
        m = math.radians(mean_anomaly)
        centre = (math.sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + math.sin(2 * m) * (0.019993 - 0.000101 * t)
                  + math.sin(3 * m) * 0.000289)
        true_longitude = mean_longitude + centre
        omega = math.radians(125.04 - 1934.136 * t)
        apparent = math.radians(true_longitude - 0.00569 - 0.00478 * math.sin(omega))
        mean_obliquity = 23 + (26 + ((21.448 - t * (46.815 + t * (0.00059 - t * 0.001813)))) / 60) / 60
        obliquity = math.radians(mean_obliquity + 0.00256 * math.cos(omega))
        ra = math.atan2(math.cos(obliquity) * math.sin(apparent), math.cos(apparent))
        dec = math.asin(math.sin(obliquity) * math.sin(apparent))
        print('%.6f %.6f' % (math.degrees(ra) % 360.0, math.degrees(dec)))


def phases():
    for name, step in (('new', ephem.next_new_moon), ('full', ephem.next_full_moon)):
        date = ephem.Date('1950/1/1')
        while True:
            date = step(date)
            year, month, day, hour, minute, second = date.tuple()
            if year >= 2050:
                break
            print('%s %d %d %d %d %d %.3f' % (name, year, month, day, hour, minute, second))


if __name__ == '__main__':
    {'places': places, 'noaa': noaa, 'phases': phases}[sys.argv[1]]()
