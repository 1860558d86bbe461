#pragma once
// The timing loop the computation benchmarks share.

#include <chrono>
#include <functional>

namespace kurvex::bench {

/// Repeats `work` until `budget` seconds have passed; the time of one call.
inline double Seconds(const std::function<void()>& work, double budget)
{
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    double elapsed = 0.0;
    do {
        work();
        ++calls;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < budget);
    return elapsed / calls;
}

} // namespace kurvex::bench
