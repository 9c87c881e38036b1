// Per-frame times of a benchmark loop, reported as their median in milliseconds next to
// Google Benchmark's mean (a few slow frames, from other work on the machine, move the mean
// but not the median).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

class FrameSamples {
  public:
    using Clock = std::chrono::steady_clock;

    void add(Clock::duration elapsed) {
        samples.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
    }

    void report(benchmark::State& state, const std::string& name) {
        if (samples.empty()) {
            return;
        }
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        state.counters[name] = samples[samples.size() / 2];
    }

  private:
    std::vector<double> samples;
};

// The frames benchmarked: a few hundred, as many as a few seconds of play.
constexpr int benchmarkFrames = 300;
