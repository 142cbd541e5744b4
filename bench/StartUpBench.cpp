// SPDX-License-Identifier: MIT
// Start-up as a person meets it: from launching the program to its window
// standing painted, against a Qt hello-world window of the same size launched
// the same way, in interleaved rounds. Each program runs as its own process on
// the platform QT_QPA_PLATFORM names (unless set, offscreen with a 1280 x 1024
// screen, which holds the whole window; xcb with DISPLAY for an X server); the
// first-paint probe plugin marks the moment its first paint is done and ends
// it.
#include "Median.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A program that has not painted after this long has failed to start.
constexpr int StartTimeoutMs = 20'000;
// The probe writes its mark to this descriptor.
constexpr int MarkDescriptor = 3;

// The programs compared: the built program and the hello-world window,
// unless the command line names others (to compare two builds, say).
const char* Program = MORVALE_PROGRAM;
const char* Reference = HELLO_PROGRAM;

// One launch: the milliseconds from launching the program to its first paint
// done, the processor time it took to get there (its own threads, user and
// system), which a busy machine disturbs less, and the most memory it held
// resident by then, in kilobytes.
struct TLaunch {
    double Wall;
    double Processor;
    double Resident;
};

double Milliseconds(const timeval& time)
{
    return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
}

// Launches `path` until its first paint is done; nothing when it ended or
// hung without painting.
std::optional<TLaunch> LaunchUntilPainted(const char* path)
{
    int mark[2];
    if (::pipe2(mark, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves the copy open across exec.
    posix_spawn_file_actions_adddup2(&actions, mark[1], MarkDescriptor);
    char* const argv[] = {const_cast<char*>(path), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = ::posix_spawn(&pid, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(mark[1]);
    std::optional<TLaunch> launch;
    if (spawned == 0) {
        pollfd ready{mark[0], POLLIN, 0};
        char byte = 0;
        const bool painted = ::poll(&ready, 1, StartTimeoutMs) == 1 && ::read(mark[0], &byte, 1) == 1;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!painted)
            ::kill(pid, SIGKILL);
        // The probe ends the program right after its mark.
        int status = 0;
        rusage usage{};
        while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        if (painted)
            launch = TLaunch{wall, Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), double(usage.ru_maxrss)};
    }
    ::close(mark[0]);
    return launch;
}

// One round launches both programs, in an order that alternates between
// rounds. The reported time is the program's; the counters give the medians
// of both programs' times and of the rounds' ratios, in wall-clock time, in
// processor time and in resident memory.
void BM_StartUp(benchmark::State& state)
{
    // A first round warms the file cache and is not counted.
    if (!LaunchUntilPainted(Program) || !LaunchUntilPainted(Reference)) {
        state.SkipWithError("a program did not paint its window");
        return;
    }
    std::vector<double> program;
    std::vector<double> reference;
    std::vector<double> ratios;
    std::vector<double> processorRatios;
    std::vector<double> programResident;
    std::vector<double> residentRatios;
    bool programFirst = true;
    for (auto _ : state) {
        std::optional<TLaunch> first = LaunchUntilPainted(programFirst ? Program : Reference);
        std::optional<TLaunch> second = LaunchUntilPainted(programFirst ? Reference : Program);
        if (!first || !second) {
            state.SkipWithError("a program did not paint its window");
            return;
        }
        if (!programFirst)
            std::swap(first, second);
        program.push_back(first->Wall);
        reference.push_back(second->Wall);
        ratios.push_back(first->Wall / second->Wall);
        processorRatios.push_back(first->Processor / second->Processor);
        programResident.push_back(first->Resident);
        residentRatios.push_back(first->Resident / second->Resident);
        state.SetIterationTime(first->Wall / 1000.0);
        programFirst = !programFirst;
    }
    state.counters["program_ms"] = Median(program);
    state.counters["reference_ms"] = Median(reference);
    state.counters["ratio"] = Median(ratios);
    state.counters["cpu_ratio"] = Median(processorRatios);
    state.counters["program_rss_mb"] = Median(programResident) / 1024;
    state.counters["rss_ratio"] = Median(residentRatios);
}
BENCHMARK(BM_StartUp)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The children inherit the platform and load the probe.
    ::setenv("QT_QPA_PLATFORM", DESKTOP_SCREEN, 0);
    ::setenv("QT_QPA_GENERIC_PLUGINS", "firstpaint", 1);
    const char* pluginPath = std::getenv("QT_PLUGIN_PATH");
    const std::string probePath = pluginPath && *pluginPath ? std::string(PROBE_PLUGIN_PATH ":") + pluginPath
                                                            : std::string(PROBE_PLUGIN_PATH);
    ::setenv("QT_PLUGIN_PATH", probePath.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        Program = argv[1];
    if (argc > 2)
        Reference = argv[2];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
