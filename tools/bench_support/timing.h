/*
 * Times a callable in seconds and takes the median of repeated timings.
 */
#pragma once
// Wall-clock timing shared by the benchmark programs.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace daxo::bench {

inline double seconds(const std::function<void()>& work)
{
    // The steady clock never goes backwards, so clock changes cannot skew the result.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For even sizes this returns the upper middle value (four samples give index 2); v must not
    // be empty.
    return v[v.size() / 2];
}

} // namespace daxo::bench
