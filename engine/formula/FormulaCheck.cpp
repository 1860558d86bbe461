#include "engine/formula/FormulaCheck.h"

#include "engine/formula/FormulaText.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kurvex {

namespace {

enum class Token : unsigned char { Num, Oper, Func, Open, Close };

bool IsLetterChar(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Operator pairs that can never stand together in a checked formula. A sign
// after "^", "*" or "/" is among them: «x^-2» needs its bracket, «x^(-2)».
constexpr std::array<std::string_view, 24> ForbiddenPairs = {
    "**", "//", "^^", "/*", "*/", "/^", "^/", "*^", "^*", "+*", "+/", "-*",
    "-/", "+^", "-^", "(*", "(/", "(^", "^+", "^-", "*+", "*-", "/+", "/-",
};

CheckResult Fail(CheckFault fault, int position)
{
    return CheckResult{false, fault, position};
}

// May a token of kind `token` have `other` as its previous (before=true) or
// next neighbour?
bool NeighbourAllowed(Token token, Token other, bool before)
{
    switch (token) {
    case Token::Num:
        return before ? (other != Token::Close && other != Token::Func)
                      : (other != Token::Open && other != Token::Func && other != Token::Num);
    case Token::Func:
        return before ? (other != Token::Close && other != Token::Func && other != Token::Num)
                      : (other != Token::Num && other != Token::Oper && other != Token::Func
                         && other != Token::Close);
    case Token::Oper:
        return before ? other != Token::Func : other != Token::Close;
    case Token::Open:
        return before ? (other != Token::Close && other != Token::Num) : other != Token::Close;
    case Token::Close:
        return before ? (other != Token::Open && other != Token::Func && other != Token::Oper)
                      : (other != Token::Num && other != Token::Open && other != Token::Func);
    }
    return false;
}

} // namespace

CheckResult CheckFormulaDetailed(std::string& text, bool allowX, bool allowY, bool allowT,
                                 const ParameterList& parameters)
{
    if (text.size() > MaxFormulaLength)
        return Fail(CheckFault::TooLong, -1);
    text = SubstituteParameters(ConvertBars(text), parameters);
    if (text.size() > MaxFormulaLength)
        return Fail(CheckFault::TooLong, -1);

    std::vector<Token> tokens;
    std::vector<int> starts;
    tokens.reserve(text.size());
    starts.reserve(text.size());
    int opened = 0;
    int closed = 0;
    const std::size_t n = text.size();
    std::size_t l = 0;
    while (l < n) {
        const char c = text[l];
        const int pos = static_cast<int>(l);
        if (c == '(') {
            tokens.push_back(Token::Open);
            starts.push_back(pos);
            ++opened;
            if (opened - closed > MaxNestingDepth)
                return Fail(CheckFault::TooDeep, pos);
            ++l;
            continue;
        }
        if (c == ')') {
            tokens.push_back(Token::Close);
            starts.push_back(pos);
            ++closed;
            if (closed > opened)
                return Fail(CheckFault::UnbalancedClose, pos);
            ++l;
            continue;
        }
        if (IsDigitChar(c) || c == '.') {
            // The whole run of digits and points is one number, and it must be
            // one the evaluator can read: «0.5 2.5» loses its blank in the
            // translation and would otherwise pass as the number «0.52.5» and
            // draw nothing. The mark goes to the second point, or to the start
            // of a number without digits or too large to hold.
            tokens.push_back(Token::Num);
            starts.push_back(pos);
            bool digits = false;
            int points = 0;
            while (l < n && (IsDigitChar(text[l]) || text[l] == '.')) {
                if (text[l] == '.' && ++points == 2)
                    return Fail(CheckFault::BadNumber, static_cast<int>(l));
                digits = digits || text[l] != '.';
                ++l;
            }
            if (!digits)
                return Fail(CheckFault::BadNumber, pos);
            // A number too large for a double (more than 308 digits before
            // the point) cannot be compiled either.
            if (l - static_cast<std::size_t>(pos) > 300 &&
                !std::isfinite(std::strtod(text.substr(static_cast<std::size_t>(pos), l - static_cast<std::size_t>(pos)).c_str(), nullptr)))
                return Fail(CheckFault::BadNumber, pos);
            continue;
        }
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
            tokens.push_back(Token::Oper);
            starts.push_back(pos);
            ++l;
            continue;
        }
        // A function name of 2 to 5 letters directly followed by "(": the
        // shortest fitting length wins, so "sinh(" is not read as "sin".
        bool isFunction = false;
        for (std::size_t len = 2; len <= 5 && l + len < n; ++len) {
            if (text[l + len] == '(' && IsFunctionName(std::string_view(text).substr(l, len))) {
                tokens.push_back(Token::Func);
                starts.push_back(pos);
                l += len;
                isFunction = true;
                break;
            }
        }
        if (isFunction)
            continue;
        const bool standsAlone = l + 1 >= n || !IsLetterChar(text[l + 1]);
        const bool variable = (c == 'x' && allowX) || (c == 'y' && allowY) || (c == 't' && allowT);
        if ((variable || c == 'e') && standsAlone) {
            tokens.push_back(Token::Num);
            starts.push_back(pos);
            ++l;
            continue;
        }
        if ((c == 'x' || c == 'y' || c == 't') && standsAlone)
            return Fail(CheckFault::VariableNotAllowed, pos);
        return Fail(CheckFault::BadCharacter, pos);
    }

    if (tokens.empty())
        return Fail(CheckFault::Empty, -1);
    if (opened != closed)
        return Fail(CheckFault::UnbalancedOpen, -1);

    const std::size_t count = tokens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Token token = tokens[i];
        const bool first = i == 0;
        const bool last = i + 1 == count;
        if (last && (token == Token::Func || token == Token::Oper || token == Token::Open))
            return Fail(CheckFault::BadNeighbour, starts[i]);
        if (first && token == Token::Close)
            return Fail(CheckFault::BadNeighbour, starts[i]);
        if (!first && !NeighbourAllowed(token, tokens[i - 1], true))
            return Fail(CheckFault::BadNeighbour, starts[i]);
        if (!last && !NeighbourAllowed(token, tokens[i + 1], false))
            return Fail(CheckFault::BadNeighbour, starts[i + 1]);
    }

    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::string_view pair = std::string_view(text).substr(i, 2);
        for (std::string_view forbidden : ForbiddenPairs)
            if (pair == forbidden)
                return Fail(CheckFault::BadOperatorPair, static_cast<int>(i + 1));
    }

    if (text[0] == '*' || text[0] == '/' || text[0] == '^')
        return Fail(CheckFault::BadStart, 0);
    return CheckResult{true, CheckFault::None, -1};
}

bool CheckFormula(std::string& text, bool allowX, bool allowY, bool allowT, const ParameterList& parameters)
{
    return CheckFormulaDetailed(text, allowX, allowY, allowT, parameters).valid;
}

} // namespace kurvex
