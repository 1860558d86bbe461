// kurvex-bench-integral: the computations of the integral, area and volume windows.
//
//   The integral window (ComputeIntegral) on ten typical functions at the
//   three precision levels (100, 1000 and 10000 Simpson subintervals beside
//   the adaptive rule); the automatic range of ten pairs of curves
//   (FindRegionRange over [-50, 50]); the area and the volume of a region.
//
// For each it prints the time per call and the evaluations of the integrand
// per call where the computation counts them. --long repeats each
// measurement ten times as long (1 s instead of 0.1 s).

#include "bench/BenchTiming.h"
#include "engine/analysis/Integral.h"
#include "engine/analysis/RegionMeasure.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace kurvex;

using kurvex::bench::Seconds;

namespace {

struct IntegralCase {
    const char* formula;
    double from, to;
};

const std::vector<IntegralCase> Integrals = {
    {"x^2", 0, 1},
    {"sin(x)", 0, 6.283185307179586},
    {"exp(x)", 0, 1},
    {"1/x", 1, 2.718281828459045},
    {"sqrt(x)", 0, 1},
    {"1/sqrt(x)", 0, 1},
    {"sin(x)/x", 0, 3.141592653589793},
    {"x^3-x", -2, 2},
    {"1/(1+100x^2)", -1, 1},
    {"1/x", -1, 2},
};

struct PairCase {
    const char* f1;
    const char* f2;
};

const std::vector<PairCase> Pairs = {
    {"x^2", "2x"},       {"x^2", "x"},        {"sin(x)", "0"},      {"x^3", "x"},        {"x^2-4", "0"},
    {"exp(x)", "x+2"},   {"ln(x)", "x-2"},    {"cos(x)", "x"},      {"1/x", "2.5-x"},    {"sqrt(x)", "x/2"},
};

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const double budget = longRun ? 1.0 : 0.1;
    EvaluatorContext context;
    const ResultFormat format;
    double total = 0.0;

    std::printf("kurvex-bench-analysis%s\n\nIntegral window (ComputeIntegral)\n", longRun ? " --long" : "");
    for (const IntegralCase& c : Integrals) {
        for (int precision = 1; precision <= 3; ++precision) {
            IntegralAnswer answer;
            const double s = Seconds(
                [&] { answer = ComputeIntegral(context, {CurveKind::YofX, c.formula, c.from, c.to, precision}, format); },
                budget);
            // The integral's line, or the one that says why there is none.
            const std::string value = answer.lines.size() >= 4 ? answer.lines[3].value
                                      : answer.lines.empty() ? std::string()
                                                             : answer.lines[0].value;
            std::printf("  %-14s [%g, %g] n=%-6lld %9.3f ms/call %8lld evaluations  %s\n", c.formula, c.from, c.to,
                        SimpsonSubintervals(precision), s * 1e3, answer.value.evaluations, value.c_str());
            total += s;
        }
    }

    std::printf("\nAutomatic range of a region (FindRegionRange over [-50, 50])\n");
    for (const PairCase& p : Pairs) {
        RegionRange range;
        const double s =
            Seconds([&] { range = FindRegionRange(context, {CurveKind::YofX, p.f1, p.f2, 0, 0, 2}); }, budget);
        std::printf("  %-8s / %-8s %9.3f ms/call  %zu intersections, range [%g, %g]\n", p.f1, p.f2, s * 1e3,
                    range.intersections.size(), range.from, range.to);
        total += s;
    }

    std::printf("\nArea and volume (MeasureRegion)\n");
    const RegionQuery queries[] = {
        {CurveKind::YofX, false, "x^2", "x", 0, 1, 2},
        {CurveKind::YofX, true, "x^2", "x", 0, 1, 2},
        {CurveKind::XofY, true, "sqrt(y)", "0", 0, 4, 2},
        {CurveKind::YofX, true, "x", "-x", 0, 1, 3},
    };
    for (const RegionQuery& q : queries) {
        RegionAnswer answer;
        const double s = Seconds([&] { answer = MeasureRegion(context, q, format); }, budget);
        std::printf("  %-40s %9.3f ms/call %8lld evaluations  %s\n", RegionCaption(q).c_str(), s * 1e3,
                    answer.value.evaluations, answer.resultText.c_str());
        total += s;
    }
    std::printf("\ntotal of one call each: %.3f ms\n", total * 1e3);
    return 0;
}
