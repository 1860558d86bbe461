#pragma once
// The intersections window: the common points of the selected function and
// a second "y=f(x)" or "x=f(y)" function of the same space.
//
// Two functions of one kind are solved as f = g in their common variable;
// a "y=f(x)" function u and an "x=f(y)" function w as w(u(x)) = x, so the
// solutions are x values. A point is kept only where both curves exist: a
// restricted function has no point outside its own interval.

#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

/// One function of the pair.
struct IntersectionCurve {
    CurveKind kind = CurveKind::YofX;
    std::string formula;        ///< in its own variable
    AnalysisInterval interval;  ///< its analysis interval, in its own variable
};

struct IntersectionsQuery {
    IntersectionCurve first;   ///< the selected function
    IntersectionCurve second;  ///< the one chosen in `Hamso2`
    int precision = 2;
};

struct IntersectionsResult {
    bool valid = true;       ///< both formulas passed the check (else message 5)
    bool cancelled = false;
    std::vector<double> x;   ///< the intersections, one entry per point
    std::vector<double> y;
    /// "Số giao điểm (n)", items «x = … ; y = …», points in mark colour 1.
    ResultList list;

    std::vector<ResultLine> Lines() const;
};

/// Solves and lists. Loads slots 0, 1 and 3.
IntersectionsResult FindIntersections(EvaluatorContext& context, const IntersectionsQuery& query,
                                      const ResultFormat& format, const Progress& progress = {});

void ListIntersections(IntersectionsResult& result, const ResultFormat& format);

/// How a function is written in the combo `Hamso2` and in the caption: the
/// first two characters of its kind, then the formula («y=sin(x)»).
std::string CurveText(CurveKind kind, const std::string& formula);

/// "Khao sat tuong giao ham so " + the selected function + " va...".
std::string IntersectionsCaption(CurveKind kind, const std::string& formula);

} // namespace kurvex
