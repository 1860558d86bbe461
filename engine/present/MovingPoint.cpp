/*
 * Moves a point along a curve pass by pass. The constructor loads the formula into evaluator slot
 * 0, and into slot 1 either the parametric y formula or the derivative, depending on the kind.
 * NextStep walks the pass number back and forth between 0 and n. At maps a pass to a sample across
 * the visible range and returns the point, the slope's sign and the text lines shown for it. A
 * kind other than the four handled gets an empty frame.
 */
#include "engine/present/MovingPoint.h"

#include "engine/calculus/Differentiate.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/LimitSequence.h"

#include <cmath>

namespace kurvex {

namespace {

// Values are rounded to MovingPointDecimals places before they are written out.
std::string Shown(double value)
{
    return FormulaNumber(RoundTo(value, MovingPointDecimals));
}

} // namespace

MovingPoint::MovingPoint(const std::string& formula, const std::string& formula2,
                         const std::string& kind, const ParameterList& parameters)
    : m_kind(kind)
{
    m_context.parameters = parameters;
    m_context.LoadEvaluator(TranslateFormula(formula, false, parameters), 0);
    if (kind == "Thamso") {
        m_context.LoadEvaluator(TranslateFormula(formula2, false, parameters), 1);
    } else if (kind == "y=f(x)" || kind == "x=f(y)") {
        // The derivative of a function of y is taken as of x and renamed back.
        const bool ofY = kind == "x=f(y)";
        // Differentiate works in x, so an x=f(y) formula is renamed to x first. An empty result
        // leaves slot 1 unloaded, and At then leaves the frame's sign untouched.
        const std::string inX = ofY ? SubstituteSymbol(formula, "y", "x") : formula;
        std::string derivative = Differentiate(inX, parameters);
        m_haveDerivative = !derivative.empty();
        if (ofY)
            derivative = SubstituteSymbol(derivative, "x", "y");
        if (m_haveDerivative)
            m_context.LoadEvaluator(TranslateFormula(derivative, false, parameters), 1);
    }
}

bool MovingPoint::Evaluate(int slot, double x, double y, double t, double& value)
{
    // The flag is cleared first so that an earlier failed sample does not mark this one. Infinite
    // or NaN results also count as failures.
    m_context.Math.Error = false;
    value = m_context.EvaluateSlot(x, y, t, slot, false);
    return !m_context.Math.Error && std::isfinite(value);
}

long long MovingPoint::NextStep(long long p, long long n, bool& forward)
{
    // With n = 3, starting forward, the passes run 0,1,2,3,2,1,0,1 and so on. The direction flips
    // only at the ends, so the caller must keep `forward` between calls.
    if (p <= 0)
        forward = true;
    else if (p >= n)
        forward = false;
    return forward ? std::min(p + 1, n) : std::max(p - 1, 0LL);
}

PointFrame MovingPoint::At(long long p, long long n, const VisibleRange& range)
{
    PointFrame frame;
    // For example, p = 5 and n = 10 over xMin = -15, xMax = 15 give v = 0. When n <= 0, v stays at
    // the range's start. Polar and parametric kinds also take t from the x range.
    const double fraction = n > 0 ? double(p) / double(n) : 0.0;
    const bool ofY = m_kind == "x=f(y)";
    const double v = ofY ? range.yMin + (range.yMax - range.yMin) * fraction
                         : range.xMin + (range.xMax - range.xMin) * fraction;
    frame.parameter = v;
    double value = 0.0;
    if (m_kind == "y=f(x)" || ofY) {
        const bool defined = ofY ? Evaluate(0, 0, v, 0, value) : Evaluate(0, v, 0, 0, value);
        frame.valid = defined;
        frame.x = ofY ? value : v;
        frame.y = ofY ? v : value;
        double slope = 0.0;
        // A zero slope gives -1.
        if (defined && m_haveDerivative &&
            (ofY ? Evaluate(1, 0, v, 0, slope) : Evaluate(1, v, 0, 0, slope)))
            frame.sign = slope > 0 ? 1 : -1;
        const std::string variable = ofY ? "y = " : "x = ";
        const std::string result = ofY ? "x = " : "y = ";
        frame.info = {variable + Shown(v), result + (defined ? Shown(value) : std::string("Error"))};
        return frame;
    }
    if (m_kind == "Toadocuc") {
        const bool defined = Evaluate(0, 0, 0, v, value);
        frame.valid = defined;
        frame.x = value * std::cos(v);
        frame.y = value * std::sin(v);
        const std::string error = "Error";
        // "Ba1n ki1nh r = " in its display form.
        frame.info = {"t = " + Shown(v), "x = " + (defined ? Shown(frame.x) : error),
                      "y = " + (defined ? Shown(frame.y) : error),
                      "B\xC3\xA1n k\xC3\xADnh r = " + (defined ? Shown(value) : error)};
        return frame;
    }
    if (m_kind == "Thamso") {
        double y = 0.0;
        // Both coordinates are evaluated even when x fails, so each info line shows its own
        // result.
        const bool definedX = Evaluate(0, 0, 0, v, value);
        const bool definedY = Evaluate(1, 0, 0, v, y);
        frame.valid = definedX && definedY;
        frame.x = value;
        frame.y = y;
        frame.info = {"t = " + Shown(v), "x = " + (definedX ? Shown(value) : std::string("Error")),
                      "y = " + (definedY ? Shown(y) : std::string("Error"))};
        return frame;
    }
    return frame;
}

} // namespace kurvex
