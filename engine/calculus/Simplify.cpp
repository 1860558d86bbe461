/*
 * Simplifies an expression tree into a canonical form. Canon rebuilds the tree bottom-up through
 * MakeSum, MakeProduct, MakePower and MakeCall and remembers each visited node. Products are
 * handled as a coefficient with a list of base–exponent factors. Sums are collected, a common
 * factor is taken out, and the rest may be expanded into polynomials over those bases, where exact
 * division cancels denominators. In full mode every power and call also records the domain
 * conditions it places on x; after canonicalization Present splits some fractions, and Guard
 * writes back as extra factors the conditions the result no longer implies. A stop request seen by
 * Tick, or a result over the node limit, sets a failure status, and then Simplify returns no tree.
 */
#include "engine/calculus/Simplify.h"

#include "engine/calculus/ExpressionPrinter.h"
#include "engine/formula/Compiler.h"
#include "engine/formula/FormulaText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kurvex::tree {

namespace {

// ---- Products as a coefficient and powers of bases -------------------------
//
// A base is never a number with a whole exponent (that is folded into the
// coefficient), never a product with a whole exponent (its factors are
// taken instead) and never a power with a numeric exponent (the exponents
// multiply). Exponents are numbers, halves included: sqrt(u) is u^(1/2)
// inside, so that u*u^(-1/2) is u^(1/2) and sqrt(u)^2 is u.

struct Factor {
    // Any non-numeric tree can be a base; the exponent is a Number and may be a fraction or
    // inexact.
    ExprPtr base;
    Number exp;
};
using FactorList = std::vector<Factor>;

struct Product {
    // The numeric part of a product, 1 when the product holds no number.
    Number coef = Number::Integer(1);
    FactorList factors;
};

bool FactorLess(const Factor& a, const Factor& b)
{
    // Bases are ordered as trees; for equal bases the higher exponent comes first.
    const int c = Compare(*a.base, *b.base);
    if (c != 0)
        return c < 0;
    return Number::Compare(a.exp, b.exp) > 0;
}

void SortFactors(FactorList& list)
{
    std::sort(list.begin(), list.end(), FactorLess);
}

struct FactorListHash {
    std::size_t operator()(const FactorList& list) const
    {
        std::size_t h = list.size();
        for (const Factor& f : list)
            h = h * 1000003u ^ (f.base->hash + 31 * f.exp.Hash());
        return h;
    }
};
struct FactorListEqual {
    bool operator()(const FactorList& a, const FactorList& b) const
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k].exp != b[k].exp || !Equal(a[k].base, b[k].base))
                return false;
        return true;
    }
};

// Order of the terms of a canonical sum: by their factors (higher powers of
// the first base first), numbers last.
int CompareFactorLists(const FactorList& a, const FactorList& b)
{
    // At the first difference, bases decide by tree order and equal bases put the higher exponent
    // first; on a common prefix the longer list comes first, so a pure number term with no factors
    // ends the sum.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        const int c = Compare(*a[k].base, *b[k].base);
        if (c != 0)
            return c;
        const int e = Number::Compare(a[k].exp, b[k].exp);
        if (e != 0)
            return -e;
    }
    if (a.size() != b.size())
        return a.size() > b.size() ? -1 : 1;
    return 0;
}

Product Decompose(const ExprPtr& e)
{
    // Only one level of Mul is flattened: 3*x^2*sin(x) gives the coefficient 3 and the factors x^2
    // and sin(x)^1.
    Product p;
    auto addFactor = [&](const ExprPtr& f) {
        if (f->op == Op::Num)
            p.coef = p.coef * f->num;
        else if (f->op == Op::Pow && IsNum(f->args[1]))
            p.factors.push_back({f->args[0], f->args[1]->num});
        else
            p.factors.push_back({f, Number::Integer(1)});
    };
    if (e->op == Op::Mul)
        for (const ExprPtr& f : e->args)
            addFactor(f);
    else
        addFactor(e);
    return p;
}

// The tree of a product whose factors are already in canonical order.
ExprPtr Compose(const Number& coef, const FactorList& factors)
{
    if (coef.IsZero())
        return Int(0);
    std::vector<ExprPtr> args;
    // A coefficient of 1 is left out unless nothing else is there, so an empty list composes to
    // the bare number.
    if (!coef.IsOne() || factors.empty())
        args.push_back(Num(coef));
    for (const Factor& f : factors)
        args.push_back(f.exp.IsOne() ? f.base : Pow(f.base, Num(f.exp)));
    return Mul(std::move(args));
}

ExprPtr Compose(const Product& p)
{
    return Compose(p.coef, p.factors);
}

bool IsPositiveConstant(const ExprPtr& e)
{
    return (e->op == Op::Num && e->num.Sign() > 0) || e->op == Op::E || e->op == Op::Pi;
}

// The power of a base in a product (0 when it is not there).
Number ExponentIn(const Product& p, const ExprPtr& base)
{
    for (const Factor& f : p.factors)
        if (Equal(f.base, base))
            return f.exp;
    return Number::Integer(0);
}

// A factor that expansion multiplies out: a whole power of a sum; with
// nestedOnly, only a sum one of whose terms holds a sum itself.
bool ExpandableSum(const Factor& f, bool nestedOnly)
{
    // Exact exponents of at least 1 qualify, fractional ones included: (x+1)^(3/2) qualifies and
    // is split by Expand into a whole and a rest part.
    if (f.base->op != Op::Add || !f.exp.Exact() || Number::Compare(f.exp, Number::Integer(1)) < 0)
        return false;
    if (!nestedOnly)
        return true;
    // A term holds a sum when it is a sum, a numeric power of one, or a product with such a
    // factor.
    auto holdsSum = [](const ExprPtr& g) {
        const ExprPtr& b = g->op == Op::Pow && IsNum(g->args[1]) ? g->args[0] : g;
        return b->op == Op::Add;
    };
    for (const ExprPtr& t : f.base->args) {
        if (t->op == Op::Mul ? std::any_of(t->args.begin(), t->args.end(), holdsSum) : holdsSum(t))
            return true;
    }
    return false;
}

// Bases that a sum gives away as a common factor even with a positive
// power: sums ((x+1)^2 in (x+1)^3+3*x*(x+1)^2) and exponentials (e^(-x) in
// e^(-x)-x*e^(-x)). Powers of x and functions such as sin(x) stay in the
// terms (4*x^3-4*x, not 4*x*(x^2-1)).
bool Extractable(const ExprPtr& b)
{
    return b->op == Op::Add || (b->op == Op::Pow && !IsNum(b->args[1])) || (b->op == Op::Call && b->fn == Fn::Exp);
}

// ---- Facts known without x -----------------------------------------------

bool StaticPositive(const ExprPtr& e);
bool StaticNonNegative(const ExprPtr& e);
bool PositiveQuadratic(const ExprPtr& sum);

bool StaticNonZero(const ExprPtr& e)
{
    // Numbers, statically positive trees, products of nonzero factors and numeric powers of
    // nonzero bases; anything else is not known to be nonzero.
    if (e->op == Op::Num)
        return !e->num.IsZero();
    if (StaticPositive(e))
        return true;
    if (e->op == Op::Mul)
        return std::all_of(e->args.begin(), e->args.end(), StaticNonZero);
    if (e->op == Op::Pow && IsNum(e->args[1]))
        return StaticNonZero(e->args[0]);
    return false;
}

bool StaticPositive(const ExprPtr& e)
{
    switch (e->op) {
    case Op::Num:
        return e->num.Sign() > 0;
    case Op::E:
    case Op::Pi:
        return true;
    case Op::Call:
        // exp and cosh are positive everywhere; |u| is positive only when u is known to be
        // nonzero.
        return e->fn == Fn::Exp || e->fn == Fn::Cosh || (e->fn == Fn::Abs && StaticNonZero(e->args[0]));
    case Op::Pow:
        if (!IsNum(e->args[1]))
            return IsPositiveConstant(e->args[0]) || (e->args[0]->op == Op::Pow && StaticPositive(e->args[0]));
        if (StaticPositive(e->args[0]))
            return true;
        // An even whole power of a base known to be nonzero is positive.
        return e->args[1]->num.IsInteger() && e->args[1]->num.Numerator() % 2 == 0 && StaticNonZero(e->args[0]);
    case Op::Mul:
        return std::all_of(e->args.begin(), e->args.end(), StaticPositive);
    case Op::Add: {
        bool positive = true;
        bool some = false;
        for (const ExprPtr& t : e->args) {
            // A sum is positive when no term can be negative and at least one is positive, as
            // x^2+1; otherwise the quadratic test may still prove it.
            positive = positive && StaticNonNegative(t);
            some = some || StaticPositive(t);
        }
        return (positive && some) || PositiveQuadratic(e);
    }
    default:
        return false;
    }
}

