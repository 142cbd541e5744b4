# SPDX-License-Identifier: MIT
"""A function run over a listing on a Dask cluster of worker processes
(a LocalCluster): the folded result is the one process's and brute force's,
for every constraint and number of shards; errors reach the caller; the
README's example runs as written."""
import operator
import os
import pathlib
import subprocess
import sys

import pytest

import morvale

distributed = pytest.importorskip("distributed", reason="python3-distributed is missing (scripts/setup --test)")
import morvale.dask  # noqa: E402  (needs distributed only to be useful, not to import)


def all_partitions(n, largest=None):
    """Every partition of n, largest part first, in reverse lexicographic order."""
    largest = n if largest is None else largest
    if n == 0:
        yield ()
        return
    for first in range(min(n, largest), 0, -1):
        for rest in all_partitions(n - first, first):
            yield (first,) + rest


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        yield client


# Walks, at the top level so that the workers unpickle them by name.
def as_list(partitions):
    return list(partitions)


def even_parts_by_process(partitions):
    """How many partitions have an even number of parts, and which process
    counted them."""
    return {os.getpid(): sum(1 for p in partitions if len(p) % 2 == 0)}


def joined_counts(a, b):
    joined = dict(a)
    for pid, count in b.items():
        joined[pid] = joined.get(pid, 0) + count
    return joined


def fails_on_ones(partitions):
    for p in partitions:
        if p == (1,) * len(p):
            raise ZeroDivisionError("the partition of ones")
    return 0


CONSTRAINTS = [
    ({}, lambda p: True),
    ({"parts": 5}, lambda p: len(p) == 5),
    ({"largest": 6}, lambda p: p[0] == 6),
    ({"distinct": True}, lambda p: len(set(p)) == len(p)),
    ({"odd": True, "parts": 4}, lambda p: len(p) == 4 and all(x % 2 for x in p)),
    ({"parts_in": [1, 2, 5, 10]}, lambda p: set(p) <= {1, 2, 5, 10}),
]


@pytest.mark.parametrize("constraints,keep", CONSTRAINTS, ids=[repr(c) for c, _ in CONSTRAINTS])
def test_the_shards_joined_in_order_are_the_listing_under_every_constraint(client, constraints, keep):
    expected = [p for p in all_partitions(22) if keep(p)]
    assert list(morvale.partitions(22, **constraints)) == expected
    for shards in (None, 1, 3, 7, 50, len(expected) + 9):
        # A list joined by + keeps the order: the shards come back in it.
        assert morvale.dask.reduce_listing(client, 22, as_list, operator.add, shards=shards, **constraints) == expected


def test_a_count_over_many_partitions_is_the_one_process_count_made_in_the_workers(client):
    # 204,226 partitions of 50, in eight shards (four a worker) over the two.
    by_process = morvale.dask.reduce_listing(client, 50, even_parts_by_process, joined_counts)
    alone = even_parts_by_process(morvale.partitions(50))
    assert sum(by_process.values()) == sum(alone.values())
    assert sum(alone.values()) == sum(1 for p in all_partitions(50) if len(p) % 2 == 0)
    workers = set(client.run(os.getpid).values())
    assert set(by_process) <= workers and os.getpid() not in by_process
    assert len(by_process) == 2, "both worker processes walk shards"


def test_a_listing_of_no_partition_is_walked_once_empty(client):
    assert morvale.dask.reduce_listing(client, 7, as_list, operator.add, parts_in=[2]) == []
    assert morvale.dask.reduce_listing(client, 7, as_list, operator.add, parts=8, shards=5) == []


@pytest.mark.parametrize("n,shards,error,message", [
    (3081, None, ValueError, "N must be a whole number from 1 to 3080, not '3081'"),
    (12, 0, ValueError, "shards must be at least 1, not 0"),
    (12, 2.5, TypeError, "shards must be an int, not float"),
    (12, True, TypeError, "shards must be an int, not bool"),
])
def test_bad_arguments_are_refused_before_anything_is_sent(client, n, shards, error, message):
    with pytest.raises(error) as refused:
        morvale.dask.reduce_listing(client, n, as_list, operator.add, shards=shards)
    assert str(refused.value).endswith(message)


def test_a_bad_constraint_is_refused_as_the_listing_refuses_it(client):
    for constraints in ({"parts": "3"}, {"odd": True, "parts_in": [1, 2]}, {"colour": "red"}):
        with pytest.raises((TypeError, ValueError)) as alone:
            morvale.partitions(12, **constraints)
        with pytest.raises(alone.type) as on_cluster:
            morvale.dask.reduce_listing(client, 12, as_list, operator.add, **constraints)
        assert str(on_cluster.value) == str(alone.value)


def test_an_error_raised_in_a_worker_is_raised_in_the_caller(client):
    with pytest.raises(ZeroDivisionError, match="the partition of ones"):
        morvale.dask.reduce_listing(client, 30, fails_on_ones, operator.add, shards=6)


def test_a_shard_is_walked_alone_as_a_job_array_task_would():
    pairs = morvale.shards(15, 4, distinct=True)
    walked = [morvale.dask.walk_shard(as_list, 15, start, limit, {"distinct": True}) for start, limit in pairs]
    assert sum(walked, []) == [p for p in all_partitions(15) if len(set(p)) == len(p)]
    assert max(map(len, walked)) - min(map(len, walked)) <= 1


def test_the_readme_example_runs_as_written(tmp_path):
    readme = (pathlib.Path(__file__).resolve().parents[2] / "README.md").read_text(encoding="utf-8")
    blocks = [block.split("```", 1)[0] for block in readme.split("```python\n")[1:]]
    examples = [block for block in blocks if "morvale.dask.reduce_listing" in block]
    assert len(examples) == 1
    script = tmp_path / "example.py"
    script.write_text(examples[0], encoding="utf-8")
    # What its last line says it prints.
    expected = examples[0].rstrip().rsplit("# ", 1)[1]
    run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, run.stderr
    assert run.stdout == expected + "\n"
