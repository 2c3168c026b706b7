#ifndef VEXMOOR_BENCH_MEASURE_H
#define VEXMOOR_BENCH_MEASURE_H

// Clocks, percentiles and the process's resident size: the few measuring
// tools every stage of the benchmark shares.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process, so a
// parent can compare its own readings with a child's.
int64_t wallNs();
// CPU time of the calling thread alone (CLOCK_THREAD_CPUTIME_ID): the
// rasterizer's worker threads are not in it.
int64_t threadCpuNs();

inline double toMs(int64_t ns)
{
    return ns / 1e6;
}

// A set of measurements in milliseconds (or any unit), summarised after the
// run.
class Sample {
public:
    void add(double v) { values_.push_back(v); }
    bool empty() const { return values_.empty(); }
    size_t size() const { return values_.size(); }
    // Nearest-rank percentile, p in 0..100; 0 for an empty sample.
    double percentile(double p) const;
    double max() const;
    double sum() const;
    int countAbove(double limit) const;

private:
    std::vector<double> values_;
};

// Resident set size of this process in kB, from /proc/self/statm.
long residentKb();

// "key=value" with the value printed with the given number of decimals.
std::string keyValue(const std::string& key, double value, int decimals = 3);

}  // namespace bench

#endif
