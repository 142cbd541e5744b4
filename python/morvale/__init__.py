# SPDX-License-Identifier: MIT
"""Morvale: the partitions of an integer N, counted exactly at any size,
listed in reverse lexicographic order ({N} first), picked by rank and ranked,
with the same answers as the ``morvale`` command line.

>>> import morvale
>>> morvale.count(100)
190569292
>>> list(morvale.partitions(6, parts=3))
[(4, 1, 1), (3, 2, 1), (2, 2, 2)]
>>> morvale.at(12, 9)
(8, 3, 1)
>>> morvale.rank("8+3+1")
9
>>> morvale.count(20, distinct=True, parts_in=range(1, 8))
5

Constraints are keywords, as the command line's options are:

``parts=K`` or ``parts=(A, B)``
    exactly K parts, or from A to B (``--parts K``, ``--parts A-B``)
``largest=K`` or ``largest=(A, B)``
    largest part K, or from A to B (``--largest``)
``smallest=K`` or ``smallest=(A, B)``
    smallest part K, or from A to B (``--smallest``)
``times=M``
    each part at most M times (``--times M``)
``distinct=True``
    no part repeated (``--distinct``)
``odd=True``
    odd parts only (``--odd``)
``parts_in=SIZES``
    parts from SIZES only: an iterable of sizes, a dict of sizes and the most
    times each may appear (``{1: 3, 2: 2, 5: 9}``), or the command line's text
    ``"1,2,5,10"``, ``"1-10,15"`` or ``"1:3,2:2,5"`` (``--from``)

A partition may be a tuple or list of ints, in any order, or the text
``"{8,3,1}"`` or ``"8+3+1"``. A value the command line refuses raises
ValueError with its message; a value of the wrong type raises TypeError;
memory that runs out raises MemoryError. Long work runs without the GIL, and
Ctrl+C (KeyboardInterrupt) stops a long count, draw or iteration at once.
"""
import operator as _operator

from . import _morvale
from ._morvale import __version__

__all__ = ["count", "counts", "partitions", "at", "rank", "facts", "random", "shards", "Partition", "__version__"]


def _whole(name, value):
    """The decimal text of an int argument; TypeError for anything else."""
    if isinstance(value, bool) or not hasattr(type(value), "__index__"):
        raise TypeError(f"{name} must be an int, not {type(value).__name__}")
    return str(_operator.index(value))


def _flag(name, value):
    if not isinstance(value, bool):
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return value


def _bounds(name, value):
    """K or (A, B) as the command line's K or A-B."""
    if isinstance(value, (tuple, list)):
        if len(value) != 2:
            raise TypeError(f"{name} must be an int or a pair (lowest, highest), not a {type(value).__name__} "
                            f"of {len(value)}")
        return f"{_whole(name, value[0])}-{_whole(name, value[1])}"
    return _whole(name, value)


def _sizes(value):
    """parts_in as the text of --from: given as text, as sizes, or as a dict
    of sizes and the most times each may appear."""
    if isinstance(value, str):
        return value
    if isinstance(value, dict):
        return ",".join(f"{_whole('a size of parts_in', size)}:{_whole('a most of parts_in', most)}"
                        for size, most in value.items())
    if isinstance(value, bytes) or not hasattr(value, "__iter__"):
        raise TypeError(f"parts_in must be an iterable of ints, a dict or a text such as '1,2,5,10', "
                        f"not {type(value).__name__}")
    return ",".join(_whole("a size of parts_in", size) for size in value)


_BOUNDS = {"parts": "--parts", "largest": "--largest", "smallest": "--smallest"}


def _options(constraints, function):
    """The command line's options for the constraint keywords, in their order."""
    options = []
    for name, value in constraints.items():
        if name in _BOUNDS:
            options.append((_BOUNDS[name], _bounds(name, value)))
        elif name == "times":
            options.append(("--times", _whole("times", value)))
        elif name == "distinct":
            if _flag("distinct", value):
                options.append(("--distinct", ""))
        elif name == "odd":
            if _flag("odd", value):
                options.append(("--odd", ""))
        elif name == "parts_in":
            options.append(("--from", _sizes(value)))
        else:
            raise TypeError(f"{function}() got an unexpected keyword argument '{name}'")
    return options


def _partition_text(partition):
    """A partition as the command line reads it: "{8,3,1}" or "8+3+1"."""
    if isinstance(partition, str):
        return partition
    if isinstance(partition, Partition):
        partition = tuple(partition)
    if not isinstance(partition, (tuple, list)):
        raise TypeError(f"a partition must be a tuple or list of ints or a text such as '8+3+1', "
                        f"not {type(partition).__name__}")
    return "{" + ",".join(_whole("a part", part) for part in partition) + "}"


def count(n, **constraints):
    """The number of partitions of n, an exact int: p(n) for n up to 10**12,
    distinct or odd parts up to 10**7, bounded part sizes (a finite set, K
    parts, largest part K) at any n, other constraints for n up to 10,000
    (``morvale count``).

    Ctrl+C raises KeyboardInterrupt at once. The count of distinct or odd
    partitions stops with it; p(n) itself is one call of FLINT, which cannot
    stop: for a large n it runs on to its end (some 7 s at 10**12) on a
    thread of its own, and a count asked meanwhile starts on another.

    >>> count(12, parts=3)
    12
    """
    return _morvale.count(_whole("n", n), _options(constraints, "count"))


