# SPDX-License-Identifier: MIT
"""The Python module against a brute-force enumeration written here, against
SymPy where it has the answer, and against the command line (the program
named by MORVALE_PROGRAM) for every draw and every refusal."""
import ast
import doctest
import html
import inspect
import os
import pathlib
import signal
import subprocess
import sys
import textwrap
import threading
import time
import xml.etree.ElementTree as ElementTree

import pytest

import morvale

PROGRAM = os.environ.get("MORVALE_PROGRAM", "")
needs_program = pytest.mark.skipif(not PROGRAM, reason="MORVALE_PROGRAM names no program")


def all_partitions(n, largest=None):
    """Every partition of n, largest part first, in reverse lexicographic order."""
    largest = n if largest is None else largest
    if n == 0:
        yield ()
        return
    for first in range(min(n, largest), 0, -1):
        for rest in all_partitions(n - first, first):
            yield (first,) + rest


def is_distinct(p):
    return len(set(p)) == len(p)


def is_odd(p):
    return all(part % 2 for part in p)


def conjugate(p):
    return tuple(sum(1 for part in p if part > j) for j in range(p[0])) if p else ()


def command(*words):
    """The command line's output lines, or its message without "morvale: "."""
    run = subprocess.run([PROGRAM, *map(str, words)], capture_output=True, text=True, timeout=60)
    if run.returncode == 0:
        return run.stdout.splitlines()
    assert run.returncode == 2, run.stderr
    assert run.stderr.startswith("morvale: ") and run.stderr.count("\n") == 1, run.stderr
    return run.stderr[len("morvale: "):-1]


def braces(p):
    return "{" + ",".join(map(str, p)) + "}"


LISTINGS = [
    # (n, keywords, what the enumeration keeps)
    (12, {}, lambda p: True),
    (12, {"parts": 3}, lambda p: len(p) == 3),
    (13, {"largest": 4}, lambda p: p[0] == 4),
    (15, {"distinct": True}, is_distinct),
    (15, {"odd": True}, is_odd),
    (16, {"odd": True, "distinct": True}, lambda p: is_odd(p) and is_distinct(p)),
    (14, {"parts_in": (5, 2, 3)}, lambda p: set(p) <= {2, 3, 5}),
    (14, {"parts_in": range(1, 4)}, lambda p: max(p) <= 3),
    (11, {"parts_in": "1-3,7"}, lambda p: set(p) <= {1, 2, 3, 7}),
    (13, {"parts": 3, "distinct": True}, lambda p: len(p) == 3 and is_distinct(p)),
    (6, {"largest": 7}, lambda p: False),
    (10, {"distinct": False, "odd": False}, lambda p: True),
    (14, {"parts": (2, 4)}, lambda p: 2 <= len(p) <= 4),
    (14, {"largest": [3, 5]}, lambda p: 3 <= p[0] <= 5),
    (14, {"smallest": 2}, lambda p: p[-1] == 2),
    (17, {"smallest": (2, 3), "parts": 3}, lambda p: 2 <= p[-1] <= 3 and len(p) == 3),
    (12, {"times": 2}, lambda p: all(p.count(x) <= 2 for x in p)),
    (13, {"parts_in": {1: 3, 2: 2, 5: 9}}, lambda p: set(p) <= {1, 2, 5} and p.count(1) <= 3 and p.count(2) <= 2),
    (13, {"parts_in": "1-4:2,6", "largest": (4, 6)},
     lambda p: set(p) <= {1, 2, 3, 4, 6} and all(p.count(x) <= 2 for x in p if x <= 4) and 4 <= p[0] <= 6),
]


@pytest.mark.parametrize("n, keywords, keep", LISTINGS, ids=[str((n, k)) for n, k, _ in LISTINGS])
def test_listings_count_list_pick_and_rank_as_the_enumeration_does(n, keywords, keep):
    expected = [p for p in all_partitions(n) if keep(p)]
    assert morvale.count(n, **keywords) == len(expected)
    assert list(morvale.partitions(n, **keywords)) == expected
    assert list(morvale.partitions(n, start=2, limit=3, **keywords)) == expected[1:4]
    for r, p in enumerate(expected, 1):
        assert morvale.at(n, r, **keywords) == p
        assert morvale.rank(p, **keywords) == r
        assert morvale.rank(list(reversed(p)), **keywords) == r
        assert morvale.rank("+".join(map(str, p)), **keywords) == r


