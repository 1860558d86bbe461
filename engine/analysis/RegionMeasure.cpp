// Areas, volumes and the automatic range of regions.

#include "engine/analysis/RegionMeasure.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/Integral.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace kurvex {

namespace {

// The two curves are loaded into these evaluator slots, and the integrand reads them back.
constexpr int FirstSlot = 0;
constexpr int SecondSlot = 1;
// Half the width of the interval searched for intersections: [−50; 50].
constexpr double RangeLimit = 50.0;

std::string Prefix(CurveKind kind)
{
    return std::string(KindText(kind).substr(0, 2));
}

// Which sides of the axis the two curves were seen on, shared with the
// integrand while it samples.
struct Sides {
    // Both flags start true, and a sample where either curve is 0 clears neither, since there both
    // formulas give the same integrand.
    bool same = true;      ///< f1·f2 ≥ 0 at every sample
    bool opposite = true;  ///< f1·f2 ≤ 0 at every sample
};

} // namespace

std::string RegionCaption(const RegionQuery& query)
{
    const std::string prefix = Prefix(query.kind);
    // The caption combines the kind's two-character prefix with each formula, joined by "_".
    return std::string(query.solid ? "The tich khoi tron xoay: " : "Dien tich mien phang: ") + prefix +
           query.formula1 + "_" + prefix + query.formula2;
}

RegionAnswer MeasureRegion(EvaluatorContext& context, const RegionQuery& query, const ResultFormat& format,
                           const Progress& progress)
{
    RegionAnswer answer;
    answer.query = query;
    const char variable = VariableOf(query.kind);
    // Only curves of a Cartesian kind whose two formulas are valid in the kind's variable are
    // measured; anything else is returned marked invalid, with no lines.
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula1, variable) ||
        !FormulaIsValid(context, query.formula2, variable)) {
        answer.valid = false;
        return answer;
    }
    const std::string f1 = FormulaInX(query.formula1, query.kind);
    const std::string f2 = FormulaInX(query.formula2, query.kind);
    // A range typed the wrong way round is the same region.
    const double a = std::min(query.from, query.to);
    const double b = std::max(query.from, query.to);
    // Equal ends, or a NaN end, skip the integration and list the region at once.
    if (!(a < b)) {
        answer.value.status = IntegralStatus::Proper;  // an empty range: 0
        ListRegion(answer, format);
        return answer;
    }
    // part maps a sub-task's progress into its share of the whole. For example, halfway through
    // the integral (from 0.3, share 0.7) reports 0.3 + 0.35 = 0.65.
    auto part = [&progress](double from, double share) {
        return Progress([&progress, from, share](double fraction) {
            return ReportProgress(progress, from + share * fraction);
        });
    };
    std::vector<SpecialPoint> special;
    for (const std::string* f : {&f1, &f2}) {
        // Special points of each curve are searched over the range widened to whole numbers, using
        // progress 0–0.15 for the first curve and 0.15–0.3 for the second. All of them are handed
        // to the integrator.
        const SpecialPointList s = FindSpecialPoints(context, *f, std::floor(a), std::ceil(b),
                                                     part(f == &f1 ? 0.0 : 0.15, 0.15));
        if (s.cancelled) {
            answer.cancelled = true;
            return answer;
        }
        special.insert(special.end(), s.points.begin(), s.points.end());
    }

    context.LoadEvaluator(TranslateFormula(f1, false, context.parameters), FirstSlot);
    context.LoadEvaluator(TranslateFormula(f2, false, context.parameters), SecondSlot);
    // The flags are held through a shared pointer, so every copy of the integrand updates the same
    // flags, which are read after integrating.
    auto sides = std::make_shared<Sides>();
    const bool solid = query.solid;
    const BlockIntegrand integrand = [&context, sides, solid](const double* x, double* out, int n) {
        std::vector<double> second(static_cast<std::size_t>(n));
        context.EvaluateBlock(FirstSlot, x, out, n);
        context.EvaluateBlock(SecondSlot, x, second.data(), n);
        for (int i = 0; i < n; ++i) {
            const double u = out[i];
            const double v = second[static_cast<std::size_t>(i)];
            // A sample where either curve is undefined becomes NaN, so the integrator sees the
            // region as undefined there.
            if (!std::isfinite(u) || !std::isfinite(v)) {
                out[i] = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            if (!solid) {
                out[i] = std::fabs(u - v);
                continue;
            }
            const double uu = u * u;
            const double vv = v * v;
            // Curves on opposite sides of the axis sweep a full disc of the
            // larger radius; on the same side, a ring.
            if (u * v > 0)
                sides->opposite = false;
            if (u * v < 0)
                sides->same = false;
            // Example: u = 3, v = 1 gives 9 − 1 = 8, a ring; u = 3, v = −1 gives 9, a full disc.
            // The factor π is left out here and added only as text in the unit.
            out[i] = std::max(uu, vv) - (u * v > 0 ? std::min(uu, vv) : 0.0);
        }
    };
    CheckedIntegralOptions options;
    // The requested precision sets the number of Simpson subintervals.
    options.simpsonN = SimpsonSubintervals(query.precision);
    options.special = std::move(special);
    // The error flag is cleared before and after integrating, so a flag left by earlier
    // evaluation, or raised while sampling, does not stay set afterwards.
    context.Math.Error = false;
    answer.value = IntegrateChecked(integrand, a, b, options, part(0.3, 0.7));
    context.Math.Error = false;
    if (answer.value.status == IntegralStatus::Cancelled) {
        answer.cancelled = true;
        return answer;
    }
    // For an area, neither flag is ever cleared, so both stay true; ListRegion then ignores them.
    answer.sameSide = sides->same;
    answer.oppositeSide = sides->opposite;
    ListRegion(answer, format);
    return answer;
}

