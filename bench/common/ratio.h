#pragma once

// Side-by-side timing for the benchmark programs: the two workloads run in
// alternating rounds in one process, and the median round of each is compared.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

inline bool quick(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0) return true;
    return false;
}

// Nanoseconds per call of `work(n)`, which must perform n operations.
template <class Work>
double time_round(Work& work, long n) {
    const auto start = std::chrono::steady_clock::now();
    work(n);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / static_cast<double>(n);
}

// Prints both timings and "ratio NAME X" with X = peer time / our time.
template <class Ours, class Peer>
double compare(const char* name, Ours ours, Peer peer, long n, int rounds) {
    std::vector<double> oursTimes, peerTimes;
    ours(n / 10 + 1);
    peer(n / 10 + 1);
    for (int r = 0; r < rounds; ++r) {
        oursTimes.push_back(time_round(ours, n));
        peerTimes.push_back(time_round(peer, n));
    }
    std::sort(oursTimes.begin(), oursTimes.end());
    std::sort(peerTimes.begin(), peerTimes.end());
    const double o = oursTimes[oursTimes.size() / 2];
    const double p = peerTimes[peerTimes.size() / 2];
    std::printf("%s: ours %.1f ns, peer %.1f ns\n", name, o, p);
    std::printf("ratio %s %.3f\n", name, p / o);
    return p / o;
}

}  // namespace bench
