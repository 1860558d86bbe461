#pragma once
// Simplification of expression trees, as a teacher simplifies a derivative
// and no further.
//
// A result is a canonical tree: sums with like terms collected, products
// with numbers folded into one coefficient and powers of the same base
// collected, a sum with factors common to all its terms written as their
// product (e^(-x)-x*e^(-x) is (1-x)*e^(-x)), sums over a common denominator
// as one fraction whose numerator is expanded when that is shorter
// ((x+1)*(2*x+1)-(x^2+x+1) becomes x^2+2*x), and a factor of a denominator
// cancelled against the numerator wherever it divides it.
//
// The domain is kept: the simplified tree is undefined exactly where the
// tree it came from is. Every condition the input places on x (a
// denominator that must not be 0, the argument of a root or a logarithm, a
// function defined only on part of the line) is collected while the tree is
// read; a condition the result no longer implies is written back into it,
// so that x^2/x stays undefined at 0 (its derivative is x/x, not 1), and a
// derivative that vanishes except at a corner is 0/x, not 0.

#include "engine/calculus/Expression.h"

#include <cstddef>
#include <functional>

namespace kurvex::tree {

struct SimplifyOptions {
    /// false: only what a computer algebra system does on its own (sums
    /// and products flattened, numbers folded, like terms and equal bases
    /// collected, ln(e) = 1), with no common factors, no common
    /// denominators, no expansion and no cancellation.
    bool full = true;
    /// Most terms an expansion of a numerator may produce.
    std::size_t maxTerms = 400;
    /// Largest tree, in nodes, a step may produce.
    std::size_t maxNodes = 200000;
    /// Polled now and then; returning false stops the simplification.
    std::function<bool()> keepGoing;
};

enum class SimplifyStatus {
    Ok,
    TooComplex, ///< a tree grew past maxNodes
    Stopped,    ///< keepGoing returned false
};

struct SimplifyResult {
    ExprPtr tree; ///< null unless Ok
    SimplifyStatus status = SimplifyStatus::Ok;
};

/// The simplified form of a tree, undefined exactly where the tree is.
SimplifyResult Simplify(const ExprPtr& tree, const SimplifyOptions& options = {});

} // namespace kurvex::tree
