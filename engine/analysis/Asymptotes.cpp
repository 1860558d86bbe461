// The asymptotes window's computation.

#include "engine/analysis/Asymptotes.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/FunctionShape.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"
#include "engine/numeric/LimitSequence.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

// Toward ±∞ the samples are x = ±10^(k/4), as the limits toward infinity
// take them. The slope reads the whole range; the intercept f(x) − ax only
// up to 10^9, beyond which the cancellation leaves no digits of it.
constexpr int FirstQuarterDecade = 4;
// With k from 4 to 1200, the slope samples run from x = 10 to x = 10^300, which is 1197 points in
// all.
constexpr int LastQuarterDecade = 1200;
// Quarter decade 36 is 10^9, so the intercept reads the first 36 − 4 + 1 = 33 samples, from x = 10
// up to 10^9.
constexpr int LastInterceptQuarterDecade = 36;
// Points where a candidate line is compared with the function itself.
constexpr double TestPoints[] = {1.5, 3.7, 12.3, 45.1, 101.7};

// Values count as equal within 1e-9 of the larger magnitude, and never tighter than an absolute
// 1e-9. Same(0, 5e-10) holds, and so does Same(1e6, 1e6 + 5e-4), since the bound there is 1e-3.
bool Same(double u, double v)
{
    return std::fabs(u - v) <= 1e-9 * std::max({1.0, std::fabs(u), std::fabs(v)});
}

// Only whether ReadDecimal accepts the text is used, not the parsed value. It decides whether a
// number is written bare or in parentheses.
bool PlainNumber(const std::string& text)
{
    double v = 0.0;
    return ReadDecimal(text, v);
}

// The slant line toward +∞ (sign > 0) or −∞ of the formula in the shape slot.
bool Slant(EvaluatorContext& context, SlotFormula& fs, int sign, SlantLine& line)
{
    // xs holds the samples on the chosen side. logs holds, for each sample, the negative natural
    // logarithm of its magnitude, which JudgeSequence takes alongside the values.
    std::vector<double> xs;
    std::vector<double> logs;
    for (int k = FirstQuarterDecade; k <= LastQuarterDecade; ++k) {
        const double magnitude = std::pow(10.0, 0.25 * k);
        xs.push_back(sign < 0 ? -magnitude : magnitude);
        logs.push_back(-std::log(magnitude));
    }
    std::vector<double> fx(xs.size());
    // Evaluating as far out as 10^300 may set the evaluator's error flag. The flag is put back
    // afterwards, so this search leaves the caller's flag as it found it.
    const bool errorBefore = context.Math.Error;
    context.EvaluateBlock(fs.Slot(), xs.data(), fx.data(), static_cast<int>(xs.size()));
    context.Math.Error = errorBefore;

    std::vector<double> ratio(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        ratio[i] = fx[i] / xs[i];
    // The slope is the judged limit of f(x)/x over all 1197 samples.
    const LimitVerdict slope = JudgeSequence(ratio, logs, true);
    // There is no slant line without a finite slope, and none when the slope shows as "0". That
    // case is a horizontal asymptote, which ComputeAsymptotes takes from the limits toward
    // infinity instead.
    if (slope.kind != LimitKind::Finite || VerdictText(slope) == "0")
        return false;
    // The intercept with the slope at full precision: a slope rounded to a
    // few decimals leaves a term that grows with x.
    const double a = slope.value;
    const std::size_t near = LastInterceptQuarterDecade - FirstQuarterDecade + 1;
    std::vector<double> rest(near);
    std::vector<double> restLogs(logs.begin(), logs.begin() + static_cast<std::ptrdiff_t>(near));
    for (std::size_t i = 0; i < near; ++i)
        rest[i] = fx[i] - a * xs[i];
    const LimitVerdict intercept = JudgeSequence(rest, restLogs, true);
    if (intercept.kind != LimitKind::Finite)
        return false;
    // Only now are both coefficients rounded, each to the decimals its own verdict carries.
    line.a = RoundTo(a, VerdictDecimals(slope));
    line.b = RoundTo(intercept.value, VerdictDecimals(intercept));
    // A negative zero compares equal to 0.0, so this assignment turns −0 into +0. A zero intercept
    // then never shows a minus sign.
    if (line.b == 0.0)
        line.b = 0.0;

    // A straight line is not its own asymptote: the difference must show
    // somewhere.
    bool differs = false;
    bool tested = false;
    // For f = 2x + 1 the line found is a = 2, b = 1. Every test point gives v equal to 2x + 1
    // within the tolerance, so differs stays false and the line is dropped.
    for (double t : TestPoints) {
        const double x = sign < 0 ? -t : t;
        double v = 0.0;
        if (!fs.At(x, v))
            continue;
        tested = true;
        if (std::fabs(v - (line.a * x + line.b)) > 1e-9 * std::max(1.0, std::fabs(v)))
            differs = true;
    }
    // When no test point has a value, the line is kept, since nothing showed it to be the function
    // itself.
    return differs || !tested;
}

// "[2]b" (the display of √b) as a call the formulas know: "sqrt(b)".
std::string RootsAsCalls(std::string text)
{
    // Each "[2]" becomes "sqrt(" and the digits after it are closed with ")", so "[2]3/2" becomes
    // "sqrt(3)/2". The search resumes at the same position, which now starts "sqrt(", so inserted
    // text is never matched again.
    for (std::size_t at = text.find("[2]"); at != std::string::npos; at = text.find("[2]", at)) {
        std::size_t end = at + 3;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        text = text.substr(0, at) + "sqrt(" + text.substr(at + 3, end - at - 3) + ")" + text.substr(end);
    }
    return text;
}

// «2x+1», «(1/3)x-pi», «1x» in the window's lists.
std::string SlantText(const SlantLine& line, char variable, const ResultFormat& format)
{
    // A slope whose text is not a plain decimal, such as an exact fraction, is wrapped in
    // parentheses before the variable.
    const std::string a = FormatNumber(line.a, format);
    std::string out = PlainNumber(a) ? a : "(" + a + ")";
    out += variable;
    const std::string b = FormatNumber(line.b, format);
    // A zero intercept is left out. A negative one brings its own minus sign, and any other gets a
    // plus.
    if (b != "0")
        out += (b[0] == '-' ? "" : "+") + b;
    return out;
}

std::string SlantFormula(EvaluatorContext& context, const SlantLine& line, char variable, const ResultFormat& format)
{
    const std::string a = ConstantFormula(context, line.a, format);
    const std::string v(1, variable);
    // A coefficient of 1 or −1 writes the variable alone or negated. A plain number is multiplied
    // by the variable, and anything else is parenthesized first. For example, a = −1, b = 2 gives
    // "-x+2".
    std::string out = a == "1" ? v : a == "-1" ? "-" + v : PlainNumber(a) ? a + "*" + v : "(" + a + ")*" + v;
    // Here the intercept is tested as a number, not as shown text, so an intercept that only
    // displays as 0 still enters the formula.
    if (line.b != 0.0) {
        const std::string b = ConstantFormula(context, line.b, format);
        out += PlainNumber(b) ? (b[0] == '-' ? b : "+" + b) : "+(" + b + ")";
    }
    return out;
}

// The caption is the label plus the item count closed with ")", so it must be written after the
// items. Two items give the label followed by "2)".
void Caption(ResultList& list, const char* typed)
{
    list.caption = {typed, std::to_string(list.items.size()) + ")", ""};
}

} // namespace

