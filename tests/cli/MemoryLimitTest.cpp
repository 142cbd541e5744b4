// SPDX-License-Identifier: MIT
// Memory that runs out inside FLINT or GMP, under an address-space limit set
// in a child process: a command ends with a message and status 1 rather than
// GMP's abort, and the engine answers correctly afterwards.
#include "BigCounts.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define MORVALE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVALE_ADDRESS_SANITIZER 1
#endif
#endif

// What a command wrote, kept.
class TKeptOutput : public TOutput {
public:
    bool Write(std::string_view Bytes) override
    {
        Text.append(Bytes);
        return true;
    }
    [[nodiscard]] std::string Failure() const override { return {}; }

    std::string Text;
};

// The address space this process has mapped now, in bytes.
long long MappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    long long kilobytes = 0;
    while (status >> field) {
        if (field == "VmSize:") {
            status >> kilobytes;
            break;
        }
    }
    return kilobytes * 1024;
}

struct TChildEnd {
    bool Exited = false;
    int Status = -1;
    int Signal = 0;
    std::string Report;
};

// Runs Work in a child whose address space may grow by only Room bytes
// beyond what it has mapped; Work's text comes back through a pipe.
template <typename TWork>
TChildEnd RunLimited(long long Room, TWork Work)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The soft limit only, which Work may lift.
        const rlimit limit{rlim_t(MappedBytes() + Room), RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        std::string report;
        int status = 0;
        // Nothing may leave the child but through _exit.
        try {
            status = Work(report);
        } catch (...) {
            report += "(escaped)";
            status = 99;
        }
        for (size_t written = 0; written < report.size();) {
            const ssize_t n = ::write(pipeEnds[1], report.data() + written, report.size() - written);
            if (n <= 0)
                break;
            written += size_t(n);
        }
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    TChildEnd end;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        end.Report.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    end.Exited = WIFEXITED(status);
    end.Status = end.Exited ? WEXITSTATUS(status) : -1;
    end.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// p(10^12) needs some 50 MB; 8 MB more than the child has leaves it short.
constexpr long long TooLittle = 8LL << 20;

} // namespace

TEST(MemoryLimit, a_count_that_runs_out_of_memory_ends_with_status_1_and_says_so)
{
#ifdef MORVALE_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer maps its own memory and stops at any limit";
#endif
    const TChildEnd end = RunLimited(TooLittle, [](std::string& report) {
        const std::vector<std::string_view> words = {"count", "1000000000000"};
        TKeptOutput out;
        TKeptOutput err;
        const int status = RunCommandLine(words, out, err);
        report = out.Text + "|" + err.Text;
        return status;
    });
    ASSERT_TRUE(end.Exited) << "ended by signal " << end.Signal;
    EXPECT_EQ(end.Status, 1);
    EXPECT_EQ(end.Report, "|morvale: count: not enough memory to count the partitions of 1000000000000\n");
}

TEST(MemoryLimit, the_engine_throws_bad_alloc_and_counts_correctly_once_memory_is_back)
{
#ifdef MORVALE_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer maps its own memory and stops at any limit";
#endif
    const TChildEnd end = RunLimited(TooLittle, [](std::string& report) {
        // Twice, so that whatever the first throw left half made is met again.
        for (int round = 0; round < 2; ++round) {
            try {
                report += BigPartitionCount(MaxBigPartitionN).substr(0, 8);
            } catch (const std::bad_alloc&) {
                report += "bad_alloc ";
            }
        }
        // The limit lifted, the libraries' caches (MPFR's pi among them)
        // must hold no half-made value: p(1000) and the first digits of
        // p(100000), as published (OEIS A000041, Hardy and Ramanujan).
        const rlimit lifted{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &lifted);
        report += BigPartitionCount(1000) + " " + BigPartitionCount(100000).substr(0, 12);
        return 0;
    });
    ASSERT_TRUE(end.Exited) << "ended by signal " << end.Signal;
    EXPECT_EQ(end.Report, "bad_alloc bad_alloc 24061467864032622473692149727991 274935105697");
}
