#pragma once
// Writes an expression tree back as a formula in school notation: explicit
// "*" everywhere, no blanks, "^" for powers, "ln" and "log" for the natural
// and the common logarithm, bars for absolute values, "pi" and "e". Every
// text it writes passes CheckFormula after TranslateFormula and evaluates to
// the value of the tree.

#include "engine/calculus/Expression.h"

#include <string>

namespace kurvex::tree {

enum class PrintStyle {
    /// As a textbook writes a simplified result: known factors before the
    /// others (2*x*cos(x), (1-x)*e^(-x)), polynomials by falling powers, a
    /// positive term first, half powers as roots (x*sqrt(x)).
    Textbook,
    /// The operands in the order the tree holds them (for plain derivatives).
    Literal,
};

/// The formula text of a tree. Negative powers are written as denominators
/// and the numbers of a product as one leading coefficient in both styles.
std::string PrintExpression(const ExprPtr& e, PrintStyle style = PrintStyle::Textbook);

} // namespace kurvex::tree
