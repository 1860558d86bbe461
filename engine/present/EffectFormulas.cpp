#include "engine/present/EffectFormulas.h"

#include "engine/formula/FormulaText.h"
#include "engine/numeric/LimitSequence.h"

#include <cmath>
#include <string>

namespace kurvex {

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return (c >= '0' && c <= '9') || c == '.'; }

/// The length of the longest name that starts at `at` in the letter run and
/// is not a single letter: a function of the vocabulary, "sqrt", "atn",
/// "pi", a parameter's name of several letters, or `token` itself; 0 when none.
std::size_t NameAt(std::string_view run, std::size_t at, std::string_view token,
                   const ParameterList& parameters)
{
    std::size_t best = 0;
    for (std::size_t len = 2; at + len <= run.size(); ++len) {
        const std::string_view word = run.substr(at, len);
        bool known = IsFunctionName(word) || word == "sqrt" || word == "atn" || word == "pi" ||
                     word == token;
        for (const Parameter& p : parameters)
            known = known || LowerAscii(p.name) == word;
        if (known)
            best = len;
    }
    return best;
}

/// The factor of a stretch written into its formula.
std::string Factor(double k)
{
    return FrameNumber(k);
}

/// "v-s" for a shift s, written as "v+|s|" when s is negative: the signs
/// meet at the seam and are folded there, nowhere else in the formula.
std::string Shifted(std::string_view v, char sign, double s)
{
    if (s < 0) {
        sign = sign == '-' ? '+' : '-';
        s = -s;
    }
    return std::string(v) + sign + FrameNumber(s);
}

} // namespace

std::string FrameNumber(double value)
{
    return FormulaNumber(value);
}

std::string ReplaceToken(std::string_view formula, std::string_view name,
                         std::string_view replacement, const ParameterList& parameters)
{
    // The stored form first: lower case, no blanks, «2x» as «2*x» and, with
    // the parameters, «ax» as «a*x».
    const std::string text = InsertImplicitProducts(LowerAscii(formula), parameters);
    const std::string token = LowerAscii(name);
    const std::string bracketed = "(" + std::string(replacement) + ")";
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    // The kind of what was written last: a function name takes its argument
    // in brackets directly, anything else that ends an operand needs a "*".
    bool afterFunction = false;
    while (i < text.size()) {
        if (!IsLower(text[i])) {
            out.push_back(text[i]);
            afterFunction = false;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsLower(text[end]))
            ++end;
        const std::string_view run = std::string_view(text).substr(i, end - i);
        std::size_t at = 0;
        while (at < run.size()) {
            std::size_t len = NameAt(run, at, token, parameters);
            if (len == 0)
                len = 1;
            const std::string_view word = run.substr(at, len);
            if (word == token) {
                const char before = out.empty() ? '\0' : out.back();
                if (!afterFunction && (IsLower(before) || IsDigit(before) || before == ')'))
                    out.push_back('*');
                out += bracketed;
                const std::size_t next = i + at + len;
                if (next < text.size() &&
                    (IsLower(text[next]) || IsDigit(text[next]) || text[next] == '('))
                    out.push_back('*');
                afterFunction = false;
            } else {
                out.append(word);
                afterFunction = IsFunctionName(word) || word == "sqrt" || word == "atn";
            }
            at += len;
        }
        i = end;
    }
    return out;
}

bool UsesToken(std::string_view formula, std::string_view name, const ParameterList& parameters)
{
    // "#" stands in no formula, so it shows where the token was.
    return ReplaceToken(formula, name, "#", parameters).find('#') != std::string::npos;
}

std::string StretchFormula(std::string_view formula, bool xOfY, StretchType type, double k,
                           const ParameterList& parameters)
{
    const std::string f = InsertImplicitProducts(LowerAscii(formula), parameters);
    const std::string kk = Factor(k);
    // The variable's own axis is changed by replacing the variable, the
    // other axis by scaling the value; for x=f(y) the roles turn round.
    const std::string v = xOfY ? "y" : "x";
    const bool alongVariable = xOfY ? (type == StretchType::ShrinkY || type == StretchType::StretchY)
                                    : (type == StretchType::ShrinkX || type == StretchType::StretchX);
    const bool shrink = type == StretchType::ShrinkX || type == StretchType::ShrinkY;
    if (alongVariable)
        return ReplaceToken(f, v, shrink ? kk + "*" + v : v + "/" + kk, parameters);
    return "(" + f + ")" + (shrink ? "/" : "*") + kk;
}

