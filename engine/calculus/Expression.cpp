/*
 * Builds immutable, shared expression nodes and gives them a canonical total order. Every
 * constructor fills an Expr and hands it to Finish, which derives the hash, node count, depth and
 * x flag from children that were already finished. Those fields are therefore valid only for nodes
 * made through these functions. Mul and Add flatten nested operands of their own kind, and Neg and
 * Div are written as products. Compare orders trees by kind, then content, then arguments, and
 * Equal checks hash and size as a quick reject before calling it.
 */
#include "engine/calculus/Expression.h"

#include <algorithm>

namespace kurvex::tree {

namespace {

// Mixes a value into a running seed; the shifts spread the seed's bits, so the order in which
// children are combined changes the result.
std::size_t Mix(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

ExprPtr Finish(Expr node)
{
    // The seed takes both kind and function, so sin(x) and cos(x) hash apart; non-Call nodes keep
    // the default fn and all add the same constant.
    std::size_t hash = Mix(static_cast<std::size_t>(node.op) * 1315423911u, static_cast<std::size_t>(node.fn));
    if (node.op == Op::Num)
        hash = Mix(hash, node.num.Hash());
    node.hasX = node.op == Op::X;
    // Children are read, not recomputed; size starts at 1 and adds each child's size, so a product
    // of two leaves has size 3 and depth 2.
    for (const ExprPtr& a : node.args) {
        hash = Mix(hash, a->hash);
        node.size += a->size;
        node.depth = std::max(node.depth, a->depth + 1);
        node.hasX = node.hasX || a->hasX;
    }
    node.hash = hash;
    return std::make_shared<const Expr>(std::move(node));
}

ExprPtr Flattened(Op op, std::vector<ExprPtr> operands)
{
    // One level of flattening suffices because every product or sum made here is already flat;
    // inner args are copied as shared pointers.
    std::vector<ExprPtr> flat;
    flat.reserve(operands.size());
    for (ExprPtr& a : operands) {
        if (a->op == op)
            flat.insert(flat.end(), a->args.begin(), a->args.end());
        else
            flat.push_back(std::move(a));
    }
    // The empty product is 1 and the empty sum 0.
    if (flat.empty())
        return Int(op == Op::Mul ? 1 : 0);
    // A single operand comes back without a wrapper, so Mul({a}) is a itself.
    if (flat.size() == 1)
        return flat.front();
    Expr node;
    node.op = op;
    node.args = std::move(flat);
    return Finish(std::move(node));
}

} // namespace

const char* FunctionName(Fn fn)
{
    switch (fn) {
    case Fn::Sin: return "sin";
    case Fn::Cos: return "cos";
    case Fn::Tan: return "tan";
    case Fn::Sec: return "sec";
    case Fn::Csc: return "csc";
    case Fn::Cot: return "cot";
    case Fn::Asin: return "asin";
    case Fn::Acos: return "acos";
    case Fn::Atan: return "atan";
    case Fn::Acsc: return "acsc";
    case Fn::Asec: return "asec";
    case Fn::Acot: return "acot";
    case Fn::Sinh: return "sinh";
    case Fn::Cosh: return "cosh";
    case Fn::Tanh: return "tanh";
    case Fn::Sech: return "sech";
    case Fn::Csch: return "csch";
    case Fn::Coth: return "coth";
    case Fn::Asinh: return "asinh";
    case Fn::Acosh: return "acosh";
    case Fn::Atanh: return "atanh";
    case Fn::Acsch: return "acsch";
    case Fn::Asech: return "asech";
    case Fn::Acoth: return "acoth";
    case Fn::Ln: return "ln";
    case Fn::Lg: return "log";
    case Fn::Abs: return "abs";
    case Fn::Sgn: return "sgn";
    case Fn::Int: return "int";
    case Fn::Sqrt: return "sqrt";
    case Fn::Exp: return "exp";
    }
    return "";
}

bool IsTotalFunction(Fn fn)
{
    switch (fn) {
    case Fn::Sin:
    case Fn::Cos:
    case Fn::Atan:
    case Fn::Acot:
    case Fn::Abs:
    case Fn::Sgn:
    case Fn::Int:
    case Fn::Sinh:
    case Fn::Cosh:
    case Fn::Tanh:
    case Fn::Sech:
    case Fn::Asinh:
    case Fn::Exp:
        return true;
    default:
        return false;
    }
}

ExprPtr Num(const Number& value)
{
    Expr node;
    node.op = Op::Num;
    node.num = value;
    return Finish(std::move(node));
}

ExprPtr Int(long long value)
{
    return Num(Number::Integer(value));
}

ExprPtr Symbol(Op op)
{
    Expr node;
    node.op = op;
    return Finish(std::move(node));
}

ExprPtr Call(Fn fn, ExprPtr argument)
{
    Expr node;
    node.op = Op::Call;
    node.fn = fn;
    node.args.push_back(std::move(argument));
    return Finish(std::move(node));
}

ExprPtr Pow(ExprPtr base, ExprPtr exponent)
{
    Expr node;
    node.op = Op::Pow;
    node.args.push_back(std::move(base));
    node.args.push_back(std::move(exponent));
    return Finish(std::move(node));
}

ExprPtr Mul(std::vector<ExprPtr> factors)
{
    return Flattened(Op::Mul, std::move(factors));
}

ExprPtr Add(std::vector<ExprPtr> terms)
{
    return Flattened(Op::Add, std::move(terms));
}

ExprPtr Neg(ExprPtr a)
{
    // -1 goes first; for a product operand the flattening places its factors after it, so Neg(2*x)
    // is the product -1*2*x with no folding of numbers.
    return Mul({Int(-1), std::move(a)});
}

ExprPtr Div(ExprPtr a, ExprPtr b)
{
    // No cancellation is done: Div(x, x) is x*x^-1.
    return Mul({std::move(a), Pow(std::move(b), Int(-1))});
}

bool IsNum(const ExprPtr& e)
{
    return e->op == Op::Num;
}

bool IsNum(const ExprPtr& e, long long value)
{
    return e->op == Op::Num && e->num == Number::Integer(value);
}

int Compare(const Expr& a, const Expr& b)
{
    // Shared subtrees are found equal at once by address.
    if (&a == &b)
        return 0;
    // The declaration order of Op decides the order of kinds, so numbers sort first and sums last.
    if (a.op != b.op)
        return a.op < b.op ? -1 : 1;
    switch (a.op) {
    case Op::Num: {
        const int c = Number::Compare(a.num, b.num);
        if (c != 0)
            return c;
        // Numbers with the same value still differ when one is exact and the other not; the exact
        // one sorts first.
        if (a.num.Exact() != b.num.Exact())
            return a.num.Exact() ? -1 : 1;
        return 0;
    }
    case Op::Call:
        if (a.fn != b.fn)
            return a.fn < b.fn ? -1 : 1;
        break;
    default:
        break;
    }
    // Arguments compare lexicographically; on a common prefix, the shorter list sorts first.
    const std::size_t n = std::min(a.args.size(), b.args.size());
    for (std::size_t k = 0; k < n; ++k) {
        const int c = Compare(*a.args[k], *b.args[k]);
        if (c != 0)
            return c;
    }
    if (a.args.size() != b.args.size())
        return a.args.size() < b.args.size() ? -1 : 1;
    return 0;
}

bool Equal(const ExprPtr& a, const ExprPtr& b)
{
    if (a == b)
        return true;
    // A differing hash or size rules out equality cheaply; the full comparison runs only when both
    // match.
    if (a->hash != b->hash || a->size != b->size)
        return false;
    return Compare(*a, *b) == 0;
}

} // namespace kurvex::tree
