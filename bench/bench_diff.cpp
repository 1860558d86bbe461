// kurvex-bench-diff: time and text length of DifferentiateTimes for orders
// 1 to 8 over a set of formulas.
//
// Usage: kurvex-bench-diff [--long]

#include "engine/calculus/Differentiate.h"

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace kurvex;

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int repeats = longRun ? 20 : 3;
    const char* formulas[] = {
        "x^3-2x+1", "x*sin(x)", "x/(x+1)", "ln(x)/x", "e^(-x^2)", "sqrt(x^2+1)", "tan(x)", "x^x",
        "atan(2x)+acos(x/2)", "(x^2-1)/(x^2+1)*cos(3x)",
    };
    using Clock = std::chrono::steady_clock;
    std::printf("DifferentiateTimes: milliseconds per call / length of the result (TC = too complex)\n");
    std::printf("%-26s", "formula");
    for (int n = 1; n <= 8; ++n)
        std::printf("  n=%-15d", n);
    std::printf("\n");
    for (const char* f : formulas) {
        std::printf("%-26s", f);
        for (int n = 1; n <= 8; ++n) {
            DerivativeResult result;
            const auto start = Clock::now();
            for (int r = 0; r < repeats; ++r)
                result = DifferentiateTimesDetailed(f, n);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats;
            char cell[32];
            if (result.ok())
                std::snprintf(cell, sizeof cell, "%.3f/%zu", ms, result.text.size());
            else
                std::snprintf(cell, sizeof cell, "%.3f/TC@%d", ms, result.ordersDone + 1);
            std::printf("  %-18s", cell);
        }
        std::printf("\n");
    }
    return 0;
}
