/*
 * Writes an expression tree as formula text. Print passes a sum to Sum and any other node to Term,
 * which hands the factors to Product. Product splits them into a numeric coefficient, numerator
 * factors, and denominator factors (powers with a negative numeric exponent, written with the
 * exponent made positive), and joins them as a fraction. Each term's sign travels out through the
 * negative flag, so Sum chooses between "+" and "-". In the textbook style, Order sorts terms by
 * falling power of x, FactorRank sorts factors, a whole coefficient is multiplied into a lone sum
 * in the numerator, and half powers become sqrt. The other style keeps tree order. Factor, Base,
 * Exponent and Atom decide where brackets go.
 */
#include "engine/calculus/ExpressionPrinter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kurvex::tree {

namespace {

// These print as one token or a call, so they never need brackets as a factor or a base.
bool IsAtom(const ExprPtr& e)
{
    switch (e->op) {
    case Op::X:
    case Op::Y:
    case Op::T:
    case Op::E:
    case Op::Pi:
    case Op::Call:
        return true;
    default:
        return false;
    }
}

bool IsHalf(const Number& n)
{
    // True for exact values whose denominator is 2, such as 1/2 or 3/2.
    return n.Exact() && n.Denominator() == 2;
}

// A sum of terms in x alone (a polynomial or a quotient of them).
bool IsPlainInX(const ExprPtr& e)
{
    // y, t and function calls are excluded, so x*ln(x) is not plain.
    switch (e->op) {
    case Op::Num:
    case Op::X:
    case Op::E:
    case Op::Pi:
        return true;
    case Op::Pow:
        // A plain base to any integer power counts, negative ones too: (x+1)^-2 qualifies.
        return IsNum(e->args[1]) && e->args[1]->num.IsInteger() && IsPlainInX(e->args[0]);
    case Op::Mul:
    case Op::Add:
        return std::all_of(e->args.begin(), e->args.end(), IsPlainInX);
    default:
        return false;
    }
}

// Degree of a term that is a monomial in x with constant factors; -1 when
// the term is anything else.
int PolynomialDegree(const ExprPtr& t)
{
    auto factorDegree = [](const ExprPtr& f) -> int {
        switch (f->op) {
        case Op::Num:
        case Op::E:
        case Op::Pi:
            return 0;
        case Op::X:
            return 1;
        case Op::Pow:
            // The cap keeps the exponent within int before the cast; negative powers give -1.
            if (f->args[0]->op == Op::X && IsNum(f->args[1]) && f->args[1]->num.IsInteger()
                && !f->args[1]->num.IsNegative() && f->args[1]->num.Numerator() < 100000)
                return static_cast<int>(f->args[1]->num.Numerator());
            // e^2 or pi^k is a constant factor of degree 0.
            if ((f->args[0]->op == Op::E || f->args[0]->op == Op::Pi) && IsNum(f->args[1]))
                return 0;
            return -1;
        default:
            return -1;
        }
    };
    // A non-product term is a single factor: x^3 gives 3 and 5 gives 0.
    if (t->op != Op::Mul)
        return factorDegree(t);
    // Factor degrees add up: 3*x*x^2 gives 3, and any factor that is not a monomial part makes the
    // whole term -1.
    int degree = 0;
    for (const ExprPtr& f : t->args) {
        const int d = factorDegree(f);
        if (d < 0)
            return -1;
        degree += d;
    }
    return degree;
}

// Where a factor stands in a textbook product: constants, x, polynomials,
// functions, roots, exponentials, sums that hold functions, then constant
// function values.
int FactorRank(const ExprPtr& f)
{
    // Constant functions such as ln(2) go last: 2^x*ln(2), x*ln(10).
    const ExprPtr& inner = f->op == Op::Pow && IsNum(f->args[1]) ? f->args[0] : f;
    // A constant call ranks last, and so does such a call to a numeric power like ln(2)^2, because
    // inner looks through that power.
    if (!inner->hasX && inner->op == Op::Call)
        return 7;
    ExprPtr base = f;
    if (f->op == Op::Pow && IsNum(f->args[1])) {
        // A non-integer numeric exponent ranks as a root: x^(1/2) sits with sqrt(x).
        if (!f->args[1]->num.IsInteger())
            return 4;
        // An integer power ranks by its base: x^3 ranks 1, (x+1)^2 ranks 2.
        base = f->args[0];
    }
    switch (base->op) {
    case Op::Num:
    case Op::Pi:
    case Op::E:
    case Op::Y:
    case Op::T:
        return 0;
    case Op::X:
        return 1;
    case Op::Add:
        return IsPlainInX(base) ? 2 : 6;
    case Op::Call:
        // Calls in x rank 3, sqrt 4 and exp 5, so 3*x*ln(x) comes out in that order.
        return base->fn == Fn::Exp ? 5 : (base->fn == Fn::Sqrt ? 4 : 3);
    case Op::Pow:
        // Reached when the exponent is not a number, as in 2^x or e^x, which rank with
        // exponentials.
        return 5;
    default:
        return 6;
    }
}

// A term times a number, the number folded into its coefficient.
ExprPtr Scaled(const ExprPtr& t, const Number& k)
{
    if (t->op == Op::Num)
        return Num(t->num * k);
    // Only a number at the front counts as the coefficient; a coefficient that becomes 1 is
    // dropped, so Scaled(-1*x, -1) gives x.
    if (t->op == Op::Mul && IsNum(t->args.front())) {
        std::vector<ExprPtr> factors = t->args;
        const Number c = factors.front()->num * k;
        if (c.IsOne())
            factors.erase(factors.begin());
        else
            factors.front() = Num(c);
        return Mul(std::move(factors));
    }
    // A term without a front number gets k prepended, unless k is 1.
    if (k.IsOne())
        return t;
    return Mul({Num(k), t});
}

class Printer {
public:
    explicit Printer(PrintStyle style) : m_textbook(style == PrintStyle::Textbook) {}

