// SPDX-License-Identifier: MIT
// The commands as a shell runs them: whole processes, from launch to exit,
// each against a reference process measured in the same run, in interleaved
// rounds (TSideBySide):
//   morvale list 70 > file                 vs a bare ZS1 writer > file
//   morvale count 375 --parts 187           vs morvale --version
//   morvale count 1000000000                vs FLINT's p(N) in a bare program
//   morvale count 1000000                   vs the same for p(10^6)
//   morvale count 375 --parts 187, --version vs the same for p(100), a program
//                                              that starts as any FLINT program
//   morvale count 1000000 --distinct        vs the pentagonal series over
//                                              FLINT's p in a bare program
//   morvale list 90 --threads 8 > /dev/null vs the bare ZS1 writer, one thread
//   morvale list 80 --threads 8 > file     vs the same > file
//   morvale count 1-5000 --distinct         vs morvale count 5000 --distinct
//   morvale count 1-5000 --times 2 (and two more constraints) vs the count
//                                              of 5000 alone
//   morvale random 375 --count 100000       vs a bare writer of the same draws
//   morvale at 2000 R, rank 1000+1000       vs morvale --version, and the
//                                              resident peak of the largest
//                                              tables past 375
// and, as the rules and the details ask: a count under a rule and the facts of
// a partition of 375 parts against --version, random against list, and
// list 130 --odd against the bare writer per byte written.
// Files are written in the build tree; output otherwise goes to /dev/null.
#include "Compare.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const std::string Program = MORVALE_PROGRAM;
const std::string OutputFolder = BENCH_OUTPUT_DIR;

// Runs Words as a process, its standard output into OutPath (made anew),
// and waits for it; a process that cannot start or fails ends the benchmark.
void RunProcess(const std::vector<std::string>& Words, const std::string& OutPath)
{
    std::vector<char*> argv;
    for (const std::string& word : Words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not run to a clean exit\n", Words[0].c_str());
        std::exit(1);
    }
}

// With PerByte, the ratio is of the time per byte written.
void Compare(benchmark::State& state, const std::vector<std::string>& subject, const std::string& subjectOut,
             const std::vector<std::string>& reference, const std::string& referenceOut, bool PerByte = false)
{
    TSideBySide rounds;
    for (auto _ : state)
        state.SetIterationTime(rounds.Round([&] { RunProcess(subject, subjectOut); },
                                            [&] { RunProcess(reference, referenceOut); }));
    double bytes = 1;
    if (PerByte)
        bytes = double(std::filesystem::file_size(referenceOut)) / double(std::filesystem::file_size(subjectOut));
    state.counters["ratio"] = rounds.MedianRatio() * bytes;
    state.counters["subject_ms"] = rounds.MedianSubjectSeconds() * 1e3;
    state.counters["reference_ms"] = rounds.MedianReferenceSeconds() * 1e3;
}

