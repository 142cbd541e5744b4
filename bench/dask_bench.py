#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""morvale.dask.reduce_listing on a LocalCluster of four worker processes
against the same job on one: a Python predicate over all 15,796,476
partitions of 80, the shards' counts summed. Both clusters are up and warm
before the rounds; each round times one job on each, the four-worker cluster
going first in every second round, and keeps the four-worker time over the
one-worker time; the figure is the median of these per-round ratios (the
measure of bench/Compare.h). Goal: a ratio of at most 0.4, four workers at
least 2.5 times as fast as one.

Usage: dask_bench.py [ROUNDS] (default 7), with the module importable
(PYTHONPATH=<build>/python).
"""
import operator
import statistics
import sys
import time

from distributed import Client, LocalCluster

import morvale
import morvale.dask

N = 80


def long_first_parts(partitions):
    """The partitions whose largest part is more than twice their number of
    parts."""
    return sum(1 for p in partitions if p[0] > 2 * len(p))


def timed(client):
    start = time.perf_counter()
    result = morvale.dask.reduce_listing(client, N, long_first_parts, operator.add)
    return time.perf_counter() - start, result


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    settings = dict(threads_per_worker=1, processes=True, dashboard_address=None)
    with LocalCluster(n_workers=1, **settings) as one_cluster, Client(one_cluster) as one, \
            LocalCluster(n_workers=4, **settings) as four_cluster, Client(four_cluster) as four:
        # Every worker imports the module and walks once before the rounds.
        expected = morvale.dask.reduce_listing(one, 40, long_first_parts, operator.add)
        if morvale.dask.reduce_listing(four, 40, long_first_parts, operator.add) != expected:
            sys.exit("the two clusters disagree")
        ratios, one_times, four_times, results = [], [], [], set()
        for round_ in range(rounds):
            sides = [(four, four_times), (one, one_times)]
            if round_ % 2:
                sides.reverse()
            for client, times in sides:
                seconds, result = timed(client)
                times.append(seconds)
                results.add(result)
            ratios.append(four_times[-1] / one_times[-1])
    if len(results) != 1:
        sys.exit(f"the jobs disagree: {sorted(results)}")
    ratio = statistics.median(ratios)
    print(f"BM_DaskFourWorkersAgainstOne/N:{N}/rounds:{rounds} ratio={ratio:.3f} speedup={1 / ratio:.2f} "
          f"four_ms={statistics.median(four_times) * 1e3:.0f} one_ms={statistics.median(one_times) * 1e3:.0f} "
          f"ratios={min(ratios):.3f}-{max(ratios):.3f} result={results.pop()}")


if __name__ == "__main__":
    main()