@pytest.mark.parametrize("n, keywords, keep", LISTINGS, ids=[str((n, k)) for n, k, _ in LISTINGS])
def test_tables_of_counts_are_the_enumerations_counts_of_every_n(n, keywords, keep):
    expected = [sum(1 for p in all_partitions(m) if keep(p)) for m in range(1, n + 1)]
    assert morvale.counts(1, n, **keywords) == expected
    assert morvale.counts(n - 2, n, **keywords) == expected[-3:]


def test_tables_of_counts_reach_past_64_bits_as_sympys_p():
    sympy = pytest.importorskip("sympy")
    assert morvale.counts(4990, 5000) == [sympy.npartitions(n) for n in range(4990, 5001)]


@pytest.fixture
def long_decimals():
    """Python's own limit on the digits of str(int) lifted for one test."""
    limit = sys.get_int_max_str_digits()
    sys.set_int_max_str_digits(0)
    yield
    sys.set_int_max_str_digits(limit)


def test_counts_are_sympys_exact_ints_at_any_size(long_decimals):
    sympy = pytest.importorskip("sympy")
    for n in [1, 2, 100, 405, 406, 1000, 12345, 10**6]:
        assert morvale.count(n) == sympy.npartitions(n), n
    # SymPy takes seconds for p(10^9); its first digits, worked out once.
    big = str(morvale.count(10**9))
    assert len(big) == 35219 and big.startswith("160453508428096")


def test_listings_are_sympys_partitions_in_reverse_lexicographic_order():
    iterables = pytest.importorskip("sympy.utilities.iterables")
    for n in [1, 9, 23]:
        theirs = sorted((tuple(sorted((part for part, times in d.items() for _ in range(times)), reverse=True))
                         for d in iterables.partitions(n)), reverse=True)
        assert list(morvale.partitions(n)) == theirs
    for n, k in [(20, 4), (30, 7)]:
        theirs = sorted((tuple(sorted((part for part, times in d.items() for _ in range(times)), reverse=True))
                         for d in iterables.partitions(n, m=k) if sum(d.values()) == k), reverse=True)
        assert list(morvale.partitions(n, parts=k)) == theirs


def test_iteration_is_lazy_and_walks_long_listings_in_order():
    walk = morvale.partitions(375)
    assert next(walk) == (375,)
    assert next(walk) == (374, 1)
    # Past several batches, every partition once in order: the brute force of 35.
    assert list(morvale.partitions(35)) == list(all_partitions(35))
    tail = list(morvale.partitions(40, start=37337))
    assert tail == [(2,) + (1,) * 38, (1,) * 40]
    assert list(morvale.partitions(40, start=37339)) == []
    assert list(morvale.partitions(40, limit=0)) == []


def test_facts_are_the_command_lines_under_pythons_names():
    p = (8, 3, 1)
    facts = morvale.facts(p)
    assert list(facts) == ["partition", "conjugate", "rank", "durfee_square", "self_conjugate", "dyson_rank",
                           "crank", "hook_lengths", "glaisher_distinct_to_odd", "standard_tableaux"]
    assert facts == {"partition": p, "conjugate": conjugate(p), "rank": list(all_partitions(12)).index(p) + 1,
                     "durfee_square": 2, "self_conjugate": False, "dyson_rank": 5, "crank": 1,
                     "hook_lengths": "10 8 7 5 4 3 2 1 / 4 2 1 / 1",
                     "glaisher_distinct_to_odd": (3, 1, 1, 1, 1, 1, 1, 1, 1, 1), "standard_tableaux": 891}
    under = morvale.facts("9+4+2+1", distinct=True)
    distinct16 = [q for q in all_partitions(16) if is_distinct(q)]
    assert under["rank_under_the_rule"] == distinct16.index((9, 4, 2, 1)) + 1
    assert morvale.facts((3, 2, 1))["self_conjugate"] is True
    # The hook formula by hand for a shape of 115 cells: far past 64 bits.
    shape = (40, 30, 20, 10, 5, 4, 3, 2, 1)
    cols = conjugate(shape)
    hooks = 1
    for i, row in enumerate(shape):
        for j in range(row):
            hooks *= row - j + cols[j] - i - 1
    import math
    assert morvale.facts(shape)["standard_tableaux"] == math.factorial(115) // hooks


