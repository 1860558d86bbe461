/*
 * Composes formula texts for the templates by joining the typed number texts with fixed pieces.
 * Numeric values only pick the special cases of a straight line and the leading factor of a root
 * product. Each builder returns through Made, which marks the result accepted. The only refusals
 * are those of StraightLine, which returns a default BuiltFunction with ok false.
 */
#include "engine/templates/FormulaBuilders.h"

#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/FormulaText.h"

namespace kurvex {

namespace {

/// Every occurrence of `from`, left to right, without looking again at what
/// was put in.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes just after the inserted text, so a replacement is never matched again:
    // "+-" to "-" in "1*x^2+-2*x" leaves "1*x^2-2*x".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Only this helper sets ok to true; a default BuiltFunction stays refused.
BuiltFunction Made(BuiltKind kind, std::string formula, std::string formula2 = {})
{
    return {true, kind, std::move(formula), std::move(formula2)};
}

/// "(" coefficient ")*" trigonometric part "+" centre: one coordinate of a conic.
std::string ConicTerm(std::string_view coefficient, std::string_view trig, std::string_view centre)
{
    // The coefficient is bracketed whole so that a sum multiplies as a unit:
    // ConicTerm("3","cos(t)","-1") gives "(3)*cos(t)+(-1)".
    std::string out = "(";
    out += coefficient;
    out += ")*";
    out += trig;
    out += '+';
    out += Operand(centre);
    return out;
}

std::string OverCosine(std::string_view coefficient, std::string_view centre)
{
    // OverCosine("2","5") gives "(2)/cos(t)+5", the a/cos(t) + u half of a hyperbola.
    std::string out = "(";
    out += coefficient;
    out += ")/cos(t)+";
    out += Operand(centre);
    return out;
}

} // namespace

std::string Operand(std::string_view text)
{
    // "-2" becomes "(-2)"; an empty text stays empty.
    if (!text.empty() && text.front() == '-')
        return "(" + std::string(text) + ")";
    return std::string(text);
}

BuiltFunction PolynomialByCoefficients(const std::vector<std::string>& coefficients, bool inY)
{
    const std::string v = inY ? "y" : "x";
    // Powers 1 and 0 are written without their exponent and factor as the
    // terms are built, so no later text rewrite can touch 12, 10...
    std::string formula;
    // Coefficients {"1","-2","3"} give n = 2 and the terms "1*x^2+", "-2*x+", "3+", in that order.
    const int n = int(coefficients.size()) - 1;
    for (int r = 0; r <= n; ++r) {
        const int power = n - r;
        formula += coefficients[std::size_t(r)];
        if (power >= 2)
            formula += "*" + v + "^" + std::to_string(power);
        else if (power == 1)
            formula += "*" + v;
        formula += '+';
    }
    // This joins "+-2" into "-2", so the example reads "1*x^2-2*x+3+" before its last sign is
    // dropped.
    ReplaceAll(formula, "+-", "-");
    // With no coefficients the formula stays empty, and no sign is dropped.
    if (!formula.empty())
        formula.pop_back();
    return Made(inY ? BuiltKind::XofY : BuiltKind::YofX, std::move(formula));
}

BuiltFunction PolynomialByRoots(double leading, const std::vector<std::string>& roots, bool inY)
{
    const std::string v = inY ? "y" : "x";
    std::string formula = FormulaNumber(leading);
    for (const std::string& root : roots)
        formula += "*(" + v + "-" + root + ")";
    // Leading 2 with roots {"-1","3"} gives "2*(x--1)*(x-3)", written "2*(x+1)*(x-3)".
    ReplaceAll(formula, "--", "+");
    return Made(inY ? BuiltKind::XofY : BuiltKind::YofX, std::move(formula));
}

BuiltFunction StraightLine(LineGiven given, const TypedNumber& x0, const TypedNumber& y0,
                           const TypedNumber& u1, const TypedNumber& u2)
{
    if (given == LineGiven::TwoPoints) {
        // Equal values are refused even when the typed texts differ.
        if (x0.value == u1.value && y0.value == u2.value)
            return {};  // two equal points make no line
        if (x0.value == u1.value)
            return Made(BuiltKind::XofY, x0.text);  // the vertical line x = x0
        // Point B comes first and point A second, each number followed by "_".
        const std::string data = FormulaNumber(u1.value) + "_" + FormulaNumber(u2.value) + "_" +
                                 FormulaNumber(x0.value) + "_" + FormulaNumber(y0.value) + "_";
        std::string line = InterpolatePolynomial(data, "x");
        if (line == "Error")
            return {};
        return Made(BuiltKind::YofX, std::move(line));
    }
    // The direction (u1, u2) or the normal (p, q) = (u1, u2). A vertical line
    // (u1 = 0, or q = 0) has no y = f(x) form: it is x = x0, never a division by 0.
    const bool normal = given == LineGiven::Normal;
    // The direction's x part, or the normal's y part, is the denominator of the slope.
    const double divisor = normal ? u2.value : u1.value;
    if (u1.value == 0 && u2.value == 0)
        return {};
    if (divisor == 0)
        return Made(BuiltKind::XofY, x0.text);
    // Normal: (-p*(x-x0)+q*(y0))/(q); direction: (u2*(x-x0)+u1*(y0))/(u1).
    const std::string slope = normal ? "-" + Operand(u1.text) : Operand(u2.text);
    const std::string over = normal ? Operand(u2.text) : Operand(u1.text);
    // Direction (2, 1) through A = (1, 3) gives "(1*(x-1)+2*(3))/(2)", that is y = (x-1)/2 + 3.
    return Made(BuiltKind::YofX, "(" + slope + "*(x-" + Operand(x0.text) + ")+" + over + "*(" +
                                     y0.text + "))/(" + over + ")");
}

BuiltFunction CircleCurve(std::string_view a, std::string_view b, std::string_view r)
{
    return Made(BuiltKind::Parametric, ConicTerm(r, "cos(t)", a), ConicTerm(r, "sin(t)", b));
}

BuiltFunction EllipseCurve(std::string_view u, std::string_view v, std::string_view a,
                           std::string_view b)
{
    return Made(BuiltKind::Parametric, ConicTerm(a, "cos(t)", u), ConicTerm(b, "sin(t)", v));
}

BuiltFunction HyperbolaCurve(std::string_view u, std::string_view v, std::string_view a,
                             std::string_view b, bool minusOne)
{
    // For -1 the tangent moves to x and the secant to y: x = a tan(t) + u, y = b/cos(t) + v.
    if (minusOne)
        return Made(BuiltKind::Parametric, ConicTerm(a, "sin(t)/cos(t)", u), OverCosine(b, v));
    return Made(BuiltKind::Parametric, OverCosine(a, u), ConicTerm(b, "sin(t)/cos(t)", v));
}

BuiltFunction RationalFunction(std::string_view a, std::string_view b, std::string_view c,
                               std::string_view d, std::string_view e)
{
    // Each operand is bracketed when negative, so "*x" never follows a bare minus sign.
    return Made(BuiltKind::YofX, "(" + Operand(a) + "*x^2+" + Operand(b) + "*x+" + Operand(c) +
                                     ")/(" + Operand(d) + "*x+" + Operand(e) + ")");
}

} // namespace kurvex
