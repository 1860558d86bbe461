// kurvex-bench-shape: the computations of the shape studies (domain to convexity).
//
//   the table of values of sin(x) from -10 to 10 by 0.1 with exact forms
//   (201 rows; the goal is well under one second);
//   the domain, asymptotes, extrema, greatest and least values and convexity
//   of ten functions a textbook study meets, over the wide interval
//   [-255, 255] (the slowest case the windows know) and over the view
//   [-10, 10].
//
// Each figure is the time of one call, repeated for at least 0.1 s (--long:
// 1 s).

#include "bench/BenchTiming.h"
#include "engine/analysis/Asymptotes.h"
#include "engine/analysis/Convexity.h"
#include "engine/analysis/Domain.h"
#include "engine/analysis/Extrema.h"
#include "engine/analysis/MaxMin.h"
#include "engine/analysis/ValueTable.h"
#include "engine/formula/EvaluatorContext.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

using namespace kurvex;

using kurvex::bench::Seconds;

namespace {

const std::vector<std::string> Formulas = {
    "x^3-3x+1",
    "x^4-2x^2+3",
    "(2x+1)/(x-1)",
    "(x^2-x+1)/(x-1)",
    "x/(x^2+1)",
    "sqrt(4-x^2)",
    "x*ln(x)",
    "x*exp(-x)",
    "sin(x)+cos(x)",
    "tan(x)",
};

AnalysisInterval Interval(double from, double to, bool wide)
{
    AnalysisInterval i;
    i.from = from;
    i.to = to;
    i.fromIsWide = i.toIsWide = wide;
    i.source = wide ? IntervalSource::Wide : IntervalSource::View;
    return i;
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const double budget = longRun ? 1.0 : 0.1;
    EvaluatorContext context;
    const ResultFormat exact{6, true, 30};

    std::printf("kurvex-bench-analysis%s\n\n", longRun ? " --long" : "");
    {
        TableResult table;
        const double s = Seconds(
            [&] { table = BuildTable(context, {CurveKind::YofX, "sin(x)", "", -10, 10, 0.1}, exact); }, budget);
        std::printf("table of sin(x), -10 to 10 by 0.1, exact forms: %8.1f ms (%zu rows; goal < 1000 ms)\n\n",
                    s * 1e3, table.cells.size());
    }

    double total = 0.0;
    for (const auto& [label, from, to, wide] :
         {std::tuple{"wide [-255, 255]", -255.0, 255.0, true}, std::tuple{"view [-10, 10]", -10.0, 10.0, false}}) {
        std::printf("%s, ms per call:\n%-18s %9s %11s %9s %9s %10s\n", label, "function", "domain", "asymptotes",
                    "extrema", "maxmin", "convexity");
        const AnalysisInterval interval = Interval(from, to, wide);
        for (const std::string& f : Formulas) {
            const double domain =
                Seconds([&] { FindDomain(context, {CurveKind::YofX, f, interval}, exact); }, budget);
            const double asymptotes =
                Seconds([&] { FindAsymptotes(context, {CurveKind::YofX, f, interval}, exact); }, budget);
            const double extrema =
                Seconds([&] { FindExtrema(context, {CurveKind::YofX, f, interval}, exact); }, budget);
            const double maxmin =
                Seconds([&] { FindMaxMin(context, {CurveKind::YofX, f, from, to}, exact); }, budget);
            const double convexity =
                Seconds([&] { FindConvexity(context, {CurveKind::YofX, f, interval}, exact); }, budget);
            std::printf("%-18s %9.2f %11.2f %9.2f %9.2f %10.2f\n", f.c_str(), domain * 1e3, asymptotes * 1e3,
                        extrema * 1e3, maxmin * 1e3, convexity * 1e3);
            total += domain + asymptotes + extrema + maxmin + convexity;
        }
        std::printf("\n");
    }
    std::printf("sum of the times per call: %.3f s\n", total);
    return 0;
}
