// kurvex-bench-numeric: the numeric toolkit on a fixed set of formulas.
//
//   SolveEquation over [-255, 255] at the three precision steps,
//   FindSpecialPoints over the same interval, LimitAt at a point and at +inf,
//   IntegrateSimpson with n = 10 000.
//
// For each it prints the time per call and the samples of the main loop per
// second (scan, walk or Simpson samples; bisections, Newton rounds and limit
// checks come on top and are included in the time). --long repeats each
// measurement ten times as long (1 s instead of 0.1 s).

#include "bench/BenchTiming.h"
#include "engine/numeric/NumericToolkit.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace kurvex;

using kurvex::bench::Seconds;

namespace {

const std::vector<std::string> Formulas = {
    "x^2-1",
    "x^3-3x+1",
    "sin(x)",
    "1/(x^2-1)",
    "tan(x)",
    "ln(x^2+1)-2",
    "sqrt(abs(x))-3",
    "exp(-x^2/100)*cos(3*x)",
};

void Report(const char* what, double seconds, double samples, std::size_t results)
{
    std::printf("%-44s %10.3f ms/call %10.2f M samples/s  (%zu results)\n", what, seconds * 1e3,
                samples / seconds / 1e6, results);
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const double budget = longRun ? 1.0 : 0.1;
    EvaluatorContext context;
    const double a = -255;
    const double b = 255;

    std::printf("kurvex-bench-numeric%s: %zu formulas over [-255, 255]\n\n", longRun ? " --long" : "",
                Formulas.size());
    double total = 0.0;
    for (const std::string& f : Formulas) {
        std::printf("%s\n", f.c_str());
        for (int precision = 1; precision <= 3; ++precision) {
            RootList roots;
            const double s = Seconds([&] { roots = SolveEquation(context, f, a, b, "0", false, false, precision); }, budget);
            const std::string label = "  SolveEquation step " + std::to_string(ScanStep(precision)).substr(0, 4);
            Report(label.c_str(), s, (b - a) / ScanStep(precision), roots.roots.size());
            total += s;
        }
        {
            RootList roots;
            const double s = Seconds([&] { roots = SolveEquation(context, f, a, b, "0", false, true, 2); }, budget);
            Report("  SolveEquation step 0.1 + refine", s, (b - a) / 0.1, roots.roots.size());
            total += s;
        }
        {
            SpecialPointList points;
            const double s = Seconds([&] { points = FindSpecialPoints(context, f, a, b); }, budget);
            Report("  FindSpecialPoints", s, (b - a) / 0.1, points.points.size());
            total += s;
        }
        {
            LimitResult limit;
            const double s = Seconds([&] { limit = LimitAt(context, f, 1.0); }, budget);
            Report("  LimitAt 1 (both sides)", s, 58, 3);
            total += s;
        }
        {
            LimitResult limit;
            const double s = Seconds([&] { limit = LimitAt(context, f, "++"); }, budget);
            Report("  LimitAt +inf", s, 1197, 3);
            total += s;
        }
        {
            IntegralResult integral;
            const double s = Seconds([&] { integral = IntegrateSimpson(context, f, 0, 10, 10000); }, budget);
            Report("  IntegrateSimpson n=10000", s, 10001, 3);
            total += s;
        }
    }
    std::printf("\nsum of the times per call: %.3f s\n", total);
    return 0;
}