void ListRegion(RegionAnswer& answer, const ResultFormat& format)
{
    const RegionQuery& q = answer.query;
    answer.caption = RegionCaption(q);
    // The text is rebuilt only from the stored answer, so a new format can be applied without
    // integrating again. An invalid or cancelled answer keeps only its caption.
    answer.lines.clear();
    answer.resultText.clear();
    answer.labelText.clear();
    if (!answer.valid || answer.cancelled)
        return;
    const std::string f1 = FormulaInX(q.formula1, q.kind);
    const std::string f2 = FormulaInX(q.formula2, q.kind);
    // The integrand as a formula in x. A solid whose curves lie on opposite
    // sides of the axis is swept by the larger radius alone.
    const std::string ring = "abs((" + f1 + ")^2-(" + f2 + ")^2)";
    const std::string disc = "max((" + f1 + ")^2,(" + f2 + ")^2)";
    // The second curve is subtracted whole: «x^2-x+2» would not be x² − (x + 2).
    const bool sum = f2.find_first_of("+-") != std::string::npos;
    if (!q.solid)
        answer.integrandText = "abs(" + f1 + "-" + (sum ? "(" + f2 + ")" : f2) + ")";
    else if (answer.sameSide)
        answer.integrandText = ring;
    else if (answer.oppositeSide)
        answer.integrandText = disc;
    else
        answer.integrandText = ring + " ; " + disc;  // each where it holds

    ResultFormat rounded = format;
    rounded.exact = false;
    // The bounds are shown in ascending order, rounded to at most 6 decimals and never in exact
    // form.
    answer.lowerText = FormatNumber(RoundToDecimals(std::min(q.from, q.to), std::clamp(format.decimals, 0, 6)), rounded);
    answer.upperText = FormatNumber(RoundToDecimals(std::max(q.from, q.to), std::clamp(format.decimals, 0, 6)), rounded);

    const CheckedIntegral& v = answer.value;
    const std::string unit = q.solid ? "*pi (dvtt)" : " (dvdt)";
    // A value is formatted only when the integral has one; otherwise the branches below explain
    // why.
    std::string number = v.HasValue() ? FormatMeasured(v.integral, v.error, format) : std::string();
    std::string why;
    if (v.status == IntegralStatus::Divergent) {
        // The integrand is not negative: a divergent measure is infinite.
        answer.resultText = std::string("+\xE2\x88\x9E") + (q.solid ? " (dvtt)" : " (dvdt)");
        why = "Ti1ch pha6n suy ro65ng pha6n ky2: ha2m so61 kho6ng bi5 cha85n ta5i ";
    } else if (v.status == IntegralStatus::UndefinedOnPart) {
        answer.resultText = "#";
        why = "Ha2m so61 kho6ng xa1c d9i5nh tre6n mo65t pha62n cu3a d9oa5n ";
    } else if (number.empty()) {
        answer.resultText = "#";
        why = "Kho6ng ti1nh d9u7o75c ti1ch pha6n na2y vo71i d9o65 chi1nh xa1c ca62n thie61t";
    } else {
        answer.resultText = number + unit;
        answer.labelText = std::string(q.solid ? "V=" : "S=") + answer.resultText;
    }
    // The variable's letter names the point where a divergent integral blows up.
    const std::string letter(1, VariableOf(q.kind));
    answer.lines.push_back({"Ha2m du7o71i da61u ti1ch pha6n: ", answer.integrandText, ""});
    answer.lines.push_back({"Ca65n d9a62u: ", answer.lowerText, ""});
    answer.lines.push_back({"Ca65n cuo61i: ", answer.upperText, ""});
    answer.lines.push_back({q.solid ? "V = " : "S = ", answer.resultText, ""});
    // Each failure adds a final line giving its reason; the divergent and undefined cases also add
    // the point or the interval involved.
    if (!why.empty()) {
        std::string value;
        if (v.status == IntegralStatus::Divergent)
            value = letter + " = " + FormatNumber(v.where, format);
        else if (v.status == IntegralStatus::UndefinedOnPart)
            value = "[" + answer.lowerText + "; " + answer.upperText + "]";
        answer.lines.push_back({why, value, ""});
    } else if (v.status == IntegralStatus::Improper) {
        answer.lines.push_back({"(Ti1ch pha6n suy ro65ng ho65i tu5)", "", ""});
    }
}

