/*
 * Reads the monotonic and thread CPU clocks in nanoseconds, sums up a sample of figures
 * (nearest-rank percentile, maximum, sum, count over a limit), reads the resident size and formats
 * "key=value" text; only a Sample holds state.
 */
#include "bench/Measure.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

int64_t readClock(clockid_t id)
{
    timespec t;
    clock_gettime(id, &t);
    // The seconds are widened to 64 bits before scaling, so the product cannot overflow.
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

int64_t wallNs()
{
    return readClock(CLOCK_MONOTONIC);
}

int64_t threadCpuNs()
{
    return readClock(CLOCK_THREAD_CPUTIME_ID);
}

double Sample::percentile(double p) const
{
    if (values_.empty())
        return 0.0;
    // Sorts a copy, so the stored order is kept and the method stays const.
    std::vector<double> sorted(values_);
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least p % of the sample at or
    // below it.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * sorted.size()));
    // For example, p 99 of 300 values gives rank 297, sorted[296]; p 0 gives rank 0, clamped to
    // the minimum.
    if (rank < 1)
        rank = 1;
    if (rank > sorted.size())
        rank = sorted.size();
    return sorted[rank - 1];
}

double Sample::max() const
{
    return values_.empty() ? 0.0 : *std::max_element(values_.begin(), values_.end());
}

double Sample::sum() const
{
    double s = 0.0;
    for (double v : values_)
        s += v;
    return s;
}

int Sample::countAbove(double limit) const
{
    return static_cast<int>(
        std::count_if(values_.begin(), values_.end(), [limit](double v) { return v > limit; }));
}

long residentKb()
{
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (f == NULL)
        return -1;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = -1;
    fclose(f);
    // The second field counts pages; a 4096-byte page makes 4 kB each. -1 means the file could not
    // be opened or read.
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string keyValue(const std::string& key, double value, int decimals)
{
    char text[64];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return key + "=" + text;
}

}  // namespace bench
