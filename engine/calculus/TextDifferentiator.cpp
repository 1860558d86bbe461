// The textual differentiator: the rules applied to the text itself, pieces
// split at top-level operators and glued back together. Kept beside the
// tree-based differentiation as the reference the benchmark compares with,
// and as the core that DifferentiateExpression exposes.

#include "engine/calculus/Differentiate.h"

#include "engine/formula/Compiler.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"

#include <cmath>
#include <vector>

namespace kurvex {

namespace {

// "Contains x" is a plain character test on purpose: "exp" counts too, which
// only means that a constant such as exp(2) is kept as text instead of being
// folded into a number.
bool ContainsX(std::string_view text)
{
    return text.find('x') != std::string_view::npos;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string Cat(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (auto part : parts)
        size += part.size();
    std::string out;
    out.reserve(size);
    for (auto part : parts)
        out.append(part);
    return out;
}

// The value of a constant piece of a derivative. The pieces are in translated
// notation, where "log(" is already the natural logarithm, so they are compiled
// directly rather than translated a second time (a second translation would
// read "log(" as the common logarithm). The rule texts write "ln(", which
// means the same. False when the piece does not compile or fails to evaluate:
// the caller then keeps it as text, so that the derivative fails where the
// function does instead of silently becoming a wrong number.
bool ConstantValue(std::string_view piece, double& value)
{
    std::string text = ReplaceAll(std::string(piece), "ln(", "log(");
    text = FoldSigns(text);
    const CompileResult compiled = Compile(text);
    if (!compiled.ok)
        return false;
    Outcome outcome = Outcome::Ok;
    value = compiled.program.Run(0.0, 0.0, 0.0, outcome);
    return outcome == Outcome::Ok && std::isfinite(value);
}

// True when the text reads as the number 0 (blanks allowed).
bool ReadsAsZero(std::string_view text)
{
    double value = 0;
    return ReadDecimal(text, value) && value == 0.0;
}

// A number ≥ 0 written without a sign: digits and points, blanks around.
bool IsNonNegativeNumber(std::string_view text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const char lead = text[first];
    if (!(lead >= '0' && lead <= '9') && lead != '.')
        return false;
    double value = 0;
    return ReadDecimal(text, value) && value >= 0.0;
}

// The group test shared by WrapOperand and WrapSum: the text is one bracketed
// group, possibly behind a function name ("(x+1)", "sin(x+1)").
bool IsOneGroup(std::string_view text)
{
    const std::size_t length = text.size();
    std::size_t g = 0; // 0-based position of the opening bracket
    for (std::size_t k = 2; k <= 5; ++k)
        if (length >= k + 2 && IsFunctionName(text.substr(0, k)))
            g = k;
    if (length < 2 || text[g] != '(' || text.back() != ')')
        return false;
    int depth = 0;
    for (std::size_t p = g + 1; p + 1 < length; ++p) {
        if (text[p] == '(')
            ++depth;
        else if (text[p] == ')' && --depth < 0)
            return false;
    }
    return true;
}

struct DepthGuard {
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    int& m_depth;
};

// One differentiation. Sums, products and power chains are walked in loops
// rather than by recursion on the remainder, so the recursion depth follows
// the bracket nesting only and a long flat sum cannot exhaust the stack.
class Differentiator {
public:
    Differentiator(const DerivativeProgress* progress, int order) : m_progress(progress), m_order(order) {}

    std::string D(std::string_view s, bool inner);

    DerivativeStatus status = DerivativeStatus::Ok;

private:
    std::string Sum(std::string_view s);
    std::string Product(std::string_view s);
    std::string Power(std::string_view s);
    std::string Call(std::string_view s, std::size_t nameLength);
    std::string Finish(std::string r);
    std::string Bounded(std::string r);

    // Too complex and cancelled end the whole differentiation; an
    // unrecognized piece only marks the result.
    bool Stopped() const
    {
        return status == DerivativeStatus::TooComplex || status == DerivativeStatus::Cancelled;
    }
    void Fail(DerivativeStatus why)
    {
        if (status == DerivativeStatus::Ok || why != DerivativeStatus::Unrecognized)
            status = why;
    }

    const DerivativeProgress* m_progress;
    int m_order;
    int m_depth = 0;
    long m_calls = 0;
};

std::string Differentiator::Bounded(std::string r)
{
    if (r.size() > MaxDerivativeLength) {
        Fail(DerivativeStatus::TooComplex);
        return {};
    }
    return r;
}

// Finish of the sum, difference, product and quotient rules: an empty result
// is "0", and a result without x is written as its value.
std::string Differentiator::Finish(std::string r)
{
    if (r.empty())
        return "0";
    if (!ContainsX(r)) {
        double value = 0;
        if (ConstantValue(r, value))
            return FormulaNumber(value);
    }
    return Bounded(std::move(r));
}

std::string Differentiator::D(std::string_view s, bool inner)
{
    if (Stopped())
        return {};
    if (s == "x")
        return "1";
    if (!ContainsX(s))
        return "0";
    if (m_depth >= MaxDerivativeDepth) {
        Fail(DerivativeStatus::TooComplex);
        return {};
    }
    if ((++m_calls & 1023) == 0 && m_progress && *m_progress && !(*m_progress)(m_order)) {
        Fail(DerivativeStatus::Cancelled);
        return {};
    }
    DepthGuard guard(m_depth);

    bool sum = false, product = false, power = false;
    int depth = 0;
    for (char ch : s) {
        if (ch == '(')
            ++depth;
        else if (ch == ')')
            --depth;
        else if (depth == 0) {
            sum = sum || ch == '+' || ch == '-';
            product = product || ch == '*' || ch == '/';
            power = power || ch == '^';
        }
    }
    if (sum)
        return Sum(s);
    if (product)
        return Product(s);
    if (power)
        return Power(s);
    for (std::size_t length : {5u, 4u, 3u, 2u})
        if (s.size() > length && IsFunctionName(s.substr(0, length)))
            return Call(s, length);
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        std::string r = D(s.substr(1, s.size() - 2), true);
        if (!inner)
            r = Cat({"(", r, ")"});
        return Bounded(std::move(r));
    }
    Fail(DerivativeStatus::Unrecognized);
    return {};
}

// Sum and difference. Each top-level term is differentiated alone and keeps
// its own sign: a subtracted term's derivative is bracketed by WrapSum and
// written after "-", so the sign never spreads onto the terms after it
// («x^2-2x+3x» gives "2*x-2+3", not "2*x-(2+3)"). Terms without x drop out.
// As in the rule applied term by term from the left, a tail of constant
// pieces is folded into one number, and so is the whole result when it has
// no x left.
std::string Differentiator::Sum(std::string_view s)
{
    struct Piece {
        std::string text;
        bool hasX;
    };
    std::vector<Piece> pieces;

    auto addTerm = [&](char sign, std::string_view term) {
        if (!ContainsX(term))
            return;
        std::string d = D(term, false);
        if (sign == '-')
            d = Cat({"-", WrapSum(d)});
        const bool hasX = ContainsX(d);
        pieces.push_back({std::move(d), hasX});
    };

    int depth = 0;
    std::size_t start = 0;
    char sign = '+';
    bool rest = false;
    for (std::size_t k = 0; k < s.size() && !Stopped(); ++k) {
        const char ch = s[k];
        if (ch == '(')
            ++depth;
        else if (ch == ')')
            --depth;
        else if (depth == 0 && (ch == '+' || ch == '-')) {
            addTerm(sign, s.substr(start, k - start));
            sign = ch;
            start = k + 1;
            // «a--b», «a-+b»: everything after the "-" is subtracted as a whole.
            if (ch == '-' && k + 1 < s.size() && (s[k + 1] == '+' || s[k + 1] == '-')) {
                addTerm('-', s.substr(k + 1));
                rest = true;
                break;
            }
        }
    }
    if (!rest)
        addTerm(sign, s.substr(start));
    if (Stopped())
        return {};

    auto join = [](std::string& out, const std::string& piece) {
        if (!out.empty() && piece.front() != '-')
            out += '+';
        out += piece;
    };
    std::size_t lastWithX = pieces.size();
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (pieces[k].hasX)
            lastWithX = k;
    const std::size_t tail = lastWithX == pieces.size() ? 0 : lastWithX + 1;

    std::string r;
    std::size_t size = 0;
    for (const Piece& piece : pieces)
        size += piece.text.size() + 1;
    if (size > MaxDerivativeLength + pieces.size()) {
        Fail(DerivativeStatus::TooComplex);
        return {};
    }
    r.reserve(size);
    for (std::size_t k = 0; k < tail; ++k)
        join(r, pieces[k].text);
    if (tail < pieces.size()) {
        std::string constants;
        for (std::size_t k = tail; k < pieces.size(); ++k)
            join(constants, pieces[k].text);
        join(r, Finish(std::move(constants)));
    }
    return Finish(std::move(r));
}

// Positions of the characters of `chars` that stand outside all brackets.
std::vector<std::size_t> TopLevelPositions(std::string_view s, std::string_view chars)
{
    std::vector<std::size_t> positions;
    int depth = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const char ch = s[k];
        if (ch == '(')
            ++depth;
        else if (ch == ')')
            --depth;
        else if (depth == 0 && chars.find(ch) != std::string_view::npos)
            positions.push_back(k);
    }
    return positions;
}

// Product and quotient. The rule splits at the rightmost top-level "*" or "/"
// and differentiates the left part again; here the chain of factors is walked
// from the left instead, carrying the derivative of the prefix, which builds
// the same text without one recursion level per factor.
std::string Differentiator::Product(std::string_view s)
{
    const std::vector<std::size_t> ops = TopLevelPositions(s, "*/");

    const std::string_view first = s.substr(0, ops.front());
    bool prefixHasX = ContainsX(first);
    std::string dPrefix = prefixHasX ? D(first, false) : "0";
    for (std::size_t n = 0; n < ops.size() && !Stopped(); ++n) {
        const std::size_t end = n + 1 < ops.size() ? ops[n + 1] : s.size();
        const std::string_view L = s.substr(0, ops[n]);
        const std::string_view R = s.substr(ops[n] + 1, end - ops[n] - 1);
        const bool rHasX = ContainsX(R);
        const std::string dR = rHasX ? D(R, false) : "0";
        if (Stopped())
            break;
        std::string r;
        if (s[ops[n]] == '*') {
            if (L != "0" && rHasX)
                r = DropUnitFactor(Cat({L, "*", WrapSum(dR)}));
            if (!r.empty() && R != "0" && prefixHasX)
                r += '+';
            if (R != "0" && prefixHasX)
                r += DropUnitFactor(Cat({R, "*", WrapSum(dPrefix)}));
        } else {
            if (R != "0" && prefixHasX)
                r = DropUnitFactor(Cat({R, "*", WrapOperand(dPrefix)}));
            if (L != "0" && rHasX)
                r += Cat({"-", DropUnitFactor(Cat({L, "*", WrapOperand(dR)}))});
            if (!r.empty())
                r = Cat({WrapOperand(r), "/", R, "^2"});
        }
        dPrefix = Finish(std::move(r));
        prefixHasX = prefixHasX || rHasX;
    }
    return Stopped() ? std::string() : dPrefix;
}

// Power. "^" groups from the left, so «a^b^c» is (a^b)^c; the chain is walked
// from the left like a product. The derivative of the base is bracketed by
// WrapOperand in both cases, so a base such as cos(x), whose derivative
// starts with a minus, never produces a forbidden "*-".
std::string Differentiator::Power(std::string_view s)
{
    const std::vector<std::size_t> ops = TopLevelPositions(s, "^");

    const std::string_view first = s.substr(0, ops.front());
    bool prefixHasX = ContainsX(first);
    std::string dPrefix = prefixHasX ? D(first, false) : "0";
    for (std::size_t n = 0; n < ops.size() && !Stopped(); ++n) {
        const std::size_t end = n + 1 < ops.size() ? ops[n + 1] : s.size();
        const std::string_view L = s.substr(0, ops[n]);
        const std::string_view R = s.substr(ops[n] + 1, end - ops[n] - 1);
        const std::string_view whole = s.substr(0, end);
        const bool rHasX = ContainsX(R);
        std::string r;
        if (!prefixHasX && !rHasX) {
            r = "0";
        } else if (!rHasX) {
            double exponent = 0;
            if (!ConstantValue(R, exponent)) {
                // An exponent that cannot be evaluated here (it fails for every
                // x) stays symbolic, so the derivative fails where the power does.
                const std::string R1 = WrapOperand(R);
                r = Cat({R1, "*", L, "^(", R1, "-1)", DropUnitFactor(Cat({"*", WrapOperand(dPrefix)}))});
            } else if (exponent == 0.0) {
                // L^0 is constant; its derivative is 0 everywhere, also at L = 0.
                r = "0";
            } else {
                r = Cat({WrapSum(FormulaNumber(exponent)), "*", L,
                         DropFirstPower(Cat({"^", WrapSum(FormulaNumber(exponent - 1.0))})),
                         DropUnitFactor(Cat({"*", WrapOperand(dPrefix)}))});
            }
        } else {
            const std::string dR = D(R, false);
            if (Stopped())
                break;
            r = Cat({whole, "*(", DropUnitFactor(Cat({dR, "*ln(", L, ")"}))});
            if (!ReadsAsZero(dPrefix))
                r += Cat({"+", DropUnitFactor(Cat({R, "*", WrapOperand(dPrefix)})), "/", L});
            r += ')';
        }
        dPrefix = Bounded(std::move(r));
        prefixHasX = prefixHasX || rHasX;
    }
    return Stopped() ? std::string() : dPrefix;
}

// A function call: the rule table, times the derivative of the argument.
std::string Differentiator::Call(std::string_view s, std::size_t nameLength)
{
    const std::string_view name = s.substr(0, nameLength);
    const std::string_view u = s.substr(nameLength);
    if (u.size() < 2 || u.front() != '(' || u.back() != ')') {
        Fail(DerivativeStatus::Unrecognized);
        return {};
    }
    const std::string_view a = u.substr(1, u.size() - 2);
    const std::string U = WrapOperand(a);
    const std::string d = D(a, false);
    if (Stopped())
        return {};

    std::string f;
    if (name == "sin") f = Cat({"cos", u});
    else if (name == "cos") f = Cat({"-sin", u});
    else if (name == "tan") f = Cat({"sec", u, "^2"});
    else if (name == "cot") f = Cat({"-csc", u, "^2"});
    else if (name == "sec") f = Cat({"sec", u, "*tan", u});
    else if (name == "csc") f = Cat({"-csc", u, "*cot", u});
    else if (name == "asin") f = Cat({"1/sqr(1-", U, "^2)"});
    else if (name == "acos") f = Cat({"-1/sqr(1-", U, "^2)"});
    else if (name == "atan") f = Cat({"1/(1+", U, "^2)"});
    else if (name == "asec") f = Cat({"1/(abs", u, "*sqr(", U, "^2-1))"});
    else if (name == "acsc") f = Cat({"-1/(abs", u, "*sqr(", U, "^2-1))"});
    else if (name == "acot") f = Cat({"-1/(1+", U, "^2)"});
    else if (name == "sinh") f = Cat({"cosh", u});
    else if (name == "cosh") f = Cat({"sinh", u});
    else if (name == "tanh") f = Cat({"1/cosh", u, "^2"});
    else if (name == "sech") f = Cat({"-sech", u, "*tanh", u});
    else if (name == "csch") f = Cat({"-csch", u, "*coth", u});
    else if (name == "coth") f = Cat({"-csch", u, "^2"});
    else if (name == "asinh") f = Cat({"1/sqr(", U, "^2+1)"});
    else if (name == "acosh") f = Cat({"1/sqr(", U, "^2-1)"});
    else if (name == "atanh") f = Cat({"1/(1-", U, "^2)"});
    else if (name == "asech") f = Cat({"-1/(abs", u, "*sqr(1-", U, "^2))"});
    else if (name == "acsch") f = Cat({"-1/(abs", u, "*sqr(1+", U, "^2))"});
    else if (name == "acoth") f = Cat({"1/(1-", U, "^2)"});
    else if (name == "log" || name == "ln") f = Cat({"1/", U});
    else if (name == "lg") f = Cat({"1/(", U, "*ln(10))"});
    else if (name == "abs") f = Cat({"sgn", u});
    else if (name == "sgn" || name == "int") f = "0";
    else if (name == "sqr") f = Cat({"0.5*", u, "^(-0.5)"});
    else if (name == "exp") f = Cat({"exp", u});

    if (d == "0")
        f = "0";
    else if (d != "1" && f != "0")
        f = Cat({f, "*", WrapOperand(d)});
    if (f.empty())
        f = "0";
    return Bounded(std::move(f));
}

DerivativeResult Failed(DerivativeStatus status, int ordersDone = 0)
{
    DerivativeResult result;
    result.status = status;
    result.ordersDone = ordersDone;
    return result;
}

DerivativeResult DifferentiateOnce(std::string_view text, const ParameterList& parameters,
                                   const DerivativeProgress& progress, int order)
{
    if (text.size() > MaxDerivativeLength)
        return Failed(DerivativeStatus::TooComplex);
    const std::string translated = TranslateFormula(text, true, parameters);
    Differentiator differentiator(&progress, order);
    std::string r = differentiator.D(translated, false);
    if (differentiator.status == DerivativeStatus::TooComplex
        || differentiator.status == DerivativeStatus::Cancelled)
        return Failed(differentiator.status);

    std::erase(r, ' ');
    r = FoldSigns(r);
    // After translation "log(" is the natural logarithm. The result is read
    // again through TranslateFormula, which takes "log(" for the common one,
    // so a natural logarithm copied from the input is written "ln(".
    r = ReplaceAll(std::move(r), "log(", "ln(");
    if (r.size() > MaxFormulaLength)
        return Failed(DerivativeStatus::TooComplex);
    // Every consumer translates and checks a derivative before using it; one
    // that the check refuses for its length or nesting is of no use, so the
    // differentiation stops there as too complex.
    std::string checked = TranslateFormula(r, false);
    const CheckResult check = CheckFormulaDetailed(checked, true, true, true);
    if (check.fault == CheckFault::TooLong || check.fault == CheckFault::TooDeep)
        return Failed(DerivativeStatus::TooComplex);

    DerivativeResult result;
    result.text = std::move(r);
    result.status = differentiator.status;
    if (!check.valid || result.text.empty())
        result.status = DerivativeStatus::Unrecognized;
    result.ordersDone = 1;
    return result;
}

} // namespace

