#!/usr/bin/env python3
"""Removal and look-up figures of two builds of vu_bench side by side, in one run.

    bench/vu/compare_removal.py BEFORE/vu_bench AFTER/vu_bench [--rounds N] [--core C]

Each round runs both programs in turns, pinned to the same core, so that both meet the same
state of a shared machine: the time per removal with eight collections at 10,000, 30,000 and
100,000 entities (each run the mean of its five removals of the whole population), and the
database's look-up against the plain map (BM_FindAgainstUnorderedMap, 10529 buckets). Prints
min, median and max over the rounds, and each build's flatness (100,000 against 10,000, medians).
"""
import argparse
import json
import statistics
import subprocess

POPULATIONS = (10000, 30000, 100000)


def run(program, core, pattern):
    output = subprocess.run(
        ["taskset", "-c", str(core), program, "--benchmark_filter=" + pattern, "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    return json.loads(output)["benchmarks"]


def round_of(program, core):
    figures = {}
    for population in POPULATIONS:
        (result,) = run(program, core, "BM_RemoveWithEightCollections/%d/10529/" % population)
        figures["us_%d" % population] = result["us_per_removal"]
    (result,) = run(program, core, "BM_FindAgainstUnorderedMap/10529")
    for counter in ("find_ns", "packed_map_ns", "ratio", "interleaved_map_ns", "ratio_interleaved"):
        if counter in result:
            figures[counter] = result[counter]
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--core", type=int, default=2)
    args = parser.parse_args()
    rounds = {"before": [], "after": []}
    for _ in range(args.rounds):
        rounds["before"].append(round_of(args.before, args.core))
        rounds["after"].append(round_of(args.after, args.core))
    names = list(rounds["after"][0].keys())
    print("%-16s %28s %28s" % ("figure", "before min / median / max", "after min / median / max"))
    medians = {}
    for name in names:
        cells = []
        for build in ("before", "after"):
            values = [figures[name] for figures in rounds[build] if name in figures]
            if not values:
                cells.append("%28s" % "-")
                continue
            medians[(build, name)] = statistics.median(values)
            cells.append("%8.3f / %8.3f / %8.3f" % (min(values), statistics.median(values), max(values)))
        print("%-16s %s %s" % (name, cells[0], cells[1]))
    for build in ("before", "after"):
        print("%s flatness (100k / 10k, medians): %.2f" %
              (build, medians[(build, "us_100000")] / medians[(build, "us_10000")]))


if __name__ == "__main__":
    main()
