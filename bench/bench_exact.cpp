// kurvex-bench-exact: the cost of RestoreExactValue on numbers without and
// with an exact form, at the three restore levels, uncached and cached.
//
// Usage: kurvex-bench-exact [--long]

#include "engine/calculus/ExactValue.h"
#include "engine/formula/NumberText.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

using Clock = std::chrono::steady_clock;

// Microseconds per call over `rounds` passes of the set.
double MicrosPerCall(const std::vector<std::string>& texts, int tolerance, ExactValueCache* cache, int rounds)
{
    // The result lengths are summed so that the calls are used; a sum of 0 means every result was
    // empty.
    std::size_t sink = 0;
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const std::string& text : texts)
            sink += RestoreExactValue(text, true, tolerance, 6, cache).size();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (sink == 0)
        std::printf("(empty results)\n");
    // The time is divided by the total number of calls; 1000 texts times 50 rounds means 50,000
    // calls.
    return us / (static_cast<double>(texts.size()) * rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    // Cached passes get far more rounds than uncached ones.
    const int rounds = longRun ? 5 : 1;
    const int cachedRounds = longRun ? 200 : 50;

    // 1 000 values without an exact form at any level (checked at level 3).
    std::mt19937_64 rng(42);
    // With the fixed seed 42, the same values are drawn on every run.
    std::vector<std::string> plain;
    while (plain.size() < 1000) {
        const double value = std::uniform_real_distribution<double>(-10, 10)(rng);
        const std::string text = DisplayNumber(value);
        std::string rounded;
        // This writes the text rounded to 6 decimals into `rounded`.
        RoundDecimalText(text, 6, rounded);
        // A value is kept only when the restore at tolerance 50 returns exactly that rounding,
        // meaning no exact form replaced it; the loop draws values until 1000 pass.
        if (RestoreExactValue(text, true, 50, 6, nullptr) == rounded)
            plain.push_back(text);
    }
    // 1 000 values with one: multiples of pi, roots, logarithms, fractions, offsets.
    std::vector<std::string> exact;
    std::mt19937 pickRng(7);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(pickRng); };
    const double pi = 3.14159265358979;
    while (exact.size() < 1000) {
        double value = 0;
        // Because the case is chosen by exact.size() % 5, the five families take turns, and each
        // ends up with 200 values.
        switch (exact.size() % 5) {
        case 0: value = pick(-9, 9) * pi / pick(2, 10); break;
        case 1: value = pick(1, 5) * std::sqrt(static_cast<double>(pick(2, 10))) / pick(1, 3); break;
        case 2: value = pick(1, 3) * std::log(static_cast<double>(pick(2, 9))); break;
        case 3: value = static_cast<double>(pick(-40, 40)) / pick(2, 9); break;
        default: value = pick(1, 5) + pi / pick(2, 6); break;
        }
        // Whole numbers are dropped; case 3 with 40 / 8 = 5 is drawn again.
        if (value != std::trunc(value))
            exact.push_back(DisplayNumber(value));
    }

    std::printf("RestoreExactValue, microseconds per call (1000 values per set)\n");
    std::printf("%-6s %-4s %14s %14s %14s %14s\n", "level", "N", "no form", "no form cached", "form",
                "form cached");
    for (int level = 1; level <= 3; ++level) {
        // The tolerance derived from the level is what the N column prints.
        const int tolerance = RestoreTolerance(level);
        const double plainUs = MicrosPerCall(plain, tolerance, nullptr, rounds);
        const double exactUs = MicrosPerCall(exact, tolerance, nullptr, rounds);
        ExactValueCache cache(4096);
        // This pass only fills the cache; its time is thrown away.
        MicrosPerCall(plain, tolerance, &cache, 1); // fill
        const double plainCached = MicrosPerCall(plain, tolerance, &cache, cachedRounds);
        // The cache is cleared so that the exact set's cached pass starts from its own fill, not
        // from entries left by the plain set.
        cache.Clear();
        MicrosPerCall(exact, tolerance, &cache, 1);
        const double exactCached = MicrosPerCall(exact, tolerance, &cache, cachedRounds);
        std::printf("%-6d %-4d %14.2f %14.3f %14.2f %14.3f\n", level, tolerance, plainUs, plainCached, exactUs,
                    exactCached);
    }
    std::printf("goal: no form at level 2 under 500 us, cached under 1 us\n");
    return 0;
}
