#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gatecrash {

// Frame times of a run, split into simulation and drawing, reported as median, 95th and 99th percentile,
// with the process's peak resident memory.
class FrameStatistics {
public:
    void Add(double simulationSeconds, double drawingSeconds);
    void Print(std::ostream& out, const std::string& heading) const;

    // Nearest-rank percentile (0 to 100) of the samples; 0 without samples.
    static double Percentile(std::vector<double> samples, double percent);
    // Peak resident set size of this process, in bytes.
    static long PeakResidentBytes();

private:
    static void PrintRow(std::ostream& out, const char* name, const std::vector<double>& samples);

    std::vector<double> frames;
    std::vector<double> simulation;
    std::vector<double> drawing;
};

} // namespace gatecrash
