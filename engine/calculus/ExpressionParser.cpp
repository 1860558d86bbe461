/*
 * Reads translated formula text into expression trees by recursive descent. Expression handles "+"
 * and "-", Term "*" and "/", Signed a run of leading signs, Power a left-grouped chain of "^", and
 * Primary numbers, brackets, names and calls. A subtraction becomes a term times -1 and a division
 * a factor to the power -1 as it is read. Expression, Signed and Primary count their frames
 * through DepthGuard; passing MaxParseNesting sets m_tooDeep. Every failure returns nullptr up to
 * Run, which turns it into a fault. Blanks are skipped only inside Peek.
 */
#include "engine/calculus/ExpressionParser.h"

#include <string>
#include <utility>

namespace kurvex::tree {

namespace {

struct NamedFunction {
    std::string_view name;
    Fn fn;
};

// Names after translation: "log" is natural, "lg" common; "ln", "sqrt" and
// "atn" never survive a translation but mean what they say.
constexpr NamedFunction Functions[] = {
    {"sin", Fn::Sin},     {"cos", Fn::Cos},     {"tan", Fn::Tan},     {"sec", Fn::Sec},
    {"csc", Fn::Csc},     {"cot", Fn::Cot},     {"asin", Fn::Asin},   {"acos", Fn::Acos},
    {"atan", Fn::Atan},   {"atn", Fn::Atan},    {"acsc", Fn::Acsc},   {"asec", Fn::Asec},
    {"acot", Fn::Acot},   {"sinh", Fn::Sinh},   {"cosh", Fn::Cosh},   {"tanh", Fn::Tanh},
    {"sech", Fn::Sech},   {"csch", Fn::Csch},   {"coth", Fn::Coth},   {"asinh", Fn::Asinh},
    {"acosh", Fn::Acosh}, {"atanh", Fn::Atanh}, {"acsch", Fn::Acsch}, {"asech", Fn::Asech},
    {"acoth", Fn::Acoth}, {"log", Fn::Ln},      {"ln", Fn::Ln},       {"lg", Fn::Lg},
    {"abs", Fn::Abs},     {"sgn", Fn::Sgn},     {"int", Fn::Int},     {"sqr", Fn::Sqrt},
    {"sqrt", Fn::Sqrt},   {"exp", Fn::Exp},
};

// The text the translation writes for pi.
constexpr std::string_view PiLiteral = "3.14159265358979";

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    ParseResult Run()
    {
        ExprPtr tree = Expression();
        // Text left over after a complete formula is a syntax fault, not a partial tree: "x2"
        // reads x, stops at "2" and fails here.
        if (tree && Peek() != '\0')
            tree = Fail();
        ParseResult result;
        if (!tree) {
            // Once any frame went too deep the flag stays set, so the fault is TooDeep even though
            // every level above also failed.
            result.fault = m_tooDeep ? ParseFault::TooDeep : ParseFault::Syntax;
            return result;
        }
        result.tree = std::move(tree);
        return result;
    }

private:
    // Increments on entry and decrements on every exit, early failure returns included, so m_depth
    // always equals the number of open counted frames.
    struct DepthGuard {
        explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
        ~DepthGuard() { --m_depth; }
        int& m_depth;
    };

    ExprPtr Fail() { return nullptr; }

    bool Deeper()
    {
        // The guard has already counted the current frame, so the 601st nested counted frame is
        // the first to fail.
        if (m_depth > MaxParseNesting) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }

    // Leaves m_pos on the next non-blank character without consuming it; callers step past what
    // they accept. It returns '\0' at the end of the text.
    char Peek()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    ExprPtr Expression()
    {
        DepthGuard guard(m_depth);
        if (!Deeper())
            return Fail();
        std::vector<ExprPtr> terms;
        ExprPtr first = Term();
        if (!first)
            return Fail();
        terms.push_back(std::move(first));
        while (true) {
            const char c = Peek();
            if (c != '+' && c != '-')
                break;
            ++m_pos;
            ExprPtr term = Term();
            if (!term)
                return Fail();
            // "a-b" becomes Add(a, Neg(b)), that is a + (-1)*b.
            terms.push_back(c == '-' ? Neg(std::move(term)) : std::move(term));
        }
        return terms.size() == 1 ? terms.front() : Add(std::move(terms));
    }

