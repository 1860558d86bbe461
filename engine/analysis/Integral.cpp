// The integral window's computation.

#include "engine/analysis/Integral.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

// The captions of `kq`, as typed: the parts above and below the x axis for
// "y=f(x)", right and left of the y axis for "x=f(y)".
struct PartCaptions {
    // ListIntegral picks one PartCaptions set by the answer's kind, and each of the four `kq`
    // lines takes one field as its caption, in field order.
    const char* positive;
    const char* negative;
    const char* total;
    const char* integral;
};
// Used for every kind except XofY, because ListIntegral picks XofYCaptions only when the kind is
// CurveKind::XofY.
constexpr PartCaptions YofXCaptions{"Die65n ti1ch mie62n tre6n tru5c hoa2nh:   ",
                                    "Die65n ti1ch mie62n du7o71i tru5c hoa2nh:   ",
                                    "To63ng ti1ch pha6n ca3 2 mie62n:             ",
                                    "Ti1ch pha6n:                                    "};
constexpr PartCaptions XofYCaptions{"Die65n ti1ch mie62n be6n pha3i tru5c tung:  ",
                                    "Die65n ti1ch mie62n be6n tra1i tru5c tung:   ",
                                    "To63ng ti1ch pha6n ca3 2 mie62n:                ",
                                    "Ti1ch pha6n:                                    "};

// Shown as an extra line after the four part lines, and only when the status is Improper.
constexpr const char* ImproperCaption = "(Ti1ch pha6n suy ro65ng ho65i tu5)";
// Followed by the variable, " = " and the point `where` that the checked integral reported.
constexpr const char* DivergentCaption = "Ti1ch pha6n suy ro65ng pha6n ky2: ha2m so61 kho6ng bi5 cha85n ta5i ";
// Followed by the interval "[from; to]" in the present format.
constexpr const char* UndefinedCaption = "Ha2m so61 kho6ng xa1c d9i5nh tre6n mo65t pha62n cu3a d9oa5n ";
// Stands alone in two cases: when there is a value but FormatMeasured leaves no sure digit, or
// when there is no value and neither divergence nor an undefined part was reported.
constexpr const char* UndecidedCaption = "Kho6ng ti1nh d9u7o75c ti1ch pha6n na2y vo71i d9o65 chi1nh xa1c ca62n thie61t";

// A value that rounds to 0 at 8 decimals, as the equation solver accepts a zero.
bool ZeroAt(EvaluatorContext& context, double x)
{
    // Cleared first, so an error flag left by an earlier evaluation cannot make this end look
    // undefined.
    context.Math.Error = false;
    const double v = context.EvaluateSlot(x, 0, 0, FunctionSlot, false);
    // 0.5e-8 is half a unit in the eighth decimal, so 4e-9 counts as a zero and 6e-9 does not; an
    // evaluation error or a non-finite value is never a zero.
    return !context.Math.Error && std::isfinite(v) && std::fabs(v) < 0.5e-8;
}

} // namespace

long long SimpsonSubintervals(int precision)
{
    // Settings outside 1 to 3 are clamped, so 0 gives 100 subintervals and 7 gives 10000.
    const int k = std::clamp(precision, 1, 3);
    return k == 1 ? 100 : k == 2 ? 1000 : 10000;
}

std::string IntegralCaption(CurveKind kind, const std::string& formula)
{
    return "Tinh tich phan ham so " + std::string(KindText(kind).substr(0, 2)) + formula;
}

