#pragma once
// The roots window: the zeros of a "y=f(x)" or "x=f(y)" function on its
// analysis interval, and its intercept with the other axis.
//
// The roots are the solutions of f = 0 with poles rejected and the Newton
// pass on. The intercept is the value at 0 of the function itself, f(0):
// a graph with a hole at 0 («sin(x)/x») does not meet the axis there, and a
// function undefined at 0 has no intercept. A restricted function meets the
// other axis only when 0 lies in its interval.

#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <optional>
#include <string>
#include <vector>

namespace kurvex {

struct RootsQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" or "x=f(y)"
    std::string formula;               ///< in the function's variable
    AnalysisInterval interval;         ///< in the function's variable
    int precision = 2;                 ///< "Buoc nhay tinh toan chinh xac", 1 to 3
};

struct RootsResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;       ///< the formula passed the check (else message 5, nothing computed)
    bool cancelled = false;  ///< stopped: the roots found so far
    std::vector<double> roots;       ///< ascending, every one kept
    std::optional<double> intercept; ///< f(0)
    /// The first tab: "Nghiệm Ox (n)", items "x = …", points (r, 0) or (0, r) in mark colour 1.
    ResultList rootList;
    /// The second tab: "Giao điểm Oy (n)", the item "y = …", the point (0, v) or (v, 0) in colour 2.
    ResultList interceptList;

    /// Both tabs, each caption followed by its items.
    std::vector<ResultLine> Lines() const;
};

/// Computes and lists the roots and the intercept. Loads slots 0, 1 and 3.
RootsResult FindRoots(EvaluatorContext& context, const RootsQuery& query, const ResultFormat& format,
                      const Progress& progress = {});

/// Lists a computed result again in another format (the window's
/// "Lam tron" and "Khoi phuc so lieu khao sat" changed).
void ListRoots(RootsResult& result, const ResultFormat& format);

/// The caption of the roots window: "Tim nghiem ham so " + the first two
/// characters of the kind + the formula («Tim nghiem ham so y=x^2-1»).
std::string RootsCaption(CurveKind kind, const std::string& formula);

} // namespace kurvex