// a*x^2+b*x+c with a > 0 and b^2 < 4*a*c, such as x^2+2*x+3.
bool PositiveQuadratic(const ExprPtr& sum)
{
    // The coefficients of degrees 0 to 2 start at exact 0; every term must be a number times x or
    // x^2, and anything else, or degree 3, rejects the sum.
    Number c[3];
    for (const ExprPtr& t : sum->args) {
        Number k = Number::Integer(1);
        int degree = 0;
        const std::vector<ExprPtr> single{t};
        const std::vector<ExprPtr>& factors = t->op == Op::Mul ? t->args : single;
        for (const ExprPtr& f : factors) {
            if (f->op == Op::Num)
                k = k * f->num;
            else if (f->op == Op::X)
                degree += 1;
            else if (f->op == Op::Pow && f->args[0]->op == Op::X && IsNum(f->args[1], 2))
                degree += 2;
            else
                return false;
        }
        if (degree > 2)
            return false;
        c[degree] = c[degree] + k;
    }
    if (c[2].Sign() <= 0)
        return false;
    // For x^2+2*x+3 the coefficients are 3, 2 and 1, and the discriminant 4-12 = -8 is negative,
    // so the sum is positive.
    const Number discriminant = c[1] * c[1] - Number::Integer(4) * c[2] * c[0];
    return discriminant.IsNegative();
}

bool StaticNonNegative(const ExprPtr& e)
{
    if (StaticPositive(e))
        return true;
    switch (e->op) {
    case Op::Num:
        return e->num.Sign() >= 0;
    case Op::Call:
        // Square roots and absolute values are never negative where they are defined.
        return e->fn == Fn::Abs || e->fn == Fn::Sqrt || StaticPositive(e);
    case Op::Pow:
        if (!IsNum(e->args[1]))
            return StaticPositive(e);
        // An even power, or a root (a negative base makes it undefined).
        return !e->args[1]->num.IsInteger() || e->args[1]->num.Numerator() % 2 == 0 || StaticNonNegative(e->args[0]);
    case Op::Mul:
        return std::all_of(e->args.begin(), e->args.end(), StaticNonNegative);
    case Op::Add:
        return std::all_of(e->args.begin(), e->args.end(), StaticNonNegative);
    default:
        return StaticPositive(e);
    }
}

// ---- Conditions of the domain ---------------------------------------------

enum class CondKind : unsigned char { NonZero, NonNegative, Positive, Defined };

struct Condition {
    // For Defined, `e` is the whole power or call that must be defined, not its argument.
    CondKind kind;
    ExprPtr e;
};
struct ConditionHash {
    // Four kinds fit into the two low bits left free by the multiplication.
    std::size_t operator()(const Condition& c) const { return c.e->hash * 4 + static_cast<std::size_t>(c.kind); }
};
struct ConditionEqual {
    bool operator()(const Condition& a, const Condition& b) const { return a.kind == b.kind && Equal(a.e, b.e); }
};
using ConditionSet = std::unordered_set<Condition, ConditionHash, ConditionEqual>;

// ---- Polynomials over the bases, for expansion and exact division -------

struct PolyTerm {
    FactorList mono; // sorted, exponents > 0
    Number coef;
};
using Poly = std::vector<PolyTerm>;

// Lexicographic order of monomials, the bases ordered as trees.
int CompareMonomials(const FactorList& a, const FactorList& b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // A base that comes earlier in tree order is more significant, so the monomial holding it
        // is the greater one.
        const int c = Compare(*a[i].base, *b[j].base);
        if (c < 0)
            return 1; // a has a more significant base
        if (c > 0)
            return -1;
        const int e = Number::Compare(a[i].exp, b[j].exp);
        // Equal bases compare by exponent: {x^2} is greater than {x}, and {x} is greater than the
        // empty monomial of a constant.
        if (e != 0)
            return e;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

FactorList MultiplyMonomials(const FactorList& a, const FactorList& b)
{
    // Both lists must be sorted by base with each base once; equal bases add exponents, and a zero
    // sum drops the base, so x^2 times x^(-2) leaves nothing.
    FactorList out;
    out.reserve(a.size() + b.size());
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j >= b.size() || (i < a.size() && Compare(*a[i].base, *b[j].base) < 0)) {
            out.push_back(a[i++]);
        } else if (i >= a.size() || Compare(*b[j].base, *a[i].base) < 0) {
            out.push_back(b[j++]);
        } else {
            const Number e = a[i].exp + b[j].exp;
            if (!e.IsZero())
                out.push_back({a[i].base, e});
            ++i;
            ++j;
        }
    }
    return out;
}

// Sums coefficients of equal monomials and keeps terms in the order they first appeared.
class PolyBuilder {
public:
    void Add(const FactorList& mono, const Number& coef)
    {
        const auto [it, inserted] = m_index.try_emplace(mono, m_terms.size());
        if (inserted)
            m_terms.push_back({mono, coef});
        else
            m_terms[it->second].coef = m_terms[it->second].coef + coef;
    }
    std::size_t Size() const { return m_terms.size(); }
    // Moves the terms out, dropping zero coefficients, so a builder is read only once.
    Poly Take()
    {
        Poly out;
        for (PolyTerm& t : m_terms)
            if (!t.coef.IsZero())
                out.push_back(std::move(t));
        return out;
    }

private:
    Poly m_terms;
    std::unordered_map<FactorList, std::size_t, FactorListHash, FactorListEqual> m_index;
};

// ---- The simplifier ---------------------------------------------------------

// Sets how far expansion goes for one scope (simplification nests: a
// product simplified while a sum is expanded may simplify a sum itself).
struct ExpansionMode {
    // Saves the flag and restores it when the scope ends, so a nested simplification cannot leave
    // the outer expansion mode changed.
    ExpansionMode(bool& flag, bool value) : m_flag(flag), m_saved(flag) { m_flag = value; }
    ~ExpansionMode() { m_flag = m_saved; }
    bool& m_flag;
    bool m_saved;
};

class Simplifier {
public:
    explicit Simplifier(const SimplifyOptions& options) : m_options(options) {}

    // Leaves Ok only once, through Fail, which keeps the first reason.
    SimplifyStatus status = SimplifyStatus::Ok;
    // Conditions gathered from the input tree in full mode; Guard compares them with those of the
    // result.
    ConditionSet required;

    bool Failed() const { return status != SimplifyStatus::Ok; }

    ExprPtr Canon(const ExprPtr& raw)
    {
        // After a failure every call returns 0 at once; Simplify discards the tree.
        if (Failed())
            return Int(0);
        if (raw->op == Op::Num || raw->args.empty())
            return raw;
        // The cache is keyed by node address, so a subtree shared by several parents is simplified
        // once.
        if (auto it = m_cache.find(raw.get()); it != m_cache.end())
            return it->second;
        Tick();
        ExprPtr result;
        switch (raw->op) {
        case Op::Add: {
            std::vector<ExprPtr> terms;
            terms.reserve(raw->args.size());
            for (const ExprPtr& t : raw->args)
                terms.push_back(Canon(t));
            result = MakeSum(std::move(terms));
            break;
        }
        case Op::Mul: {
            std::vector<ExprPtr> factors;
            factors.reserve(raw->args.size());
            for (const ExprPtr& f : raw->args)
                factors.push_back(Canon(f));
            result = MakeProduct(factors);
            break;
        }
        case Op::Pow: {
            ExprPtr b = Canon(raw->args[0]);
            ExprPtr y = Canon(raw->args[1]);
            // Conditions come from the canonical operands before MakePower can remove them:
            // sqrt(x)^2 becomes x, and x ≥ 0 is kept only through `required`.
            if (m_options.full)
                PowerConditions(b, y, [&](CondKind k, const ExprPtr& e) { Require(k, e); });
            result = MakePower(b, y);
            break;
        }
        case Op::Call: {
            ExprPtr u = Canon(raw->args[0]);
            if (m_options.full)
                CallConditions(raw->fn, u, [&](CondKind k, const ExprPtr& e) { Require(k, e); });
            result = MakeCall(raw->fn, u);
            break;
        }
        default:
            result = raw;
        }
        // The limit fails the whole simplification, but the result is still cached and returned so
        // callers need not check.
        if (result->size > m_options.maxNodes)
            Fail(SimplifyStatus::TooComplex);
        m_cache.emplace(raw.get(), result);
        // Holding the raw node keeps its address from being reused by a new node while it is a
        // cache key.
        m_keepAlive.push_back(raw);
        return result;
    }

