// Function transformations: rewriting formulas and moving points.

#include "engine/analysis/FunctionTransform.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/formula/FormulaText.h"

#include <array>
#include <cmath>

namespace kurvex {

namespace {

// One row per option tab: the group, the name prefix its options carry and how many indices it
// has. TransformOptionOf reads names through this table and TransformOptionName writes them back,
// and all six groups appear in it.
struct GroupName {
    TransformGroup group;
    const char* name;
    int options;
};

// "ttd" before "tt", so that the longer prefix wins.
constexpr std::array<GroupName, 6> Groups{{
    {TransformGroup::Absolute, "ttd", 2},
    {TransformGroup::Translate, "tt", 5},
    {TransformGroup::Axis, "truc", 4},
    {TransformGroup::Centre, "tam", 3},
    {TransformGroup::Homothety, "vitu", 3},
    {TransformGroup::Stretch, "cd", 4},
}};

// Only ASCII letters count, so digits, brackets and operators end a run of letters. The caller
// must keep i inside the text.
bool IsLetterAt(std::string_view text, std::size_t i)
{
    const char c = text[i];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of the name of the formula language (a function, one of the
// spellings the translation renames, or pi) that begins at `at` of a run of
// letters; 0 when none does. The longest name wins ("asinh" over "asin").
std::size_t NameLengthAt(const std::string& run, std::size_t at)
{
    // Lengths are tried from at most five letters down to two, so a single letter is never taken
    // for a name and a lone "x" stays free to be replaced. In "sqrtx", when the five-letter word
    // is no name, "sqrt" is taken at length 4 and the "x" after it is left to the caller.
    for (std::size_t len = std::min<std::size_t>(5, run.size() - at); len >= 2; --len) {
        const std::string_view word = std::string_view(run).substr(at, len);
        if (IsFunctionName(word) || word == "sqrt" || word == "atn" || word == "pi")
            return len;
    }
    return 0;
}

std::string N(double v) { return TransformNumber(v); }

// The image formulas of a "y=f(x)" function (F in x), or, with the letters
// exchanged, of an "x=f(y)" function (F in y, its value x). R substitutes
// the function's own variable.
struct CartesianRules {
    // The formula, already lower-cased, and the letter that is its variable. R substitutes that
    // letter only in the original text, so an "x" inside the replacement itself is never replaced
    // again.
    std::string f;
    char var;
    std::string R(const std::string& replacement) const { return SubstituteVariable(f, var, replacement); }
};

// Each case rewrites F so that its graph is the image of the old graph; the point rules in
// TransformPoint move points the same way. Translation 0 replaces x by (x+d), which moves the
// graph d to the left, as TransformPoint's nx = x − d does. Translation 4 with (a; b) = (2; −3)
// turns «x^2» into «(x-2)^2+(-3)». Because N brackets a negative number, the text never shows
// "+-".
std::string YofXImage(const CartesianRules& c, TransformOption o, const std::vector<double>& v)
{
    const std::string x(1, c.var);
    const std::string& F = c.f;
    switch (o.group) {
    case TransformGroup::Translate:
        switch (o.index) {
        case 0: return c.R("(" + x + "+" + N(v[0]) + ")");
        case 1: return c.R("(" + x + "-" + N(v[0]) + ")");
        case 2: return F + "+" + N(v[0]);
        case 3: return F + "-" + N(v[0]);
        default: return c.R("(" + x + "-" + N(v[0]) + ")") + "+" + N(v[1]);
        }
    case TransformGroup::Axis:
        switch (o.index) {
        case 0: return "-(" + F + ")";
        case 1: return c.R("(-" + x + ")");
        // A reflection in the line x = c: the point x becomes 2c − x. Option 3 gives 2c − f(x),
        // the reflection in y = c.
        case 2: return c.R("(" + N(2 * v[0]) + "-" + x + ")");
        default: return "-(" + F + "-" + N(2 * v[0]) + ")";
        }
    case TransformGroup::Centre:
        if (o.index == 0)
            return "-(" + c.R("(-" + x + ")") + ")";
        // The reflection in the centre (a; b) gives 2b − f(2a − x).
        return "-(" + c.R("(" + N(2 * v[0]) + "-" + x + ")") + "-" + N(2 * v[1]) + ")";
    case TransformGroup::Homothety: {
        // The ratio is always the last input: the only input for vitu0, the third after the centre
        // for the other indices. Any index other than 0 uses the centre (v[0]; v[1]). Substituting
        // x by a + (x − a)/k and dividing by 1/k gives b + k(f(…) − b). TransformFunction has
        // already refused k = 0, so 1/k is finite.
        const double k = v.back();
        const std::string inv = N(1 / k);
        if (o.index == 0)
            return "(" + c.R("(" + inv + "*" + x + ")") + ")/(" + inv + ")";
        return "(" + c.R("(" + inv + "*" + x + "+(1-" + inv + ")*" + N(v[0]) + ")") + "-(1-" + inv + ")*" +
               N(v[1]) + ")/(" + inv + ")";
    }
    case TransformGroup::Stretch: {
        const std::string k = N(v[0]);
        // Index 0 f(kx) shrinks the graph horizontally and index 2 f(x/k) stretches it; indices 1
        // and 3 act on the value.
        switch (o.index) {
        case 0: return c.R("(" + k + "*" + x + ")");
        case 1: return "(" + F + ")/" + k;
        case 2: return c.R("(" + x + "/" + k + ")");
        default: return "(" + F + ")*" + k;
        }
    }
    case TransformGroup::Absolute:
        return o.index == 0 ? c.R("|" + x + "|") : "|" + F + "|";
    }
    // Reached only for a group value outside the six cases; the formula is then returned
    // unchanged.
    return F;
}

// An "x=f(y)" function: the translations and reflections act on the true
// horizontal and vertical directions, so they exchange the roles of the
// y=f(x) rules; the stretches act on the variable y for "ngang" and on the
// value x for "dọc", exactly as for y=f(x) with the letters exchanged.
std::string XofYImage(const CartesianRules& c, TransformOption o, const std::vector<double>& v)
{
    // The "y" written here is the same letter as c.var, because TransformFunction passes 'y' for
    // this kind. Moving left by d lowers the value x, hence F − d.
    const std::string& F = c.f;
    switch (o.group) {
    case TransformGroup::Translate:
        switch (o.index) {
        case 0: return F + "-" + N(v[0]);
        case 1: return F + "+" + N(v[0]);
        case 2: return c.R("(y-" + N(v[0]) + ")");
        case 3: return c.R("(y+" + N(v[0]) + ")");
        default: return c.R("(y-" + N(v[1]) + ")") + "+" + N(v[0]);
        }
    case TransformGroup::Axis:
        switch (o.index) {
        case 0: return c.R("(-y)");
        case 1: return "-(" + F + ")";
        case 2: return "-(" + F + "-" + N(2 * v[0]) + ")";
        default: return c.R("(" + N(2 * v[0]) + "-y)");
        }
    case TransformGroup::Centre:
        if (o.index == 0)
            return "-(" + c.R("(-y)") + ")";
        // The centre's coordinates swap roles here: v[1] is paired with y and v[0] with the value
        // x.
        return "-(" + c.R("(" + N(2 * v[1]) + "-y)") + "-" + N(2 * v[0]) + ")";
    case TransformGroup::Homothety: {
        const double k = v.back();
        const std::string inv = N(1 / k);
        if (o.index == 0)
            return "(" + c.R("(" + inv + "*y)") + ")/(" + inv + ")";
        return "(" + c.R("(" + inv + "*y+(1-" + inv + ")*" + N(v[1]) + ")") + "-(1-" + inv + ")*" + N(v[0]) +
               ")/(" + inv + ")";
    }
    case TransformGroup::Stretch:
    case TransformGroup::Absolute:
        // YofXImage writes c.var and never a literal x, so with c.var = 'y' its stretch and
        // absolute rules act on y and on the value x.
        return YofXImage(c, o, v);
    }
    return F;
}

// A parametric curve (x(t); y(t)) moves as its points do: each coordinate
// formula becomes the image coordinate, written with the formulas in
// brackets where an operator binds more strongly than addition.
bool ParametricImage(const std::string& X, const std::string& Y, TransformOption o, const std::vector<double>& v,
                     std::string& x2, std::string& y2)
{
    // Negation, multiplication and division take the bracketed forms. Addition and subtraction
    // append to the unbracketed text, which keeps the same value.
    const std::string bx = "(" + X + ")", by = "(" + Y + ")";
    x2 = X;
    y2 = Y;
    switch (o.group) {
    case TransformGroup::Translate:
        switch (o.index) {
        case 0: x2 = X + "-" + N(v[0]); break;
        case 1: x2 = X + "+" + N(v[0]); break;
        case 2: y2 = Y + "+" + N(v[0]); break;
        case 3: y2 = Y + "-" + N(v[0]); break;
        default: x2 = X + "+" + N(v[0]); y2 = Y + "+" + N(v[1]); break;
        }
        return true;
    case TransformGroup::Axis:
        switch (o.index) {
        case 0: y2 = "-" + by; break;
        case 1: x2 = "-" + bx; break;
        case 2: x2 = N(2 * v[0]) + "-" + bx; break;
        default: y2 = N(2 * v[0]) + "-" + by; break;
        }
        return true;
    case TransformGroup::Centre:
        if (o.index == 0) {
            x2 = "-" + bx;
            y2 = "-" + by;
        } else {
            x2 = N(2 * v[0]) + "-" + bx;
            y2 = N(2 * v[1]) + "-" + by;
        }
        return true;
    case TransformGroup::Homothety: {
        // x becomes a + k(X − a), written as k·X + (1 − k)·a; a centre of O drops the constant
        // term.
        const double k = v.back();
        x2 = N(k) + "*" + bx;
        y2 = N(k) + "*" + by;
        if (o.index != 0) {
            x2 += "+" + N((1 - k) * v[0]);
            y2 += "+" + N((1 - k) * v[1]);
        }
        return true;
    }
    case TransformGroup::Stretch:
        switch (o.index) {
        case 0: x2 = bx + "/" + N(v[0]); break;
        case 1: y2 = by + "/" + N(v[0]); break;
        case 2: x2 = bx + "*" + N(v[0]); break;
        default: y2 = by + "*" + N(v[0]); break;
        }
        return true;
    case TransformGroup::Absolute:
        // |y(t)| folds the lower half up, as y=|f(x)| does; y=f(|x|) keeps
        // the half x >= 0 and its mirror image, which no single parametric
        // formula can say.
        if (o.index == 1) {
            y2 = "|" + Y + "|";
            return true;
        }
        // f(|x|) has no parametric image, so the caller reports message 9.
        return false;
    }
    return false;
}

} // namespace

std::optional<TransformOption> TransformOptionOf(std::string_view name)
{
    for (const GroupName& g : Groups) {
        const std::string_view prefix(g.name);
        // The name must be exactly one character longer than the prefix, and that character must
        // be a digit below the group's option count. "vitu3" fails because the Homothety row has 3
        // options, and "ttd1", four characters long, cannot match the two-letter "tt".
        if (name.size() == prefix.size() + 1 && name.substr(0, prefix.size()) == prefix) {
            const int index = name.back() - '0';
            if (index >= 0 && index < g.options)
                return TransformOption{g.group, index};
        }
    }
    return std::nullopt;
}

std::string TransformOptionName(TransformOption option)
{
    // The index is written as given, without checking it against the option count.
    for (const GroupName& g : Groups)
        if (g.group == option.group)
            return g.name + std::to_string(option.index);
    return {};
}

int TransformInputCount(TransformOption o)
{
    switch (o.group) {
    case TransformGroup::Translate: return o.index == 4 ? 2 : 1;
    case TransformGroup::Axis: return o.index >= 2 ? 1 : 0;
    case TransformGroup::Centre: return o.index == 0 ? 0 : 2;
    // vitu0 takes only k; vitu1 and vitu2 take a, b and k.
    case TransformGroup::Homothety: return o.index == 0 ? 1 : 3;
    case TransformGroup::Stretch: return 1;
    case TransformGroup::Absolute: return 0;
    }
    return 0;
}

bool TransformTakesRatio(TransformOption o)
{
    return o.group == TransformGroup::Homothety || o.group == TransformGroup::Stretch;
}

std::string TransformNumber(double value)
{
    const std::string text = FormulaNumber(value);
    // Brackets are added only when the text begins with '-', so «-0.5» becomes «(-0.5)». A
    // positive number is returned as FormulaNumber writes it.
    return !text.empty() && text[0] == '-' ? "(" + text + ")" : text;
}

std::string SubstituteVariable(std::string_view formula, char variable, std::string_view replacement)
{
    // Letters are matched without regard to case, and the original case is copied into the output.
    // In «xexp» the first x is replaced and "exp" is kept whole.
    const char var = Lower(variable);
    std::string out;
    out.reserve(formula.size() + 16);
    std::size_t i = 0;
    while (i < formula.size()) {
        if (!IsLetterAt(formula, i)) {
            out.push_back(formula[i++]);
            continue;
        }
        // A run of letters: names of the language stay whole; every other
        // letter that is the variable is replaced («xexp» is x times exp).
        std::size_t end = i;
        while (end < formula.size() && IsLetterAt(formula, end))
            ++end;
        std::string run;
        for (std::size_t j = i; j < end; ++j)
            run.push_back(Lower(formula[j]));
        std::size_t at = 0;
        while (at < run.size()) {
            if (const std::size_t len = NameLengthAt(run, at)) {
                out.append(formula.substr(i + at, len));
                at += len;
            } else if (run[at] == var) {
                out.append(replacement);
                ++at;
            } else {
                out.push_back(formula[i + at]);
                ++at;
            }
        }
        i = end;
    }
    return out;
}

TransformedFunction TransformFunction(EvaluatorContext& context, CurveKind kind, std::string_view formula,
                                      std::string_view formula2, TransformOption option,
                                      const std::vector<double>& values)
{
    TransformedFunction out;
    // The checks run in a fixed order before any text is built. Too few inputs and any non-finite
    // input both give 5, then a zero ratio gives 16. A kind or option with no image gives 9, and a
    // rewritten formula the check refuses gives 5.
    if (static_cast<int>(values.size()) < TransformInputCount(option)) {
        out.message = 5;
        return out;
    }
    for (double v : values)
        if (!std::isfinite(v)) {
            out.message = 5;
            return out;
        }
    if (TransformTakesRatio(option) && values.back() == 0.0) {
        out.message = 16;
        return out;
    }
    // The formula is lower-cased before rewriting, so the image text is always in lower case.
    const std::string F = LowerAscii(formula);
    switch (kind) {
    case CurveKind::YofX:
        out.formula = YofXImage({F, 'x'}, option, values);
        break;
    case CurveKind::XofY:
        out.formula = XofYImage({F, 'y'}, option, values);
        break;
    case CurveKind::Parametric:
        if (!ParametricImage(F, LowerAscii(formula2), option, values, out.formula, out.formula2)) {
            out.message = 9;
            return out;
        }
        break;
    default:
        out.message = 9;
        return out;
    }
    const char variable = VariableOf(kind);
    // A parametric curve fails when either coordinate formula fails the check. Both are checked in
    // the kind's variable.
    if (!FormulaIsValid(context, out.formula, variable) ||
        (kind == CurveKind::Parametric && !FormulaIsValid(context, out.formula2, variable))) {
        out.message = 5;
        return out;
    }
    out.ok = true;
    return out;
}

TransformedPoint TransformPoint(double x, double y, TransformOption o, const std::vector<double>& v)
{
    TransformedPoint out;
    if (static_cast<int>(v.size()) < TransformInputCount(o)) {
        out.message = 5;
        return out;
    }
    // The inputs are not checked for finiteness here. A non-finite input shows up instead in the
    // finiteness test on the result, which gives message 12.
    if (TransformTakesRatio(o) && v.back() == 0.0) {
        out.message = 16;
        return out;
    }
    double nx = x, ny = y;
    switch (o.group) {
    case TransformGroup::Translate:
        switch (o.index) {
        case 0: nx = x - v[0]; break;
        case 1: nx = x + v[0]; break;
        case 2: ny = y + v[0]; break;
        case 3: ny = y - v[0]; break;
        default: nx = x + v[0]; ny = y + v[1]; break;
        }
        break;
    case TransformGroup::Axis:
        switch (o.index) {
        case 0: ny = -y; break;
        case 1: nx = -x; break;
        case 2: nx = 2 * v[0] - x; break;
        default: ny = 2 * v[0] - y; break;
        }
        break;
    case TransformGroup::Centre:
        nx = o.index == 0 ? -x : 2 * v[0] - x;
        ny = o.index == 0 ? -y : 2 * v[1] - y;
        break;
    case TransformGroup::Homothety: {
        const double k = v.back();
        const double a = o.index == 0 ? 0.0 : v[0];
        const double b = o.index == 0 ? 0.0 : v[1];
        // With k = 2 and centre (1; 1), the point (3; 0) goes to (1 + 2·2; 1 + 2·(−1)) = (5; −1).
        nx = a + k * (x - a);
        ny = b + k * (y - b);
        break;
    }
    // Stretches and absolute values have no point rule and give message 9.
    default:
        out.message = 9;
        return out;
    }
    if (!std::isfinite(nx) || !std::isfinite(ny)) {
        out.message = 12;
        return out;
    }
    out.ok = true;
    // A negative zero is stored as 0: reflecting (0; 2) in Oy gives nx = −0, which would otherwise
    // be shown as "-0".
    out.x = nx == 0.0 ? 0.0 : nx;
    out.y = ny == 0.0 ? 0.0 : ny;
    return out;
}

bool QuickTransformOption(int key, TransformOption& option, std::vector<double>& values)
{
    // Each key is a one-unit move or an input-free reflection. Any other key returns false and
    // leaves option and values untouched.
    switch (key) {
    case 1: option = {TransformGroup::Translate, 0}; values = {1}; return true;
    case 2: option = {TransformGroup::Translate, 1}; values = {1}; return true;
    case 3: option = {TransformGroup::Translate, 2}; values = {1}; return true;
    case 4: option = {TransformGroup::Translate, 3}; values = {1}; return true;
    case 5: option = {TransformGroup::Axis, 0}; values = {}; return true;
    case 6: option = {TransformGroup::Axis, 1}; values = {}; return true;
    case 7: option = {TransformGroup::Centre, 0}; values = {}; return true;
    default: return false;
    }
}

} // namespace kurvex