RegionRange FindRegionRange(EvaluatorContext& context, const RegionRangeQuery& query, const Progress& progress)
{
    RegionRange range;
    // The previous range is the default, so the caller keeps it when fewer than two intersections
    // are found.
    range.from = query.previousFrom;
    range.to = query.previousTo;
    const std::string f1 = FormulaInX(query.formula1, query.kind);
    const std::string f2 = FormulaInX(query.formula2, query.kind);
    auto part = [&progress](double from, double share) {
        return Progress([&progress, from, share](double fraction) {
            return ReportProgress(progress, from + share * fraction);
        });
    };
    const RootList found =
        SolveEquation(context, f1, -RangeLimit, RangeLimit, f2, false, false, query.precision, part(0.0, 0.7));
    if (found.cancelled) {
        range.cancelled = true;
        return range;
    }
    for (double s : found.roots)
        range.intersections.push_back(RoundToDecimals(s, 3));
    // Where a curve starts on the other one («sqrt(x)» meets «x/2» at 0, where
    // the root begins) the difference changes no sign: the scan misses it. A
    // domain edge of the difference at which it vanishes is an intersection.
    const std::string difference = "(" + f1 + ")-(" + f2 + ")";
    const SpecialPointList edges = FindSpecialPoints(context, difference, -RangeLimit, RangeLimit, part(0.7, 0.3));
    if (edges.cancelled) {
        range.cancelled = true;
        return range;
    }
    // The difference is loaded so that its value can be tested at each domain edge.
    context.LoadEvaluator(TranslateFormula(difference, false, context.parameters), FunctionSlot);
    for (const SpecialPoint& p : edges.points) {
        if (p.kind != SpecialKind::Edge)
            continue;
        // The edge is known to rounding: the defined side is a step away.
        for (double x : {p.x, p.x + 1e-12 * std::max(1.0, std::fabs(p.x)), p.x - 1e-12 * std::max(1.0, std::fabs(p.x))}) {
            context.Math.Error = false;
            const double v = context.EvaluateSlot(x, 0, 0, FunctionSlot, false);
            // The first finite value among the three points decides. An edge counts as an
            // intersection only if the difference there is under 1e-6 in absolute value.
            if (!context.Math.Error && std::isfinite(v)) {
                if (std::fabs(v) < 1e-6)
                    range.intersections.push_back(RoundToDecimals(p.x, 3));
                break;
            }
        }
    }
    // The error flag is cleared so that a failed evaluation at an edge does not stay set.
    context.Math.Error = false;
    std::sort(range.intersections.begin(), range.intersections.end());
    // unique only removes adjacent duplicates, which is why the list is sorted first.
    range.intersections.erase(std::unique(range.intersections.begin(), range.intersections.end()),
                              range.intersections.end());
    const std::vector<double>& s = range.intersections;
    // A single intersection bounds no region, so found stays false.
    if (s.size() <= 1)
        return range;
    range.found = true;
    // Example: sin(x) against 0 has 31 roots in [−50; 50]; the range becomes [−3.142; 3.142]. Zero
    // itself is skipped, and a side with no intersection keeps its previous end.
    if (s.size() > 10) {
        // Many intersections (a periodic curve): the two around the origin.
        for (auto it = s.rbegin(); it != s.rend(); ++it)
            if (*it < 0) {
                range.from = *it;
                break;
            }
        for (double v : s)
            if (v > 0) {
                range.to = v;
                break;
            }
    } else {
        // With at most ten intersections, the range spans from the first to the last.
        range.from = s.front();
        range.to = s.back();
    }
    return range;
}

} // namespace kurvex
