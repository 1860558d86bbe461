// kurvex-bench-analysis: the computations of the analysis windows on ten
// typical functions over the wide interval [-255, 255].
//
//   roots          FindRoots (scan step 0.1, Newton pass, the intercept)
//   intersections  FindIntersections with the line y = x/2
//   fixed points   FindFixedPoints of the family f + m*x, m over [-1, 1]
//                  (the 0.01 grid, cut at 32766 points)
//   values         ComputeValues at x0 = 1 and at +inf (value, derivative, limits)
//   derivatives    FindDerivatives, orders 1, 2 and 10
//
// For each it prints the time per call for every function and the mean per
// window. --long repeats each measurement ten times as long (1 s instead of
// 0.1 s).

#include "bench/BenchTiming.h"
#include "engine/analysis/Derivatives.h"
#include "engine/analysis/FixedPoints.h"
#include "engine/analysis/Intersections.h"
#include "engine/analysis/Roots.h"
#include "engine/analysis/Values.h"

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
    "sin(x)/x",
    "1/(x^2-1)",
    "tan(x)",
    "ln(x^2+1)-2",
    "sqrt(abs(x))-3",
    "exp(-x^2/100)*cos(3*x)",
    "(x^2-4)/(x-1)",
};

AnalysisInterval Wide()
{
    IntervalInputs inputs;
    inputs.wideMode = true;
    return ComputeAnalysisInterval(inputs, IntervalRounding::Decimals, 6);
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const double budget = longRun ? 1.0 : 0.1;
    EvaluatorContext context;
    const ResultFormat format;
    const AnalysisInterval wide = Wide();

    struct Window {
        const char* name;
        std::function<std::size_t(const std::string&)> run;  // the number of results
        double total = 0.0;
    };
    std::vector<Window> windows = {
        {"roots",
         [&](const std::string& f) {
             return FindRoots(context, {CurveKind::YofX, f, wide, 2}, format).roots.size();
         }},
        {"intersections",
         [&](const std::string& f) {
             IntersectionsQuery q;
             q.first = {CurveKind::YofX, f, wide};
             q.second = {CurveKind::YofX, "x/2", wide};
             return FindIntersections(context, q, format).x.size();
         }},
        {"fixed points",
         [&](const std::string& f) {
             FixedPointsQuery q;
             q.formula = "(" + f + ")+m*x";
             q.parameters = {{"m", 1.0, -1.0, 1.0}};
             q.from = wide.from;
             q.to = wide.to;
             return FindFixedPoints(context, q, format).x.size();
         }},
        {"values",
         [&](const std::string& f) {
             const ValuesResult at = ComputeValues(context, {CurveKind::YofX, f, "", "1", ""}, format);
             const ValuesResult far = ComputeValues(context, {CurveKind::YofX, f, "", "++", ""}, format);
             return std::size_t(at.point.has_value()) + std::size_t(far.computed);
         }},
        {"derivatives",
         [&](const std::string& f) {
             const DerivativesResult r = FindDerivatives(context, {CurveKind::YofX, f, 10});
             return std::size_t(r.status == DerivativesStatus::Ok ? 3 : 0);
         }},
    };

    std::printf("kurvex-bench-analysis%s: %zu functions over [%g, %g]\n\n", longRun ? " --long" : "",
                Formulas.size(), wide.from, wide.to);
    std::printf("%-26s", "function");
    for (const Window& w : windows)
        std::printf(" %16s", w.name);
    std::printf("\n");
    for (const std::string& f : Formulas) {
        std::printf("%-26s", f.c_str());
        for (Window& w : windows) {
            std::size_t results = 0;
            const double s = Seconds([&] { results = w.run(f); }, budget);
            w.total += s;
            std::printf(" %9.3f ms %4zu", s * 1e3, results);
        }
        std::printf("\n");
    }
    std::printf("\n%-26s", "mean per function");
    for (const Window& w : windows)
        std::printf(" %9.3f ms     ", w.total / static_cast<double>(Formulas.size()) * 1e3);
    std::printf("\n\n(each cell: the time of one computation and the number of results it gave:\n"
                " roots, intersections, fixed points; points defined for values; 3 for derivatives found)\n");
    return 0;
}
