// analyze integral: the integral window's result lines.

#include "cli/analyze/Analyze.h"

#include "engine/analysis/Integral.h"

namespace kurvex::cli {

namespace {

// Only y=f(x) integrals are offered. The formula is checked in x, and there is no --kind option.
int RunIntegral(AnalyzeSession& s)
{
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, 'x'))
        return 1;
    const AnalysisInterval interval = s.Interval();
    // Written as !(from < to), so equal bounds are refused as well as reversed ones. For example,
    // --from 2 --to 2 gives message 11.
    if (!(interval.from < interval.to))
        return s.RefuseWith(11);  // the window refuses equal bounds too
    const IntegralAnswer answer = ComputeIntegral(
        s.context, {CurveKind::YofX, formula, interval.from, interval.to, s.settings.precisionStep}, s.format);
    return s.Print(answer.Lines());
}

const bool registered = RegisterSubverb({
    "integral", "FORMULA",
    "the integral window's lines: the parts above and below the axis, their total and the integral, "
    "or the line that says the integral diverges or the function is undefined on part of [A, B]",
    {}, 1, 1, RunIntegral});

} // namespace

} // namespace kurvex::cli