    // The conditions a power b^y places on x.
    template <class Sink>
    static void PowerConditions(const ExprPtr& b, const ExprPtr& y, Sink&& sink)
    {
        // x^(-2) requires x ≠ 0, x^(1/2) requires x ≥ 0, and x^(-1/2) requires both x ≠ 0 and x >
        // 0.
        if (IsNum(y)) {
            const Number& n = y->num;
            if (n.IsNegative())
                sink(CondKind::NonZero, b);
            if (!n.IsInteger())
                sink(n.IsNegative() ? CondKind::Positive : CondKind::NonNegative, b);
            return;
        }
        // A symbolic exponent over a base that is not a positive constant, such as x^x, is
        // recorded whole as Defined.
        if (!IsPositiveConstant(b))
            sink(CondKind::Defined, Pow(b, y));
    }

    // The conditions a function call places on its argument.
    template <class Sink>
    static void CallConditions(Fn fn, const ExprPtr& u, Sink&& sink)
    {
        // Functions that IsTotalFunction accepts place no condition; other functions are recorded
        // whole as Defined.
        if (fn == Fn::Ln || fn == Fn::Lg)
            sink(CondKind::Positive, u);
        else if (fn == Fn::Sqrt)
            sink(CondKind::NonNegative, u);
        else if (!IsTotalFunction(fn))
            sink(CondKind::Defined, Call(fn, u));
    }

    // ---- Products ----

    ExprPtr MakeProduct(const std::vector<ExprPtr>& factors)
    {
        Number coef = Number::Integer(1);
        FactorList list;
        for (const ExprPtr& f : factors) {
            Product p = Decompose(f);
            // Numbers in the factors multiply into one coefficient, and every other factor goes to
            // Normalize unsorted.
            coef = coef * p.coef;
            list.insert(list.end(), p.factors.begin(), p.factors.end());
        }
        return Normalize(coef, std::move(list));
    }

    ExprPtr Normalize(Number coef, FactorList in)
    {
        // Each round groups equal bases and rewrites the groups; a rewrite sets `changed` and asks
        // for another round, with at most 16 rounds.
        for (int round = 0; round < 16 && !Failed(); ++round) {
            // Collect the exponents of equal bases.
            FactorList grouped;
            std::unordered_map<ExprPtr, std::size_t, ExprHash, ExprEqual> at;
            for (Factor& f : in) {
                const auto [it, inserted] = at.try_emplace(f.base, grouped.size());
                if (inserted)
                    grouped.push_back(std::move(f));
                else
                    grouped[it->second].exp = grouped[it->second].exp + f.exp;
            }
            bool changed = false;
            FactorList next;
            auto push = [&](const ExprPtr& e, const Number& n) {
                // e^n for a canonical tree e: its factors, each to the power n.
                Product p = Decompose(e);
                if (!p.coef.IsOne()) {
                    if (n.IsInteger()) {
                        if (std::optional<Number> c = p.coef.Power(n.Numerator()))
                            coef = coef * *c;
                        else
                            next.push_back({Num(p.coef), n});
                    } else {
                        next.push_back({Num(p.coef), n});
                    }
                }
                for (Factor& f : p.factors)
                    next.push_back({f.base, f.exp * n});
                changed = true;
            };
            for (Factor& f : grouped) {
                const ExprPtr& b = f.base;
                const Number& n = f.exp;
                if (n.IsZero())
                    continue;
                if (b->op == Op::Num) {
                    if (n.IsInteger()) {
                        // Whole powers of numbers fold into the coefficient; a power that gives
                        // nothing, such as 0^(-1), falls through and stays a factor.
                        if (std::optional<Number> c = b->num.Power(n.Numerator())) {
                            coef = coef * *c;
                            continue;
                        }
                    } else if (b->num.Exact() && b->num.Sign() > 0 && n.Exact()) {
                        // 4^(-1/2) splits into 4^(-1) = 1/4 and 4^(1/2), which ExactRoot finds as
                        // 2, giving 1/2; for 2^(-1/2) the root fails and 1/2*2^(1/2) remains.
                        const Number whole = n.Floor();
                        const Number rest = n - whole;
                        if (!whole.IsZero()) {
                            if (std::optional<Number> c = b->num.Power(whole.Numerator()))
                                coef = coef * *c;
                        }
                        if (std::optional<Number> root = ExactRoot(b->num, rest)) {
                            coef = coef * *root;
                            continue;
                        }
                        next.push_back({b, rest});
                        continue;
                    }
                    // Negative, inexact or zero numbers with a fractional exponent keep their
                    // power.
                    next.push_back(f);
                    continue;
                }
                // (u*v)^n = u^n*v^n and (u^z)^n = u^(z*n) for a whole n.
                if ((b->op == Op::Mul || (b->op == Op::Pow && IsNum(b->args[1]))) && n.IsInteger()) {
                    push(b, n);
                    continue;
                }
                // In full mode a whole power of a sum gives up its content: (2*x+2)^2 becomes
                // 4*(x+1)^2.
                if (b->op == Op::Add && n.IsInteger() && m_options.full) {
                    auto [content, primitive] = Primitive(b);
                    // A root of the same sum, maybe written the other way
                    // round, takes this power in: (x^2-4)^(-1)*(4-x^2)^(-1/2)
                    // is -(4-x^2)^(-3/2).
                    bool merged = false;
                    for (const Factor& g : grouped) {
                        if (g.base->op != Op::Add || g.exp.IsInteger() || g.base == b)
                            continue;
                        auto [rootContent, rootPrimitive] = Primitive(g.base);
                        if (!Equal(rootPrimitive, primitive))
                            continue;
                        // The canonical 4-x^2 is -x^2+4, whose primitive is x^2-4 with content -1;
                        // (1/(-1))^(-1) = -1 joins the coefficient, and the sum's -1 power moves
                        // onto the root's base, where the next round adds it to the -1/2.
                        if (std::optional<Number> c = (content / rootContent).Power(n.Numerator())) {
                            coef = coef * *c;
                            next.push_back({g.base, n});
                            merged = changed = true;
                        }
                        // Only the first root whose primitive matches is tried.
                        break;
                    }
                    if (merged)
                        continue;
                    if (!content.IsOne()) {
                        if (std::optional<Number> c = content.Power(n.Numerator()))
                            coef = coef * *c;
                        next.push_back({primitive, n});
                        changed = true;
                        continue;
                    }
                }
                if (b->op == Op::Call && b->fn == Fn::Abs && n.Exact()) {
                    // |u|^2 = u^2: only an odd power keeps its bars.
                    const Number half = n / Number::Integer(2);
                    // Half the exponent, truncated toward zero, gives the even part: |u|^3 becomes
                    // u^2*|u|, |u|^(-3) becomes u^(-2)*|u|^(-1), and |u|^(1/2) keeps its bars.
                    long long k = half.Numerator() / half.Denominator();
                    if (k != 0) {
                        const Number even = Number::Integer(2 * k);
                        push(b->args[0], even);
                        const Number rest = n - even;
                        if (!rest.IsZero())
                            next.push_back({b, rest});
                        continue;
                    }
                }
                if (n.IsInteger() && !n.IsOne()) {
                    // (e^u)^n = e^(n*u), exp(u)^n = exp(n*u).
                    if (b->op == Op::Pow && IsPositiveConstant(b->args[0])) {
                        // A symbolic power of a positive constant takes the whole exponent:
                        // (e^x)^3 becomes e^(3*x).
                        next.push_back({MakeKernelPower(b->args[0], MakeProduct({Num(n), b->args[1]})), Number::Integer(1)});
                        changed = true;
                        continue;
                    }
                    if (b->op == Op::Call && b->fn == Fn::Exp) {
                        next.push_back({MakeCall(Fn::Exp, MakeProduct({Num(n), b->args[0]})), Number::Integer(1)});
                        changed = true;
                        continue;
                    }
                }
                next.push_back(f);
            }
            // Merging can create new factors, so it also asks for another round.
            changed = MergeExponentials(next) || changed;
            in = std::move(next);
            if (!changed)
                break;
        }
        if (coef.IsZero())
            return Int(0);
        FactorList out;
        for (Factor& f : in)
            if (!f.exp.IsZero())
                out.push_back(std::move(f));
        // The factors are sorted only once, after the last round, which Compose requires.
        SortFactors(out);
        return Compose(coef, out);
    }

