#pragma once
// The convexity window: the intervals where a "y=f(x)" or "x=f(y)" function
// is convex or concave, and where it increases or decreases, as text, with
// the pieces marked on the graph (convexity shaded toward an edge of the
// view, monotonicity drawn thick).
//
// The interval is cut at the roots of f', the roots of f'', the special
// points and its end. Between neighbouring cuts f'' (for convexity) and f'
// (for monotonicity) keep their sign, which is read in the middle of the
// piece (a piece shorter than any fixed offset is still read inside itself);
// a piece where f or the derivative is undefined is left out. Pieces are
// written as the cuts make them («x^3» increases on (−10 ; 0) and on
// (0 ; 10)). Every cut is kept.
//
// Vietnamese textbooks call a curve with f'' < 0 "lồi" (convex, bulging up)
// and one with f'' > 0 "lõm".

#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

struct ConvexityQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" or "x=f(y)"
    std::string formula;               ///< in the function's variable
    AnalysisInterval interval;
    int precision = 2;
};

/// A piece of the interval on which a derivative keeps one sign.
struct SignPiece {
    double from = 0.0;
    double to = 0.0;
    int sign = 0;  ///< the sign of f'' (convexity) or f' (monotonicity): −1 or +1
};

struct ConvexityFacts {
    std::vector<SignPiece> convexity;     ///< sign of f'': −1 "lồi", +1 "lõm"
    std::vector<SignPiece> monotonicity;  ///< sign of f': +1 increasing, −1 decreasing
    bool cancelled = false;
    bool derivativeMissing = false;
};

struct ConvexityResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;
    ConvexityFacts facts;
    /// The text of the window: the convexity lines («- Khoảng lồi ( -10 ; 0 )»),
    /// an empty line, the monotonicity lines («- Đồng biến trên ( 0 ; 10 )»).
    std::vector<ResultLine> lines;

    const std::vector<ResultLine>& Lines() const { return lines; }
};

/// The sign pieces of a formula in x on the interval. Loads slots 0 to 3 and 5.
ConvexityFacts ComputeConvexity(EvaluatorContext& context, const std::string& f, const AnalysisInterval& interval,
                                int precision, const Progress& progress = {});

/// Computes and lists the convexity window's result.
ConvexityResult FindConvexity(EvaluatorContext& context, const ConvexityQuery& query, const ResultFormat& format,
                              const Progress& progress = {});

/// Writes the text again in another format.
void ListConvexity(ConvexityResult& result, const ResultFormat& format);

/// "Tinh loi lom, dong bien, nghich bien ham so " and the function.
std::string ConvexityCaption(CurveKind kind, const std::string& formula);

} // namespace kurvex
