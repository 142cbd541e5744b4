// SPDX-License-Identifier: MIT
// A subject measured side by side with its reference in one run. Each round
// times both, the reference going first in every second round, and keeps the
// subject's time over the reference's; the figure is the median of these
// per-round ratios. A load that comes and goes on the machine then falls on
// both sides of a round alike, and the rounds it disturbs unevenly move the
// median little, where a ratio of total times would take them in whole.
#pragma once

#include "Median.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The rounds of one benchmark run and their medians.
class TSideBySide {
public:
    // Times one call of `subject` and one of `reference`, in the order of this
    // round; returns the subject's seconds (for State::SetIterationTime).
    template <typename Subject, typename Reference>
    double Round(Subject&& subject, Reference&& reference)
    {
        return Round(subject, reference, [] {});
    }
    // The same, `prepare` run untimed before each side (files removed, the
    // disk brought up to date).
    template <typename Subject, typename Reference, typename Prepare>
    double Round(Subject&& subject, Reference&& reference, Prepare&& prepare)
    {
        double subjectSeconds = 0;
        double referenceSeconds = 0;
        if (SubjectFirst) {
            prepare();
            subjectSeconds = Seconds(subject);
            prepare();
            referenceSeconds = Seconds(reference);
        } else {
            prepare();
            referenceSeconds = Seconds(reference);
            prepare();
            subjectSeconds = Seconds(subject);
        }
        SubjectFirst = !SubjectFirst;
        SubjectTimes.push_back(subjectSeconds);
        ReferenceTimes.push_back(referenceSeconds);
        Ratios.push_back(subjectSeconds / referenceSeconds);
        return subjectSeconds;
    }

    [[nodiscard]] size_t Rounds() const { return Ratios.size(); }
    // The median of the rounds' subject time over reference time.
    [[nodiscard]] double MedianRatio() const { return Median(Ratios); }
    // The medians of each side's times a round, in seconds.
    [[nodiscard]] double MedianSubjectSeconds() const { return Median(SubjectTimes); }
    [[nodiscard]] double MedianReferenceSeconds() const { return Median(ReferenceTimes); }

private:
    using TClock = std::chrono::steady_clock;

    template <typename Run>
    static double Seconds(Run& run)
    {
        const auto start = TClock::now();
        run();
        return std::chrono::duration<double>(TClock::now() - start).count();
    }

    bool SubjectFirst = true;
    std::vector<double> SubjectTimes;
    std::vector<double> ReferenceTimes;
    std::vector<double> Ratios;
};

// Runs a benchmark registered with UseManualTime(): each iteration of `state`
// is one round of `batch` calls of `engine` and `batch` calls of `reference`.
// Reports the engine's time of the round as the iteration's, and the counters
// `ratio` (the median of the rounds' engine time over reference time),
// `engine_us` and `reference_us` (the medians of each side's time a round,
// per call).
template <typename Engine, typename Reference>
void CompareToReference(benchmark::State& state, int64_t batch, Engine engine, Reference reference)
{
    const auto batched = [batch](auto& run) {
        return [&run, batch] {
            for (int64_t i = 0; i < batch; ++i)
                run();
        };
    };
    const auto engineBatch = batched(engine);
    const auto referenceBatch = batched(reference);
    TSideBySide rounds;
    for (auto _ : state)
        state.SetIterationTime(rounds.Round(engineBatch, referenceBatch));
    if (rounds.Rounds() == 0)
        return;
    state.counters["ratio"] = rounds.MedianRatio();
    state.counters["engine_us"] = rounds.MedianSubjectSeconds() / double(batch) * 1e6;
    state.counters["reference_us"] = rounds.MedianReferenceSeconds() / double(batch) * 1e6;
}
