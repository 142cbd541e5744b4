# SPDX-License-Identifier: MIT
"""A Python function run over a whole listing on a Dask cluster.

The listing of n (under the constraints, as ``morvale.partitions`` takes
them) is cut by ``morvale.shards`` into stretches of consecutive ranks whose
sizes differ by one at most. Each stretch goes to a worker of the cluster,
which walks it with ``morvale.partitions(n, start=..., limit=...)`` and hands
that iterator to ``walk``; the stretches' results come back and are folded
with ``combine`` in the listing's order, so that ``combine`` need not be
commutative (joining lists keeps the listing's order). No partition crosses
the network: each worker finds its first partition by its rank.

The partitions of 20 into an even number of parts, 317 of its 627, counted
on a cluster of two worker processes on this machine (``dask.distributed``,
Debian's python3-distributed)::

    import operator
    from distributed import Client, LocalCluster
    import morvale.dask

    def even_parts(partitions):
        return sum(1 for p in partitions if len(p) % 2 == 0)

    with LocalCluster(n_workers=2, threads_per_worker=1) as cluster, Client(cluster) as client:
        print(morvale.dask.reduce_listing(client, 20, even_parts, operator.add))   # 317

``walk`` and ``combine`` must be picklable (defined at a module's top level,
or by cloudpickle, which Dask uses for functions defined in ``__main__``),
and ``morvale`` importable on every worker.
"""
import functools as _functools
import operator as _operator

import morvale as _morvale

__all__ = ["reduce_listing", "walk_shard"]


def walk_shard(walk, n, start, limit, constraints):
    """walk over the partitions of one shard: those of n (under the
    constraints, a dict of ``morvale.partitions``'s keywords) from rank start
    on, limit of them. What a worker runs; also usable on its own, for
    instance by each task of a job array with its pair from
    ``morvale.shards``."""
    return walk(_morvale.partitions(n, start=start, limit=limit, **constraints))


def reduce_listing(client, n, walk, combine=_operator.add, *, shards=None, **constraints):
    """The result of walk on every shard of the listing of n, computed on the
    workers of the Dask client, folded with combine (``combine(a, b)``) in
    the listing's order.

    shards is how many stretches the listing is cut into: by default four
    for each thread of the cluster's workers, so that a slow worker holds up
    little; never more than the listing has partitions. The arguments and
    constraints are checked before anything is sent (ValueError, TypeError
    as ``morvale.partitions`` raises them); an error raised by walk or
    combine on a worker is raised here.

    A listing of no partition is walked once, empty, on the cluster.
    """
    if shards is None:
        shards = 4 * max(1, sum(client.nthreads().values()))
    elif isinstance(shards, bool) or not isinstance(shards, int):
        raise TypeError(f"shards must be an int, not {type(shards).__name__}")
    elif shards < 1:
        raise ValueError(f"shards must be at least 1, not {shards}")
    # The listing's own checks first, with its messages.
    _morvale.partitions(n, limit=0, **constraints)
    count = _morvale.count(n, **constraints)
    ranges = _morvale.shards(n, max(1, min(shards, count)), **constraints)
    futures = [client.submit(walk_shard, walk, n, start, limit, constraints, pure=False)
               for start, limit in ranges]
    return _functools.reduce(combine, client.gather(futures))
