// The intersections window's computation.

#include "engine/analysis/Intersections.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <cmath>

namespace kurvex {

namespace {

constexpr int CurveSlot = 3;  // SolveEquation holds 0 and 1

// Within a restricted function's interval (its ends allowed a hair of
// rounding): the curve exists there.
bool OnCurve(const IntersectionCurve& c, double x, double y)
{
    // An interval that is not restricted never rejects a point.
    if (c.interval.source != IntervalSource::Restricted)
        return true;
    // For "x=f(y)" the interval is in y, so y is the coordinate tested.
    const double v = c.kind == CurveKind::XofY ? y : x;
    // The slack is 1e-9 of the larger end, and at least 1e-9. For [0, 1000] that is 1e-6, so
    // 1000.0000005 still counts.
    const double slack = 1e-9 * std::max(1.0, std::max(std::fabs(c.interval.from), std::fabs(c.interval.to)));
    return v >= c.interval.from - slack && v <= c.interval.to + slack;
}

double ValueAt(EvaluatorContext& context, double t, bool& defined)
{
    context.Math.Error = false;
    const double v = context.EvaluateSlot(t, 0, 0, CurveSlot, false);
    // `defined` is false on an evaluation error or a non-finite value, and the caller then drops
    // that root.
    defined = !context.Math.Error && std::isfinite(v);
    // Turns -0 into 0, so no "-0" is listed.
    return v == 0.0 ? 0.0 : v;
}

} // namespace

std::string CurveText(CurveKind kind, const std::string& formula)
{
    return std::string(KindText(kind).substr(0, 2)) + formula;
}

std::string IntersectionsCaption(CurveKind kind, const std::string& formula)
{
    return "Khao sat tuong giao ham so " + CurveText(kind, formula) + " va...";
}

IntersectionsResult FindIntersections(EvaluatorContext& context, const IntersectionsQuery& query,
                                      const ResultFormat& format, const Progress& progress)
{
    IntersectionsResult result;
    const IntersectionCurve& a = query.first;
    const IntersectionCurve& b = query.second;
    // Invalid input is still listed, which gives the caption with a count of 0.
    if (!IsCartesian(a.kind) || !IsCartesian(b.kind) || !FormulaIsValid(context, a.formula, VariableOf(a.kind)) ||
        !FormulaIsValid(context, b.formula, VariableOf(b.kind))) {
        result.valid = false;
        ListIntersections(result, format);
        return result;
    }

    // The equation, its variable's interval and the curve the points are read from.
    std::string left, right, curve;
    AnalysisInterval interval;
    bool solvedForY = false;  // the solutions are y values (two x=f(y) functions)
    // For one kind, the equation is solved in the shared variable; the points are read off the
    // first curve, and its interval bounds the search.
    if (a.kind == b.kind) {
        left = FormulaInX(a.formula, a.kind);
        right = FormulaInX(b.formula, b.kind);
        curve = left;
        interval = a.interval;
        solvedForY = a.kind == CurveKind::XofY;
    } else {
        // u is the "y=f(x)" curve and w the "x=f(y)" one, whichever was selected. The brackets
        // keep the substitution whole: w = 2*y with u = x+1 gives 2*(x+1) = x, not 2*x+1.
        const IntersectionCurve& u = a.kind == CurveKind::YofX ? a : b;
        const IntersectionCurve& w = a.kind == CurveKind::YofX ? b : a;
        left = SubstituteSymbol(w.formula, "y", "(" + u.formula + ")");
        right = "x";
        curve = u.formula;
        // The solutions are x values: the x interval is the y=f(x) function's.
        interval = u.interval;
    }

    std::vector<double> roots;
    // An unusable interval leaves no roots, so the result is empty but is still listed.
    if (interval.Usable()) {
        RootList found = SolveEquation(context, left, interval.from, interval.to, right, false, true,
                                       query.precision, progress);
        roots = std::move(found.roots);
        result.cancelled = found.cancelled;
    }
    // Loaded into slot 3 after the solve, so the solver's slots 0 and 1 are not touched.
    context.LoadEvaluator(TranslateFormula(curve, false, context.parameters), CurveSlot);
    for (double r : roots) {
        bool defined = false;
        const double v = ValueAt(context, r, defined);
        if (!defined)
            continue;
        // For two "x=f(y)" functions the root is y and the curve gives x; otherwise the root is x.
        const double x = solvedForY ? v : r;
        const double y = solvedForY ? r : v;
        // Both curves are checked, so a root that lies outside either restricted interval is
        // dropped.
        if (!OnCurve(a, x, y) || !OnCurve(b, x, y))
            continue;
        result.x.push_back(x);
        result.y.push_back(y);
    }
    ListIntersections(result, format);
    return result;
}

void ListIntersections(IntersectionsResult& result, const ResultFormat& format)
{
    // Cleared so a relisting in another format starts fresh.
    result.list.items.clear();
    result.list.points.clear();
    for (std::size_t i = 0; i < result.x.size(); ++i) {
        result.list.items.push_back("x = " + FormatNumber(result.x[i], format) + " ; y = " +
                                    FormatNumber(result.y[i], format));
        // Points are rounded to 6 decimals and carry mark colour 1 with no name, whatever format
        // the items use.
        result.list.points.push_back({RoundToDecimals(result.x[i], 6), RoundToDecimals(result.y[i], 6), 1, ""});
    }
    result.list.caption = {"So61 giao d9ie63m (", std::to_string(result.x.size()) + ")", ""};
}

std::vector<ResultLine> IntersectionsResult::Lines() const
{
    std::vector<ResultLine> lines;
    list.AppendLines(lines);
    return lines;
}

} // namespace kurvex
