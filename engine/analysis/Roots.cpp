// The roots window's computation.

#include "engine/analysis/Roots.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <cmath>

namespace kurvex {

namespace {

constexpr int ValueSlotHere = 3;  // f itself; SolveEquation holds 0 and 1

} // namespace

std::string RootsCaption(CurveKind kind, const std::string& formula)
{
    // KindText's first two characters are the letter and "=", giving «Tim nghiem ham so y=x^2-1».
    return "Tim nghiem ham so " + std::string(KindText(kind).substr(0, 2)) + formula;
}

RootsResult FindRoots(EvaluatorContext& context, const RootsQuery& query, const ResultFormat& format,
                      const Progress& progress)
{
    RootsResult result;
    result.kind = query.kind;
    // A polar, parametric or data kind is refused like a formula that fails the check; ListRoots
    // still runs, so both tabs exist, each empty with a count of 0.
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        result.valid = false;
        ListRoots(result, format);
        return result;
    }
    // An "x=f(y)" formula is rewritten in x, so the solver and the slot evaluation below both work
    // in the single variable x.
    const std::string f = FormulaInX(query.formula, query.kind);
    // Without a usable interval no roots are sought, but the intercept below is still tried.
    if (query.interval.Usable()) {
        // Solves f = 0 over the interval at the chosen precision; when progress stops the search,
        // the roots found so far are kept and `cancelled` is set.
        RootList found = SolveEquation(context, f, query.interval.from, query.interval.to, "0", false, true,
                                       query.precision, progress);
        result.roots = std::move(found.roots);
        result.cancelled = found.cancelled;
    }
    // A cancelled search skips the intercept, leaving it empty.
    if (!result.cancelled) {
        // The intercept is f(0) itself, never a limit: a hole is no point of the graph.
        const bool zeroInside = query.interval.source != IntervalSource::Restricted ||
                                (query.interval.from <= 0.0 && 0.0 <= query.interval.to);
        if (zeroInside) {
            context.LoadEvaluator(TranslateFormula(f, false, context.parameters), ValueSlotHere);
            // The flag is cleared first, so an error left by an earlier evaluation is not read as
            // this one's.
            context.Math.Error = false;
            const double v = context.EvaluateSlot(0, 0, 0, ValueSlotHere, false);
            // An undefined or infinite f(0) leaves the intercept empty; a result of -0 is stored
            // as +0.
            if (!context.Math.Error && std::isfinite(v))
                result.intercept = v == 0.0 ? 0.0 : v;
        }
    }
    ListRoots(result, format);
    return result;
}

void ListRoots(RootsResult& result, const ResultFormat& format)
{
    const bool yOfX = result.kind == CurveKind::YofX;
    const std::string prefix = yOfX ? "x = " : "y = ";
    result.rootList.items.clear();
    result.rootList.points.clear();
    for (double r : result.roots) {
        result.rootList.items.push_back(prefix + FormatNumber(r, format));
        // The item text follows the display format, while the marked point is always rounded to 6
        // decimals.
        const double at = RoundToDecimals(r, 6);
        result.rootList.points.push_back(yOfX ? ResultPoint{at, 0.0, 1, ""} : ResultPoint{0.0, at, 1, ""});
    }
    // The value gives the axis letter and the root count, e.g. "x (2)" for two roots of a "y=f(x)"
    // function.
    result.rootList.caption = {"Nghie65m O", prefix.substr(0, 1) + " (" + std::to_string(result.roots.size()) + ")", ""};

    const std::string kindLetter = yOfX ? "y" : "x";
    result.interceptList.items.clear();
    result.interceptList.points.clear();
    // The intercept tab has at most one item, marked in colour 2 to set it apart from the roots.
    if (result.intercept) {
        result.interceptList.items.push_back(kindLetter + " = " + FormatNumber(*result.intercept, format));
        const double v = RoundToDecimals(*result.intercept, 6);
        result.interceptList.points.push_back(yOfX ? ResultPoint{0.0, v, 2, ""} : ResultPoint{v, 0.0, 2, ""});
    }
    result.interceptList.caption = {"Giao d9ie63m O",
                                    kindLetter + " (" + std::to_string(result.interceptList.items.size()) + ")", ""};
}

std::vector<ResultLine> RootsResult::Lines() const
{
    std::vector<ResultLine> lines;
    // Roots tab first, then the intercept tab, each caption followed by its items.
    rootList.AppendLines(lines);
    interceptList.AppendLines(lines);
    return lines;
}

} // namespace kurvex