std::string MoveFormula(std::string_view formula, bool xOfY, MoveDirection direction, double sigma,
                        const ParameterList& parameters)
{
    const std::string f = InsertImplicitProducts(LowerAscii(formula), parameters);
    // Along the variable the curve moves by replacing it; across, by
    // adding to the value. Right and up are the positive directions.
    switch (direction) {
    case MoveDirection::LeftToRight:
        return xOfY ? Shifted(f, '+', sigma) : ReplaceToken(f, "x", Shifted("x", '-', sigma), parameters);
    case MoveDirection::RightToLeft:
        return xOfY ? Shifted(f, '-', sigma) : ReplaceToken(f, "x", Shifted("x", '+', sigma), parameters);
    case MoveDirection::BottomToTop:
        return xOfY ? ReplaceToken(f, "y", Shifted("y", '-', sigma), parameters) : Shifted(f, '+', sigma);
    case MoveDirection::TopToBottom:
        return xOfY ? ReplaceToken(f, "y", Shifted("y", '+', sigma), parameters) : Shifted(f, '-', sigma);
    }
    return f;
}

std::string MorphFormula(std::string_view formula, const ParameterList& values,
                         const ParameterList& parameters)
{
    std::string f = InsertImplicitProducts(LowerAscii(formula), parameters);
    for (const Parameter& p : values)
        f = ReplaceToken(f, p.name, FrameNumber(p.value), parameters);
    return f;
}

double StretchFactor(long long pass, double h, long long n)
{
    if (n < 1)
        return 1.0;
    const long long cycle = pass / n;
    const long long j = pass % n;
    // Counted from the start, never summed: k is 1 + j·h exactly as far as
    // the step allows, however many passes went before.
    return cycle % 2 == 0 ? 1.0 + double(j) * h : 1.0 + double(n - j) * h;
}

double MorphValue(long long pass, const VariedParameter& varied, long long n)
{
    if (n < 1)
        return varied.from;
    const double step = (varied.to - varied.from) / double(n);
    const long long cycle = pass / n;
    const long long j = pass % n;
    return cycle % 2 == 0 ? varied.from + double(j) * step : varied.from + double(n - j) * step;
}

std::vector<EffectFrame> StretchFrames(std::string_view formula, bool xOfY, StretchType type,
                                       double h, long long n, bool reverse,
                                       const ParameterList& parameters)
{
    std::vector<EffectFrame> frames;
    if (CheckStep(h) != EffectInput::Ok || CheckCount(double(n)) != EffectInput::Ok)
        return frames;
    const long long passes = reverse ? 2 * n : n;
    for (long long i = 0; i < passes; ++i) {
        const double k = StretchFactor(i, h, n);
        frames.push_back({k, StretchFormula(formula, xOfY, type, k, parameters)});
    }
    return frames;
}

long long MovePassCount(double h, double from, double to)
{
    if (CheckStep(h) != EffectInput::Ok || !std::isfinite(from) || !std::isfinite(to) || from > to)
        return 0;
    // s = from + i·h while s has not passed `to` (a rounding step short of
    // it still counts as reaching it).
    const double span = (to - from) / h;
    if (!(span < double(MaxEffectSteps)))
        return -1;
    return static_cast<long long>(std::floor(span + 1e-9)) + 1;
}

std::vector<EffectFrame> MoveFrames(std::string_view formula, bool xOfY, MoveDirection direction,
                                    double h, double from, double to,
                                    const ParameterList& parameters)
{
    std::vector<EffectFrame> frames;
    const long long count = MovePassCount(h, from, to);
    for (long long i = 0; i < count; ++i) {
        const double sigma = RoundTo(from + double(i) * h, 3);
        frames.push_back({sigma, MoveFormula(formula, xOfY, direction, sigma, parameters)});
    }
    return frames;
}

std::vector<EffectFrame> MorphFrames(std::string_view formula,
                                     const std::vector<VariedParameter>& varied, long long n,
                                     bool reverse, int decimals, const ParameterList& parameters)
{
    std::vector<EffectFrame> frames;
    if (CheckCount(double(n)) != EffectInput::Ok)
        return frames;
    const long long passes = reverse ? 2 * n : n;
    for (long long i = 0; i < passes; ++i) {
        ParameterList values;
        for (const VariedParameter& v : varied)
            values.push_back({v.name, RoundTo(MorphValue(i, v, n), decimals)});
        frames.push_back({double(i), MorphFormula(formula, values, parameters)});
    }
    return frames;
}

EffectInput CheckStep(double h)
{
    return std::isfinite(h) && h > 0 ? EffectInput::Ok : EffectInput::BadStep;
}

EffectInput CheckCount(double n)
{
    return std::isfinite(n) && n >= 1 && n <= double(MaxEffectSteps) && n == std::floor(n)
               ? EffectInput::Ok
               : EffectInput::BadCount;
}

} // namespace kurvex