@needs_program
@pytest.mark.parametrize("partition, words", [((8, 3, 1), []), ((9, 4, 2, 1), ["--distinct"]),
                                              ((7, 5, 5, 1), ["--odd"])])
def test_facts_match_the_command_line_line_by_line(partition, words):
    keywords = {"--distinct": {"distinct": True}, "--odd": {"odd": True}}.get(words[0] if words else "", {})
    lines = []
    for name, value in morvale.facts(partition, **keywords).items():
        text = braces(value) if isinstance(value, tuple) else ("yes" if value else "no") \
            if isinstance(value, bool) else str(value)
        lines.append(name.replace("_", " ").replace("self conjugate", "self-conjugate") + ": " + text)
    assert lines == command("facts", braces(partition), *words)


@needs_program
@pytest.mark.parametrize("n, keywords, words, seed", [
    (30, {}, [], 1),
    (40, {"distinct": True}, ["--distinct"], 2**64 - 1),
    (25, {"parts": 4}, ["--parts", "4"], 7),
    (375, {"parts_in": "1,2,5,10,20,50,100,200"}, ["--from", "1,2,5,10,20,50,100,200"], 2027),
])
def test_random_draws_what_the_command_line_draws_for_the_seed(n, keywords, words, seed):
    drawn = morvale.random(n, count=25, seed=seed, **keywords)
    assert [braces(p) for p in drawn] == command("random", n, "--count", 25, "--seed", seed, *words)
    assert morvale.random(n, seed=seed, **keywords) == drawn[:1]


def test_random_without_a_seed_draws_afresh_members_of_the_listing():
    draws = [tuple(morvale.random(200, count=4)) for _ in range(3)]
    assert len(set(draws)) == 3
    for p in morvale.random(30, count=50, distinct=True):
        assert sum(p) == 30 and is_distinct(p)


@pytest.mark.parametrize("n, m", [(5, 3), (18, 1), (18, 7), (18, 400)])
def test_shards_cut_the_listing_into_even_stretches_the_larger_first(n, m):
    shards = morvale.shards(n, m)
    assert len(shards) == m
    limits = [limit for _, limit in shards]
    assert limits == sorted(limits, reverse=True) and limits[0] - limits[-1] <= 1
    joined = [p for start, limit in shards for p in morvale.partitions(n, start=start, limit=limit)]
    assert joined == list(all_partitions(n))
    assert morvale.shards(5, 3) == [(1, 3), (4, 2), (6, 2)]


def test_shards_past_any_number_of_workers_are_refused_at_once():
    assert len(morvale.shards(5, 1_000_000)) == 1_000_000
    with pytest.raises(ValueError, match=r"from 1 to 1000000, not '1000001'"):
        morvale.shards(5, 1_000_001)
    with pytest.raises(ValueError, match=r"not '1000000000000'"):
        morvale.shards(5, 10**12)


