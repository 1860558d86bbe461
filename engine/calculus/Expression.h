#pragma once
// Formulas as expression trees, the form in which they are differentiated and
// simplified.
//
// A node is immutable and shared; a tree is built once and never changed, so
// a subtree can sit in many places and be compared or hashed cheaply. Sums
// and products are n-ary, a difference is a sum with a term times -1 and a
// quotient a product with a factor to the power -1, so that the rules of
// algebra see one shape for each idea. The functions are those of the
// formula vocabulary after translation: Ln is the natural logarithm, Lg the
// common one, Sqrt the square root.

#include "engine/calculus/Number.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kurvex::tree {

/// The functions of the formula vocabulary ("log" of the user is Lg, "ln" is Ln).
enum class Fn : std::uint8_t {
    Sin, Cos, Tan, Sec, Csc, Cot,
    Asin, Acos, Atan, Acsc, Asec, Acot,
    Sinh, Cosh, Tanh, Sech, Csch, Coth,
    Asinh, Acosh, Atanh, Acsch, Asech, Acoth,
    Ln, Lg, Abs, Sgn, Int, Sqrt, Exp,
};

/// Node kinds, in the order the canonical comparison sorts them.
enum class Op : std::uint8_t { Num, Pi, E, Y, T, X, Call, Pow, Mul, Add };

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr {
    Op op = Op::Num;
    Fn fn = Fn::Sin;          ///< for Call
    Number num;               ///< for Num
    std::vector<ExprPtr> args; ///< Call: the argument; Pow: base, exponent; Mul, Add: the operands
    std::size_t hash = 0;
    std::size_t size = 1;      ///< number of nodes
    int depth = 1;
    bool hasX = false;         ///< the variable x occurs in the tree
};

/// The name of a function in user notation ("ln", "log", "sqrt", ...).
const char* FunctionName(Fn fn);
/// True for the functions that are defined for every real argument (sin,
/// cos, atan, acot, abs, sgn, int, sinh, cosh, tanh, sech, asinh, exp).
bool IsTotalFunction(Fn fn);

ExprPtr Num(const Number& value);
ExprPtr Int(long long value);
ExprPtr Symbol(Op op);          ///< X, Y, T, E or Pi
ExprPtr Call(Fn fn, ExprPtr argument);
ExprPtr Pow(ExprPtr base, ExprPtr exponent);
/// A product of the operands, flattening nested products; one operand is
/// returned as it is. No other simplification.
ExprPtr Mul(std::vector<ExprPtr> factors);
/// A sum of the operands, flattening nested sums; one operand is returned
/// as it is. No other simplification.
ExprPtr Add(std::vector<ExprPtr> terms);
ExprPtr Neg(ExprPtr a);                  ///< -1 times a
ExprPtr Div(ExprPtr a, ExprPtr b);       ///< a times b to the power -1

bool IsNum(const ExprPtr& e);
bool IsNum(const ExprPtr& e, long long value);

/// Total order of trees (by kind, then content); 0 for equal trees.
int Compare(const Expr& a, const Expr& b);
bool Equal(const ExprPtr& a, const ExprPtr& b);

struct ExprHash {
    std::size_t operator()(const ExprPtr& e) const { return e->hash; }
};
struct ExprEqual {
    bool operator()(const ExprPtr& a, const ExprPtr& b) const { return Equal(a, b); }
};
struct ExprLess {
    bool operator()(const ExprPtr& a, const ExprPtr& b) const { return Compare(*a, *b) < 0; }
};

} // namespace kurvex::tree
