#pragma once
// The builders behind the function editor's six templates: each composes the
// formula of a polynomial, a straight line, a circle, an ellipse, a hyperbola
// or a rational function from a few numbers the user typed. They only write
// text; the editor lower-cases, completes and checks the result as it does
// for a typed formula.
//
// Numbers arrive as the texts a formula takes («1.5», «pi/3», «-2»), so that
// a constant typed exactly stays exact; a negative one is bracketed where it
// follows an operator, so that no two signs meet.

#include <string>
#include <string_view>
#include <vector>

namespace kurvex {

/// The kind of function a template makes.
enum class BuiltKind { YofX, XofY, Parametric };

/// What a builder made: the kind and the formula texts (formula2 is y(t) of
/// a parametric curve), or `ok` false when the numbers make no such curve.
struct BuiltFunction {
    bool ok = false;
    BuiltKind kind = BuiltKind::YofX;
    std::string formula;
    std::string formula2;
};

/// A number typed into a template's box: its text as a formula takes it and
/// its value (the value decides the special cases, the text is written).
struct TypedNumber {
    std::string text;
    double value = 0;
};

/// `text` as an operand after "+", "-" or "*": bracketed when it begins with
/// a minus sign.
std::string Operand(std::string_view text);

/// The polynomial with these coefficients, highest power first, in x (or in
/// y when `inY`: then a function x=f(y)). Powers 1 and 0 are written without
/// exponent and factor; a "+-" between terms becomes "-".
BuiltFunction PolynomialByCoefficients(const std::vector<std::string>& coefficients, bool inY);

/// The polynomial leading*(v-r1)*(v-r2)... with these roots; "--" becomes "+".
BuiltFunction PolynomialByRoots(double leading, const std::vector<std::string>& roots, bool inY);

/// How a straight line is given: point A = (x0, y0) and point B = (u1, u2), or
/// point A and a direction vector, or point A and a normal vector (u1, u2).
enum class LineGiven { TwoPoints, Direction, Normal };

/// The straight line through A = (x0, y0) as `given` says. A vertical line
/// has no y=f(x) form and is the function x = x0 of y, never a division by 0.
/// Refused: two equal points, a zero vector, or an interpolation that fails.
BuiltFunction StraightLine(LineGiven given, const TypedNumber& x0, const TypedNumber& y0,
                           const TypedNumber& u1, const TypedNumber& u2);

/// The circle of radius r about (a, b), as the parametric curve
/// x = r cos(t) + a, y = r sin(t) + b.
BuiltFunction CircleCurve(std::string_view a, std::string_view b, std::string_view r);

/// The ellipse about (u, v) with half axes a and b, parametric.
BuiltFunction EllipseCurve(std::string_view u, std::string_view v, std::string_view a,
                           std::string_view b);

/// The hyperbola (x-u)²/a² - (y-v)²/b² = 1 (or = -1 when `minusOne`), parametric:
/// x = a/cos(t) + u, y = b tan(t) + v, the roles exchanged for -1.
BuiltFunction HyperbolaCurve(std::string_view u, std::string_view v, std::string_view a,
                             std::string_view b, bool minusOne);

/// y = (a x² + b x + c)/(d x + e).
BuiltFunction RationalFunction(std::string_view a, std::string_view b, std::string_view c,
                               std::string_view d, std::string_view e);

} // namespace kurvex
