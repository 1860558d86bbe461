#pragma once
// The asymptotes window: the vertical, horizontal and oblique asymptotes of
// a "y=f(x)" or "x=f(y)" function, in three check-box lists, each item a
// line the user may add to the document as a function.
//
// Only lines that are asymptotes are offered:
//  - vertical: a special point of the interval where a one-sided limit is
//    infinite (an edge such as that of «sqrt(x)» or a hole such as that of
//    «sin(x)/x» is none);
//  - horizontal: a limit toward +∞ or −∞ that is a number, listed once;
//  - oblique: y = ax + b with a = lim f(x)/x a number other than 0 and
//    b = lim (f(x) − ax) a number, both at full precision (a rounded slope
//    sends f(x) − ax off to infinity), and the function is not that line
//    itself (the difference is 0 at every point tested).
// For an "x=f(y)" function the roles of x and y change: its special points
// give horizontal lines y = p, its limits vertical lines x = L, and its
// oblique lines are x = ay + b.

#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

struct AsymptotesQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" or "x=f(y)"
    std::string formula;               ///< in the function's variable
    AnalysisInterval interval;         ///< where the poles are looked for, in the function's variable
};

/// An oblique asymptote v = a·u + b in the function's own variables.
struct SlantLine {
    double a = 0.0;
    double b = 0.0;
};

/// The asymptotes of a formula in x: the poles (positions with an infinite
/// one-sided limit), the finite limits toward ±∞ (each once) and the slant
/// lines (each once).
struct AsymptoteFacts {
    std::vector<double> poles;
    std::vector<double> levels;
    std::vector<SlantLine> slants;
    bool cancelled = false;
};

/// A line to add as a function: its kind text and formula.
struct LineFunction {
    std::string kind;
    std::string formula;

    bool operator==(const LineFunction&) const = default;
};

struct AsymptotesResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;
    AsymptoteFacts facts;
    /// `TCD`, `TCN`, `TCX`: the vertical, horizontal and oblique lists, each
    /// caption the label with the count («Tiệm cận đứng (2)»).
    ResultList vertical;
    ResultList horizontal;
    ResultList oblique;
    /// The function each item adds, parallel to the items of each list.
    std::vector<LineFunction> verticalLines;
    std::vector<LineFunction> horizontalLines;
    std::vector<LineFunction> obliqueLines;

    /// The three lists, each caption followed by its items.
    std::vector<ResultLine> Lines() const;
};

/// The asymptote facts of a formula in x. Loads slots 0 to 3.
AsymptoteFacts ComputeAsymptotes(EvaluatorContext& context, const std::string& f, const AnalysisInterval& interval,
                                 const Progress& progress = {});

/// Computes and lists the asymptotes window's result.
AsymptotesResult FindAsymptotes(EvaluatorContext& context, const AsymptotesQuery& query, const ResultFormat& format,
                                const Progress& progress = {});

/// Writes the lists again in another format. `context` checks the exact
/// forms that go into the formulas.
void ListAsymptotes(EvaluatorContext& context, AsymptotesResult& result, const ResultFormat& format);

/// A number as a formula takes it: its exact form when the format shows one
/// and it reads back as the number («pi/2», «sqrt(2)/2»), else a plain
/// decimal of 15 significant digits.
std::string ConstantFormula(EvaluatorContext& context, double value, const ResultFormat& format);

/// The caption of the window: "Tim cac duong tiem can ham so " and the function.
std::string AsymptotesCaption(CurveKind kind, const std::string& formula);

} // namespace kurvex