REFUSALS = [
    # (call, the command line's words)
    (lambda: morvale.count(0), ["count", "0"]),
    (lambda: morvale.count(-4), ["count", "-4"]),
    (lambda: morvale.count(10**30), ["count", str(10**30)]),
    (lambda: morvale.count(12, parts=0), ["count", "12", "--parts", "0"]),
    (lambda: morvale.count(12, parts_in="1:0,2"), ["count", "12", "--from", "1:0,2"]),
    (lambda: morvale.count(12, parts_in=[0, 2]), ["count", "12", "--from", "0,2"]),
    (lambda: morvale.count(12, parts_in=[]), ["count", "12", "--from", ""]),
    (lambda: morvale.count(12, odd=True, parts_in="1,3"), ["count", "12", "--odd", "--from", "1,3"]),
    (lambda: morvale.partitions(3081), ["list", "3081"]),
    (lambda: morvale.partitions(12, start=0), ["list", "12", "--start", "0"]),
    (lambda: morvale.partitions(12, limit=-1), ["list", "12", "--limit", "-1"]),
    (lambda: morvale.at(12, 78), ["at", "12", "78"]),
    (lambda: morvale.at(12, 0), ["at", "12", "0"]),
    (lambda: morvale.at(12, 10**30), ["at", "12", str(10**30)]),
    (lambda: morvale.at(12, 16, distinct=True), ["at", "12", "16", "--distinct"]),
    (lambda: morvale.at(12, 1, parts_in="1:x"), ["at", "12", "1", "--from", "1:x"]),
    (lambda: morvale.rank((3, 3), distinct=True), ["rank", "{3,3}", "--distinct"]),
    (lambda: morvale.rank((3, 0)), ["rank", "{3,0}"]),
    (lambda: morvale.rank(()), ["rank", "{}"]),
    (lambda: morvale.rank("8+x"), ["rank", "8+x"]),
    (lambda: morvale.rank((3000, 100)), ["rank", "{3000,100}"]),
    (lambda: morvale.facts((4, 2), odd=True), ["facts", "{4,2}", "--odd"]),
    (lambda: morvale.random(5, parts=6, seed=1), ["random", "5", "--parts", "6", "--seed", "1"]),
    (lambda: morvale.random(5, seed=-1), ["random", "5", "--seed", "-1"]),
    (lambda: morvale.random(5, seed=2**64), ["random", "5", "--seed", str(2**64)]),
    (lambda: morvale.random(5, count=-1), ["random", "5", "--count", "-1"]),
    (lambda: morvale.shards(18, 0), ["list", "18", "--shard", "1/0"]),
    (lambda: morvale.counts(5, 3), ["count", "5-3"]),
    (lambda: morvale.counts(1, 10**6), ["count", "1-1000000"]),
    (lambda: morvale.counts(1, 20, times=0), ["count", "1-20", "--times", "0"]),
    (lambda: morvale.Partition((5, 0)), ["facts", "{5,0}"]),
]


@needs_program
@pytest.mark.parametrize("call, words", REFUSALS, ids=[" ".join(w) for _, w in REFUSALS])
def test_bad_values_raise_value_error_with_the_command_lines_message(call, words):
    message = command(*words)
    assert isinstance(message, str), f"the command line answered {message}"
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == message


@pytest.mark.parametrize("call", [
    lambda: morvale.count("12"),
    lambda: morvale.count(12.0),
    lambda: morvale.count(True),
    lambda: morvale.count(None),
    lambda: morvale.count(12, parts="3"),
    lambda: morvale.count(12, distinct=1),
    lambda: morvale.count(12, parts_in=5),
    lambda: morvale.count(12, parts_in=["1"]),
    lambda: morvale.count(12, parts_in={1: "2"}),
    lambda: morvale.count(12, parts=(1, 2, 3)),
    lambda: morvale.count(12, smallest=(1, "2")),
    lambda: morvale.count(12, times=2.0),
    lambda: morvale.count(12, colour="red"),
    lambda: morvale.partitions(12, limit="all"),
    lambda: morvale.at(12, "9"),
    lambda: morvale.rank(12),
    lambda: morvale.rank((8, 3.0, 1)),
    lambda: morvale.random(12, seed="x"),
    lambda: morvale.shards(12, 2.5),
    lambda: morvale.counts(1, "5"),
], ids=lambda call: inspect.getsource(call).strip().removeprefix("lambda: ").rstrip(","))
def test_wrong_types_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_ints_of_other_types_are_taken():
    class Index:
        def __index__(self):
            return 12
    assert morvale.count(Index(), parts=Index()) == 1
    assert morvale.at(12, Index()) == (8, 1, 1, 1, 1)


def test_partition_objects_show_their_ferrers_diagram():
    p = morvale.Partition([1, 8, 3])
    assert p == (8, 3, 1) and isinstance(p, tuple)
    assert repr(p) == "Partition((8, 3, 1))" and str(p) == "{8,3,1}" and p.n == 12
    assert p.conjugate() == morvale.Partition((3, 2, 2, 1, 1, 1, 1, 1))
    assert p.rank() == 9 and p.rank(distinct=True) == 7 and p.facts()["crank"] == 1
    assert morvale.Partition("5+5+2").facts(parts_in=(2, 5))["rank_under_the_rule"] == 1
    svg = ElementTree.fromstring(p._repr_svg_())
    cells = svg.findall(".//{http://www.w3.org/2000/svg}rect")
    assert len(cells) == 12
    rows = {}
    for cell in cells:
        rows.setdefault(float(cell.get("y")), []).append(float(cell.get("x")))
    assert [len(row) for _, row in sorted(rows.items())] == [8, 3, 1]
    assert all(min(row) == min(cells_x for r in rows.values() for cells_x in r) for row in rows.values())


