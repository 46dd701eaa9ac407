#!/usr/bin/env python3
"""Chi-square check of the random failures' distribution.

usage: fault_distribution.py COUNTS

COUNTS holds one line "subsystem bit count" per drawn (subsystem, fault bit) pair of draws over
a mask holding every subsystem 0..27. The expected counts are worked out here from the fault
table below on the 15-bit generator's values (0..32767, each draw independent): the subsystem by
the value modulo 28, kept when value / 32767 >= p and replaced by subsystem 0 otherwise, and the
fault type as the first cumulative probability >= value / 32767 (all in single precision, as the
program compares). Bins expecting fewer than 5 draws are merged with a neighbour of the same
subsystem. Prints the p-value.
"""
import sys

import numpy as np
from scipy.stats import chisquare

STATIONS = list(range(21, 30))
TABLE = [
    (0.1, [0], [1.0]), (0.2, [0], [1.0]), (0.1, [0], [1.0]), (0.1, [0], [1.0]),
    (0.15, [0, 2, 3], [0.2, 0.6, 1.0]), (0.5, [0], [1.0]), (0.05, [0], [1.0]), (0.2, [0], [1.0]),
    (0.4, [11, 12, 13, 14, 15, 31], [0.2, 0.4, 0.6, 0.7, 0.8, 1.0]), (0.2, [1], [1.0]), (0.2, [0], [1.0]),
    (0.2, [0, 6, 10], [0.3, 0.65, 1.0]), (0.3, [4, 5, 6, 7], [0.2, 0.4, 0.8, 1.0]), (0.1, [0], [1.0]),
    (0.5, [30], [1.0]), (0.5, [0], [1.0]), (0.5, [0], [1.0]), (0.4, [0], [1.0]), (0.2, [0], [1.0]),
    (0.2, [0], [1.0]), (0.2, [8, 9], [0.8, 1.0]), (0.3, [19, 20], [0.5, 1.0]), (0.0, [0], [1.0]),
    (0.3, [10], [1.0]), (0.2, [0], [1.0]),
    (0.1, [0] + STATIONS, [0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.9, 1.0]),
    (0.2, [0], [1.0]), (0.2, [0], [1.0]),
]


def expected_probabilities():
    values = np.arange(32768)
    fractions = values.astype(np.float32) / np.float32(32767.0)
    pick = np.bincount(values % 28, minlength=28) / 32768.0
    final = np.zeros(28)
    for s, (p, _, _) in enumerate(TABLE):
        keep = np.count_nonzero(fractions >= np.float32(p)) / 32768.0
        final[s] += pick[s] * keep
        final[0] += pick[s] * (1.0 - keep)
    result = {}
    for s, (_, bits, cumulative) in enumerate(TABLE):
        cumulative = np.array(cumulative, dtype=np.float32)
        first = np.minimum(np.searchsorted(cumulative, fractions, side="left"), len(bits) - 1)
        shares = np.bincount(first, minlength=len(bits)) / 32768.0
        for e, bit in enumerate(bits):
            result[(s, bit)] = final[s] * shares[e]
    return result


def main():
    observed = {}
    for line in open(sys.argv[1]):
        s, bit, count = (int(x) for x in line.split())
        observed[(s, bit)] = count
    probabilities = expected_probabilities()
    unknown = set(observed) - set(probabilities)
    if unknown:
        sys.exit(f"draws outside the table: {sorted(unknown)}")
    total = sum(observed.values())
    bins = []  # [subsystem, expected, observed]
    for key in sorted(probabilities):
        bins.append([key[0], probabilities[key] * total, observed.get(key, 0)])
    merged = []
    for b in bins:
        if merged and merged[-1][0] == b[0] and (merged[-1][1] < 5 or b[1] < 5):
            merged[-1][1] += b[1]
            merged[-1][2] += b[2]
        else:
            merged.append(b)
    expected = np.array([b[1] for b in merged])
    counts = np.array([b[2] for b in merged])
    expected *= counts.sum() / expected.sum()
    print(f"{chisquare(counts, expected).pvalue:.6f}")


main()
