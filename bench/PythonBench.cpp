// SPDX-License-Identifier: MIT
// The Python module in an embedded Python, each figure side by side with its
// reference in the same process (TSideBySide, Compare.h):
//   - every partition of 60 walked by a for loop, against the same loop over
//     SymPy's partitions() (goal: at most 0.15 of its time);
//   - morvale.count(10**9), against FLINT's own p(10^9) called from C++
//     (goal: at most 1.2 of its time);
//   - the small calls count(375, parts=187) and at(375, r), against the
//     library's same calls from C++: what Python adds to a few microseconds.
// The module is imported from the build tree (MORVALE_PYTHON_DIR).
#include "Compare.h"

#include <morvale/Morvale.h>

#include <benchmark/benchmark.h>
#include <flint/arith.h>
#include <flint/fmpz.h>
#include <pybind11/embed.h>

#include <cstdint>
#include <string>

namespace py = pybind11;

namespace {

// Python code compiled once and run by a call.
class TPythonCall {
public:
    TPythonCall(const std::string& Setup, const std::string& Body)
    {
        py::exec(Setup, Globals);
        py::exec("def run():\n" + Body, Globals);
        Run = Globals["run"];
    }
    void operator()() const { Run(); }

private:
    py::dict Globals = py::globals().attr("copy")();
    py::object Run;
};

void Report(benchmark::State& State, const TSideBySide& Rounds, double Batch)
{
    if (Rounds.Rounds() == 0)
        return;
    State.counters["ratio"] = Rounds.MedianRatio();
    State.counters["subject_us"] = Rounds.MedianSubjectSeconds() / Batch * 1e6;
    State.counters["reference_us"] = Rounds.MedianReferenceSeconds() / Batch * 1e6;
}

void BM_PythonPartitionsOf60AgainstSymPy(benchmark::State& State)
{
    const TPythonCall ours("import morvale", "    for p in morvale.partitions(60): pass\n");
    const TPythonCall sympy("from sympy.utilities.iterables import partitions",
                            "    for p in partitions(60): pass\n");
    TSideBySide rounds;
    for (auto _ : State)
        State.SetIterationTime(rounds.Round(ours, sympy));
    Report(State, rounds, 1);
}
BENCHMARK(BM_PythonPartitionsOf60AgainstSymPy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_PythonCountOf1e9AgainstFlint(benchmark::State& State)
{
    const TPythonCall ours("import morvale", "    morvale.count(10**9)\n");
    const auto flint = [] {
        fmpz_t count;
        fmpz_init(count);
        arith_number_of_partitions(count, 1'000'000'000);
        benchmark::DoNotOptimize(count);
        fmpz_clear(count);
    };
    TSideBySide rounds;
    for (auto _ : State)
        State.SetIterationTime(rounds.Round(ours, flint));
    Report(State, rounds, 1);
}
BENCHMARK(BM_PythonCountOf1e9AgainstFlint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A thousand calls a round, in Python and from C++.
void BM_PythonSmallCallsAgainstTheLibrary(benchmark::State& State, const std::string& Body,
                                          const std::function<void()>& Library)
{
    const TPythonCall ours("import morvale", "    for _ in range(1000):\n        " + Body + "\n");
    const auto library = [&Library] {
        for (int i = 0; i < 1000; ++i)
            Library();
    };
    ours();
    library();
    TSideBySide rounds;
    for (auto _ : State)
        State.SetIterationTime(rounds.Round(ours, library));
    Report(State, rounds, 1000);
}
BENCHMARK_CAPTURE(BM_PythonSmallCallsAgainstTheLibrary, count_375_parts_187, "morvale.count(375, parts=187)",
                  [] { benchmark::DoNotOptimize(morvale::Listing(375, morvale::Constraints().Parts(187)).Count()); })
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
// Halfway through the 1,406,207,446,561,484,054 partitions of 375.
BENCHMARK_CAPTURE(BM_PythonSmallCallsAgainstTheLibrary, at_375_r, "morvale.at(375, 703103723280742027)",
                  [] { benchmark::DoNotOptimize(morvale::Listing(375).At(703'103'723'280'742'027)); })
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_PythonSmallCallsAgainstTheLibrary, rank_of_a_partition_of_375, "morvale.rank((188, 187))",
                  [] { benchmark::DoNotOptimize(morvale::Rank(std::vector<int32_t>{188, 187})); })
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    const py::scoped_interpreter python;
    py::module_::import("sys").attr("path").attr("insert")(0, MORVALE_PYTHON_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
