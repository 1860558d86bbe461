// The convexity window's computation.

#include "engine/analysis/Convexity.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/FunctionShape.h"
#include "engine/calculus/Differentiate.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>

namespace kurvex {

namespace {

// What a cut of the interval is: a root of f', a root of f'', a special
// point, or the end of the interval.
enum class Cut { SlopeRoot, CurvatureRoot, Special, End };

// A cut records where it lies and its kind, and the kind decides which of the two partitions it
// splits.
struct CutPoint {
    double x = 0.0;
    Cut kind = Cut::End;
};

// The pieces between the cuts that `counts` takes, each with the sign of
// `derivative` in its middle where both it and f are defined.
std::vector<SignPiece> Pieces(const std::vector<CutPoint>& cuts, double from, bool (*counts)(Cut), SlotFormula& f,
                              SlotFormula& derivative)
{
    // The loop walks the sorted cuts from `from`, skipping those `counts` rejects. A cut at or
    // before the previous end makes no piece, which drops the empty pieces that duplicate cuts
    // would make.
    std::vector<SignPiece> out;
    double previous = from;
    for (const CutPoint& c : cuts) {
        if (!counts(c.kind))
            continue;
        if (c.x > previous) {
            // The midpoint is taken as two halves so that ends near the largest doubles do not
            // overflow when added.
            const double middle = 0.5 * previous + 0.5 * c.x;
            double d = 0.0;
            // A piece is dropped when f or the derivative has no value at the midpoint, or when
            // the derivative is exactly 0 there. The previous end still moves on either way.
            if (f.Defined(middle) && derivative.At(middle, d) && d != 0.0)
                out.push_back({previous, c.x, d < 0.0 ? -1 : 1});
        }
        previous = c.x;
    }
    return out;
}

std::string PieceText(const SignPiece& p, const ResultFormat& format)
{
    // The opening "( " belongs to the label, so only the ends and the closing bracket are written
    // here.
    return FormatNumber(p.from, format) + " ; " + FormatNumber(p.to, format) + " )";
}

} // namespace

std::string ConvexityCaption(CurveKind kind, const std::string& formula)
{
    return "Tinh loi lom, dong bien, nghich bien ham so " + std::string(KindText(kind).substr(0, 2)) + formula;
}

ConvexityFacts ComputeConvexity(EvaluatorContext& context, const std::string& f, const AnalysisInterval& interval,
                                int precision, const Progress& progress)
{
    ConvexityFacts facts;
    // An unusable interval returns facts with no pieces and neither flag set.
    if (!interval.Usable())
        return facts;
    const double a = interval.from;
    const double b = interval.to;
    const std::string df = Differentiate(f, context.parameters);
    // f'' is attempted only when f' was found. An empty text from either step means it could not
    // be differentiated.
    const std::string d2f = df.empty() ? std::string() : Differentiate(df, context.parameters);
    if (df.empty() || d2f.empty()) {
        facts.derivativeMissing = true;
        return facts;
    }
    std::vector<CutPoint> cuts;
    // Progress is split into three stages: special points take 0 to 0.35, critical candidates 0.35
    // to 0.7, and the roots of f'' the rest.
    const SpecialPointList specials = SpecialPointsIn(context, f, a, b, ProgressStage(progress, 0.0, 0.35));
    if (specials.cancelled) {
        facts.cancelled = true;
        return facts;
    }
    for (const SpecialPoint& p : specials.points)
        cuts.push_back({p.x, Cut::Special});
    const RootList slopeRoots = CriticalCandidates(context, df, a, b, precision, ProgressStage(progress, 0.35, 0.7));
    const RootList curvatureRoots =
        slopeRoots.cancelled ? RootList{}
                             : SolveEquation(context, d2f, a, b, "0", false, false, precision,
                                             ProgressStage(progress, 0.7, 1.0));
    if (slopeRoots.cancelled || curvatureRoots.cancelled) {
        facts.cancelled = true;
        return facts;
    }
    for (double r : slopeRoots.roots)
        cuts.push_back({r, Cut::SlopeRoot});
    for (double r : curvatureRoots.roots)
        cuts.push_back({r, Cut::CurvatureRoot});
    // The stable sort keeps equal positions in the order they were added. The end b is appended
    // after sorting, so it is always the last cut; if a root lies at b, the piece up to it has
    // zero length and is skipped.
    std::stable_sort(cuts.begin(), cuts.end(), [](const CutPoint& l, const CutPoint& r) { return l.x < r.x; });
    cuts.push_back({b, Cut::End});

    // The toolkit is done with slots 0 and 1: f'' takes slot 1.
    SlotFormula fs(context, f, ShapeFunctionSlot);
    SlotFormula slope(context, df, ShapeDerivativeSlot);
    SlotFormula curvature(context, d2f, DerivativeSlot);
    // For «x^3» on [−10, 10], both cuts lie at 0. Convexity ignores the slope root and reads
    // f''(−5) = −30 and f''(5) = 30, giving signs −1 and +1. Monotonicity ignores the curvature
    // root and reads f' = 75 on both sides, giving +1 twice.
    facts.convexity = Pieces(cuts, a, [](Cut k) { return k != Cut::SlopeRoot; }, fs, curvature);
    facts.monotonicity = Pieces(cuts, a, [](Cut k) { return k != Cut::CurvatureRoot; }, fs, slope);
    return facts;
}

ConvexityResult FindConvexity(EvaluatorContext& context, const ConvexityQuery& query, const ResultFormat& format,
                              const Progress& progress)
{
    ConvexityResult result;
    result.kind = query.kind;
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        result.valid = false;
        return result;
    }
    result.facts = ComputeConvexity(context, FormulaInX(query.formula, query.kind), query.interval, query.precision,
                                    progress);
    ListConvexity(result, format);
    return result;
}

void ListConvexity(ConvexityResult& result, const ResultFormat& format)
{
    // The lines are rebuilt from the facts, and an invalid result writes none.
    result.lines.clear();
    if (!result.valid)
        return;
    for (const SignPiece& p : result.facts.convexity)
        result.lines.push_back({p.sign < 0 ? "- Khoa3ng lo62i ( " : "- Khoa3ng lo4m ( ", PieceText(p, format), ""});
    // The empty separator is written even when either list is empty.
    result.lines.push_back({"", "", ""});
    for (const SignPiece& p : result.facts.monotonicity)
        result.lines.push_back(
            {p.sign > 0 ? "- D9o62ng bie61n tre6n ( " : "- Nghi5ch bie61n tre6n ( ", PieceText(p, format), ""});
    // The note about the missing derivative comes after both lists.
    if (result.facts.derivativeMissing)
        result.lines.push_back({"Kho6ng ti1nh d9u7o75c d9a5o ha2m", "", ""});
}

} // namespace kurvex
