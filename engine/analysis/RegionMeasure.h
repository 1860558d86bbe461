#pragma once
// The area and volume window, and what the region editor computes: the area
// of a planar region between two curves (or a curve and the axis), the
// volume of the solid swept when it turns about the axis, and the automatic
// range of a region between the intersections of its two curves.
//
// A region of "y=f(x)" curves lies over a range of x and turns about Ox; one
// of "x=f(y)" curves lies over a range of y and turns about Oy. Both are
// computed as the first kind, with y written as x in the formulas.
//
// Area: ∫ |f1 − f2|. Volume: π ∫ (R² − r²), where at each point the outer
// radius R is the larger of |f1| and |f2|, and the inner radius r the
// smaller one when both curves lie on the same side of the axis, else 0 (a
// region that crosses the axis sweeps a full disc: the region between «x»
// and «-x» over [0, 1] is the cone of volume π/3, not 0 as |f1² − f2²|
// would give).

#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/CheckedIntegral.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

/// A region as the computations need it (the fields of a RegionRecord).
struct RegionQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" (about Ox) or "x=f(y)" (about Oy)
    bool solid = false;                ///< a solid of revolution, else a planar region
    std::string formula1;              ///< in the kind's variable
    std::string formula2 = "0";        ///< "0": the axis
    double from = 0.0;                 ///< the range of the variable
    double to = 0.0;
    int precision = 2;                 ///< "Buoc nhay tinh toan chinh xac", 1 to 3
};

struct RegionAnswer {
    RegionQuery query;
    bool valid = true;       ///< both formulas passed the check (else message 5)
    bool cancelled = false;
    /// ∫ of the integrand: the area, or the volume divided by π.
    CheckedIntegral value;
    /// Whether the two curves lie on the same side of the axis at every
    /// sample (an area region: not used).
    bool sameSide = true;
    bool oppositeSide = true;

    // The display in the present format (ListRegion):
    std::string caption;        ///< "Dien tich mien phang: y=x^2_y=x"
    std::string integrandText;  ///< the integrand, in x
    std::string lowerText;      ///< `tt`: the bounds rounded to "Lam tron"
    std::string upperText;
    std::string resultText;     ///< `KQ`: «1/6 (dvdt)», «1/3*pi (dvtt)», or "#"
    std::string labelText;      ///< the label placed: "S=" or "V=" and `KQ`; empty without a number
    std::vector<ResultLine> lines;

    /// The integrand line, the two bounds, the result and, when there is no
    /// number, the line that says why.
    std::vector<ResultLine> Lines() const { return lines; }
};

/// The window's caption: "Dien tich mien phang: " or "The tich khoi tron
/// xoay: ", then the kind's letter prefix, formula1, "_", the prefix and formula2.
std::string RegionCaption(const RegionQuery& query);

/// Computes the area or the volume. Loads slots 0 and 1.
RegionAnswer MeasureRegion(EvaluatorContext& context, const RegionQuery& query, const ResultFormat& format,
                           const Progress& progress = {});

/// Lists a computed measure again in another format.
void ListRegion(RegionAnswer& answer, const ResultFormat& format);

/// The automatic range of a region: the intersections of its two curves in
/// [−50, 50] (poles refused, no Newton pass) and the edges of their domain
/// where they meet, each rounded to 3 decimals.
struct RegionRangeQuery {
    CurveKind kind = CurveKind::YofX;
    std::string formula1;
    std::string formula2 = "0";
    double previousFrom = 0.0;  ///< kept when no intersection decides the end
    double previousTo = 0.0;
    int precision = 2;
};

struct RegionRange {
    std::vector<double> intersections;  ///< ascending, rounded to 3 decimals
    double from = 0.0;
    double to = 0.0;
    /// More than one intersection: the range is theirs. With more than ten
    /// it runs from the last one below 0 to the first one above 0.
    bool found = false;
    bool cancelled = false;
};

/// The search of the region editor. Loads slots 0 and 1.
RegionRange FindRegionRange(EvaluatorContext& context, const RegionRangeQuery& query, const Progress& progress = {});

} // namespace kurvex
