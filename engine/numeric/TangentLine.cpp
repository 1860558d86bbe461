// Tangent and normal lines of a curve of any kind at a parameter value.
//
// Slopes are rounded to six decimals before they are tested for 0, as the
// text of the line is: the normal of sin(x) at pi/2 has a tangent slope of
// about 6e-17, which is 0, so the normal is the vertical x = 1.570796, not a
// line of slope -1.6e16.
//
// Where the derivative does not exist because it is infinite, the curve may
// still have a tangent: y = sgn(x)*|x|^(1/3) at 0 rises through the point
// with its difference quotients growing without bound on both sides, and its
// tangent is the vertical line x = 0. That needs f continuous there and both
// one-sided limits of the quotient infinite with the same sign (opposite
// signs make a cusp, which has no tangent).

#include "engine/calculus/Differentiate.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/LimitSequence.h"
#include "engine/numeric/NumericToolkit.h"

#include <cmath>
#include <string>

namespace kurvex {

namespace {

double Round6(double v)
{
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;
}

double Evaluate(EvaluatorContext& context, int slot, double x, double y, double t, bool& defined)
{
    context.Math.Error = false;
    const double v = context.EvaluateSlot(x, y, t, slot, false);
    defined = !context.Math.Error && std::isfinite(v);
    return v;
}

std::string LineText(double m, double x0, double y0)
{
    const double c = Round6(y0 - m * x0);
    m = Round6(m);
    if (m == 0.0)
        return FormulaNumber(c);
    std::string text = m == 1.0 ? std::string("x") : FormulaNumber(m) + "*x";
    if (c > 0)
        text += "+" + FormulaNumber(c);
    else if (c < 0)
        text += "-" + FormulaNumber(-c);
    return text;
}

// The formula (in x) is continuous at x0 and its difference quotients tend to
// infinity with one sign on both sides. Loads slot 2.
bool InfiniteSlope(EvaluatorContext& context, const std::string& textInX, double x0)
{
    if (ValueIfContinuous(context, textInX, x0) == "Error")
        return false;
    context.Math.Error = false;
    const double f0 = context.EvaluateSlot(x0, 0, 0, ValueSlot, false);
    if (context.Math.Error || !std::isfinite(f0))
        return false;
    const LimitKind left = DifferenceQuotientLimit(context, ValueSlot, x0, -1, f0).kind;
    const LimitKind right = DifferenceQuotientLimit(context, ValueSlot, x0, 1, f0).kind;
    return left == right && (left == LimitKind::PlusInfinity || left == LimitKind::MinusInfinity);
}

TangentResult Failed(double x0, double y0)
{
    TangentResult r;
    r.text = UndecidedText;
    r.x0 = x0;
    r.y0 = y0;
    return r;
}

} // namespace

TangentResult TangentLine(EvaluatorContext& context, std::string_view text, std::string_view text2,
                          std::string_view kind, double t0, bool tangent)
{
    const ParameterList& parameters = context.parameters;
    if (!std::isfinite(t0))
        return Failed(NAN, NAN);
    double x0 = NAN;
    double y0 = NAN;
    double m = 0.0;
    bool vertical = false;
    bool ok = false;

    if (kind == "y=f(x)" || kind == "x=f(y)") {
        const bool ofY = kind == "x=f(y)";
        // A function of y is differentiated as a function of x and renamed back.
        const std::string inX = ofY ? SubstituteSymbol(text, "y", "x") : std::string(text);
        const std::string derivativeInX = Differentiate(inX, parameters);
        const std::string derivative = ofY ? SubstituteSymbol(derivativeInX, "x", "y") : derivativeInX;
        context.LoadEvaluator(TranslateFormula(text, false, parameters), FunctionSlot);
        context.LoadEvaluator(TranslateFormula(derivative, false, parameters), DerivativeSlot);
        const double value = ofY ? Evaluate(context, FunctionSlot, 0, t0, 0, ok) : Evaluate(context, FunctionSlot, t0, 0, 0, ok);
        if (ofY) {
            y0 = t0;
            x0 = ok ? value : NAN;
        } else {
            x0 = t0;
            y0 = ok ? value : NAN;
        }
        if (!ok)
            return Failed(x0, y0);
        bool slopeOk = false;
        const double slope = derivativeInX.empty() ? 0.0
                             : ofY ? Evaluate(context, DerivativeSlot, 0, t0, 0, slopeOk)
                                   : Evaluate(context, DerivativeSlot, t0, 0, 0, slopeOk);
        // A corner (the derivative jumps there) has no tangent; an infinite
        // slope, the same on both sides, is a vertical one (horizontal for a
        // function of y).
        if (!slopeOk || ValueIfContinuous(context, derivativeInX, t0) == "Error") {
            if (!InfiniteSlope(context, inX, t0))
                return Failed(x0, y0);
            if (ofY)
                m = 0.0;
            else
                vertical = true;
        } else if (ofY) {
            if (Round6(slope) == 0.0)
                vertical = true;
            else
                m = 1.0 / slope;
        } else {
            m = slope;
        }
    } else if (kind == "Toadocuc" || kind == "Thamso") {
        const bool polar = kind == "Toadocuc";
        context.LoadEvaluator(TranslateFormula(text, false, parameters), FunctionSlot);
        if (!polar)
            context.LoadEvaluator(TranslateFormula(text2, false, parameters), DerivativeSlot);
        const double delta = 1e-6 * std::max(1.0, std::fabs(t0));
        double xs[3];
        double ys[3];
        const double ts[3] = {t0 - delta, t0, t0 + delta};
        for (int i = 0; i < 3; ++i) {
            bool okX = false;
            bool okY = true;
            if (polar) {
                const double r = Evaluate(context, FunctionSlot, 0, 0, ts[i], okX);
                xs[i] = r * std::cos(ts[i]);
                ys[i] = r * std::sin(ts[i]);
            } else {
                xs[i] = Evaluate(context, FunctionSlot, 0, 0, ts[i], okX);
                ys[i] = Evaluate(context, DerivativeSlot, 0, 0, ts[i], okY);
            }
            if (!okX || !okY)
                return Failed(NAN, NAN);
        }
        x0 = xs[1];
        y0 = ys[1];
        // Velocities by central differences, rounded before the test for a
        // vertical direction so that noise of the differences is no slope.
        const double dx = (xs[2] - xs[0]) / (2.0 * delta);
        const double dy = (ys[2] - ys[0]) / (2.0 * delta);
        if (Round6(dx) == 0.0)
            vertical = true;
        else
            m = dy / dx;
    } else {
        return Failed(NAN, NAN);
    }

    if (!tangent) {
        if (vertical) {
            vertical = false;
            m = 0.0;
        } else if (Round6(m) == 0.0) {
            vertical = true;
        } else {
            m = -1.0 / m;
        }
    }
    TangentResult result;
    result.x0 = x0;
    result.y0 = y0;
    result.vertical = vertical;
    result.text = vertical ? FormulaNumber(Round6(x0)) : LineText(m, x0, y0);
    return result;
}

} // namespace kurvex