DerivativeResult DifferentiateTextually(std::string_view text, const ParameterList& parameters,
                                        const DerivativeProgress& progress)
{
    if (progress && !progress(1))
        return Failed(DerivativeStatus::Cancelled);
    return DifferentiateOnce(text, parameters, progress, 1);
}

DerivativeResult DifferentiateTimesTextually(std::string_view text, int n, const ParameterList& parameters,
                                             const DerivativeProgress& progress)
{
    if (n < 0 || n > MaxDerivativeOrder)
        return Failed(DerivativeStatus::BadOrder);
    DerivativeResult result;
    result.text = std::string(text);
    for (int order = 1; order <= n; ++order) {
        if (result.text == "0") {
            // Every derivative of a constant 0 is 0: no need to go on.
            result.ordersDone = n;
            break;
        }
        if (progress && !progress(order))
            return Failed(DerivativeStatus::Cancelled, order - 1);
        DerivativeResult next = DifferentiateOnce(result.text, parameters, progress, order);
        if (!next.ok()) {
            next.ordersDone = order - 1;
            if (next.status != DerivativeStatus::Unrecognized)
                next.text.clear();
            return next;
        }
        result.text = std::move(next.text);
        result.ordersDone = order;
    }
    return result;
}

std::string DifferentiateExpression(std::string_view text, bool inner, DerivativeStatus* status)
{
    const DerivativeProgress none;
    Differentiator differentiator(&none, 1);
    std::string r = differentiator.D(text, inner);
    if (status)
        *status = differentiator.status;
    return r;
}

bool HasTopLevel(std::string_view text, char ch)
{
    int depth = 0;
    for (char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (depth == 0 && c == ch)
            return true;
    }
    return false;
}

std::string WrapOperand(std::string_view text)
{
    if (IsOneGroup(text) || text == "x" || IsNonNegativeNumber(text))
        return std::string(text);
    return Cat({"(", text, ")"});
}

std::string WrapSum(std::string_view text)
{
    if (!HasTopLevel(text, '+') && !HasTopLevel(text, '-'))
        return std::string(text);
    return WrapOperand(text);
}

std::string DropUnitFactor(std::string_view text)
{
    int depth = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && c == '*') {
            if (text.substr(0, k) == "1")
                return std::string(text.substr(k + 1));
            if (text.substr(k + 1) == "1")
                return std::string(text.substr(0, k));
        }
    }
    return std::string(text);
}

std::string DropFirstPower(std::string_view text)
{
    if (text == "^1" || text == "^ 1")
        return {};
    return std::string(text);
}

} // namespace kurvex