    // e^u*e^v = e^(u+v), 2^u*2^v = 2^(u+v), exp(u)*exp(v) = exp(u+v).
    bool MergeExponentials(FactorList& list)
    {
        bool changed = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ExprPtr b = list[i].base;
            // Only factors with exponent 1 take part; whole powers of exponentials are already
            // rewritten by Normalize.
            if (!list[i].exp.IsOne())
                continue;
            const bool power = b->op == Op::Pow && !IsNum(b->args[1]) && IsPositiveConstant(b->args[0]);
            const bool exp = b->op == Op::Call && b->fn == Fn::Exp;
            if (!power && !exp)
                continue;
            std::vector<ExprPtr> exponents{power ? b->args[1] : b->args[0]};
            for (std::size_t j = i + 1; j < list.size();) {
                const ExprPtr& c = list[j].base;
                const bool same = list[j].exp.IsOne()
                                  && (power ? (c->op == Op::Pow && !IsNum(c->args[1]) && Equal(c->args[0], b->args[0]))
                                            : (c->op == Op::Call && c->fn == Fn::Exp));
                if (same) {
                    exponents.push_back(power ? c->args[1] : c->args[0]);
                    // Each later factor with the same base, or each later exp call, gives its
                    // exponent to the list and leaves the factor list.
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                } else {
                    ++j;
                }
            }
            if (exponents.size() == 1)
                continue;
            const ExprPtr sum = MakeSum(std::move(exponents));
            const ExprPtr merged = power ? MakePower(b->args[0], sum) : MakeCall(Fn::Exp, sum);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            Product p = Decompose(merged);
            // The merged power is 1 (e^0) or a kernel, never a coefficient
            // other than 1 unless the exponent folded to a number.
            if (!p.coef.IsOne())
                list.push_back({Num(p.coef), Number::Integer(1)});
            for (Factor& f : p.factors)
                list.push_back(std::move(f));
            changed = true;
            // The index wraps to the largest value and the loop's increment brings it back to 0,
            // so scanning restarts after every merge; e^x*e^(-x) merges to e^0, which MakePower
            // turns into 1 with no factors.
            i = static_cast<std::size_t>(-1); // start over
        }
        return changed;
    }

    // q^rest exactly, for a positive fraction q and rest = 1/2 or 1/3 or 2/3.
    static std::optional<Number> ExactRoot(const Number& q, const Number& rest)
    {
        if (!rest.Exact() || (rest.Denominator() != 2 && rest.Denominator() != 3))
            return std::nullopt;
        const int degree = static_cast<int>(rest.Denominator());
        auto root = [degree](long long v) -> std::optional<long long> {
            // The rounded floating root may be off by one, so its neighbours are tried too; q must
            // be positive.
            const long long r = std::llround(std::pow(static_cast<double>(v), 1.0 / degree));
            for (long long c = std::max(0LL, r - 1); c <= r + 1; ++c) {
                long long p = 1;
                for (int k = 0; k < degree; ++k)
                    p *= c;
                if (p == v)
                    return c;
            }
            return std::nullopt;
        };
        const std::optional<long long> n = root(q.Numerator());
        const std::optional<long long> d = root(q.Denominator());
        if (!n || !d)
            return std::nullopt;
        // For 8/27 and rest 2/3 the cube roots are 2 and 3, and (2/3)^2 gives 4/9.
        return Number::Ratio(*n, *d).Power(rest.Numerator());
    }

    // A sum as its content times a primitive sum whose first term is
    // positive: 2*x+2 = 2*(x+1), 1-x = -(x-1).
    static std::pair<Number, ExprPtr> Primitive(const ExprPtr& sum)
    {
        std::vector<Product> terms;
        bool exact = true;
        for (const ExprPtr& t : sum->args) {
            terms.push_back(Decompose(t));
            exact = exact && terms.back().coef.Exact();
        }
        // The sign comes from the first term in the order the sum holds, so a sum and its negation
        // share one primitive.
        Number content = Number::Integer(terms.front().coef.IsNegative() ? -1 : 1);
        if (exact) {
            long long g = 0;
            long long l = 1;
            bool fits = true;
            for (const Product& p : terms) {
                // The content is the gcd of the numerators over the lcm of the denominators:
                // 1/2*x+1/3 gives 1/6 and the primitive 3*x+2.
                g = std::gcd(g, std::llabs(p.coef.Numerator()));
                const long long d = p.coef.Denominator();
                const __int128 lcm = static_cast<__int128>(l) / std::gcd(l, d) * d;
                // An lcm beyond fifteen digits leaves the content at ±1; inexact coefficients also
                // keep it at ±1.
                if (lcm > 1'000'000'000'000'000LL) {
                    fits = false;
                    break;
                }
                l = static_cast<long long>(lcm);
            }
            if (fits && g != 0)
                content = content * Number::Ratio(g, l);
        }
        bool decimal = false;
        for (const Product& p : terms)
            decimal = decimal || p.coef.Decimal();
        content = content.AsDecimal(decimal);
        // When the content is 1 the same sum tree is returned, so callers may compare pointers as
        // Normalize does.
        if (content.IsOne())
            return {Number::Integer(1), sum};
        std::vector<ExprPtr> scaled;
        for (const Product& p : terms)
            scaled.push_back(Compose(p.coef / content, p.factors));
        return {content, Add(std::move(scaled))};
    }

    // ---- Powers and calls ----

    // b^y for a symbolic y, as a kernel.
    ExprPtr MakeKernelPower(const ExprPtr& b, const ExprPtr& y)
    {
        if (IsNum(y))
            return MakePower(b, y);
        // 1 to any power is 1.
        if (IsNum(b, 1))
            return Int(1);
        // e^ln(u) = u where ln(u) is defined, and that condition is kept.
        if (b->op == Op::E && y->op == Op::Call && y->fn == Fn::Ln)
            return y->args[0];
        return Pow(b, y);
    }

    ExprPtr MakePower(const ExprPtr& b, const ExprPtr& y)
    {
        if (!IsNum(y))
            return MakeKernelPower(b, y);
        const Number& n = y->num;
        if (n.IsZero())
            return Int(1);
        if (n.IsOne())
            return b;
        // Whole exponents go through Normalize, which applies the product rules above.
        if (n.IsInteger())
            return Normalize(Number::Integer(1), {{b, n}});
        // A non-whole power: (c*v)^n = c^n*v^n only for a positive number c,
        // and (v^z)^n = v^(z*n) only where the two have the same domain.
        Product p = Decompose(b);
        // With at most one factor and a positive coefficient the power is distributed:
        // (4*x^2)^(1/2) becomes 2*|x|, since an even power gains bars, while (x^3)^(1/2) becomes
        // x^(3/2) with the same domain.
        if (p.coef.Sign() > 0 && (p.factors.size() == 1 || p.factors.empty())) {
            FactorList list;
            if (!p.coef.IsOne())
                list.push_back({Num(p.coef), n});
            if (!p.factors.empty()) {
                const Factor& f = p.factors.front();
                if (!f.exp.IsInteger() || f.exp.Numerator() % 2 != 0)
                    list.push_back({f.base, f.exp * n});
                else
                    list.push_back({MakeCall(Fn::Abs, f.base), f.exp * n});
            }
            return Normalize(Number::Integer(1), std::move(list));
        }
        // Several factors keep their power together, and only the positive coefficient is split
        // off.
        if (p.coef.Sign() > 0 && !p.coef.IsOne()) {
            FactorList rest = p.factors;
            return Normalize(Number::Integer(1), {{Num(p.coef), n}, {Compose(Number::Integer(1), rest), n}});
        }
        // A negative coefficient keeps the whole base under the power.
        return Normalize(Number::Integer(1), {{b, n}});
    }

    ExprPtr MakeCall(Fn fn, const ExprPtr& u)
    {
        const bool number = u->op == Op::Num;
        switch (fn) {
        case Fn::Sqrt:
            // Square roots become half powers, so the product rules apply to them.
            return MakePower(u, Num(Number::Ratio(1, 2)));
        case Fn::Ln: {
            if (u->op == Op::E)
                return Int(1);
            if (IsNum(u, 1))
                return Int(0);
            // ln(e^u) and ln(exp(u)) give u; the condition u places is already recorded by Canon.
            if (u->op == Op::Pow && u->args[0]->op == Op::E)
                return u->args[1];
            if (u->op == Op::Call && u->fn == Fn::Exp)
                return u->args[0];
            break;
        }
        case Fn::Lg:
            if (IsNum(u, 10))
                return Int(1);
            if (IsNum(u, 1))
                return Int(0);
            break;
        case Fn::Exp:
            if (IsNum(u, 0))
                return Int(1);
            if (u->op == Op::Call && u->fn == Fn::Ln)
                return u->args[0];
            break;
        case Fn::Abs: {
            if (number)
                return Num(u->num.Abs());
            if (StaticNonNegative(u))
                return u;
            Product p = Decompose(u);
            // |-3*x| becomes 3*|x|.
            if (!p.coef.IsOne() && !p.factors.empty()) {
                // |c*v| = |c|*|v|.
                return MakeProduct({Num(p.coef.Abs()), MakeCall(Fn::Abs, Compose(Number::Integer(1), p.factors))});
            }
            break;
        }
        case Fn::Sgn:
            if (number)
                return Int(u->num.Sign());
            break;
        case Fn::Int:
            if (number && u->num.Exact())
                return Num(u->num.Floor().AsDecimal(false));
            break;
        case Fn::Sin:
        case Fn::Tan:
        case Fn::Asin:
        case Fn::Atan:
        case Fn::Sinh:
        case Fn::Tanh:
        case Fn::Asinh:
        case Fn::Atanh:
            if (IsNum(u, 0))
                return Int(0);
            break;
        case Fn::Cos:
        case Fn::Cosh:
        case Fn::Sech:
            if (IsNum(u, 0))
                return Int(1);
            break;
        default:
            break;
        }
        return Call(fn, u);
    }

    // ---- Sums ----

    // Terms flattened, numbers times a sum multiplied out, like terms
    // collected, zeros dropped.
    std::vector<Product> CollectTerms(const std::vector<ExprPtr>& terms)
    {
        std::vector<Product> out;
        std::unordered_map<FactorList, std::size_t, FactorListHash, FactorListEqual> index;
        // Equal factor lists add their coefficients in the first term's place.
        auto add = [&](Product p) {
            const auto [it, inserted] = index.try_emplace(p.factors, out.size());
            if (inserted)
                out.push_back(std::move(p));
            else
                out[it->second].coef = out[it->second].coef + p.coef;
        };
        std::vector<std::pair<Number, ExprPtr>> stack;
        // Terms are pushed in reverse so they are popped in their order, which keeps the
        // first-seen order of collected terms.
        for (auto it = terms.rbegin(); it != terms.rend(); ++it)
            stack.emplace_back(Number::Integer(1), *it);
        while (!stack.empty()) {
            auto [scale, t] = std::move(stack.back());
            stack.pop_back();
            if (t->op == Op::Add) {
                for (auto it = t->args.rbegin(); it != t->args.rend(); ++it)
                    stack.emplace_back(scale, *it);
                continue;
            }
            Product p = Decompose(t);
            p.coef = p.coef * scale;
            // A coefficient times a sum is distributed, so 2*(x+1)+x collects to 3*x+2.
            if (p.factors.size() == 1 && p.factors.front().base->op == Op::Add && p.factors.front().exp.IsOne()) {
                const ExprPtr inner = p.factors.front().base;
                for (auto it = inner->args.rbegin(); it != inner->args.rend(); ++it)
                    stack.emplace_back(p.coef, *it);
                continue;
            }
            add(std::move(p));
        }
        std::vector<Product> nonzero;
        for (Product& p : out)
            if (!p.coef.IsZero())
                nonzero.push_back(std::move(p));
        return nonzero;
    }

    static ExprPtr CanonicalAdd(std::vector<Product> terms)
    {
        // Terms are ordered by their factors, and equal factor lists fall back to the coefficient.
        std::sort(terms.begin(), terms.end(), [](const Product& a, const Product& b) {
            const int c = CompareFactorLists(a.factors, b.factors);
            if (c != 0)
                return c < 0;
            return Number::Compare(a.coef, b.coef) < 0;
        });
        std::vector<ExprPtr> args;
        for (const Product& p : terms)
            args.push_back(Compose(p));
        return Add(std::move(args));
    }

    static std::size_t SizeOf(const FactorList& g, const std::vector<Product>& terms)
    {
        // A size estimate: each common base counts its tree size plus one for its power, and each
        // term its composed size.
        std::size_t size = 0;
        for (const Factor& f : g)
            size += f.base->size + 1;
        for (const Product& p : terms)
            size += Compose(p)->size;
        return size;
    }

    ExprPtr MakeSum(std::vector<ExprPtr> input)
    {
        std::vector<Product> terms = CollectTerms(input);
        if (terms.empty())
            return Int(0);
        if (terms.size() == 1)
            return Compose(terms.front());
        // Without full mode a sum is only collected and sorted, with no common factor or
        // expansion.
        if (!m_options.full)
            return CanonicalAdd(std::move(terms));

        // The factor common to all terms: every base to its least power, for
        // the denominators (a common denominator) and for sums and
        // exponentials with a positive least power.
        FactorList common;
        {
            std::vector<ExprPtr> bases;
            std::unordered_set<ExprPtr, ExprHash, ExprEqual> seen;
            for (const Product& p : terms)
                for (const Factor& f : p.factors)
                    if (seen.insert(f.base).second)
                        bases.push_back(f.base);
            for (const ExprPtr& base : bases) {
                // Constants stay in their terms (8-0.5/pi, not (16*pi-1)/(2*pi)).
                if (!base->hasX)
                    continue;
                // A base missing from a term counts with exponent 0, so only bases in every term,
                // or with negative powers, remain.
                Number m = ExponentIn(terms.front(), base);
                for (const Product& p : terms) {
                    const Number e = ExponentIn(p, base);
                    if (Number::Compare(e, m) < 0)
                        m = e;
                }
                // Negative least powers become a common denominator; for terms with x^(-1) and
                // x^(-2) the common factor is x^(-2).
                if (m.IsNegative()) {
                    common.push_back({base, m});
                } else if (m.Sign() > 0) {
                    // Positive least powers are taken whole only for extractable bases; for others
                    // only the fractional part is taken: x^(3/2) and x^(5/2) share x^(1/2).
                    if (Extractable(base))
                        common.push_back({base, m});
                    else if (!m.IsInteger() && m.Exact())
                        common.push_back({base, m - m.Floor()});
                }
            }
        }
        std::vector<Product> cofactors = terms;
        if (!common.empty()) {
            for (Product& p : cofactors) {
                FactorList left;
                for (const Factor& f : p.factors) {
                    Number e = f.exp;
                    for (const Factor& g : common)
                        if (Equal(g.base, f.base))
                            e = e - g.exp;
                    if (!e.IsZero())
                        left.push_back({f.base, e});
                }
                for (const Factor& g : common) {
                    const bool present = std::any_of(p.factors.begin(), p.factors.end(),
                                                     [&](const Factor& f) { return Equal(f.base, g.base); });
                    // A term without a common base takes its inverse: with a common x^(-2), a term
                    // 5 becomes 5*x^2.
                    if (!present)
                        left.push_back({g.base, -g.exp});
                }
                SortFactors(left);
                p.factors = std::move(left);
            }
        }

        // The cofactors as they stand, and multiplied out (a numerator is
        // written expanded when that is not longer, and only then can the
        // terms of its products meet and cancel).
        std::vector<Product> plain = cofactors;
        {
            std::vector<ExprPtr> asTrees;
            for (const Product& p : cofactors)
                asTrees.push_back(Normalize(p.coef, p.factors));
            // Normalizing and collecting again distributes coefficients over sums the cofactors
            // now hold.
            plain = CollectTerms(asTrees);
        }
        FactorList plainCommon = common;
        const bool expandable = std::any_of(cofactors.begin(), cofactors.end(), [](const Product& p) {
            return std::any_of(p.factors.begin(), p.factors.end(), [](const Factor& f) {
                return f.base->op == Op::Add && f.exp.Exact() && Number::Compare(f.exp, Number::Integer(1)) >= 0;
            });
        });
        std::vector<Product> chosen = std::move(plain);
        FactorList chosenCommon = plainCommon;
        // Two ways of multiplying out: everything, and only the sums that
        // hold powers of other sums (x*L*(x*L^2+1) becomes x^2*L^3+x*L with
        // L = ln(x)+1 kept whole). The shortest of the three forms wins, the
        // fully expanded one on a tie.
        const bool nested = std::any_of(cofactors.begin(), cofactors.end(), [](const Product& p) {
            return std::any_of(p.factors.begin(), p.factors.end(),
                               [](const Factor& f) { return ExpandableSum(f, true); });
        });
        for (const bool nestedOnly : {true, false}) {
            // Full expansion runs only when some cofactor holds a whole power of a sum or there is
            // a denominator that Cancel might divide out.
            if (nestedOnly ? !nested : !(expandable || HasCancellableDenominator(common)))
                continue;
            std::optional<Poly> expanded;
            {
                // The mode ends with this scope, before Cancel sets its own.
                const ExpansionMode mode(m_nestedOnly, nestedOnly);
                expanded = ExpandAll(cofactors);
                if (expanded)
                    expanded = Renormalized(std::move(*expanded));
            }
            if (!expanded)
                continue;
            FactorList expandedCommon = common;
            Cancel(*expanded, expandedCommon);
            std::vector<Product> asProducts;
            for (PolyTerm& t : *expanded)
                asProducts.push_back({t.coef, std::move(t.mono)});
            // A numerator that cancelled to nothing scores 0, so the sum becomes 0 below.
            const std::size_t size = asProducts.empty() ? 0 : SizeOf(expandedCommon, asProducts);
            const std::size_t best = SizeOf(chosenCommon, chosen);
            // A fully expanded form wins ties; a nested-only form must be strictly shorter.
            if (size < best || (size == best && !nestedOnly)) {
                chosen = std::move(asProducts);
                chosenCommon = std::move(expandedCommon);
            }
        }
        if (chosen.empty())
            return Int(0);
        // Quotients of polynomials are always one fraction; otherwise terms
        // over unrelated denominators stay apart when that is shorter:
        // (x-1)/|x-1|+(x+1)/|x+1|, not one fraction over |x-1|*|x+1|.
        const bool rational = std::all_of(terms.begin(), terms.end(),
                                          [](const Product& p) { return PlainInX(Compose(p)); });
        if (!rational && SizeOf({}, terms) < SizeOf(chosenCommon, chosen))
            return CanonicalAdd(std::move(terms));
        // A single cofactor is multiplied back with the common factor into one product.
        if (chosen.size() == 1) {
            FactorList all = chosenCommon;
            all.insert(all.end(), chosen.front().factors.begin(), chosen.front().factors.end());
            return Normalize(chosen.front().coef, std::move(all));
        }
        ExprPtr sum = CanonicalAdd(std::move(chosen));
        if (chosenCommon.empty())
            return sum;
        FactorList all = chosenCommon;
        // The sum becomes a factor beside the common factor, so Normalize can still apply the
        // power and content rules to it.
        all.push_back({sum, Number::Integer(1)});
        return Normalize(Number::Integer(1), std::move(all));
    }

    static bool HasCancellableDenominator(const FactorList& common)
    {
        return std::any_of(common.begin(), common.end(), [](const Factor& f) { return f.exp.IsNegative(); });
    }

    // ---- Expansion and division ----

    // Multiplying out can bring together what only a product's rules
    // simplify (|u|*|u| is u^2, e^x*e^x is e^(2*x)); those terms are
    // simplified again and collected.
    std::optional<Poly> Renormalized(Poly poly)
    {
        auto needs = [](const PolyTerm& t) {
            int exponentials = 0;
            for (const Factor& f : t.mono) {
                const ExprPtr& b = f.base;
                // |u|^2 and higher powers must become powers of u again.
                if (b->op == Op::Call && b->fn == Fn::Abs && Number::Compare(f.exp.Abs(), Number::Integer(2)) >= 0)
                    return true;
                const bool exponential = (b->op == Op::Pow && !IsNum(b->args[1])) || (b->op == Op::Call && b->fn == Fn::Exp);
                // An exponential with an exponent other than 1, or a second exponential in the
                // monomial, must be merged.
                if (exponential && (!f.exp.IsOne() || ++exponentials > 1))
                    return true;
            }
            return false;
        };
        if (std::none_of(poly.begin(), poly.end(), needs))
            return poly;
        std::vector<ExprPtr> terms;
        for (const PolyTerm& t : poly)
            terms.push_back(needs(t) ? Normalize(t.coef, t.mono) : Compose(t.coef, t.mono));
        PolyBuilder builder;
        for (const ExprPtr& t : terms) {
            std::optional<Poly> p = Expand(Decompose(t), 0);
            if (!p)
                return std::nullopt;
            for (PolyTerm& pt : *p)
                builder.Add(pt.mono, pt.coef);
        }
        return builder.Take();
    }

    std::optional<Poly> ExpandAll(const std::vector<Product>& terms)
    {
        PolyBuilder builder;
        for (const Product& p : terms) {
            std::optional<Poly> poly = Expand(p, 0);
            if (!poly)
                return std::nullopt;
            for (PolyTerm& t : *poly)
                builder.Add(t.mono, t.coef);
            // The limit is checked after each term, so a long expansion fails early.
            if (builder.Size() > m_options.maxTerms)
                return std::nullopt;
        }
        return builder.Take();
    }

    std::optional<Poly> Expand(const Product& p, int depth)
    {
        Tick();
        // Deep nesting or a failed run gives nothing, and the caller drops that expansion.
        if (depth > 64 || Failed())
            return std::nullopt;
        // The accumulator starts as the coefficient times the empty monomial.
        Poly acc{{{}, p.coef}};
        for (const Factor& f : p.factors) {
            if (!ExpandableSum(f, m_nestedOnly)) {
                std::optional<Poly> next = MultiplyByMonomial(acc, {f}, depth);
                if (!next)
                    return std::nullopt;
                acc = std::move(*next);
                continue;
            }
            const Number whole = f.exp.Floor();
            const Number rest = f.exp - whole;
            // (x+1)^(5/2) becomes (x+1)^2 multiplied out times the monomial (x+1)^(1/2); whole
            // powers above 64 are not multiplied out.
            if (whole.Numerator() > 64)
                return std::nullopt;
            std::optional<Poly> base = ExpandSum(f.base, depth + 1);
            if (!base)
                return std::nullopt;
            for (long long k = 0; k < whole.Numerator(); ++k) {
                std::optional<Poly> next = Multiply(acc, *base, depth);
                if (!next)
                    return std::nullopt;
                acc = std::move(*next);
            }
            if (!rest.IsZero()) {
                std::optional<Poly> next = MultiplyByMonomial(acc, {{f.base, rest}}, depth);
                if (!next)
                    return std::nullopt;
                acc = std::move(*next);
            }
        }
        return acc;
    }

    std::optional<Poly> ExpandSum(const ExprPtr& sum, int depth)
    {
        PolyBuilder builder;
        for (const ExprPtr& t : sum->args) {
            std::optional<Poly> poly = Expand(Decompose(t), depth);
            if (!poly)
                return std::nullopt;
            for (PolyTerm& pt : *poly)
                builder.Add(pt.mono, pt.coef);
            if (builder.Size() > m_options.maxTerms)
                return std::nullopt;
        }
        return builder.Take();
    }

    // Adds c*mono to a builder; a sum base whose halves met (a whole power
    // of a sum again) is multiplied out.
    bool AddTerm(PolyBuilder& builder, FactorList mono, const Number& c, int depth)
    {
        // x^(1/2)-style halves can meet: (x+1)^(1/2) times (x+1)^(1/2) gives (x+1)^1, which is
        // multiplied out one level deeper.
        const bool again = std::any_of(mono.begin(), mono.end(),
                                       [this](const Factor& f) { return ExpandableSum(f, m_nestedOnly); });
        if (!again) {
            builder.Add(mono, c);
            return builder.Size() <= m_options.maxTerms;
        }
        std::optional<Poly> poly = Expand(Product{c, std::move(mono)}, depth + 1);
        if (!poly)
            return false;
        for (PolyTerm& t : *poly)
            builder.Add(t.mono, t.coef);
        return builder.Size() <= m_options.maxTerms;
    }

    std::optional<Poly> MultiplyByMonomial(const Poly& p, const FactorList& mono, int depth)
    {
        PolyBuilder builder;
        for (const PolyTerm& t : p)
            if (!AddTerm(builder, MultiplyMonomials(t.mono, mono), t.coef, depth))
                return std::nullopt;
        return builder.Take();
    }

    std::optional<Poly> Multiply(const Poly& a, const Poly& b, int depth)
    {
        // The product size is checked against four times the term limit before any term is formed.
        if (a.size() * b.size() > m_options.maxTerms * 4)
            return std::nullopt;
        PolyBuilder builder;
        for (const PolyTerm& s : a)
            for (const PolyTerm& t : b)
                if (!AddTerm(builder, MultiplyMonomials(s.mono, t.mono), s.coef * t.coef, depth))
                    return std::nullopt;
        return builder.Take();
    }

    static std::size_t Leading(const Poly& p)
    {
        // The greatest monomial by CompareMonomials, the one division must match first.
        std::size_t best = 0;
        for (std::size_t k = 1; k < p.size(); ++k)
            if (CompareMonomials(p[k].mono, p[best].mono) > 0)
                best = k;
        return best;
    }

    // p / g when g divides p exactly (exact coefficients only). The
    // remainder is kept ordered by the monomial order, so that each step
    // finds its leading term at the end and touches only the terms of g.
    std::optional<Poly> Divide(const Poly& p, const Poly& g)
    {
        if (g.empty())
            return std::nullopt;
        auto exact = [](const Poly& q) {
            return std::all_of(q.begin(), q.end(), [](const PolyTerm& t) { return t.coef.Exact(); });
        };
        // Only exact coefficients are divided, so remainder terms reach zero exactly and are
        // removed.
        if (!exact(p) || !exact(g))
            return std::nullopt;
        struct MonomialLess {
            bool operator()(const FactorList& a, const FactorList& b) const { return CompareMonomials(a, b) < 0; }
        };
        std::map<FactorList, Number, MonomialLess> r;
        for (const PolyTerm& t : p)
            r[t.mono] = r[t.mono] + t.coef;
        const PolyTerm& lead = g[Leading(g)];
        PolyBuilder quotient;
        const std::size_t limit = 4 * m_options.maxTerms + 64;
        for (std::size_t step = 0;; ++step) {
            // The largest monomial sits at the end of the map; a zero left there by the last step
            // is erased here.
            while (!r.empty() && std::prev(r.end())->second.IsZero())
                r.erase(std::prev(r.end()));
            if (r.empty())
                break;
            if (step > limit || r.size() > 4 * m_options.maxTerms || Failed())
                return std::nullopt;
            Tick();
            const auto top = std::prev(r.end());
            FactorList q;
            std::size_t j = 0;
            // Both lists are sorted by base, so the divisor's bases are matched in one pass; a
            // missing base or a smaller exponent means g does not divide exactly.
            for (const Factor& f : top->first) {
                Number e = f.exp;
                if (j < lead.mono.size() && Equal(lead.mono[j].base, f.base)) {
                    e = e - lead.mono[j].exp;
                    ++j;
                    if (e.IsNegative())
                        return std::nullopt;
                }
                if (!e.IsZero())
                    q.push_back({f.base, e});
            }
            if (j != lead.mono.size())
                return std::nullopt;
            const Number c = top->second / lead.coef;
            quotient.Add(q, c);
            for (const PolyTerm& t : g) {
                FactorList m = MultiplyMonomials(q, t.mono);
                auto [it, inserted] = r.try_emplace(std::move(m), Number::Integer(0));
                it->second = it->second - c * t.coef;
                // Zeros inside the map are removed at once; the top is left for the erase at the
                // start of the next step.
                if (it->second.IsZero() && it != std::prev(r.end()))
                    r.erase(it);
            }
        }
        return quotient.Take();
    }

    // Cancels factors of the denominator (negative powers in `common`)
    // against the expanded numerator.
    void Cancel(Poly& numerator, FactorList& common)
    {
        // Divisors are multiplied out fully, whatever mode the caller used.
        const ExpansionMode mode(m_nestedOnly, false);
        for (Factor& g : common) {
            if (!g.exp.IsNegative() || numerator.empty())
                continue;
            if (g.base->op == Op::Add) {
                std::optional<Poly> divisor = ExpandSum(g.base, 0);
                // A sum that expands to a single monomial is not divided.
                if (!divisor || divisor->size() < 2)
                    continue;
                // Each exact division raises the denominator's exponent by one, up to 64 times,
                // while it stays negative.
                for (int k = 0; k < 64 && g.exp.IsNegative(); ++k) {
                    std::optional<Poly> q = Divide(numerator, *divisor);
                    if (!q)
                        break;
                    numerator = std::move(*q);
                    g.exp = g.exp + Number::Integer(1);
                }
                continue;
            }
            // A single base: the least power it has in the numerator's terms.
            std::optional<Number> least;
            for (const PolyTerm& t : numerator) {
                Number e = Number::Integer(0);
                for (const Factor& f : t.mono)
                    if (Equal(f.base, g.base))
                        e = f.exp;
                // A term without the base counts with exponent 0, so nothing is cancelled unless
                // every term holds it.
                if (!least || Number::Compare(e, *least) < 0)
                    least = e;
            }
            if (!least || least->Sign() <= 0)
                continue;
            // For the numerator x^3+x^2 over x^(-2), the least power is 2, so the numerator
            // becomes x+1 and the exponent reaches 0, dropping the factor.
            const Number d = Number::Compare(*least, -g.exp) < 0 ? *least : -g.exp;
            for (PolyTerm& t : numerator) {
                FactorList left;
                for (const Factor& f : t.mono) {
                    if (Equal(f.base, g.base)) {
                        const Number e = f.exp - d;
                        if (!e.IsZero())
                            left.push_back({f.base, e});
                    } else {
                        left.push_back(f);
                    }
                }
                t.mono = std::move(left);
            }
            g.exp = g.exp + d;
        }
        FactorList kept;
        for (Factor& g : common)
            if (!g.exp.IsZero())
                kept.push_back(std::move(g));
        common = std::move(kept);
    }

    // ---- Conditions ----

    void Require(CondKind kind, const ExprPtr& e) { AddNormalized(required, kind, e); }

    static void AddNormalized(ConditionSet& set, CondKind kind, const ExprPtr& e)
    {
        switch (kind) {
        case CondKind::NonZero: {
            if (e->op == Op::Num) {
                // A nonzero number needs no condition; zero is kept as a condition that cannot
                // hold.
                if (e->num.IsZero())
                    set.insert({kind, e});
                return;
            }
            Product p = Decompose(e);
            if (p.coef.IsZero()) {
                set.insert({kind, Int(0)});
                return;
            }
            for (const Factor& f : p.factors) {
                if (StaticNonZero(f.base))
                    continue;
                // |u| ≠ 0 is recorded as u ≠ 0.
                if (f.base->op == Op::Call && f.base->fn == Fn::Abs) {
                    AddNormalized(set, kind, f.base->args[0]);
                    continue;
                }
                ExprPtr base = f.base;
                if (base->op == Op::Add)
                    base = Primitive(base).second;
                set.insert({kind, base});
            }
            return;
        }
        case CondKind::NonNegative:
            if (!StaticNonNegative(e))
                set.insert({kind, e});
            return;
        case CondKind::Positive:
            if (!StaticPositive(e))
                set.insert({kind, e});
            return;
        case CondKind::Defined:
            set.insert({kind, e});
            return;
        }
    }

    // Every condition a canonical tree places on x.
    static void Collect(const ExprPtr& e, ConditionSet& set, std::unordered_set<const Expr*>& seen)
    {
        // Leaves hold no condition, and shared nodes are visited once.
        if (e->args.empty() || !seen.insert(e.get()).second)
            return;
        auto sink = [&](CondKind k, const ExprPtr& x) { AddNormalized(set, k, x); };
        if (e->op == Op::Pow)
            PowerConditions(e->args[0], e->args[1], sink);
        else if (e->op == Op::Call)
            CallConditions(e->fn, e->args[0], sink);
        for (const ExprPtr& a : e->args)
            Collect(a, set, seen);
    }

    static bool Has(const ConditionSet& set, CondKind kind, const ExprPtr& e) { return set.count({kind, e}) > 0; }

    static bool ImpliedNonZero(const ConditionSet& have, const ExprPtr& e)
    {
        ConditionSet parts;
        // Splits e like AddNormalized and requires each part to be known nonzero or positive.
        AddNormalized(parts, CondKind::NonZero, e);
        for (const Condition& c : parts)
            if (!Has(have, CondKind::NonZero, c.e) && !Has(have, CondKind::Positive, c.e))
                return false;
        return true;
    }

    static bool Implied(const ConditionSet& have, const Condition& c)
    {
        // A condition on a constant is decided by its value.
        if (!ContainsSymbol(c.e)) {
            double v = 0;
            // A constant that cannot be evaluated counts as not implied, so its guard stays.
            if (!ConstantValue(c.e, v))
                return false;
            switch (c.kind) {
            case CondKind::NonZero: return v != 0.0;
            case CondKind::NonNegative: return v >= 0.0;
            case CondKind::Positive: return v > 0.0;
            case CondKind::Defined: return true;
            }
        }
        switch (c.kind) {
        case CondKind::NonZero:
            return Has(have, CondKind::NonZero, c.e) || Has(have, CondKind::Positive, c.e);
        case CondKind::NonNegative:
            return Has(have, CondKind::NonNegative, c.e) || Has(have, CondKind::Positive, c.e);
        case CondKind::Positive:
            return Has(have, CondKind::Positive, c.e)
                   || ((Has(have, CondKind::NonNegative, c.e) || StaticNonNegative(c.e)) && ImpliedNonZero(have, c.e));
        case CondKind::Defined:
            if (Has(have, CondKind::Defined, c.e))
                return true;
            // A power is defined where its base is known positive.
            return c.e->op == Op::Pow && Has(have, CondKind::Positive, c.e->args[0]);
        }
        return false;
    }

    // The value of a tree without variables; false when it fails.
    static bool ConstantValue(const ExprPtr& e, double& value)
    {
        // The printed natural logarithm is "ln", the common one "log"; the
        // evaluator reads "log" as natural and "lg" as common.
        const CompileResult compiled = Compile(CommonToEvaluator(PrintExpression(e, PrintStyle::Literal)));
        if (!compiled.ok)
            return false;
        Outcome outcome = Outcome::Ok;
        // The tree has no symbol here, so all three variables are 0.
        value = compiled.program.Run(0, 0, 0, outcome);
        return outcome == Outcome::Ok && std::isfinite(value);
    }

    static std::string CommonToEvaluator(const std::string& text)
    {
        // "log(" is renamed before "ln(" becomes "log(", or the new "log(" would turn into "lg("
        // as well.
        std::string s = ReplaceAll(text, "log(", "lg(");
        s = ReplaceAll(s, "ln(", "log(");
        s = ReplaceAll(s, "sqrt(", "sqr(");
        // Bars become abs calls: a bar opens after an operator, a "(" or at
        // the start, and closes otherwise.
        std::string out;
        for (char c : s) {
            if (c == '|') {
                const char p = out.empty() ? '\0' : out.back();
                // "2*|x-1|" becomes "2*abs(x-1)": the first bar follows "*" and opens, the second
                // follows "1" and closes.
                const bool opens = p == '\0' || p == '(' || p == '+' || p == '-' || p == '*' || p == '/' || p == '^';
                out += opens ? "abs(" : ")";
            } else {
                out += c;
            }
        }
        return ReplaceAll(out, "pi", "(3.14159265358979)");
    }

    static bool ContainsSymbol(const ExprPtr& e)
    {
        if (e->op == Op::X || e->op == Op::Y || e->op == Op::T)
            return true;
        return std::any_of(e->args.begin(), e->args.end(), ContainsSymbol);
    }

    // The conditions of `required` that the result does not imply, written
    // back as factors: g/g for g ≠ 0, sqrt(u)^0 for u ≥ 0, ln(u)^0 for
    // u > 0, f(u)^0 for a function defined only on part of the line.
    ExprPtr Guard(const ExprPtr& result)
    {
        ConditionSet have;
        std::unordered_set<const Expr*> seen;
        // The conditions the result still places on x, from its own powers and calls.
        Collect(result, have, seen);
        std::vector<Condition> missing;
        for (const Condition& c : required)
            if (!Implied(have, c))
                missing.push_back(c);
        if (missing.empty())
            return result;
        // u ≠ 0 and u ≥ 0 together are u > 0, guarded by one root:
        // sqrt(x)^2 has the derivative sqrt(x)/sqrt(x).
        ConditionSet missingSet(missing.begin(), missing.end());
        for (Condition& c : missing)
            if (c.kind == CondKind::NonNegative && Has(missingSet, CondKind::NonZero, c.e))
                c.kind = CondKind::Positive;
        auto order = [](CondKind k) {
            // Positive guards come first, so the nonzero and nonnegative conditions they imply are
            // skipped below.
            switch (k) {
            case CondKind::Positive: return 0;
            case CondKind::NonZero: return 1;
            case CondKind::NonNegative: return 2;
            case CondKind::Defined: return 3;
            }
            return 4;
        };
        std::sort(missing.begin(), missing.end(), [&](const Condition& a, const Condition& b) {
            if (a.kind != b.kind)
                return order(a.kind) < order(b.kind);
            return Compare(*a.e, *b.e) < 0;
        });
        // A result of 0 keeps its numerator 0, so only the denominators and ^0 factors carry the
        // conditions.
        const bool zero = IsNum(result, 0);
        // The numerator's guards join its factors (2*x^2/x, not 2*x*x/x);
        // the denominator's stay apart, or they would cancel again.
        std::vector<ExprPtr> above{zero ? Int(0) : result};
        std::vector<ExprPtr> factors;
        // A condition implied by one already guarded needs no guard of its own.
        ConditionSet guarded;
        auto quotient = [&](const ExprPtr& g) {
            if (!zero)
                above.push_back(g);
            // Raw Pow and Mul are used, so the guards are not simplified away: x/x gives 1 and is
            // written x*x^(-1).
            factors.push_back(Pow(g, Int(-1)));
        };
        for (const Condition& c : missing) {
            // x > 0 already guarded makes x ≠ 0 implied, so it is not written again.
            if (Implied(guarded, c))
                continue;
            switch (c.kind) {
            case CondKind::NonZero:
                quotient(c.e);
                break;
            case CondKind::Positive:
                quotient(Call(Fn::Sqrt, c.e));
                break;
            case CondKind::NonNegative:
                factors.push_back(Pow(Call(Fn::Sqrt, c.e), Int(0)));
                break;
            case CondKind::Defined:
                factors.push_back(Pow(c.e, Int(0)));
                break;
            }
            guarded.insert(c);
        }
        // The numerator is formed with MakeProduct so its guards join its factors; the result is
        // built with raw Mul.
        factors.insert(factors.begin(), above.size() == 1 ? above.front() : MakeProduct(above));
        return Mul(std::move(factors));
    }

    // ---- Presentation ----

    // A fraction whose numerator has terms that the denominator divides is
    // written as those quotients plus the fraction of the rest:
    // (cos(x)*(x+1)^2-1)/(x+1)^2 is cos(x)-1/(x+1)^2, and a factor in front
    // stays in front: cos(x)^x*(cos(x)*ln(cos(x))-x*sin(x))/cos(x) is
    // cos(x)^x*(ln(cos(x))-x*sin(x)/cos(x)). Quotients of polynomials stay
    // one fraction.
    ExprPtr Present(const ExprPtr& e)
    {
        if (e->op != Op::Mul)
            return e;
        Product p = Decompose(e);
        std::size_t sumAt = p.factors.size();
        bool below = false;
        for (std::size_t k = 0; k < p.factors.size(); ++k) {
            const Factor& f = p.factors[k];
            // Only a product with exactly one sum at power 1 and some negative power, and not
            // plain in x, is split.
            if (f.base->op == Op::Add && f.exp.IsOne()) {
                if (sumAt != p.factors.size())
                    return e;
                sumAt = k;
            }
            below = below || f.exp.IsNegative();
        }
        if (sumAt == p.factors.size() || !below || PlainInX(e))
            return e;
        const ExprPtr sum = p.factors[sumAt].base;
        std::vector<ExprPtr> denominator;
        std::vector<ExprPtr> front;
        for (std::size_t k = 0; k < p.factors.size(); ++k) {
            if (k == sumAt)
                continue;
            ExprPtr f = Compose(Number::Integer(1), {p.factors[k]});
            (p.factors[k].exp.IsNegative() ? denominator : front).push_back(std::move(f));
        }
        // The coefficient goes inside when nothing else stands in front.
        const ExprPtr scale = Num(front.empty() ? p.coef : Number::Integer(1));
        std::vector<ExprPtr> whole;
        std::vector<Product> rest;
        for (const ExprPtr& t : sum->args) {
            std::vector<ExprPtr> parts{scale, t};
            parts.insert(parts.end(), denominator.begin(), denominator.end());
            const ExprPtr q = MakeProduct(parts);
            const Product qp = Decompose(q);
            // A term counts as divided when no negative power remains after it is multiplied by
            // the denominators.
            const bool divided = std::none_of(qp.factors.begin(), qp.factors.end(),
                                              [](const Factor& f) { return f.exp.IsNegative(); });
            if (divided)
                whole.push_back(q);
            else
                rest.push_back(Decompose(t));
        }
        // The split is made only when both divided and undivided terms exist.
        if (whole.empty() || rest.empty())
            return e;
        std::vector<ExprPtr> parts{scale, rest.size() == 1 ? Compose(rest.front()) : CanonicalAdd(rest)};
        parts.insert(parts.end(), denominator.begin(), denominator.end());
        whole.push_back(MakeProduct(parts));
        ExprPtr split = Add(std::move(whole));
        if (front.empty())
            return split;
        front.insert(front.begin(), Num(p.coef));
        front.push_back(split);
        return Mul(std::move(front));
    }

    static bool PlainInX(const ExprPtr& e)
    {
        // True for trees built from numbers, x, e and pi with whole numeric powers; Present and
        // MakeSum keep such quotients as one fraction.
        switch (e->op) {
        case Op::Num:
        case Op::X:
        case Op::E:
        case Op::Pi:
            return true;
        case Op::Pow:
            return IsNum(e->args[1]) && e->args[1]->num.IsInteger() && PlainInX(e->args[0]);
        case Op::Mul:
        case Op::Add:
            return std::all_of(e->args.begin(), e->args.end(), PlainInX);
        default:
            return false;
        }
    }