    std::string Print(const ExprPtr& e)
    {
        if (e->op == Op::Add)
            return Sum(e);
        bool negative = false;
        std::string body = Term(e, negative);
        // A lone term gets its sign back as a leading "-".
        return negative ? "-" + body : body;
    }

private:
    std::string Sum(const ExprPtr& e)
    {
        // Works on a copy so the ordering never touches the shared node.
        std::vector<ExprPtr> terms = e->args;
        if (m_textbook)
            Order(terms);
        std::string out;
        for (const ExprPtr& t : terms) {
            bool negative = false;
            std::string body = Term(t, negative);
            // The first term gets a sign only when negative; each later one is joined by "-" or
            // "+" according to its own sign.
            if (negative)
                out += '-';
            else if (!out.empty())
                out += '+';
            out += body;
        }
        return out;
    }

    // Terms by falling powers of x (a power of x in front of a function
    // counts: 2*x*ln(x)+x, x*cos(x)+sin(x)), a term with a function before
    // a plain one of the same power, numbers last. A negative first term
    // gives its place to the first positive one (cos(x)-1, not -1+cos(x)),
    // except in a polynomial of three terms or more, which keeps its powers
    // in order (-x^2+2*x+3).
    void Order(std::vector<ExprPtr>& terms) const
    {
        struct Key {
            int degree;
            bool plain;
            ExprPtr term;
        };
        std::vector<Key> keyed;
        for (const ExprPtr& t : terms)
            keyed.push_back({XDegree(t), PolynomialDegree(t) >= 0, t});
        // A stable sort keeps tree order among equal keys; higher powers go first, and at equal
        // power a term with a function goes before a plain one.
        std::stable_sort(keyed.begin(), keyed.end(), [](const Key& a, const Key& b) {
            if (a.degree != b.degree)
                return a.degree > b.degree;
            return !a.plain && b.plain;
        });
        for (std::size_t k = 0; k < terms.size(); ++k)
            terms[k] = keyed[k].term;
        const bool allPolynomial = std::all_of(keyed.begin(), keyed.end(), [](const Key& k) { return k.plain; });
        // Nothing moves when the first term is not negative, or when every term is a monomial and
        // there are more than two.
        if (!IsNegativeTerm(terms.front()) || (allPolynomial && terms.size() > 2))
            return;
        for (std::size_t k = 1; k < terms.size(); ++k) {
            if (!IsNegativeTerm(terms[k])) {
                // Moves the first non-negative term to the front and keeps the rest in order: [-1,
                // cos(x)] becomes [cos(x), -1], printed cos(x)-1. If every term is negative,
                // nothing moves.
                std::rotate(terms.begin(), terms.begin() + static_cast<std::ptrdiff_t>(k),
                            terms.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                return;
            }
        }
    }

    // The power of x standing as a factor of a term (its numerator).
    static int XDegree(const ExprPtr& t)
    {
        // Unlike PolynomialDegree, other factors are ignored, so x*ln(x) counts as degree 1.
        int degree = 0;
        const std::vector<ExprPtr> single{t};
        const std::vector<ExprPtr>& factors = t->op == Op::Mul ? t->args : single;
        for (const ExprPtr& f : factors) {
            if (f->op == Op::X)
                degree += 1;
            else if (f->op == Op::Pow && f->args[0]->op == Op::X && IsNum(f->args[1]) && f->args[1]->num.IsInteger()
                     && !f->args[1]->num.IsNegative() && f->args[1]->num.Numerator() < 100000)
                degree += static_cast<int>(f->args[1]->num.Numerator());
        }
        return degree;
    }

    static bool IsNegativeTerm(const ExprPtr& t)
    {
        if (t->op == Op::Num)
            return t->num.IsNegative();
        if (t->op != Op::Mul)
            return false;
        // The sign is that of the product of all numeric factors; a non-product, non-number term
        // counts as positive.
        Number c = Number::Integer(1);
        for (const ExprPtr& f : t->args)
            if (f->op == Op::Num)
                c = c * f->num;
        return c.IsNegative();
    }

    // A term without its sign: `negative` says whether it is subtracted.
    std::string Term(const ExprPtr& t, bool& negative)
    {
        if (t->op == Op::Num) {
            negative = t->num.IsNegative();
            // The absolute value is printed and the sign goes out through the flag.
            return t->num.Abs().Text();
        }
        if (t->op == Op::Mul)
            return Product(t->args, negative);
        negative = false;
        // A single factor still goes through Product, so x^-1 prints as 1/x.
        return Product({t}, negative);
    }

    std::string Product(const std::vector<ExprPtr>& factors, bool& negative)
    {
        Number c = Number::Integer(1);
        std::vector<ExprPtr> numerator;
        std::vector<std::pair<ExprPtr, Number>> denominator;
        for (const ExprPtr& f : factors) {
            if (f->op == Op::Num) {
                c = c * f->num;
            } else if (f->op == Op::Pow && IsNum(f->args[1]) && f->args[1]->num.IsNegative()) {
                // Stored with the exponent made positive, so x^-2 is written x^2 below the line.
                denominator.emplace_back(f->args[0], -f->args[1]->num);
            } else {
                numerator.push_back(f);
            }
        }
        if (m_textbook) {
            std::stable_sort(numerator.begin(), numerator.end(),
                             [](const ExprPtr& a, const ExprPtr& b) { return FactorRank(a) < FactorRank(b); });
            // A root ranks as a root whatever its radicand: |x|*sqrt(x^2-1).
            auto rank = [](const std::pair<ExprPtr, Number>& f) { return f.second.IsInteger() ? FactorRank(f.first) : 4; };
            std::stable_sort(denominator.begin(), denominator.end(),
                             [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
            // A fraction's numerator is written expanded: -2*(x^2-2*x)/(x-1)^2
            // is (4*x-2*x^2)/(x-1)^2; so is -(x-1)*e^(-x) as (1-x)*e^(-x).
            const bool onlySum = numerator.size() == 1 && numerator.front()->op == Op::Add;
            const bool fraction = !denominator.empty() && onlySum;
            // Applies when the exact, non-decimal coefficient is -1, or when the numerator is a
            // lone sum over a denominator and the coefficient is not 1.
            const bool whole = c.Exact() && !c.Decimal() && (c.IsMinusOne() || (fraction && !c.IsOne()));
            if (whole) {
                const auto sums = std::count_if(numerator.begin(), numerator.end(),
                                                 [](const ExprPtr& f) { return f->op == Op::Add; });
                // Only with exactly one sum on top; the whole numerator of the coefficient is
                // multiplied into it and only the rest stays in front. For -2*(x^2-2*x)/(x-1)^2: k
                // is -2, the terms become -2*x^2 and 4*x, c becomes 1, and Order moves 4*x first,
                // giving (4*x-2*x^2)/(x-1)^2.
                if (sums == 1) {
                    for (ExprPtr& f : numerator) {
                        if (f->op != Op::Add)
                            continue;
                        // The sign stays in front when no term would be positive.
                        Number k = Number::Integer(c.Numerator());
                        std::vector<ExprPtr> terms;
                        for (const ExprPtr& t : f->args)
                            terms.push_back(Scaled(t, k));
                        // For -(x+1), scaling by -1 gives -x and -1, both negative, so the terms
                        // are rebuilt with k = 1 and c stays -1, printing -(x+1).
                        if (std::all_of(terms.begin(), terms.end(), IsNegativeTerm)) {
                            k = k.Abs();
                            terms.clear();
                            for (const ExprPtr& t : f->args)
                                terms.push_back(Scaled(t, k));
                        }
                        f = Add(std::move(terms));
                        c = c / k;
                    }
                }
            }
        }
        negative = c.IsNegative();
        c = c.Abs();
        std::vector<std::string> top;
        std::vector<std::string> bottom;
        // An exact fraction splits over the line: 3/2*x gives 3*x/2, and 1/2*x gives x/2 because a
        // 1 on top is dropped when other factors are there.
        if (c.Exact() && !c.Decimal() && c.Denominator() != 1) {
            if (c.Numerator() != 1 || numerator.empty())
                top.push_back(std::to_string(c.Numerator()));
            bottom.push_back(std::to_string(c.Denominator()));
        } else if (!c.IsOne() || numerator.empty()) {
            top.push_back(c.Text());
        }
        for (const ExprPtr& f : numerator)
            top.push_back(Factor(f));
        for (const auto& [base, exponent] : denominator)
            bottom.push_back(PowerText(base, exponent));
        std::string out = Join(top);
        if (bottom.empty())
            return out;
        std::string below = Join(bottom);
        // The denominator is bracketed when it joins several factors or has "*" or "/" outside
        // brackets, giving 1/(2*x) rather than 1/2*x.
        if (bottom.size() > 1 || HasTopLevelProduct(below))
            below = "(" + below + ")";
        return out + "/" + below;
    }

    static std::string Join(const std::vector<std::string>& parts)
    {
        std::string out;
        for (const std::string& p : parts) {
            if (!out.empty())
                out += '*';
            out += p;
        }
        return out;
    }

    static bool HasTopLevelProduct(const std::string& text)
    {
        // Only characters outside brackets count; the depth tracks nesting.
        int depth = 0;
        for (char c : text) {
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            else if (depth == 0 && (c == '*' || c == '/'))
                return true;
        }
        return false;
    }

    // One factor of a product.
    std::string Factor(const ExprPtr& f)
    {
        switch (f->op) {
        case Op::Add:
        case Op::Mul:
            // Sums and products as factors are always bracketed.
            return "(" + Print(f) + ")";
        case Op::Num:
            // A negative number or an exact fraction is bracketed so that its sign or slash does
            // not merge with the product around it.
            return f->num.IsNegative() || (f->num.Exact() && !f->num.Decimal() && f->num.Denominator() != 1)
                       ? "(" + f->num.Text() + ")"
                       : f->num.Text();
        case Op::Pow:
            // A numeric exponent goes through PowerText, which may turn it into a root; any other
            // exponent is written base^exponent.
            if (IsNum(f->args[1]))
                return PowerText(f->args[0], f->args[1]->num);
            return Base(f->args[0]) + "^" + Exponent(f->args[1]);
        default:
            return Atom(f);
        }
    }

    // base^n for a number n > 0 (or a guard's 0); halves as roots in a textbook.
    std::string PowerText(const ExprPtr& base, const Number& n)
    {
        if (n.IsOne())
            return Factor(base);
        // In textbook style a half power becomes a root times the whole part: 3/2 gives x*sqrt(x)
        // and 1/2 gives sqrt(x). A denominator entry from x^(-1/2) prints as 1/sqrt(x).
        if (m_textbook && IsHalf(n) && !n.IsNegative()) {
            const Number whole = n.Floor();
            std::string root = "sqrt(" + Print(base) + ")";
            if (whole.IsZero())
                return root;
            return PowerText(base, whole) + "*" + root;
        }
        return Base(base) + "^" + NumberExponent(n);
    }

    std::string Base(const ExprPtr& b)
    {
        if (IsAtom(b))
            return Atom(b);
        // A non-negative integer, decimal or inexact number stands bare as a base; anything else
        // is bracketed: (-2)^x, (x+1)^2.
        if (b->op == Op::Num && !b->num.IsNegative() && (b->num.IsInteger() || b->num.Decimal() || !b->num.Exact()))
            return b->num.Text();
        return "(" + Print(b) + ")";
    }

    static std::string NumberExponent(const Number& n)
    {
        // Negative exponents and exact fractions get brackets, so x^(-2) is never x^-2.
        if (!n.IsNegative() && (n.IsInteger() || n.Decimal() || !n.Exact()))
            return n.Text();
        return "(" + n.Text() + ")";
    }

    // A variable or a constant stands bare after "^" (e^x, 2^pi); anything
    // longer, a function call too, is bracketed (e^(ln(x)), x^(sin(x))).
    std::string Exponent(const ExprPtr& y)
    {
        if (y->op == Op::Num)
            return NumberExponent(y->num);
        if (IsAtom(y) && y->op != Op::Call)
            return Atom(y);
        return "(" + Print(y) + ")";
    }

    std::string Atom(const ExprPtr& a)
    {
        switch (a->op) {
        case Op::X: return "x";
        case Op::Y: return "y";
        case Op::T: return "t";
        case Op::E: return "e";
        case Op::Pi: return "pi";
        case Op::Call:
            // abs is written with bars: |x|.
            if (a->fn == Fn::Abs)
                return "|" + Print(a->args[0]) + "|";
            return std::string(FunctionName(a->fn)) + "(" + Print(a->args[0]) + ")";
        default:
            return "(" + Print(a) + ")";
        }
    }

    bool m_textbook;
};

} // namespace

std::string PrintExpression(const ExprPtr& e, PrintStyle style)
{
    // A fresh printer per call; its only state is the style.
    return Printer(style).Print(e);
}

} // namespace kurvex::tree