std::string FormatMeasured(double value, double error, const ResultFormat& format)
{
    // A non-finite value or error gives an empty text, which ListIntegral shows as "#" or as the
    // undecided line.
    if (!std::isfinite(value) || !std::isfinite(error))
        return std::string();
    error = std::fabs(error);
    // Example: a value of 3e-12 with an error of 5e-12 becomes 0.
    if (std::fabs(value) <= error)
        value = 0.0;  // indistinguishable from 0
    // A sum that misses a whole number by rounding alone is that number: the
    // exact-value search would read 0.99999999999996 as «-1+[2]4».
    const double whole = std::round(value);
    // The tolerance is the error or 1e-11 of the value's size, whichever is larger. Example:
    // 2.9999999999999 with error 1e-14 is 1e-13 off 3, which is below 3e-11, so it becomes 3. The
    // zero test turns a rounded -0 into 0.
    if (std::fabs(value - whole) <= std::max(error, 1e-11 * std::max(1.0, std::fabs(value))))
        value = whole == 0.0 ? 0.0 : whole;
    // An error below 1e-10 of the value's size (or below 1e-10 when the value is smaller than 1)
    // counts as exact, and the full format is used.
    if (error <= 1e-10 * std::max(1.0, std::fabs(value)))
        return FormatNumber(value, format);
    // Only the decimals whose half unit the error stays below are sure; the
    // exact-value search, which trusts ten digits, is not asked.
    const int sure = static_cast<int>(std::floor(-std::log10(2.0 * error)));
    // An error of 0.5 or more makes this negative (0.6 gives floor(-0.079) = -1), so the text is
    // empty.
    if (sure < 0)
        return std::string();
    ResultFormat plain = format;
    plain.exact = false;
    // The format's decimals are held to 0..6 and then cut to the sure count; for example 4
    // requested with 2 sure shows 2.
    plain.decimals = std::min(std::clamp(format.decimals, 0, 6), sure);
    return FormatNumber(value, plain);
}

std::vector<double> IntegralBoundChoices(EvaluatorContext& context, CurveKind kind, const std::string& formula,
                                         double a, double b, int precision, const Progress& progress)
{
    std::vector<double> out;
    // Reversed, NaN or infinite bounds give no choices; a == b is still allowed through.
    if (!(a <= b) || !std::isfinite(a) || !std::isfinite(b))
        return out;
    const std::string f = FormulaInX(formula, kind);
    // Every root is rounded to 6 decimals, so a solver root such as 3.14159265 and an end such as
    // 3.141593 both become 3.141593 and merge in the dedupe below.
    const RootList found = SolveEquation(context, f, a, b, "0", false, true, precision, progress);
    for (double r : found.roots)
        out.push_back(RoundToDecimals(r, 6));
    // A root on an end is a bound the user wants («sin(x)» on [0, pi] has π),
    // even where the solver's last Newton step rounds past the end.
    context.LoadEvaluator(TranslateFormula(f, false, context.parameters), FunctionSlot);
    for (double end : {a, b})
        if (ZeroAt(context, end))
            out.push_back(RoundToDecimals(end, 6));
    // The sort followed by std::unique drops an end that the solver had also found, because both
    // were rounded alike.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

IntegralAnswer ComputeIntegral(EvaluatorContext& context, const IntegralQuery& query, const ResultFormat& format,
                               const Progress& progress)
{
    // The query's fields are copied before any check, so an invalid, reversed or cancelled answer
    // still carries its kind, formula and bounds.
    IntegralAnswer answer;
    answer.kind = query.kind;
    answer.formula = query.formula;
    answer.from = query.from;
    answer.to = query.to;
    // On these early returns ListIntegral is not called, so `lines` and the bound texts stay
    // empty.
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        answer.valid = false;
        return answer;
    }
    // Equal bounds also count as reversed, as does any non-finite bound.
    if (!(query.from < query.to) || !std::isfinite(query.from) || !std::isfinite(query.to)) {
        answer.reversed = true;
        return answer;
    }
    const std::string f = FormulaInX(query.formula, query.kind);
    const double a = query.from;
    const double b = query.to;
    // part maps a stage's own 0..1 progress onto [from, from + share] of the whole call. Special
    // points take 0 to 0.2, zeros 0.2 to 0.35 and integration 0.35 to 1; halfway through the zeros
    // reports 0.275. The lambda holds `progress` by reference, so the returned Progress must not
    // outlive this call.
    auto part = [&progress](double from, double share) {
        return Progress([&progress, from, share](double fraction) {
            return ReportProgress(progress, from + share * fraction);
        });
    };

    // Poles, isolated points and domain edges; the walk takes whole ends.
    const SpecialPointList special = FindSpecialPoints(context, f, std::floor(a), std::ceil(b), part(0.0, 0.2));
    if (special.cancelled) {
        answer.cancelled = true;
        return answer;
    }
    // The zeros, where the positive and negative parts meet.
    const RootList zeros = SolveEquation(context, f, a, b, "0", false, true, query.precision, part(0.2, 0.15));
    if (zeros.cancelled) {
        answer.cancelled = true;
        return answer;
    }
    // Roots exactly on a or b are dropped, because they do not split the interval.
    for (double r : zeros.roots)
        if (r > a && r < b)
            answer.roots.push_back(r);

    CheckedIntegralOptions options;
    // The zeros become splits, so each piece keeps one sign and can be added to the positive or
    // the negative part.
    options.simpsonN = SimpsonSubintervals(query.precision);
    options.special = special.points;
    options.splits = answer.roots;
    // The formula is loaded again after the solver ran, because the integrand reads FunctionSlot.
    context.LoadEvaluator(TranslateFormula(f, false, context.parameters), FunctionSlot);
    // The flag is cleared both before and after the integration, so neither a stale flag nor one
    // the integration leaves behind reaches later evaluations.
    context.Math.Error = false;
    answer.value = IntegrateChecked(SlotIntegrand(context, FunctionSlot), a, b, options, part(0.35, 0.65));
    context.Math.Error = false;
    if (answer.value.status == IntegralStatus::Cancelled) {
        answer.cancelled = true;
        return answer;
    }
    ListIntegral(answer, format);
    return answer;
}

