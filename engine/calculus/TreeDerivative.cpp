/*
 * Differentiates an expression tree with respect to x by recursion over its nodes, building a new
 * tree with no simplification. DeriveTree makes a Deriver that holds the node limit. Its D returns
 * 0 for subtrees without x and hands the rest to Rule, which applies the sum, product, power or
 * chain rule and calls D again on the operands. OuterDerivative supplies f'(u) for each function,
 * and Rule multiplies it by u'. A null from any nested D means the limit was passed, and every
 * caller then returns null at once.
 */
#include "engine/calculus/TreeDerivative.h"

#include <utility>

namespace kurvex::tree {

namespace {

ExprPtr Square(const ExprPtr& u)
{
    return Pow(u, Int(2));
}

// f'(u) for a function f, before the chain rule's factor u'.
ExprPtr OuterDerivative(Fn fn, const ExprPtr& u)
{
    switch (fn) {
    case Fn::Sin: return Call(Fn::Cos, u);
    case Fn::Cos: return Neg(Call(Fn::Sin, u));
    case Fn::Tan: return Pow(Call(Fn::Cos, u), Int(-2));
    case Fn::Cot: return Neg(Pow(Call(Fn::Sin, u), Int(-2)));
    case Fn::Sec: return Mul({Call(Fn::Sec, u), Call(Fn::Tan, u)});
    case Fn::Csc: return Neg(Mul({Call(Fn::Csc, u), Call(Fn::Cot, u)}));
    // asin gives 1/sqrt(1-u^2), written as the root raised to the power -1 rather than as a
    // quotient.
    case Fn::Asin: return Pow(Call(Fn::Sqrt, Add({Int(1), Neg(Square(u))})), Int(-1));
    case Fn::Acos: return Neg(Pow(Call(Fn::Sqrt, Add({Int(1), Neg(Square(u))})), Int(-1)));
    case Fn::Atan: return Pow(Add({Int(1), Square(u)}), Int(-1));
    case Fn::Acot: return Neg(Pow(Add({Int(1), Square(u)}), Int(-1)));
    case Fn::Asec: return Pow(Mul({Call(Fn::Abs, u), Call(Fn::Sqrt, Add({Square(u), Int(-1)}))}), Int(-1));
    case Fn::Acsc: return Neg(Pow(Mul({Call(Fn::Abs, u), Call(Fn::Sqrt, Add({Square(u), Int(-1)}))}), Int(-1)));
    case Fn::Sinh: return Call(Fn::Cosh, u);
    case Fn::Cosh: return Call(Fn::Sinh, u);
    // sech and csch stay finite where cosh and sinh overflow, so the squares
    // of those are used rather than 1/cosh(u)^2 and 1/sinh(u)^2.
    case Fn::Tanh: return Square(Call(Fn::Sech, u));
    case Fn::Coth: return Neg(Square(Call(Fn::Csch, u)));
    case Fn::Sech: return Neg(Mul({Call(Fn::Sech, u), Call(Fn::Tanh, u)}));
    case Fn::Csch: return Neg(Mul({Call(Fn::Csch, u), Call(Fn::Coth, u)}));
    case Fn::Asinh: return Pow(Call(Fn::Sqrt, Add({Square(u), Int(1)})), Int(-1));
    case Fn::Acosh: return Pow(Call(Fn::Sqrt, Add({Square(u), Int(-1)})), Int(-1));
    case Fn::Atanh:
    // atanh and acoth share the formula 1/(1-u^2); they differ only in where they are defined, |u|
    // < 1 against |u| > 1.
    case Fn::Acoth: return Pow(Add({Int(1), Neg(Square(u))}), Int(-1));
    case Fn::Asech: return Neg(Pow(Mul({Call(Fn::Abs, u), Call(Fn::Sqrt, Add({Int(1), Neg(Square(u))}))}), Int(-1)));
    case Fn::Acsch: return Neg(Pow(Mul({Call(Fn::Abs, u), Call(Fn::Sqrt, Add({Int(1), Square(u)}))}), Int(-1)));
    case Fn::Ln: return Pow(u, Int(-1));
    // lg is the base-10 logarithm: (log10 u)' = 1/(u*ln 10).
    case Fn::Lg: return Pow(Mul({u, Call(Fn::Ln, Int(10))}), Int(-1));
    // u/|u| is sgn(u) where u ≠ 0 and undefined at u = 0, where |u| has a
    // corner (or, where u' = 0 too, at least no derivative the rule can give).
    case Fn::Abs: return Mul({u, Pow(Call(Fn::Abs, u), Int(-1))});
    // Zero between the jumps, undefined at them: u = 0 for sgn, a whole
    // number u for int (u - int(u) is exactly 0 there).
    case Fn::Sgn: return Mul({Int(0), Pow(u, Int(-1))});
    case Fn::Int: return Mul({Int(0), Pow(Add({u, Neg(Call(Fn::Int, u))}), Int(-1))});
    case Fn::Sqrt: return Pow(Mul({Int(2), Call(Fn::Sqrt, u)}), Int(-1));
    case Fn::Exp: return Call(Fn::Exp, u);
    }
    // Reached only for an Fn value outside the cases above, which then differentiates as a
    // constant.
    return Int(0);
}

class Deriver {
public:
    explicit Deriver(std::size_t maxNodes) : m_maxNodes(maxNodes) {}

