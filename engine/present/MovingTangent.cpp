#include "engine/present/MovingTangent.h"

#include "engine/calculus/Differentiate.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/LimitSequence.h"

#include <cmath>

namespace kurvex {

namespace {

constexpr int FunctionSlotOfValues = 0;  // NumericDerivative works on slot 0
constexpr int FirstSlot = 1;
constexpr int SecondSlot = 2;
/// Halvings of a search at most: far more than the widths asked for need.
constexpr int MaxHalvings = 200;

} // namespace

const char* TangentMark::Name() const
{
    switch (kind) {
    case Kind::Minimum: return "Cuc tieu";
    case Kind::Maximum: return "Cuc dai";
    case Kind::Inflection: return "Diem uon";
    }
    return "";
}

MovingTangent::MovingTangent(const MovingTangentSettings& settings, const ParameterList& parameters)
    : m_settings(settings)
{
    m_lines.parameters = parameters;
    m_values.parameters = parameters;
    m_xOfY = settings.kind == "x=f(y)";
    m_cartesian = m_xOfY || settings.kind == "y=f(x)";
    if (m_cartesian) {
        // A function of y is worked on as the same function of x.
        const std::string inX = m_xOfY ? SubstituteSymbol(settings.formula, "y", "x") : settings.formula;
        m_values.LoadEvaluator(TranslateFormula(inX, false, parameters), FunctionSlotOfValues);
        const std::string first = Differentiate(inX, parameters);
        m_haveFirst = !first.empty();
        if (m_haveFirst) {
            m_values.LoadEvaluator(TranslateFormula(first, false, parameters), FirstSlot);
            const std::string second = Differentiate(first, parameters);
            m_haveSecond = !second.empty();
            if (m_haveSecond)
                m_values.LoadEvaluator(TranslateFormula(second, false, parameters), SecondSlot);
        }
    }
    const double span = (settings.to - settings.from) / settings.step;
    if (std::isfinite(span) && span >= 1)
        m_passCount = std::llround(std::min(span, 1e15));
}

bool MovingTangent::Done() const
{
    const double p = ParameterAt(m_index);
    return !(p <= m_settings.to) || !(m_settings.step > 0);
}

double MovingTangent::ParameterAt(long long i) const
{
    // From the start by the pass number, never by a running sum, so that a
    // small step still moves and the passes never drift.
    return m_settings.from - TangentStartOffset + double(i) * m_settings.step;
}

std::string MovingTangent::Shown(double value) const
{
    return FormulaNumber(RoundTo(value, m_settings.decimals));
}

bool MovingTangent::Value(int slot, double at, double& value)
{
    m_values.Math.Error = false;
    value = m_values.EvaluateSlot(at, 0, 0, slot, false);
    return !m_values.Math.Error && std::isfinite(value);
}

namespace {

/// Halves [a, b] around a change of sign of `value` until the piece is
/// narrower than `tolerance`; false when a value fails or grows toward the
/// change (a pole, not a zero).
template <class Value>
bool BisectSignChange(Value&& value, double a, double b, double ya, double yb, double tolerance, int halvings,
                      double& root)
{
    for (int i = 0; i < halvings; ++i) {
        const double m = (a + b) / 2;
        double ym = 0.0;
        if (!value(m, ym))
            return false;
        if (std::fabs(ym) > std::fabs(ya) && std::fabs(ym) > std::fabs(yb))
            return false;
        if (m - a < tolerance || ym == 0.0) {
            root = m;
            return true;
        }
        if (ya * ym < 0) {
            b = m;
            yb = ym;
        } else {
            a = m;
            ya = ym;
        }
    }
    return false;
}

} // namespace

bool MovingTangent::DerivativeRoot(double a, double b, double ya, double yb, double& root)
{
    return BisectSignChange([this](double x, double& v) { return Value(FirstSlot, x, v); }, a, b, ya, yb, 1e-7,
                            MaxHalvings, root);
}

bool MovingTangent::SecondDerivativeRoot(double a, double b, double& root)
{
    auto second = [this](double x, double& v) {
        m_values.Math.Error = false;
        v = m_values.NumericDerivative(x, 2);
        return !m_values.Math.Error && std::isfinite(v);
    };
    double ya = 0.0, yb = 0.0;
    if (!second(a, ya) || !second(b, yb) || ya * yb > 0)
        return false;
    if (ya == 0.0 || yb == 0.0) {
        root = ya == 0.0 ? a : b;
        return true;
    }
    // Coarser than the first derivative: the second is a numeric estimate.
    return BisectSignChange(second, a, b, ya, yb, 1e-4, MaxHalvings, root);
}

TangentPass MovingTangent::Next()
{
    TangentPass pass;
    const double p = ParameterAt(m_index);
    ++m_index;
    pass.p = p;
    pass.line = TangentLine(m_lines, m_settings.formula, m_settings.formula2, m_settings.kind, p,
                            m_settings.tangent);
    const bool hasLine = pass.line.text != UndecidedText;
    const std::string lineText =
        hasLine ? std::string(pass.line.vertical ? "Hamso: x = " : "Hamso: y = ") + pass.line.text
                : std::string("Hamso: #");

    if (!m_cartesian) {
        // Polar and parametric curves: the point of contact is the line's.
        const bool defined = std::isfinite(pass.line.x0) && std::isfinite(pass.line.y0);
        pass.info.push_back("t = " + Shown(p));
        if (defined) {
            pass.x = RoundTo(pass.line.x0, m_settings.decimals);
            pass.y = RoundTo(pass.line.y0, m_settings.decimals);
            pass.info.push_back("x = " + Shown(pass.x) + " ; y = " + Shown(pass.y));
            pass.info.push_back(lineText);
        } else {
            pass.info.push_back("x = # ; y = #");
            pass.info.push_back("Hamso: #");
        }
        return pass;
    }

    double f = 0.0;
    if (!Value(FunctionSlotOfValues, p, f)) {
        pass.info = {"x = #", "y = #", "Hamso: #"};
        // No extremum is sought across a place where f is not defined.
        m_havePrevious = false;
        m_haveD = false;
        return pass;
    }
    pass.pointShown = true;
    pass.x = RoundTo(m_xOfY ? f : p, m_settings.decimals);
    pass.y = RoundTo(m_xOfY ? p : f, m_settings.decimals);
    double y2 = 0.0;
    const bool slope = m_haveFirst && Value(FirstSlot, p, y2);
    if (slope)
        pass.sign = y2 > 0 ? 1 : -1;

    if (!m_xOfY && m_settings.findMarks && slope && m_havePrevious) {
        const double d = (y2 - m_y1) / (p - m_pPrev);
        // f' changes sign: an extremum between the last two passes.
        double root = 0.0, value = 0.0;
        if (m_y1 * y2 < 0 && DerivativeRoot(m_pPrev, p, m_y1, y2, root) &&
            Value(FunctionSlotOfValues, root, value)) {
            pass.marks.push_back({y2 > 0 ? TangentMark::Kind::Minimum : TangentMark::Kind::Maximum,
                                  RoundTo(root, m_settings.decimals), RoundTo(value, m_settings.decimals)});
        }
        // The change of f' changes sign: an inflection point, accepted where
        // f'' really vanishes.
        if (m_haveD && m_dPrev * d < 0 && SecondDerivativeRoot(m_pPrev - m_settings.step, p, root) &&
            Value(FunctionSlotOfValues, root, value)) {
            double second = 0.0;
            const bool known = m_haveSecond ? Value(SecondSlot, root, second)
                                            : (second = m_values.NumericDerivative(root, 2), std::isfinite(second));
            if (known && RoundTo(second, 2) == 0.0)
                pass.marks.push_back({TangentMark::Kind::Inflection, RoundTo(root, m_settings.decimals),
                                      RoundTo(value, m_settings.decimals)});
        }
        m_dPrev = d;
        m_haveD = true;
    }
    if (slope) {
        m_havePrevious = true;
        m_pPrev = p;
        m_y1 = y2;
    } else {
        m_havePrevious = false;
        m_haveD = false;
    }
    pass.info.push_back("x = " + Shown(pass.x));
    pass.info.push_back("y = " + Shown(pass.y));
    pass.info.push_back(lineText);
    return pass;
}

} // namespace kurvex