private:
    void Tick()
    {
        // keepGoing is asked once every 256 ticks.
        if ((++m_ticks & 255) == 0 && m_options.keepGoing && !m_options.keepGoing())
            Fail(SimplifyStatus::Stopped);
    }

    void Fail(SimplifyStatus why)
    {
        if (status == SimplifyStatus::Ok)
            status = why;
    }

    // Held by reference, so the options must outlive the simplifier; Simplify keeps them for the
    // whole call.
    const SimplifyOptions& m_options;
    std::unordered_map<const Expr*, ExprPtr> m_cache;
    std::vector<ExprPtr> m_keepAlive;
    unsigned long m_ticks = 0;
    // Read by Expand and AddTerm through ExpandableSum.
    bool m_nestedOnly = false; ///< expansion multiplies out only sums that hold sums
};

} // namespace

SimplifyResult Simplify(const ExprPtr& tree, const SimplifyOptions& options)
{
    Simplifier simplifier(options);
    ExprPtr result = simplifier.Canon(tree);
    // Present and Guard run only in full mode and only after Canon succeeded.
    if (options.full && !simplifier.Failed())
        result = simplifier.Guard(simplifier.Present(result));
    SimplifyResult out;
    out.status = simplifier.status;
    // On failure the returned tree stays empty and only the status tells why.
    if (!simplifier.Failed())
        out.tree = std::move(result);
    return out;
}

} // namespace kurvex::tree
