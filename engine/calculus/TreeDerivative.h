#pragma once
// The derivative of an expression tree by the plain rules: sum, product,
// power and chain rule and one rule per function of the vocabulary, with no
// simplification at all. Simplify turns the result into what a textbook
// writes; the plain result is also what the simplified one is checked
// against.
//
// Rules that differ from the rule table of the textual method, each for a
// reason a teacher would give:
//   tan u  → u'/cos(u)^2 and cot u → -u'/sin(u)^2 (the school forms),
//   sqrt u → u'/(2*sqrt(u)) (roots stay roots),
//   |u|    → u*u'/|u|, undefined where u = 0: at a corner of |u| there is no
//            derivative, and sgn(u)*u' would give a number there,
//   sgn u  → 0/u and int u → 0/(u-int(u)): zero between the jumps and
//            undefined at them.

#include "engine/calculus/Expression.h"

#include <cstddef>

namespace kurvex::tree {

/// The plain derivative with respect to x. Null when the result would have
/// more than `maxNodes` nodes.
ExprPtr DeriveTree(const ExprPtr& f, std::size_t maxNodes);

} // namespace kurvex::tree