// 4,087,968 lines, 156 MB, to a file on the build tree's disk. Goal: <= 1.3.
void BM_List70ToFile(benchmark::State& state)
{
    const std::string subjectOut = OutputFolder + "/list70.morvale.txt";
    const std::string referenceOut = OutputFolder + "/list70.bare.txt";
    Compare(state, {Program, "list", "70"}, subjectOut, {BARE_LIST_WRITER, "70"}, referenceOut);
    std::remove(subjectOut.c_str());
    std::remove(referenceOut.c_str());
}
BENCHMARK(BM_List70ToFile)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// All 56,634,173 partitions of 90, 2.6 GB, formatted on 8 threads and
// thrown away, against the bare writer on one. Goal: <= 0.35.
void BM_List90EightThreadsToNull(benchmark::State& state)
{
    Compare(state, {Program, "list", "90", "--threads", "8"}, "/dev/null", {BARE_LIST_WRITER, "90"}, "/dev/null");
}
BENCHMARK(BM_List90EightThreadsToNull)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// All 15,796,476 partitions of 80, 659 MB, on 8 threads to a file on the
// build tree's disk, against the bare writer on one. Untimed, both files are
// removed before each round and the disk is brought up to date before each
// side, so that neither pays for freeing the pages of the round before or for
// writing back the other's. Goal: <= 0.6.
void BM_List80EightThreadsToFile(benchmark::State& state)
{
    const std::string subjectOut = OutputFolder + "/list80.morvale.txt";
    const std::string referenceOut = OutputFolder + "/list80.bare.txt";
    const auto removeBoth = [&] {
        std::remove(subjectOut.c_str());
        std::remove(referenceOut.c_str());
    };
    TSideBySide rounds;
    for (auto _ : state) {
        state.PauseTiming();
        removeBoth();
        state.ResumeTiming();
        state.SetIterationTime(rounds.Round([&] { RunProcess({Program, "list", "80", "--threads", "8"}, subjectOut); },
                                            [&] { RunProcess({BARE_LIST_WRITER, "80"}, referenceOut); }, ::sync));
    }
    if (std::filesystem::file_size(subjectOut) != std::filesystem::file_size(referenceOut))
        state.SkipWithError("the two files differ in size");
    state.counters["ratio"] = rounds.MedianRatio();
    state.counters["subject_ms"] = rounds.MedianSubjectSeconds() * 1e3;
    state.counters["reference_ms"] = rounds.MedianReferenceSeconds() * 1e3;
    removeBoth();
}
BENCHMARK(BM_List80EightThreadsToFile)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A count in 64 bits costs next to nothing on top of the program's start.
// Goal: <= 1.15.
void BM_CountByPartsAgainstVersion(benchmark::State& state)
{
    Compare(state, {Program, "count", "375", "--parts", "187"}, "/dev/null", {Program, "--version"}, "/dev/null");
}
BENCHMARK(BM_CountByPartsAgainstVersion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// p(10^9), 35,219 digits. Goal: <= 1.25.
void BM_CountBillionAgainstFlint(benchmark::State& state)
{
    Compare(state, {Program, "count", "1000000000"}, "/dev/null", {BARE_FLINT_COUNT, "1000000000"}, "/dev/null");
}
BENCHMARK(BM_CountBillionAgainstFlint)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// p(10^6), 1,108 digits: a command costs what it computes, the start of a
// program that links FLINT and the count. Goal: <= 1.3.
void BM_CountMillionAgainstFlint(benchmark::State& state)
{
    Compare(state, {Program, "count", "1000000"}, "/dev/null", {BARE_FLINT_COUNT, "1000000"}, "/dev/null");
}
BENCHMARK(BM_CountMillionAgainstFlint)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// A count in 64 bits and the version, each against the start of a bare
// program that links FLINT and computes p(100). Goal: <= 1.3 each.
void BM_CountByPartsAgainstFlint100(benchmark::State& state)
{
    Compare(state, {Program, "count", "375", "--parts", "187"}, "/dev/null", {BARE_FLINT_COUNT, "100"}, "/dev/null");
}
BENCHMARK(BM_CountByPartsAgainstFlint100)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_VersionAgainstFlint100(benchmark::State& state)
{
    Compare(state, {Program, "--version"}, "/dev/null", {BARE_FLINT_COUNT, "100"}, "/dev/null");
}
BENCHMARK(BM_VersionAgainstFlint100)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
// q(10^6), 783 digits, from 1,155 values of p. Goal: <= 1.5.
void BM_CountDistinctMillionAgainstSeries(benchmark::State& state)
{
    Compare(state, {Program, "count", "1000000", "--distinct"}, "/dev/null", {BARE_DISTINCT_SERIES, "1000000"},
            "/dev/null");
}
BENCHMARK(BM_CountDistinctMillionAgainstSeries)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The 5,000 counts of a table from one sweep against the last of them
// alone. Goal: <= 2.
void BM_CountTableDistinctAgainstLast(benchmark::State& state)
{
    Compare(state, {Program, "count", "1-5000", "--distinct"}, "/dev/null", {Program, "count", "5000", "--distinct"},
            "/dev/null");
}
BENCHMARK(BM_CountTableDistinctAgainstLast)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The same under bounds and limits on repeats: the tables by parts placed
// that the count of 5000 sweeps, read at every n. Goal: <= 2.
void BM_CountTableUnderBoundsAgainstLast(benchmark::State& state)
{
    const std::vector<std::vector<std::string>> constraints = {
        {"--times", "2"}, {"--largest", "20-60", "--smallest", "2-9"}, {"--from", "1-100:3"}};
    const std::vector<std::string>& options = constraints[size_t(state.range(0))];
    std::vector<std::string> table = {Program, "count", "1-5000"};
    std::vector<std::string> last = {Program, "count", "5000"};
    table.insert(table.end(), options.begin(), options.end());
    last.insert(last.end(), options.begin(), options.end());
    Compare(state, table, "/dev/null", last, "/dev/null");
}
BENCHMARK(BM_CountTableUnderBoundsAgainstLast)->DenseRange(0, 2)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Under a rule, a count in 64 bits still costs next to nothing. Goal: <= 1.15.
void BM_CountUnderRuleAgainstVersion(benchmark::State& state)
{
    Compare(state, {Program, "count", "375", "--odd", "--parts", "20"}, "/dev/null", {Program, "--version"},
            "/dev/null");
}
BENCHMARK(BM_CountUnderRuleAgainstVersion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Mixed constraints, counted over their own tables: a range of parts, each
// part at most 3 times, the smallest from 2 to 9. Goal: <= 1.15.
void BM_CountMixedConstraintsAgainstVersion(benchmark::State& state)
{
    Compare(state, {Program, "count", "375", "--parts", "10-40", "--times", "3", "--smallest", "2-9"}, "/dev/null",
            {Program, "--version"}, "/dev/null");
}
BENCHMARK(BM_CountMixedConstraintsAgainstVersion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// The first thousand partitions of 375 into 20 distinct parts, and the
// same under a range of parts and per-size limits. Goal: <= 1.15.
void BM_ListDistinctPartsAgainstVersion(benchmark::State& state)
{
    Compare(state, {Program, "list", "375", "--distinct", "--parts", "20", "--limit", "1000"}, "/dev/null",
            {Program, "--version"}, "/dev/null");
}
BENCHMARK(BM_ListDistinctPartsAgainstVersion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ListMixedConstraintsAgainstVersion(benchmark::State& state)
{
    Compare(state, {Program, "list", "375", "--parts", "10-40", "--from", "1-30:2,31-375", "--limit", "1000"},
            "/dev/null", {Program, "--version"}, "/dev/null");
}
BENCHMARK(BM_ListMixedConstraintsAgainstVersion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Every command under mixed constraints at N = 375, each against --version
// (goal <= 1.15) and against the bare FLINT program's p(100), a program that
// starts as any FLINT program does.
const std::vector<std::string> ConstraintCommands[] = {
    {"count", "375", "--parts", "10-40", "--times", "3", "--smallest", "2-9"},
    {"count", "375", "--from", "1:3,2:2,5"},
    {"count", "1-375", "--parts", "10-40", "--times", "3"},
    {"list", "375", "--distinct", "--parts", "20", "--limit", "1000"},
    {"list", "375", "--parts", "10-40", "--from", "1-30:2,31-375", "--limit", "1000"},
    {"list", "375", "--times", "2", "--largest", "50-100", "--limit", "1000"},
    {"at", "375", "--parts", "10-40", "--times", "3", "--smallest", "2-9", "1000000000"},
    {"rank", "246+21+21+17+15+14+9+8+7+5+5+4+3", "--parts", "10-40", "--times", "3", "--smallest", "2-9"},
    {"random", "375", "--parts", "10-40", "--from", "1-30:2,31-375", "--count", "100", "--seed", "1"},
};

std::vector<std::string> ConstraintCommand(int64_t Index)
{
    std::vector<std::string> words{Program};
    const std::vector<std::string>& command = ConstraintCommands[Index];
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

void ConstraintCommandArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("command");
    for (int64_t at = 0; at < int64_t(std::size(ConstraintCommands)); ++at)
        b->Arg(at);
}

std::string Words(int64_t Index)
{
    std::string label;
    for (const std::string& word : ConstraintCommands[Index])
        label += (label.empty() ? "" : " ") + word;
    return label;
}

void BM_ConstraintCommandAgainstVersion(benchmark::State& state)
{
    Compare(state, ConstraintCommand(state.range(0)), "/dev/null", {Program, "--version"}, "/dev/null");
    state.SetLabel(Words(state.range(0)));
}
BENCHMARK(BM_ConstraintCommandAgainstVersion)
    ->Apply(ConstraintCommandArgs)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

void BM_ConstraintCommandAgainstFlint100(benchmark::State& state)
{
    Compare(state, ConstraintCommand(state.range(0)), "/dev/null", {BARE_FLINT_COUNT, "100"}, "/dev/null");
    state.SetLabel(Words(state.range(0)));
}
BENCHMARK(BM_ConstraintCommandAgainstFlint100)
    ->Apply(ConstraintCommandArgs)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The facts of {1^375}: its rank, conjugate {375}, invariants and tableaux.
// Goal: <= 1.5.
void BM_Facts375PartsAgainstVersion(benchmark::State& state)
{
    std::string ones = "1";
    for (int i = 1; i < 375; ++i)
        ones += "+1";
    Compare(state, {Program, "facts", ones}, "/dev/null", {Program, "--version"}, "/dev/null");
}
BENCHMARK(BM_Facts375PartsAgainstVersion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// The same 100,000 ranks of 375 drawn and unranked by a bare writer over a
// kept table, the first part found by binary search. Goal: <= 1.15.
void BM_RandomAgainstBareWriter(benchmark::State& state)
{
    Compare(state, {Program, "random", "375", "--count", "100000", "--seed", "1"}, "/dev/null",
            {BARE_RANDOM_WRITER, "375", "100000", "1"}, "/dev/null");
}
BENCHMARK(BM_RandomAgainstBareWriter)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// 100,000 partitions of 375 drawn (each an unranking) against the first
// 100,000 listed. Goal: <= 1.5.
void BM_RandomAgainstList(benchmark::State& state)
{
    Compare(state, {Program, "random", "375", "--count", "100000", "--seed", "1"}, "/dev/null",
            {Program, "list", "375", "--limit", "100000"}, "/dev/null");
}
BENCHMARK(BM_RandomAgainstList)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The 4,654,670 partitions of 130 into odd parts to a file, per byte, against
// the bare writer's partitions of 70. Goal: <= 1.6.
void BM_ListOdd130PerByte(benchmark::State& state)
{
    const std::string subjectOut = OutputFolder + "/list130odd.morvale.txt";
    const std::string referenceOut = OutputFolder + "/list70.bare.txt";
    Compare(state, {Program, "list", "130", "--odd"}, subjectOut, {BARE_LIST_WRITER, "70"}, referenceOut, true);
    std::remove(subjectOut.c_str());
    std::remove(referenceOut.c_str());
}
BENCHMARK(BM_ListOdd130PerByte)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Past 375 the ranks pass 64 bits: the partition of rank p(2000) / 2 among
// all partitions of 2,000 (a table of 2,001,000 counts of 192 bits, then
// one descent), and the rank of {1000,1000}, against --version.
void BM_At2000AgainstVersion(benchmark::State& state)
{
    Compare(state, {Program, "at", "2000", "2360409587809706944300716203399979756100172083"}, "/dev/null",
            {Program, "--version"}, "/dev/null");
}
BENCHMARK(BM_At2000AgainstVersion)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Rank2000AgainstVersion(benchmark::State& state)
{
    Compare(state, {Program, "rank", "1000+1000"}, "/dev/null", {Program, "--version"}, "/dev/null");
}
BENCHMARK(BM_Rank2000AgainstVersion)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The resident peak (ru_maxrss) and the time of one process, Words, whose
// output is thrown away.
void RunAndMeasurePeak(benchmark::State& state, const std::vector<std::string>& Words)
{
    double peakMb = 0;
    for (auto _ : state) {
        std::vector<char*> argv;
        for (const std::string& word : Words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s did not run to a clean exit\n", Words[0].c_str());
            std::exit(1);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakMb = std::max(peakMb, double(usage.ru_maxrss) / 1024);
    }
    state.counters["maxrss_MB"] = peakMb;
}

// All partitions of 3,080, the largest N ranked: one table of 4,745,740
// counts, 114 MB.
void BM_At3080Peak(benchmark::State& state)
{
    RunAndMeasurePeak(state, {Program, "at", "3080", "1"});
}
BENCHMARK(BM_At3080Peak)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Bounds on the number of parts and on the smallest part at 2,000: two
// tables with the parts placed, some 600 MB of the 896 MB allowed.
void BM_At2000BoundsPeak(benchmark::State& state)
{
    RunAndMeasurePeak(state, {Program, "at", "2000", "1", "--parts", "2-1999", "--smallest", "1-2"});
}
BENCHMARK(BM_At2000BoundsPeak)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The commands without a rule at N = 375, each a whole process against
// --version: counts from the totals or one row, a rank, an unrank and the
// facts from one sweep over a row of counts, 100 draws from one sweep for
// them all, the block of a largest part from a sweep under it; no table by
// parts. Goal: <= 1.15 each.
const std::vector<std::string> HouseCommands[] = {
    {"count", "5"},
    {"count", "375"},
    {"count", "375", "--largest", "100"},
    {"list", "375", "--start", "100000000000", "--limit", "1000"},
    {"at", "375", "1000000000"},
    {"rank", "300+50+25"},
    {"facts", "300+50+25"},
    {"random", "375", "--count", "100", "--seed", "1"},
    {"at", "375", "--largest", "100", "1000000000"},
    {"rank", "300+50+25", "--largest", "300"},
};

void HouseCommandArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("command");
    for (int64_t at = 0; at < int64_t(std::size(HouseCommands)); ++at)
        b->Arg(at);
}

void BM_HouseCommandAgainstVersion(benchmark::State& state)
{
    const std::vector<std::string>& command = HouseCommands[state.range(0)];
    std::vector<std::string> words{Program};
    words.insert(words.end(), command.begin(), command.end());
    Compare(state, words, "/dev/null", {Program, "--version"}, "/dev/null");
    std::string label;
    for (const std::string& word : command)
        label += (label.empty() ? "" : " ") + word;
    state.SetLabel(label);
}
BENCHMARK(BM_HouseCommandAgainstVersion)
    ->Apply(HouseCommandArgs)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// Every command at a few N under each kind of constraint and their mixes,
// each row a whole process against --version in interleaved rounds: the
// table of command words by the table of rules, at N = 5, 50 and 375. Goal:
// <= 1.15 a row. A rank R is the middle one of the rule's listing and a
// partition P the one at that rank, both asked of the program as a row
// starts (a count, then `at N R RULE`), untimed. Each row takes
// MORVALE_SWEEP_ROUNDS rounds (default 25: the sweep and its second look
// below take about a minute and a half); --benchmark_filter picks rows, as
//   MORVALE_SWEEP_ROUNDS=200 command_line_bench --benchmark_filter='Sweep/375/list|SweepWorst'
// The last benchmark, BM_SweepWorst, measures the rows over the goal again
// in four times the rounds, writes them to standard error, worst first, and
// names the worst.

// The standard output of Words, which must end cleanly (else the benchmark
// ends, naming the command).
std::string SweepOutput(const std::vector<std::string>& Words)
{
    const std::string path = OutputFolder + "/sweep.out.txt";
    std::vector<char*> argv;
    for (const std::string& word : Words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (size_t i = 1; i < Words.size(); ++i)
            command += " " + Words[i];
        std::fprintf(stderr, "morvale%s did not run to a clean exit\n", command.c_str());
        std::exit(1);
    }
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string Range(int32_t Low, int32_t High)
{
    return Low == High ? std::to_string(Low) : std::to_string(Low) + "-" + std::to_string(High);
}

// A rule's options at N; at 375 those the issues and users name (10-40
// parts, the smallest 2-9, the largest 50-100), scaled down for small N so
// that every rule keeps some partition of N.
struct TSweepRule {
    std::vector<std::string> (*Options)(int32_t N);
};

int32_t AtLeast(int32_t Floor, int32_t Value)
{
    return std::max(Floor, Value);
}

std::string PartsRange(int32_t N)
{
    return Range(AtLeast(1, N / 37), AtLeast(2, N * 8 / 75));
}

// Most distinct parts N has: k (k + 1) / 2 <= N.
int32_t MostDistinctParts(int32_t N)
{
    int32_t k = 0;
    while ((k + 1) * (k + 2) / 2 <= N)
        ++k;
    return k;
}

std::string SetWithLimits(int32_t N)
{
    const int32_t low = AtLeast(1, N * 2 / 25);
    return "1-" + std::to_string(low) + ":2," + std::to_string(low + 1) + "-" + std::to_string(N);
}

const TSweepRule SweepRules[] = {
    {[](int32_t) { return std::vector<std::string>{}; }},
    {[](int32_t N) { return std::vector<std::string>{"--parts", std::to_string(N / 2)}; }},
    {[](int32_t N) { return std::vector<std::string>{"--parts", PartsRange(N)}; }},
    {[](int32_t N) { return std::vector<std::string>{"--largest", std::to_string(AtLeast(1, N / 4))}; }},
    {[](int32_t N) { return std::vector<std::string>{"--smallest", std::to_string(AtLeast(2, N / 75))}; }},
    {[](int32_t) { return std::vector<std::string>{"--times", "2"}; }},
    {[](int32_t) { return std::vector<std::string>{"--distinct"}; }},
    {[](int32_t) { return std::vector<std::string>{"--odd"}; }},
    {[](int32_t) { return std::vector<std::string>{"--from", "1,2,5,10,20,50,100,200"}; }},
    {[](int32_t N) { return std::vector<std::string>{"--from", SetWithLimits(N)}; }},
    {[](int32_t) { return std::vector<std::string>{"--from", "1:3,2:2,5"}; }},
    {[](int32_t N) {
         const int32_t most = MostDistinctParts(N);
         return std::vector<std::string>{"--distinct", "--parts", std::to_string(most - most / 4)};
     }},
    {[](int32_t N) {
         // Odd parts sum to N only in a count of N's parity.
         int32_t k = AtLeast(1, N / 18);
         k += (N - k) % 2;
         return std::vector<std::string>{"--odd", "--parts", std::to_string(k)};
     }},
    {[](int32_t N) {
         return std::vector<std::string>{"--parts", PartsRange(N), "--times", "3", "--smallest", Range(2, AtLeast(2, N * 9 / 375))};
     }},
    {[](int32_t N) { return std::vector<std::string>{"--parts", PartsRange(N), "--from", SetWithLimits(N)}; }},
    {[](int32_t N) {
         return std::vector<std::string>{"--times", "2", "--largest", Range(AtLeast(1, N * 2 / 15), AtLeast(2, N * 4 / 15))};
     }},
    {[](int32_t N) {
         return std::vector<std::string>{"--distinct", "--parts", Range(AtLeast(1, N / 75), AtLeast(3, N / 25)),
                                         "--smallest", Range(2, AtLeast(3, N * 9 / 375)), "--largest",
                                         Range(AtLeast(1, N * 8 / 75), AtLeast(3, N * 8 / 15))};
     }},
    {[](int32_t N) {
         return std::vector<std::string>{"--odd", "--times", "3", "--smallest", Range(3, N), "--parts", PartsRange(N)};
     }},
};

// A command word and its arguments around the rule's options: R stands for
// the middle rank, P for the partition at it.
struct TSweepCommand {
    const char* Name;
    std::vector<std::string> Before;
    std::vector<std::string> After;
};

const TSweepCommand SweepCommands[] = {
    {"count", {"count", "N"}, {}},
    {"count 1-N", {"count", "1-N"}, {}},
    {"list --limit 1000", {"list", "N"}, {"--limit", "1000"}},
    {"list --start R --limit 1000", {"list", "N"}, {"--start", "R", "--limit", "1000"}},
    {"at N R", {"at", "N", "R"}, {}},
    {"rank P", {"rank", "P"}, {}},
    {"facts P", {"facts", "P"}, {}},
    {"random --count 100", {"random", "N"}, {"--count", "100", "--seed", "1"}},
};

const int32_t SweepSizes[] = {5, 50, 375};

struct TSweepRow {
    std::string Name;
    int32_t N = 0;
    const TSweepCommand* Command = nullptr;
    std::vector<std::string> Rule;
};

struct TSweepResult {
    std::string Name;
    std::vector<std::string> Words;
    double Ratio = 0;
    double SubjectMs = 0;
    double ReferenceMs = 0;
};

std::vector<TSweepResult>& SweepResults()
{
    static std::vector<TSweepResult> results;
    return results;
}

// The middle rank of a rule's listing of N and the partition at it, asked
// once for each N and rule.
struct TRankAndPartition {
    std::string Rank;
    std::string Partition;
};

TRankAndPartition MiddleOf(int32_t N, const std::vector<std::string>& Rule)
{
    static std::map<std::vector<std::string>, TRankAndPartition> known;
    std::vector<std::string> key = Rule;
    key.push_back(std::to_string(N));
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    std::vector<std::string> count{Program, "count", std::to_string(N)};
    count.insert(count.end(), Rule.begin(), Rule.end());
    const uint64_t members = std::stoull(SweepOutput(count));
    TRankAndPartition middle;
    if (members > 0) {
        middle.Rank = std::to_string(members / 2 + 1);
        std::vector<std::string> at{Program, "at", std::to_string(N), middle.Rank};
        at.insert(at.end(), Rule.begin(), Rule.end());
        middle.Partition = SweepOutput(at);
    }
    known.emplace(key, middle);
    return middle;
}

void BM_Sweep(benchmark::State& state, const TSweepRow& Row)
{
    const TRankAndPartition middle = MiddleOf(Row.N, Row.Rule);
    if (middle.Rank.empty()) {
        state.SkipWithError("no partition keeps the rule");
        return;
    }
    std::vector<std::string> words{Program};
    std::string label;
    const auto add = [&](const std::string& word) {
        std::string actual = word;
        if (word == "N")
            actual = std::to_string(Row.N);
        else if (word == "1-N")
            actual = "1-" + std::to_string(Row.N);
        else if (word == "R")
            actual = middle.Rank;
        else if (word == "P")
            actual = middle.Partition;
        words.push_back(actual);
        // A long partition is shown by its first parts and its length.
        if (word == "P" && actual.size() > 40)
            actual = actual.substr(0, actual.find(',', 24)) + ",...} (" +
                     std::to_string(std::count(actual.begin(), actual.end(), ',') + 1) + " parts)";
        label += (label.empty() ? "" : " ") + actual;
    };
    for (const std::string& word : Row.Command->Before)
        add(word);
    for (const std::string& word : Row.Rule)
        add(word);
    for (const std::string& word : Row.Command->After)
        add(word);
    Compare(state, words, "/dev/null", {Program, "--version"}, "/dev/null");
    state.SetLabel(label);
    SweepResults().push_back({"morvale " + label, words, state.counters["ratio"], state.counters["subject_ms"],
                              state.counters["reference_ms"]});
}

int64_t SweepRounds()
{
    const char* rounds = std::getenv("MORVALE_SWEEP_ROUNDS");
    return rounds != nullptr && std::atoll(rounds) > 0 ? std::atoll(rounds) : 25;
}

// The rows over the goal measured again in four times the rounds, so that a
// burst of load on the machine during one row's few rounds is not taken for
// the row's cost; the summary is of these.
void BM_SweepWorst(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(0);
    std::vector<TSweepResult> results = SweepResults();
    if (results.empty()) {
        state.SkipWithError("no row of the sweep ran");
        return;
    }
    const double goal = 1.15;
    const int64_t rounds = 4 * SweepRounds();
    int64_t overInSweep = 0;
    std::vector<double> sweepRatios;
    for (TSweepResult& row : results) {
        sweepRatios.push_back(row.Ratio);
        if (row.Ratio <= goal)
            continue;
        ++overInSweep;
        TSideBySide again;
        for (int64_t round = 0; round < rounds; ++round)
            again.Round([&] { RunProcess(row.Words, "/dev/null"); }, [&] { RunProcess({Program, "--version"}, "/dev/null"); });
        row.Ratio = again.MedianRatio();
        row.SubjectMs = again.MedianSubjectSeconds() * 1e3;
        row.ReferenceMs = again.MedianReferenceSeconds() * 1e3;
    }
    std::vector<size_t> order(results.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return results[a].Ratio > results[b].Ratio; });
    int64_t over = 0;
    if (overInSweep > 0)
        std::fprintf(stderr, "The rows over %.2f x --version in the sweep, measured again in %lld rounds, worst first\n"
                             "(again, sweep, the command's and --version's times again):\n",
                     goal, static_cast<long long>(rounds));
    for (const size_t i : order) {
        const TSweepResult& row = results[i];
        if (sweepRatios[i] <= goal)
            continue;
        over += row.Ratio > goal ? 1 : 0;
        std::fprintf(stderr, "  %5.2f %5.2f  %7.3f ms (--version %.3f ms)  %s\n", row.Ratio, sweepRatios[i], row.SubjectMs,
                     row.ReferenceMs, row.Name.c_str());
    }
    const TSweepResult& worst = results[order.front()];
    state.counters["worst_ratio"] = worst.Ratio;
    state.counters["worst_ms"] = worst.SubjectMs;
    state.counters["rows"] = double(results.size());
    state.counters["rows_over_goal_in_sweep"] = double(overInSweep);
    state.counters["rows_over_goal"] = double(over);
    state.SetLabel(worst.Name);
}


// Registered after every other benchmark of this file, so that they run
// last and the summary after them all.
[[maybe_unused]] const bool SweepRegistered = [] {
    const int64_t rounds = SweepRounds();
    for (const int32_t n : SweepSizes) {
        for (const TSweepCommand& command : SweepCommands) {
            for (const TSweepRule& rule : SweepRules) {
                TSweepRow row{"", n, &command, rule.Options(n)};
                std::string options;
                for (const std::string& word : row.Rule)
                    options += " " + word;
                row.Name = "BM_Sweep/" + std::to_string(n) + "/" + command.Name + "/" +
                           (options.empty() ? std::string("any") : options.substr(1));
                benchmark::RegisterBenchmark(row.Name.c_str(), BM_Sweep, row)
                    ->UseManualTime()
                    ->Iterations(rounds)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::RegisterBenchmark("BM_SweepWorst", BM_SweepWorst)->UseManualTime()->Iterations(1);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
