"""The AI pilot's threat and target times of an air object, from the rules as written.

Reads lines "range mar own_speed object_speed ata ata_from no_angle threat target" (feet, ft/s,
radians; the last two what the program computed) and prints the largest difference in seconds of
times below 100 s, the largest relative difference of any time, and the number of lines compared.
"""
import math
import sys

NEVER = 10000.0
TEN_NM = 60762.11


def threat_time(rng, mar, own, obj, ata, ata_from, no_angle):
    if mar <= 0.0:
        return NEVER
    angle = 0.0 if no_angle else math.degrees(ata_from) / 15.9
    closure = own * math.cos(ata) + obj
    inside = rng < mar
    if not inside and closure <= 0.0:
        return NEVER
    t = rng / 2500.0 if inside else (rng - mar) / closure + mar / 2500.0
    t += angle
    m = min(mar, TEN_NM)
    long_run_in = closure != 0.0 and (rng - mar) / closure > 30.0
    if rng > mar + 2.0 * m or long_run_in:
        return NEVER
    if rng > mar + m:
        t *= 2.0
    return t


def target_time(rng, own, obj, ata, ata_from, no_angle):
    angle = 0.0 if no_angle else math.degrees(ata) / 15.9
    closure = obj * math.cos(ata_from) + own
    if rng <= TEN_NM:
        return rng / 2500.0 + angle
    if closure <= 0.0:
        return NEVER
    return (rng - TEN_NM) / closure + 24.304844 + angle


def main():
    worst, relative, count = 0.0, 0.0, 0
    with open(sys.argv[1]) as cases:
        for line in cases:
            v = [float(x) for x in line.split()]
            if len(v) != 9:
                continue
            rng, mar, own, obj, ata, ata_from, no_angle = v[:7]
            t = threat_time(rng, mar, own, obj, ata, ata_from, no_angle != 0.0)
            g = target_time(rng, own, obj, ata, ata_from, no_angle != 0.0)
            for want, got in ((t, v[7]), (g, v[8])):
                if want < 100.0:
                    worst = max(worst, abs(want - got))
                relative = max(relative, abs(want - got) / max(1.0, abs(want)))
            count += 1
    print(f"{worst:.9f} {relative:.9g} {count}")


if __name__ == "__main__":
    main()
