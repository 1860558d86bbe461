// Evaluator throughput: our one-sample path and block path against muparser,
// over a fixed set of formulas. Prints ns per sample and, as its last two
// lines, the geometric-mean speedups over muparser.
//
//   OMP_NUM_THREADS=1 kurvex-bench-eval [--long]

#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/Translate.h"

#include <muParser.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

// Each case pairs the formula our translator reads with an equivalent string that muparser parses
// the same way.
struct Case {
    const char* formula;    // school notation, as a user types it
    const char* muparser;   // the same for muparser (right-associative "^" bracketed)
};

const Case Cases[] = {
    {"x+2*x*x", "x+2*x*x"},
    {"sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2"},
    {"2*x^3-3*x^2+x-5", "2*x^3-3*x^2+x-5"},
    {"abs(x-1)/(x^2+1)", "abs(x-1)/(x^2+1)"},
    {"exp(-x^2)*sin(3*x)", "exp(-(x^2))*sin(3*x)"},
    {"ln(x^2+1)+sqrt(abs(x))", "ln(x^2+1)+sqrt(abs(x))"},
};

// This returns the seconds elapsed since `since`, as a double.
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int samples = longRun ? 10'000'000 : 1'000'000;
    std::vector<double> xs(static_cast<std::size_t>(samples));
    // The samples are evenly spaced from -10 up to just below 10, because i / samples stays under
    // 1; with 1,000,000 samples, i = 500,000 gives 0.
    for (int i = 0; i < samples; ++i)
        xs[static_cast<std::size_t>(i)] = -10.0 + 20.0 * i / samples;
    std::vector<double> out(xs.size());

    std::printf("%-26s %12s %12s %12s\n", "formula", "scalar ns", "block ns", "muparser ns");
    double logScalar = 0.0;
    double logBlock = 0.0;
    int count = 0;
    for (const Case& c : Cases) {
        // Each case gets a fresh context, so no formula loaded earlier lingers.
        EvaluatorContext context;
        context.LoadEvaluator(TranslateFormula(c.formula, false), 0);

        // Every result feeds into sink, and sink feeds the printed line at the end, so none of the
        // evaluation loops can be skipped as unused.
        double sink = 0.0;
        auto start = std::chrono::steady_clock::now();
        for (double x : xs)
            sink += context.EvaluateSlot(x, 0, 0, 0, false);
        const double scalar = Seconds(start) * 1e9 / samples;

        start = std::chrono::steady_clock::now();
        context.EvaluateBlock(0, xs.data(), out.data(), samples);
        const double block = Seconds(start) * 1e9 / samples;
        // Only one block result is added, which is enough to make the block output observable.
        sink += out[static_cast<std::size_t>(samples / 2)];

        mu::Parser parser;
        double mx = 0.0;
        parser.DefineVar("x", &mx);
        parser.SetExpr(c.muparser);
        // The first Eval, untimed, does muparser's parsing, so the timed loop measures only
        // evaluation.
        parser.Eval();
        start = std::chrono::steady_clock::now();
        for (double x : xs) {
            mx = x;
            sink += parser.Eval();
        }
        const double peer = Seconds(start) * 1e9 / samples;

        // The comparison with an arbitrary constant makes the output depend on sink without
        // changing what is printed.
        std::printf("%-26s %12.2f %12.2f %12.2f%s\n", c.formula, scalar, block, peer,
                    sink == 12345.678 ? " " : "");
        // The logs of the per-case speedups are summed, and their mean is raised back with exp to
        // give a geometric mean; ratios of 2 and 8 give exp((ln 2 + ln 8) / 2) = 4.
        logScalar += std::log(peer / scalar);
        logBlock += std::log(peer / block);
        ++count;
    }
    std::printf("scalar speedup over muparser: %.2f\n", std::exp(logScalar / count));
    std::printf("block speedup over muparser: %.2f\n", std::exp(logBlock / count));
    return 0;
}
