// Values at a point and limits, on slot 2.
//
// One-sided limits come from their own side only: a jump («int(x)» at 1,
// «sgn(x)» at 0) has different left and right limits whatever the value at
// the point, and the two-sided limit exists only where both sides agree.

#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/LimitSequence.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

void LoadFormula(EvaluatorContext& context, std::string_view text)
{
    context.LoadEvaluator(TranslateFormula(text, false, context.parameters), ValueSlot);
}

// The value at x0 when the formula is defined there.
bool ValueAt(EvaluatorContext& context, double x0, double& value, std::string& display)
{
    display = context.EvaluateToText(x0, 0, 0, ValueSlot);
    if (display == "Error")
        return false;
    context.Math.Error = false;
    value = context.EvaluateSlot(x0, 0, 0, ValueSlot, false);
    return !context.Math.Error && std::isfinite(value);
}

std::string TwoSided(const LimitVerdict& left, const LimitVerdict& right,
                     const std::string& leftText, const std::string& rightText)
{
    const bool leftInfinite = left.kind == LimitKind::PlusInfinity || left.kind == LimitKind::MinusInfinity;
    const bool rightInfinite = right.kind == LimitKind::PlusInfinity || right.kind == LimitKind::MinusInfinity;
    if (leftInfinite && rightInfinite)
        return left.kind == right.kind ? leftText : std::string(InfinityText);
    if (!VerdictsAgree(left, right))
        return UndecidedText;
    if (leftText == rightText)
        return leftText;
    // Both settle on one value known to different precision: write it with
    // the coarser one.
    LimitVerdict common = left;
    common.value = 0.5 * (left.value + right.value);
    common.uncertainty = std::max(left.uncertainty, right.uncertainty);
    return VerdictText(common);
}

} // namespace

std::string ValueIfContinuous(EvaluatorContext& context, std::string_view text, double x0)
{
    if (!std::isfinite(x0))
        return "Error";
    LoadFormula(context, text);
    double f0 = 0.0;
    std::string display;
    const bool defined = ValueAt(context, x0, f0, display);
    const LimitVerdict left = OneSidedLimit(context, ValueSlot, x0, -1, defined ? &f0 : nullptr);
    const LimitVerdict right = OneSidedLimit(context, ValueSlot, x0, 1, defined ? &f0 : nullptr);
    if (!VerdictsAgree(left, right))
        return "Error";
    if (defined) {
        // Continuous only when both sides tend to the value at the point, which
        // the one-sided limits then return exactly.
        if (left.value == f0 && right.value == f0 && left.uncertainty == 0.0 && right.uncertainty == 0.0)
            return display;
        return "Error";
    }
    // A removable gap: the common limit, at most six decimals, no blanks.
    LimitVerdict common = left;
    common.value = 0.5 * (left.value + right.value);
    common.uncertainty = std::max(left.uncertainty, right.uncertainty);
    const int decimals = std::min(6, VerdictDecimals(common));
    std::string out = DisplayNumber(RoundTo(common.value, decimals));
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

LimitResult LimitAt(EvaluatorContext& context, std::string_view text, double x0)
{
    LimitResult result{UndecidedText, UndecidedText, UndecidedText};
    if (!std::isfinite(x0))
        return result;
    LoadFormula(context, text);
    double f0 = 0.0;
    std::string display;
    const bool defined = ValueAt(context, x0, f0, display);
    // Where the value at the point is taken, it is written as the program shows
    // it (12 decimals), rounded to 10.
    const double shown = defined ? RoundTo(LeadingNumber(display), 10) : 0.0;
    const LimitVerdict left = OneSidedLimit(context, ValueSlot, x0, -1, defined ? &f0 : nullptr);
    const LimitVerdict right = OneSidedLimit(context, ValueSlot, x0, 1, defined ? &f0 : nullptr);
    auto sideText = [&](const LimitVerdict& side) {
        if (defined && side.kind == LimitKind::Finite && side.uncertainty == 0.0 && side.value == f0)
            return Significant15(shown);
        return VerdictText(side);
    };
    result.left = sideText(left);
    result.right = sideText(right);
    result.twoSided = TwoSided(left, right, result.left, result.right);
    return result;
}

LimitResult LimitAtInfinity(EvaluatorContext& context, std::string_view text, int sign)
{
    LoadFormula(context, text);
    const LimitVerdict verdict = LimitTowardInfinity(context, ValueSlot, sign);
    const std::string out = VerdictText(verdict);
    if (verdict.kind == LimitKind::Finite)
        return {out, out, out};
    if (verdict.kind == LimitKind::Undecided)
        return {UndecidedText, UndecidedText, UndecidedText};
    // Toward ±∞ there is only one side; the side texts stay undecided.
    return {out, UndecidedText, UndecidedText};
}

LimitResult LimitAt(EvaluatorContext& context, std::string_view text, std::string_view point)
{
    if (point == "++")
        return LimitAtInfinity(context, text, 1);
    if (point == "--")
        return LimitAtInfinity(context, text, -1);
    double x0 = 0.0;
    if (!ReadDecimal(point, x0)) {
        LoadFormula(context, text);
        return {UndecidedText, UndecidedText, UndecidedText};
    }
    return LimitAt(context, text, x0);
}

} // namespace kurvex
