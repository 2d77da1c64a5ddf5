/*
 * Collects per-frame times in seconds and prints them in milliseconds as percentiles, followed by
 * the frame rate and peak memory. Add keeps the three sample lists at equal length.
 */
#include "app/FrameStatistics.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gatecrash {

void FrameStatistics::Add(double simulationSeconds, double drawingSeconds) {
    simulation.push_back(simulationSeconds);
    drawing.push_back(drawingSeconds);
    frames.push_back(simulationSeconds + drawingSeconds);
}

// Takes a copy because it sorts. With 10 samples, percent 50 gives rank 5, the lower of the two
// middle values, not their average; percent 95 gives 9.5, rounded up to rank 10, the largest. The
// clamp turns rank 0, from percent 0, into the smallest sample.
double FrameStatistics::Percentile(std::vector<double> samples, double percent) {
    if (samples.empty()) return 0;
    std::ranges::sort(samples);
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

long FrameStatistics::PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L; // kilobytes on Linux
}

void FrameStatistics::PrintRow(std::ostream& out, const char* name, const std::vector<double>& samples) {
    char line[160];
    std::snprintf(line, sizeof line, "%-10s median %7.2f ms  p95 %7.2f ms  p99 %7.2f ms\n", name,
                  Percentile(samples, 50) * 1000.0, Percentile(samples, 95) * 1000.0,
                  Percentile(samples, 99) * 1000.0);
    out << line;
}

void FrameStatistics::Print(std::ostream& out, const std::string& heading) const {
    out << heading << '\n';
    PrintRow(out, "frame", frames);
    PrintRow(out, "simulation", simulation);
    PrintRow(out, "drawing", drawing);
    // The rate comes from the median frame time: 0.016 s gives 62.5. The test below avoids
    // dividing by zero when nothing was recorded.
    const double median = Percentile(frames, 50);
    char line[120];
    std::snprintf(line, sizeof line, "fps        median %7.1f\npeak-rss   %7.1f MB\n",
                  median > 0 ? 1.0 / median : 0.0,
                  static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0));
    out << line;
}

} // namespace gatecrash