def test_every_example_in_the_docstrings_runs_as_written():
    failures, tried = doctest.testmod(morvale, verbose=False)
    assert tried >= 10 and failures == 0


def test_help_documents_everything_and_the_stub_declares_it():
    for name in morvale.__all__:
        thing = getattr(morvale, name)
        if name != "__version__":
            assert inspect.getdoc(thing), name
    assert morvale.__version__.count(".") == 2
    stub = pathlib.Path(morvale.__file__).with_name("__init__.pyi")
    declared = {node.name: node for node in ast.parse(stub.read_text()).body
                if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    assert set(declared) == set(morvale.__all__) - {"__version__"}
    for name, node in declared.items():
        if isinstance(node, ast.FunctionDef):
            ours = list(inspect.signature(getattr(morvale, name)).parameters)
            theirs = [a.arg for a in node.args.args + node.args.kwonlyargs]
            assert theirs[:len(ours) - 1] == [p for p in ours if p != "constraints"], name
    assert (stub.parent / "py.typed").exists()


def test_a_long_count_leaves_the_gil_to_other_threads():
    answer = []
    worker = threading.Thread(target=lambda: answer.append(morvale.count(10**10)))
    worker.start()
    time.sleep(0.02)
    # Python code runs here meanwhile only if the count has let go of the GIL.
    for _ in range(200):
        morvale.count(50)
    still_counting = worker.is_alive()
    worker.join()
    assert still_counting
    # 111,391 digits, the first as SymPy gives them.
    assert answer[0] // 10**111376 == 105239434611064


INTERRUPTED = {
    "count": "morvale.count(10**12)",
    "a for loop": "for p in morvale.partitions(300): pass",
    "a consumer in C": "collections.deque(morvale.partitions(300), maxlen=0)",
    "draws of a huge N": "morvale.random(10**9, count=100, seed=1)",
}


@pytest.mark.parametrize("work", INTERRUPTED.values(), ids=INTERRUPTED.keys())
def test_ctrl_c_stops_long_work_at_once(work):
    script = textwrap.dedent(f"""
        import collections, sys, time, morvale
        print("ready", flush=True)
        try:
            {work}
        except KeyboardInterrupt:
            print("interrupted", flush=True)
            sys.exit(0)
        print("finished", flush=True)
    """)
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ))
    assert child.stdout.readline() == "ready\n"
    time.sleep(0.3)
    child.send_signal(signal.SIGINT)
    try:
        out, _ = child.communicate(timeout=5)
    finally:
        child.kill()
    assert out == "interrupted\n" and child.returncode == 0


STOPPED = {
    "distinct parts": "morvale.count(10**7, distinct=True)",
    "odd parts": "morvale.count(10**7, odd=True)",
    "draws of a huge N": "morvale.random(10**9, count=100, seed=1)",
    "counts under constraints": "morvale.count(10000, times=2); morvale.count(10000, times=3)",
    "a table of counts": "morvale.counts(1, 10000, times=2); morvale.counts(1, 10000, times=3)",
    "bounded counts at a huge n": "morvale.count(10**100, parts=30); morvale.count(10**100, parts=29)",
}


