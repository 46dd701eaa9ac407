#!/usr/bin/env python3
"""Outside checks of the tower's runway geometry.

  atc_reference.py rectangles FILE   FILE: "rect cx cy dx dy halfLength halfWidth end" lines, then
                                     "point x y" lines; prints, per point, the end of the last
                                     rectangle holding it (0 none), decided by shapely on the
                                     rectangle drawn as a turned polygon, or "edge" for a point
                                     within 0.01 ft of a rectangle's border
  atc_reference.py bestrunway FILE   FILE: the airbase as lines (below); prints, per wind heading
                                     0..365 degrees, the landing end without and with the traffic

  atc_reference.py takeofftime FILE  FILE: "t span time..." lines (queue times in order); prints per
                                     line the take-off time of a flight needing span ms from t
  atc_reference.py takeoffslot FILE  FILE: "earliest spacing time status ..." lines; prints per
                                     line the departure slot

Airbase lines: "runways N"; "runway index open count emergency endA endB"; "end header runway
heading firstX firstY"; "queue runway status end" (in queue order); "aircraft x y".
"""
import math
import sys

from shapely.geometry import Point, Polygon


def rectangles(path):
    rects, points = [], []
    for line in open(path):
        words = line.split()
        if words[0] == "rect":
            cx, cy, dx, dy, half_length, half_width = map(float, words[1:7])
            along, across = (dx * half_length, dy * half_length), (-dy * half_width, dx * half_width)
            corners = [(cx + sa * along[0] + sc * across[0], cy + sa * along[1] + sc * across[1])
                       for sa, sc in ((-1, -1), (-1, 1), (1, 1), (1, -1))]
            rects.append((Polygon(corners), int(words[7])))
        else:
            points.append(Point(float(words[1]), float(words[2])))
    for point in points:
        answer = 0
        for polygon, end in rects:
            if polygon.exterior.distance(point) < 0.01:
                answer = "edge"
                break
            if polygon.contains(point):
                answer = end
        print(answer)


def fold(w):
    return (w - 361) % 360 + 1 if w > 360 else w


def difference(a, b):
    d = abs(a - b)
    return 360 - d if d > 180 else d


class Airbase:
    def __init__(self, path):
        self.runways, self.ends, self.queues, self.aircraft = {}, {}, {}, (0.0, 0.0)
        self.count = 0
        for line in open(path):
            w = line.split()
            if w[0] == "runways":
                self.count = int(w[1])
            elif w[0] == "runway":
                self.runways[int(w[1])] = dict(open=w[2] == "1", count=int(w[3]), emergency=w[4] == "1",
                                               ends=[int(w[5]), int(w[6])])
                self.queues.setdefault(int(w[1]), [])
            elif w[0] == "end":
                self.ends[int(w[1])] = dict(runway=int(w[2]), heading=int(w[3]), first=(float(w[4]), float(w[5])))
            elif w[0] == "queue":
                self.queues[int(w[1])].append((int(w[2]), int(w[3])))
            elif w[0] == "aircraft":
                self.aircraft = (float(w[1]), float(w[2]))

    def opposite(self, end):
        if end <= 0 or end not in self.ends:
            return 0
        a, b = self.runways[self.ends[end]["runway"]]["ends"]
        return b if end == a else a if end == b else 0

    def distance(self, end):
        x, y = self.ends[end]["first"]
        return math.hypot(self.aircraft[0] - x, self.aircraft[1] - y)

    def best(self, wind, follow):
        best, second, best_diff, second_diff = 0, 0, 91, 91
        for index in sorted(self.runways):
            runway = self.runways[index]
            if not runway["open"]:
                continue
            for end in runway["ends"]:
                if end == 0:
                    break
                d = difference(self.ends[end]["heading"], wind)
                if d < best_diff:
                    second, second_diff, best, best_diff = best, best_diff, end, d
                elif d < second_diff:
                    second, second_diff = end, d
        if best == 0:
            return 0
        chosen = best
        if second != 0 and self.ends[second]["runway"] != self.ends[best]["runway"]:
            b, s = self.runways[self.ends[best]["runway"]], self.runways[self.ends[second]["runway"]]
            farther = self.distance(best) > self.distance(second)
            score_b = b["count"] - s["count"] + (7 if self.ends[best]["heading"] != self.ends[second]["heading"] else 0)
            score_b += (-6 if s["emergency"] else 0) + (1 if farther else 0)
            score_a = s["count"] - b["count"] + (-6 if b["emergency"] else 0) + (0 if farther else 1)
            if score_b > score_a:
                chosen = second
        if not follow:
            return chosen
        runway = self.ends[chosen]["runway"]
        for status, end in self.queues[runway]:
            if status != 0:
                if status < 22:
                    return end
                return self.opposite(end) or end
        if self.count != 2 or not self.queues[1 - runway]:
            return chosen
        status, end = self.queues[1 - runway][0]
        opposite = self.opposite(chosen)
        if opposite == 0:
            return chosen
        c = difference(self.ends[chosen]["heading"], self.ends[end]["heading"])
        if (c < 91 and status >= 22) or (c >= 91 and status < 22):
            return opposite
        return chosen


def best_runway(path):
    airbase = Airbase(path)
    for w in range(0, 366):
        print(airbase.best(fold(w), False), airbase.best(fold(w), True))


STEP = 15000


def takeoff_time(t, n, times):
    """A flight's take-off time: past every entry it would come too close to, then clear by n on both sides."""
    passed = None
    for i, time in enumerate(times):
        if not (t >= time or time - t < n):
            break
        t = max(t, time + STEP)
        passed = i
    if passed is None:
        return t
    for r in range(passed, len(times)):
        t = max(t, times[r] + STEP)
        if r + 1 == len(times):
            break
        if times[r + 1] - t >= n and t - times[r] >= n:
            break
    return t


def takeoff_slot(a, b, queue):
    """One departure's slot: raised past the departing entries (status above 21) it comes near."""
    if not queue:
        return a
    passed = None
    for i, (time, status) in enumerate(queue):
        if time == a or time - a >= b:
            break
        if status > 21:
            a = max(a, time + b)
        passed = i
    if passed is None:
        return a
    for r in range(passed, len(queue)):
        time, status = queue[r]
        if status > 21:
            a = max(a, time + b)
        if r + 1 == len(queue):
            break
        following = queue[r + 1][0]
        if following - time >= b + STEP and following - a > b:
            break
    return a


def takeoff_times(path):
    for line in open(path):
        words = [int(w) for w in line.split()]
        print(takeoff_time(words[0], words[1], words[2:]))


def takeoff_slots(path):
    for line in open(path):
        words = [int(w) for w in line.split()]
        rest = words[2:]
        print(takeoff_slot(words[0], words[1], list(zip(rest[0::2], rest[1::2]))))


if __name__ == "__main__":
    {"rectangles": rectangles, "bestrunway": best_runway, "takeofftime": takeoff_times,
     "takeoffslot": takeoff_slots}[sys.argv[1]](sys.argv[2])