    // Not counted itself; it is reached only from Expression, which is.
    ExprPtr Term()
    {
        std::vector<ExprPtr> factors;
        ExprPtr first = Signed(false);
        if (!first)
            return Fail();
        factors.push_back(std::move(first));
        while (true) {
            const char c = Peek();
            if (c != '*' && c != '/')
                break;
            ++m_pos;
            ExprPtr factor = Signed(false);
            if (!factor)
                return Fail();
            // "6/2/3" becomes Mul(6, 2^-1, 3^-1).
            factors.push_back(c == '/' ? Pow(std::move(factor), Int(-1)) : std::move(factor));
        }
        return factors.size() == 1 ? factors.front() : Mul(std::move(factors));
    }

    // A run of signs before an operand: below "^" («-2^2» is -(2^2)); after
    // "^" the sign belongs to the exponent alone.
    ExprPtr Signed(bool inExponent)
    {
        DepthGuard guard(m_depth);
        if (!Deeper())
            return Fail();
        const char c = Peek();
        // Each sign recurses, so "--x" is -(-x) and "+x" is just x.
        if (c == '+' || c == '-') {
            ++m_pos;
            ExprPtr operand = Signed(inExponent);
            if (!operand || c == '+')
                return operand;
            // A negated number literal folds into the number: "-3" is Num(-3), not -1*3. "-2^2" is
            // not folded, because Power returns the Pow 2^2, which becomes -1*(2^2).
            if (operand->op == Op::Num)
                return Num(-operand->num);
            return Neg(std::move(operand));
        }
        // After "^" only Primary follows a sign, so in "2^-3^2" the sign takes just 3 and Power
        // groups the result as (2^(-3))^2.
        return inExponent ? Primary() : Power();
    }

    ExprPtr Power()
    {
        ExprPtr left = Primary();
        // The loop groups from the left: "2^3^2" becomes Pow(Pow(2,3),2).
        while (left && Peek() == '^') {
            ++m_pos;
            ExprPtr right = Signed(true);
            if (!right)
                return Fail();
            left = Pow(std::move(left), std::move(right));
        }
        return left;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    ExprPtr Primary()
    {
        DepthGuard guard(m_depth);
        if (!Deeper())
            return Fail();
        const char c = Peek();
        if (IsDigit(c) || c == '.') {
            const std::size_t start = m_pos;
            // A digit or dot run is taken greedily, and FromLiteral alone decides whether it is a
            // number; a run it rejects ends the parse.
            while (m_pos < m_text.size() && (IsDigit(m_text[m_pos]) || m_text[m_pos] == '.'))
                ++m_pos;
            const std::string_view literal = m_text.substr(start, m_pos - start);
            // Only that exact text becomes pi; any other run of digits is read as a plain number.
            if (literal == PiLiteral)
                return Symbol(Op::Pi);
            const std::optional<Number> value = Number::FromLiteral(literal);
            if (!value)
                return Fail();
            return Num(*value);
        }
        if (c == '(') {
            ++m_pos;
            ExprPtr inner = Expression();
            if (!inner || Peek() != ')')
                return Fail();
            ++m_pos;
            return inner;
        }
        if (IsLetter(c)) {
            std::string name;
            // Names are letters only, folded to lower case, so "SIN(x)" and "PI" are accepted.
            while (m_pos < m_text.size() && IsLetter(m_text[m_pos])) {
                char ch = m_text[m_pos++];
                if (ch >= 'A' && ch <= 'Z')
                    ch = static_cast<char>(ch - 'A' + 'a');
                name.push_back(ch);
            }
            // A name directly before a bracket must be in the table; "x(2)" fails because there is
            // no implicit multiplication.
            if (Peek() == '(') {
                for (const NamedFunction& f : Functions) {
                    if (f.name != name)
                        continue;
                    ++m_pos;
                    ExprPtr argument = Expression();
                    if (!argument || Peek() != ')')
                        return Fail();
                    ++m_pos;
                    return Call(f.fn, std::move(argument));
                }
                return Fail();
            }
            // Without a bracket, only x, y, t, e and pi are known; any other name is a syntax
            // fault.
            if (name == "x")
                return Symbol(Op::X);
            if (name == "y")
                return Symbol(Op::Y);
            if (name == "t")
                return Symbol(Op::T);
            if (name == "e")
                return Symbol(Op::E);
            if (name == "pi")
                return Symbol(Op::Pi);
            return Fail();
        }
        return Fail();
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_depth = 0;
    bool m_tooDeep = false;
};

} // namespace

ParseResult ParseExpression(std::string_view translated)
{
    // Each call gets a fresh parser, so no position or depth carries over.
    return Parser(translated).Run();
}

} // namespace kurvex::tree
