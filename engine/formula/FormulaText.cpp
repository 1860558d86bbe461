#include "engine/formula/FormulaText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <algorithm>
#include <cstdlib>

namespace kurvex {

namespace {

bool IsLetterChar(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The function vocabulary, in the program's order.
constexpr std::array<std::string_view, 32> FunctionNames = {
    "sin", "cos", "tan", "sec", "csc", "cot",
    "asin", "acos", "atan", "acsc", "asec", "acot",
    "sinh", "cosh", "tanh", "sech", "csch", "coth",
    "asinh", "acosh", "atanh", "acsch", "asech", "acoth",
    "log", "lg", "ln",
    "abs", "sgn", "int", "sqr", "exp",
};

} // namespace

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

bool IsLetter(std::string_view ch)
{
    return ch.size() == 1 && IsLetterChar(ch[0]);
}

bool IsDigitOrPoint(std::string_view ch)
{
    return ch.size() == 1 && (IsDigitChar(ch[0]) || ch[0] == '.');
}

bool IsOperatorChar(std::string_view ch)
{
    return ch.size() == 1 && std::strchr("+-*/^", ch[0]) != nullptr && ch[0] != '\0';
}

bool IsFunctionName(std::string_view name)
{
    for (std::string_view known : FunctionNames)
        if (known == name)
            return true;
    return false;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ConvertBars(std::string_view text)
{
    // Bars are resolved left to right, each against the text as rewritten so
    // far: a bar opens an absolute value at the start or after "(" or an
    // operator, and also after a digit while none is open (so «2|x|» reads as
    // 2·|x| while the closing bar of «|x-2|» still closes).
    const std::string lower = LowerAscii(text);
    std::string out;
    out.reserve(lower.size() + lower.size() / 2);
    int open = 0;
    for (char c : lower) {
        if (c != '|') {
            out.push_back(c);
            continue;
        }
        const char before = out.empty() ? '\0' : out.back();
        const bool opens = out.empty() || std::strchr("(+-*/^", before) != nullptr
                           || (IsDigitChar(before) && open == 0);
        if (opens) {
            out.append("abs(");
            ++open;
        } else {
            out.push_back(')');
            if (open > 0)
                --open;
        }
    }
    return out;
}

std::string SubstituteSymbol(std::string_view text, std::string_view symbol, std::string_view replacement)
{
    const std::string lower = LowerAscii(text);
    const std::string sym = LowerAscii(symbol);
    if (sym.empty())
        return lower;
    std::string out;
    out.reserve(lower.size());
    std::size_t i = 0;
    while (i < lower.size()) {
        const bool matches = lower.compare(i, sym.size(), sym) == 0
                             && (i == 0 || !IsLetterChar(lower[i - 1]))
                             && (i + sym.size() >= lower.size() || !IsLetterChar(lower[i + sym.size()]));
        if (matches) {
            out.append(replacement);
            i += sym.size();
        } else {
            out.push_back(lower[i]);
            ++i;
        }
    }
    return out;
}

namespace {

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAsciiLetter(char c) { return IsLetterChar(LowerChar(c)); }

/// The length of the longest name a formula may hold that starts at `at` in
/// `run` (lower case): a function of the vocabulary, the spellings that the
/// translation renames ("sqrt", "atn"), or the constant pi; 0 when none does.
std::size_t NameAt(std::string_view run, std::size_t at)
{
    for (std::size_t len = std::min<std::size_t>(5, run.size() - at); len >= 2; --len) {
        const std::string_view word = run.substr(at, len);
        if (IsFunctionName(word) || word == "sqrt" || word == "atn" || word == "pi")
            return len;
    }
    return 0;
}

} // namespace

std::string InsertParameterProducts(std::string_view text, const ParameterList& parameters)
{
    // One-letter parameters only; x, y, t and e keep their meaning as
    // variables and the constant whatever a document calls its parameters.
    std::array<bool, 26> isParameter{};
    bool any = false;
    for (const Parameter& p : parameters) {
        if (p.name.size() != 1 || !IsAsciiLetter(p.name[0]))
            continue;
        const char c = LowerChar(p.name[0]);
        if (c == 'x' || c == 'y' || c == 't' || c == 'e')
            continue;
        isParameter[static_cast<std::size_t>(c - 'a')] = true;
        any = true;
    }
    if (!any)
        return std::string(text);

    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsAsciiLetter(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsAsciiLetter(text[end]))
            ++end;
        const std::string_view word = text.substr(i, end - i);
        const std::string run = LowerAscii(word);
        bool wholeName = false;
        for (const Parameter& p : parameters)
            wholeName = wholeName || (p.name.size() > 1 && LowerAscii(p.name) == run);
        if (wholeName || run.size() < 2) {
            out.append(word);
            i = end;
            continue;
        }
        // The run is cut into units from the left: a name of the vocabulary
        // (longest first, so that «atan» is never a times «tan»), else one
        // letter. Two neighbouring factors (a variable, pi or a parameter
        // letter) of which one is a parameter letter are a product.
        enum class Unit { Other, Variable, Parameter };
        Unit previous = Unit::Other;
        std::size_t at = 0;
        while (at < run.size()) {
            const std::size_t name = NameAt(run, at);
            const std::size_t len = name > 0 ? name : 1;
            Unit unit = Unit::Other;
            if (name == 2 && run.compare(at, 2, "pi") == 0)
                unit = Unit::Variable;
            else if (name == 0) {
                const char c = run[at];
                if (isParameter[static_cast<std::size_t>(c - 'a')])
                    unit = Unit::Parameter;
                else if (c == 'x' || c == 'y' || c == 't')
                    unit = Unit::Variable;
            }
            if (previous != Unit::Other && unit != Unit::Other &&
                (previous == Unit::Parameter || unit == Unit::Parameter))
                out.push_back('*');
            out.append(word.substr(at, len));
            previous = unit;
            at += len;
        }
        i = end;
    }
    return out;
}

std::string SubstituteParameters(std::string_view text, const ParameterList& parameters)
{
    std::string out = InsertParameterProducts(text, parameters);
    for (const Parameter& parameter : parameters)
        out = SubstituteSymbol(out, parameter.name, "(" + FormulaNumber(parameter.value) + ")");
    return out;
}

std::string ReplaceSpan(std::string_view text, int before, int count, std::string_view insertion)
{
    const std::size_t head = before <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(before), text.size());
    const std::size_t tailStart = std::min<std::size_t>(head + static_cast<std::size_t>(std::max(count, 0)), text.size());
    std::string out(text.substr(0, head));
    out.append(insertion);
    out.append(text.substr(tailStart));
    return out;
}

std::string FoldSigns(std::string_view text)
{
    std::string out(text);
    for (int pass = 0; pass < 10; ++pass) {
        out = ReplaceAll(out, "++", "+");
        out = ReplaceAll(out, "--", "+");
        out = ReplaceAll(out, "+-", "-");
        out = ReplaceAll(out, "-+", "-");
    }
    return out;
}

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// Keeps each parameter that stands between blanks apart from the words
/// beside it once the blanks go, as the translation reads it (there the
/// parameter has become a bracketed number before the blanks are removed):
/// after a word it is bracketed («sin a» → «sin (a)», sin of a), before one it
/// takes a product sign («a sinh(x)» → «a* sinh(x)», not asinh).
std::string SeparateParameters(std::string_view in, const ParameterList& parameters)
{
    auto isParameter = [&](std::string_view run) {
        const std::string lower = LowerAscii(run);
        for (const Parameter& p : parameters)
            if (!p.name.empty() && LowerAscii(p.name) == lower)
                return true;
        return false;
    };
    std::string out;
    out.reserve(in.size() + 8);
    std::size_t i = 0;
    while (i < in.size()) {
        if (!IsAsciiLetter(in[i])) {
            out.push_back(in[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < in.size() && IsAsciiLetter(in[end]))
            ++end;
        const std::string_view run = in.substr(i, end - i);
        if (!isParameter(run)) {
            out.append(run);
            i = end;
            continue;
        }
        std::size_t before = i;
        while (before > 0 && IsBlankChar(in[before - 1]))
            --before;
        std::size_t after = end;
        while (after < in.size() && IsBlankChar(in[after]))
            ++after;
        const bool wordBefore = before < i && before > 0 && IsAsciiLetter(in[before - 1]);
        const bool wordAfter = after > end && after < in.size() && IsAsciiLetter(in[after]);
        if (wordBefore) {
            out.push_back('(');
            out.append(run);
            out.push_back(')');
        } else {
            out.append(run);
            if (wordAfter)
                out.push_back('*');
        }
        i = end;
    }
    return out;
}

} // namespace

std::string InsertImplicitProducts(std::string_view text, const ParameterList& parameters)
{
    // With parameters, the products they make are written out first, on the
    // text with its blanks, in the order the translation works.
    std::string withParameters;
    if (!parameters.empty()) {
        withParameters = SeparateParameters(InsertParameterProducts(text, parameters), parameters);
        text = withParameters;
    }
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t')
            continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        s.push_back(c);
    }
    for (char v : {'x', 'y', 't'}) {
        const std::string var(1, v);
        s = ReplaceAll(s, ")" + var, ")*" + var);
        // "v(" is a product only when v stands alone: the "t(" of «sqrt(»,
        // «cot(» and «acot(» ends a function name and must stay whole.
        std::string out;
        out.reserve(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            out.push_back(s[i]);
            if (s[i] == v && i + 1 < s.size() && s[i + 1] == '(' && (i == 0 || !IsLetterChar(s[i - 1])))
                out.push_back('*');
        }
        s = std::move(out);
        s = ReplaceAll(s, "pi" + var, "pi*" + var);
        for (char d = '0'; d <= '9'; ++d)
            s = ReplaceAll(s, std::string(1, d) + var, std::string(1, d) + "*" + var);
    }
    return s;
}

std::string FormulaNumber(double value)
{
    if (!std::isfinite(value))
        return "0";
    if (value == 0.0)
        return "0";
    // Round to 15 significant digits first, then write positionally.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const double rounded = std::strtod(buf, nullptr);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    const int decimals = std::max(0, 14 - exponent);
    std::string out;
    if (decimals > 340) {
        out = "0";
    } else {
        std::vector<char> big(static_cast<std::size_t>(decimals) + 400);
        std::snprintf(big.data(), big.size(), "%.*f", decimals, rounded);
        out = big.data();
    }
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0')
            out.pop_back();
        if (!out.empty() && out.back() == '.')
            out.pop_back();
    }
    if (out == "-0" || out.empty())
        out = "0";
    return out;
}

} // namespace kurvex