std::string AsymptotesCaption(CurveKind kind, const std::string& formula)
{
    // The first two characters of the kind text, "y=" or "x=", go before the formula. A "y=f(x)"
    // function with formula "x^2" ends in "y=x^2".
    return "Tim cac duong tiem can ham so " + std::string(KindText(kind).substr(0, 2)) + formula;
}

std::string ConstantFormula(EvaluatorContext& context, double value, const ResultFormat& format)
{
    // An exact form is tried only in an exact format, and only when the shown text is neither a
    // plain decimal nor the undecided text. It is kept only if it evaluates validly and is Same to
    // the value; otherwise the plain decimal from FormulaNumber is used.
    if (format.exact) {
        const std::string shown = FormatNumber(value, format);
        if (!PlainNumber(shown) && shown != UndecidedText) {
            const std::string formula = RootsAsCalls(shown);
            bool valid = false;
            const double back = context.EvaluateConstant(formula, &valid);
            if (valid && Same(back, value))
                return formula;
        }
    }
    return FormulaNumber(value);
}

AsymptoteFacts ComputeAsymptotes(EvaluatorContext& context, const std::string& f, const AnalysisInterval& interval,
                                 const Progress& progress)
{
    AsymptoteFacts facts;
    // Poles are looked for only among the interval's special points. A cancelled search returns
    // facts with nothing set but the cancelled flag.
    const SpecialPointList specials = SpecialPointsIn(context, f, interval.from, interval.to, progress);
    if (specials.cancelled) {
        facts.cancelled = true;
        return facts;
    }
    SlotFormula fs(context, f, ShapeFunctionSlot);
    auto infinite = [](const LimitVerdict& v) {
        return v.kind == LimitKind::PlusInfinity || v.kind == LimitKind::MinusInfinity;
    };
    for (const SpecialPoint& p : specials.points) {
        // A point is a pole when at least one one-sided limit is infinite. An edge or a removable
        // hole has neither, so it is skipped.
        if (!infinite(fs.Side(p.x, -1)) && !infinite(fs.Side(p.x, 1)))
            continue;
        if (std::none_of(facts.poles.begin(), facts.poles.end(), [&](double q) { return Same(q, p.x); }))
            facts.poles.push_back(p.x);
    }
    for (int sign : {1, -1}) {
        // The limit toward +∞ is taken first, then −∞. Each finite limit is rounded and −0 made 0
        // before the duplicate check, so 1/x, whose limit is 0 on both sides, yields a single
        // level 0.
        const LimitVerdict level = fs.TowardInfinity(sign);
        if (level.kind != LimitKind::Finite)
            continue;
        double l = RoundTo(level.value, VerdictDecimals(level));
        l = l == 0.0 ? 0.0 : l;
        if (std::none_of(facts.levels.begin(), facts.levels.end(), [&](double q) { return Same(q, l); }))
            facts.levels.push_back(l);
    }
    for (int sign : {1, -1}) {
        SlantLine line;
        if (!Slant(context, fs, sign, line))
            continue;
        // A line counts as already listed only when both coefficients match. For example, x + 1/x
        // gives y = x toward both infinities, and that line is kept once.
        if (std::none_of(facts.slants.begin(), facts.slants.end(),
                         [&](const SlantLine& s) { return Same(s.a, line.a) && Same(s.b, line.b); }))
            facts.slants.push_back(line);
    }
    return facts;
}

