/*
 * Times several workloads against each other in one process. Each workload is first calibrated to
 * a repetition count that fills the requested round time, then the rounds interleave, so that a
 * change in machine speed falls on all of them alike. The median time per operation is kept, and
 * the two-way comparison prints its pair of medians with their ratio.
 */
#include "bench/common/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace bench {

namespace {

double round_ns(const Work& work, long n) {
    const auto start = std::chrono::steady_clock::now();
    work(n);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count();
}

// Operations that make one round of `work` last about `target_ns`; the doubling
// also warms caches and allocators before anything is measured.
long calibrate(const Work& work, double target_ns) {
    long n = 1;
    double spent = round_ns(work, n);
    while (spent < target_ns / 4) {
        n *= 2;
        spent = round_ns(work, n);
    }
    // The loop ends at a quarter of the target or more, so this scales up by at most four: 1024
    // operations in 8e6 ns with a target of 2e7 give 2560. Work slower than the target still gets
    // one operation.
    return std::max(1L, static_cast<long>(target_ns * static_cast<double>(n) / spent));
}

}  // namespace

Timing timing_from(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0) return Timing{2e6, 3};
    return Timing{2e7, 15};
}

std::vector<double> race(const std::vector<Work>& contenders, const Timing& timing) {
    std::vector<long> calls;
    for (const Work& work : contenders) calls.push_back(calibrate(work, timing.round_ns));
    std::vector<std::vector<double>> times(contenders.size());
    for (int r = 0; r < timing.rounds; ++r)
        for (std::size_t i = 0; i < contenders.size(); ++i)
            times[i].push_back(round_ns(contenders[i], calls[i]) / static_cast<double>(calls[i]));
    std::vector<double> medians;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        // Index 7 of 15 sorted rounds, or 1 of 3; there must be at least one round.
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

double compare(const std::string& name, const Work& ours, const Work& peer, const Timing& timing) {
    const std::vector<double> t = race({ours, peer}, timing);
    std::printf("%s: ours %.1f ns, peer %.1f ns\n", name.c_str(), t[0], t[1]);
    print_ratio(name, t[1] / t[0]);
    return t[1] / t[0];
}

void print_ratio(const std::string& name, double peer_over_ours) {
    std::printf("ratio %s %.3f\n", name.c_str(), peer_over_ours);
}

}  // namespace bench
