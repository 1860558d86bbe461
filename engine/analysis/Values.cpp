// The values window's computation.

#include "engine/analysis/Values.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/calculus/Differentiate.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <cmath>

namespace kurvex {

namespace {

// "›" (U+203A), the arrow the limit rows are written with.
constexpr const char* Arrow = "-\xE2\x80\xBA";

std::string ArrowText(char v, const char* side)
{
    // ArrowText('x', "+") gives "x-›x0+", the small text shown under "lim" in the limit rows.
    return std::string(1, v) + Arrow + std::string(1, v) + "0" + side;
}

// The value text of a slot at a point, "Error" when undefined.
std::string TextAt(EvaluatorContext& context, double x, double t, int slot)
{
    // The Cartesian callers pass the variable as x, the polar and parametric callers as t.
    return context.EvaluateToText(x, 0, t, slot);
}

double NumberOf(const std::string& text)
{
    // Callers pass only texts other than "Error"; v starts at 0, and a result of -0 is returned as
    // +0.
    double v = 0.0;
    ReadDecimal(text, v);
    return v == 0.0 ? 0.0 : v;
}

} // namespace

std::vector<ResultLine> ValueRows(CurveKind kind)
{
    switch (kind) {
    case CurveKind::YofX:
    case CurveKind::XofY:
    case CurveKind::Data: {
        // A data kind takes the "y=f(x)" rows. The last three rows carry their arrow text as
        // `below`: the two-sided limit, then the right (+) and the left (-) one.
        const bool y = kind == CurveKind::XofY;
        const char v = y ? 'y' : 'x';
        return {
            {y ? "Gia1 tri5 bie61n                 y0=" : "Gia1 tri5 bie61n                 x0=", "", ""},
            {y ? "Gia1 tri5 ha2m so61    x=f(y0)=" : "Gia1 tri5 ha2m so61    y=f(x0)=", "", ""},
            {y ? "Gia1 tri5 d9a5o ha2m x'=f'(y0)=" : "Gia1 tri5 d9a5o ha2m y'=f'(x0)=", "", ""},
            {y ? "Gio71i ha5n            lim   f(y)=" : "Gio71i ha5n            lim   f(x)=", "", ArrowText(v, "")},
            {y ? "Gio71i ha5n 1 be6n  lim   f(y)=" : "Gio71i ha5n 1 be6n  lim   f(x)=", "", ArrowText(v, "+")},
            {y ? "Gio71i ha5n 1 be6n  lim   f(y)=" : "Gio71i ha5n 1 be6n  lim   f(x)=", "", ArrowText(v, "-")},
        };
    }
    // A polar curve has four rows (angle, x, y and radius); a parametric curve, below, has the
    // same rows without the radius.
    case CurveKind::Polar:
        return {
            {"Gia1 tri5 bie61n                  t0=", "", ""},
            {"Gia1 tri5 to5a d9o65 x           x0=", "", ""},
            {"Gia1 tri5 to5a d9o65 y           y0=", "", ""},
            {"Gia1 tri5 ba1n ki1nh   r=f(t0)=", "", ""},
        };
    case CurveKind::Parametric: break;
    }
    return {
        {"Gia1 tri5 bie61n                  t0=", "", ""},
        {"Gia1 tri5 to5a d9o65 x           x0=", "", ""},
        {"Gia1 tri5 to5a d9o65 y           y0=", "", ""},
    };
}

ValuesResult ComputeValues(EvaluatorContext& context, const ValuesQuery& query, const ResultFormat& format)
{
    ValuesResult result;
    result.kind = query.kind;
    result.rows = ValueRows(query.kind);
    // The point is shown as typed in the first row, even when it cannot be read.
    result.rows[0].value = query.point;
    const char variable = VariableOf(query.kind);
    if (!FormulaIsValid(context, query.formula, variable) ||
        (query.kind == CurveKind::Parametric && !FormulaIsValid(context, query.formula2, variable))) {
        result.valid = false;
        return result;
    }
    // "++" and "--" are not read as numbers; they are handed to LimitAt as text.
    const bool atInfinity = query.point == "++" || query.point == "--";
    double v = 0.0;
    // An unreadable point leaves `computed` false and every row except the first empty.
    if (!atInfinity && !ReadTypedConstant(context, query.point, v))
        return result;  // no value: the boxes are emptied
    result.computed = true;

    if (IsCartesian(query.kind)) {
        const std::string f = FormulaInX(query.formula, query.kind);
        // A derivative given in the query is used as it stands; otherwise it is derived from f in
        // x.
        result.derivative = query.derivative.empty() ? Differentiate(f, context.parameters) : query.derivative;
        if (atInfinity) {
            // Only the limits mean something at ±∞.
            result.rows[1].value = UndecidedText;
            result.rows[2].value = UndecidedText;
            const LimitResult limits = LimitAt(context, f, query.point);
            result.rows[3].value = FormatResultText(limits.twoSided, format);
            result.rows[4].value = FormatResultText(limits.right, format);
            result.rows[5].value = FormatResultText(limits.left, format);
            return result;
        }
        context.LoadEvaluator(TranslateFormula(f, false, context.parameters), 0);
        // The value goes in slot 0 and the derivative in slot 1, so the two never overwrite each
        // other.
        const std::string value = TextAt(context, v, 0, 0);
        result.rows[1].value = FormatResultText(value, format);
        // The derivative exists only where the function does, and only where
        // the textbook derivative has a value (never at a corner or a jump).
        std::string slope = "Error";
        // The derivative is evaluated only where f(v) exists; otherwise its row shows "#", as
        // FormatResultText shows "Error".
        if (value != "Error" && !result.derivative.empty()) {
            context.LoadEvaluator(TranslateFormula(result.derivative, false, context.parameters), 1);
            slope = TextAt(context, v, 0, 1);
        }
        result.rows[2].value = FormatResultText(slope, format);
        // Limits are sought even when the value is "Error", so a point where f has no value still
        // gets its limit rows.
        const LimitResult limits = LimitAt(context, f, v);
        result.rows[3].value = FormatResultText(limits.twoSided, format);
        result.rows[4].value = FormatResultText(limits.right, format);
        result.rows[5].value = FormatResultText(limits.left, format);
        if (value != "Error") {
            // The point uses numbers rounded to 6 decimals; for "x=f(y)", the value is the x
            // coordinate: f(2) = 4 marks (4, 2).
            const double fv = RoundToDecimals(NumberOf(value), 6);
            const double at = RoundToDecimals(v, 6);
            result.point = query.kind == CurveKind::YofX ? ResultPoint{at, fv, 1, ""} : ResultPoint{fv, at, 1, ""};
        }
        return result;
    }

    // Every row after the first is set to UndecidedText, and no point is marked.
    if (atInfinity) {
        // A curve of an angle or a parameter has no point at infinity.
        for (std::size_t i = 1; i < result.rows.size(); ++i)
            result.rows[i].value = UndecidedText;
        return result;
    }
    context.LoadEvaluator(TranslateFormula(query.formula, false, context.parameters), 0);
    if (query.kind == CurveKind::Polar) {
        // The angle goes in the t position; an undefined radius leaves x, y and r undecided and
        // marks no point.
        const std::string r = TextAt(context, 0, v, 0);
        if (r == "Error") {
            for (std::size_t i = 1; i < result.rows.size(); ++i)
                result.rows[i].value = UndecidedText;
            return result;
        }
        const double radius = NumberOf(r);
        // x and y are computed from the radius as doubles and shown through FormatNumber, while
        // the radius row keeps the evaluator's own text.
        const double x = radius * std::cos(v);
        const double y = radius * std::sin(v);
        result.rows[1].value = FormatNumber(x, format);
        result.rows[2].value = FormatNumber(y, format);
        result.rows[3].value = FormatResultText(r, format);
        result.point = ResultPoint{RoundToDecimals(x, 6), RoundToDecimals(y, 6), 1, ""};
        return result;
    }
    // "Thamso": x(t) in slot 0, y(t) in slot 1.
    context.LoadEvaluator(TranslateFormula(query.formula2, false, context.parameters), 1);
    // Both coordinates take t in the third position: x(t) from slot 0, y(t) from slot 1.
    const std::string x = TextAt(context, 0, v, 0);
    const std::string y = TextAt(context, 0, v, 1);
    result.rows[1].value = FormatResultText(x, format);
    result.rows[2].value = FormatResultText(y, format);
    // A point is marked only when both coordinates exist; a coordinate that fails shows "#" in its
    // row.
    if (x != "Error" && y != "Error")
        result.point = ResultPoint{RoundToDecimals(NumberOf(x), 6), RoundToDecimals(NumberOf(y), 6), 1, ""};
    return result;
}

} // namespace kurvex