void ListIntegral(IntegralAnswer& answer, const ResultFormat& format)
{
    // All display fields are reset first, so listing again in another format keeps nothing from
    // the last listing. The bound texts are set even when nothing was computed.
    answer.lines.clear();
    answer.lowerText = PlainNumber(answer.from);
    answer.upperText = PlainNumber(answer.to);
    answer.formulaText.clear();
    if (!answer.valid || answer.reversed || answer.cancelled)
        return;
    const CheckedIntegral& v = answer.value;
    const std::string variable(1, answer.kind == CurveKind::XofY ? 'y' : 'x');
    std::string integralText;
    if (v.HasValue())
        integralText = FormatMeasured(v.integral, v.error, format);
    // Divergence and an undefined part are tested before the value, so they show even when a
    // number exists.
    if (v.status == IntegralStatus::Divergent) {
        answer.lines.push_back({DivergentCaption, variable + " = " + FormatNumber(v.where, format), ""});
    } else if (v.status == IntegralStatus::UndefinedOnPart) {
        answer.lines.push_back({UndefinedCaption,
                                "[" + FormatNumber(answer.from, format) + "; " + FormatNumber(answer.to, format) + "]",
                                ""});
    } else if (integralText.empty()) {
        answer.lines.push_back({UndecidedCaption, "", ""});
    } else {
        const PartCaptions& c = answer.kind == CurveKind::XofY ? XofYCaptions : YofXCaptions;
        // A part with no sure digit shows "#" instead of an empty text.
        auto shown = [&format](double value, double error) {
            const std::string text = FormatMeasured(value, error, format);
            return text.empty() ? std::string("#") : text;
        };
        // The parts are not negative, whatever the rounding of their sums.
        const double positive = std::max(0.0, v.Positive());
        const double negative = std::max(0.0, v.Negative());
        // The positive and negative parts share one error, PartError, while the total uses the
        // absolute sum's own error.
        answer.lines.push_back({c.positive, "\xE2\x88\xAB+ = " + shown(positive, v.PartError()), ""});
        answer.lines.push_back({c.negative, "\xE2\x88\xAB- = " + shown(negative, v.PartError()), ""});
        answer.lines.push_back({c.total, "\xE2\x88\x91\xE2\x88\xAB = " + shown(v.absolute, v.absoluteError), ""});
        answer.lines.push_back({c.integral, "\xE2\x88\xAB" "f(x) = " + integralText, ""});
        if (v.status == IntegralStatus::Improper)
            answer.lines.push_back({ImproperCaption, "", ""});
    }

    // `T3`: the formula and its integral, the exact form beside the decimal one.
    answer.formulaText = answer.formula + " = ";
    if (integralText.empty()) {
        answer.formulaText += "#";
    } else {
        answer.formulaText += integralText;
        // With exact forms on, `T3` shows the exact text and then the same integral again with
        // exact forms off, which keeps only the sure decimals.
        if (format.exact) {
            ResultFormat plain = format;
            plain.exact = false;
            answer.formulaText += " = " + FormatMeasured(v.integral, v.error, plain);
        }
    }
}

} // namespace kurvex