@pytest.mark.parametrize("work", STOPPED.values(), ids=STOPPED.keys())
def test_ctrl_c_also_stops_the_work_on_its_worker_thread(work):
    # The process interrupts itself during the work; then, with nothing
    # asked of it, it should spend next to no processor time, and a count
    # asked next is answered (q(100) = 444,793, the distinct partitions).
    script = textwrap.dedent(f"""
        import os, signal, threading, time, morvale
        threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
        try:
            {work}
            print("finished")
        except KeyboardInterrupt:
            time.sleep(0.1)
            before = time.process_time()
            time.sleep(0.5)
            print(f"busy {{time.process_time() - before:.2f}}")
            print(morvale.count(100, distinct=True))
    """)
    out = subprocess.run([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True, timeout=30).stdout
    lines = out.split()
    assert lines[0] == "busy" and float(lines[1]) < 0.15 and lines[2] == "444793", out


def python_examples(path, opening, closing):
    """The interactive examples between opening and closing lines in path."""
    text = path.read_text()
    return [html.unescape(block.split(closing, 1)[0]) for block in text.split(opening)[1:]]


def test_the_python_examples_of_the_readme_and_the_help_page_run_as_written():
    root = pathlib.Path(__file__).resolve().parents[2]
    blocks = (python_examples(root / "README.md", "```pycon\n", "```")
              + python_examples(root / "data" / "index.html.in", "<pre>\n&gt;&gt;&gt;", "</pre>"))
    assert len(blocks) >= 2
    for block in blocks:
        block = block if block.startswith(">>>") else ">>>" + block
        test = doctest.DocTestParser().get_doctest(block, {}, "example", "docs", 0)
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        runner.run(test)
        assert runner.failures == 0 and runner.tries >= 3


def test_memory_that_runs_out_raises_memory_error_and_the_module_goes_on():
    script = textwrap.dedent("""
        import resource, morvale
        before = morvale.random(10, count=3, seed=1)
        morvale.random(375, count=10**5)  # a worker thread, made while memory is plenty
        mapped = int(next(line for line in open("/proc/self/status") if line.startswith("VmSize")).split()[1])
        resource.setrlimit(resource.RLIMIT_AS, (mapped * 1024 + (8 << 20), resource.RLIM_INFINITY))
        try:
            morvale.random(375, count=10**7)
            print("no error")
        except MemoryError:
            print("MemoryError")
        resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        print(morvale.count(1000), morvale.random(10, count=3, seed=1) == before)
    """)
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)
    assert run.stdout.splitlines() == ["MemoryError", "24061467864032622473692149727991 True"], run.stderr


def _counts_below(n, most):
    """below[v][r]: the partitions of r into parts under v, the part s at
    most most(s) times (0: not allowed), in Python ints."""
    below = [None, [1] + [0] * n]
    for v in range(1, n + 1):
        prev, cur = below[v], below[v][:]
        m = min(most(v), n // v)
        for t in range(1, m + 1):
            for r in range(t * v, n + 1):
                cur[r] += prev[r - t * v]
        below.append(cur)
    return below


def _rank_by_descent(parts, below, most):
    """1 + the partitions before parts: those that agree on the blocks before
    one and have there a larger size, or the same size more times."""
    rank, rest, previous = 1, sum(parts), sum(parts) + 1
    blocks = [(s, parts.count(s)) for s in sorted(set(parts), reverse=True)]
    for size, times in blocks:
        for v in range(size + 1, min(previous - 1, rest) + 1):
            for t in range(1, min(most(v), rest // v) + 1):
                rank += below[v][rest - t * v]
        for t in range(times + 1, min(most(size), rest // size) + 1):
            rank += below[size][rest - t * size]
        rest -= size * times
        previous = size
    return rank


@pytest.mark.parametrize("n,rule,most", [
    (2000, {}, lambda s: 10**9),
    (1500, {"distinct": True}, lambda s: 1),
    (1200, {"odd": True}, lambda s: 10**9 if s % 2 else 0),
    (900, {"times": 2}, lambda s: 2),
])
def test_ranks_past_64_bits_are_python_ints_and_agree_with_a_descent(n, rule, most):
    import random as draws
    below = _counts_below(n, most)
    total = below[n + 1][n]
    assert morvale.count(n, **rule) == total
    chosen = draws.Random(n)
    for r in [1, 2, total - 1, total] + [chosen.randrange(1, total + 1) for _ in range(20)]:
        parts = morvale.at(n, r, **rule)
        assert _rank_by_descent(list(parts), below, most) == r
        assert morvale.rank(parts, **rule) == r
    last_two = list(morvale.partitions(n, start=total - 1, **rule))
    assert [morvale.rank(p, **rule) for p in last_two] == [total - 1, total]
    with pytest.raises(ValueError) as refused:
        morvale.at(n, total + 1, **rule)
    assert f"R must be a whole number from 1 to {total} " in str(refused.value)


def test_ranks_past_64_bits_of_all_partitions_are_sums_of_sympys_p():
    sympy = pytest.importorskip("sympy")
    # Before {1000, 1000} come the partitions with a first part from 1001 on.
    assert morvale.rank((1000, 1000)) == 1 + sum(sympy.npartitions(r) for r in range(1000))
    assert morvale.at(2000, sympy.npartitions(2000)) == (1,) * 2000
    assert morvale.facts("1000+1000")["rank"] == morvale.rank((1000, 1000))