def counts(first, last, **constraints):
    """The counts of every n from first to last, a list of exact ints, from
    one sweep rather than one count a number (``morvale count first-last``):
    last up to 100,000 for all, distinct or odd partitions and for a few
    bounded part sizes, 10,000 otherwise.

    >>> counts(1, 8)
    [1, 2, 3, 5, 7, 11, 15, 22]
    >>> counts(5, 9, distinct=True)
    [3, 4, 5, 6, 8]
    """
    return _morvale.counts(_whole("first", first), _whole("last", last), _options(constraints, "counts"))


def partitions(n, *, start=1, limit=None, **constraints):
    """A lazy iterator over the partitions of n (1 to 3080), each a tuple with
    its largest part first, in reverse lexicographic order, from the one of
    rank start on, at most limit of them (``morvale list``). The arguments
    are checked at once; the partitions are read in batches as the iterator
    is walked, so any length takes the same memory.

    >>> list(partitions(5, start=2, limit=3))
    [(4, 1), (3, 2), (3, 1, 1)]
    """
    return _morvale.partitions(_whole("n", n), _whole("start", start),
                               "" if limit is None else _whole("limit", limit),
                               _options(constraints, "partitions"))


def at(n, rank, **constraints):
    """The partition of rank rank (counted from 1) in the listing of n, a
    tuple (``morvale at``).

    >>> at(12, 9)
    (8, 3, 1)
    """
    return _morvale.at(_whole("n", n), _whole("rank", rank), _options(constraints, "at"))


def rank(partition, **constraints):
    """The rank, counted from 1, of partition among the partitions of its
    sum, under a rule on the parts if one is given (``morvale rank``).

    >>> rank((8, 3, 1)), rank("8+3+1", distinct=True)
    (9, 7)
    """
    return _morvale.rank(_partition_text(partition), _options(constraints, "rank"))


def facts(partition, **constraints):
    """What can be said of one partition, a dict under the command line's
    names with "_" (``morvale facts``): partition, conjugate, rank,
    (rank_under_the_rule,) durfee_square, self_conjugate, dyson_rank, crank,
    hook_lengths (a str, "4 2 1 / 1" for {3,1}), (glaisher_odd_to_distinct,)
    (glaisher_distinct_to_odd,) standard_tableaux.

    >>> facts((8, 3, 1))["conjugate"], facts("8+3+1")["standard_tableaux"]
    ((3, 2, 2, 1, 1, 1, 1, 1), 891)
    """
    return _morvale.facts(_partition_text(partition), _options(constraints, "facts"))


def random(n, *, count=1, seed=None, **constraints):
    """A list of count partitions of n drawn uniformly, each a tuple: for a
    seed (0 to 2**64 - 1) the same ones as ``morvale random n --count count
    --seed seed``; without one, a fresh draw each call.

    >>> random(10, count=3, seed=1) == random(10, count=3, seed=1)
    True
    """
    return _morvale.random(_whole("n", n), _whole("count", count),
                           "" if seed is None else _whole("seed", seed), _options(constraints, "random"))


def shards(n, m, **constraints):
    """m (start, limit) pairs that cut the listing of n into consecutive
    stretches whose sizes differ by one at most, the larger first, for m
    workers each to walk ``partitions(n, start=start, limit=limit)``
    (``morvale list --shard I/M``). m goes from 1 to 1,000,000: every pair is
    made at once, so m is best kept to the number of workers.

    >>> shards(5, 3)
    [(1, 3), (4, 2), (6, 2)]
    """
    return _morvale.shards(_whole("n", n), _whole("m", m), _options(constraints, "shards"))


class Partition(tuple):
    """One partition, a tuple of its parts, largest first, for a notebook:
    it shows as its Ferrers diagram.

    >>> p = Partition((1, 8, 3))
    >>> p, p.n, str(p)
    (Partition((8, 3, 1)), 12, '{8,3,1}')
    >>> p.conjugate()
    Partition((3, 2, 2, 1, 1, 1, 1, 1))
    >>> p.rank()
    9
    """

    __slots__ = ()

    def __new__(cls, parts):
        """parts: a tuple or list of positive ints, in any order, or the text
        "{8,3,1}" or "8+3+1", summing to 3080 at most."""
        return super().__new__(cls, facts(parts)["partition"])

    @property
    def n(self):
        """The number partitioned: the sum of the parts."""
        return sum(self)

    def conjugate(self):
        """The partition whose parts are this one's columns."""
        return Partition(facts(self)["conjugate"])

    def rank(self, **rule):
        """Its rank among the partitions of n (under a rule, as rank())."""
        return rank(self, **rule)

    def facts(self, **rule):
        """Its facts, as facts()."""
        return facts(self, **rule)

    def __repr__(self):
        return f"Partition({tuple(self)!r})"

    def __str__(self):
        return "{" + ",".join(map(str, self)) + "}"

    def _repr_svg_(self):
        """The Ferrers diagram: a row of cells for each part."""
        cell = 16
        width = self[0] * cell + 2
        height = len(self) * cell + 2
        cells = "".join(f'<rect x="{1 + j * cell}" y="{1 + i * cell}" width="{cell}" height="{cell}"/>'
                        for i, part in enumerate(self) for j in range(part))
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}" role="img">'
                f'<title>Ferrers diagram of {self}</title>'
                f'<g fill="#4a7ebb" stroke="#ffffff" stroke-width="1">{cells}</g></svg>')