AsymptotesResult FindAsymptotes(EvaluatorContext& context, const AsymptotesQuery& query, const ResultFormat& format,
                                const Progress& progress)
{
    AsymptotesResult result;
    result.kind = query.kind;
    // Only "y=f(x)" and "x=f(y)" functions with a formula valid in their own variable are
    // computed. Otherwise valid is false and the lists stay empty.
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        result.valid = false;
        return result;
    }
    // The formula is rewritten in x, so ComputeAsymptotes always works in x. ListAsymptotes then
    // swaps the roles back for "x=f(y)".
    result.facts = ComputeAsymptotes(context, FormulaInX(query.formula, query.kind), query.interval, progress);
    ListAsymptotes(context, result, format);
    return result;
}

void ListAsymptotes(EvaluatorContext& context, AsymptotesResult& result, const ResultFormat& format)
{
    // Everything is cleared first, so listing again in another format replaces the lists instead
    // of adding to them.
    for (ResultList* list : {&result.vertical, &result.horizontal, &result.oblique}) {
        list->items.clear();
        list->points.clear();
    }
    result.verticalLines.clear();
    result.horizontalLines.clear();
    result.obliqueLines.clear();
    // For "y=f(x)", a pole p is the vertical line x = p, added as an "x=f(y)" function with
    // formula p, and a limit L is y = L as "y=f(x)". For "x=f(y)" the two exchange: a pole gives y
    // = p as "y=f(x)", and a limit gives x = L as "x=f(y)".
    const bool yOfX = result.kind == CurveKind::YofX;
    // The special points lie along the function's variable; its limits
    // toward infinity are values of the other one.
    ResultList& alongVariable = yOfX ? result.vertical : result.horizontal;
    auto& alongVariableLines = yOfX ? result.verticalLines : result.horizontalLines;
    ResultList& alongValue = yOfX ? result.horizontal : result.vertical;
    auto& alongValueLines = yOfX ? result.horizontalLines : result.verticalLines;
    const std::string variable = yOfX ? "x" : "y";
    const std::string value = yOfX ? "y" : "x";
    const std::string variableKind = yOfX ? "x=f(y)" : "y=f(x)";
    const std::string valueKind = yOfX ? "y=f(x)" : "x=f(y)";
    for (double p : result.facts.poles) {
        alongVariable.items.push_back(variable + " = " + FormatNumber(p, format));
        alongVariableLines.push_back({variableKind, ConstantFormula(context, p, format)});
    }
    for (double l : result.facts.levels) {
        alongValue.items.push_back(value + " = " + FormatNumber(l, format));
        alongValueLines.push_back({valueKind, ConstantFormula(context, l, format)});
    }
    for (const SlantLine& s : result.facts.slants) {
        // Slant lines are written in the function's variable and carry the kind of the value's
        // side: y = ax + b as "y=f(x)", or x = ay + b as "x=f(y)".
        result.oblique.items.push_back(value + " = " + SlantText(s, variable[0], format));
        result.obliqueLines.push_back({valueKind, SlantFormula(context, s, variable[0], format)});
    }
    // Captions come last because each one carries the count of items just listed.
    Caption(result.vertical, "Tie65m ca65n d9u71ng (");
    Caption(result.horizontal, "Tie65m ca65n ngang (");
    Caption(result.oblique, "Tie65m ca65n xie6n (");
}

std::vector<ResultLine> AsymptotesResult::Lines() const
{
    std::vector<ResultLine> lines;
    // The lists follow in a fixed order, vertical, horizontal, oblique, each through its own
    // AppendLines.
    vertical.AppendLines(lines);
    horizontal.AppendLines(lines);
    oblique.AppendLines(lines);
    return lines;
}

} // namespace kurvex
