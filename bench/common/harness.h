#pragma once

// The one timing harness of the benchmark programs: contenders run in
// alternating rounds in one process, each round sized to last about the same
// time, and the median round of each is compared. Every program accepts
// --quick (fewer, shorter rounds) and ends with "ratio NAME X" lines,
// X = the peer's time over ours.

#include <functional>
#include <string>
#include <vector>

namespace bench {

// A contender: work(n) performs n operations.
using Work = std::function<void(long)>;

// A contender that calls `call` once per operation.
template <class Call>
Work repeat(Call call) {
    return [call](long n) {
        for (long i = 0; i < n; ++i) call();
    };
}

struct Timing {
    double round_ns;  // the time one round of each contender should take
    int rounds;
};

// Short rounds with --quick, long ones otherwise.
Timing timing_from(int argc, char** argv);

// Nanoseconds per operation of each contender: the median of alternating rounds.
std::vector<double> race(const std::vector<Work>& contenders, const Timing& timing);

// Races ours against the peer, prints both times and the ratio line; returns the ratio.
double compare(const std::string& name, const Work& ours, const Work& peer, const Timing& timing);

// "ratio NAME X".
void print_ratio(const std::string& name, double peer_over_ours);

}  // namespace bench
