// kurvex-bench-geometry: the geometry window's polygon of many vertices
// (every side and angle shown through the exact-value search) and the
// transformation of many functions (each new formula checked).
//
// Usage: kurvex-bench-geometry [--long]

#include "engine/analysis/FunctionTransform.h"
#include "engine/analysis/PlaneGeometry.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const bool longer = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int rounds = longer ? 20 : 3;

    // A polygon of 1000 vertices on a wavy circle, so that sides and angles
    // differ and most numbers have no exact form.
    std::vector<GeometryVertex> vertices;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        const double r = 5 + 0.3 * std::sin(7 * t);
        vertices.push_back({r * std::cos(t), r * std::sin(t), "P" + std::to_string(i + 1)});
    }
    for (bool exact : {false, true}) {
        const ResultFormat format{6, exact, 30};
        std::size_t rows = 0;
        const auto start = Clock::now();
        for (int r = 0; r < rounds; ++r)
            rows += ComputePolygon(vertices, format).rows.size();
        std::printf("polygon of %d vertices, exact forms %s: %.1f ms per computation (%zu rows)\n", n,
                    exact ? "on " : "off", Millis(start) / rounds, rows / rounds);
    }

    // 1000 functions moved one unit to the right, each checked.
    EvaluatorContext context;
    std::vector<std::string> formulas;
    for (int i = 0; i < 1000; ++i)
        formulas.push_back("sin(x)^2+exp(x/" + std::to_string(i + 1) + ")-x^3/" + std::to_string(i + 2));
    const TransformOption right = *TransformOptionOf("tt1");
    const auto start = Clock::now();
    std::size_t length = 0;
    for (int r = 0; r < rounds; ++r)
        for (const std::string& f : formulas)
            length += TransformFunction(context, CurveKind::YofX, f, "", right, {1.5}).formula.size();
    std::printf("1000 functions transformed and checked: %.1f ms (%zu characters)\n", Millis(start) / rounds,
                length / rounds);
    return 0;
}
