#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Times our code and its peers in turn within each iteration of one benchmark, so that a figure and its
// yardsticks come from the same run and machine state. Register with ->UseManualTime()->Iterations(7): the
// counters are medians over the iterations, in microseconds per operation, and "x <peer>" is our median over
// the peer's (below 1 means faster than the peer).
class SideBySide {
public:
    using Work = std::function<void()>;
    struct Peer {
        std::string name;
        Work work;
    };

    static void Run(benchmark::State& state, int operations, const Work& ours,
                    const std::vector<Peer>& peers) {
        std::vector<double> ourTimes;
        std::vector<std::vector<double>> peerTimes(peers.size());
        for (auto _ : state) {
            const double ourTime = Seconds(ours);
            state.SetIterationTime(ourTime);
            ourTimes.push_back(ourTime);
            for (std::size_t p = 0; p < peers.size(); ++p)
                peerTimes[p].push_back(Seconds(peers[p].work));
        }
        const double perOperation = 1e6 / operations;
        const double ourMedian = Median(ourTimes);
        state.counters["ours us"] = ourMedian * perOperation;
        for (std::size_t p = 0; p < peers.size(); ++p) {
            const double peerMedian = Median(peerTimes[p]);
            state.counters[peers[p].name + " us"] = peerMedian * perOperation;
            state.counters["x " + peers[p].name] = ourMedian / peerMedian;
        }
        state.SetItemsProcessed(state.iterations() * operations);
    }

private:
    static double Seconds(const Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    static double Median(std::vector<double> times) {
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    }
};
