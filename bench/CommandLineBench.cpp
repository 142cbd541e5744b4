// SPDX-License-Identifier: MIT
// The commands as a shell runs them: whole processes, from launch to exit,
// each against a reference process measured in the same run, in interleaved
// rounds (TSideBySide):
//   morvale list 70 > file                 vs a bare ZS1 writer > file
//   morvale count 375 --parts 187           vs morvale --version
//   morvale count 1000000000                vs FLINT's p(N) in a bare program
// Files are written in the build tree; output otherwise goes to /dev/null.
#include "Compare.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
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

void Compare(benchmark::State& state, const std::vector<std::string>& subject, const std::string& subjectOut,
             const std::vector<std::string>& reference, const std::string& referenceOut)
{
    TSideBySide rounds;
    for (auto _ : state)
        state.SetIterationTime(rounds.Round([&] { RunProcess(subject, subjectOut); },
                                            [&] { RunProcess(reference, referenceOut); }));
    state.counters["ratio"] = rounds.MedianRatio();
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

} // namespace

BENCHMARK_MAIN();