    // Subtrees without x return 0 before any rule runs, so Rule only ever sees nodes that contain
    // x. The size test runs at every level of the recursion, so an oversized partial result is
    // dropped as soon as it is built.
    ExprPtr D(const ExprPtr& f)
    {
        if (!f->hasX)
            return Int(0);
        ExprPtr r = Rule(f);
        if (r && r->size > m_maxNodes)
            return nullptr;
        return r;
    }

private:
    ExprPtr Rule(const ExprPtr& f)
    {
        switch (f->op) {
        case Op::X:
            return Int(1);
        case Op::Add: {
            std::vector<ExprPtr> terms;
            for (const ExprPtr& t : f->args) {
                if (!t->hasX)
                    continue;
                ExprPtr d = D(t);
                if (!d)
                    return nullptr;
                terms.push_back(std::move(d));
            }
            return Add(std::move(terms));
        }
        case Op::Mul: {
            // (u*v*w)' = u'*v*w + u*v'*w + u*v*w'; factors without x are
            // constants and only ride along.
            std::vector<ExprPtr> terms;
            // Running node count of the terms built so far. A product with many x factors stops
            // once the sum passes the limit instead of building every term first; with a limit of
            // 100 and terms of 40 nodes, it stops after the third term.
            std::size_t size = 0;
            for (std::size_t i = 0; i < f->args.size(); ++i) {
                if (!f->args[i]->hasX)
                    continue;
                ExprPtr d = D(f->args[i]);
                if (!d)
                    return nullptr;
                // All factors are copied, with the i-th one replaced by its derivative: for
                // x*sin(x) and i = 1 the term is x*cos(x).
                std::vector<ExprPtr> factors = f->args;
                factors[i] = std::move(d);
                ExprPtr term = Mul(std::move(factors));
                size += term->size;
                if (size > m_maxNodes)
                    return nullptr;
                terms.push_back(std::move(term));
            }
            return Add(std::move(terms));
        }
        case Op::Pow: {
            const ExprPtr& a = f->args[0];
            const ExprPtr& b = f->args[1];
            if (!b->hasX) {
                // (a^b)' = b*a^(b-1)*a'; a^0 is the constant 1, also at a = 0.
                if (IsNum(b, 0))
                    return Int(0);
                // The exponent minus one: a numeric b is folded at once (x^3 gives x^2); any other
                // b becomes the tree b + (-1).
                ExprPtr lower = IsNum(b) ? Num(b->num - Number::Integer(1)) : Add({b, Int(-1)});
                ExprPtr da = D(a);
                if (!da)
                    return nullptr;
                std::vector<ExprPtr> factors{b, Pow(a, std::move(lower))};
                // For a bare x the factor a' is 1 and is left out, so x^3 gives 3*x^2 rather than
                // 3*x^2*1.
                if (a->op != Op::X)
                    factors.push_back(std::move(da));
                return Mul(std::move(factors));
            }
            // From here on b contains x, so both branches below need its derivative.
            ExprPtr db = D(b);
            if (!db)
                return nullptr;
            if (!a->hasX) {
                // (c^b)' = c^b*ln(c)*b', and ln(e) = 1.
                if (a->op == Op::E)
                    return Mul({f, std::move(db)});
                // Example: 2^x gives 2^x*ln(2)*1, with f itself reused as the first factor.
                return Mul({f, Call(Fn::Ln, a), std::move(db)});
            }
            // (a^b)' = a^b*(b'*ln(a) + b*a'/a).
            ExprPtr da = D(a);
            if (!da)
                return nullptr;
            // Both operands depend on x, as in x^x, which gives x^x*(1*ln(x) + x*1*x^-1).
            return Mul({f, Add({Mul({std::move(db), Call(Fn::Ln, a)}), Mul({b, std::move(da), Pow(a, Int(-1))})})});
        }
        case Op::Call: {
            const ExprPtr& u = f->args[0];
            ExprPtr outer = OuterDerivative(f->fn, u);
            // For a bare x the chain factor u' is 1, so sin(x) gives just cos(x).
            if (u->op == Op::X)
                return outer;
            ExprPtr du = D(u);
            if (!du)
                return nullptr;
            return Mul({std::move(outer), std::move(du)});
        }
        // Any other node kind differentiates to 0.
        default:
            return Int(0);
        }
    }

    std::size_t m_maxNodes;
};

} // namespace

// A new Deriver is made for each call, so the node limit applies to this derivation only.
ExprPtr DeriveTree(const ExprPtr& f, std::size_t maxNodes)
{
    return Deriver(maxNodes).D(f);
}

} // namespace kurvex::tree
